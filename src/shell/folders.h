// Where the game finds its data and keeps the players' files.
#pragma once

#include <filesystem>
#include <string>

namespace kestrum {

struct Folders {
    // The program folder: the executable beside map/, img/, wav/ and help/.
    std::filesystem::path Program;
    // The writable folder of the player files (meibo1.dat, the player folders):
    // $XDG_DATA_HOME/kestrum, by default ~/.local/share/kestrum.
    std::filesystem::path UserData;

    // Program folder + "/" + sub ("map", "img", "wav", "help").
    std::filesystem::path Data(const std::string& sub) const { return Program / sub; }
};

// The folder that holds the running executable (from /proc/self/exe), or the
// current folder when that cannot be read.
std::filesystem::path ExecutableFolder();

// Where a program in `executableFolder` finds the game's data: that folder
// itself when it holds map/ (the build tree, a copied program folder), else
// the installed data folder at `installedData` below it (for a program in
// /usr/games, ../share/games/kestrum) when that holds map/; else the
// executable's folder all the same.
std::filesystem::path DataFolderFor(const std::filesystem::path& executableFolder,
                                    const std::filesystem::path& installedData);

// DataFolderFor(ExecutableFolder()) with the installed layout of this build.
std::filesystem::path DataFolder();

// $XDG_DATA_HOME/kestrum, else $HOME/.local/share/kestrum, else ./kestrum-data.
std::filesystem::path DefaultUserDataFolder();

// The file named `name` in `dir`, matched without regard to letter case
// (an exact match wins). Empty when there is none or `dir` cannot be read.
std::filesystem::path FindFileNoCase(const std::filesystem::path& dir, const std::string& name);

} // namespace kestrum
