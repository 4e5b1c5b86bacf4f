// The wave player where there is no audio output: it keeps the game's rhythm
// with a pause instead. (This binary runs with the sound server pointed at
// nowhere.)
#include <gtest/gtest.h>

#include <QMediaDevices>

#include <chrono>

#include "media_fixtures.h"
#include "shell/forms/media/wave_player.h"

namespace kestrum::media {
namespace {

using Clock = std::chrono::steady_clock;

using test::MsSince;

TEST(WavePlayerWithoutOutput, ThereIsNoOutputHere) {
    // The other tests of this file mean something only when this holds.
    EXPECT_TRUE(QMediaDevices::audioOutputs().isEmpty());
}

TEST(WavePlayerWithoutOutput, PausesAsWithSoundOff) {
    test::TempFolder dir;
    test::WriteBytes(dir.Path / "tone.wav", test::ToneWave(300));
    WavePlayer player;
    const auto start = Clock::now();
    player.Play((dir.Path / "tone.wav").string(), 450);
    const long long took = MsSince(start);
    EXPECT_EQ(player.LastOutcome(), WavePlayer::Outcome::Paused);
    EXPECT_GE(took, 450);
}

// Nothing to play is no pause either (a pause would say Paused).
TEST(WavePlayerWithoutOutput, NoFileOrABrokenOnePlaysNothingAndReturnsAtOnce) {
    test::TempFolder dir;
    test::WriteBytes(dir.Path / "broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    WavePlayer player;
    for (const std::string& path : {std::string(), (dir.Path / "missing.wav").string(),
                                    (dir.Path / "broken.wav").string(), dir.Path.string()}) {
        player.Play(path, 1000);
        EXPECT_EQ(player.LastOutcome(), WavePlayer::Outcome::Nothing) << path;
    }
}

} // namespace
} // namespace kestrum::media
