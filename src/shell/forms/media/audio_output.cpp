#include "shell/forms/media/audio_output.h"

#include <QAudioSink>
#include <QIODevice>
#include <QTimer>

#include <chrono>
#include <future>
#include <list>
#include <map>
#include <thread>
#include <utility>
#include <vector>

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

    Worker() : poll_(new QTimer(this)), sweep_(new QTimer(this)) { // children: they move with the worker
        poll_->setInterval(20);
        connect(poll_, &QTimer::timeout, this, &Worker::Poll);
        sweep_->setInterval(250);
        connect(sweep_, &QTimer::timeout, this, [this] { Sweep(BuryMs); });
    }
    ~Worker() override {
        CloseAll();
        // At the end of the program the last outputs get a shorter grace.
        const long long left = ExitGraceMs - (NowMs() - LastClosedMs.load());
        if (!graves_.empty() && left > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
        Sweep(0);
    }

    // When the last output was closed (steady-clock milliseconds).
    std::atomic<long long> LastClosedMs{-1000000};

    void CloseAll() {
        auto voices = std::move(voices_);
        voices_.clear();
        for (auto& [key, voice] : voices)
            Drop(voice);
    }

    bool Start(const QAudioDevice& device, const QAudioFormat& format, std::shared_ptr<PcmSource> source,
               std::function<void()> onEnded, std::shared_ptr<VoiceState> state, int bufferMs) {
        Voice voice;
        voice.State = std::move(state);
        voice.Format = format;
        voice.OnEnded = std::move(onEnded);
        voice.Sink = new QAudioSink(device, format);
        if (bufferMs > 0)
            voice.Sink->setBufferSize(format.bytesForDuration(static_cast<qint64>(bufferMs) * 1000));
        voice.Device = new SourceDevice(std::move(source), format.bytesPerFrame());
        // Unbuffered: the sink reads only as far ahead as its own buffer.
        voice.Device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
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
        Voice voice = std::move(it->second);
        voices_.erase(it);
        Drop(voice);
    }

  private:
    // Closes a voice that is no longer in voices_. Qt's sound-server sink
    // handles pending events while it is deleted, so other calls of this worker
    // (a Stop, a Poll) may run inside the delete: the voice is out of the map
    // and its pointers cleared before anything is deleted, so that none of them
    // can reach it a second time.
    //
    // A stopped sink is not deleted at once: the sound server answers the close
    // of a stream a moment later, on its own thread, and Qt's sink takes that
    // answer as a call on itself. So stopped sinks (with the device they read)
    // are kept for a while and deleted by the sweep.
    void Drop(Voice& voice) {
        voice.State->Finished = true;
        QAudioSink* sink = std::exchange(voice.Sink, nullptr);
        SourceDevice* device = std::exchange(voice.Device, nullptr);
        if (sink) {
            LastClosedMs = NowMs();
            sink->stop();
        }
        graves_.push_back({sink, device, NowMs()});
        if (!sweep_->isActive())
            sweep_->start();
    }

    // Deletes the stopped sinks that have been kept for at least `ageMs`.
    void Sweep(long long ageMs) {
        const long long now = NowMs();
        for (auto it = graves_.begin(); it != graves_.end();) {
            if (now - it->StoppedMs < ageMs) {
                ++it;
                continue;
            }
            Grave grave = *it;
            it = graves_.erase(it);
            delete grave.Sink;
            delete grave.Device;
        }
        if (graves_.empty())
            sweep_->stop();
    }

    // Follows every voice: how much it has played, whether it has ended, and
    // whether its output has failed.
    void Poll() {
        const qint64 now = clock_.elapsed();
        // First find the voices that are done, then close them one by one:
        // closing one may run other calls of the worker (see Drop).
        std::vector<std::pair<const VoiceState*, bool>> done; // voice, ended (not failed)
        for (auto it = voices_.begin(); it != voices_.end(); ++it) {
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
            if (!finished)
                continue;
            if (ended)
                v.State->PlayedUs = readUs;
            done.emplace_back(it->first, ended);
        }
        for (const auto& [key, ended] : done) {
            auto it = voices_.find(key);
            if (it == voices_.end())
                continue; // closed meanwhile
            Voice voice = std::move(it->second);
            voices_.erase(it);
            Drop(voice);
            if (ended && voice.OnEnded)
                voice.OnEnded();
        }
        if (voices_.empty())
            poll_->stop();
    }

    struct Grave {
        QAudioSink* Sink;
        SourceDevice* Device;
        long long StoppedMs;
    };
    static constexpr long long BuryMs = 1500;     // how long a stopped sink is kept in play
    static constexpr long long ExitGraceMs = 300; // and at the end of the program

    std::map<const VoiceState*, Voice> voices_;
    std::list<Grave> graves_;
    QTimer* poll_;
    QTimer* sweep_;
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
                                                      std::function<void()> onEnded, int startTimeoutMs,
                                                      int bufferMs) {
    auto state = std::make_shared<VoiceState>();
    auto started = std::make_shared<std::promise<bool>>();
    std::future<bool> result = started->get_future();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, device, format, source, onEnded, state, started, bufferMs] {
            started->set_value(worker->Start(device, format, source, onEnded, state, bufferMs));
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
