/*
 * Plays single turns through PlayTurn, the dice button and the give-up question, and checks what
 * each leaves in the play state, the piles, the labels and the host's record. A turn runs from the
 * roll or pass through the turn end into the start of the next one, so one call shows both what
 * the old turn cost and what the new one pays and draws. PlayTurn with true goes on without the
 * penalty of a pass even when no dice card is set, which lets a test look at the turn start alone.
 * Questions met on the way take their answers from the queue filled beforehand.
 */
#include "play/turn.h"

#include <ostream>

#include "board/laid_board.h"
#include "cards/card_numbers.h"
#include "cards/piles.h"
#include "play/field_labels.h"
#include "play/message_panel.h"
#include "play/stage_fixture.h"
#include "shell/sound_numbers.h"

namespace kestrum {
namespace {

using test::StageFixture;

TEST(TurnLabels, TurnAndSpTexts) {
    // The number is set to the right in three places and a longer one is written in full, so 1000
    // simply makes the label wider.
    const std::pair<std::int16_t, const char*> turns[] = {
        {1, "Turn  1"}, {12, "Turn 12"}, {123, "Turn123"}, {1000, "Turn1000"}, {32767, "Turn32767"}};
    for (const auto& [turn, text] : turns)
        EXPECT_EQ(TurnText(turn), text) << turn;
    // The first character is the place of the sign: a space for zero and above, a minus below.
    EXPECT_EQ(SpText(12), " 12SP");
    EXPECT_EQ(SpText(0), " 0SP");
    EXPECT_EQ(SpText(-3), "-3SP");
}

class TurnTest : public StageFixture {
  protected:
    TurnTest() {
        // One straight row, so that a roll of n takes the piece from column 1 to column 1 + n. The
        // longest walk in these tests is 13 squares.
        test::LayBoard(g, {"S[[[[[[[[[[[[[[[[[[["});
        // Enough cards that a few draws and passes do not empty the pile; tests of the empty pile
        // replace it with DeckOf({}).
        DeckOfCopies(20, Card::Shield);
    }
    // A dice card in the main slot whose every roll shows `face`.
    void DiceShowing(std::int16_t face) {
        g.Play.DiceCard = Card::NormalDice;
        g.Play.DiceLeft = 50;
        // Equal bounds leave the dice one possible face, so the tests need no seed. Tests with
        // several rolls call this again before each of them.
        g.Play.DiceMin = g.Play.DiceMax = face;
    }
};

// ---- the SP income at the start of a turn

struct IncomeCase {
    const char* What;
    std::int16_t Stage;
    bool Pass; // the turn before was a pass (no dice card)
    std::int16_t SpBefore;
    bool Rest, EnergyBurn, NoSpGain;
    std::int16_t SpAfter;
};
void PrintTo(const IncomeCase& c, std::ostream* os) {
    *os << c.What;
}

class IncomeTest : public TurnTest, public ::testing::WithParamInterface<IncomeCase> {};

TEST_P(IncomeTest, TheTurnStartPaysAsTheTurnWent) {
    const IncomeCase& c = GetParam();
    g.Play.StageNo = c.Stage;
    g.Play.SP = c.SpBefore;
    g.Play.Rest = c.Rest;
    g.Play.EnergyBurn = c.EnergyBurn;
    g.Play.NoSpGain = c.NoSpGain;
    // No dice card is set here, so false makes the turn a pass with its penalty, while true goes
    // straight on to the next turn start.
    if (c.Pass) {
        PlayTurn(g, false);
        EXPECT_EQ(Deck().size(), 20u - 2 - 1) << "a pass trashes two cards, then the turn's draw";
    } else {
        PlayTurn(g, true);
    }
    EXPECT_EQ(g.Play.SP, c.SpAfter);
    EXPECT_EQ(Label("LabelSP"), SpText(c.SpAfter));
    EXPECT_FALSE(g.Play.Rest);
}

// A normal turn pays 2 and stage 12 pays 5; a rest adds 4, so 0 becomes 6. A pass pays 1 from 0 SP
// and nothing from 7, but the rest still adds its 4: 0 becomes 5 and 7 becomes 11. Energy burn
// sets 9 to 0 and NoSpGain leaves 9 as it was, both in spite of a rest. In the last case 32765 + 5
// + 4 would be 32774, so the sum stops at 32767, the largest 16-bit value.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncomeTest,
    ::testing::Values(IncomeCase{"Normal", 1, false, 3, false, false, false, 5},
                      IncomeCase{"StageTwelve", 12, false, 3, false, false, false, 8},
                      IncomeCase{"RestAddsFour", 1, false, 0, true, false, false, 6},
                      IncomeCase{"PassFromZero", 1, true, 0, false, false, false, 1},
                      IncomeCase{"PassKeepsSeven", 1, true, 7, false, false, false, 7},
                      IncomeCase{"PassFromZeroWithRest", 1, true, 0, true, false, false, 5},
                      IncomeCase{"PassKeepsSevenWithRest", 1, true, 7, true, false, false, 11},
                      IncomeCase{"EnergyBurnEmptiesAndPaysNothing", 1, false, 9, true, true, false, 0},
                      IncomeCase{"EnergyBurnAfterAPass", 1, true, 9, false, true, false, 0},
                      IncomeCase{"NoSpGain", 1, false, 9, true, false, true, 9},
                      IncomeCase{"NoOverflow", 12, false, 32765, true, false, false, 32767}));

// ---- the draw and deck-out

TEST_F(TurnTest, DeckOutEndsTheStageAtTheNextDraw) {
    DeckOf({});
    PlayTurn(g, true);
    EXPECT_EQ(g.GameMode, 3);
    EXPECT_EQ(g.Prog.PlayCount, 1);
    EXPECT_EQ(host.Sounds, (std::vector<int>{Sound::GameOver}));
    EXPECT_EQ(Label("LabelMsg"), "山札切れにつきゲームオーバー;_;");
    EXPECT_EQ(Look("LabelMsg").Fore, MsgRed);
    EXPECT_EQ(host.Waits.back(), (test::WaitSeen{100, 5}));
    EXPECT_EQ(g.Play.SP, 0) << "a lost stage pays no SP";
}

TEST_F(TurnTest, RocksHoldTheDrawForThreeTurnsOfAnEmptyPile) {
    DeckOf({});
    // While the rocks last, the turn start draws nothing, and so an empty pile goes unnoticed.
    // Three turns use them up and the fourth reaches the draw, which makes turn 1 + 4 = 5. The
    // passes also find nothing to trash and must not end the stage by that.
    g.Play.RockTurns = 3;
    host.YesNoAnswers = {ResultYes, ResultYes, ResultYes, ResultYes}; // the pass, four times
    for (int turn = 0; turn < 3; ++turn) {
        CommandDiceClick(g);
        EXPECT_EQ(g.GameMode, 1) << "turn " << turn;
    }
    EXPECT_TRUE(CommandDiceClick(g)) << "the window is hidden";
    EXPECT_EQ(g.GameMode, 3);
    EXPECT_FALSE(host.StageVisible);
    EXPECT_EQ(g.Play.TurnNo, 5);
}

TEST_F(TurnTest, InDeveloperModeAnEmptyPileAsksToGoOn) {
    g.DebugMode = true;
    DeckOf({});
    // Yes goes on with the turn start and its 2 SP, no ends the stage in mode 3. Unlike an
    // ordinary deck-out, this end is not counted as a play and makes no sound.
    host.YesNoAnswers = {ResultYes, ResultNo};
    PlayTurn(g, true);
    EXPECT_EQ(g.GameMode, 1);
    EXPECT_EQ(g.Play.SP, 2) << "going on without a draw";
    EXPECT_EQ(host.Messages[0].Text, "山札切れ。まだ続ける？");
    EXPECT_EQ(host.Messages[0].Caption, "山札切れ");
    PlayTurn(g, true);
    EXPECT_EQ(g.GameMode, 3);
    EXPECT_EQ(g.Prog.PlayCount, 0);
    EXPECT_TRUE(host.Sounds.empty());
}

TEST_F(TurnTest, TheContractTrashesBeforeTheDrawAndTheOmenAfterIt) {
    // The last card named is the top of the pile. The contract takes Change and then Blind, the
    // draw gets Shield, and Express is left for the second turn below.
    DeckOf({Card::Express, Card::Shield, Card::Blind, Card::Change});
    g.Play.ContractTrash = 2;
    PlayTurn(g, true);
    EXPECT_EQ(Trash(), (std::vector<std::int16_t>{Card::Change, Card::Blind}));
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Shield}));

    g.Play.ContractTrash = 0;
    HandOf({Card::Joker});
    // The omen needs its dice in the slot at the turn start. The Joker already in the hand shows
    // that the card just drawn is the one taken.
    g.Play.DiceCard = Card::OmenDiceCursed;
    PlayTurn(g, true);
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Joker}));
    EXPECT_EQ(Trash().back(), Card::Express) << "the drawn card is trashed";
}

// ---- the roll, the carry and the hand limit

TEST_F(TurnTest, TheDayAfterTomorrowCarriesTwoRollsAndAFifthMore) {
    g.Play.DatTurns = 2;
    DiceShowing(5);
    PlayTurn(g, false);
    EXPECT_EQ(g.Play.DiceCarry, 5);
    EXPECT_EQ(g.Play.KomaX, 1);
    DiceShowing(4);
    PlayTurn(g, false);
    EXPECT_EQ(g.Play.DiceCarry, 10) << "9 carried, and at the third turn start 9 x 1.2 rounded down";
    DiceShowing(3);
    // The 10 carried and the 3 rolled are walked together, 13 squares, and the carry is empty
    // again.
    PlayTurn(g, false);
    EXPECT_EQ(g.Play.KomaX, 1 + 13);
    EXPECT_EQ(g.Play.DiceCarry, 0);
    EXPECT_EQ(g.Play.TurnNo, 4);
}

TEST_F(TurnTest, TheCarryGrowsByAFifthRoundedDownEvenWhenItGoesBack) {
    // Rounding goes down and not towards zero, which shows only below zero: -7 x 1.2 is -8.4 and
    // becomes -9, -1 becomes -2. Cutting off the fraction would give -8 and -1.
    const std::pair<std::int16_t, std::int16_t> carries[] = {{5, 6},   {9, 10},  {4, 4},   {0, 0},
                                                             {-5, -6}, {-7, -9}, {-1, -2}, {-10, -12}};
    for (const auto& [before, after] : carries) {
        // Each turn start draws a card, so without this the eight cases would fill the hand up.
        HandOf({});
        g.Play.DatTurns = 1; // its last turn ends now
        g.Play.DiceCarry = before;
        PlayTurn(g, true);
        EXPECT_EQ(g.Play.DatTurns, 0);
        EXPECT_EQ(g.Play.DiceCarry, after) << before;
    }
}

TEST_F(TurnTest, AChargeOrThePatienceDiceKeepsTheRoll) {
    // The charge holds back one roll and is then used up: 4 is carried, and the next roll of 2
    // walks 6.
    g.Play.ChargeUp = true;
    DiceShowing(4);
    PlayTurn(g, false);
    EXPECT_EQ(g.Play.KomaX, 1);
    EXPECT_EQ(g.Play.DiceCarry, 4);
    EXPECT_FALSE(g.Play.ChargeUp);
    DiceShowing(2);
    PlayTurn(g, false);
    EXPECT_EQ(g.Play.KomaX, 1 + 6);
}

TEST_F(TurnTest, ASixthCardMustBeTrashedAtTheTurnEnd) {
    HandOf({Card::Shield, Card::Express, Card::Blind, Card::Change, Card::Cancel, Card::Shuffle});
    DiceShowing(1);
    // Slots count from 0, so the click on 2 picks the third card, Blind. The limit of five is
    // enforced before the new turn's draw, which is why six cards in the hand are right again
    // afterwards.
    host.HandClicks = {{2, MouseButton::Left}};
    PlayTurn(g, false);
    ASSERT_EQ(host.HandsShown.size(), 1u);
    EXPECT_EQ(host.HandsShown[0].Caption, "手札制限オーバー");
    EXPECT_EQ(host.HandsShown[0].Prompt, "手札が１枚多いのでトラッシュしてください");
    EXPECT_EQ(Trash(), (std::vector<std::int16_t>{Card::Blind}));
    EXPECT_EQ(HandCards().size(), 6u) << "five kept and the new turn's card";
    EXPECT_EQ(Label("LabelTurn"), "Turn  2");
}

// ---- what runs out at the start of a turn

TEST_F(TurnTest, StatesRunOutInTheirOrder) {
    PlayState& p = g.Play;
    p.ShieldTurns = 2;
    p.ShieldKind = 3;
    // The three "next" flags turn into the states themselves and are cleared. The sweets then cure
    // the bad luck that has just begun; in the other order Unhappy would still be true at the end.
    p.PitEscapeNext = true;
    p.HappyNext = true;
    p.UnhappyNext = true;
    p.SweetsTurns = 1; // the cure runs after the "next" states took over
    p.StepCount3 = 7;
    p.Elgiza = true;
    p.EnergySaver = true;
    p.LuckyStar = true;
    p.RerollChance = 2;
    PlayTurn(g, true);
    EXPECT_EQ(p.ShieldTurns, 1);
    EXPECT_EQ(p.ShieldKind, 0);
    EXPECT_TRUE(p.PitEscape);
    EXPECT_TRUE(p.Happy);
    EXPECT_FALSE(p.Unhappy);
    EXPECT_FALSE(p.PitEscapeNext || p.HappyNext || p.UnhappyNext);
    EXPECT_EQ(p.SweetsTurns, 0);
    EXPECT_EQ(p.StepCount3, 1);
    EXPECT_EQ(p.MagicSealTurns, -1);
    EXPECT_FALSE(p.Elgiza || p.EnergySaver || p.LuckyStar);
    EXPECT_EQ(p.RerollChance, 0);
}

TEST_F(TurnTest, CouponsGiveTwoDiceForThreeTurnsAndReservationsTheirTrain) {
    // The turn the card was played in counts as the first of the three, so only two of the
    // following turn starts give two dice and the third goes back to one.
    g.Play.CouponTurns = 3;
    g.Play.DiceNum = 2; // the card's own turn
    std::vector<std::int16_t> dice;
    host.YesNoAnswers = {ResultYes, ResultYes, ResultYes};
    for (int turn = 0; turn < 3; ++turn) {
        CommandDiceClick(g);
        dice.push_back(g.Play.DiceNum);
    }
    EXPECT_EQ(dice, (std::vector<std::int16_t>{2, 2, 1}));

    // Express as a reservation adds no dice; it is still used up and, like the others, leaves the
    // turns of the IC card untouched.
    const std::pair<std::int16_t, std::int16_t> reserved[] = {
        {Card::LimitedExpress, 3}, {Card::Shinkansen, 4}, {Card::Linear, 5}, {Card::Express, 1}};
    for (const auto& [card, num] : reserved) {
        g.Play.DiceNum = 1;
        g.Play.ReservedCard = card;
        g.Play.IcCardTurns = 3;
        PlayTurn(g, true);
        EXPECT_EQ(g.Play.DiceNum, num) << card;
        EXPECT_EQ(g.Play.ReservedCard, 0);
        EXPECT_EQ(g.Play.IcCardTurns, 3) << "a reservation comes before the IC card";
    }
}

// ---- the dice button

TEST_F(TurnTest, TheDiceButtonAsksBeforeAPassAndBeforeARollOnAnEmptyPile) {
    host.YesNoAnswers = {ResultNo};
    EXPECT_FALSE(CommandDiceClick(g));
    EXPECT_EQ(g.Play.TurnNo, 1);
    EXPECT_EQ(host.Messages[0].Caption, "パス");
    EXPECT_EQ(host.Messages[0].Text, "サイコロカードがセットされていない状態ではサイコロが振れず、\r\n"
                                     "ペナルティを受けることになります。それでもよろしいですか？");

    DeckOf({});
    DiceShowing(2);
    // No goes to the first click, yes to the one after the change to stage 20. The refused roll
    // leaves the dice card in its slot, so the second click still rolls the 2.
    host.YesNoAnswers = {ResultNo, ResultYes};
    EXPECT_FALSE(CommandDiceClick(g));
    EXPECT_EQ(g.Play.KomaX, 1);
    EXPECT_EQ(host.Messages[1].Caption, "山札ない");
    EXPECT_EQ(host.Messages[1].Text, "山札がありません。このままサイコロを振ってあがれず山札もない場合は\r\n"
                                     "ゲームオーバーとなりますが、よろしいですか？");
    g.Play.StageNo = 20;
    EXPECT_TRUE(CommandDiceClick(g));
    EXPECT_EQ(g.Play.KomaX, 3) << "the roll is walked before the empty pile ends the stage";
    EXPECT_EQ(g.GameMode, 3);
    EXPECT_EQ(g.Play.StageNo, 1) << "a stage 20 that ended hands back stage 1";
}

TEST_F(TurnTest, GivingUpAsksAndEndsTheStageOnYes) {
    g.Play.StageNo = 20;
    // The return value tells the caller whether the stage is over: false leaves mode 1 as it was,
    // true comes with mode 2, not the 3 of a deck-out.
    host.YesNoAnswers = {ResultNo, ResultYes};
    EXPECT_FALSE(GiveUpStage(g));
    EXPECT_EQ(g.GameMode, 1);
    EXPECT_TRUE(GiveUpStage(g));
    EXPECT_EQ(g.GameMode, 2);
    EXPECT_EQ(g.Play.StageNo, 1);
    EXPECT_EQ(host.Messages[0].Text, "すごろくを放棄しますか？");
    EXPECT_EQ(host.Messages[0].Style, MsgQuestion | MsgYesNo);
    EXPECT_EQ(host.Messages[0].Caption, "ギブアップ");

    g.GameMode = 1;
    g.Play.StageNo = 7;
    host.YesNoAnswers = {ResultYes};
    EXPECT_TRUE(GiveUpStage(g));
    EXPECT_EQ(g.Play.StageNo, 7) << "only stage 20 hands back stage 1";
}

} // namespace
} // namespace kestrum
