// What a player hears: the null sink's monitor recorded while the players
// play, and the recording checked for each sound, whole, at its length and in
// its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "../media_fixtures.h"
#include "listener.h"
#include "shell/forms/media/wave_player.h"
#include "shell/music.h"

namespace kestrum::media {
namespace {

using Clock = std::chrono::steady_clock;
using test::MsSince;

// Short effects back to back, as the game plays them when a piece moves: each
// is heard whole, at its own length, after the one before; and the game goes
// on after each as soon as its length has passed.
TEST(WhatIsHeard, EveryEffectWholeAtItsLengthAndInItsOrder) {
    test::TempFolder dir;
    test::WriteBytes(dir.Path / "tone300.wav", test::ToneWave(300, 22050));
    const std::string wav = std::string(KESTRUM_SOURCE_DIR) + "/data/wav/";
    const std::vector<std::string> files = {wav + "go.wav",
                                            wav + "back.wav",
                                            wav + "trash.wav",
                                            wav + "PIPO5.WAV",
                                            (dir.Path / "tone300.wav").string(),
                                            wav + "go.wav"};
    const int rate = 22050; // the effects' own, half the sink's
    std::vector<std::vector<float>> clips;
    for (const std::string& file : files) {
        int clipRate = 0;
        clips.push_back(test::MonoSamples(file, clipRate));
        ASSERT_FALSE(clips.back().empty()) << file;
        ASSERT_EQ(clipRate, rate) << file;
    }

    test::SinkRecorder recorder(2 * rate);
    ASSERT_TRUE(recorder.WaitRunning()) << "parec recorded nothing";
    WavePlayer player;
    std::vector<long long> took;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const long long length = static_cast<long long>(clips[i].size()) * 1000 / rate;
        const auto start = Clock::now();
        player.Play(files[i], static_cast<int>(length));
        took.push_back(MsSince(start));
        EXPECT_EQ(player.LastOutcome(), WavePlayer::Outcome::Played) << files[i];
    }
    test::RunFor(700); // the last one reaches the monitor
    const std::vector<float> recording = recorder.Stop();

    const auto heard = test::FindInOrder(recording, 2 * rate, clips, rate, 80);
    ASSERT_EQ(heard.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const double length = clips[i].size() * 1000.0 / rate;
        const std::string name = files[i].substr(files[i].rfind('/') + 1);
        std::printf("%-12s %4.0f ms: heard %5.1f ms (match %.3f), the game waited %lld ms\n", name.c_str(),
                    length, heard[i].LengthMs, heard[i].Match, took[i]);
        EXPECT_GT(heard[i].Match, 0.9) << name << ": not heard as it is";
        EXPECT_NEAR(heard[i].LengthMs, length, 10) << name;
        // The sound sets the pace: the game waits at least its length.
        EXPECT_GE(took[i], length - 1) << name;
        if (i > 0) { // after the one before, not over it
            EXPECT_GE(heard[i].StartMs, heard[i - 1].StartMs + clips[i - 1].size() * 1000.0 / rate - 1)
                << name;
        }
    }
}

// A MIDI piece that ends starts again at once: between the end of one pass and
// the start of the next there is no gap a listener would notice, and the game
// still hears of every end. (A machine too busy to keep the output fed drops
// some sound now and then, wherever it falls; the gap the loop itself leaves
// shows in every pass, so it is the usual gap, the median, that counts.)
TEST(WhatIsHeard, AMidiPieceLoopsWithoutAGap) {
    test::TempFolder dir;
    test::HostWithRealMusic host;
    Game g(host);
    host.Attach(g);
    constexpr int PieceMs = 750;
    test::WriteBytes(dir.Path / "loop.mid", test::OneNoteMidi(120, PieceMs));
    g.Music.MusicMode = 1;
    g.Music.MusicFile[2] = (dir.Path / "loop.mid").string();

    const int rate = 22050;
    test::SinkRecorder recorder(rate);
    ASSERT_TRUE(recorder.WaitRunning()) << "parec recorded nothing";
    PlayMusicFor(g, 2);
    ASSERT_TRUE(host.Control.IsPlaying());
    ASSERT_TRUE(test::RunUntil([&] { return host.DoneCodes.size() >= 6; }, 60000));
    test::RunFor(300);
    StopMusic(g);
    const std::vector<float> recording = recorder.Stop();
    for (int code : host.DoneCodes)
        EXPECT_EQ(code, NotifySuccessful);

    // One note a pass: its onsets are the starts of the passes.
    std::vector<double> gaps = test::GapsBetweenPasses(test::OnsetsMs(recording, rate, 0.01f, 150), PieceMs);
    ASSERT_GE(gaps.size(), 5u);
    for (std::size_t i = 0; i < gaps.size(); ++i)
        std::printf("pass %zu: gap %.1f ms\n", i + 1, gaps[i]);
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    EXPECT_LT(std::abs(gaps[gaps.size() / 2]), 30);
}

} // namespace
} // namespace kestrum::media
