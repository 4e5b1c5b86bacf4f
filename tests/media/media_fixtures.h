// What the tests of the real players share: a Qt application for the players'
// timers and threads, small generated media files, a host whose music control
// is the real one, and a way to let the event loop run.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/forms/media/music_control.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum::test {

// A fresh folder under the system's temporary folder, removed at the end.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    std::filesystem::path Path;
};

// Writes bytes to a file (the folder exists).
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// A 16-bit mono wave of a quiet tone, `ms` long.
std::vector<std::uint8_t> ToneWave(int ms, int sampleRate = 22050);

// A standard MIDI file of three piano notes, a quarter of a second each at
// 120 beats a minute: 0.75 s in all.
std::vector<std::uint8_t> ThreeNoteMidi();

// A standard MIDI file of one piano note `noteMs` long, then silence up to the
// end of the piece at `pieceMs` (at 120 beats a minute, 960 ticks a beat).
std::vector<std::uint8_t> OneNoteMidi(int noteMs, int pieceMs);

// An audio CD image of `trackSeconds` tracks (a tone each, 440 Hz higher per
// track), written as disc.bin and disc.cue; returns the .cue file.
std::filesystem::path WriteCdImage(const std::filesystem::path& folder,
                                   const std::vector<double>& trackSeconds);

// Milliseconds since a moment of the steady clock.
inline long long MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs the event loop until `done` holds or `timeoutMs` has passed; true when it
// held.
bool RunUntil(const std::function<bool()>& done, int timeoutMs);
// Runs the event loop for `ms`.
void RunFor(int ms);

// The scripted host with the desktop's music control in place of the
// recording one; the control's events reach the rules as they do in the game.
class HostWithRealMusic : public ScriptedHost {
  public:
    HostWithRealMusic();
    MusicControl& MMControl1() override { return Control; }
    void Attach(Game& g);

    media::MediaMusicControl Control;
    std::vector<int> DoneCodes;
    int StatusUpdates = 0;
};

} // namespace kestrum::test
