#include "shell/textfile.h"

#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrum {

namespace fs = std::filesystem;

namespace {

// One iconv conversion descriptor, opened on first use. glibc's "CP932" is the
// Windows Japanese code page; its "SHIFT_JIS" is plain JIS X 0208 and would
// lose ～, －, ① and turn the backslash into a yen sign.
class Converter {
  public:
    Converter(const char* to, const char* from) : Cd(iconv_open(to, from)) {}
    ~Converter() {
        if (Cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(Cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in`; on a byte sequence it cannot convert it appends
    // `replacement`, skips `skip(in)` bytes and goes on.
    template <typename Skip>
    bool Run(std::string_view in, std::string& out, std::string_view replacement, Skip skip) {
        out.clear();
        if (Cd == reinterpret_cast<iconv_t>(-1)) {
            out.assign(in);
            return false;
        }
        iconv(Cd, nullptr, nullptr, nullptr, nullptr);
        bool clean = true;
        char buffer[1024];
        std::size_t pos = 0;
        while (pos < in.size()) {
            char* src = const_cast<char*>(in.data() + pos);
            std::size_t srcLeft = in.size() - pos;
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t r = iconv(Cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            pos = in.size() - srcLeft;
            if (r == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG)
                    continue;
                clean = false;
                out.append(replacement);
                pos += skip(in.substr(pos));
                iconv(Cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return clean;
    }

  private:
    iconv_t Cd;
};

std::size_t Utf8SequenceLength(std::string_view s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(len, s.size());
}

// A lead byte and the byte after it are one character only when that byte can
// trail a lead; otherwise the lead alone is one (bad) character, so that a
// stray byte can never swallow a line end or a letter that follows it.
std::size_t Cp932SequenceLength(std::string_view s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (!lead || s.size() < 2)
        return 1;
    unsigned char t = static_cast<unsigned char>(s[1]);
    bool trail = (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
    return trail ? 2 : 1;
}

} // namespace

bool Utf8ToCp932(std::string_view utf8, std::string& out) {
    thread_local Converter toCp932("CP932", "UTF-8");
    return toCp932.Run(utf8, out, "?", Utf8SequenceLength);
}

bool Cp932ToUtf8(std::string_view cp932, std::string& out) {
    thread_local Converter toUtf8("UTF-8", "CP932");
    // Most of a map or a settings file is ASCII, which reads the same in both;
    // only the runs of double-byte and half-width characters go through iconv.
    out.clear();
    out.reserve(cp932.size() + cp932.size() / 2);
    bool clean = true;
    std::string converted;
    std::size_t i = 0;
    while (i < cp932.size()) {
        std::size_t start = i;
        while (i < cp932.size() && static_cast<unsigned char>(cp932[i]) < 0x80)
            ++i;
        out.append(cp932.substr(start, i - start));
        start = i;
        while (i < cp932.size() && static_cast<unsigned char>(cp932[i]) >= 0x80)
            i += Cp932SequenceLength(cp932.substr(i));
        i = std::min(i, cp932.size());
        if (i > start) {
            clean =
                toUtf8.Run(cp932.substr(start, i - start), converted, "\xEF\xBF\xBD", Cp932SequenceLength) &&
                clean;
            out += converted;
        }
    }
    return clean;
}

namespace {

// Opens a regular file for reading without blocking; -1 with the status
// when it is missing, not a regular file or cannot be opened.
int OpenRegular(const fs::path& path, ReadStatus& status, std::uintmax_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing
                 : errno == ENXIO                    ? ReadStatus::NotRegular
                                                     : ReadStatus::Failed;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        status = S_ISREG(st.st_mode) ? ReadStatus::Failed : ReadStatus::NotRegular;
        ::close(fd);
        return -1;
    }
    status = ReadStatus::Ok;
    size = static_cast<std::uintmax_t>(st.st_size);
    return fd;
}

// Reads at most `limit` bytes of an open file and closes it; nullopt on a
// read error.
std::optional<std::string> ReadUpTo(int fd, std::size_t expected, std::size_t limit) {
    std::string bytes(std::min(expected, limit), '\0');
    std::size_t have = 0;
    bool failed = false;
    while (have < limit) {
        if (have == bytes.size())
            bytes.resize(std::min(std::max<std::size_t>(2 * bytes.size(), 4096), limit));
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    bytes.resize(have);
    return bytes;
}

} // namespace

FileBytes ReadRegularFile(const fs::path& path, std::size_t maxBytes) {
    FileBytes result;
    std::uintmax_t size = 0;
    const int fd = OpenRegular(path, result.Status, size);
    if (fd < 0)
        return result;
    if (size > maxBytes) {
        ::close(fd);
        result.Status = ReadStatus::TooLarge;
        return result;
    }
    // One byte more than the bound tells a file that grew while it was read.
    auto bytes = ReadUpTo(fd, static_cast<std::size_t>(size), maxBytes + 1);
    if (!bytes) {
        result.Status = ReadStatus::Failed;
    } else if (bytes->size() > maxBytes) {
        result.Status = ReadStatus::TooLarge;
    } else {
        result.Bytes = std::move(*bytes);
    }
    return result;
}

std::optional<std::string> ReadFileBytes(const fs::path& path, std::size_t maxBytes) {
    ReadStatus status;
    std::uintmax_t size = 0;
    const int fd = OpenRegular(path, status, size);
    if (fd < 0)
        return std::nullopt;
    return ReadUpTo(fd, static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)), maxBytes);
}

namespace {

// The lines of a text: CR LF, LF and a lone CR each end one.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        lines.emplace_back(p, q); // the last line may have no end
        if (q == end)
            break;
        p = q + (*q == '\r' && q + 1 < end && q[1] == '\n' ? 2 : 1);
    }
    return lines;
}

} // namespace

std::vector<std::string> TextLinesOf(std::string_view cp932) {
    std::string text;
    Cp932ToUtf8(cp932, text);
    return SplitLines(text);
}

std::optional<std::vector<std::string>> ReadTextLines(const fs::path& path, std::size_t maxBytes) {
    auto bytes = ReadFileBytes(path, maxBytes);
    if (!bytes)
        return std::nullopt;
    return TextLinesOf(*bytes);
}

fs::path TemporaryNameOf(const fs::path& path) {
    fs::path temp = path;
    temp += ".tmp";
    return temp;
}

int SyncFolder(const fs::path& folder) {
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

int WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    // What is there under the name and is no regular file (a folder, a named
    // pipe, a device) stays as it is: nothing is written in its place.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
    const fs::path temp = TemporaryNameOf(path);
    // The temporary file is made anew: whatever lay under its name (the
    // remains of a crash, a named pipe, a link) is removed, never written into.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int error = 0;
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : ENOSPC;
        else
            done += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    // The rename reaches the disk only with its folder; the file is whole
    // either way, so a folder that cannot be synced is no failure of the write.
    SyncFolder(path.parent_path());
    return 0;
}

bool WriteFileBytes(const fs::path& path, std::string_view bytes) {
    return WriteFileAtomically(path, bytes) == 0;
}

std::optional<std::string> FirstUnwritable(std::string_view utf8) {
    std::string cp932;
    if (Utf8ToCp932(utf8, cp932))
        return std::nullopt;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = Utf8SequenceLength(utf8.substr(i));
        if (!Utf8ToCp932(utf8.substr(i, len), cp932))
            return std::string(utf8.substr(i, len));
        i += len;
    }
    return std::string(); // not reached: some character failed above
}

bool WriteTextLines(const fs::path& path, const std::vector<std::string>& lines, std::string* unwritable,
                    int* error) {
    std::string cp932, converted;
    for (const auto& line : lines) {
        // A character that has no CP932 form would reach the file as "?":
        // nothing is written, and the caller learns which text it was.
        if (!Utf8ToCp932(line, converted)) {
            if (unwritable)
                *unwritable = line;
            if (error)
                *error = EILSEQ;
            return false;
        }
        cp932 += converted;
        cp932 += "\r\n";
    }
    const int failed = WriteFileAtomically(path, cp932);
    if (error)
        *error = failed;
    return failed == 0;
}

} // namespace kestrum
