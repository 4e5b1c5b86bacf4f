/*
 * Reads a wave file's bytes into a WaveData and builds a 16-bit PCM file from samples. Reading
 * goes through the chunks in file order: "fmt " sets the format, the first "data" after it
 * supplies the samples, and the values are checked only once the walk is over. Building appends a
 * 44-byte header and then the samples. Both handle numbers one byte at a time, so the byte order
 * of the machine does not matter.
 */
#include "shell/wave_file.h"

#include <cstring>
#include <string_view>

namespace kestrum {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    // The top byte is widened before its shift: as an int, 0x80 or more shifted by 24 would not
    // fit. The bytes 44 AC 00 00 give 68 + 44032 = 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool IsTag(const std::uint8_t* p, std::string_view tag) {
    return std::memcmp(p, tag.data(), 4) == 0;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

constexpr std::uint16_t FormatPcm = 1, FormatFloat = 3, FormatExtensible = 0xFFFE;

} // namespace

std::optional<WaveData> ParseWave(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE"))
        return std::nullopt;
    WaveData wave;
    bool haveFormat = false;
    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = Le32(chunk + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (IsTag(chunk, "fmt ")) {
            if (size < 16 || size > available)
                return std::nullopt;
            const std::uint8_t* f = bytes.data() + body;
            std::uint16_t tag = Le16(f);
            if (tag == FormatExtensible && size >= 40)
                tag = Le16(f + 24); // the sub-format's first two bytes
            wave.Channels = Le16(f + 2);
            wave.SampleRate = static_cast<int>(Le32(f + 4));
            wave.BitsPerSample = Le16(f + 14);
            wave.IsFloat = tag == FormatFloat;
            if (tag != FormatPcm && tag != FormatFloat)
                return std::nullopt;
            haveFormat = true;
        } else if (IsTag(chunk, "data")) {
            // The walk never turns back, so samples that come before their format are refused.
            if (!haveFormat)
                return std::nullopt;
            const std::size_t length = size < available ? size : available;
            wave.Samples.assign(bytes.begin() + body, bytes.begin() + body + length);
            break;
        }
        if (size > available)
            break;
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    // A rate field of 0x80000000 or more turns negative in the int and fails the lower bound here.
    if (!haveFormat || wave.Channels < 1 || wave.Channels > 8 || wave.SampleRate < 1000 ||
        wave.SampleRate > 384000)
        return std::nullopt;
    const bool intFormat = !wave.IsFloat && (wave.BitsPerSample == 8 || wave.BitsPerSample == 16 ||
                                             wave.BitsPerSample == 24 || wave.BitsPerSample == 32);
    if (!intFormat && !(wave.IsFloat && wave.BitsPerSample == 32))
        return std::nullopt;
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, are cut to 8.
    // The checks above keep the frame size above zero.
    wave.Samples.resize(static_cast<std::size_t>(wave.Frames()) * wave.BytesPerFrame());
    return wave;
}

std::vector<std::uint8_t> MakeWave16(std::span<const std::int16_t> samples, int sampleRate, int channels) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 100 mono samples make 200 data bytes, a value of 236 and a
    // file of 244 bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, FormatPcm);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples)
        Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

} // namespace kestrum
