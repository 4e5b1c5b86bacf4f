#include "shell/forms/media/wave_player.h"

#include <QMediaDevices>

#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "shell/textfile.h"
#include "shell/wave_file.h"

namespace kestrum::media {

namespace {

// The clip's samples in a form every output takes: 8-bit unsigned, 16- and
// 32-bit signed and 32-bit float as they are; 24-bit widened to 32.
bool ToPcm(const WaveData& wave, QAudioFormat& format, QByteArray& pcm) {
    format.setSampleRate(wave.SampleRate);
    format.setChannelCount(wave.Channels);
    if (wave.IsFloat) {
        format.setSampleFormat(QAudioFormat::Float);
    } else if (wave.BitsPerSample == 8) {
        format.setSampleFormat(QAudioFormat::UInt8);
    } else if (wave.BitsPerSample == 16) {
        format.setSampleFormat(QAudioFormat::Int16);
    } else {
        format.setSampleFormat(QAudioFormat::Int32);
    }
    if (wave.BitsPerSample != 24) {
        pcm = QByteArray(reinterpret_cast<const char*>(wave.Samples.data()),
                         static_cast<qsizetype>(wave.Samples.size()));
        return true;
    }
    const std::size_t samples = wave.Samples.size() / 3;
    pcm.resize(static_cast<qsizetype>(samples * 4));
    for (std::size_t i = 0; i < samples; ++i) {
        const std::uint8_t* in = wave.Samples.data() + 3 * i;
        const std::uint32_t v = (static_cast<std::uint32_t>(in[0]) << 8) |
                                (static_cast<std::uint32_t>(in[1]) << 16) |
                                (static_cast<std::uint32_t>(in[2]) << 24);
        std::memcpy(pcm.data() + 4 * i, &v, 4);
    }
    return true;
}

// How far ahead of what is heard the stream is fed: what an effect lags behind
// the game, and what the stream has in hand should the audio thread be late.
constexpr int BufferMs = 80;
// After this much silence the stream closes; the next effect opens another.
constexpr int IdleMs = 5000;
// A fresh stream begins with this much silence: the sound server drops the
// first few milliseconds of a stream (about 6 ms on a null sink at another
// rate), which must not be the first of an effect.
constexpr int LeadInMs = 30;
// A stream left for one of another format or device plays out what it holds,
// and this much silence after it, before it closes.
constexpr int TailMs = 1000;

} // namespace

// What the open stream plays: the clips handed to it, one after the other, and
// silence whenever there is none. The clips come from the user-interface
// thread, the stream reads on the audio thread.
class WavePlayer::Feed : public PcmSource {
  public:
    explicit Feed(const QAudioFormat& format)
        : format_(format), frameBytes_(std::max(1, format.bytesPerFrame())),
          silence_(format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0'),
          idleBytes_(format.bytesForDuration(static_cast<qint64>(IdleMs) * 1000)) {
        const qint32 lead = format.bytesForDuration(static_cast<qint64>(LeadInMs) * 1000);
        clips_.push_back(QByteArray(lead - lead % frameBytes_, silence_));
    }

    // Queues a clip after those it holds; false once the feed has ended (its
    // stream is closing), and the clip must go to a new one.
    bool Add(const QByteArray& pcm) {
        std::lock_guard<std::mutex> hold(lock_);
        if (ended_)
            return false;
        const qsizetype whole = pcm.size() - pcm.size() % frameBytes_;
        if (whole > 0)
            clips_.push_back(pcm.left(whole));
        silent_ = 0;
        return true;
    }

    // Ends the feed once what it holds has been read and `tailMs` of silence
    // after it.
    void Finish(int tailMs) {
        std::lock_guard<std::mutex> hold(lock_);
        idleBytes_ =
            std::min<qint64>(idleBytes_, format_.bytesForDuration(static_cast<qint64>(tailMs) * 1000));
    }

    qint64 Read(char* data, qint64 maxBytes) override {
        std::lock_guard<std::mutex> hold(lock_);
        if (ended_)
            return 0;
        qint64 n = 0;
        while (n < maxBytes && !clips_.empty()) {
            const QByteArray& clip = clips_.front();
            const qint64 part = std::min<qint64>(maxBytes - n, clip.size() - at_);
            std::memcpy(data + n, clip.constData() + at_, static_cast<std::size_t>(part));
            n += part;
            at_ += part;
            if (at_ == clip.size()) {
                clips_.pop_front();
                at_ = 0;
            }
            silent_ = 0;
        }
        if (n < maxBytes) {
            if (silent_ >= idleBytes_) {
                ended_ = true;
                return n;
            }
            std::memset(data + n, silence_, static_cast<std::size_t>(maxBytes - n));
            silent_ += maxBytes - n;
            n = maxBytes;
        }
        return n;
    }

  private:
    const QAudioFormat format_;
    const int frameBytes_;
    const char silence_;
    std::mutex lock_;
    std::deque<QByteArray> clips_;
    qint64 at_ = 0;     // into the first clip
    qint64 silent_ = 0; // bytes of silence read since the last clip
    qint64 idleBytes_;  // the silence after which the feed ends
    bool ended_ = false;
};

WavePlayer::WavePlayer() = default;
WavePlayer::~WavePlayer() = default;

const WavePlayer::Clip* WavePlayer::Load(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end())
        return &it->second;
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        return nullptr;
    const std::optional<WaveData> wave =
        ParseWave({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    Clip clip;
    if (!wave || !ToPcm(*wave, clip.Format, clip.Pcm))
        return nullptr;
    clip.LengthMs = wave->LengthMs();
    return &clips_.emplace(path, std::move(clip)).first->second;
}

bool WavePlayer::Queue(const QAudioDevice& device, const Clip& clip) {
    if (feed_ && !voice_->Finished && feedDevice_ == device.id() && feedFormat_ == clip.Format &&
        feed_->Add(clip.Pcm))
        return true;
    if (feed_)
        feed_->Finish(TailMs);
    feed_.reset();
    voice_.reset();
    auto feed = std::make_shared<Feed>(clip.Format);
    feed->Add(clip.Pcm);
    auto voice = outputs_.Start(device, clip.Format, feed, nullptr, 500, BufferMs);
    if (!voice)
        return false;
    feed_ = std::move(feed);
    voice_ = std::move(voice);
    feedDevice_ = device.id();
    feedFormat_ = clip.Format;
    return true;
}

void WavePlayer::SleepUntil(std::chrono::steady_clock::time_point end) {
    std::this_thread::sleep_until(end);
}

void WavePlayer::Play(const std::string& path, int pauseMs) {
    using Clock = std::chrono::steady_clock;
    last_ = Outcome::Nothing;
    if (path.empty())
        return;
    if (playing_) {
        last_ = Outcome::Skipped;
        return;
    }
    const Clip* clip = Load(path);
    if (!clip)
        return;
    playing_ = true;
    const Clock::time_point start = Clock::now();
    auto pause = [&] {
        last_ = Outcome::Paused;
        SleepUntil(start + std::chrono::milliseconds(std::max(0, pauseMs)));
    };

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || start < brokenUntil_ || !device.isFormatSupported(clip->Format)) {
        pause();
    } else if (!Queue(device, *clip)) {
        brokenUntil_ = Clock::now() + std::chrono::seconds(10);
        pause();
    } else {
        // The sound plays on the audio thread; the game waits its length.
        last_ = Outcome::Played;
        SleepUntil(start + std::chrono::milliseconds(clip->LengthMs));
    }
    playing_ = false;
}

} // namespace kestrum::media
