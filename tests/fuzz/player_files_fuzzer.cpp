// libFuzzer target of the five readers of the player files: the first byte
// chooses the file (progress, day record, decks, settings, roster), the rest
// is its content. Built only with KESTRUM_FUZZ=ON and clang (tests.cmake).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "cards/catalogue.h"
#include "fuzz/player_file_readers.h"
#include "shell/headless_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrum;
    static HeadlessHost host;
    static Game g(host);
    static const bool ready = [] {
        std::string folder =
            (std::filesystem::temp_directory_path() / "kestrum_player_fuzzer_XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            return false;
        g.Dirs.UserData = folder;
        // The run's folder goes when the fuzzer ends (libFuzzer ends with exit()).
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(g.Dirs.UserData, ec);
        });
        g.PlayerPath = g.Dirs.UserData / "player1";
        std::filesystem::create_directories(g.PlayerPath);
        g.Time.SetToday({2026, 12, 21});
        LoadCards(g);
        g.Prog = InitialProgress(1);
        return true;
    }();
    if (!ready || size == 0)
        return 0;
    const int which = data[0] % 5;
    fuzz::ReadPlayerFile(g, which, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!fuzz::PlayerStateProblem(g, which).empty())
        __builtin_trap();
    return 0;
}
