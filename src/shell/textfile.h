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

// The lines of CP932 bytes as UTF-8, split as ReadTextLines splits a file.
std::vector<std::string> TextLinesOf(std::string_view cp932);

// The first character of `utf8` that CP932 cannot hold ("😀", "한"), or the
// first byte that is not UTF-8; nullopt when all of it can be written. For
// refusing a name or a setting before it reaches a file.
std::optional<std::string> FirstUnwritable(std::string_view utf8);

// Writes UTF-8 lines as CP932, each ended by CR LF. The file is written beside
// the old one under a temporary name and renamed over it, so a crash or a full
// disk never leaves a half-written file. False when it could not be written
// (`error` then receives the errno of the step that failed); a line holding a
// character that CP932 cannot hold writes nothing at all (EILSEQ), leaves the
// old file as it was and is given back in `unwritable`.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string* unwritable = nullptr, int* error = nullptr);

// What came of reading a file that must be a regular file.
enum class ReadStatus {
    Ok,
    Missing,    // nothing under that name
    NotRegular, // a folder, a named pipe, a device or a socket: not read
    TooLarge,   // a regular file longer than the reader takes: not read
    Failed,     // it could not be opened or read
};
struct FileBytes {
    ReadStatus Status = ReadStatus::Failed;
    std::string Bytes; // the whole file when Status is Ok
};

// Reads a whole regular file of at most `maxBytes`. The file is opened without
// blocking (a named pipe opens at once) and looked at after it was opened, so
// that nothing put under its name in between is read; whatever is not a
// regular file is left unread, and so is a file longer than `maxBytes` (a
// sparse file of gigabytes costs nothing).
FileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Reads a regular file's bytes, at most `maxBytes` of its beginning; nullopt
// when it is missing, cannot be read or is not a regular file.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes = 16u << 20);

// Writes bytes through a temporary file beside `path` (its name + ".tmp"),
// flushed to the disk, renamed over the old one, and the folder synced, so
// that a crash at any moment leaves the old file or the new one. 0 when it was
// written, else the errno of the step that failed (ENOSPC for a full disk,
// EFBIG for a file-size limit, EROFS, EACCES...); the old file is then as it
// was and no temporary file is left. A folder (EISDIR) or another thing that
// is no regular file (EEXIST: a named pipe, a device) under the name is never
// replaced.
int WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// WriteFileAtomically as a yes or no.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// The name of the temporary file a write of `path` goes through.
std::filesystem::path TemporaryNameOf(const std::filesystem::path& path);

// Flushes a folder's entries (a rename or a removal inside it) to the disk;
// 0, else the errno.
int SyncFolder(const std::filesystem::path& folder);

} // namespace kestrum
