// The game: builds the Game with the Qt host and runs the start-up and the
// mode loop. There is no command line.
#include <QApplication>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_host.h"
#include "app/reporting_host.h"
#include "shell/data_lock.h"
#include "shell/folders.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {

// The program's own file name as it was started: a link named Project1 counts
// as Project1, so argv[0] comes first; /proc/self/exe only when it is missing.
std::string ProgramPath(int argc, char** argv) {
    if (argc > 0 && argv[0] && argv[0][0])
        return argv[0];
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

} // namespace

int main(int argc, char** argv) {
    const std::string programPath = ProgramPath(argc, argv);
    // A limit on the size of files (ulimit -f) makes a write fail like a full
    // disk, which the saves report, rather than end the game on the spot.
    std::signal(SIGXFSZ, SIG_IGN);

    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrum");
    // The mode loop decides when the program ends, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    kestrum::SetUpJapaneseFonts();

    // Only the program's end-to-end tests set this (see the README): the run
    // then has no player and shows nothing.
    const char* report = std::getenv("KESTRUM_TEST_REPORT");
    std::unique_ptr<kestrum::ReportingHost> reporting;
    std::unique_ptr<kestrum::GameHost> windows;
    if (report && *report)
        reporting = std::make_unique<kestrum::ReportingHost>(report);
    else
        windows = std::make_unique<kestrum::GameHost>();
    kestrum::Host& host = reporting ? static_cast<kestrum::Host&>(*reporting) : *windows;
    kestrum::Game game(host);
    if (windows)
        windows->Bind(game);

    // Only where things are; nothing is read or written here but the lock.
    game.Dirs.Program = kestrum::ExecutableFolder();
    game.Dirs.UserData = kestrum::DefaultUserDataFolder();

    // A second copy is told by the lock of the players' data folder: two
    // copies on one folder would undo each other's saves.
    kestrum::DataFolderLock lock;
    const bool anotherCopy = lock.Take(game.Dirs.UserData) == kestrum::DataFolderLock::State::Busy;

    if (!kestrum::StartUp(game, programPath, anotherCopy))
        return 1;

    if (reporting) {
        reporting->Report("DebugMode=" + std::string(game.DebugMode ? "-1" : "0"));
        reporting->Report("GameMode=" + std::to_string(game.GameMode));
        reporting->Report("Version=" + kestrum::ProgramVersionText());
        reporting->Report("Program=" + game.Dirs.Program.string());
        // With a script of answers (KESTRUM_TEST_SCRIPT) the run goes on
        // through the player selection and the mode loop.
        const char* script = std::getenv("KESTRUM_TEST_SCRIPT");
        if (!script || !*script)
            return 0;
        reporting->LoadScript(script, game);
    }

    // The player chooses or registers a player; "終了(&Q)" there ends the program.
    if (!kestrum::SelectStartingPlayer(game))
        return 0;
    kestrum::RunModeLoop(game);
    return 0;
}
