// Text files of the game: code page 932 with CR LF line ends on disk, UTF-8 in
// memory. Every text file of the game is read and written through here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

// Converts UTF-8 to CP932. False when a character has no CP932 form (out then
// holds what converted, with '?' for each such character) or the input is not
// UTF-8.
bool Utf8ToCp932(std::string_view utf8, std::string& out);

// Converts CP932 to UTF-8. Bytes that are not CP932 become U+FFFD and the
// conversion goes on; returns false when that happened.
bool Cp932ToUtf8(std::string_view cp932, std::string& out);

// Reads a whole CP932 text file as UTF-8 lines (CR LF, LF or a lone CR end a
// line; a last line without an end counts). nullopt when the file cannot be
// opened or is a folder. `maxBytes` bounds what is read of a file.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path,
                                                      std::size_t maxBytes = 16u << 20);

// The first character of `utf8` that CP932 cannot hold ("😀", "한"), or the
// first byte that is not UTF-8; nullopt when all of it can be written. For
// refusing a name or a setting before it reaches a file.
std::optional<std::string> FirstUnwritable(std::string_view utf8);

// Writes UTF-8 lines as CP932, each ended by CR LF. The file is written beside
// the old one under a temporary name and renamed over it, so a crash or a full
// disk never leaves a half-written file. False when it could not be written;
// a line holding a character that CP932 cannot hold writes nothing at all,
// leaves the old file as it was and is given back in `unwritable`.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string* unwritable = nullptr);

// Reads a whole file's bytes; nullopt when it cannot be opened or is a folder.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes = 16u << 20);

// Writes bytes through a temporary file and a rename. False when any step
// failed (a full disk among them); the old file is then as it was.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace kestrum
