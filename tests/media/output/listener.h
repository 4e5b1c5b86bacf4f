// Listening to the tests' private sound server as a player would: its null
// sink's monitor recorded while the players play, and what can be heard in the
// recording.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrum::test {

// Records the monitor of the null sink (mono, 16-bit, `rate` samples a second)
// with parec, from construction until Stop.
class SinkRecorder {
  public:
    explicit SinkRecorder(int rate);
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    // Waits until the recording runs (a first stretch of it has come).
    bool WaitRunning(int timeoutMs = 5000);
    // Ends the recording; the samples, full scale 1.0.
    std::vector<float> Stop();

  private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    std::mutex lock_;
    std::vector<char> bytes_;
};

// A wave file's samples (16-bit mono), full scale 1.0; empty if it is not one.
std::vector<float> MonoSamples(const std::string& path, int& rate);

// A clip as it was found in a recording.
struct HeardClip {
    double StartMs = 0;  // where the clip's first sample lies in the recording
    double LengthMs = 0; // from its first to its last audible sample
    double Match = 0;    // how alike the recording is to the clip there, 1 the same
};

// Finds the clips (made at `clipRate`, which divides the recording's `rate`)
// in the recording one after the other, in this order, each starting at most
// `maxGapMs` after the one before ends, as a listener would place them. A
// clip whose match is far below 1 was not heard as it is.
std::vector<HeardClip> FindInOrder(const std::vector<float>& recording, int rate,
                                   const std::vector<std::vector<float>>& clips, int clipRate,
                                   double maxGapMs);

// The moments where sound starts after at least `quietMs` below `level`.
std::vector<double> OnsetsMs(const std::vector<float>& recording, int rate, float level, double quietMs);

// The audible span of a clip on its own (the same measure as FindInOrder's).
double AudibleMs(const std::vector<float>& clip, int rate);

} // namespace kestrum::test
