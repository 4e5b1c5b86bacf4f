// The music that ships: the files in data/music are the ones the generator
// writes, and each is a loop of whole bars that sounds from its first tick to
// its last. The notation of the pieces refuses a bar that does not fill its
// beats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "pieces.h"

namespace kestrum::music {
namespace {

const std::filesystem::path Folder = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data" / "music";

// The file is opened in binary so that no byte is translated. One that cannot be opened gives an
// empty vector, which Read then reports as not readable.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a standard MIDI file holds, as far as a loop is concerned.
struct Heard {
    int Tracks = 0;
    std::set<int> TrackEnds; // the tick of each track's end
    int FirstNoteOn = -1;    // the earliest note-on
    int LastNoteOff = -1;    // the latest note-off
    bool Readable = false;
};

// Reads `n` bytes, at most four, with the most significant first: 01 E0 gives 480. The
// bounds-checked `at` throws on a truncated file instead of reading past its end.
std::uint32_t Be(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | b.at(at + i);
    return v;
}

// Readable is set only after the last track has been walked, so every early return leaves it false
// and the other fields must not be relied on.
Heard Read(const std::vector<std::uint8_t>& b) {
    Heard h;
    if (b.size() < 14 || Be(b, 0, 4) != 0x4D546864u)
        return h;
    // Skips the eight bytes of tag and length plus the length the header states, so a header of 6
    // bytes puts the first track at 14.
    std::size_t at = 8 + Be(b, 4, 4);
    const int tracks = static_cast<int>(Be(b, 10, 2));
    for (int t = 0; t < tracks; ++t) {
        if (Be(b, at, 4) != 0x4D54726Bu)
            return h;
        const std::size_t end = at + 8 + Be(b, at + 4, 4);
        std::size_t i = at + 8;
        int tick = 0;
        std::uint8_t status = 0;
        bool ended = false;
        while (i < end && !ended) {
            // A delta time holds seven bits in each byte, and a set high bit means another byte
            // follows: 83 60 is 3 * 128 + 96 = 480 ticks.
            std::uint32_t delta = 0;
            do
                delta = (delta << 7) | (b.at(i) & 0x7F);
            while (b.at(i++) & 0x80);
            tick += static_cast<int>(delta);
            // A byte below 0x80 is already data: the event reuses the previous status, and `i`
            // must stay where it is.
            if (b.at(i) & 0x80)
                status = b.at(i++);
            if (status == 0xFF) {
                const std::uint8_t type = b.at(i++);
                const std::uint8_t length = b.at(i++); // the generator's meta events are short
                if (type == 0x2F) {
                    h.TrackEnds.insert(tick);
                    ended = true;
                }
                i += length;
                continue;
            }
            const int kind = status & 0xF0;
            const bool on = kind == 0x90 && b.at(i + 1) > 0;
            // A note-on with velocity 0 ends a note, so it counts here and not as a start.
            const bool off = kind == 0x80 || (kind == 0x90 && b.at(i + 1) == 0);
            // Ticks begin again at 0 in each track, so the earliest and latest are compared across
            // tracks, not taken in reading order.
            if (on && (h.FirstNoteOn < 0 || tick < h.FirstNoteOn))
                h.FirstNoteOn = tick;
            if (off)
                h.LastNoteOff = std::max(h.LastNoteOff, tick);
            // Program change and channel pressure carry one data byte, the other channel messages
            // two.
            i += kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        }
        if (!ended)
            return h;
        at = end;
        ++h.Tracks;
    }
    h.Readable = true;
    return h;
}

TEST(ShippedMusicFiles, AreWhatTheGeneratorWrites) {
    // Collected to check the other direction as well: a file left in the folder after its piece
    // was renamed or dropped fails the test.
    std::set<std::string> written;
    for (const Piece& piece : ShippedPieces()) {
        written.insert(piece.File);
        EXPECT_EQ(ReadAll(Folder / piece.File), WriteMidi(piece))
            << piece.File << " differs: run kestrum_music data/music and commit what it writes";
    }
    EXPECT_GE(written.size(), 8u);
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        EXPECT_TRUE(written.count(entry.path().filename().string()))
            << entry.path().filename() << " is no piece the generator writes";
}

TEST(ShippedMusicFiles, EachIsALoopThatSoundsFromItsFirstTickToItsLast) {
    for (const Piece& piece : ShippedPieces()) {
        const Heard h = Read(ReadAll(Folder / piece.File));
        ASSERT_TRUE(h.Readable) << piece.File;
        EXPECT_EQ(h.Tracks, static_cast<int>(piece.Parts.size()) + 1) << piece.File;
        // Every track ends together, on the last tick of the last bar.
        EXPECT_EQ(h.TrackEnds, std::set<int>{piece.LengthTicks()}) << piece.File;
        EXPECT_EQ(piece.LengthTicks() % piece.BarTicks(), 0) << piece.File;
        EXPECT_EQ(h.FirstNoteOn, 0) << piece.File << ": the loop must sound at once";
        EXPECT_EQ(h.LastNoteOff, piece.LengthTicks()) << piece.File << ": the loop must sound to its end";
        EXPECT_GT(piece.LengthMs(), 20000) << piece.File;
    }
}

TEST(MusicNotation, ABarMustFillItsBeats) {
    Piece p;
    p.File = "test.mid";
    // The first bar gives three notes, so notes[3] opens the second. With 1 at pitch 60, 1' is an
    // octave up at 72 and 7 is 71.
    const auto notes = Melody(p, 60, "1q 3q 5h | 1'e 7e 6q 5h |", 80);
    ASSERT_EQ(notes.size(), 7u);
    EXPECT_EQ(notes[3].Start, p.BarTicks());
    EXPECT_EQ(notes[3].Pitch, 72);
    EXPECT_EQ(notes[4].Pitch, 71);
    // The first two strings are bars of three and five beats, one short and one over.
    for (const char* bad : {"1q 3q 5q |", "1q 3q 5h 1q |", "8q", "1x", "~q 1w", "1q. 2q. 3h."})
        EXPECT_THROW(Melody(p, 60, bad, 80), std::invalid_argument) << bad;
}

TEST(MusicNotation, ANoteOutsideTheLoopIsRefused) {
    Piece p;
    p.File = "test.mid";
    p.Bars = 1;
    Part part;
    // Starting 10 ticks before the end of the only bar, a length of 20 runs 10 ticks past the
    // loop.
    part.Notes = {{p.BarTicks() - 10, 20, 60, 80}};
    p.Parts = {part};
    EXPECT_THROW(WriteMidi(p), std::invalid_argument);
    // Now the note ends exactly on the loop's last tick, which is still allowed.
    p.Parts[0].Notes[0].Length = 10;
    EXPECT_NO_THROW(WriteMidi(p));
}

} // namespace
} // namespace kestrum::music
