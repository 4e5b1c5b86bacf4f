// The game: builds the Game with the Qt host and runs the start-up and the
// mode loop. The command line has only --help and --version (and Qt's own
// options, such as -platform).
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLockFile>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_host.h"
#include "app/reporting_host.h"
#include "play/forms/form1.h"
#include "shell/folders.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {

constexpr const char* Usage =
    "使い方: kestrum [--help] [--version]\n"
    "トレーディングカードすごろくゲーム Kestrum を始めます。\n"
    "\n"
    "  --help     この説明を書き出して終わります。\n"
    "  --version  バージョンを書き出して終わります。\n"
    "\n"
    "プレイヤーのファイルは $XDG_DATA_HOME/kestrum（既定は ~/.local/share/kestrum）にあります。\n"
    "くわしくは man kestrum と、ゲームの「ヘルプ」を見てください。\n";

// Answers --help and --version before any window is made, so that they work
// without a display. True when the program ends there.
bool AnswerCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return true;
        }
        if (arg == "--version") {
            std::printf("kestrum %s\n", kestrum::VersionNumber().c_str());
            return true;
        }
    }
    return false;
}

// The icon of every window: the installed icon theme's, else the copies
// built into the program.
QIcon ProgramIcon() {
    QIcon own;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        own.addFile(QString(":/icons/%1x%1/apps/kestrum.png").arg(size), QSize(size, size));
    return QIcon::fromTheme("kestrum", own);
}

// The program's own file name as it was started: a link named Project1 counts
// as Project1, so argv[0] comes first; /proc/self/exe only when it is missing.
std::string ProgramPath(int argc, char** argv) {
    if (argc > 0 && argv[0] && argv[0][0])
        return argv[0];
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// The lock that tells a second copy that one already runs. It lives in the
// user's runtime folder; a copy that crashed leaves a stale lock, which the
// next start sees through (the process named in it is gone).
QString LockPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        return QDir::tempPath() + "/kestrum-" + QString::number(getuid()) + ".lock";
    return dir + "/kestrum.lock";
}

// SIGTERM (the session ends, the system shuts down) comes into the Qt loop
// through a pipe: the handler only writes a byte.
int SignalPipe[2] = {-1, -1};

void OnTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(SignalPipe[1], &byte, 1);
}

// The session ends while the game runs: a stage is put aside (at once when
// the play field waits for the player, else as soon as the turn is done).
// Anywhere else SIGTERM ends the program as it always has, and a desktop
// that only asks to save finds nothing to save.
void EndOfSession(kestrum::GameHost& windows, bool terminate) {
    if (kestrum::Form1* stage = windows.StageWindow(); stage && stage->SuspendForSessionEnd())
        return;
    if (terminate) {
        ::signal(SIGTERM, SIG_DFL);
        ::raise(SIGTERM);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (AnswerCommandLine(argc, argv))
        return 0;
    const std::string programPath = ProgramPath(argc, argv);

    QApplication app(argc, argv);
    // The application name is the class of every window (StartupWMClass of
    // the desktop entry); the desktop file name lets a Wayland compositor
    // match the windows to that entry.
    QApplication::setApplicationName("Kestrum");
    QApplication::setApplicationVersion(QString::fromStdString(kestrum::VersionNumber()));
    QApplication::setDesktopFileName("org.kestrum.kestrum");
    QApplication::setWindowIcon(ProgramIcon());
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

    QLockFile lock(LockPath());
    lock.setStaleLockTime(0);
    const bool anotherCopy = !lock.tryLock(0) && lock.error() == QLockFile::LockFailedError;

    // Only where things are (the data beside the program in the build tree,
    // else where it is installed); nothing is read or written here. The player
    // folder is created when the first player file is written.
    game.Dirs.Program = kestrum::DataFolder();
    game.Dirs.UserData = kestrum::DefaultUserDataFolder();

    if (!kestrum::StartUp(game, programPath, anotherCopy))
        return 1;

    if (reporting) {
        reporting->Report("DebugMode=" + std::string(game.DebugMode ? "-1" : "0"));
        reporting->Report("GameMode=" + std::to_string(game.GameMode));
        reporting->Report("Version=" + kestrum::ProgramVersionText());
        reporting->Report("Program=" + game.Dirs.Program.string());
        return 0;
    }

    std::unique_ptr<QSocketNotifier> terminate;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) == 0) {
        terminate = std::make_unique<QSocketNotifier>(SignalPipe[0], QSocketNotifier::Read);
        QObject::connect(terminate.get(), &QSocketNotifier::activated, [&] {
            char byte;
            [[maybe_unused]] const ssize_t n = ::read(SignalPipe[0], &byte, 1);
            EndOfSession(*windows, true);
        });
        struct sigaction action {};
        action.sa_handler = OnTerminate;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
    }
    // A desktop that logs out asks the program to save first.
    QObject::connect(&app, &QGuiApplication::commitDataRequest,
                     [&](QSessionManager&) { EndOfSession(*windows, false); });

    // The player chooses or registers a player; "終了(&Q)" there ends the program.
    if (!kestrum::SelectStartingPlayer(game))
        return 0;
    kestrum::RunModeLoop(game);
    return 0;
}
