// The Qt host's sound and music: the wave player behind PlaySound, the music
// control behind MMControl1 with its events reaching the rules, and the start
// window's unload.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/game_host.h"
#include "shell/forms/form_start.h"
#include "shell/forms/media/music_control.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "shell/wave_file.h"

namespace kestrum {
namespace {

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Two piano notes of a quarter of a second at 120 beats a minute.
std::vector<std::uint8_t> ShortMidi() {
    const std::vector<std::uint8_t> track = {0x00, 0x90, 60,   0x60, 0x81, 0x70, 0x80, 60,
                                             0,    0x00, 0x90, 67,   0x60, 0x81, 0x70, 0x80,
                                             67,   0,    0x00, 0xFF, 0x2F, 0x00};
    std::vector<std::uint8_t> file = {
        'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
        1,   0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())};
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

struct QtHostSound : ::testing::Test {
    GameHost host;
    Game g{host};
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("kestrum-host-sound-" + std::to_string(QCoreApplication::applicationPid()));

    void SetUp() override {
        host.Bind(g);
        std::filesystem::create_directories(dir);
        host.MusicDevice().SetMidiRenderFile((dir / "music.wav").string());
        Write(dir / "piece.mid", ShortMidi());
    }
    void TearDown() override {
        StopMusic(g);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

TEST_F(QtHostSound, AnEffectTakesItsLength) {
    // 300 ms of sound for a 300 ms effect: played on an output, or paused for
    // where there is none, the game goes on after about that long.
    std::vector<std::int16_t> samples(22050 * 3 / 10);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(2000 * std::sin(i * 0.2));
    Write(dir / "effect.wav", MakeWave16(samples, 22050, 1));
    QElapsedTimer clock;
    clock.start();
    host.PlaySound(3, (dir / "effect.wav").string(), 300);
    EXPECT_GE(clock.elapsed(), 295);
}

TEST_F(QtHostSound, TheMusicControlsEventsReachTheRules) {
    int done = 0;
    QObject::connect(&host.MusicDevice(), &media::MediaMusicControl::Done, [&](int) { ++done; });
    PlayMidi(g, (dir / "piece.mid").string());
    ASSERT_TRUE(host.MusicDevice().IsPlaying());
    QElapsedTimer clock;
    clock.start();
    while (done < 2 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(done, 2);
    // Each end was answered by the rules' Prev and Play: it plays again.
    EXPECT_TRUE(host.MusicDevice().IsPlaying());
}

// Plays a piece, then lets the system close the start window.
void ExpectTheUnloadStopsAndClosesTheMusic(GameHost& host, Game& g, const std::filesystem::path& piece) {
    PlayMidi(g, piece.string());
    ASSERT_TRUE(host.MusicDevice().IsPlaying());
    host.StartWindow()->close();
    EXPECT_FALSE(host.MusicDevice().IsPlaying());
    EXPECT_EQ(host.MusicDevice().OpenDevice(), 0);
}

TEST_F(QtHostSound, TheUnloadOfTheStartWindowStopsAndClosesTheMusic) {
    host.EndSplash();
    ExpectTheUnloadStopsAndClosesTheMusic(host, g, dir / "piece.mid");
}

TEST_F(QtHostSound, TheStartWindowMadeForTheSplashStopsTheMusicWhenUnloaded) {
    // The way the game starts: the splash makes the start window, the end of
    // the splash moves it out of sight.
    host.ShowSplash("Ver. 2.06");
    host.EndSplash();
    ExpectTheUnloadStopsAndClosesTheMusic(host, g, dir / "piece.mid");
}

} // namespace
} // namespace kestrum
