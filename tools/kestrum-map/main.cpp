// kestrum-map: checks, shows and draws board maps, for people who make them.
//
//   kestrum-map check [--stage N] FILE...
//   kestrum-map dump [--stage N] [--floor F] [--ram M] [--seed S] FILE
//   kestrum-map render [--stage N] [--floor F] [--ram M] [--seed S] FILE OUT.png
//
// The game's folder (pictures) is the data folder of this program, or --data DIR.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "map_tool.h"
#include "shell/folders.h"
#include "shell/startup.h"

#ifdef KESTRUM_MAP_RENDER
#include "render.h"
#endif

namespace {

using namespace kestrum;
using namespace kestrum::maptool;

// Printed on standard output for --help and, after the error, on standard error by UsageError. The
// limits it gives for --stage and --ram are enforced separately in Run, so a change to one needs
// the other.
constexpr const char* Usage =
    "使い方:\n"
    "  kestrum-map check [--stage N] ファイル...\n"
    "      マップを自作マップとして読み込み、問題をすべて書き出します。\n"
    "      --stage を付けると、そのすごろく場のマップとして調べます（1〜15 は N.map と\n"
    "      N_階.map、16 と 20 は不思議のすごろく場の階で、上の階へのワープを階段とみなします）。\n"
    "      すべて問題なければ終了コード 0、一つでも問題があれば 1（警告だけなら 0）。\n"
    "  kestrum-map dump [--stage N] [--floor F] [--ram M] [--seed S] ファイル\n"
    "      読み込んだ盤を JSON で標準出力に書きます。\n"
    "      --stage  すごろく場の番号（既定 1。16 と 20 は不思議のすごろく場のランダムなマス、\n"
    "               17〜19 は自作マップの扱い）\n"
    "      --floor  階（既定 1）   --ram  RAM モード 0/1/2（既定 0）   --seed  乱数の種（既定 1）\n"
    "  kestrum-map render [--stage N] [--floor F] [--ram M] [--seed S] ファイル 出力.png\n"
    "      盤をゲームの画面と同じように描いて PNG に書きます。\n"
    "  共通: --data フォルダ  ゲームのフォルダ（img/ のあるところ。既定はこのプログラムのフォルダ、\n"
    "               そこになければインストールされたデータのフォルダ）\n"
    "  kestrum-map --help | --version  この説明か、バージョンを書き出します。\n";

// The whole text must be one number that fits T: "12" passes, while "", "12x", "+5" and a value
// too large for T fail. "12x" still leaves 12 in out, so out counts only when the result is true.
template <typename T> bool ReadInt(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

void PrintProblems(const std::string& path, const std::vector<MapProblem>& problems,
                   const std::string& label = "") {
    for (const MapProblem& p : problems) {
        if (p.Line > 0)
            std::cout << path << ":" << p.Line << ": " << label << p.Text << "\n";
        else
            std::cout << path << ": " << label << p.Text << "\n";
    }
}

int UsageError(const std::string& what) {
    std::cerr << "kestrum-map: " << what << "\n\n" << Usage;
    return 2;
}

} // namespace

// Returns the exit code: 0 for success, 1 when a map or an output fails, 2 when the command line
// can't be carried out.
static int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << Usage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::cout << "kestrum-map " << VersionNumber() << "\n";
        return 0;
    }
    // The name is compared only after the options are read, so a bad option is reported before an
    // unknown command.
    std::string command = args[0];
    LoadOptions options;
    std::string programDir = DataFolder().string();
    std::vector<std::string> files;
    bool stageGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Reads the argument after the option and steps past it only on success, so that it isn't
        // taken for a file next time round. The reference a still names the option afterwards,
        // which the error message relies on.
        auto value = [&](auto& out) {
            if (i + 1 >= args.size() || !ReadInt(args[i + 1], out))
                return false;
            ++i;
            return true;
        };
        bool ok = true;
        if (a == "--stage") {
            ok = value(options.Stage) && options.Stage >= 1 && options.Stage <= 20;
            // Stage starts at 1, so its value alone can't tell a missing --stage from --stage 1.
            stageGiven = true;
        } else if (a == "--floor")
            ok = value(options.Floor) && options.Floor >= 0 && options.Floor <= 23;
        else if (a == "--ram")
            ok = value(options.Ram) && options.Ram >= 0 && options.Ram <= 2;
        else if (a == "--seed")
            ok = value(options.Seed);
        else if (a == "--data") {
            // The next argument is taken as it stands, even if it begins with "--"; the last
            // --data wins.
            ok = i + 1 < args.size();
            if (ok)
                programDir = args[++i];
        } else if (a.starts_with("--"))
            return UsageError("知らないオプションです: " + a);
        else
            files.push_back(a);
        if (!ok)
            return UsageError(a + " の値が正しくありません。");
    }

    if (command == "check") {
        if (files.empty())
            return UsageError("マップファイルを指定してください。");
        bool allFine = true;
        for (const std::string& path : files) {
            // Without --stage the map counts as a player's own, 17, and not as the default stage 1
            // that dump and render use. CheckMap works out the floor from the file's name.
            MapReport report = CheckMap(path, programDir, stageGiven ? options.Stage : 17);
            PrintProblems(path, report.Problems);
            PrintProblems(path, report.Warnings, "警告: ");
            if (report.Problems.empty() && report.Warnings.empty())
                std::cout << path << ": 問題ありません。\n";
            else if (report.Problems.empty())
                std::cout << path << ": 遊べますが、警告が " << report.Warnings.size() << " 件あります。\n";
            // Warnings leave the result alone, and a bad file doesn't stop the ones after it from
            // being checked.
            allFine = allFine && report.Problems.empty();
        }
        return allFine ? 0 : 1;
    }

    if (command == "dump" || command == "render") {
        std::size_t wanted = command == "dump" ? 1 : 2;
        if (files.size() != wanted)
            return UsageError(command == "dump"
                                  ? "マップファイルを一つ指定してください。"
                                  : "マップファイルと出力する PNG ファイルを指定してください。");
        if (command == "render") {
            // Asked before the map is loaded, so a refused output ends the run with nothing
            // written.
            std::string refused = RefusedOutput(files[1], files[0]);
            if (!refused.empty()) {
                std::cerr << "kestrum-map: " << refused << "\n";
                return 1;
            }
        }
        auto map = LoadForTool(files[0], options, programDir);
        // A map that failed to load comes back with its problems and no board filled, so it must
        // not reach DumpBoard or RenderBoard.
        if (!map->Ok()) {
            PrintProblems(files[0], map->Text.Problems);
            return 1;
        }
        if (command == "dump") {
            // The JSON library throws on text that isn't valid UTF-8; main turns that into a
            // message and exit code 1.
            std::cout << DumpBoard(*map).dump(2) << "\n";
            return 0;
        }
#ifdef KESTRUM_MAP_RENDER
        std::string error;
        if (!RenderBoard(*map, files[1], error)) {
            std::cerr << "kestrum-map: " << error << "\n";
            return 1;
        }
        return 0;
#else
        std::cerr << "kestrum-map: この kestrum-map は Qt なしで作られたので render は使えません。\n";
        return 2;
#endif
    }
    return UsageError("知らないコマンドです: " + command);
}

// Every fault that reaches here ends the program with a message and exit
// code 1, never an abort.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        // Results already printed for earlier files go out ahead of the error message.
        std::cout.flush();
        std::cerr << "kestrum-map: " << e.what() << "\n";
    } catch (...) {
        std::cout.flush();
        std::cerr << "kestrum-map: 思いがけないエラーで止まりました。\n";
    }
    return 1;
}
