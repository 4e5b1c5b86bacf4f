/*
 * Takes the game from its program name to the end of the mode loop under a scripted host, which
 * answers windows from queues and logs what was shown. StartUp resets the game and builds its
 * tables, SelectStartingPlayer registers or picks a player, RunModeLoop shows centre or stage by
 * GameMode until it is -1, and ConfirmQuit sets that -1 after asking. Mode 0 is the centre, 1 a
 * stage, and 2 and 3 are ways out of a stage. Answers are taken in the order they were queued, so
 * a script must follow the order of the windows, and leftovers fail the test.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "play/stage_program.h"
#include "shell/game.h"
#include "shell/startup.h"

#include "playerdata/player_fixture.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

struct NameCase {
    const char* Path;
    bool Developer;
    // Being a friend of the struct lets GoogleTest find it by argument-dependent lookup. Without
    // it a failing case would be printed as raw bytes, which for a pointer say nothing about the
    // path.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.Path << '"'; }
};

class DeveloperNameTest : public ::testing::TestWithParam<NameCase> {};

// The comparison minds letter case and blanks: Project1 and PROJECT1 pass, PROJECt1 and "
// Project1" do not. A leading dot starts no extension, so .Project1 keeps its dot and fails, and a
// path ending in a slash has no file name at all.
TEST_P(DeveloperNameTest, OnlyTheTwoExactNamesCount) {
    EXPECT_EQ(IsDeveloperProgramName(GetParam().Path), GetParam().Developer);
}

// The base name is the file name without its extension, so Project1.exe is a
// developer name as well; the folders around it play no part.
INSTANTIATE_TEST_SUITE_P(Names, DeveloperNameTest,
                         ::testing::Values(NameCase{"Project1", true}, NameCase{"PROJECT1", true},
                                           NameCase{"/tmp/x/Project1", true}, NameCase{"./PROJECT1", true},
                                           NameCase{"Project1.exe", true}, NameCase{"PROJECT1.EXE", true},
                                           NameCase{"/opt/Project1/kestrum", false},
                                           NameCase{"project1", false}, NameCase{"Project2", false},
                                           NameCase{"Project1x", false}, NameCase{"PROJECt1", false},
                                           NameCase{"Project", false}, NameCase{" Project1", false},
                                           NameCase{"kestrum", false}, NameCase{".Project1", false},
                                           NameCase{"", false}, NameCase{"/tmp/Project1/", false}));

// The project's version as the build states it, "2.0.6", written as the
// program shows a version: "Ver. 2.06".
std::string VersionOfTheBuild() {
    // For "2.0.6" the dots are at 1 and 3, which gives "2", "0" and "6"; the first dot is kept and
    // the second dropped.
    const std::string version = KESTRUM_PROJECT_VERSION;
    const std::size_t first = version.find('.'), second = version.find('.', first + 1);
    // An ASSERT cannot stand here, as it returns without a value and this function returns a
    // string. The code below therefore still runs after a failure; with the second dot missing,
    // second + 1 wraps to 0 and the whole version is appended.
    EXPECT_NE(second, std::string::npos) << version;
    return "Ver. " + version.substr(0, first) + "." + version.substr(first + 1, second - first - 1) +
           version.substr(second + 1);
}

TEST(VersionText, SignedMajorThenPlainMinorAndRevision) {
    EXPECT_EQ(VersionText(2, 0, 6), "Ver. 2.06");
    EXPECT_EQ(VersionText(1, 2, 3), "Ver. 1.23");
    // Minor and revision are joined without padding or a mark between them, so 10 and 0 read as
    // 100.
    EXPECT_EQ(VersionText(2, 10, 0), "Ver. 2.100");
}

TEST(VersionText, TheProgramShowsTheVersionOfItsBuild) {
    EXPECT_EQ(ProgramVersionText(), VersionOfTheBuild());
    EXPECT_EQ(VersionNumber(), KESTRUM_PROJECT_VERSION);
}

// The host is declared before the game because the game is built on it; members are destroyed in
// reverse order, so the host also outlives the game.
class StartUpTest : public ::testing::Test {
  protected:
    test::ScriptedHost host;
    Game g{host};
};

// The fields are first set away from their starting values, so that each check below proves a
// reset and not a value left alone. The path ends in a developer name, which is what turns
// DebugMode on.
TEST_F(StartUpTest, RunsItsStepsInOrder) {
    g.SuperDice = true;
    g.WaitUnit = 12;
    g.SoundOn = false;
    g.GameMode = 3;
    // A fresh game gives the first draw of a generator nobody seeded. The game under test has not
    // drawn yet, so without seeding its first draw would be this same number.
    const double unseeded = Game(host).Random();

    ASSERT_TRUE(StartUp(g, "/usr/games/Project1", false));

    EXPECT_TRUE(g.DebugMode);
    EXPECT_FALSE(g.SuperDice);
    EXPECT_EQ(g.WaitUnit, 5);
    EXPECT_TRUE(g.SoundOn);
    EXPECT_EQ(g.GameMode, 0);
    EXPECT_EQ(host.SplashText, VersionOfTheBuild());
    EXPECT_EQ(host.Log,
              (std::vector<std::string>{"splash: " + VersionOfTheBuild(), "load windows", "end splash"}));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_NE(g.Random(), unseeded) << "the generator is seeded from the clock";
    EXPECT_EQ(g.Cards[1].Name, "普通のサイコロ") << "the catalogue is built";
    EXPECT_EQ(g.RParts[1].size(), 100u) << "the random floor tables are built";
    EXPECT_EQ(g.DeckSize, (std::array<std::int16_t, 4>{30, 40, 60, 40}))
        << "the three deck sizes, and the deep tower's deck before its first stage";
}

TEST_F(StartUpTest, AnOrdinaryNameIsNoDeveloper) {
    // Set beforehand to show that an ordinary name switches the mode off and does not merely leave
    // it.
    g.DebugMode = true;
    ASSERT_TRUE(StartUp(g, "kestrum", false));
    EXPECT_FALSE(g.DebugMode);
}

// The last argument says that another copy is running. The wait unit of 12 survives, which shows
// that the refusal comes before the reset to 5.
TEST_F(StartUpTest, ASecondCopyShowsItsMessageAndDoesNothingElse) {
    g.WaitUnit = 12;
    EXPECT_FALSE(StartUp(g, "kestrum", true));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "Kestrumの二重起動は危険なのでできません>_<");
    EXPECT_EQ(host.Messages[0].Style, MsgOk);
    EXPECT_EQ(host.Messages[0].Caption, "Kestrum");
    EXPECT_EQ(host.Log.size(), 1u) << "no splash, no windows";
    EXPECT_EQ(g.WaitUnit, 12);
}

class ModeLoopTest : public StartUpTest {
  protected:
    // These tests skip StartUp, so the cards are loaded here and stage 1 gets a deck of 30 plain
    // dice to draw from.
    ModeLoopTest() {
        LoadCards(g);
        g.Play.StageNo = 1;
        for (int i = 0; i < 30; ++i)
            g.Play.PlayDeckList[i] = Card::NormalDice;
    }
    // What the windows did, without the messages and labels in between.
    std::vector<std::string> Windows() const {
        std::vector<std::string> shown;
        // A match at position 0 makes rfind a test for the start of the line, so "show " inside
        // some other text does not count.
        for (const std::string& line : host.Log)
            if (line.rfind("show ", 0) == 0 || line == "hide stage")
                shown.push_back(line);
        return shown;
    }
    test::StageProgram program{g};
    // The player's doings in the windows, as the windows' handlers would set
    // the mode.
    int HandCount() const {
        // A hand place holding 0 is empty.
        return static_cast<int>(
            std::count_if(g.Play.Hand.begin(), g.Play.Hand.end(), [](auto c) { return c != 0; }));
    }
    // The mode is copied into the closure, but the game is reached through this, so the action may
    // run only while the fixture lives.
    std::function<void()> Sets(std::int16_t mode) {
        return [this, mode] { g.GameMode = mode; };
    }
};

// Both ways out, 2 and 3, are played in one run: centre, stage, centre, stage, centre. That takes
// three centre actions and two stage actions, and the last centre action ends the loop with -1.
TEST_F(ModeLoopTest, EveryWayOutOfAStageLeadsBackToTheCentre) {
    for (std::int16_t end : {2, 3}) {
        host.CentreActions.push_back(Sets(1));
        host.StageActions.push_back(Sets(end));
    }
    host.CentreActions.push_back(Sets(-1));
    g.GameMode = 0;

    RunModeLoop(g);

    EXPECT_EQ(g.GameMode, -1);
    // A stage first appears without waiting so that it can be set up in view, is then hidden, and
    // is shown again for the player to act in.
    const std::vector<std::string> stage = {"show stage without waiting", "hide stage", "show stage"};
    std::vector<std::string> expected = {"show centre"};
    for (int pass = 0; pass < 2; ++pass) {
        expected.insert(expected.end(), stage.begin(), stage.end());
        expected.push_back("show centre");
    }
    EXPECT_EQ(Windows(), expected);
}

TEST_F(ModeLoopTest, AStageIsSetUpWhileItsWindowIsShown) {
    host.CentreActions.push_back(Sets(1));
    // The checks sit inside the action because it runs while the stage window is up: by then five
    // cards must have been dealt and SP must be 2.
    host.StageActions.push_back([this] {
        EXPECT_EQ(HandCount(), 5);
        EXPECT_EQ(g.Play.SP, 2);
        g.GameMode = 2;
    });
    host.CentreActions.push_back(Sets(-1));
    RunModeLoop(g);
    EXPECT_TRUE(host.DiceRolls.empty());
}

// No stage action is queued, so a modal stage window would fail as unscripted. The loop must
// return to the centre by itself, where the second action ends it.
TEST_F(ModeLoopTest, AStageThatCannotBeSetUpIsNotShownModally) {
    g.Play.StageNo = 14; // no map
    host.CentreActions.push_back(Sets(1));
    host.CentreActions.push_back(Sets(-1));
    RunModeLoop(g);
    EXPECT_EQ(Windows(), (std::vector<std::string>{"show centre", "show stage without waiting", "hide stage",
                                                   "show centre"}));
    EXPECT_EQ(host.Messages.size(), 1u) << "the map's refusal";
}

TEST_F(ModeLoopTest, TheCentreIsShownAgainWhileTheModeStaysZero) {
    // An action that does nothing leaves the mode at 0, as when a window closes without a choice.
    host.CentreActions.push_back([] {});
    host.CentreActions.push_back(Sets(-1));
    RunModeLoop(g);
    EXPECT_EQ(host.Log, (std::vector<std::string>{"show centre", "show centre"}));
}

// After -1 no centre may follow, and none is scripted: the single centre action is used up on the
// way in.
TEST_F(ModeLoopTest, QuittingFromAStageEndsTheLoopAtOnce) {
    host.CentreActions.push_back(Sets(1));
    host.StageActions.push_back(Sets(-1)); // the system closed Form1
    RunModeLoop(g);
    EXPECT_EQ(Windows(), (std::vector<std::string>{"show centre", "show stage without waiting", "hide stage",
                                                   "show stage"}));
}

TEST_F(ModeLoopTest, AnUnknownModeFallsBackToTheCentre) {
    g.GameMode = 5;
    host.CentreActions.push_back(Sets(-1));
    RunModeLoop(g);
    EXPECT_EQ(host.Log, (std::vector<std::string>{"show centre"}));
}

// With nothing queued, the first centre window makes the host record a failure and throw. The
// throw is what ends the loop, since no action would ever change the mode. It is caught inside the
// macro so that the recorded failure can still be compared with "Form0".
TEST_F(ModeLoopTest, AnUnscriptedWindowFailsTheTestLoudly) {
    bool threw = false;
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                RunModeLoop(g);
            } catch (const test::UnscriptedDialog&) {
                threw = true;
            }
        },
        "Form0");
    EXPECT_TRUE(threw);
}

// An answer or action the rules never took means the path the test scripted
// did not run: the host fails the test when it goes, naming what was left.
TEST(ScriptedHostTest, AnAnswerTheRulesNeverTookFailsTheTest) {
    // Host and game live inside the block because the host reports its leftovers when it is
    // destroyed, and that must happen before the macro counts failures. The centre action is taken
    // by the loop and so is not listed, while both yes/no answers and the stage action remain.
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedHost host;
            Game g(host);
            host.YesNoAnswers.push_back(ResultYes);
            host.YesNoAnswers.push_back(ResultNo);
            host.StageActions.push_back([] {});
            host.CentreActions.push_back([&] { g.GameMode = -1; });
            RunModeLoop(g);
        },
        "the test scripted answers the rules never took: 2 YesNoAnswers, 1 StageActions");
    // All taken, nothing is said; a standing answer is no queue.
    test::ScriptedHost host;
    Game g(host);
    host.YesNoAnswers = {ResultYes};
    host.TextPlayer = [](const test::PromptSeen&) { return std::optional<std::string>("x"); };
    EXPECT_TRUE(ConfirmQuit(g));
    EXPECT_TRUE(host.UnusedAnswers().empty());
}

// No keeps the mode at 0 and Yes makes it -1. Each call asks once, so two answers leave two
// messages.
TEST_F(StartUpTest, QuittingFromTheCentreAsksFirst) {
    host.YesNoAnswers = {ResultNo, ResultYes};
    EXPECT_FALSE(ConfirmQuit(g));
    EXPECT_EQ(g.GameMode, 0);
    EXPECT_TRUE(ConfirmQuit(g));
    EXPECT_EQ(g.GameMode, -1);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[1].Text, "ゲームを中断しますか？");
    EXPECT_EQ(host.Messages[1].Style, MsgQuestion | MsgYesNo);
    EXPECT_EQ(host.Messages[1].Caption, "出口");
}

class StartWithPlayersTest : public test::PlayerFixture {};

TEST_F(StartWithPlayersTest, TheFirstStartRegistersAndTheNextChoosesThePlayer) {
    // With the folder gone there is no player to choose, so the start has to go through the entry
    // window and make player1 anew.
    std::filesystem::remove_all(g.PlayerPath);
    host.SelAnswers = {{SelCommand1, 0}};
    host.EntryAnswers = {{true, "はじめ", 1}};
    g.GameMode = 3;
    ASSERT_TRUE(SelectStartingPlayer(g));
    EXPECT_EQ(g.GameMode, 0);
    EXPECT_EQ(g.PlayerPath, Data / "player1");
    host.YesNoAnswers = {ResultYes};
    g.Prog.Money = 4321;
    ASSERT_TRUE(ConfirmQuit(g));

    // The second game shares nothing with the first but the data folder, so the name and the money
    // can reach it only through saved files. No entry answer is queued: asking for a new player
    // again would fail the test.
    test::ScriptedHost nextHost;
    Game next(nextHost);
    next.Dirs.UserData = Data.path();
    next.Time.SetToday({2026, 12, 21});
    nextHost.SelAnswers = {{SelCommand1, 0}};
    ASSERT_TRUE(SelectStartingPlayer(next));
    EXPECT_EQ(nextHost.SelShown[0].Items[0], "はじめ");
    EXPECT_EQ(nextHost.SelShown[0].Selected, 0);
    EXPECT_EQ(next.PlayerName, "はじめ");
    EXPECT_EQ(next.Prog.Money, 4321) << "the exit saved the progress";
    EXPECT_EQ(next.Prog.PlayDays, 1);
    EXPECT_TRUE(nextHost.Messages.empty());
}

TEST_F(StartWithPlayersTest, QuittingInTheListEndsTheStart) {
    host.SelAnswers = {{SelCommand3, -1}};
    EXPECT_FALSE(SelectStartingPlayer(g));
}

// A folder standing where the temporary file should go makes the save fail on every try. Each exit
// then takes two answers, one to quit and one to quit without saving: Yes and No stay in the game,
// Yes and Yes leave it. The error between the two questions takes no answer from the queue.
TEST_F(StartWithPlayersTest, AnExitWhoseSaveFailsAsksAgain) {
    std::filesystem::create_directory(g.PlayerPath / "pdata.dat.tmp");
    host.YesNoAnswers = {ResultYes, ResultNo, ResultYes, ResultYes};
    EXPECT_FALSE(ConfirmQuit(g));
    EXPECT_EQ(g.GameMode, 0);
    // The style is masked because it may carry other bits beside the error sign.
    EXPECT_EQ(host.Messages[1].Style & MsgError, MsgError);
    EXPECT_EQ(host.Messages[2].Text, "進み具合を保存できませんでしたが、ゲームを終了しますか？");
    EXPECT_TRUE(ConfirmQuit(g));
    EXPECT_EQ(g.GameMode, -1);
}

} // namespace
} // namespace kestrum
