#include "listener.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "shell/textfile.h"
#include "shell/wave_file.h"

#ifndef KESTRUM_PAREC
#error "the listener needs the path of parec"
#endif

namespace kestrum::test {

namespace {

// Anything quieter than this (-40 dB of full scale) counts as silence.
constexpr float Audible = 0.01f;

std::size_t Samples(double ms, int rate) {
    return static_cast<std::size_t>(std::max(0.0, ms) * rate / 1000.0);
}

double Ms(std::size_t samples, int rate) {
    return samples * 1000.0 / rate;
}

// The first and last audible samples of [from, to); false if there is none.
bool AudibleSpan(const std::vector<float>& x, std::size_t from, std::size_t to, std::size_t& first,
                 std::size_t& last) {
    to = std::min(to, x.size());
    bool found = false;
    for (std::size_t i = from; i < to; ++i) {
        if (std::abs(x[i]) >= Audible) {
            if (!found)
                first = i;
            last = i;
            found = true;
        }
    }
    return found;
}

// How alike the recording from `at` is to the clip: the normalised
// correlation over the clip's length.
double Likeness(const std::vector<float>& x, std::size_t at, const std::vector<float>& clip) {
    if (at + clip.size() > x.size())
        return 0.0;
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t k = 0; k < clip.size(); ++k) {
        xy += static_cast<double>(x[at + k]) * clip[k];
        xx += static_cast<double>(x[at + k]) * x[at + k];
        yy += static_cast<double>(clip[k]) * clip[k];
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
}

// The clip at `factor` times its rate (windowed-sinc interpolation), to set
// against a recording made at the sink's own rate: at the clip's rate the
// recording would hold every other sample of the sink's, and which of the two
// depends on where the stream fell.
std::vector<float> Upsampled(const std::vector<float>& clip, int factor) {
    if (factor <= 1)
        return clip;
    constexpr int Taps = 16; // each side, in the clip's samples
    const double pi = 3.14159265358979323846;
    std::vector<float> out(clip.size() * factor);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / factor; // in the clip's samples
        const long centre = static_cast<long>(t);
        double v = 0.0;
        for (long k = centre - Taps + 1; k <= centre + Taps; ++k) {
            if (k < 0 || k >= static_cast<long>(clip.size()))
                continue;
            const double d = t - k;
            const double sinc = d == 0.0 ? 1.0 : std::sin(pi * d) / (pi * d);
            const double window = 0.5 + 0.5 * std::cos(pi * d / Taps);
            v += clip[k] * sinc * window;
        }
        out[i] = static_cast<float>(v);
    }
    return out;
}

} // namespace

SinkRecorder::SinkRecorder(int rate) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    const std::string rateArg = "--rate=" + std::to_string(rate);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(KESTRUM_PAREC, "parec", "--device=kestrum_null.monitor", "--raw", "--format=s16le",
              "--channels=1", rateArg.c_str(), "--latency-msec=10", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (pid_ < 0) {
        close(pipeFds[0]);
        return;
    }
    fd_ = pipeFds[0];
    reader_ = std::thread([this] {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            std::lock_guard<std::mutex> hold(lock_);
            bytes_.insert(bytes_.end(), buffer, buffer + n);
        }
    });
}

SinkRecorder::~SinkRecorder() {
    Stop();
}

bool SinkRecorder::WaitRunning(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (bytes_.size() >= 2000)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<float> SinkRecorder::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (reader_.joinable())
        reader_.join();
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<float> samples(bytes_.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int16_t v;
        std::memcpy(&v, bytes_.data() + 2 * i, 2);
        samples[i] = v / 32768.0f;
    }
    return samples;
}

std::vector<float> MonoSamples(const std::string& path, int& rate) {
    const std::string bytes = ReadFileBytes(path).value_or("");
    const auto wave = ParseWave({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (!wave || wave->Channels != 1 || wave->BitsPerSample != 16)
        return {};
    rate = wave->SampleRate;
    std::vector<float> samples(static_cast<std::size_t>(wave->Frames()));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int16_t v;
        std::memcpy(&v, wave->Samples.data() + 2 * i, 2);
        samples[i] = v / 32768.0f;
    }
    return samples;
}

double AudibleMs(const std::vector<float>& clip, int rate) {
    std::size_t first = 0, last = 0;
    return AudibleSpan(clip, 0, clip.size(), first, last) ? Ms(last + 1 - first, rate) : 0.0;
}

std::vector<HeardClip> FindInOrder(const std::vector<float>& recording, int rate,
                                   const std::vector<std::vector<float>>& clipsAsMade, int clipRate,
                                   double maxGapMs) {
    std::vector<std::vector<float>> clips;
    for (const std::vector<float>& clip : clipsAsMade)
        clips.push_back(Upsampled(clip, rate / clipRate));
    std::vector<HeardClip> heard;
    std::vector<std::size_t> starts;
    std::size_t first = 0, last = 0;
    if (!AudibleSpan(recording, 0, recording.size(), first, last))
        return heard;
    // The first clip starts at the first sound; each next one after the one
    // before, within the gap. Where exactly: where the recording is most like it.
    std::size_t from = first > Samples(30, rate) ? first - Samples(30, rate) : 0;
    std::size_t to = first + Samples(30, rate);
    for (const std::vector<float>& clip : clips) {
        std::size_t best = from;
        double bestLikeness = -1.0;
        for (std::size_t at = from; at <= to && at + clip.size() <= recording.size(); ++at) {
            const double likeness = Likeness(recording, at, clip);
            if (likeness > bestLikeness) {
                bestLikeness = likeness;
                best = at;
            }
        }
        starts.push_back(best);
        heard.push_back({Ms(best, rate), 0.0, std::max(0.0, bestLikeness)});
        const std::size_t end = best + clip.size();
        from = end > Samples(15, rate) ? end - Samples(15, rate) : 0;
        to = end + Samples(maxGapMs, rate);
    }
    // Each clip is heard from its first audible sample to its last, before the
    // next one starts.
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const std::size_t begin = starts[i] > Samples(5, rate) ? starts[i] - Samples(5, rate) : 0;
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : recording.size();
        if (AudibleSpan(recording, begin, end, first, last))
            heard[i].LengthMs = Ms(last + 1 - first, rate);
    }
    return heard;
}

std::vector<double> OnsetsMs(const std::vector<float>& recording, int rate, float level, double quietMs) {
    std::vector<double> onsets;
    const std::size_t quiet = Samples(quietMs, rate);
    std::size_t quietFor = quiet; // the recording starts after silence
    for (std::size_t i = 0; i < recording.size(); ++i) {
        if (std::abs(recording[i]) < level) {
            ++quietFor;
            continue;
        }
        if (quietFor >= quiet)
            onsets.push_back(Ms(i, rate));
        quietFor = 0;
    }
    return onsets;
}

} // namespace kestrum::test
