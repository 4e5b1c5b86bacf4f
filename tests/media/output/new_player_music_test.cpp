// A new player hears music without choosing any: with the settings a player
// starts with, the centre's piece and a stage's piece that ship in the program
// folder are heard on the null sink's monitor while the game plays them, and
// nothing once the music stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../media_fixtures.h"
#include "listener.h"
#include "shell/music.h"
#include "shell/settings.h"

namespace kestrum::media {
namespace {

constexpr int Rate = 22050;

// The share of the 100 ms stretches of `ms` from `fromMs` on whose loudness
// (root mean square) reaches `level`.
double AudibleShare(const std::vector<float>& s, int fromMs, int ms, double level) {
    const int frame = Rate / 10;
    int loud = 0, frames = 0;
    for (long long at = static_cast<long long>(fromMs) * Rate / 1000;
         at + frame <= static_cast<long long>(fromMs + ms) * Rate / 1000 &&
         at + frame <= static_cast<long long>(s.size());
         at += frame, ++frames) {
        double sum = 0;
        for (int i = 0; i < frame; ++i)
            sum += static_cast<double>(s[at + i]) * s[at + i];
        loud += std::sqrt(sum / frame) >= level ? 1 : 0;
    }
    return frames > 0 ? static_cast<double>(loud) / frames : 0;
}

// What the monitor records while the game plays `slot` for `ms`, then stops.
std::vector<float> Listen(Game& g, test::HostWithRealMusic& host, int slot, int ms) {
    test::SinkRecorder recorder(Rate);
    if (!recorder.WaitRunning())
        return {};
    PlayMusicFor(g, slot);
    test::RunFor(ms);
    StopMusic(g);
    test::RunFor(600); // the output's own buffer reaches the monitor, then silence
    return recorder.Stop();
}

TEST(WhatIsHeard, ANewPlayerHearsTheCentreAndTheStagesWithoutChoosingMusic) {
    test::HostWithRealMusic host;
    Game g(host);
    host.Attach(g);
    host.Control.SetProgramFolder(KESTRUM_PROGRAM_DIR);
    DefaultSettings(g);
    ASSERT_EQ(g.Music.MusicMode, 1);

    for (int slot : {0, 3}) {
        const std::vector<float> heard = Listen(g, host, slot, 2500);
        ASSERT_FALSE(heard.empty()) << "parec recorded nothing";
        // The output keeps about a fifth of a second in hand: from half a
        // second in, the music is heard all the time it plays.
        const double playing = AudibleShare(heard, 700, 1800, 0.005);
        const double after =
            AudibleShare(heard, static_cast<int>(heard.size() * 1000 / Rate) - 300, 300, 0.005);
        std::printf("slot %2d (%s): heard in %.0f %% of the time, %.0f %% after the stop\n", slot,
                    g.Music.MusicFile[slot].c_str(), 100 * playing, 100 * after);
        EXPECT_GE(playing, 0.9) << "slot " << slot;
        EXPECT_EQ(after, 0) << "slot " << slot;
    }
}

// The player's own choice replaces the shipped piece: music off is silence.
TEST(WhatIsHeard, APlayerWhoTurnsTheMusicOffHearsNone) {
    test::HostWithRealMusic host;
    Game g(host);
    host.Attach(g);
    host.Control.SetProgramFolder(KESTRUM_PROGRAM_DIR);
    DefaultSettings(g);
    g.Music.MusicMode = 0;
    const std::vector<float> heard = Listen(g, host, 0, 1500);
    ASSERT_FALSE(heard.empty()) << "parec recorded nothing";
    EXPECT_EQ(AudibleShare(heard, 0, 1500, 0.005), 0);
}

} // namespace
} // namespace kestrum::media
