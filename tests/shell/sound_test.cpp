#include <gtest/gtest.h>

#include "shell/folders.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/textfile.h"
#include "shell/wave_file.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

TEST(SoundTable, HasTwentyEffectsWithTheirLengths) {
    int total = 0;
    for (int n = 1; n <= 20; ++n) {
        EXPECT_NE(SoundTable[n].File[0], '\0') << n;
        total += SoundTable[n].Length;
    }
    EXPECT_EQ(total, 5224);
    EXPECT_STREQ(SoundTable[18].File, "SUCHA3.WAV");
    EXPECT_EQ(SoundTable[18].Length, 582);
}

// The shipped sounds play as long as the table says, so that sound on and
// sound off give the game the same rhythm.
TEST(SoundFiles, EveryEffectShipsAsAWaveOfItsLength) {
    const std::filesystem::path folder = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data" / "wav";
    for (int n = 1; n <= 20; ++n) {
        const std::filesystem::path file = folder / SoundTable[n].File;
        ASSERT_TRUE(std::filesystem::exists(file)) << file; // the exact name, letter case too
        const std::string bytes = ReadFileBytes(file).value_or("");
        auto wave = ParseWave({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_TRUE(wave) << file;
        EXPECT_NEAR(wave->LengthMs(), SoundTable[n].Length * 5, 2) << file;
    }
}

TEST(PlaySound, WithSoundOffPausesTheLengthAtFiveMilliseconds) {
    test::ScriptedHost host;
    Game g(host);
    g.SoundOn = false;
    g.WaitUnit = 20; // the pause does not follow the wait unit
    PlaySound(g, 18);
    ASSERT_EQ(host.Waits.size(), 1u);
    EXPECT_EQ(host.WaitedMs(), 2910);
    EXPECT_TRUE(host.Sounds.empty());
}

TEST(PlaySound, WithSoundOnPlaysTheNumberedEffect) {
    test::ScriptedHost host;
    Game g(host);
    PlaySound(g, 19);
    PlaySound(g, 0);
    PlaySound(g, 21);
    EXPECT_EQ(host.Sounds, std::vector<int>{19});
    EXPECT_TRUE(host.Waits.empty());
}

} // namespace
} // namespace kestrum
