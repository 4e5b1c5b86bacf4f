// The roster meibo1.dat in the players' data folder: the number of players,
// then their names in order. Player k (1-based) keeps their files in the
// folder "player" + k beside it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestrum {

struct Game;

// The entry of the player list that registers a new player.
inline constexpr const char* NewPlayerEntry = "---新しいプレイヤー---";

struct Roster {
    std::vector<std::string> Names;
    bool Exists = false;  // a roster file was there
    bool Whole = true;    // its count matched the names it holds
    bool Readable = true; // false: the file is there but could not be read (not a regular file)
};

// The roster's lines read as names: the count on the first line, then at most
// that many names; a count that is no number, or more than the names present,
// takes the names that are there and marks the roster not whole.
Roster RosterOfLines(const std::vector<std::string>& lines);

// The roster file (an existing name that differs only in letter case counts).
std::filesystem::path RosterPath(const Game& g);

// Reads the roster; a roster that is not whole is reported once, and a copy of
// the bytes read is kept aside, so that nothing it held is lost when it is
// next written. A roster too large to be one is kept aside by renaming it; a
// folder, pipe or device under its name is left there and the roster is not
// Readable (no player may then be added or removed).
Roster ReadRoster(Game& g, bool report = true);

// Writes the roster with these names; false when it could not be written.
bool WriteRoster(Game& g, const std::vector<std::string>& names);

// The roster file's bytes for these names (names the roster can hold).
std::string EncodeRoster(const std::vector<std::string>& names);

// The folder of player k: an existing folder "player" + k found without regard
// to letter case, else the name as the game makes it.
std::filesystem::path PlayerFolder(const Game& g, int k);

// Why a typed player name cannot be registered, or "" when it can: empty, a
// character code page 932 lacks, a control character, or the new-player entry
// itself. `stored` receives the name as the roster will give it back.
std::string PlayerNameProblem(const std::string& typed, std::string& stored);

} // namespace kestrum
