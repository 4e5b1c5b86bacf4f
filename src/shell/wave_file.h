// Wave files (RIFF WAVE with PCM samples): read for the sound effects, written
// by the program that makes them and by tests.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kestrum {

struct WaveData {
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0; // 8 (unsigned), 16, 24, 32 (signed integers) or 32 with IsFloat
    bool IsFloat = false;
    std::vector<std::uint8_t> Samples; // the frames as the file holds them, little-endian

    int BytesPerFrame() const { return Channels * (BitsPerSample / 8); }
    long long Frames() const {
        return BytesPerFrame() > 0 ? static_cast<long long>(Samples.size()) / BytesPerFrame() : 0;
    }
    // Playing time in milliseconds.
    long long LengthMs() const { return SampleRate > 0 ? Frames() * 1000 / SampleRate : 0; }
};

// Reads a wave file held in memory. nullopt for anything that is not a PCM or
// float wave of 1 to 8 channels at 1 kHz to 384 kHz; a data chunk that runs
// past the end of the file is cut at the end (as players do), never read past.
std::optional<WaveData> ParseWave(std::span<const std::uint8_t> bytes);

// A 16-bit PCM wave file of the given interleaved samples.
std::vector<std::uint8_t> MakeWave16(std::span<const std::int16_t> samples, int sampleRate, int channels);

} // namespace kestrum
