/*
 * Finds the game's data beside or below the executable, picks the folder for the players' files
 * from the environment, and matches file names regardless of letter case. Failed filesystem
 * queries are reported through error codes, so each search ends in a fallback path or an empty
 * one.
 */
#include "shell/folders.h"

#include <cstdlib>
#include <system_error>

namespace kestrum {

namespace fs = std::filesystem;

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return fs::current_path(ec);
    return exe.parent_path();
}

fs::path DataFolderFor(const fs::path& executableFolder, const fs::path& installedData) {
    std::error_code ec;
    if (fs::is_directory(executableFolder / "map", ec))
        return executableFolder;
    // Folds the ".." by text alone: /usr/games with ../share/games/kestrum gives
    // /usr/share/games/kestrum.
    const fs::path installed = (executableFolder / installedData).lexically_normal();
    if (!installedData.empty() && fs::is_directory(installed / "map", ec))
        return installed;
    return executableFolder;
}

fs::path DataFolder() {
    return DataFolderFor(ExecutableFolder(), KESTRUM_DATA_FROM_PROGRAM);
}

fs::path DefaultUserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as the XDG rules demand.
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "kestrum";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / ".local" / "share" / "kestrum";
    return fs::path("kestrum-data");
}

static std::string Lower(std::string s) {
    // Only ASCII letters change; the bytes of multi-byte UTF-8 characters stay intact.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

fs::path FindFileNoCase(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    if (name.empty())
        return {};
    fs::path exact = dir / name;
    if (fs::is_regular_file(exact, ec))
        return exact;
    const std::string want = Lower(name);
    // Among names differing only in case, the first in directory order wins, and that order is
    // unspecified.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (Lower(it->path().filename().string()) == want && it->is_regular_file(ec))
            return it->path();
    }
    return {};
}

} // namespace kestrum
