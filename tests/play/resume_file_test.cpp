/*
 * Checks that a stage in play can be saved as text, read back in another Game and played on
 * without a difference, and that bytes which do not fit are refused. The fixture plays g into its
 * second turn; a test then takes EncodeResume(g) or suspends g to a file, and reads the result
 * into the game from Fresh(), which shares the player's folder but not the stage. Equality is
 * judged mainly by encoding both games and comparing the strings. Later tests follow the file
 * through the offer to continue and giving up, and cover the history of stage logs.
 */
#include "play/resume_file.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cards/card_numbers.h"
#include "cards/use_card.h"
#include "play/message_panel.h"
#include "play/stage_fixture.h"
#include "play/stage_invariants.h"
#include "play/stage_program.h"
#include "play/stage_setup.h"
#include "play/suspend.h"
#include "play/turn.h"
#include "playerdata/day_record.h"
#include "playerdata/progress_file.h"
#include "shell/common.h"
#include "shell/headless_host.h"
#include "shell/textfile.h"
#include "shell/window_rules.h"

namespace kestrum {
namespace {

using test::StageFixture;

// Binary mode keeps line ends as they are on disk. A missing file gives an empty string, so a
// comparison fails instead of the test stopping.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string TextOf(const StageLog& log) {
    std::string text;
    for (const std::string& line : log.TextLines())
        text += line + "\n";
    return text;
}

// A stage of thirty plain dice on the fixture's straight line (the goal
// twelve squares on), played into its second turn, in the folder of a
// player of its own.
class ResumeTest : public StageFixture {
  protected:
    // Puts the player, the owned cards and the deck in place before SetUpStage, with thirty dice
    // both owned and in the deck. The checks are EXPECT, since gtest's ASSERT macros return from
    // the function and cannot be used in a constructor.
    ResumeTest() {
        g.PlayerName = "はなこ";
        g.PlayerPath = program.Folder / "player1";
        std::filesystem::create_directories(g.PlayerPath);
        g.LastPlayDate = DaySerial(g.Time.Today());
        g.Prog.HaveCount.fill(0);
        g.Prog.HaveCount[Card::NormalDice] = 30;
        g.Play.PlayDeckList.fill(0);
        std::fill_n(g.Play.PlayDeckList.begin(), 30, Card::NormalDice);
        SetPlayCaption(g, "テストのすごろく場");
        EXPECT_TRUE(SetUpStage(g));
        PlayHandCard(g, 0); // a die into the slot
        EXPECT_FALSE(CommandDiceClick(g));
    }
    // A second game, as the program is when it starts again: another seed,
    // nothing of the stage.
    Game& Fresh() {
        // The same member is handed out each time: Play and Log are not cleared here, so a test
        // that reads twice starts from what the last read left.
        fresh.Dirs = g.Dirs;
        fresh.ShippedMaps = g.ShippedMaps;
        fresh.PlayerName = g.PlayerName;
        fresh.PlayerPath = g.PlayerPath;
        LoadCards(fresh);
        // Unlike the fixture's 12345, so equal rolls after a read show that the generator's state
        // came from the save.
        fresh.Rng.Seed(999);
        return fresh;
    }
    test::StageProgram program{g};
    test::ScriptedHost freshHost;
    Game fresh{freshHost};
};

TEST_F(ResumeTest, AStageReadBackInAFreshGameGoesOnExactlyAsItWould) {
    ASSERT_EQ(g.Play.TurnNo, 2);
    const std::string saved = EncodeResume(g);
    Game& h = Fresh();
    ASSERT_EQ(DecodeResume(saved, h), ResumeRead::Read);
    EXPECT_EQ(EncodeResume(h), saved);
    EXPECT_EQ(h.Log, g.Log);
    h.GameMode = 1;
    // Both play on the same: the same rolls, the same walk, the same end.
    for (int turn = 0; turn < 6 && g.GameMode == 1; ++turn) {
        // What to play is decided from g alone and done to both, so a drift in h shows up in the
        // comparison below instead of steering the moves.
        if (g.Play.DiceCard == 0 && g.Play.Hand[0] != 0) {
            PlayHandCard(g, 0);
            PlayHandCard(h, 0);
        }
        if (g.Play.Hand[5] != 0) { // the hand limit: the first card goes
            host.HandClicks.push_back({0});
            freshHost.HandClicks.push_back({0});
        }
        CommandDiceClick(g);
        CommandDiceClick(h);
        EXPECT_EQ(EncodeResume(h), EncodeResume(g)) << "turn " << g.Play.TurnNo;
    }
    EXPECT_EQ(h.GameMode, g.GameMode);
    EXPECT_EQ(h.Prog.Money, g.Prog.Money);
}

TEST_F(ResumeTest, ADamagedOrForeignFileChangesNothing) {
    const std::string saved = EncodeResume(g);
    std::string flipped = saved;
    flipped[saved.size() / 2] ^= 0x04;
    std::string noise(4000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    // Everything before the Check line. The cases built from it get a matching check value through
    // WithCheckLine, so they pass that test and must be refused for what the fields say.
    const std::string body = saved.substr(0, saved.rfind("Check "));
    const std::string version2 = WithCheckLine("kestrum-resume 2" + body.substr(body.find('\n')));
    // Swaps one whole line: the match begins at the newline before the name and the cut ends at
    // the next newline, which stays.
    const std::string badTop = [&] {
        std::string b = body;
        const auto at = b.find("\nDeckTop ");
        b.replace(at, b.find('\n', at + 1) - at, "\nDeckTop 75");
        return WithCheckLine(b);
    }();
    const std::string strayCard = [&] {
        std::string b = body;
        const auto at = b.find("\nHand ");
        b.replace(at, b.find('\n', at + 1) - at, "\nHand 1 1 1 1 1 151");
        return WithCheckLine(b);
    }();
    const std::string otherPlayer = [&] {
        std::string b = body;
        const auto at = b.find("\nPlayer ");
        b.replace(at, b.find('\n', at + 1) - at, "\nPlayer \"たろう\"");
        return WithCheckLine(b);
    }();
    const struct {
        const char* What;
        std::string Bytes;
        ResumeRead Expected;
    } cases[] = {
        {"empty", "", ResumeRead::Damaged},
        {"cut short", saved.substr(0, saved.size() * 2 / 3), ResumeRead::Damaged},
        {"without its last byte", saved.substr(0, saved.size() - 1), ResumeRead::Damaged},
        {"a bit flipped", flipped, ResumeRead::Damaged},
        {"random bytes", noise, ResumeRead::Damaged},
        {"another version", version2, ResumeRead::OtherVersion},
        {"a pile top out of range", badTop, ResumeRead::Damaged},
        {"a card that is not in the deck", strayCard, ResumeRead::Damaged},
        {"another player's", otherPlayer, ResumeRead::Damaged},
    };
    for (const auto& c : cases) {
        Game& h = Fresh();
        // A value the save does not hold, its turn being 2. A reader that filled the game before
        // it found the fault would overwrite the 77, so its survival shows that the checks come
        // first.
        h.Play.TurnNo = 77;
        const std::string rngBefore = h.Rng.State();
        EXPECT_EQ(DecodeResume(c.Bytes, h), c.Expected) << c.What;
        EXPECT_EQ(h.Play.TurnNo, 77) << c.What;
        EXPECT_EQ(h.Rng.State(), rngBefore) << c.What;
        EXPECT_TRUE(h.Log.Lines.empty()) << c.What;
    }
}

TEST_F(ResumeTest, TheLogHoldsTheTurnsTheRollsTheSpAndTheCardsPlayed) {
    std::vector<LogKind> kinds;
    bool played = false, walked = false;
    for (const LogLine& line : g.Log.Lines) {
        kinds.push_back(line.Kind);
        played |= line.Kind == LogKind::Card && line.Text == "カード: 普通のサイコロ（1SP）";
        walked |= line.Kind == LogKind::Message && line.Text == "あと 0 マス";
    }
    EXPECT_TRUE(played) << TextOf(g.Log);
    EXPECT_TRUE(walked) << TextOf(g.Log);
    const auto has = [&](LogKind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
    EXPECT_TRUE(has(LogKind::Turn) && has(LogKind::Dice) && has(LogKind::Sp));
    // Turn 1's heading comes before the roll, the roll before turn 2's heading.
    std::vector<std::string> order;
    for (const LogLine& line : g.Log.Lines)
        if (line.Kind == LogKind::Turn || line.Kind == LogKind::Dice)
            order.push_back(line.Kind == LogKind::Turn ? line.Text : "roll");
    EXPECT_EQ(order, (std::vector<std::string>{"Turn  1", "roll", "Turn  2"}));
    // What the panel showed, in its colours.
    const auto message = std::find_if(g.Log.Lines.begin(), g.Log.Lines.end(),
                                      [](const LogLine& l) { return l.Kind == LogKind::Message; });
    ASSERT_NE(message, g.Log.Lines.end());
    EXPECT_EQ(message->Fore, MsgBlack);
    EXPECT_EQ(g.Log.Title, "テストのすごろく場");
}

TEST_F(ResumeTest, SuspendingSavesTheProgressAndTheStageAndEndsTheGame) {
    // Answers are button positions: 2 is the third button, キャンセル, and 0 the first, 中断して後で続ける.
    host.ChoiceAnswers = {2, 0};
    EXPECT_FALSE(CloseStage(g, true)); // キャンセル: the stage goes on
    EXPECT_EQ(g.GameMode, 1);
    EXPECT_FALSE(HasResumeFile(g));
    EXPECT_TRUE(CloseStage(g, true)); // 中断して後で続ける
    EXPECT_EQ(g.GameMode, -1);
    ASSERT_EQ(host.ChoicesAsked.size(), 2u);
    EXPECT_EQ(host.ChoicesAsked[0],
              "中断: すごろくをどうしますか？ [中断して後で続ける|ギブアップ|キャンセル]");
    EXPECT_EQ(Bytes(ResumeFilePath(g)), EncodeResume(g));
    EXPECT_TRUE(std::filesystem::exists(g.PlayerPath / "pdata.dat"));
}

TEST_F(ResumeTest, TheSessionsEndPutsTheStageAsideWithoutAQuestion) {
    EXPECT_TRUE(CloseStage(g, false));
    EXPECT_EQ(g.GameMode, -1);
    Game& h = Fresh();
    ASSERT_TRUE(HasResumeFile(h));
    EXPECT_EQ(DecodeResume(Bytes(ResumeFilePath(h)), h), ResumeRead::Read);
    EXPECT_EQ(h.Play.TurnNo, g.Play.TurnNo);
    EXPECT_TRUE(host.ChoicesAsked.empty());
}

TEST_F(ResumeTest, TheNextChoiceOfThePlayerOffersToContinueOnce) {
    ASSERT_TRUE(SuspendStage(g));
    Game& h = Fresh();
    h.GameMode = 0;
    freshHost.ChoiceAnswers = {0};
    EXPECT_TRUE(OfferResume(h));
    EXPECT_EQ(h.GameMode, 1);
    EXPECT_TRUE(h.StageResumed);
    EXPECT_EQ(EncodeResume(h), EncodeResume(g));
    ASSERT_EQ(freshHost.ChoicesAsked.size(), 1u);
    EXPECT_NE(freshHost.ChoicesAsked[0].find("[続きから|ギブアップ]"), std::string::npos);
    // Gone once taken up: the prize of its goal is paid once.
    EXPECT_FALSE(HasResumeFile(h));
    // Draws the stage on the new host and clears StageResumed; the labels are compared with those
    // the first host got while the stage was played.
    ShowResumedStage(h);
    EXPECT_FALSE(h.StageResumed);
    EXPECT_EQ(freshHost.Label({"LabelTurn"}), "Turn  2");
    EXPECT_EQ(freshHost.Label({"LabelSP"}), host.Label({"LabelSP"}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(freshHost.Label({"LabelHand", i}), host.Label({"LabelHand", i})) << i;
}

TEST_F(ResumeTest, GivingUpAtTheOfferIsTheStagesGiveUp) {
    ASSERT_TRUE(SuspendStage(g));
    Game& h = Fresh();
    h.GameMode = 0;
    // ギブアップ, not sure after all; ギブアップ again, and sure.
    freshHost.ChoiceAnswers = {1, 1};
    // The No leads back to the choice, which is why two choices and two confirmations are needed
    // before the file goes and the log is closed with its result.
    freshHost.YesNoAnswers = {ResultNo, ResultYes};
    EXPECT_FALSE(OfferResume(h));
    EXPECT_EQ(freshHost.ChoicesAsked.size(), 2u);
    EXPECT_EQ(freshHost.Messages.size(), 2u);
    EXPECT_EQ(h.GameMode, 0);
    EXPECT_FALSE(HasResumeFile(h));
    const std::vector<StageLog> logs = ReadLogHistory(h);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].Lines.back().Text, "結果: ギブアップ");
}

TEST_F(ResumeTest, AnUnreadableFileIsToldKeptAsideAndThePlayerKeepsTheDeck) {
    ASSERT_TRUE(SuspendStage(g));
    // The file is torn only if the save is longer than 900 bytes; substr would return a shorter
    // one whole.
    const std::string torn = Bytes(ResumeFilePath(g)).substr(0, 900);
    Put(ResumeFilePath(g), torn);
    Game& h = Fresh();
    h.GameMode = 0;
    // Suspending wrote the progress too, so the cards owned are read from there and do not depend
    // on the torn stage file.
    ASSERT_EQ(LoadProgress(h), ProgressRead::Whole);
    EXPECT_FALSE(OfferResume(h));
    EXPECT_EQ(h.GameMode, 0);
    EXPECT_TRUE(freshHost.ChoicesAsked.empty());
    ASSERT_EQ(freshHost.Messages.size(), 1u);
    EXPECT_NE(freshHost.Messages[0].Text.find("chudan.dat"), std::string::npos);
    EXPECT_FALSE(HasResumeFile(h));
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(h.PlayerPath))
        keptAside |=
            entry.path().filename().string().starts_with("chudan.dat.") && Bytes(entry.path()) == torn;
    EXPECT_TRUE(keptAside);
    EXPECT_EQ(h.Prog.HaveCount[Card::NormalDice], 30);
}

TEST_F(ResumeTest, AStageWhoseMapIsGoneCannotGoOn) {
    ASSERT_TRUE(SuspendStage(g));
    std::filesystem::remove(program.Map("1"));
    Game& h = Fresh();
    EXPECT_FALSE(OfferResume(h));
    ASSERT_EQ(freshHost.Messages.size(), 1u);
    EXPECT_NE(freshHost.Messages[0].Text.find("マップ"), std::string::npos);
    EXPECT_FALSE(HasResumeFile(h));
}

TEST_F(ResumeTest, TheLastTwentyStagesLogsAreKept) {
    // 22 logs are appended and 20 kept, so logs 1 and 2 fall out and the oldest left is 3.
    for (int i = 1; i <= 22; ++i) {
        StageLog log;
        log.Begin("すごろく場 " + std::to_string(i));
        // A line break and a percent sign inside the text must come back as they were; in the text
        // file further down, the break starts a second indented line.
        log.Add(LogKind::Message, 1, "行 " + std::to_string(i) + "\r\n二行目 100%", Color{255, 0, 0});
        ASSERT_TRUE(AppendLogHistory(g, log));
    }
    const std::vector<StageLog> logs = ReadLogHistory(g);
    ASSERT_EQ(logs.size(), 20u);
    EXPECT_EQ(logs.front().Title, "すごろく場 3");
    EXPECT_EQ(logs.back().Lines.at(0).Text, "行 22\r\n二行目 100%");
    EXPECT_EQ(logs.back().Lines.at(0).Fore, (Color{255, 0, 0}));

    const auto text = program.Folder / "log.txt";
    ASSERT_TRUE(SaveLogText(logs.back(), text));
    EXPECT_EQ(ReadTextLines(text), (std::vector<std::string>{"すごろく場 22", "  行 22", "  二行目 100%"}));
}

TEST_F(ResumeTest, ADamagedLogFileIsKeptAsideAndANewOneBegun) {
    const auto file = g.PlayerPath / LogHistoryFileName;
    Put(file, "kestrum-stagelog 1\nLogTitle \"x");
    EXPECT_TRUE(ReadLogHistory(g).empty());
    ASSERT_TRUE(AppendLogHistory(g, g.Log));
    ASSERT_EQ(ReadLogHistory(g).size(), 1u);
    EXPECT_EQ(ReadLogHistory(g)[0], g.Log);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(g.PlayerPath))
        aside += entry.path().filename().string().starts_with("stagelog.dat.");
    // The damaged file was set aside once, however often the history was read; unlike a torn stage
    // file, this is not told to the player.
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(host.Messages.empty());
}

// Files that pass the check value but hold values no stage holds (a field
// rewritten by hand, then the check value made to fit): each is refused, or
// read as a stage that holds together and plays on. The sanitizers of the
// rules build watch the playing.
TEST_F(ResumeTest, RewrittenValuesNeverBreakTheStage) {
    const std::string saved = EncodeResume(g);
    const std::string body = saved.substr(0, saved.rfind("Check "));
    std::vector<std::size_t> starts; // the start of every line but the first
    // Relies on body ending in a newline, which it does as the Check line starts a new one; that
    // newline ends the loop before find can run out. The first line is left out so that the
    // version stays valid.
    for (std::size_t at = body.find('\n'); at + 1 < body.size(); at = body.find('\n', at + 1))
        starts.push_back(at + 1);
    const char* values[] = {"-32768", "32767", "-1", "0", "1", "9", "10", "25", "60", "151", "152", "999"};
    // The seed is fixed and the picks use plain remainders, so a failing rewrite comes up again on
    // the next run.
    std::mt19937_64 rng(7);
    // A player who answers as a host without windows does: the first card
    // at the hand limit, No to every question.
    HeadlessHost quiet;
    // One game serves all the rounds. A read must therefore replace whatever the previous round
    // played, not just fill a blank game.
    Game h{quiet};
    h.Dirs = g.Dirs;
    h.ShippedMaps = g.ShippedMaps;
    h.PlayerName = g.PlayerName;
    LoadCards(h);
    int read = 0;
    for (int n = 0; n < 600; ++n) {
        std::string b = body;
        const std::size_t line = starts[rng() % starts.size()];
        const std::size_t end = b.find('\n', line);
        std::vector<std::size_t> blanks;
        for (std::size_t i = line; i < end; ++i)
            if (b[i] == ' ')
                blanks.push_back(i);
        if (blanks.empty())
            continue;
        // Each blank starts a field, so the name at the head of the line is left alone. The value
        // runs to the next blank or, for the last one, to the end of the line, which min also
        // picks when find returns npos.
        const std::size_t from = blanks[rng() % blanks.size()] + 1;
        const std::size_t to = std::min(b.find(' ', from), end);
        b.replace(from, to - from, values[rng() % std::size(values)]);
        if (DecodeResume(WithCheckLine(b), h) != ResumeRead::Read)
            continue;
        ++read;
        EXPECT_EQ(CheckStageInvariants(h, h.Play.StageNo), "");
        h.GameMode = 1;
        // No result is compared: the clicks are there to make the stage use the rewritten values.
        for (int turn = 0; turn < 3 && h.GameMode == 1; ++turn)
            CommandDiceClick(h);
    }
    // Keeps the test from passing with nothing tested, as a reader that refused every rewrite
    // would skip the checks above.
    EXPECT_GT(read, 100); // most rewrites are values a stage may hold
}

} // namespace
} // namespace kestrum
