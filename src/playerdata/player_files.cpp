/*
 * Saves the files of a player and deals with those that cannot be read or written. Both save
 * functions first clear old temporaries, then write the file, then sync its folder. Damaged files
 * are renamed by KeepAside, and ReportDamagedFile builds its message from the result.
 */
#include "playerdata/player_files.h"

#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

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

namespace {

// The rename reaches the disk only with its folder.
bool SyncFolder(const fs::path& file) {
    // A bare file name has no parent path, so the current folder is synced instead.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The temporary files a save of the player files may leave behind.
void RemoveLeftTemporaries(const Game& g) {
    std::error_code ec;
    for (const fs::path& folder : {g.Dirs.UserData, g.PlayerPath}) {
        // An empty folder would turn the names below into paths in the current directory, so it is
        // skipped.
        if (folder.empty())
            continue;
        for (const char* name : {"meibo1.dat", "pdata.dat", "ddata.dat", "deck.dat", "config.dat"}) {
            fs::path temp = folder / name;
            temp += ".tmp";
            // The status is that of the entry itself, so a symbolic link of this name is left in
            // place. Errors are ignored, as a leftover does not stop the save.
            if (fs::is_regular_file(fs::symlink_status(temp, ec)))
                fs::remove(temp, ec);
        }
    }
}

} // namespace

bool SavePlayerBytes(const Game& g, const fs::path& path, std::string_view bytes) {
    RemoveLeftTemporaries(g);
    return WriteFileBytes(path, bytes) && SyncFolder(path);
}

bool SavePlayerText(const Game& g, const fs::path& path, const std::vector<std::string>& lines) {
    RemoveLeftTemporaries(g);
    return WriteTextLines(path, lines) && SyncFolder(path);
}

fs::path PlayerFile(const Game& g, const std::string& name) {
    // The result is empty when no such file exists; the plain name then serves for creating it.
    fs::path found = FindFileNoCase(g.PlayerPath, name);
    return found.empty() ? g.PlayerPath / name : found;
}

fs::path KeepAside(Game& g, const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)))
        return {};
    const std::string base = path.filename().string() + "." + DateText(g.Time.Today());
    // A rename would replace an existing target on POSIX systems, so a free name is looked for
    // first. The third copy of a day ends in -3; after 999 taken names the file stays where it is.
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
    // The rename comes first because its outcome decides which sentence the player reads.
    const fs::path aside = KeepAside(g, path);
    std::string text = "ファイル「" + ShownName(path) + "」を正しく読めませんでした。\r\n";
    if (!aside.empty())
        text += "元のファイルは「" + aside.filename().string() + "」という名前で残してあります。\r\n";
    else
        text += "元のファイルは名前を変えられなかったので、そのまま残してあります。\r\n";
    text += what;
    ShowMessage(g, text, MsgWarning, "ファイルの読み込み");
}

void ReportUnwritableFile(Game& g, const fs::path& path, const std::string& what) {
    ShowMessage(g, "ファイル「" + ShownName(path) + "」に書き込めませんでした。\r\n" + what, MsgError,
                "ファイルの書き込み");
}

} // namespace kestrum
