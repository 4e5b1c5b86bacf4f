#include "shell/forms/media/wave_player.h"

#include <QMediaDevices>

#include <cstring>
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

class ClipSource : public PcmSource {
  public:
    explicit ClipSource(QByteArray pcm) : pcm_(std::move(pcm)) {}
    qint64 Read(char* data, qint64 maxBytes) override {
        const qint64 n = std::min<qint64>(maxBytes, pcm_.size() - at_);
        if (n <= 0)
            return 0;
        std::memcpy(data, pcm_.constData() + at_, static_cast<std::size_t>(n));
        at_ += n;
        return n;
    }

  private:
    QByteArray pcm_;
    qint64 at_ = 0;
};

} // namespace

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
    } else if (!outputs_.Start(device, clip->Format, std::make_shared<ClipSource>(clip->Pcm), nullptr)) {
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
