// The player of the sound effects: a wave file played to its end before the
// call returns, as the game expects of its sounds.
//
// The effects go to one output stream that stays open between them and is fed
// silence while there is nothing to play. A sound server starts a fresh stream
// only once it holds a certain amount of sound, more than the shortest
// effects; and it reports the end of a stream long after it has been heard. So
// a stream per effect would either lose the short ones or, waiting for the
// server's report, slow the game down. On the open stream every effect is
// heard whole, right after the one before, and the game waits just its length.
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
    class Feed;
    const Clip* Load(const std::string& path);
    // Hands the clip to the open stream, opening one first if none is open for
    // this device and format; false when no stream would open.
    bool Queue(const QAudioDevice& device, const Clip& clip);
    static void SleepUntil(std::chrono::steady_clock::time_point end);

    AudioOutputs outputs_;
    std::shared_ptr<Feed> feed_;
    std::shared_ptr<const VoiceState> voice_;
    QByteArray feedDevice_;
    QAudioFormat feedFormat_;
    std::map<std::string, Clip> clips_;
    bool playing_ = false;
    // After an output failed to start, pauses stand in for it for a while.
    std::chrono::steady_clock::time_point brokenUntil_{};
    Outcome last_ = Outcome::Nothing;
};

} // namespace kestrum::media
