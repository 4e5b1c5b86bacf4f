/*
 * Runs the dice settings dialog without a window, from the play state to the window's texts and
 * back. DiceSettingOnLoad fills a DiceSettingWindow from the dice fields, and MnuDiceClick opens
 * it and applies what was pressed. The scripted host supplies the presses, an action with an
 * optional edit of the window, and keeps in DiceSettingsShown the window as it stood before each
 * press. So entry 0 is the dialog as opened, and entry 1 shows what the first press did.
 */
#include "play/dice_setting.h"

#include <gtest/gtest.h>

#include "play/dice.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

class DiceSettingTest : public ::testing::Test {
  protected:
    test::ScriptedHost host;
    Game g{host};
    PlayState& p = g.Play;
};

TEST(DiceSettingKinds, SevenKindsInTheOrderOfTheOptions) {
    const auto& kinds = DiceSettingKinds();
    ASSERT_EQ(kinds.size(), 7u);
    // The position in this list is the number the window's Kind field holds: cherry is at 5 here,
    // and a cherry dice opens the dialog with Kind 5 below. Moving an entry changes what a chosen
    // number means.
    const std::int16_t expected[] = {0,
                                     DiceKindOneOrEight,
                                     DiceKindGhost,
                                     DiceKindIrodori,
                                     DiceKindDream,
                                     DiceKindCherry,
                                     DiceKindLoveDream};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(kinds[i].Kind, expected[i]) << i;
    EXPECT_STREQ(kinds[5].Caption, "さくらんぼ");
    EXPECT_STREQ(kinds[6].Caption, "I love dream");
}

TEST_F(DiceSettingTest, TheDialogOpensOnTheDiceOfTheTurn) {
    p.DiceNum = 2;
    p.DiceMin = 1;
    p.DiceMax = 8;
    p.DicePlus = -3;
    p.DiceRate = 0.25f;
    p.DiceSeal = 4;
    p.DiceZorome = true;
    p.DiceKind = DiceKindCherry;
    p.DiceCherry = true;
    p.DiceParity = 2;
    const DiceSettingWindow w = DiceSettingOnLoad(g);
    EXPECT_EQ(w, (DiceSettingWindow{"2", "1", "8", "-3", "0.25", "4", true, 5, 2}));
    // A kind the dialog does not offer shows as the normal one.
    p.DiceKind = DiceKindGravity;
    p.DiceSeal = NoFace;
    EXPECT_EQ(DiceSettingOnLoad(g).Kind, 0);
    EXPECT_EQ(DiceSettingOnLoad(g).Text6, "-32767");
}

TEST_F(DiceSettingTest, CherryDiceStayPairsThroughOk) {
    p.DiceKind = DiceKindCherry;
    p.DiceCherry = true;
    // An empty edit presses Ok on the window just as it was opened, so whatever loading got wrong
    // would be written back to the dice.
    host.DiceSettingPresses = {{DiceSettingAction::Ok, {}}};
    MnuDiceClick(g);
    EXPECT_EQ(host.DiceSettingsShown.at(0).Kind, 5) << "さくらんぼ chosen";
    EXPECT_TRUE(p.DiceCherry);
    EXPECT_EQ(p.DiceKind, DiceKindCherry);
    // Another kind ends the pairs.
    host.DiceSettingPresses = {{DiceSettingAction::Ok, [](DiceSettingWindow& w) { w.Kind = 1; }}};
    MnuDiceClick(g);
    EXPECT_FALSE(p.DiceCherry);
    EXPECT_EQ(p.DiceKind, DiceKindOneOrEight);
}

TEST_F(DiceSettingTest, NoSealThenOkRemovesTheSeal) {
    p.DiceSeal = 3;
    // The seal travels through the text: the first press puts the number of NoFace into Text6, and
    // Ok reads it back from there.
    host.DiceSettingPresses = {{DiceSettingAction::NoSeal, {}}, {DiceSettingAction::Ok, {}}};
    MnuDiceClick(g);
    EXPECT_EQ(host.DiceSettingsShown.at(1).Text6, "-32767");
    EXPECT_EQ(p.DiceSeal, NoFace);
}

TEST_F(DiceSettingTest, TheRateButtonsActAtOnceAndOkReadsTheRest) {
    // The rate goes from 1 to 0.5, 0.25, -0.25 and -0.5, one step for each button, before Ok.
    host.DiceSettingPresses = {
        {DiceSettingAction::Halve, [](DiceSettingWindow& w) { w.Text1 = "3"; }},
        {DiceSettingAction::Halve, {}},
        {DiceSettingAction::Negate, {}},
        {DiceSettingAction::Double, {}},
        {DiceSettingAction::Ok,
         [](DiceSettingWindow& w) {
             w.Text2 = " 2";
             w.Text3 = "5.5";
             // Text that is no number counts as 0, which DicePlus shows below.
             w.Text4 = "abc";
             w.Text5 = "100"; // shown only, never read
             w.Check1 = true;
             w.Parity = 1;
         }},
    };
    MnuDiceClick(g);
    ASSERT_EQ(host.DiceSettingsShown.size(), 5u);
    EXPECT_EQ(host.DiceSettingsShown[1].Text5, "0.5");
    EXPECT_EQ(host.DiceSettingsShown[1].Text1, "3") << "what was typed stays";
    EXPECT_EQ(host.DiceSettingsShown[3].Text5, "-0.25");
    EXPECT_FLOAT_EQ(p.DiceRate, -0.5f);
    EXPECT_EQ(p.DiceNum, 3);
    EXPECT_EQ(p.DiceMin, 2);
    EXPECT_EQ(p.DiceMax, 6) << "5.5 rounds to the even 6";
    EXPECT_EQ(p.DicePlus, 0);
    EXPECT_TRUE(p.DiceZorome);
    EXPECT_EQ(p.DiceParity, ParityOdd);
    // The dice text of the play field is shown again.
    EXPECT_FALSE(host.Label({"LabelDiceStatus"}).empty());
}

} // namespace
} // namespace kestrum
