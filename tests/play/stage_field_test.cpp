// The play field's handlers, as the window's clicks reach them.
#include "play/play_field.h"

#include "board/board_view.h"
#include "board/laid_board.h"
#include "cards/card_numbers.h"
#include "play/stage_fixture.h"
#include "play/stage_program.h"

namespace kestrum {
namespace {

using test::StageFixture;

class FieldTest : public StageFixture {
  protected:
    // Start, two squares and the goal fill columns 1 to 4. The five equal cards in the draw pile
    // make any card a test adds stand out.
    FieldTest() {
        test::LayBoard(g, {"S[[G"});
        DeckOfCopies(5, Card::Shield);
    }
};

TEST_F(FieldTest, RecycleWhileUsesAreLeft) {
    g.Play.RecycleLeft = 2;
    TrashOf({Card::Blind, Card::Express});
    CommandReinClick(g);
    EXPECT_EQ(g.Play.RecycleLeft, 1);
    EXPECT_EQ(host.Buttons["CommandRein"].Caption, "再生(&R) 1");
    EXPECT_EQ(Trash().size(), 0u);
    // Both sides are sorted, so the order in which the deck comes out does not matter: five cards
    // plus two from the trash.
    EXPECT_EQ(Sorted(Deck()), Sorted({Card::Shield, Card::Shield, Card::Shield, Card::Shield, Card::Shield,
                                      Card::Blind, Card::Express}));

    // With an empty trash nothing would come back, and the use is kept.
    CommandReinClick(g);
    EXPECT_EQ(g.Play.RecycleLeft, 1);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Caption, "再生不能");

    g.Play.RecycleLeft = 0;
    // A card lies in the trash again, so the refusal can come only from the missing uses, and the
    // card has to stay there.
    TrashOf({Card::Blind});
    CommandReinClick(g);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[1].Text, "再生回数が残っていません");
    EXPECT_EQ(host.Messages[1].Style, MsgError);
    EXPECT_EQ(host.Messages[1].Caption, "再生不能");
    EXPECT_EQ(Trash().size(), 1u);
}

TEST_F(FieldTest, ARightClickShowsTheCardAndNeverPlaysIt) {
    g.Play.SP = 5;
    HandOf({Card::NormalDice, Card::Shield});
    // The last argument is true for a left click. Here it is false: the card's window opens, and
    // neither the SP nor the dice card changes.
    EXPECT_FALSE(LabelHandMouseDown(g, 0, false));
    EXPECT_EQ(g.Play.DiceCard, 0);
    EXPECT_EQ(g.Play.SP, 5);
    ASSERT_EQ(host.CardInfosShown.size(), 1u);
    EXPECT_EQ(host.CardInfosShown[0].Name, "普通のサイコロ");

    EXPECT_FALSE(LabelHandMouseDown(g, 0, true));
    EXPECT_EQ(g.Play.DiceCard, Card::NormalDice);
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Shield}));

    LabelDiceCardClick(g);
    LabelSubDiceCardClick(g); // empty: no window
    ASSERT_EQ(host.CardInfosShown.size(), 2u);
    EXPECT_EQ(host.CardInfosShown[1].Name, "普通のサイコロ");
}

TEST_F(FieldTest, DeveloperLabelsDoNothingForAPlayer) {
    g.Play.SP = 7;
    // On stage 20 the hand label would ask for a card in developer mode, so its silence here comes
    // from DebugMode being off and not from the stage.
    g.Play.StageNo = 20;
    LabelSPClick(g);
    LabelTurnClick(g);
    LabelHandTopClick(g);
    LabelDeckTopClick(g);
    EXPECT_TRUE(host.Prompts.empty());
    EXPECT_TRUE(host.PilesShown.empty());
    EXPECT_EQ(Label("LabelSP"), " 7SP") << "the SP are shown in every mode";
}

TEST_F(FieldTest, DeveloperLabelsSetSpAndPutCardsInTheTowerDeck) {
    g.DebugMode = true;
    g.Play.SP = 7;
    // The second answer is no text at all, which sets the SP to 0 instead of keeping the 12.
    host.TextAnswers = {"12", std::nullopt};
    LabelSPClick(g);
    EXPECT_EQ(g.Play.SP, 12);
    EXPECT_EQ(Label("LabelSP"), " 12SP");
    EXPECT_EQ(host.Prompts[0].Prompt, "SPを何ポイントにしますか？");
    EXPECT_EQ(host.Prompts[0].Title, "禁断のＳＰ設定（ぉ");
    EXPECT_EQ(host.Prompts[0].Default, "7");
    LabelSPClick(g);
    EXPECT_EQ(g.Play.SP, 0) << "an empty answer";

    LabelHandTopClick(g); // stage 1: nothing
    EXPECT_EQ(host.Prompts.size(), 2u);
    g.Play.StageNo = 20;
    g.DeckSize[3] = 20;
    // Card 44 is taken, which raises the size from 20 to 21 and puts the card at the end of the
    // draw pile. 152 is refused and leaves both as they are.
    host.TextAnswers = {"44", "152"};
    LabelHandTopClick(g);
    LabelHandTopClick(g);
    EXPECT_EQ(host.Prompts[2].Prompt, "デッキに入れたいカードNo.？");
    EXPECT_EQ(host.Prompts[2].Title, "デバッグ専用カードゲットモード（ばきゅ");
    EXPECT_EQ(g.DeckSize[3], 21) << "152 is no card";
    EXPECT_EQ(Deck().back(), Card::Shinkansen);

    host.PileClicks = {{-1}};
    LabelDeckTopClick(g);
    ASSERT_EQ(host.PilesShown.size(), 1u);
}

TEST_F(FieldTest, TheDeveloperFloorMustExist) {
    g.DebugMode = true;
    test::StageProgram program(g, {"1", "1_3"});
    // The base is the map's path without its extension; the map of floor 3 adds _3 to it.
    g.Play.MapBase = program.Map("1").replace_extension().string();
    // 2 is refused, so the next prompt still offers floor 1. 3 is taken, and the refused 0 then
    // leaves the floor at 3.
    host.TextAnswers = {"2", "3", "0"};
    for (int i = 0; i < 3; ++i)
        LabelTurnClick(g);
    EXPECT_EQ(g.Play.Floor, 3) << "floor 2 has no map, 0 is no floor";
    EXPECT_EQ(host.Prompts[0].Prompt, "何階にワープしましょうか？(^^;");
    EXPECT_EQ(host.Prompts[0].Title, "禁断の階数設定（蹴");
    EXPECT_EQ(host.Prompts[1].Default, "1");
}

TEST_F(FieldTest, ABoardPickWaitsForASquareThatMayBeCleared) {
    SetBoardPickMode(g, true);
    EXPECT_FALSE(host.Buttons["CommandDice"].Enabled);
    EXPECT_TRUE(host.PickCursor);
    // The extra 3 pixels put the click inside the square and not on its corner. The goal may not
    // be cleared, so the pick goes on waiting and the dice button stays disabled.
    Picture1MouseDown(g, MasuPixelAt(4) + 3, MasuPixelAt(1) + 3); // the goal
    Picture1MouseDown(g, 2, 2);                                   // off the playing area
    EXPECT_TRUE(g.Play.BoardPickMode);
    EXPECT_FALSE(host.Buttons["CommandDice"].Enabled);
    Picture1MouseDown(g, MasuPixelAt(2) + 3, MasuPixelAt(1) + 3);
    EXPECT_FALSE(g.Play.BoardPickMode);
    EXPECT_TRUE(host.Buttons["CommandDice"].Enabled);
    EXPECT_FALSE(host.PickCursor);
}

TEST_F(FieldTest, TheDeckAndTheTrashAreShownToLookAt) {
    g.Play.PlayDeckName = "デッキ1";
    // One press of the button for each of the two windows, as a viewing window closes by nothing
    // else.
    host.PileClicks = {{-1}, {-1}};
    MnuDeckClick(g);
    CommandViewTrashClick(g);
    ASSERT_EQ(host.PilesShown.size(), 2u);
    EXPECT_EQ(host.PilesShown[0].Prompt, "デッキ1");
    EXPECT_TRUE(host.PilesShown[0].ViewOnly);
    EXPECT_TRUE(host.PilesShown[1].ViewOnly);
}

} // namespace
} // namespace kestrum
