// The audio output of the game's sounds: every sound plays on a thread of its
// own, so that music and effects keep sounding while the user-interface thread
// is blocked in a pause, and a stuck output never stops the game.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace kestrum::media {

// PCM bytes for a voice, read on the audio thread.
class PcmSource {
  public:
    virtual ~PcmSource() = default;
    // Up to maxBytes (whole frames; maxBytes is at least one frame); 0 only
    // once the sound has ended.
    virtual qint64 Read(char* data, qint64 maxBytes) = 0;
};

// What a running voice reports to the thread that started it.
struct VoiceState {
    std::atomic<qint64> PlayedUs{0}; // audio the output has played so far
    std::atomic<bool> Finished{false};
};

class AudioOutputs : public QObject {
    Q_OBJECT
  public:
    AudioOutputs();
    ~AudioOutputs() override;

    // Starts playing `source` on `device`. Returns the voice's state once the
    // output runs; nullptr (and nothing plays) when the device refuses the
    // format or does not start within `startTimeoutMs`. `onEnded` runs on the
    // audio thread when the source has ended and been played out (not when the
    // voice is stopped or the output fails). `bufferMs` is how far ahead of
    // what is heard the output reads the source (0: as far as the sound server
    // likes, which may be seconds).
    std::shared_ptr<const VoiceState> Start(const QAudioDevice& device, const QAudioFormat& format,
                                            std::shared_ptr<PcmSource> source, std::function<void()> onEnded,
                                            int startTimeoutMs = 500, int bufferMs = 0);
    // Stops a voice at once; what it still had to play is dropped. Returns
    // without waiting for the audio thread.
    void Stop(const std::shared_ptr<const VoiceState>& voice);

  private:
    class Worker;
    QThread thread_;
    Worker* worker_ = nullptr;
};

} // namespace kestrum::media
