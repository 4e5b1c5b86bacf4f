#include "shell/media/audio_output.h"

#include <QAudioSink>
#include <QIODevice>
#include <QTimer>

#include <chrono>
#include <future>
#include <map>
#include <thread>

namespace kestrum::media {

namespace {

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The pull device a sink reads from: the voice's source, counted.
class SourceDevice : public QIODevice {
  public:
    SourceDevice(std::shared_ptr<PcmSource> source, int frameBytes)
        : source_(std::move(source)), frameBytes_(std::max(1, frameBytes)) {}
    bool isSequential() const override { return true; }
    bool AtEnd() const { return ended_; }
    qint64 BytesRead() const { return read_; }

  protected:
    qint64 readData(char* data, qint64 maxBytes) override {
        if (ended_)
            return 0;
        maxBytes -= maxBytes % frameBytes_; // the source deals in whole frames
        if (maxBytes <= 0)
            return 0;
        const qint64 n = source_->Read(data, maxBytes);
        if (n <= 0) {
            ended_ = true;
            return 0;
        }
        read_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    std::shared_ptr<PcmSource> source_;
    int frameBytes_;
    qint64 read_ = 0;
    bool ended_ = false;
};

} // namespace

// Lives on the audio thread and owns the sinks.
class AudioOutputs::Worker : public QObject {
  public:
    struct Voice {
        std::shared_ptr<VoiceState> State;
        QAudioSink* Sink = nullptr;
        SourceDevice* Device = nullptr;
        QAudioFormat Format;
        std::function<void()> OnEnded;
        qint64 IdleSinceMs = -1; // when the source ran dry, by the poll clock
    };

    Worker() : poll_(new QTimer(this)) { // a child, so that it moves to the audio thread with the worker
        poll_->setInterval(20);
        connect(poll_, &QTimer::timeout, this, &Worker::Poll);
    }
    ~Worker() override { CloseAll(); }

    // When the last output was closed (steady-clock milliseconds).
    std::atomic<long long> LastClosedMs{-1000000};

    void CloseAll() {
        for (auto& [key, voice] : voices_)
            Drop(voice);
        voices_.clear();
    }

    bool Start(const QAudioDevice& device, const QAudioFormat& format, std::shared_ptr<PcmSource> source,
               std::function<void()> onEnded, std::shared_ptr<VoiceState> state) {
        Voice voice;
        voice.State = std::move(state);
        voice.Format = format;
        voice.OnEnded = std::move(onEnded);
        voice.Sink = new QAudioSink(device, format);
        voice.Device = new SourceDevice(std::move(source), format.bytesPerFrame());
        voice.Device->open(QIODevice::ReadOnly);
        voice.Sink->start(voice.Device);
        if (voice.Sink->error() != QAudio::NoError || voice.Sink->state() == QAudio::StoppedState) {
            Drop(voice);
            return false;
        }
        voices_[voice.State.get()] = voice;
        if (!poll_->isActive())
            poll_->start();
        return true;
    }

    void Stop(const VoiceState* key) {
        auto it = voices_.find(key);
        if (it == voices_.end())
            return;
        Drop(it->second);
        voices_.erase(it);
    }

  private:
    void Drop(Voice& voice) {
        voice.State->Finished = true;
        if (voice.Sink)
            LastClosedMs = NowMs();
        if (voice.Sink)
            voice.Sink->stop();
        delete voice.Sink;
        delete voice.Device;
        voice.Sink = nullptr;
        voice.Device = nullptr;
    }

    // Follows every voice: how much it has played, whether it has ended, and
    // whether its output has failed.
    void Poll() {
        const qint64 now = clock_.elapsed();
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            const qint64 frameBytes = std::max(1, v.Format.bytesPerFrame());
            const qint64 readUs =
                v.Device->BytesRead() / frameBytes * 1000000 / std::max(1, v.Format.sampleRate());
            const qint64 played = std::clamp<qint64>(v.Sink->processedUSecs(), 0, readUs);
            v.State->PlayedUs = std::max<qint64>(v.State->PlayedUs, played);
            bool finished = false, ended = false;
            if (v.Sink->state() == QAudio::StoppedState && v.Sink->error() != QAudio::NoError) {
                finished = true; // the output has gone
            } else if (v.Device->AtEnd()) {
                if (v.IdleSinceMs < 0)
                    v.IdleSinceMs = now;
                // Played out, or long enough after the last bytes went to the
                // output that it must have.
                ended = played >= readUs - 20000 || now - v.IdleSinceMs > 3000;
                finished = ended;
            }
            if (!finished) {
                ++it;
                continue;
            }
            if (ended)
                v.State->PlayedUs = readUs;
            auto onEnded = std::move(v.OnEnded);
            Drop(v);
            it = voices_.erase(it);
            if (ended && onEnded)
                onEnded();
        }
        if (voices_.empty())
            poll_->stop();
    }

    std::map<const VoiceState*, Voice> voices_;
    QTimer* poll_;
    struct Clock {
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        qint64 elapsed() const {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                         start)
                .count();
        }
    } clock_;
};

AudioOutputs::AudioOutputs() {
    thread_.setObjectName("kestrum-audio");
    worker_ = new Worker;
    worker_->moveToThread(&thread_);
    thread_.start();
}

AudioOutputs::~AudioOutputs() {
    // The sinks go on the thread they were made on, before the thread ends.
    auto lastClosed = std::make_shared<std::atomic<long long>>(NowMs());
    QMetaObject::invokeMethod(worker_, [worker = worker_, lastClosed] {
        worker->CloseAll();
        *lastClosed = worker->LastClosedMs.load();
        delete worker;
        QThread::currentThread()->quit();
    });
    // A stuck output must not hold up the end of the program for long.
    if (!thread_.wait(2000)) {
        thread_.terminate();
        thread_.wait(500);
    }
    // The sound server answers the close of an output a moment later. Should
    // the program end within that moment, Qt's sound-server connection can be
    // torn down while the answer is being read, and the program crashes on its
    // way out; so an output closed just now gets that moment.
    const long long since = NowMs() - lastClosed->load();
    if (since >= 0 && since < 250)
        std::this_thread::sleep_for(std::chrono::milliseconds(250 - since));
}

std::shared_ptr<const VoiceState> AudioOutputs::Start(const QAudioDevice& device, const QAudioFormat& format,
                                                      std::shared_ptr<PcmSource> source,
                                                      std::function<void()> onEnded, int startTimeoutMs) {
    auto state = std::make_shared<VoiceState>();
    auto started = std::make_shared<std::promise<bool>>();
    std::future<bool> result = started->get_future();
    QMetaObject::invokeMethod(worker_, [worker = worker_, device, format, source, onEnded, state, started] {
        started->set_value(worker->Start(device, format, source, onEnded, state));
    });
    if (result.wait_for(std::chrono::milliseconds(startTimeoutMs)) != std::future_status::ready ||
        !result.get()) {
        Stop(state); // in case it starts after all
        return nullptr;
    }
    return state;
}

void AudioOutputs::Stop(const std::shared_ptr<const VoiceState>& voice) {
    if (!voice)
        return;
    QMetaObject::invokeMethod(worker_, [worker = worker_, voice] { worker->Stop(voice.get()); });
}

} // namespace kestrum::media
