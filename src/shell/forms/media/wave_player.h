// The player of the sound effects: a wave file played to its end before the
// call returns, as the game expects of its sounds.
#pragma once

#include <QAudioFormat>
#include <QByteArray>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "shell/forms/media/audio_output.h"

namespace kestrum::media {

class WavePlayer {
  public:
    WavePlayer();
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Plays the wave file and returns when it has ended. An empty path or a file
    // that is not a wave plays nothing and returns at once. With no audio output
    // (none there, or one that does not start) the call pauses for `pauseMs`
    // instead, as it does with sound effects off, so that the game keeps its
    // rhythm. A call made while a sound is still playing is skipped.
    void Play(const std::string& path, int pauseMs);

    // How the last call went, for tests and diagnostics.
    enum class Outcome { Nothing, Played, Paused, Skipped };
    Outcome LastOutcome() const { return last_; }

  private:
    struct Clip {
        QAudioFormat Format;
        QByteArray Pcm;
        long long LengthMs = 0;
    };
    const Clip* Load(const std::string& path);
    static void SleepUntil(std::chrono::steady_clock::time_point end);

    AudioOutputs outputs_;
    std::map<std::string, Clip> clips_;
    bool playing_ = false;
    // After an output failed to start, pauses stand in for it for a while.
    std::chrono::steady_clock::time_point brokenUntil_{};
    Outcome last_ = Outcome::Nothing;
};

} // namespace kestrum::media
