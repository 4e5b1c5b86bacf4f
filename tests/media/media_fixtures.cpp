/*
 * Generates the wave, MIDI and CD data the player tests use, and turns the Qt event loop the
 * players depend on. Both MIDI builders go through PianoMidi, which assembles the track first
 * because its chunk header carries the length. Generated files reach the disk through WriteBytes,
 * inside a folder that lives as long as its TempFolder. A HostWithRealMusic starts without a
 * usable CD drive, and its control's events reach a game only after Attach.
 */
#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "shell/music.h"
#include "shell/wave_file.h"

namespace kestrum::test {

TempFolder::TempFolder() {
    // A random number in the name keeps test programs running side by side out of each other's
    // folders.
    std::random_device seed;
    Path = std::filesystem::temp_directory_path() / ("kestrum-media-" + std::to_string(seed()));
    std::filesystem::create_directories(Path);
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed ASSERT leaves only this function; the calling test is marked as failed but goes on.
    ASSERT_TRUE(out.good()) << file;
}

std::vector<std::uint8_t> ToneWave(int ms, int sampleRate) {
    // The division comes last to keep precision: 200 ms at 22050 Hz gives 4410 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(sampleRate) * ms / 1000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(3000 * std::sin(2 * 3.14159265 * 660 * i / sampleRate));
    return MakeWave16(samples, sampleRate, 1);
}

namespace {

// A MIDI delta time.
void PutDelta(std::vector<std::uint8_t>& track, std::uint32_t ticks) {
    // Four groups of seven bits hold values up to 2^28 - 1, so ticks must not be larger.
    std::uint8_t bytes[4];
    int n = 0;
    do {
        bytes[n++] = static_cast<std::uint8_t>(ticks & 0x7F);
        ticks >>= 7;
    } while (ticks > 0);
    // The groups were collected lowest first and go out highest first, with the top bit set on all
    // but the last: 480 becomes 0x83 0x60. A delta of 0 still gives one byte.
    while (n-- > 0)
        track.push_back(static_cast<std::uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
}

// A format-0 file of 960 ticks a quarter note at 120 beats a minute: a piano,
// the notes (pitch, length in ticks) one after the other, then `restTicks`.
std::vector<std::uint8_t> PianoMidi(const std::vector<std::pair<std::uint8_t, std::uint32_t>>& notes,
                                    std::uint32_t restTicks) {
    std::vector<std::uint8_t> track = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, // tempo: 500000 us a quarter note
        0x00, 0xC0, 0x00,                         // piano
    };
    for (const auto& [note, ticks] : notes) {
        track.insert(track.end(), {0x00, 0x90, note, 0x60}); // on at once
        PutDelta(track, ticks);
        track.insert(track.end(), {0x80, note, 0x00});
    }
    // The rest is the delta time of the end-of-track event, so the silence counts as part of the
    // piece.
    PutDelta(track, restTicks);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0,    0,
                                      6,   0,   0,   0,   1, 0x03, 0xC0}; // 960 a quarter
    // Taken once the end-of-track event is in, since the chunk length must cover it.
    const std::uint32_t n = static_cast<std::uint32_t>(track.size());
    file.insert(file.end(),
                {'M', 'T', 'r', 'k', static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                 static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace

std::vector<std::uint8_t> ThreeNoteMidi() {
    return PianoMidi({{60, 480}, {64, 480}, {67, 480}}, 0); // 480 ticks: a quarter of a second
}

std::vector<std::uint8_t> OneNoteMidi(int noteMs, int pieceMs) {
    // Two beats a second of 960 ticks each make 1920 ticks a second, so 250 ms is 480 ticks.
    const auto ticks = [](int ms) { return static_cast<std::uint32_t>(ms * 1920 / 1000); };
    // The subtraction is unsigned, so pieceMs must not be less than noteMs.
    return PianoMidi({{72, ticks(noteMs)}}, ticks(pieceMs) - ticks(noteMs));
}

std::filesystem::path WriteCdImage(const std::filesystem::path& folder,
                                   const std::vector<double>& trackSeconds) {
    std::vector<std::uint8_t> bin;
    std::string cue = "FILE \"disc.bin\" BINARY\n";
    int sector = 0;
    for (std::size_t t = 0; t < trackSeconds.size(); ++t) {
        char line[96];
        // The cue sheet gives positions as minutes, seconds and sectors: a track after one second
        // starts at 00:01:00.
        std::snprintf(line, sizeof line, "  TRACK %02zu AUDIO\n    INDEX 01 %02d:%02d:%02d\n", t + 1,
                      sector / 75 / 60, sector / 75 % 60, sector % 75);
        cue += line;
        // Rounded to whole sectors: 0.5 s is 37.5 and becomes 38, so the next track starts at
        // 00:00:38.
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
        // Checked after done, so a condition met during the last pass still counts.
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
    // A path that does not exist keeps the tests off a real drive in the machine.
    Control.SetCdSource("/nonexistent/kestrum-test-drive");
}

void HostWithRealMusic::Attach(Game& g) {
    // The handlers keep a reference to g, which must outlive any event they receive. Attaching
    // twice would deliver each event twice.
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
