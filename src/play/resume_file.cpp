/*
 * Turns a stage in progress and the logs of past stages into lines of text and back. One set of
 * templates names the fields in order and is run with a writer to save or a reader to load, so
 * both directions follow the same layout. A saved file has a line with its kind and version first
 * and a check value over everything before it last. Loading goes into local objects, and the game
 * is changed after the whole text has been read and the stage has passed its consistency check; if
 * that check fails, the old stage is put back.
 */
#include "play/resume_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include "board/masu.h"
#include "cards/catalogue.h"
#include "play/stage_invariants.h"
#include "playerdata/player_files.h"
#include "shell/game.h"
#include "shell/textfile.h"

namespace kestrum {

namespace {

constexpr std::string_view ResumeMagic = "kestrum-resume";
constexpr std::string_view LogMagic = "kestrum-stagelog";
// A history with another number is treated like a damaged one: it reads as empty, and the next
// append sets it aside.
constexpr int LogFormatVersion = 1;
constexpr std::size_t LargestResumeFile = 4u << 20;
// 32 times 1048576 bytes, the limit handed to ReadFileBytes. When no bytes come back, the history
// counts as unreadable.
constexpr std::size_t LargestLogFile = 32u << 20;

// ---- the text of one field ------------------------------------------------

// Bytes a field's text cannot hold as they are (blanks, controls, the escape
// itself) are written %XX; everything else, UTF-8 included, as it is.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    // The quotes keep an empty text visible as a word of its own; without them its line would hold
    // a name and no value, and the reader would refuse it.
    out += '"';
    // Read as unsigned char, because a UTF-8 byte from 0x80 up could be negative as a plain char
    // and would then pass the test for 0x20 and below.
    for (unsigned char c : text) {
        // The text "a b%" becomes "a%20b%25". With blanks and line ends gone, a text stays one
        // word on one line, which Words and the line splitting rely on.
        if (c <= 0x20 || c == '%' || c == '"' || c == 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

// Undoes Escape. Text without its two quotes, or with a % not followed by two hex digits, gives
// nullopt, so a damaged field stops the reading instead of loading half a text.
std::optional<std::string> Unescape(std::string_view field) {
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
        return std::nullopt;
    field = field.substr(1, field.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        unsigned v = 0;
        // Both digits must lie inside the text. In "a%20" the % is at 1 and 1 + 2 is below the
        // size 4; in "a%2" it equals the size 3 and is refused.
        if (i + 2 >= field.size())
            return std::nullopt;
        auto [end, ec] = std::from_chars(field.data() + i + 1, field.data() + i + 3, v, 16);
        // from_chars stops at the first character that is no hex digit, so "%4G" ends one
        // character early and fails here.
        if (ec != std::errc() || end != field.data() + i + 3)
            return std::nullopt;
        out += static_cast<char>(v);
        // Skips the two digits; the loop's own step skips the % sign.
        i += 2;
    }
    return out;
}

// Mixes in one byte at a time, so the order of the bytes counts as well as their values. The
// multiplication wraps at 64 bits, which is defined for unsigned numbers. Both constants belong to
// the file format: with another value, files saved earlier would no longer match their check line.
std::uint64_t CheckValue(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Gives 16 lower-case digits with leading zeros. Unsealed compares the check value as text, so the
// form must not vary.
std::string Hex(std::uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Splits at single blanks. "a  b" with two blanks gives three words, the middle one empty, so Next
// finds the wrong count. The words are views into the line and live no longer than its bytes.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // Without another blank, find returns npos, the largest size, and min turns it into the
        // end of the line.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The number must fill the whole text: "12x", an empty text and a value too large for T all fail.
template <typename T> bool ReadInt(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// ---- writing and reading the same fields ----------------------------------

// Writes each field as a line "name value ...".
class FieldWriter {
  public:
    // Takes the bounds without using them, so that the Visit templates can call writer and reader
    // alike; the bounds are tested on reading.
    void Int(const char* name, std::int16_t v, int, int) { Line(name, std::to_string(v)); }
    void Flag(const char* name, bool v) { Line(name, v ? "1" : "0"); }
    void Real(const char* name, float v, float) {
        // Stored as the integer with the same bits, so the value comes back exactly with no
        // rounding through decimals: 1.0 is written as 1065353216.
        Line(name, std::to_string(std::bit_cast<std::uint32_t>(v)));
    }
    void Text(const char* name, const std::string& v) { Line(name, Escape(v)); }
    template <std::size_t N> void Ints(const char* name, const std::array<std::int16_t, N>& v, int, int) {
        std::string values;
        for (std::size_t i = 0; i < N; ++i)
            values += (i ? " " : "") + std::to_string(v[i]);
        Line(name, values);
    }
    // The reader splits at the blank and the line end written here, so the values passed in must
    // hold no line end of their own.
    void Line(const char* name, const std::string& values) {
        Out += name;
        Out += ' ';
        Out += values;
        Out += '\n';
    }
    // Open to callers, which put the header line in before the first field and take the text out
    // at the end.
    std::string Out;
};

// Reads the fields in the order they were written; the first line that is
// not the field expected, or a value outside its range, stops the reading.
class FieldReader {
  public:
    // The lines are views, so the bytes they were cut from must outlive the reader.
    explicit FieldReader(std::vector<std::string_view> lines) : Lines(std::move(lines)) {}

    void Int(const char* name, std::int16_t& v, int lo, int hi) {
        const auto w = Next(name, 1);
        int n = 0;
        // The number is read as an int and tested before it is narrowed: 70000 is refused here,
        // where a plain cast to 16 bits would give 4464.
        if (w.empty() || !ReadInt(w[0], n) || n < lo || n > hi)
            return Fail();
        v = static_cast<std::int16_t>(n);
    }
    void Flag(const char* name, bool& v) {
        const auto w = Next(name, 1);
        if (w.empty() || (w[0] != "0" && w[0] != "1"))
            return Fail();
        v = w[0] == "1";
    }
    void Real(const char* name, float& v, float most) {
        const auto w = Next(name, 1);
        std::uint32_t bits = 0;
        if (w.empty() || !ReadInt(w[0], bits))
            return Fail();
        const float f = std::bit_cast<float>(bits);
        // The finite test is needed beside the limit, because a NaN compares false with everything
        // and would pass the second test.
        if (!std::isfinite(f) || std::fabs(f) > most)
            return Fail();
        v = f;
    }
    void Text(const char* name, std::string& v) {
        const auto w = Next(name, 1);
        if (w.empty())
            return Fail();
        auto text = Unescape(w[0]);
        if (!text)
            return Fail();
        v = std::move(*text);
    }
    template <std::size_t N> void Ints(const char* name, std::array<std::int16_t, N>& v, int lo, int hi) {
        const auto w = Next(name, N);
        if (w.size() != N)
            return Fail();
        // A bad value in the middle leaves the earlier ones already stored, so the array must not
        // be used once Ok is false.
        for (std::size_t i = 0; i < N; ++i) {
            int n = 0;
            if (!ReadInt(w[i], n) || n < lo || n > hi)
                return Fail();
            v[i] = static_cast<std::int16_t>(n);
        }
    }
    // The values of the next line, which must be named `name` and hold
    // `count` values; empty (and the reading failed) otherwise.
    std::vector<std::string_view> Next(std::string_view name, std::size_t count) {
        // After one failure every later read ends here and moves no further. Callers can thus run
        // a whole list of fields and look at Ok or Done once at the end.
        if (!Ok || At >= Lines.size()) {
            Fail();
            return {};
        }
        auto words = Words(Lines[At++]);
        // The count includes the name, so a line for one value must have exactly two words; a
        // missing or extra value fails like a wrong name.
        if (words.empty() || words[0] != name || words.size() != count + 1) {
            Fail();
            return {};
        }
        words.erase(words.begin());
        return words;
    }
    // Looks at the name of the next line without using it up, so the history reader can tell
    // whether another log follows.
    bool Peek(std::string_view name) const {
        return Ok && At < Lines.size() && Lines[At].substr(0, Lines[At].find(' ')) == name;
    }
    void Fail() { Ok = false; }
    // Lines left over count as a failure too, since they mean that the text and the list of fields
    // don't agree.
    bool Done() const { return Ok && At == Lines.size(); }
    bool Ok = true;

  private:
    std::vector<std::string_view> Lines;
    std::size_t At = 0;
};

constexpr int I16Lo = -32768, I16Hi = 32767;
// Card fields below start at 0, the value of an empty slot, and end at the last card number.
constexpr int CardHi = LastCardNo;

// Every field of the play state, in the file's order. A field added to the
// play state needs its line here: the size check below fails until it has.
template <typename V, typename P> void VisitPlay(V& v, P& p) {
    // The order, names and ranges here are the file format. Moving or renaming a line makes files
    // saved before it unreadable, and a new ResumeFormatVersion lets DecodeResume report them as
    // another version instead of as damaged.
    v.Int("StageNo", p.StageNo, 1, StageCount - 1);
    v.Int("Floor", p.Floor, 1, 999);
    v.Text("MapBase", p.MapBase);
    v.Int("StartX", p.StartX, 0, PlayColumns);
    v.Int("StartY", p.StartY, 0, PlayRows);
    // The piece's column and row start at 1, while the start and mark positions may be 0, the
    // value they have in a fresh PlayState.
    v.Int("KomaX", p.KomaX, 1, PlayColumns);
    v.Int("KomaY", p.KomaY, 1, PlayRows);
    v.Int("StepDX", p.StepDX, -1, 1);
    v.Int("StepDY", p.StepDY, -1, 1);
    v.Flag("Backward", p.Backward);
    v.Int("StepsLeft", p.StepsLeft, I16Lo, I16Hi);
    v.Int("LastMove", p.LastMove, I16Lo, I16Hi);
    v.Int("MarkFloor", p.MarkFloor, I16Lo, I16Hi);
    v.Int("MarkX", p.MarkX, 0, PlayColumns);
    v.Int("MarkY", p.MarkY, 0, PlayRows);
    v.Int("MarkDX", p.MarkDX, -1, 1);
    v.Int("MarkDY", p.MarkDY, -1, 1);
    v.Int("StepCount3", p.StepCount3, I16Lo, I16Hi);
    v.Flag("BoardPickMode", p.BoardPickMode);

    v.Ints("PlayDeckList", p.PlayDeckList, 0, CardHi);
    v.Text("PlayDeckName", p.PlayDeckName);
    v.Ints("DeckPile", p.DeckPile, 0, CardHi);
    // The range is that of the indexes of DeckPile, with -1 for an empty pile. Code that reads
    // DeckPile[DeckTop - i] depends on it; the same holds for TrashTop.
    v.Int("DeckTop", p.DeckTop, -1, 59);
    v.Ints("TrashPile", p.TrashPile, 0, CardHi);
    v.Int("TrashTop", p.TrashTop, -1, 59);
    v.Ints("Hand", p.Hand, 0, CardHi);
    v.Ints("CardInUse", p.CardInUse, 0, CardHi);
    v.Int("ContractTrash", p.ContractTrash, 0, 60);
    v.Int("DungeonDeckMax", p.DungeonDeckMax, 0, 60);
    // Writes eight lines of five values under one name; their order alone tells which entry each
    // belongs to.
    for (std::size_t e = 0; e < p.ShopSingles.size(); ++e)
        v.Ints("ShopSingles", p.ShopSingles[e], 0, CardHi);

    v.Int("TurnNo", p.TurnNo, I16Lo, I16Hi);
    v.Int("SP", p.SP, 0, I16Hi);
    v.Flag("TurnEnding", p.TurnEnding);
    v.Int("RecycleLeft", p.RecycleLeft, I16Lo, I16Hi);
    v.Text("MessageText", p.MessageText);
    v.Int("BlackLotusCount", p.BlackLotusCount, I16Lo, I16Hi);
    v.Int("DevilHandCount", p.DevilHandCount, I16Lo, I16Hi);

    v.Int("DiceNum", p.DiceNum, I16Lo, I16Hi);
    v.Real("DiceRate", p.DiceRate, 1024.0f);
    v.Flag("DiceZorome", p.DiceZorome);
    v.Flag("DiceCherry", p.DiceCherry);
    v.Int("DiceKind", p.DiceKind, I16Lo, I16Hi);
    v.Int("DiceMin", p.DiceMin, I16Lo, I16Hi);
    v.Int("DiceMax", p.DiceMax, I16Lo, I16Hi);
    v.Int("DiceParity", p.DiceParity, I16Lo, I16Hi);
    // Needs the full 16-bit range, because NoFace is -32767 and must come back unchanged.
    v.Int("DiceSeal", p.DiceSeal, I16Lo, I16Hi);
    v.Int("DicePlus", p.DicePlus, I16Lo, I16Hi);
    v.Int("DiceCarry", p.DiceCarry, I16Lo, I16Hi);
    v.Int("RepeatFace", p.RepeatFace, I16Lo, I16Hi);
    v.Int("DiceCard", p.DiceCard, 0, CardHi);
    v.Int("DiceLeft", p.DiceLeft, I16Lo, I16Hi);
    v.Int("DiceLoaded", p.DiceLoaded, I16Lo, I16Hi);
    v.Int("DiceCardSeal", p.DiceCardSeal, I16Lo, I16Hi);
    v.Int("DiceCardMax", p.DiceCardMax, I16Lo, I16Hi);
    v.Int("SubDiceCard", p.SubDiceCard, 0, CardHi);
    v.Int("SubDiceLeft", p.SubDiceLeft, I16Lo, I16Hi);
    v.Int("SubDiceLoaded", p.SubDiceLoaded, I16Lo, I16Hi);
    v.Int("SubDiceCardSeal", p.SubDiceCardSeal, I16Lo, I16Hi);
    v.Int("SubDiceCardMax", p.SubDiceCardMax, I16Lo, I16Hi);
    v.Int("StageSeal", p.StageSeal, I16Lo, I16Hi);
    v.Int("RollResult", p.RollResult, I16Lo, I16Hi);

    v.Int("ShieldTurns", p.ShieldTurns, I16Lo, I16Hi);
    v.Int("ShieldKind", p.ShieldKind, I16Lo, I16Hi);
    v.Int("RerollChance", p.RerollChance, I16Lo, I16Hi);
    v.Flag("ChargeUp", p.ChargeUp);
    v.Int("DatTurns", p.DatTurns, I16Lo, I16Hi);
    v.Int("MagicSealTurns", p.MagicSealTurns, I16Lo, I16Hi);
    v.Flag("InPit", p.InPit);
    v.Flag("Confused", p.Confused);
    v.Flag("TurnAroundAsk", p.TurnAroundAsk);
    v.Flag("PitEscape", p.PitEscape);
    v.Flag("PitEscapeNext", p.PitEscapeNext);
    v.Flag("EnergyBurn", p.EnergyBurn);
    v.Flag("EnergySaver", p.EnergySaver);
    v.Int("ReservedCard", p.ReservedCard, 0, CardHi);
    v.Int("CouponTurns", p.CouponTurns, I16Lo, I16Hi);
    v.Int("IcCardTurns", p.IcCardTurns, I16Lo, I16Hi);
    v.Flag("Consolation", p.Consolation);
    v.Flag("PassPermit", p.PassPermit);
    v.Flag("Paranoia", p.Paranoia);
    v.Flag("ParanoiaMax", p.ParanoiaMax);
    v.Int("RockTurns", p.RockTurns, I16Lo, I16Hi);
    v.Flag("Happy", p.Happy);
    v.Flag("HappyNext", p.HappyNext);
    v.Flag("Unhappy", p.Unhappy);
    v.Flag("UnhappyNext", p.UnhappyNext);
    v.Flag("Guts", p.Guts);
    v.Int("SweetsTurns", p.SweetsTurns, I16Lo, I16Hi);
    v.Flag("MysteryDraw", p.MysteryDraw);
    v.Flag("Rest", p.Rest);
    v.Flag("LuckyStar", p.LuckyStar);
    v.Flag("LuckyGod", p.LuckyGod);
    v.Flag("NoSpGain", p.NoSpGain);
    v.Flag("Elgiza", p.Elgiza);
}

// The fields above, counted by their size on the platform the game is built
// for: a field added to the play state changes the size, and this check
// stops the build until the field has its line in VisitPlay (and the count).
static_assert(sizeof(void*) != 8 || sizeof(PlayState) == 712,
              "the play state changed: give the new field its line in the resume file");

// A square: every field, the kind and the path codes through the calls the
// map reader uses.
template <typename V> void VisitMasu(V& v, Masu& s) {
    // The locals start with the square's own values. The writer leaves them so, the reader
    // replaces them, and a field that fails to read keeps the old value for the rebuild at the
    // end. That rebuild runs when writing too, so the writer must be given a copy of the square.
    std::int16_t kind = s.Kind();
    std::array<std::int16_t, 4> path{s.MasuPath(0), s.MasuPath(1), s.MasuPath(2), s.MasuPath(3)};
    std::int16_t value = s.pValue, picture = s.MasuPtn;
    bool branch = s.Branch;
    v.Int("X", s.X, -1, BoardColumns - 1);
    v.Int("Y", s.Y, -1, BoardRows - 1);
    v.Int("Kind", kind, 0, MasuKind::Last);
    v.Int("Value", value, I16Lo, I16Hi);
    v.Int("Picture", picture, 0, MasuPictureCount - 1);
    v.Ints("Path", path, PathUnset, PathBoth);
    v.Flag("Branch", branch);
    v.Int("WarpM", s.WarpM, I16Lo, I16Hi);
    v.Int("WarpX", s.WarpX, 0, BoardColumns - 1);
    v.Int("WarpY", s.WarpY, 0, BoardRows - 1);
    v.Flag("Visited", s.Visited);
    v.Int("Inst", s.Inst, I16Lo, I16Hi);
    // Rebuilt as the map reader builds a square: the kind (which sets the
    // picture of its kind), then the picture it really has, the codes and
    // whether the map gave them.
    s.SetMasu(kind, value);
    s.MasuPtn = picture;
    s.SetMasuPathDirect(path[0], path[1], path[2], path[3]);
    s.Branch = branch;
}

template <typename V> void VisitLogLine(V& v, LogLine& line) {
    // The visitors handle 16-bit numbers, so the kind and the three colour parts pass through
    // locals. The range 0 to 255 is tested before the parts are narrowed to bytes.
    std::int16_t kind = static_cast<std::int16_t>(line.Kind);
    std::array<std::int16_t, 3> fore{line.Fore.R, line.Fore.G, line.Fore.B};
    v.Int("Kind", kind, 0, LogKindCount - 1);
    v.Int("Turn", line.Turn, I16Lo, I16Hi);
    v.Ints("Fore", fore, 0, 255);
    v.Text("Text", line.Text);
    line.Kind = static_cast<LogKind>(kind);
    line.Fore = {static_cast<std::uint8_t>(fore[0]), static_cast<std::uint8_t>(fore[1]),
                 static_cast<std::uint8_t>(fore[2])};
}

// Handles the head of a log and the number of its lines, not the lines themselves. When writing,
// `count` is the log's size cut to MostLines; when reading, it is the number in the file, held to
// the same limit.
template <typename V> void VisitLog(V& v, StageLog& log, std::size_t& count) {
    v.Text("LogTitle", log.Title);
    v.Int("LogLastSp", log.LastSp, I16Lo, I16Hi);
    v.Int("LogLastTurn", log.LastTurn, I16Lo, I16Hi);
    std::int16_t lines =
        static_cast<std::int16_t>(std::min<std::size_t>(log.Lines.size(), StageLog::MostLines));
    v.Int("LogLines", lines, 0, static_cast<int>(StageLog::MostLines));
    count = static_cast<std::size_t>(std::max<int>(lines, 0));
}

// The lines of a sealed file without its first and last line; nullopt when
// the check value does not match or the first line is not `magic version`.
// `version` gives the version found.
std::optional<std::vector<std::string_view>> Unsealed(std::string_view bytes, std::string_view magic,
                                                      int& version) {
    // Stays 0 until a header has been read, which lets the caller tell an unreadable file from one
    // of another version.
    version = 0;
    if (bytes.empty() || bytes.back() != '\n')
        return std::nullopt;
    // Starts before the final line end, so it finds the one that closes the line above. In the 16
    // bytes "M 1\nA 2\nCheck h\n" that is position 7: the body is the first 8 bytes and the check
    // line is "Check h".
    const std::size_t last = bytes.rfind('\n', bytes.size() - 2);
    if (last == std::string_view::npos)
        return std::nullopt;
    // Keeps the line end of the body's last line, as WithCheckLine had it when it worked out the
    // value.
    const std::string_view body = bytes.substr(0, last + 1);
    const auto check = Words(bytes.substr(last + 1, bytes.size() - last - 2));
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < body.size();) {
        const std::size_t end = body.find('\n', at);
        lines.push_back(body.substr(at, end - at));
        at = end + 1;
    }
    if (lines.empty())
        return std::nullopt;
    // Read before the check value is compared, so `version` is set even when the comparison then
    // fails.
    const auto head = Words(lines.front());
    if (head.size() != 2 || head[0] != magic || !ReadInt(head[1], version))
        return std::nullopt;
    if (check.size() != 2 || check[0] != "Check" || check[1] != Hex(CheckValue(body)))
        return std::nullopt;
    lines.erase(lines.begin());
    return lines;
}

void WriteLog(FieldWriter& w, const StageLog& log) {
    // Works on a copy, because VisitLog and VisitLogLine take their objects by plain reference and
    // store values back into them.
    StageLog copy = log;
    std::size_t count = 0;
    VisitLog(w, copy, count);
    // Starts so that exactly `count` lines follow, dropping lines from the front: with 10 lines
    // and a count of 4 it begins at index 6.
    for (std::size_t i = copy.Lines.size() - std::min(copy.Lines.size(), count); i < copy.Lines.size(); ++i)
        VisitLogLine(w, copy.Lines[i]);
}

bool ReadLog(FieldReader& r, StageLog& log) {
    std::size_t count = 0;
    VisitLog(r, log, count);
    // Stops before the lines are made, so their number comes from a head that was read in full and
    // lies within MostLines.
    if (!r.Ok)
        return false;
    log.Lines.assign(count, LogLine{});
    for (LogLine& line : log.Lines)
        VisitLogLine(r, line);
    return r.Ok;
}

// The fields of Game that a stage changes besides its play state and board.
struct StageExtras {
    // TowerDeckSize holds DeckSize[3] of the game, the size of the deck used in stage 20.
    std::int16_t RamMode = 0, TowerDeckSize = 0, MusicSlot = -1;
    std::array<std::int16_t, 2> KomaDrawnAt{};
    std::string Caption, Background, Rng;
};

template <typename V> void VisitExtras(V& v, StageExtras& e) {
    v.Int("RamMode", e.RamMode, 0, 2);
    v.Int("TowerDeckSize", e.TowerDeckSize, 0, 60);
    v.Int("MusicSlot", e.MusicSlot, -1, 20);
    v.Ints("KomaDrawnAt", e.KomaDrawnAt, 0, BoardColumns - 1);
    v.Text("Caption", e.Caption);
    v.Text("Background", e.Background);
    // The reader checks just the escaping of this text; whether it is a usable generator state is
    // decided later by SetState.
    v.Text("Random", e.Rng);
}

} // namespace

std::string WithCheckLine(std::string body) {
    // The value is worked out before anything is appended, so it covers the body alone. The body
    // must already end with a line end, or the check line would run on from its last line.
    body += "Check " + Hex(CheckValue(body)) + "\n";
    return body;
}

std::string EncodeResume(const Game& g) {
    FieldWriter w;
    w.Out = std::string(ResumeMagic) + " " + std::to_string(ResumeFormatVersion) + "\n";
    w.Text("Player", g.PlayerName);
    // The values are matched to the members of StageExtras by position, so this list must follow
    // the order of their declaration.
    StageExtras e{g.RamMode,     g.DeckSize[3],     g.Music.PlayingSlot, g.KomaDrawnAt,
                  g.PlayCaption, g.BoardBackground, g.Rng.State()};
    VisitExtras(w, e);
    PlayState p = g.Play;
    VisitPlay(w, p);
    // Goes row by row, as DecodeResume does, and copies each square, because VisitMasu rebuilds
    // the one it is given.
    for (const auto& row : g.Board)
        for (Masu s : row)
            VisitMasu(w, s);
    WriteLog(w, g.Log);
    return WithCheckLine(std::move(w.Out));
}

ResumeRead DecodeResume(std::string_view bytes, Game& g) {
    int version = 0;
    const auto lines = Unsealed(bytes, ResumeMagic, version);
    // A header with a different version answers OtherVersion even if the rest doesn't match.
    // Version 0, meaning no header, or the current version with a wrong check value is Damaged.
    if (!lines)
        return version != 0 && version != ResumeFormatVersion ? ResumeRead::OtherVersion
                                                              : ResumeRead::Damaged;
    if (version != ResumeFormatVersion)
        return ResumeRead::OtherVersion;

    // The fields are read without a test after each step; a failure anywhere shows up in Done
    // below.
    FieldReader r(*lines);
    std::string player;
    r.Text("Player", player);
    StageExtras e;
    VisitExtras(r, e);
    PlayState p;
    VisitPlay(r, p);
    auto board = std::make_unique<BoardGrid>();
    for (auto& row : *board)
        for (Masu& s : row)
            VisitMasu(r, s);
    StageLog log;
    ReadLog(r, log);
    RandomSource rng;
    // The player's name must match too, so a file copied from another player is refused. The
    // generator state is tried on a local object, leaving the game's own untouched.
    if (!r.Done() || player != g.PlayerName || !rng.SetState(e.Rng))
        return ResumeRead::Damaged;
    // The ring round the playing area never holds a square.
    for (int y = 0; y < BoardRows; ++y)
        for (int x = 0; x < BoardColumns; ++x)
            if (!InPlayingArea(x, y) &&
                (*board)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].Exists())
                return ResumeRead::Damaged;

    // The stage must hold together before it replaces anything.
    PlayState before = std::move(g.Play);
    const auto boardBefore = std::make_unique<BoardGrid>(g.Board);
    const std::int16_t towerBefore = g.DeckSize[3];
    // CheckStageInvariants looks at a Game, so the new play state, board and tower deck size are
    // put in place first and taken out again if it reports anything.
    g.Play = std::move(p);
    g.Board = *board;
    ++g.BoardVersion;
    g.DeckSize[3] = e.TowerDeckSize;
    if (!CheckStageInvariants(g, g.Play.StageNo).empty()) {
        g.Play = std::move(before);
        g.Board = *boardBefore;
        // Counts up again instead of going back, so that one number never stands for two different
        // boards.
        ++g.BoardVersion;
        g.DeckSize[3] = towerBefore;
        return ResumeRead::Damaged;
    }
    // No step from here on can refuse the file, so the remaining fields are set without a way
    // back.
    g.RamMode = e.RamMode;
    g.Music.PlayingSlot = e.MusicSlot;
    g.KomaDrawnAt = e.KomaDrawnAt;
    g.PlayCaption = e.Caption;
    g.BoardBackground = e.Background;
    g.Rng = rng;
    // The file doesn't hold these two counters. They go on from the current log's, so a reader
    // comparing them sees that the log was replaced.
    log.Version = g.Log.Version + 1;
    log.Begun = g.Log.Begun + 1;
    g.Log = std::move(log);
    return ResumeRead::Read;
}

std::filesystem::path ResumeFilePath(const Game& g) {
    return PlayerFile(g, ResumeFileName);
}

bool HasResumeFile(const Game& g) {
    // Without a player folder there is no place where a file could be.
    if (g.PlayerPath.empty())
        return false;
    std::error_code ec;
    // With the error code given, a lookup that fails answers false instead of throwing.
    return std::filesystem::exists(ResumeFilePath(g), ec);
}

bool WriteResumeFile(const Game& g) {
    return SavePlayerBytes(g, ResumeFilePath(g), EncodeResume(g));
}

void RemoveResumeFile(const Game& g) {
    std::error_code ec;
    // A file that isn't there is no error for remove, and other failures are dropped, so the
    // caller isn't told whether a file went away.
    std::filesystem::remove(ResumeFilePath(g), ec);
}

// Gives the lines of one log without header or check line; DecodeLog expects just that form.
std::string EncodeLog(const StageLog& log) {
    FieldWriter w;
    WriteLog(w, log);
    return w.Out;
}

bool DecodeLog(std::string_view bytes, StageLog& log) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find('\n', at);
        // The last line needs its line end as well, so a text cut off in the middle of a line is
        // refused.
        if (end == std::string_view::npos)
            return false;
        lines.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    FieldReader r(std::move(lines));
    StageLog read;
    // The assignment sits behind both tests, so `log` keeps its old content unless the whole text
    // was read with nothing left over; the comma then makes the result true.
    return ReadLog(r, read) && r.Done() && (log = std::move(read), true);
}

namespace {

// The logs of the file; false when a file is there but is not one this
// version wrote.
bool ReadLogFile(const Game& g, std::vector<StageLog>& logs) {
    logs.clear();
    // No player folder and no file both count as an empty history, not as a failure, so
    // AppendLogHistory has nothing to set aside.
    if (g.PlayerPath.empty())
        return true;
    const std::filesystem::path path = PlayerFile(g, LogHistoryFileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return true;
    const auto bytes = ReadFileBytes(path, LargestLogFile);
    int version = 0;
    // The lines are views into `bytes`, which must stay alive until the last log has been read.
    const auto lines = bytes ? Unsealed(*bytes, LogMagic, version) : std::nullopt;
    if (!lines || version != LogFormatVersion)
        return false;
    FieldReader r(*lines);
    // Stops at LogHistoryStages logs. A file with more leaves lines unread, so Done fails and the
    // file is refused as a whole.
    while (r.Ok && r.Peek("LogTitle") && logs.size() < LogHistoryStages) {
        StageLog log;
        if (ReadLog(r, log))
            logs.push_back(std::move(log));
    }
    if (!r.Done()) {
        // Drops the logs read before the fault, so callers never get part of a history.
        logs.clear();
        return false;
    }
    return true;
}

} // namespace

std::vector<StageLog> ReadLogHistory(const Game& g) {
    std::vector<StageLog> logs;
    // The result is ignored: an unreadable file looks like an empty history here and stays where
    // it is until the next append.
    ReadLogFile(g, logs);
    return logs;
}

bool AppendLogHistory(Game& g, const StageLog& log) {
    if (g.PlayerPath.empty())
        return false;
    std::vector<StageLog> logs;
    // A damaged file is not written over: it is kept aside, without a word
    // (the logs are a convenience), and the new file starts with this log.
    if (!ReadLogFile(g, logs))
        KeepAside(g, PlayerFile(g, LogHistoryFileName));
    logs.push_back(log);
    // Removes from the front, where the oldest logs are, and keeps the last LogHistoryStages, the
    // new one among them.
    if (logs.size() > LogHistoryStages)
        logs.erase(logs.begin(), logs.end() - static_cast<std::ptrdiff_t>(LogHistoryStages));
    // The file is built anew from the whole list each time, because the check value covers all of
    // it.
    FieldWriter w;
    w.Out = std::string(LogMagic) + " " + std::to_string(LogFormatVersion) + "\n";
    for (const StageLog& l : logs)
        WriteLog(w, l);
    return SavePlayerBytes(g, PlayerFile(g, LogHistoryFileName), WithCheckLine(std::move(w.Out)));
}

bool SaveLogText(const StageLog& log, const std::filesystem::path& path) {
    // Works on a copy of the text lines, so the replaced characters appear in the saved file and
    // not in the log.
    std::vector<std::string> lines = log.TextLines();
    // A character the code page cannot hold becomes "?" rather than losing the file.
    for (std::string& line : lines)
        MakeSavable(line);
    return WriteTextLines(path, lines);
}

} // namespace kestrum
