/*
 * Checks that ParseWave reads back what MakeWave16 writes, and what it does with extra chunks, cut
 * files, other formats and random damage. Most tests start from a good file and change it at fixed
 * offsets, so they depend on the 44-byte header of MakeWave16: the format fields begin at 20 and
 * the data chunk at 36.
 */
#include <gtest/gtest.h>

#include <random>

#include "shell/wave_file.h"

namespace kestrum {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(WaveFile, ReadsBackWhatItWrites) {
    const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 7};
    const auto file = MakeWave16(samples, 22050, 2);
    // The 44-byte header and six samples of two bytes. With two channels these make three frames.
    EXPECT_EQ(file.size(), 44u + 12u);
    auto wave = ParseWave(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->SampleRate, 22050);
    EXPECT_EQ(wave->Channels, 2);
    EXPECT_EQ(wave->BitsPerSample, 16);
    EXPECT_FALSE(wave->IsFloat);
    EXPECT_EQ(wave->Frames(), 3);
    ASSERT_EQ(wave->Samples.size(), 12u);
    // Samples holds raw bytes, so the fourth sample begins at index 6.
    EXPECT_EQ(wave->Samples[6], 0xFF); // 32767, little-endian
    EXPECT_EQ(wave->Samples[7], 0x7F);
}

TEST(WaveFile, LengthFollowsTheRate) {
    const std::vector<std::int16_t> samples(22050 * 3 / 2); // 1.5 s mono
    EXPECT_EQ(ParseWave(MakeWave16(samples, 22050, 1))->LengthMs(), 1500);
}

TEST(WaveFile, SkipsOtherChunksWithTheirPadding) {
    auto file = MakeWave16(std::vector<std::int16_t>{5, 6}, 8000, 1);
    // A LIST chunk of odd size (padded to 4) between "fmt " and "data".
    std::vector<std::uint8_t> list = Bytes("LIST");
    // The size field says 3, and the zero after "abc" is padding it does not count. A reader that
    // steps by 3 would look for the next chunk one byte too early.
    list.insert(list.end(), {3, 0, 0, 0, 'a', 'b', 'c', 0});
    // The size in the RIFF header is left as it was, so the data chunk has to be found without
    // relying on it.
    file.insert(file.begin() + 36, list.begin(), list.end());
    auto wave = ParseWave(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Frames(), 2);
    EXPECT_EQ(wave->Samples[0], 5);
}

TEST(WaveFile, CutsADataChunkThatRunsPastTheEnd) {
    auto file = MakeWave16(std::vector<std::int16_t>(100, 1), 8000, 1);
    // Of the 200 data bytes 149 remain, though the chunk still claims 200. That makes 74 whole
    // samples, and the odd byte is dropped.
    file.resize(file.size() - 51); // half a sample left over at the end
    auto wave = ParseWave(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Frames(), 74);
    EXPECT_EQ(wave->Samples.size(), 148u);
}

TEST(WaveFile, RefusesWhatIsNotAPcmWave) {
    EXPECT_FALSE(ParseWave(Bytes("")));
    EXPECT_FALSE(ParseWave(Bytes("RIFF\x04\0\0\0WAVE")));                 // no format
    EXPECT_FALSE(ParseWave(Bytes("MThd\0\0\0\x06\0\x01\0\x01\x01\xe0"))); // a MIDI file
    auto file = MakeWave16(std::vector<std::int16_t>{1, 2}, 8000, 1);
    auto compressed = file;
    // Offset 20 holds the format tag, 22 the channel count and 34 the bits per sample, each with
    // its low byte first.
    compressed[20] = 2; // ADPCM
    EXPECT_FALSE(ParseWave(compressed));
    auto noChannels = file;
    noChannels[22] = 0;
    EXPECT_FALSE(ParseWave(noChannels));
    auto oddBits = file;
    oddBits[34] = 12;
    EXPECT_FALSE(ParseWave(oddBits));
}

TEST(WaveFile, SurvivesDamagedFiles) {
    const auto good = MakeWave16(std::vector<std::int16_t>(64, 300), 11025, 1);
    // A fixed seed makes a failing round come up again on the next run.
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        auto file = good;
        const int hits = 1 + static_cast<int>(rng() % 6);
        for (int i = 0; i < hits; ++i)
            file[rng() % file.size()] = static_cast<std::uint8_t>(rng());
        // The + 1 lets the new length be anything from empty to uncut.
        file.resize(rng() % (file.size() + 1));
        auto wave = ParseWave(file);
        if (wave) {
            EXPECT_LE(wave->Samples.size(), file.size());
        }
    }
}

} // namespace
} // namespace kestrum
