// A fresh folder of its own for one test, removed again at the end. Made with
// mkdtemp, so tests that run at the same time (ctest -j, or two checkouts on one
// machine) never share one.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kestrum::test {

class TempFolder {
  public:
    explicit TempFolder(const std::string& tag = "kestrum") {
        std::string pattern = (std::filesystem::temp_directory_path() / (tag + "_XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        Path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return Path; }
    std::filesystem::path operator/(const std::string& name) const { return Path / name; }

  private:
    std::filesystem::path Path;
};

} // namespace kestrum::test
