// An audio output that goes away while the game runs: the sounds turn into
// pauses of their length, as with sound effects off, and nothing hangs. The
// test starts a sound server of its own (a null sink) and ends it halfway.
#include <gtest/gtest.h>

#include <QMediaDevices>

#include <chrono>
#include <cstdlib>

#include "../media_fixtures.h"
#include "shell/forms/media/wave_player.h"

#ifndef KESTRUM_NULL_SINK_SCRIPT
#error "the test needs the path of null_sink.sh"
#endif

namespace kestrum::media {
namespace {

using Clock = std::chrono::steady_clock;

using test::MsSince;

TEST(AnOutputThatGoesAway, TurnsTheSoundsIntoPauses) {
    test::TempFolder dir;
    const std::string server = (dir.Path / "server").string();
    const std::string script = KESTRUM_NULL_SINK_SCRIPT;
    ASSERT_EQ(std::system((script + " start " + server).c_str()), 0);
    // Before the first use of the audio output in this process.
    qputenv("PULSE_SERVER", QByteArray::fromStdString("unix:" + server + "/native"));
    test::WriteBytes(dir.Path / "tone.wav", test::ToneWave(200));
    const std::string tone = (dir.Path / "tone.wav").string();

    WavePlayer player;
    player.Play(tone, 300);
    EXPECT_EQ(player.LastOutcome(), WavePlayer::Outcome::Played);

    ASSERT_EQ(std::system((script + " stop " + server).c_str()), 0);
    test::RunFor(300); // the output notices

    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        player.Play(tone, 300);
        const long long took = MsSince(start);
        EXPECT_EQ(player.LastOutcome(), WavePlayer::Outcome::Paused) << i;
        EXPECT_GE(took, 300) << i;
    }
}

} // namespace
} // namespace kestrum::media
