/*
 * Reads and writes the files of a player's folder and turns each failure into a message for the
 * player. Reading sorts the outcome by status: a missing file is silent, one over the size limit
 * goes through ReportDamagedFile and is renamed by KeepAside, and other unreadable things stay in
 * place. Writing only reports an errno; the caller passes it on to ReportUnwritableFile, which
 * words it through WriteProblemText.
 */
#include "playerdata/player_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "shell/common.h"
#include "shell/game.h"
#include "shell/textfile.h"

namespace kestrum {

namespace fs = std::filesystem;

namespace {

std::string DateText(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
    return text;
}

// The file's name as the player knows it: the folder of the player and the name.
std::string ShownName(const fs::path& path) {
    const std::string folder = path.parent_path().filename().string();
    return folder.empty() ? path.filename().string() : folder + "/" + path.filename().string();
}

} // namespace

// `error` is written on success as well, as 0, so a caller may read it without looking at the
// result first.
bool SavePlayerBytes(const Game&, const fs::path& path, std::string_view bytes, int* error) {
    const int failed = WriteFileAtomically(path, bytes);
    if (error)
        *error = failed;
    return failed == 0;
}

bool SavePlayerText(const Game&, const fs::path& path, const std::vector<std::string>& lines, int* error) {
    return WriteTextLines(path, lines, nullptr, error);
}

std::string WriteProblemText(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "ディスクがいっぱいです。空きを作ってから、もう一度保存してください。";
    case EROFS:
        return "フォルダが読み取り専用です。";
    case EACCES:
    case EPERM:
        return "ファイルかフォルダが読み取り専用になっていて、書き込みが許されていません。";
    case EISDIR:
        return "同じ名前のフォルダがあるので、ファイルを書き込めません。";
    case EEXIST:
        return "同じ名前の、ふつうのファイルではないもの（名前付きパイプやデバイスなど）があるので、書き込め"
               "ません。";
    case EILSEQ:
        return "ファイルに保存できない文字が入っています。";
    default:
        return "このファイルが他で開かれているか、書き込み不可となっていると思われます。";
    }
}

std::optional<std::string> ReadPlayerBytes(Game& g, const fs::path& path, std::size_t maxBytes,
                                           const std::string& what, bool& missing) {
    FileBytes read = ReadRegularFile(path, maxBytes);
    // Set for every status, so that a caller who gets nullopt can tell a file that was never there
    // from one the player has already been told about.
    missing = read.Status == ReadStatus::Missing;
    switch (read.Status) {
    case ReadStatus::Ok:
        return std::move(read.Bytes);
    case ReadStatus::Missing:
        return std::nullopt;
    case ReadStatus::TooLarge:
        ReportDamagedFile(g, path, what);
        return std::nullopt;
    case ReadStatus::NotRegular:
        ShowMessage(g,
                    "「" + ShownName(path) +
                        "」はふつうのファイルではない（フォルダや名前付きパイプ、デバイスなど）ので、"
                        "読みませんでした。\r\nそのまま残してあります。\r\n" +
                        what,
                    MsgWarning, "ファイルの読み込み");
        return std::nullopt;
    case ReadStatus::Failed:
        break;
    }
    ShowMessage(
        g, "ファイル「" + ShownName(path) + "」を読めませんでした。\r\nそのまま残してあります。\r\n" + what,
        MsgWarning, "ファイルの読み込み");
    return std::nullopt;
}

bool MakeSavable(std::string& text) {
    std::string cp932;
    if (Utf8ToCp932(text, cp932))
        return false;
    // The whole text did not convert, so it is tried again one character at a time and only those
    // that fail are replaced.
    std::string savable;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE3 >> 4 is 14, so three bytes are taken together and
        // become at most one "?". A stray continuation byte such as 0x80 matches no pattern and
        // counts as one.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text must not carry i past it.
        len = std::min(len, text.size() - i);
        const std::string one = text.substr(i, len);
        savable += Utf8ToCp932(one, cp932) ? one : "?";
        i += len;
    }
    text = savable;
    return true;
}

fs::path PlayerFile(const Game& g, const std::string& name) {
    fs::path found = FindFileNoCase(g.PlayerPath, name);
    return found.empty() ? g.PlayerPath / name : found;
}

fs::path KeepAside(Game& g, const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and can be renamed.
    if (!fs::exists(fs::symlink_status(path, ec)))
        return {};
    const std::string base = path.filename().string() + "." + DateText(g.Time.Today());
    // Tries the plain dated name, then "-2" up to "-999". The test for a taken name is needed
    // because rename would replace an existing file without a word.
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = path.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        if (fs::exists(fs::symlink_status(aside, ec)))
            continue;
        fs::rename(path, aside, ec);
        return ec ? fs::path() : aside;
    }
    return {};
}

void ReportDamagedFile(Game& g, const fs::path& path, const std::string& what) {
    // Renaming comes first because the message depends on whether it worked.
    const fs::path aside = KeepAside(g, path);
    std::string text = "ファイル「" + ShownName(path) + "」を正しく読めませんでした。\r\n";
    if (!aside.empty())
        text += "元のファイルは「" + aside.filename().string() + "」という名前で残してあります。\r\n";
    else
        text += "元のファイルは名前を変えられなかったので、そのまま残してあります。\r\n";
    text += what;
    ShowMessage(g, text, MsgWarning, "ファイルの読み込み");
}

void ReportUnwritableFile(Game& g, const fs::path& path, const std::string& what, int error) {
    ShowMessage(g,
                "ファイル「" + ShownName(path) + "」に書き込めませんでした。\r\n" + WriteProblemText(error) +
                    "\r\n" + what,
                MsgError, "ファイルの書き込み");
}

} // namespace kestrum
