// The files of a player's folder, and what the game does with a player file it cannot read as its format
// says: the file is kept aside under a name with today's date (never overwritten, never deleted), the player
// is told in plain words which file it was and what happened, and the game goes on with what could be read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

struct Game;

// The file `name` of the current player's folder: an existing file whose name
// differs only in letter case counts (folders copied from elsewhere), else the
// name as given.
std::filesystem::path PlayerFile(const Game& g, const std::string& name);

// Writes a player file whole: bytes (or CP932 text lines) to a temporary file
// beside it, flushed, renamed over the old one, and the folder synced, so that
// a crash at any moment leaves the old file or the new one. False when any
// step failed (the old file is then untouched; `error` receives the errno).
bool SavePlayerBytes(const Game& g, const std::filesystem::path& path, std::string_view bytes,
                     int* error = nullptr);
bool SavePlayerText(const Game& g, const std::filesystem::path& path, const std::vector<std::string>& lines,
                    int* error = nullptr);

// Reads a player file of at most `maxBytes`. A regular file gives its bytes.
// Otherwise nullopt: a missing file says nothing (`missing` is set); a file
// too large is kept aside by renaming it, and a folder, a named pipe or a
// device is left where it is; either way the player is told which file it was
// and `what` (what the game does now).
std::optional<std::string> ReadPlayerBytes(Game& g, const std::filesystem::path& path, std::size_t maxBytes,
                                           const std::string& what, bool& missing);

// The cause of a failed write in plain words, from its errno: the disk is
// full, the folder is read-only, the file is open elsewhere.
std::string WriteProblemText(int error);

// Replaces each character of a text read from a damaged file that code page
// 932 cannot hold (bytes that were no CP932) with "?", so that it can be saved
// again; returns whether anything was replaced.
bool MakeSavable(std::string& text);

// Renames `path` to "<name>.<yyyy-mm-dd>" beside it ("-2", "-3", ... when that
// name is taken) and returns the new path; empty when the file is not there
// or could not be renamed.
std::filesystem::path KeepAside(Game& g, const std::filesystem::path& path);

// Keeps a damaged file aside and tells the player: `what` says in a few words
// what the game does now ("読めたところまでで続けます。"). The message names the
// file and the name it is kept under (or that it could not be renamed).
void ReportDamagedFile(Game& g, const std::filesystem::path& path, const std::string& what);

// Tells the player that a file could not be written, and why (`error`, the
// errno of the failed step; 0 when unknown); `what` says what that means for
// them.
void ReportUnwritableFile(Game& g, const std::filesystem::path& path, const std::string& what, int error = 0);

} // namespace kestrum
