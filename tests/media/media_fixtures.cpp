#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "shell/music.h"
#include "shell/wave_file.h"

namespace kestrum::test {

TempFolder::TempFolder() {
    std::random_device seed;
    Path = std::filesystem::temp_directory_path() / ("kestrum-media-" + std::to_string(seed()));
    std::filesystem::create_directories(Path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << file;
}

std::vector<std::uint8_t> ToneWave(int ms, int sampleRate) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(sampleRate) * ms / 1000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(3000 * std::sin(2 * 3.14159265 * 660 * i / sampleRate));
    return MakeWave16(samples, sampleRate, 1);
}

std::vector<std::uint8_t> ThreeNoteMidi() {
    std::vector<std::uint8_t> track = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, // tempo: 500000 us a quarter note
        0x00, 0xC0, 0x00,                         // piano
    };
    for (std::uint8_t note : {60, 64, 67}) {
        track.insert(track.end(), {0x00, 0x90, note, 0x60});       // on at once
        track.insert(track.end(), {0x83, 0x60, 0x80, note, 0x00}); // off after 480 ticks
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0,    0,
                                      6,   0,   0,   0,   1, 0x03, 0xC0}; // 960 a quarter
    const std::uint32_t n = static_cast<std::uint32_t>(track.size());
    file.insert(file.end(),
                {'M', 'T', 'r', 'k', static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                 static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

std::filesystem::path WriteCdImage(const std::filesystem::path& folder,
                                   const std::vector<double>& trackSeconds) {
    std::vector<std::uint8_t> bin;
    std::string cue = "FILE \"disc.bin\" BINARY\n";
    int sector = 0;
    for (std::size_t t = 0; t < trackSeconds.size(); ++t) {
        char line[96];
        std::snprintf(line, sizeof line, "  TRACK %02zu AUDIO\n    INDEX 01 %02d:%02d:%02d\n", t + 1,
                      sector / 75 / 60, sector / 75 % 60, sector % 75);
        cue += line;
        const int sectors = static_cast<int>(std::lround(trackSeconds[t] * 75));
        const double hz = 440.0 * (t + 1);
        for (int i = 0; i < sectors * 588; ++i) { // 588 stereo frames a sector
            const auto v = static_cast<std::int16_t>(2000 * std::sin(2 * 3.14159265 * hz * i / 44100));
            for (int channel = 0; channel < 2; ++channel) {
                bin.push_back(static_cast<std::uint8_t>(v));
                bin.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
            }
        }
        sector += sectors;
    }
    WriteBytes(folder / "disc.bin", bin);
    WriteBytes(folder / "disc.cue", std::vector<std::uint8_t>(cue.begin(), cue.end()));
    return folder / "disc.cue";
}

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
}

HostWithRealMusic::HostWithRealMusic() {
    Control.SetCdSource("/nonexistent/kestrum-test-drive");
}

void HostWithRealMusic::Attach(Game& g) {
    QObject::connect(&Control, &media::MediaMusicControl::Done, [this, &g](int code) {
        DoneCodes.push_back(code);
        MMControl1Done(g, code);
    });
    QObject::connect(&Control, &media::MediaMusicControl::StatusUpdate, [this, &g] {
        ++StatusUpdates;
        MMControl1StatusUpdate(g);
    });
}

} // namespace kestrum::test
