// The text of a map file, read but not yet put on the board: the grid of cells
// as written, the section entries in file order, the name and background items,
// the two pairs of check values, and every problem that makes the file
// unplayable. Reading needs nothing of the game, so the build uses it too, to
// compute the check values of the maps that ship.
//
// A map file is 16 lines of 24 two-letter cells (kind letter, value letter),
// anything after the 48th character of a line being a comment, then a stream
// of comma-separated items: section headers ("*BRANCH", "*WARP", "*TRANSPORT",
// "*TERMINAL", "*VENDOR", "*BG", "*NAME", "*END") and their entries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrum {

// The fixed addends of the section check.
inline constexpr std::int32_t MapCheckA = 7;
inline constexpr std::int32_t MapCheckB = 13;

// The kind letters, 1-based: '[' is kind 1 (Plain), 'S' kind 2 (Start), ...
inline constexpr const char* MapKindLetters = "[SG+-@rtsdxJpkmnivWgI?|!ORDPcNHU";
// The value letters, 1-based: '1' is 1, 'A' 10, 'Z' 35; '!' is 100, '$' 999.
inline constexpr const char* MapValueLetters = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The kind of a kind letter (0 for anything else) and the value of a value
// letter (0 for anything else).
std::int16_t MapKindOf(char letter);
std::int16_t MapValueOf(char letter);

struct MapCheckPair {
    std::uint8_t Cs1 = 0;
    std::int32_t Cs2 = 0;
    friend bool operator==(const MapCheckPair&, const MapCheckPair&) = default;
};

enum class MapSection : std::int16_t { Branch, Warp, Transport, Terminal, Vendor };

// One entry of a section with its fields as read: Branch x, y, u, d, l, r;
// Warp x, y, wx, wy; Transport x, y, m, wx, wy; Terminal x, y; Vendor x, y, v.
struct MapEntry {
    MapSection Section = MapSection::Branch;
    std::array<std::int16_t, 6> Field{};
    int Line = 0; // 1-based line of the file where the entry begins
};

// The number of fields of an entry of each section.
int MapEntryFields(MapSection section);

struct MapProblem {
    int Line = 0;     // 1-based line of the file, 0 for the file as a whole
    std::string Text; // what is wrong, in Japanese, for the player
};

struct MapCell {
    std::int16_t Kind = 0;  // 0..32 as read
    std::int16_t Value = 0; // 0..35, 100 or 999 as read
};

struct MapText {
    std::array<std::array<MapCell, 24>, 16> Cells{}; // [row - 1][column - 1]
    std::vector<MapEntry> Entries;                   // in file order
    std::optional<std::string> Name;                 // the last "*NAME" item
    std::optional<std::string> Bg;                   // the last "*BG" item
    int BgLine = 0;                                  // the line of that item
    std::array<MapCheckPair, 2> Checks{};            // of the grid, of the sections
    std::int16_t StartX = 0, StartY = 0;             // the last start cell in reading order
    bool Ended = false;                              // "*END" was reached
    std::vector<MapProblem> Problems;                // empty when the map can be played

    bool Ok() const { return Problems.empty(); }
};

// Reads the lines of a map file (UTF-8, line ends removed). Never reads past
// the lines given; every fault of the file is listed in Problems.
MapText ParseMapLines(const std::vector<std::string>& lines);

// Reads a map file from disk (code page 932). A file that cannot be read gives
// a MapText whose only problem says so.
MapText ReadMapFile(const std::string& path);

// The map files read in one game, each parsed once and kept with the
// identity of the file it came from (device, inode, size, modification time):
// a shipped map is parsed once per game, a player's map again whenever it
// changes on disk.
class MapFileCache {
  public:
    // The map at `path` as ReadMapFile reads it, with the serial number of
    // that reading (a new one each time the file is read again; 0 for a file
    // that could not be looked at and is not kept). The reference stays good
    // until the next Read of the same path. A map read before is looked at on
    // disk again only when `mayChange` (a player's own map); a shipped one is
    // taken as it was read.
    struct Kept {
        MapText Text;
        std::uint64_t Serial = 0;
    };
    const Kept& Read(const std::string& path, bool mayChange = true);

  private:
    struct Stamp {
        unsigned long long Device = 0, Inode = 0;
        long long Size = 0, Seconds = 0, Nanoseconds = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Entry {
        Stamp File;
        Kept Map;
    };
    std::unordered_map<std::string, Entry> Entries;
    Kept Unkept; // a file that could not be looked at is read, never kept
    std::uint64_t LastSerial = 0;
};

// The warp squares that would send the piece to no square of their own board:
// a warp without a destination, or one whose destination holds no square.
// Warps to other floors are not looked at (their maps are other files).
std::vector<MapProblem> WarpProblems(const MapText& map);

// The problems as one text for a message box: the file, then one line per
// problem (at most `limit`, then how many more).
std::string DescribeMapProblems(const std::string& path, const std::vector<MapProblem>& problems,
                                std::size_t limit = 6);

} // namespace kestrum
