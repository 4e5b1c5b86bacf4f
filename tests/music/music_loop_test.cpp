// Every piece that ships, rendered by the game's MIDI player across its loop
// point: the second pass starts where the first ends, with no gap and no
// moment of silence between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "media_fixtures.h"
#include "pieces.h"
#include "shell/forms/media/midi_player.h"

namespace kestrum::music {

// A piece is named by its file in the tests' names and messages.
void PrintTo(const Piece& piece, std::ostream* out) {
    *out << piece.File;
}

namespace {

// Normalised correlation of `a` at `atA` with `b` at `atB`, over `length` samples.
double Likeness(const std::vector<float>& a, std::size_t atA, const std::vector<float>& b, std::size_t atB,
                std::size_t length) {
    double both = 0, first = 0, second = 0;
    for (std::size_t i = 0; i < length; ++i) {
        both += static_cast<double>(a[atA + i]) * b[atB + i];
        first += static_cast<double>(a[atA + i]) * a[atA + i];
        second += static_cast<double>(b[atB + i]) * b[atB + i];
    }
    return first > 0 && second > 0 ? both / std::sqrt(first * second) : 0;
}

// The piece written out twice in a row, as one pass: what a loop without a
// seam would sound like.
Piece Twice(const Piece& p) {
    Piece twice = p;
    twice.Bars = 2 * p.Bars;
    for (Part& part : twice.Parts) {
        const std::size_t n = part.Notes.size();
        for (std::size_t i = 0; i < n; ++i) {
            Note again = part.Notes[i];
            again.Start += p.LengthTicks();
            part.Notes.push_back(again);
        }
    }
    return twice;
}

// The first channel of the piece in `file` as the game's MIDI player renders
// it: `looping`, up to its loop point and `afterMs` into the next pass;
// otherwise for `ms`.
std::vector<float> Render(const std::filesystem::path& file, bool looping, int ms, int& rate) {
    test::TempFolder dir;
    const auto rendered = dir.Path / "rendered.wav";
    {
        media::MidiPlayer player(media::FindSoundFont(), rendered.string());
        if (!player.Open(file.string()) || !player.Play(looping))
            return {};
        if (looping) {
            // Rendering stops at the loop point.
            bool looped = false;
            for (int s = 0; s < 120 && !looped; ++s) {
                player.RenderBlocks(1000);
                looped = player.TakePassEnds() > 0;
            }
            if (!looped)
                return {};
        }
        player.RenderBlocks(ms);
        player.Close();
    }
    return test::FirstChannel(rendered, rate);
}

class ShippedMusic : public ::testing::TestWithParam<Piece> {};

// The piece as the game loops it against the piece written twice in a row:
// they sound alike up to the loop point, and after it too once the second
// pass is lined up with the other's, which is where the gap shows.
TEST_P(ShippedMusic, LoopsWithoutAGap) {
    const Piece& piece = GetParam();
    if (media::FindSoundFont().empty())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    test::TempFolder dir;
    const auto twiceFile = dir.Path / "twice.mid";
    {
        const auto bytes = WriteMidi(Twice(piece));
        std::ofstream out(twiceFile, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    constexpr int AfterMs = 600;
    int rate = 0, twiceRate = 0;
    const auto looped =
        Render(std::string(KESTRUM_SOURCE_DIR) + "/data/music/" + piece.File, true, AfterMs, rate);
    const auto twice = Render(twiceFile, false, static_cast<int>(piece.LengthMs()) + AfterMs, twiceRate);
    ASSERT_GT(rate, 0) << "the piece did not loop";
    ASSERT_EQ(twiceRate, rate);
    const long long loopPoint = std::llround(piece.LengthMs() * rate / 1000);
    const auto window = static_cast<std::size_t>(rate * 3 / 10); // 300 ms
    const long long reach = rate / 20;                           // 50 ms either side
    ASSERT_GE(static_cast<long long>(std::min(looped.size(), twice.size())),
              loopPoint + reach + static_cast<long long>(window));

    const double before = Likeness(looped, static_cast<std::size_t>(loopPoint - rate), twice,
                                   static_cast<std::size_t>(loopPoint - rate), window);
    // From 100 ms before the loop point, where the one comes best in the other.
    const auto from = static_cast<std::size_t>(loopPoint - rate / 10);
    long long best = 0;
    double after = 0;
    for (long long lag = -reach; lag <= reach; ++lag) {
        const double like = Likeness(looped, from + static_cast<std::size_t>(lag + rate / 10), twice,
                                     from + static_cast<std::size_t>(rate / 10), window);
        if (like > after) {
            after = like;
            best = lag;
        }
    }
    const double gapMs = best * 1000.0 / rate;
    // The quietest 5 ms around the loop point.
    double quietest = 1;
    const auto five = static_cast<std::size_t>(rate / 200);
    for (std::size_t at = from; at < from + static_cast<std::size_t>(rate / 5); at += five) {
        double sum = 0;
        for (std::size_t i = 0; i < five; ++i)
            sum += static_cast<double>(looped[at + i]) * looped[at + i];
        quietest = std::min(quietest, std::sqrt(sum / five));
    }
    // The loudest sample and the loudness of the whole pass.
    double peak = 0, sum = 0;
    for (long long i = 0; i < loopPoint; ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(looped[i])));
        sum += static_cast<double>(looped[i]) * looped[i];
    }
    std::printf("%-16s %5.1f s: gap %+.2f ms, likeness before %.3f, after %.3f, quietest 5 ms %.4f, "
                "peak %.2f, loudness %.3f\n",
                piece.File.c_str(), piece.LengthMs() / 1000, gapMs, before, after, quietest, peak,
                std::sqrt(sum / loopPoint));
    EXPECT_LT(peak, 0.99) << "the piece clips";
    EXPECT_GT(before, 0.95) << "the looping player does not play the piece as written";
    // The offset is counted in rendered samples, not on a clock: the renderer
    // writes a file, so it is the same on a busy machine. A seam of 5 ms or
    // more is heard.
    const long long seamSamples = rate * 5 / 1000;
    EXPECT_LT(std::abs(best), seamSamples) << "the second pass starts " << best << " samples off its place";
    EXPECT_GT(after, 0.9) << "the second pass does not follow the first as written";
    EXPECT_GT(quietest, 0.002) << "a moment of silence at the loop point";
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, ShippedMusic, ::testing::ValuesIn(ShippedPieces()),
                         [](const ::testing::TestParamInfo<Piece>& info) {
                             std::string name = info.param.File.substr(0, info.param.File.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

} // namespace
} // namespace kestrum::music
