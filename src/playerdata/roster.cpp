/*
 * Turns the roster's bytes into names and back, finds the folder that belongs to a player number,
 * and judges whether a typed name may be registered. Reading goes from ReadRegularFile through
 * TextLinesOf to RosterOfLines, which repairs what it can and clears Whole; ReadRoster then tells
 * the player and keeps a copy. A name's place in the list is its folder number, so the order of
 * the names must be preserved. The functions hold no state between calls, so callers read the file
 * again when they need the names.
 */
#include "playerdata/roster.h"

#include <charconv>
#include <system_error>

#include "playerdata/player_files.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/textfile.h"

namespace kestrum {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxRosterBytes = 1u << 20;

// Folds A to Z and leaves bytes of 0x80 and above alone, so multi-byte UTF-8 characters come
// through unchanged whatever the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The first character of a UTF-8 text that code page 932 cannot hold, or "".
std::string FirstUnsavable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE3 >> 4 is 14, so あ takes three bytes. A stray
        // continuation byte counts as one, which keeps the loop moving.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        len = std::min(len, text.size() - i);
        const std::string one = text.substr(i, len);
        if (!Utf8ToCp932(one, out))
            return one;
        i += len;
    }
    return "";
}

} // namespace

// A first line of "3" followed by A and B gives present 2, so count drops to 2, both names are
// kept and Whole becomes false. The limit also keeps the assign below from running past the last
// line.
Roster RosterOfLines(const std::vector<std::string>& lines) {
    Roster r;
    r.Exists = true;
    if (lines.empty())
        return r;
    std::string first = lines[0];
    while (!first.empty() && first.back() == ' ')
        first.pop_back();
    long count = -1;
    auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), count);
    std::size_t present = lines.size() - 1;
    // Blank lines between names stay, because dropping one would move the later names to the wrong
    // folder number.
    while (present > 0 && lines[present].empty())
        --present; // empty lines at the end hold no names
    // from_chars has to consume the whole line, so "12x" is no count, and neither is a number too
    // large for long.
    if (ec != std::errc() || end != first.data() + first.size() || count < 0) {
        r.Whole = false;
        count = static_cast<long>(present);
    } else if (static_cast<std::size_t>(count) > present) {
        r.Whole = false;
        count = static_cast<long>(present);
    }
    r.Names.assign(lines.begin() + 1, lines.begin() + 1 + count);
    // Every name must go back into the roster when it is next written.
    for (std::string& name : r.Names)
        if (MakeSavable(name))
            r.Whole = false;
    return r;
}

fs::path RosterPath(const Game& g) {
    fs::path found = FindFileNoCase(g.Dirs.UserData, "meibo1.dat");
    return found.empty() ? g.Dirs.UserData / "meibo1.dat" : found;
}

Roster ReadRoster(Game& g, bool report) {
    const fs::path path = RosterPath(g);
    FileBytes read = ReadRegularFile(path, MaxRosterBytes);
    if (read.Status == ReadStatus::Missing)
        return {};
    if (read.Status != ReadStatus::Ok) {
        if (report) {
            bool missing = false;
            ReadPlayerBytes(g, path, MaxRosterBytes, "プレイヤーの名簿を読まずに続けます。", missing);
        }
        Roster r;
        r.Exists = true;
        r.Whole = false;
        // A file too large was renamed aside by the report: the next roster
        // is a new one. Anything still there keeps the roster as it is.
        std::error_code ec;
        // symlink_status does not follow links, so a link whose target is gone still counts as
        // something there.
        r.Readable = !fs::exists(fs::symlink_status(path, ec));
        return r;
    }
    Roster r = RosterOfLines(TextLinesOf(read.Bytes));
    if (!r.Whole && report) {
        fs::path copy = path;
        copy += ".";
        const Date d = g.Time.Today();
        copy += std::to_string(d.Year * 10000 + d.Month * 100 + d.Day);
        // The roster stays in use, so what was read is copied (never more).
        std::error_code ec;
        // The copy is named by day, such as meibo1.dat.20240305 for 5 March 2024. If that name is
        // taken, the earlier copy stays untouched and counts as kept.
        const bool kept =
            fs::exists(fs::symlink_status(copy, ec)) || WriteFileAtomically(copy, read.Bytes) == 0;
        ShowMessage(g,
                    "プレイヤーの名簿（" + path.filename().string() +
                        "）に、人数と名前の数が合わないところか読めない文字がありました。\r\n"
                        "読めた名前だけを表示します（読めない文字は「?」にしました）。\r\n" +
                        (kept ? "元の名簿は「" + copy.filename().string() + "」という名前でも残してあります。"
                              : std::string("元の名簿の写しは作れませんでした（") +
                                    "ディスクに空きがないか、書き込めません）。"),
                    MsgWarning, "ファイルの読み込み");
    }
    return r;
}

// Two names A and B become "2\r\nA\r\nB\r\n". The conversion result is not checked here, so the
// names must be savable beforehand.
std::string EncodeRoster(const std::vector<std::string>& names) {
    std::string bytes = std::to_string(names.size()) + "\r\n", cp932;
    for (const std::string& name : names) {
        Utf8ToCp932(name, cp932);
        bytes += cp932 + "\r\n";
    }
    return bytes;
}

// Replaces the roster as a whole, so callers pass the complete list in folder order.
bool WriteRoster(Game& g, const std::vector<std::string>& names) {
    std::vector<std::string> lines{std::to_string(names.size())};
    lines.insert(lines.end(), names.begin(), names.end());
    return SavePlayerText(g, RosterPath(g), lines);
}

// An exact match wins over one that differs in case, which matters where the file system can hold
// both. The result may name a folder that does not exist, so callers check before relying on it.
fs::path PlayerFolder(const Game& g, int k) {
    const std::string name = "player" + std::to_string(k);
    std::error_code ec;
    const fs::path exact = g.Dirs.UserData / name;
    if (fs::is_directory(exact, ec))
        return exact;
    for (fs::directory_iterator it(g.Dirs.UserData, ec), end; !ec && it != end; it.increment(ec))
        if (Lower(it->path().filename().string()) == name && it->is_directory(ec))
            return it->path();
    return exact;
}

// Fills `stored` for non-empty names without control characters or unsavable ones with their
// read-back form, and otherwise leaves the typed text in it. Control characters are refused
// because a line break would split one name into two roster lines.
std::string PlayerNameProblem(const std::string& typed, std::string& stored) {
    stored = typed;
    if (typed.empty())
        return "名前を入れてください";
    for (unsigned char c : typed)
        if (c < 0x20 || c == 0x7F)
            return "名前に改行などの特別な文字は使えません。";
    if (const std::string bad = FirstUnsavable(typed); !bad.empty())
        return "「" + bad + "」はプレイヤーの名簿に保存できない文字なので、名前に使えません。";
    if (typed == NewPlayerEntry)
        return "その名前は使えません。";
    // Some characters change on the way into the file (〜 comes back as ～):
    // the name is registered as it will read back.
    std::string cp932;
    Utf8ToCp932(typed, cp932);
    Cp932ToUtf8(cp932, stored);
    if (stored == NewPlayerEntry)
        return "その名前は使えません。";
    return "";
}

} // namespace kestrum
