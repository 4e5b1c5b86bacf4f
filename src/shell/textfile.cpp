#include "shell/textfile.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>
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

std::size_t Cp932SequenceLength(std::string_view s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    return lead && s.size() >= 2 ? 2 : 1;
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

std::optional<std::string> ReadFileBytes(const fs::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    std::size_t n;
    while (bytes.size() < maxBytes && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, std::min(n, maxBytes - bytes.size()));
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::string>> ReadTextLines(const fs::path& path, std::size_t maxBytes) {
    auto bytes = ReadFileBytes(path, maxBytes);
    if (!bytes)
        return std::nullopt;
    std::string text;
    Cp932ToUtf8(*bytes, text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.emplace_back(text, start); // a last line without its end
            break;
        }
        lines.emplace_back(text, start, end - start);
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

bool WriteFileBytes(const fs::path& path, std::string_view bytes) {
    fs::path temp = path;
    temp += ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok)
        fs::rename(temp, path, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool WriteTextLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    std::string cp932;
    Utf8ToCp932(text, cp932);
    return WriteFileBytes(path, cp932);
}

} // namespace kestrum
