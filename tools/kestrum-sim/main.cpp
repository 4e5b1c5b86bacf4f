// kestrum-sim: plays stages without windows, through the game's own rules,
// with a bot answering every decision.
//
//   kestrum-sim play MAP|--stage N [--deck FILE|--starter|--prebuilt K] [--runs K] [--seed S]
//                    [--policy P] [--jobs J] [--json] [--svg FILE]
//   kestrum-sim soak [--turns T] [--stages N] [--seed S]
//   kestrum-sim fingerprint
//   kestrum-sim table [--runs K] [--seed S] [--policy P] [--jobs J] [--svg FILE]
//
// The game's folder (maps) is the data folder of this program, or --data DIR.
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/stages.h"
#include "cards/card_pool.h"
#include "resume_check.h"
#include "shell/folders.h"
#include "shell/startup.h"
#include "shell/textfile.h"
#include "sim.h"
#include "svg.h"
#include "table.h"

namespace {

using namespace kestrum;
using namespace kestrum::sim;

// Goes to standard output for --help or an empty command line, and to standard error after a usage
// mistake. The defaults named in the text (1000 runs, seed 1, the simple policy, 100000 turns)
// repeat the starting values in Options, so a change there has to be made here too.
constexpr const char* Usage =
    "使い方:\n"
    "  kestrum-sim play マップ|--stage N [--deck ファイル|--starter|--prebuilt K] [--runs K] [--seed S]\n"
    "                   [--policy P] [--jobs J] [--json] [--svg ファイル]\n"
    "      ステージを K 回（既定 1000）遊び、クリア率、山札切れ率、ターン数（中央値、10%、90%）、\n"
    "      賞金、あがりの SP、よく使われたカードを書き出します。\n"
    "      マップ    自作マップ（--stage 17/18/19 で 30/40/60 枚デッキ。既定 17）\n"
    "      --stage   すごろく場の番号 1〜20\n"
    "      --deck    デッキファイル（カードの番号か名前を空白・コンマ・改行で区切って並べたもの）\n"
    "      --starter 毎回新しいスターター   --prebuilt K  構築済みデッキ K（0〜4）\n"
    "                （既定: 30 枚のステージはスターター、40 枚はスタンダード４０、60 "
    "枚はスタンダード６０）\n"
    "      --policy  random、simple か ahead（既定 simple）   --seed  乱数の種（既定 1）\n"
    "      --jobs    スレッドの数（既定: すべてのコア。結果は変わりません）   --json  JSON で書き出す\n"
    "      --svg     ターン数の分布、クリアと山札切れの割合、よく使われたカードを SVG の絵に描く\n"
    "  kestrum-sim soak [--turns T] [--stages N] [--seed S]\n"
    "      random の方針で、出荷されたマップとカード全体からのランダムなデッキを遊び、\n"
    "      カードを使うたびとターンごとに決まりごとを確かめます（既定 T=100000）。\n"
    "      破れたら、その種と場面を書き出して終了コード 1。\n"
    "  kestrum-sim fingerprint\n"
    "      決まった種とマップを simple で遊び、ゲームのふるまいを一つの数にして書き出します。\n"
    "  kestrum-sim table [--runs K] [--seed S] [--policy P] [--jobs J] [--svg ファイル]\n"
    "      出荷されたすごろく場をすべて遊び、ストーリーのレベル、クリア率とターン数の表を書き出します。\n"
    "      クリア率がレベルの目標の外のすごろく場には印を付けます。--svg でクリア率と目標の絵も描きます。\n"
    "  kestrum-sim resume-check --stage N [--runs K] [--seed S] [--policy P] [--jobs J]\n"
    "      一回ずつ、最後まで通して遊んだものと、ランダムなターンと手で中断して中断ファイルに書き、\n"
    "      新しいゲームで読み戻して続けたものを比べます。終わりが違った回を書き出し、あれば終了コード 1。\n"
    "  共通: --data フォルダ  ゲームのフォルダ（map/ のあるところ。既定はこのプログラムのフォルダ、\n"
    "               そこになければインストールされたデータのフォルダ）\n"
    "  kestrum-sim --help | --version  この説明か、バージョンを書き出します。\n";

// Succeeds when the whole text is one number that fits T. "12x" fails because parsing stops before
// the end, though `out` may already hold 12; an empty text, a leading "+", a number too large for
// T, or "-1" for an unsigned T fail as well. Callers must not use `out` after false.
template <typename T> bool ReadInt(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Gives back exit code 2, so a caller can return the call itself. Code 1 is kept for work that was
// asked for correctly but failed.
int UsageError(const std::string& what) {
    std::cerr << "kestrum-sim: " << what << "\n\n" << Usage;
    return 2;
}

// With nothing to divide by the answer is "0.0 %" rather than a division by zero; 1 of 3 gives
// "33.3 %".
std::string Percent(std::int64_t part, std::int64_t whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%",
                  whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// The table is indexed by the stage number itself, not by the number less one, so `stage` must
// already be in range. Play passes 17 for an own map without --stage, or a number that Run has
// held to 1..20.
std::string StageTitle(int stage) {
    const StageTable stages = InitStages();
    return std::to_string(stage) + "（" + stages[static_cast<std::size_t>(stage)].StageName + "）";
}

// What the command line asked for, shared by all commands. An empty text or a zero stands for "not
// given" in Map, DeckFile, Svg, Stage and Stages, which works because the parser refuses 0 for
// both numbers.
struct Options {
    std::string Command;
    std::string Map;
    int Stage = 0;
    DeckSpec Deck;
    std::string DeckFile;
    int Runs = 1000;
    std::uint64_t Seed = 1;
    std::string Policy = "simple";
    // hardware_concurrency() may answer 0 when the number of cores is unknown, hence the floor of
    // one thread.
    int Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool Json = false;
    std::string Svg; // the picture of the report, when asked for
    std::int64_t Turns = 100000;
    // Above 0 this sets the length of a soak and Turns is ignored; 0 leaves the length to Turns.
    int Stages = 0;
    std::string ProgramDir = DataFolder().string();
};

// The progress line, on a terminal only.
std::function<void(std::int64_t)> ProgressLine(std::int64_t runs) {
    // The empty function returned here throws if it is called, so whoever receives it has to test
    // it first.
    if (!isatty(STDERR_FILENO) || runs < 200)
        return {};
    // `runs` is captured by value because the function outlives this call. Each carriage return
    // goes back to the start of the line, so the new count overwrites the old one.
    return [runs](std::int64_t done) {
        std::fprintf(stderr, "\r%" PRId64 " / %" PRId64, done, runs);
        // 24 blanks are enough to wipe the line: Play passes an int, so both counts have at most
        // 10 digits, which with " / " makes 23 characters.
        if (done >= runs)
            std::fprintf(stderr, "\r%*s\r", 24, "");
        std::fflush(stderr);
    };
}

// Standard output is flushed first so that the report comes before this line on a shared terminal.
// The speed itself goes to standard error, which keeps timings out of piped results such as
// --json. `jobs` must be at least 1: 10000 turns in 2 seconds on 4 threads print as 5000 a second,
// 1250 a thread.
void PrintSpeed(std::int64_t turns, double seconds, int jobs) {
    std::cout.flush();
    std::fprintf(stderr,
                 "%" PRId64 " ターン / %.2f 秒 = %.0f ターン/秒（%d スレッド、1 スレッドあたり %.0f）\n",
                 turns, seconds, seconds > 0 ? turns / seconds : 0.0, jobs,
                 seconds > 0 ? turns / seconds / jobs : 0.0);
}

// Settles the stage first, then the deck that must fit it, then tries one stage, and only then
// plays the full number of runs. A combination of options that cannot work returns 2; an
// unreadable deck, a refused map or an unwritable picture returns 1.
int Play(const Options& o) {
    RunSpec spec;
    spec.Stage = o.Stage;
    spec.MapFile = o.Map;
    spec.Deck = o.Deck;
    spec.Policy = o.Policy;
    // This default must come before the checks below, which would otherwise see stage 0 and turn
    // the map away.
    if (!o.Map.empty() && spec.Stage == 0)
        spec.Stage = 17;
    if (spec.Stage == 14)
        return UsageError("すごろく場 14 にはマップがありません。");
    // Together with the next check this makes an own map and a user map stage go hand in hand:
    // past both, o.Map is non-empty exactly when the stage is one of those.
    if (!o.Map.empty() && !IsUserMapStage(spec.Stage))
        return UsageError("自作マップは --stage 17、18、19 で遊びます。");
    if (o.Map.empty() && IsUserMapStage(spec.Stage))
        return UsageError("すごろく場 17〜19 ではマップファイルを指定してください。");

    // The source is still Default only if none of --deck, --starter and --prebuilt was given, so
    // this turns away all three.
    if (spec.Stage == 20 && spec.Deck.From != DeckSpec::Source::Default)
        return UsageError(
            "すごろく場 20 はいつも普通のサイコロ20枚のデッキで始まるので、デッキは指定できません。");

    // Needed before any stage is played, since reading a deck file looks cards up in its game. It
    // later plays the trial and supplies the card names of the report.
    Simulator first(o.ProgramDir);
    const StageTable stages = InitStages();
    const int cls = stages[static_cast<std::size_t>(spec.Stage)].StageDeckClass;
    if (!o.DeckFile.empty()) {
        std::string error;
        spec.Deck.Cards = ReadDeckFile(first.LastGame(), o.DeckFile, error);
        // The error text decides whether reading failed, not an empty list of cards. The parser
        // has already set the deck's source to Cards.
        if (!error.empty()) {
            std::cerr << "kestrum-sim: " << error << "\n";
            return 1;
        }
        // Class 1 means 40 cards, class 2 means 60 and any other class 30. The count must match
        // exactly: a file of 39 cards for a class 1 stage ends here with code 1.
        const std::size_t wanted = cls == 1 ? 40 : cls == 2 ? 60 : 30;
        if (spec.Deck.Cards.size() != wanted) {
            std::cerr << "kestrum-sim: このすごろく場のデッキは " << wanted << " 枚です（ファイルには "
                      << spec.Deck.Cards.size() << " 枚）。\n";
            return 1;
        }
    }
    // Starters have 30 cards, so they fit class 0 alone.
    if (spec.Deck.From == DeckSpec::Source::Starter && cls != 0)
        return UsageError("スターターは 30 枚のすごろく場でだけ使えます。");
    if (spec.Deck.From == DeckSpec::Source::Prebuilt && PrebuiltDeckOf(spec.Deck.Prebuilt).SizeClass != cls)
        return UsageError("その構築済みデッキは、このすごろく場の枚数ではありません。");

    // One stage first: a map the game refuses is reported once, with its reasons.
    const RunResult trial = first.Play(spec, RunSeed(o.Seed, 0));
    // The trial is looked at for a refusal and nothing else; its outcome is not added to the
    // figures below. Without it a bad map would be met by the runs themselves.
    if (trial.End == Outcome::Refused) {
        std::cerr << "kestrum-sim: マップを読み込めません。\n";
        for (const std::string& m : trial.Messages)
            std::cerr << m << "\n";
        return 1;
    }

    // Started after the trial, so that loading the game and the trial stage do not count in the
    // speed. The steady clock is not moved by changes of the system time.
    const auto start = std::chrono::steady_clock::now();
    const Report rep = PlayMany(o.ProgramDir, spec, o.Runs, o.Seed, o.Jobs, ProgressLine(o.Runs));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A reference into `first`, which has to live as long as cardName is used, here to the end of
    // the function.
    const Game& g = first.LastGame();
    const std::string where = o.Map.empty() ? StageTitle(spec.Stage) : PathForText(o.Map);
    const std::string deck = o.DeckFile.empty() ? DeckName(spec.Deck, spec.Stage) : PathForText(o.DeckFile);
    const auto cardName = [&](std::int16_t card) { return g.Cards[static_cast<std::size_t>(card)].Name; };

    // The picture comes before the report, so when it cannot be written the command ends with 1
    // and prints no figures.
    if (!o.Svg.empty()) {
        const std::string title = "すごろく場 " + where + "  デッキ: " + deck + "  方針: " + spec.Policy +
                                  "  種 " + std::to_string(o.Seed);
        if (!WriteFileBytes(o.Svg, PlaySvg(rep, title, cardName))) {
            std::cerr << "kestrum-sim: 絵を書き込めません: " << PathForText(o.Svg) << "\n";
            return 1;
        }
    }
    if (o.Json) {
        nlohmann::json j;
        j["stage"] = spec.Stage;
        if (!o.Map.empty())
            j["map"] = where;
        j["deck"] = deck;
        j["policy"] = spec.Policy;
        j["seed"] = o.Seed;
        j["runs"] = rep.Runs;
        j["cleared"] = rep.Cleared;
        j["deck_out"] = rep.DeckOut;
        j["left"] = rep.Left;
        j["unfinished"] = rep.Unfinished;
        // JSON carries the rates as fractions where the text report prints percentages: 250 clears
        // in 1000 runs give 0.25 here and "25.0 %" there.
        j["clear_rate"] =
            rep.Runs > 0 ? static_cast<double>(rep.Cleared) / static_cast<double>(rep.Runs) : 0.0;
        j["deck_out_rate"] =
            rep.Runs > 0 ? static_cast<double>(rep.DeckOut) / static_cast<double>(rep.Runs) : 0.0;
        j["turns"] = {{"median", rep.TurnsMedian}, {"p10", rep.Turns10}, {"p90", rep.Turns90}};
        j["prize_mean"] = rep.PrizeMean;
        j["sp_at_goal_mean"] = rep.SpMean;
        j["turns_played"] = rep.TurnsPlayed;
        // Made an array explicitly, because a default json value is null: with no cards played the
        // output is then [] and not null.
        nlohmann::json cards = nlohmann::json::array();
        for (const auto& [card, times] : rep.MostPlayed)
            cards.push_back({{"card", card}, {"name", cardName(card)}, {"times", times}});
        j["most_played"] = cards;
        // The replace handler puts a substitution character where a text is not valid UTF-8, for
        // instance in a file name. The default handler would throw and lose the whole report.
        std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } else {
        std::cout << "すごろく場 " << where << "  デッキ: " << deck << "  方針: " << spec.Policy << "  "
                  << rep.Runs << " 回  種 " << o.Seed << "\n";
        std::cout << "クリア率          " << Percent(rep.Cleared, rep.Runs) << "（" << rep.Cleared
                  << " 回）\n";
        std::cout << "山札切れ率        " << Percent(rep.DeckOut, rep.Runs) << "（" << rep.DeckOut
                  << " 回）\n";
        // Leaving by a card and not finishing are printed only if they happened, while the JSON
        // form always has both counts.
        if (rep.Left > 0)
            std::cout << "カードで脱出      " << Percent(rep.Left, rep.Runs) << "（" << rep.Left << " 回）\n";
        if (rep.Unfinished > 0)
            std::cout << "終わらなかった    " << Percent(rep.Unfinished, rep.Runs) << "（" << rep.Unfinished
                      << " 回）\n";
        // These figures are labelled as those of cleared stages, so they are left out when no run
        // was cleared.
        if (rep.Cleared > 0) {
            std::cout << "ターン数（クリア） 中央値 " << rep.TurnsMedian << "  10% " << rep.Turns10
                      << "  90% " << rep.Turns90 << "\n";
            std::cout << "賞金（クリア平均） " << Fixed(rep.PrizeMean) << " 円\n";
            std::cout << "あがりの SP（平均） " << Fixed(rep.SpMean) << "\n";
        }
        std::cout << "よく使われたカード";
        for (const auto& [card, times] : rep.MostPlayed)
            std::cout << "  " << cardName(card) << " " << times;
        std::cout << "\n";
    }
    // A run is not shared between threads in this count: 3 runs with --jobs 8 are reported as 3
    // threads. The inner max keeps the divisor at 1 or more.
    PrintSpeed(rep.TurnsPlayed, seconds, std::min(o.Jobs, std::max(o.Runs, 1)));
    return 0;
}

// A stage that has not ended after this long is taken to hang in a rule.
constexpr auto LongestStage = std::chrono::seconds(20);

// The stages run on this thread while a second one watches the clock. They share the atomics
// below: the callback at the start of a stage writes them and the watchdog reads them. A broken
// rule or a stage that hangs gives exit code 1.
int SoakCommand(const Options& o) {
    Simulator sim(o.ProgramDir);
    const bool terminal = isatty(STDERR_FILENO);
    const auto start = std::chrono::steady_clock::now();
    // The watchdog names a stage that never ends, so that it can be replayed.
    std::atomic<std::uint64_t> seed{0};
    std::atomic<int> board{0};
    // Start of the current stage in ticks of the steady clock. 0 means that no stage has begun,
    // and the watchdog then has nothing to measure.
    std::atomic<std::int64_t> since{0};
    std::atomic<bool> finished{false};
    std::thread watchdog([&] {
        while (!finished) {
            // The pause limits how late a hang is noticed, to roughly 0.2 seconds past the limit,
            // and also how long the join at the end may wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
            // The difference is turned back into a duration before the comparison, so the limit
            // holds whatever the clock's tick is.
            if (since != 0 && std::chrono::steady_clock::duration(now - since) > LongestStage) {
                std::printf("ステージが終わりません: すごろく場 %d、種 %" PRIu64
                            "\n再現: kestrum-sim soak --seed %" PRIu64 " --stages 1\n",
                            board.load(), seed.load(), seed.load());
                // _Exit does not flush the standard streams, so without this the message could be
                // lost.
                std::fflush(stdout);
                // The main thread is stuck inside a stage and cannot be asked to stop or be
                // joined, so the process ends at once without running destructors.
                std::_Exit(1);
            }
        }
    });
    // Just one limit is in force: with --stages 1 the turn limit passed is 0, otherwise the stage
    // limit is 0 and the turns count.
    const SoakResult s = Soak(
        sim, o.Stages > 0 ? 0 : o.Turns, o.Stages, o.Seed,
        [&](const SoakResult& now) {
            if (terminal)
                std::fprintf(stderr, "\r%d ステージ, %" PRId64 " ターン", now.Stages, now.Turns);
        },
        [&](std::uint64_t stageSeed, int stage) {
            // `since` is written last. A watchdog that sees the new start time therefore also sees
            // the seed and the board that belong to it.
            seed = stageSeed;
            board = stage;
            since = std::chrono::steady_clock::now().time_since_epoch().count();
        });
    // The watchdog uses this function's locals by reference, and destroying a thread that was not
    // joined ends the program, so it is stopped and joined before anything returns.
    finished = true;
    watchdog.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (terminal)
        std::fprintf(stderr, "\r%*s\r", 40, "");
    // The seed is that of the failing stage, not the one the soak began with. That is why the
    // printed command replays it with --stages 1, without the stages before it.
    if (s.FailedSeed) {
        std::cout << "決まりごとが破れました: すごろく場 " << s.FailedStage << "、種 " << *s.FailedSeed
                  << "、" << s.Violation << "\n";
        std::cout << "再現: kestrum-sim soak --seed " << *s.FailedSeed << " --stages 1\n";
        return 1;
    }
    std::cout << s.Stages << " ステージ、" << s.Turns << " ターン、決まりごとはすべて守られました（種 "
              << o.Seed << " から";
    // Stages that were cut off are mentioned but do not count as a failure; the exit code is still
    // 0.
    if (s.Unfinished > 0)
        std::cout << "、うち " << s.Unfinished << " ステージは 400 ターンで打ち切り";
    std::cout << "）。\n";
    // One thread, because a single simulator played everything; the watchdog is not counted.
    PrintSpeed(s.Turns, seconds, 1);
    return 0;
}

// Prints the rows as a Markdown table, then the median of each level and the findings. Stages
// outside their band are marked but leave the exit code at 0.
int TableCommand(const Options& o) {
    const std::vector<TableRow> rows = PlayTable(o.ProgramDir, o.Policy, o.Runs, o.Seed, o.Jobs);
    std::cout
        << "| すごろく場 | レベル | デッキ | クリア率 | 目標 | 山札切れ | ターン数（中央値） | 10% | 90% |\n";
    std::cout << "|---|---|---|---|---|---|---|---|---|\n";
    for (const TableRow& r : rows) {
        const Report& rep = r.Figures;
        std::cout << "| " << StageTitle(r.Band.Stage) << " | " << r.Band.Level << " | " << r.Deck << " | "
                  << Percent(rep.Cleared, rep.Runs) << (r.InBand() ? "" : " ⚠") << " | " << Fixed(r.Band.Low)
                  << "〜" << Fixed(r.Band.High) << " % | " << Percent(rep.DeckOut, rep.Runs) << " | "
                  << rep.TurnsMedian << " | " << rep.Turns10 << " | " << rep.Turns90 << " |\n";
    }
    std::cout << "\nクリア率の中央値: ";
    // The separator goes before each level but the first, so the list has none at its end.
    for (int level = 2; level <= 4; ++level)
        std::cout << (level > 2 ? "、" : "") << "レベル " << level << " " << Fixed(LevelMedian(rows, level))
                  << " %";
    std::cout << "\n";
    const std::vector<std::string> findings = BandFindings(rows);
    for (const std::string& f : findings)
        std::cout << "⚠ " << f << "\n";
    if (findings.empty())
        std::cout << "すべてのすごろく場が目標の中にあります。\n";
    // The table has already been printed by now, so a picture that cannot be written costs the
    // exit code but not the figures.
    if (!o.Svg.empty() &&
        !WriteFileBytes(o.Svg, TableSvg(rows, "すごろく場のクリア率（方針 " + o.Policy + "、" +
                                                  std::to_string(o.Runs) + " 回ずつ、種 " +
                                                  std::to_string(o.Seed) + "）"))) {
        std::cerr << "kestrum-sim: 絵を書き込めません: " << PathForText(o.Svg) << "\n";
        return 1;
    }
    return 0;
}

// Why a picture may not be written to `out`: it is there but no regular file
// (a folder, a device, a named pipe), which writing beside it and renaming
// would replace. Empty when it may.
std::string OutputProblem(const std::string& out) {
    // The error_code form does not throw. A path whose status cannot be read counts as absent here
    // and is left for the writing to report. Links are followed, so a link to a regular file
    // passes.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(out, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "出力先 " + PathForText(out) + " はふつうのファイルではありません。";
    return "";
}

// The game's folder holds the shipped maps (map/); a --data that names no
// folder is a mistake of the command line, whatever the command.
std::string DataFolderProblem(const Options& o, bool given) {
    // `given` separates a mistyped --data from a default folder that lacks the maps, so that each
    // gets its own message.
    std::error_code ec;
    const std::filesystem::path dir(o.ProgramDir);
    if (given && !std::filesystem::is_directory(dir, ec))
        return "--data のフォルダがありません: " + PathForText(dir);
    // An own map is read from its own path, so `play` with one does not require map/; every other
    // use does.
    const bool ownMap = o.Command == "play" && !o.Map.empty();
    if (!ownMap && !std::filesystem::is_directory(dir / "map", ec))
        return "ゲームのフォルダ " + PathForText(dir) +
               " に map フォルダがありません（--data でゲームのフォルダを指定してください）。";
    return "";
}

// Reads all options before it looks at the command, checks the folder and the picture's path, and
// then hands over. The return value is the exit code of the program. --help and --version are
// recognised as the first argument only.
int Run(const std::vector<std::string>& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << Usage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::cout << "kestrum-sim " << VersionNumber() << "\n";
        return 0;
    }
    Options o;
    o.Command = args[0];
    bool deckChosen = false, dataGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The type of `out` sets the range: a seed may use all 64 bits but not a minus sign, a
        // count has to fit an int. `i` moves on only after a good value.
        auto value = [&](auto& out) {
            if (i + 1 >= args.size() || !ReadInt(args[i + 1], out))
                return false;
            ++i;
            return true;
        };
        // Takes the next argument as it stands, even an empty one, which is why --svg tests for
        // that itself.
        auto text = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        // A number out of range has already been stored when its test fails. That does no harm,
        // since the check at the end of the loop leaves before the options are used.
        bool ok = true;
        if (a == "--stage")
            ok = value(o.Stage) && o.Stage >= 1 && o.Stage <= 20;
        else if (a == "--runs")
            ok = value(o.Runs) && o.Runs >= 1;
        else if (a == "--seed")
            ok = value(o.Seed);
        else if (a == "--jobs")
            ok = value(o.Jobs) && o.Jobs >= 1 && o.Jobs <= 256;
        else if (a == "--turns")
            ok = value(o.Turns) && o.Turns >= 1;
        else if (a == "--stages")
            ok = value(o.Stages) && o.Stages >= 1;
        else if (a == "--policy")
            ok = text(o.Policy) && MakePolicy(o.Policy) != nullptr;
        else if (a == "--json")
            o.Json = true;
        else if (a == "--svg")
            ok = text(o.Svg) && !o.Svg.empty();
        else if (a == "--data")
            ok = dataGiven = text(o.ProgramDir);
        else if (a == "--deck" || a == "--starter" || a == "--prebuilt") {
            // One flag covers the three deck options, so giving the same one twice is refused like
            // a mixture.
            if (deckChosen)
                return UsageError("デッキは一つだけ指定してください。");
            deckChosen = true;
            if (a == "--deck") {
                ok = text(o.DeckFile);
                o.Deck.From = DeckSpec::Source::Cards;
            } else if (a == "--starter") {
                o.Deck.From = DeckSpec::Source::Starter;
            } else {
                ok = value(o.Deck.Prebuilt) && o.Deck.Prebuilt >= 0 && o.Deck.Prebuilt < PrebuiltDeckCount;
                o.Deck.From = DeckSpec::Source::Prebuilt;
            }
        } else if (a.starts_with("--"))
            return UsageError("知らないオプションです: " + a);
        else if (o.Command == "play" && o.Map.empty())
            o.Map = a;
        else
            return UsageError("余分な引数です: " + a);
        // `a` refers to the option's own element, so the message names the option even after `i`
        // has moved to its value.
        if (!ok)
            return UsageError(a + " の値が正しくありません。");
    }

    if (o.Command != "play" && o.Command != "soak" && o.Command != "fingerprint" && o.Command != "table" &&
        o.Command != "resume-check")
        return UsageError("知らないコマンドです: " + o.Command);
    if (o.Command == "play" && o.Map.empty() && o.Stage == 0)
        return UsageError("マップファイルか --stage を指定してください。");
    if (const std::string problem = DataFolderProblem(o, dataGiven); !problem.empty())
        return UsageError(problem);
    // Tested before any stage is played, so that a long run is not lost to a bad path. The code is
    // 1, not 2, and the usage text is not printed.
    if (const std::string problem = o.Svg.empty() ? "" : OutputProblem(o.Svg); !problem.empty()) {
        std::cerr << "kestrum-sim: " << problem << "\n";
        return 1;
    }
    if (o.Command == "play")
        return Play(o);
    if (o.Command == "soak")
        return SoakCommand(o);
    // Printed as 16 hexadecimal digits with leading zeros, so two results can be compared as text.
    if (o.Command == "fingerprint") {
        Simulator sim(o.ProgramDir);
        std::printf("%016" PRIx64 "\n", Fingerprint(sim));
        return 0;
    }
    // Without --stage the comparison is made on stage 1.
    if (o.Command == "resume-check")
        return ResumeCheckCommand(o.ProgramDir, o.Stage > 0 ? o.Stage : 1, o.Runs, o.Seed, o.Jobs, o.Policy);
    if (o.Command == "table")
        return TableCommand(o);
    return TableCommand(o);
}

} // namespace

// Every fault that reaches here (a full memory, a file that vanished) ends
// the program with a message and exit code 1, never an abort.
int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        // What was printed before the fault is flushed first, so that it appears ahead of the
        // message.
        std::cout.flush();
        std::cerr << "kestrum-sim: " << e.what() << "\n";
    } catch (...) {
        std::cout.flush();
        std::cerr << "kestrum-sim: 思いがけないエラーで止まりました。\n";
    }
    return 1;
}
