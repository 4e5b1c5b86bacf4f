/*
 * Turns a map file into a MapText: sixteen grid lines of letter pairs come first, then
 * comma-separated sections up to *END. The cache hands out a kept parse where it can and otherwise
 * goes through ReadMapFile, which turns away unsuitable files before the line parser runs. Faults
 * in the lines do not stop the parse; they collect in the map's problem list, which callers must
 * consult before trusting any coordinate. Along the way two check pairs are computed, one over the
 * grid and one over the section entries, and shipped maps are compared against them. Warp
 * destinations are judged in a separate pass, since that needs the whole grid and every entry.
 */
#include "board/map_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <sys/stat.h>

#include "shell/textfile.h"

namespace kestrum {

namespace {

// The problem messages below spell out 16, 24 and 48 as text, so a change of these sizes must be
// carried into those strings too.
constexpr int GridRows = 16;
constexpr int GridColumns = 24;
constexpr int GridLineChars = 2 * GridColumns;
// A damaged file could hold thousands of faults; the first ones say enough.
constexpr std::size_t MaxProblems = 100;
// A map is a few kilobytes; anything far larger is no map.
constexpr std::size_t MaxMapBytes = 1u << 20;

std::string Num(long long n) {
    return std::to_string(n);
}

// Once the limit is reached further faults are dropped silently, so the list keeps the earliest
// ones. Line is 1-based; 0 marks a fault of the file as a whole, and DescribeMapProblems then
// prints no line number.
void AddProblem(MapText& map, int line, std::string text) {
    if (map.Problems.size() < MaxProblems)
        map.Problems.push_back({line, std::move(text)});
}

// The first 48 characters of a UTF-8 line. A character that is not plain
// ASCII comes back as 0, which is no letter of the map alphabets.
struct GridChars {
    std::array<char, GridLineChars> Chars{};
    std::size_t Count = 0;
};

// Counts characters, not bytes, so one multi-byte character fills one position and the letters
// after it keep their columns.
GridChars LeadingChars(std::string_view line) {
    GridChars out;
    std::size_t i = 0;
    while (i < line.size() && out.Count < GridLineChars) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        // The high bits of the first byte give the length: 110xxxxx is 2 bytes, 1110xxxx is 3,
        // 11110xxx is 4. A byte that can start no character counts as one by itself, so the loop
        // still moves forward on damaged text.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        out.Chars[out.Count++] = c < 0x80 ? static_cast<char>(c) : '\0';
        // May step past the end when the last character is cut short; the loop condition then ends
        // the scan without reading there.
        i += len;
    }
    return out;
}

// An item as a problem quotes it: its first 20 characters, "…" for the rest.
std::string Quoted(std::string_view item) {
    constexpr std::size_t Shown = 20;
    std::size_t chars = 0, at = 0;
    // Moves over one lead byte and then its continuation bytes (10xxxxxx), so `at` stops on a
    // character boundary and the cut below cannot split a character.
    while (at < item.size() && chars < Shown) {
        ++at;
        while (at < item.size() && (static_cast<unsigned char>(item[at]) & 0xC0) == 0x80)
            ++at;
        ++chars;
    }
    return "「" + std::string(item.substr(0, at)) + (at < item.size() ? "…」" : "」");
}

// Counts every byte that is not a UTF-8 continuation byte. It covers the whole line, whereas
// LeadingChars stops at 48; the two meet only in the message about a short line.
std::size_t CharCount(std::string_view line) {
    std::size_t n = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// ---- list input ----------------------------------------------------------

struct Item {
    std::string Text;
    int Line = 0; // 1-based
};

// Items separated by commas or line ends. Leading blanks are skipped, an item
// in double quotes may hold commas and loses its quotes, an unquoted item
// loses its trailing blanks. A comma at the end of a line starts no item.
class ItemReader {
  public:
    // Holds a reference to the lines, so they must outlive the reader. `firstLine` is a 0-based
    // index, unlike the line numbers handed out in Item.
    ItemReader(const std::vector<std::string>& lines, std::size_t firstLine)
        : Lines(lines), LineNo(firstLine) {}

    // Returns nullopt once the lines are used up, and again on each later call. Blank lines give
    // no item, but two commas in a row do: "1,,2" yields "1", an empty item and "2".
    std::optional<Item> Next() {
        for (;;) {
            if (LineNo >= Lines.size())
                return std::nullopt;
            const std::string& line = Lines[LineNo];
            while (Pos < line.size() && IsBlank(line[Pos]))
                ++Pos;
            if (Pos >= line.size()) {
                ++LineNo;
                Pos = 0;
                continue;
            }
            Item item;
            item.Line = static_cast<int>(LineNo) + 1;
            // An opening quote without a partner takes the rest of the line. Text between the
            // closing quote and the next comma is dropped: from `"a,b" x, 5` come the items `a,b`
            // and `5`.
            if (line[Pos] == '"') {
                std::size_t close = line.find('"', Pos + 1);
                std::size_t end = close == std::string::npos ? line.size() : close;
                item.Text = line.substr(Pos + 1, end - Pos - 1);
                std::size_t comma =
                    close == std::string::npos ? std::string::npos : line.find(',', close + 1);
                Advance(line, comma);
            } else {
                std::size_t comma = line.find(',', Pos);
                std::size_t end = comma == std::string::npos ? line.size() : comma;
                // Trailing blanks are cut back from the comma, but not beyond Pos, so an empty
                // item stays empty.
                std::size_t last = end;
                while (last > Pos && IsBlank(line[last - 1]))
                    --last;
                item.Text = line.substr(Pos, last - Pos);
                Advance(line, comma);
            }
            return item;
        }
    }

  private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
    // Without a comma the line is finished. With one, Pos may land on the end of the line, and
    // Next then moves to the following line instead of returning an empty item.
    void Advance(const std::string& line, std::size_t comma) {
        if (comma == std::string::npos) {
            ++LineNo;
            Pos = 0;
        } else {
            Pos = comma + 1;
        }
    }

    const std::vector<std::string>& Lines;
    std::size_t LineNo;
    std::size_t Pos = 0;
};

// The leading decimal number of an item (blanks, sign, digits, fraction),
// rounded to an integer with halves to the even neighbour. nullopt when the
// item does not begin with a number.
std::optional<double> LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    double whole = 0, fraction = 0, scale = 1;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        whole = whole * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
            scale /= 10;
            fraction += (text[i] - '0') * scale;
        }
    if (digits == 0)
        return std::nullopt;
    double value = std::nearbyint(whole + fraction);
    return negative ? -value : value;
}

// The one place where the header texts are written: SectionOf searches through it and the problem
// messages quote it, so reading and reporting cannot drift apart.
const char* SectionHeader(MapSection s) {
    switch (s) {
    case MapSection::Branch:
        return "*BRANCH";
    case MapSection::Warp:
        return "*WARP";
    case MapSection::Transport:
        return "*TRANSPORT";
    case MapSection::Terminal:
        return "*TERMINAL";
    case MapSection::Vendor:
        return "*VENDOR";
    }
    return "";
}

// The match is exact, including letter case and the star.
std::optional<MapSection> SectionOf(const std::string& header) {
    for (auto s : {MapSection::Branch, MapSection::Warp, MapSection::Transport, MapSection::Terminal,
                   MapSection::Vendor})
        if (header == SectionHeader(s))
            return s;
    return std::nullopt;
}

bool OnBoard(long long x, long long y) {
    return x >= 1 && x <= GridColumns && y >= 1 && y <= GridRows;
}

std::string Position(long long x, long long y) {
    return "(" + Num(x) + ", " + Num(y) + ")";
}

// Adds an entry's fields to the section check, as the game's formulas have it.
void AddToCheck(MapCheckPair& check, const MapEntry& e) {
    // 64-bit terms are needed because fields reach 32767: a product such as 65534 * 65534 would
    // overflow an int.
    const long long A = MapCheckA, B = MapCheckB;
    const auto& f = e.Field;
    long long x = f[0], y = f[1];
    long long xorPart = 0, sum = 0;
    switch (e.Section) {
    case MapSection::Branch: {
        long long u = f[2], d = f[3], l = f[4], r = f[5];
        xorPart = (x + u) ^ (A + d) ^ (l + B) ^ (y + r);
        sum = (y + u) * (A + d) + (x + r) * (l + B);
        break;
    }
    case MapSection::Warp: {
        long long wx = f[2], wy = f[3];
        xorPart = (x + wx) ^ (y + wy);
        sum = (y + wx) * (x + wy);
        break;
    }
    case MapSection::Transport: {
        long long m = f[2], wx = f[3], wy = f[4];
        xorPart = (x + m) ^ (y + wx) ^ (A + B + wy);
        sum = (y + m) * (x + wx) + wy * (A + B);
        break;
    }
    case MapSection::Vendor: {
        long long v = f[2];
        xorPart = x + y + v;
        sum = (x + y) * v;
        break;
    }
    // A terminal adds nothing, so the check values do not reveal a changed *TERMINAL entry.
    case MapSection::Terminal:
        return;
    }
    // Only the low byte of the XOR part counts. The sum is added as unsigned, so it wraps modulo
    // 2^32 where signed addition would be undefined.
    check.Cs1 = static_cast<std::uint8_t>(check.Cs1 ^ static_cast<std::uint8_t>(xorPart & 0xFF));
    check.Cs2 =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(check.Cs2) + static_cast<std::uint32_t>(sum));
}

// The faults of an entry that would put the piece or the path computation off
// the board. `badFields` has bit i set for a field whose item was already
// blamed (no number, too large): a position made of it is not blamed again.
void CheckEntry(MapText& map, const MapEntry& e, unsigned badFields) {
    const auto& f = e.Field;
    std::string header = SectionHeader(e.Section);
    // True when either field of a pair was blamed: with badFields 0b100, blamed(2, 3) holds and
    // the warp destination is passed over. The entry's earlier problem still stands against the
    // map.
    auto blamed = [&](int a, int b) { return (badFields >> a & 1u) != 0 || (badFields >> b & 1u) != 0; };
    if (!blamed(0, 1) && !OnBoard(f[0], f[1]))
        AddProblem(map, e.Line,
                   header + " のマス " + Position(f[0], f[1]) + " が盤の外です（横 1〜24、縦 1〜16）。");
    if (e.Section == MapSection::Warp && !blamed(2, 3) && !OnBoard(f[2], f[3]))
        AddProblem(map, e.Line,
                   header + " の行き先 " + Position(f[2], f[3]) + " が盤の外です（横 1〜24、縦 1〜16）。");
    // Mode -1 climbs to the start of the next floor and takes no position.
    if (e.Section == MapSection::Transport && (badFields & 0b100u) == 0 && f[2] != -1 && !blamed(3, 4) &&
        !OnBoard(f[3], f[4]))
        AddProblem(map, e.Line,
                   header + " の行き先 " + Position(f[3], f[4]) + " が盤の外です（横 1〜24、縦 1〜16）。");
}

} // namespace

namespace {

// Letter to kind and letter to value, for every byte.
struct LetterTables {
    // Bytes that are no map letter keep 0. The loops stop at the terminator, so byte 0 also stays
    // 0, which is what LeadingChars relies on for non-ASCII characters.
    std::array<std::int16_t, 256> Kind{}, Value{};
    // A letter's number is its place in the alphabet string, counted from 1, so inserting a letter
    // in the middle renumbers all that follow. The two signs set at the end lie outside that
    // counting.
    constexpr LetterTables() {
        for (int i = 0; MapKindLetters[i]; ++i)
            Kind[static_cast<unsigned char>(MapKindLetters[i])] = static_cast<std::int16_t>(i + 1);
        for (int i = 0; MapValueLetters[i]; ++i)
            Value[static_cast<unsigned char>(MapValueLetters[i])] = static_cast<std::int16_t>(i + 1);
        Value['!'] = 100;
        Value['$'] = 999;
    }
};
constexpr LetterTables Letters;

} // namespace

// The cast keeps a char with its high bit set from becoming a negative index where char is signed.
std::int16_t MapKindOf(char letter) {
    return Letters.Kind[static_cast<unsigned char>(letter)];
}

std::int16_t MapValueOf(char letter) {
    return Letters.Value[static_cast<unsigned char>(letter)];
}

// The counts include the two position fields. They must agree with the Field indices read in
// AddToCheck, CheckEntry and PutSections.
int MapEntryFields(MapSection section) {
    switch (section) {
    case MapSection::Branch:
        return 6;
    case MapSection::Warp:
        return 4;
    case MapSection::Transport:
        return 5;
    case MapSection::Terminal:
        return 2;
    case MapSection::Vendor:
        return 3;
    }
    return 0;
}

// Always returns a map, however damaged the lines are: missing parts read as 0 and each fault is
// noted, so one pass can report several problems.
MapText ParseMapLines(const std::vector<std::string>& lines) {
    MapText map;

    // ---- the grid
    if (lines.size() < GridRows)
        AddProblem(map, 0,
                   "マスの並びは 16 行必要ですが、" + Num(static_cast<long long>(lines.size())) +
                       " 行しかありません。");
    MapCheckPair& grid = map.Checks[0];
    // Runs over all 16 rows even when lines are missing, so every cell is written and the grid
    // check covers the full board.
    for (int r = 1; r <= GridRows; ++r) {
        GridChars chars;
        if (static_cast<std::size_t>(r) <= lines.size()) {
            const std::string& line = lines[static_cast<std::size_t>(r - 1)];
            chars = LeadingChars(line);
            if (chars.Count < GridLineChars)
                AddProblem(map, r,
                           "行が短すぎます（24 マス分の 48 文字が必要ですが、" + Num(CharCount(line)) +
                               " 文字しかありません）。");
        }
        for (int c = 1; c <= GridColumns; ++c) {
            // Each square takes two characters, kind then value: column 3 reads positions 4 and 5.
            std::size_t at = static_cast<std::size_t>(2 * (c - 1));
            std::int16_t k = at < chars.Count ? MapKindOf(chars.Chars[at]) : 0;
            std::int16_t v = at + 1 < chars.Count ? MapValueOf(chars.Chars[at + 1]) : 0;
            // Kind and value enter the XOR separately. A first square at r = 1, c = 1 with k = 2
            // and v = 0 gives 4 ^ 2 = 6, and adds 2 * 2 = 4 to Cs2.
            grid.Cs1 = static_cast<std::uint8_t>(grid.Cs1 ^ static_cast<std::uint8_t>(r + k + c));
            grid.Cs1 = static_cast<std::uint8_t>(grid.Cs1 ^ static_cast<std::uint8_t>((r + v + c) & 0xFF));
            grid.Cs2 += (r + c) * (k + v);
            map.Cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = {k, v};
            // With several start squares the last one in reading order wins. Columns count from 1,
            // so StartX still being 0 after the grid means that none was found.
            if (k == 2) {
                map.StartX = static_cast<std::int16_t>(c);
                map.StartY = static_cast<std::int16_t>(r);
            }
        }
    }
    if (map.StartX == 0)
        AddProblem(map, 0, "ふりだしのマス（S）がありません。");

    // ---- the sections
    MapCheckPair& sections = map.Checks[1];
    // Index 16 is the 17th line. With fewer lines the reader returns nothing at once, and the
    // missing *END is reported as well.
    ItemReader reader(lines, GridRows);
    std::optional<Item> item = reader.Next();
    while (item) {
        const std::string& header = item->Text;
        if (header == "*END") {
            map.Ended = true;
            break;
        }
        if (header == "*BG" || header == "*NAME") {
            // The next item is the argument whatever it holds, even if it begins with a star. If
            // the file ends here the loop is left with Ended still false, which is reported below.
            // A repeated item replaces the earlier one.
            std::optional<Item> arg = reader.Next();
            if (!arg)
                break;
            (header == "*BG" ? map.Bg : map.Name) = arg->Text;
            if (header == "*BG")
                map.BgLine = arg->Line;
            item = reader.Next();
            continue;
        }
        std::optional<MapSection> section = SectionOf(header);
        if (!section) { // no header: skipped
            item = reader.Next();
            continue;
        }
        // The entries, until an item that begins with "*".
        item = reader.Next();
        // The item that ends the section stays in `item`, so the outer loop handles it as the next
        // header without reading again.
        while (item && !item->Text.starts_with('*')) {
            MapEntry entry;
            entry.Section = *section;
            entry.Line = item->Line;
            bool complete = true;
            unsigned badFields = 0;
            int fields = MapEntryFields(*section);
            for (int i = 0; i < fields; ++i) {
                // Field 0 was already read by the loop around this one; only the later fields
                // fetch a new item. An entry may therefore run over several lines, and entry.Line
                // keeps the line it began on.
                if (i > 0) {
                    item = reader.Next();
                    if (!item || item->Text.starts_with('*')) {
                        AddProblem(map, entry.Line,
                                   std::string(SectionHeader(*section)) + " の項目は " + Num(fields) +
                                       " 個で 1 組ですが、" + Num(i) + " 個で終わっています。");
                        complete = false;
                        break;
                    }
                }
                std::optional<double> n = LeadingNumber(item->Text);
                if (!n && i == 0)
                    n = 0.0; // the first field is read as text: no number is 0
                // A bad item is replaced by 0 and the loop goes on, so the remaining fields stay
                // aligned. The bit set here stops CheckEntry from blaming that 0 as a position.
                if (!n) {
                    AddProblem(map, item->Line,
                               std::string(SectionHeader(*section)) + " の" + Quoted(item->Text) +
                                   "は数ではありません。");
                    n = 0.0;
                    badFields |= 1u << i;
                } else if (*n < -32768 || *n > 32767) {
                    AddProblem(map, item->Line,
                               std::string(SectionHeader(*section)) + " の" + Quoted(item->Text) +
                                   "は大きすぎます（-32768〜32767）。");
                    n = 0.0;
                    badFields |= 1u << i;
                }
                // The range test above has to come first: converting a double that does not fit
                // into 16 bits is undefined.
                entry.Field[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(*n);
            }
            // An unfinished entry is neither stored nor added to the section check.
            if (!complete)
                break; // item is the next header, or the end of the file
            AddToCheck(sections, entry);
            CheckEntry(map, entry, badFields);
            map.Entries.push_back(entry);
            item = reader.Next();
        }
    }
    if (!map.Ended)
        AddProblem(map, 0, "*END がありません（ファイルが途中で終わっています）。");
    return map;
}

// Meant for a map that parsed without problems: there a destination of (0, 0) can only mean that
// no entry named the square, since CheckEntry refuses it otherwise.
std::vector<MapProblem> WarpProblems(const MapText& map) {
    // Where each square leads once every entry is applied: mode, x, y, line.
    std::array<std::array<std::array<int, 4>, GridColumns>, GridRows> leads{};
    // Later entries overwrite earlier ones for the same square, as they do when PutSections
    // applies them in file order.
    for (const MapEntry& e : map.Entries) {
        const auto& f = e.Field;
        if (!OnBoard(f[0], f[1]))
            continue;
        auto& to = leads[static_cast<std::size_t>(f[1] - 1)][static_cast<std::size_t>(f[0] - 1)];
        if (e.Section == MapSection::Warp)
            to = {0, f[2], f[3], e.Line};
        else if (e.Section == MapSection::Transport)
            to = {f[2], f[3], f[4], e.Line};
    }
    std::vector<MapProblem> problems;
    for (int y = 1; y <= GridRows; ++y)
        for (int x = 1; x <= GridColumns; ++x) {
            if (map.Cells[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)].Kind !=
                MapKindOf('W'))
                continue; // not a warp square
            const auto [mode, wx, wy, line] =
                leads[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
            // Only mode 0 leads to a fixed square, through *WARP or a transport of mode 0; other
            // modes are not judged here.
            if (mode != 0)
                continue;
            if (wx == 0 && wy == 0)
                problems.push_back(
                    {line, "ワープ " + Position(x, y) + " に行き先がありません（*WARP で指定します）。"});
            else if (!OnBoard(wx, wy) ||
                     map.Cells[static_cast<std::size_t>(wy - 1)][static_cast<std::size_t>(wx - 1)].Kind == 0)
                problems.push_back({line, "ワープ " + Position(x, y) + " の行き先 " + Position(wx, wy) +
                                              " にマスがありません。"});
        }
    return problems;
}

// With `mayChange` false a kept parse is returned without looking at the file again; otherwise the
// file's stamp decides. The reference leads into the cache, and a later Read can overwrite what it
// refers to, so copy anything that must last.
const MapFileCache::Kept& MapFileCache::Read(const std::string& path, bool mayChange) {
    if (!mayChange) {
        const auto kept = Entries.find(path);
        if (kept != Entries.end())
            return kept->second.Map;
    }
    struct stat st {};
    // What is not a regular file gets no stamp and is not kept. Its old entry goes, and
    // ReadMapFile puts the reason into the problems.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Entries.erase(path);
        Unkept.Text = ReadMapFile(path);
        return Unkept;
    }
    // Device, inode, size and modification time to the nanosecond must all match. The stamp is
    // taken before reading, so a change made during the read shows as a different stamp next time.
    const Stamp now{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                    static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                    static_cast<long long>(st.st_mtim.tv_nsec)};
    auto found = Entries.find(path);
    if (found != Entries.end() && found->second.File == now)
        return found->second.Map;
    Entry& entry = Entries[path];
    entry.File = now;
    entry.Map.Text = ReadMapFile(path);
    // Every fresh reading gets a new serial. PutMapOnBoard compares it with that of its built
    // board, so a board made from the earlier text is not reused.
    entry.Map.Serial = ++LastSerial;
    return entry.Map;
}

MapText ReadMapFile(const std::string& path) {
    MapText map;
    // One look at the file before it is opened: a named pipe or a device
    // would block the reader or never end; a file far larger than a map is no
    // map, and reading only its beginning would blame the wrong thing.
    struct stat st {};
    // stat follows links, so a link to a regular file passes. The reason for a failure is in
    // errno, which must be read before another call can change it.
    if (::stat(path.c_str(), &st) != 0)
        AddProblem(map, 0,
                   errno == ENOENT || errno == ENOTDIR ? "ファイルが見つかりません。"
                                                       : "ファイルを読めません。");
    else if (S_ISDIR(st.st_mode))
        AddProblem(map, 0, "ファイルではなくフォルダです。");
    else if (!S_ISREG(st.st_mode))
        AddProblem(map, 0, "ふつうのファイルではありません。");
    else if (static_cast<std::uintmax_t>(st.st_size) > MaxMapBytes)
        AddProblem(map, 0, "ファイルが大きすぎます（マップは 1 MB までです）。");
    if (!map.Ok())
        return map;
    // The limit is passed on because the file may have grown since its size was taken.
    std::optional<std::vector<std::string>> lines = ReadTextLines(path, MaxMapBytes);
    if (!lines) {
        AddProblem(map, 0, "ファイルを読めません。");
        return map;
    }
    return ParseMapLines(*lines);
}

std::string DescribeMapProblems(const std::string& path, const std::vector<MapProblem>& problems,
                                std::size_t limit) {
    std::string text = path + " はマップとして読み込めません。";
    // Shows at most `limit` problems and then the number left over: 13 problems with a limit of 10
    // end with a count of 3. Faults dropped by AddProblem are not in that count.
    for (std::size_t i = 0; i < problems.size() && i < limit; ++i) {
        text += "\r\n・";
        if (problems[i].Line > 0)
            text += Num(problems[i].Line) + " 行目：";
        text += problems[i].Text;
    }
    if (problems.size() > limit)
        text += "\r\n（ほかに " + Num(static_cast<long long>(problems.size() - limit)) + " 件）";
    return text;
}

} // namespace kestrum
