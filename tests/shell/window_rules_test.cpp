/*
 * Checks the rules behind the windows without any real window: which menus centre and stage show
 * on loading, what the menu switches set, and what closing a window does. The menu rules read
 * DebugMode, SuperDice and the unlock bits from the game and return a struct to compare. The close
 * rules take a flag telling whether the player closed the window, return whether it may close, and
 * leave the next mode in GameMode.
 */
#include <gtest/gtest.h>

#include "playerdata/progress_slots.h"
#include "shell/game.h"
#include "shell/window_rules.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

class WindowRulesTest : public ::testing::Test {
  protected:
    test::ScriptedHost host;
    Game g{host};
};

struct StageMenuCase {
    bool Debug, SuperDice;
    int Unlocks;
    StageMenus Shown;
    // Names the inputs in a failure, since the struct would otherwise be printed as bytes.
    friend void PrintTo(const StageMenuCase& c, std::ostream* os) {
        *os << "debug" << c.Debug << "_super" << c.SuperDice << "_unlocks" << c.Unlocks;
    }
};

// The parameter interface is mixed in alone because TestWithParam would bring a second
// ::testing::Test base beside the fixture's.
class StageMenusTest : public WindowRulesTest, public ::testing::WithParamInterface<StageMenuCase> {};

// Bit 1 shows the secret cards and bit 2 the rally, while bit 4 shows nothing: 6 is 4 + 2 and
// gives the rally alone. The super dice tick needs developer mode as well, so SuperDice without it
// leaves all four fields false.
TEST_P(StageMenusTest, FollowTheDeveloperModeAndTheUnlockBits) {
    const StageMenuCase& c = GetParam();
    g.DebugMode = c.Debug;
    g.SuperDice = c.SuperDice;
    g.Prog.Progress[ProgressSlot::Unlocks] = static_cast<std::int16_t>(c.Unlocks);
    EXPECT_EQ(StageMenusOnLoad(g), c.Shown);
}

// {developer menu, super dice checked, secret cards, rally}
INSTANTIATE_TEST_SUITE_P(Cases, StageMenusTest,
                         ::testing::Values(StageMenuCase{false, false, 0, {false, false, false, false}},
                                           StageMenuCase{false, true, 0, {false, false, false, false}},
                                           StageMenuCase{true, false, 0, {true, false, false, false}},
                                           StageMenuCase{true, true, 0, {true, true, false, false}},
                                           StageMenuCase{false, false, 1, {false, false, true, false}},
                                           StageMenuCase{false, false, 2, {false, false, false, true}},
                                           StageMenuCase{false, false, 3, {false, false, true, true}},
                                           StageMenuCase{false, false, 4, {false, false, false, false}},
                                           StageMenuCase{true, false, 6, {true, false, false, true}},
                                           StageMenuCase{false, false, 7, {false, false, true, true}}));

TEST_F(WindowRulesTest, TheCentreShowsItsDeveloperSwitchOnlyInDeveloperModeAndNeverTheUnlocks) {
    g.Prog.Progress[ProgressSlot::Unlocks] = 3; // unlocked, yet not in the centre's menus
    g.DebugMode = false;
    EXPECT_EQ(CentreMenusOnLoad(g), (CentreMenus{false, true, false, false}));
    g.DebugMode = true;
    EXPECT_EQ(CentreMenusOnLoad(g), (CentreMenus{true, true, false, false}));
}

TEST_F(WindowRulesTest, TheMenuSwitchesSetTheGame) {
    SetDeveloperMode(g, true);
    EXPECT_TRUE(g.DebugMode);
    SetDeveloperMode(g, false);
    EXPECT_FALSE(g.DebugMode);
    SetSuperDice(g, true);
    EXPECT_TRUE(g.SuperDice);
    SetSuperDice(g, false);
    EXPECT_FALSE(g.SuperDice);
}

// A close that is not the player's ends the program without a question (the
// scripted host fails on any message box it was not given an answer for).
TEST_F(WindowRulesTest, TheSystemClosingEitherWindowEndsTheProgramWithoutAQuestion) {
    // Both functions have the same signature, so one loop can run them. The stage number must stay
    // 20 here, whereas giving up puts it back to 1.
    for (auto close : {CloseCentre, CloseStage}) {
        g.GameMode = 1;
        g.Play.StageNo = 20;
        EXPECT_TRUE(close(g, false));
        EXPECT_EQ(g.GameMode, -1);
        EXPECT_EQ(g.Play.StageNo, 20);
    }
    EXPECT_TRUE(host.Messages.empty());
}

// A No keeps the window open and the mode untouched; the same close asked again with Yes ends the
// program.
TEST_F(WindowRulesTest, ThePlayerClosingTheCentreAsksWhetherToStop) {
    host.YesNoAnswers = {ResultNo, ResultYes};
    EXPECT_FALSE(CloseCentre(g, true));
    EXPECT_EQ(g.GameMode, 0);
    EXPECT_TRUE(CloseCentre(g, true));
    EXPECT_EQ(g.GameMode, -1);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Caption, "出口");
}

TEST_F(WindowRulesTest, ThePlayerClosingThePlayWindowAsksWhetherToPutTheStageAsideOrGiveUp) {
    g.GameMode = 1;
    g.Play.StageNo = 20;
    // Answers are positions in the list of choices, counted from 0: 2 is cancel, which keeps the
    // window and mode 1, and 1 is giving up, which closes it with mode 2 and stage 1.
    host.ChoiceAnswers = {2, 1}; // キャンセル, ギブアップ
    EXPECT_FALSE(CloseStage(g, true));
    EXPECT_EQ(g.GameMode, 1);
    EXPECT_TRUE(CloseStage(g, true));
    EXPECT_EQ(g.GameMode, 2);
    EXPECT_EQ(g.Play.StageNo, 1);
    ASSERT_EQ(host.ChoicesAsked.size(), 2u);
    EXPECT_EQ(host.ChoicesAsked[0],
              "中断: すごろくをどうしますか？ [中断して後で続ける|ギブアップ|キャンセル]");
    // The three-way question goes through ChoicesAsked, so no message box may appear beside it.
    EXPECT_TRUE(host.Messages.empty());
}

} // namespace
} // namespace kestrum
