// The whole loop of a new player through the real files: registration, the
// starter from the shop, the stage entrance, stage 1 played to the goal, the
// centre again, the exit; then the program started afresh on the same folder
// finds the money, the cards, the deck and the cleared stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "cards/deck_storage.h"
#include "cards/piles.h"
#include "centre/centre.h"
#include "play/play_field.h"
#include "play/stage_program.h"
#include "play/turn.h"
#include "playerdata/select_player.h"
#include "shell/startup.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

// Sets a dice card whenever the main slot is empty, agrees to the dice
// button's questions and trashes the sixth card.
void PlayToTheEnd(Game& g, test::ScriptedHost& host) {
    PlayState& p = g.Play;
    for (int guard = 0; guard < 300 && g.GameMode == 1; ++guard) {
        if (p.DiceCard == 0)
            for (std::int16_t s = 0; s < HandSlots; ++s)
                if (g.Cards[p.Hand[s]].Kind == KindDice) {
                    LabelHandMouseDown(g, s, true);
                    break;
                }
        if (p.DiceCard == 0 || p.DeckTop < 0)
            host.YesNoAnswers.push_back(ResultYes);
        const bool sixCards = p.Hand[DrawSlot] != 0;
        if (sixCards)
            host.HandClicks.push_back({DrawSlot, MouseButton::Left});
        CommandDiceClick(g);
        // The sixth card is asked for at the end of the turn, unless the roll
        // reached the goal first.
        if (sixCards && !host.HandClicks.empty()) {
            EXPECT_NE(g.GameMode, 1) << "the turn ended without asking for the sixth card";
            host.HandClicks.clear();
        }
    }
}

class CentreLoopTest : public ::testing::Test {
  protected:
    void Start(Game& g) {
        g.Dirs.UserData = Data.path();
        g.Time.SetToday({2026, 12, 21});
        LoadCards(g);
    }
    test::TempFolder Data{"kestrum_loop"};
};

TEST_F(CentreLoopTest, ANewPlayerClearsStageOneAndFindsItAllAfterARestart) {
    std::int32_t money = 0;
    std::array<std::int16_t, 152> have{};
    std::array<std::int16_t, 60> deck{};
    std::array<std::int16_t, 17> progress{};
    {
        test::ScriptedHost host;
        Game g(host);
        test::StageProgram program(g);
        Start(g);
        g.Rng.Seed(20261221);
        g.PlayerName = "ゆう";
        ASSERT_TRUE(RegisterPlayer(g, 1));
        ASSERT_EQ(g.Prog.Money, 1000);

        host.CentreActions.push_back([&] {
            // The shop: the starter, its deck registered under the name asked.
            host.ShopAnswers = {{ShopButton::Buy, 1}, {ShopButton::Quit}};
            host.YesNoAnswers.push_back(ResultYes);
            host.PileClicks.push_back({-1});
            host.TextAnswers.push_back("はじめてのデッキ");
            EXPECT_FALSE(ClickCentre(g, 30, 200, MouseButton::Left));
            ASSERT_EQ(host.ShopsShown.at(0).List1.at(1), "スターター(800円)");
            EXPECT_EQ(g.Prog.Money, 200);
            EXPECT_EQ(g.Prog.Points, 8);
            // The stage entrance: stage 1 with that deck.
            host.StageSelAnswers.push_back({StageSelAction::In, "はじめてのデッキ"});
            EXPECT_TRUE(ClickCentre(g, 150, 170, MouseButton::Left));
            EXPECT_EQ(g.GameMode, 1);
            EXPECT_EQ(host.StageSelsShown.at(0).StageName, "ＫＭアイランド");
        });
        host.StageActions.push_back([&] { PlayToTheEnd(g, host); });
        host.CentreActions.push_back([&] {
            EXPECT_TRUE(g.Prog.StageCleared[1]) << "the goal was reached";
            host.YesNoAnswers.push_back(ResultYes);
            EXPECT_TRUE(ClickCentre(g, 160, 240, MouseButton::Left));
        });
        g.GameMode = 0;
        RunModeLoop(g);

        ASSERT_EQ(g.GameMode, -1);
        EXPECT_GT(g.Prog.Money, 200) << "the prize was paid";
        EXPECT_GE(g.Prog.Progress[0], 1) << "the player has a deck";
        money = g.Prog.Money;
        progress = g.Prog.Progress;
        have = g.Prog.HaveCount;
        deck = g.Decks.Deck(0, 1)->Cards;
        EXPECT_EQ(std::count(deck.begin(), deck.begin() + 30, Card::NormalDice), 18);
    }

    // The program starts again on the same folder.
    test::ScriptedHost host;
    Game g(host);
    Start(g);
    LoadPlayer(g, 1);
    // The files the game wrote read back whole: nothing is reported or kept aside.
    for (const auto& m : host.Messages)
        ADD_FAILURE() << "after the restart: " << m.Text;
    EXPECT_EQ(g.Prog.Money, money);
    EXPECT_EQ(g.Prog.Points, 8);
    EXPECT_EQ(g.Prog.HaveCount, have);
    EXPECT_TRUE(g.Prog.StageCleared[1]);
    EXPECT_TRUE(g.Prog.StageOpen[1]);
    EXPECT_EQ(g.Prog.Progress, progress);
    ASSERT_EQ(g.Decks.Count(0), 1);
    EXPECT_EQ(g.Decks.Deck(0, 1)->Name, "はじめてのデッキ");
    EXPECT_EQ(g.Decks.Deck(0, 1)->Cards, deck);
    EXPECT_EQ(g.StageDeckNo[1], 1);
}

} // namespace
} // namespace kestrum
