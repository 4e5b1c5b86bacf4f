/*
 * Runs single card effects against a small laid board and checks what they leave in the play
 * state, the board, the player's progress and the message text. A test first places the piece,
 * sets the state the card depends on and scripts the answers the card will ask for, then runs the
 * effect and reads the results. The effect is looked up by card number and called directly with
 * the game, which is its only argument. State carries over from one use to the next within a test,
 * so later steps often build on earlier ones, while GoogleTest makes a new fixture for every test.
 */
#include <functional>

#include <gtest/gtest.h>

#include "board/laid_board.h"
#include "cards/card_numbers.h"
#include "effects/card_effects.h"
#include "play/stage_fixture.h"
#include "playerdata/progress.h"

namespace kestrum {
namespace {

class BoardEffects : public test::StageFixture {
  protected:
    // One row of 21 squares: the start at column 1, nineteen plain ones at columns 2 to 20 and the
    // goal at column 21. Tests that need another board lay it over this one.
    BoardEffects() { test::LayBoard(g, {"S[[[[[[[[[[[[[[[[[[[G"}); }
    // The card need not be in the hand, since the effect is fetched by number. The number goes
    // into slot 0 before the call because the effect is handed nothing but the game.
    void Use(std::int16_t card) {
        const CardEffect effect = FindCardEffect(card);
        // A failed ASSERT returns from this helper only; the calling test carries on, with the
        // effect not run.
        ASSERT_NE(effect, nullptr) << "card " << card << " has no effect";
        g.Play.CardInUse[0] = card;
        effect(g);
    }
    // Matches any part of the message text, so a test can quote one sentence of a longer message.
    bool Said(const std::string& text) const { return g.Play.MessageText.find(text) != std::string::npos; }
    // Sets the coordinates and nothing more, so the square under the piece is not run.
    void StandOn(int x) {
        g.Play.KomaX = static_cast<std::int16_t>(x);
        g.Play.KomaY = 1;
    }
    std::int16_t KindAt(int x) const { return g.Board[1][x].Kind(); }
};

TEST_F(BoardEffects, CardsThatOnlySetAState) {
    struct Case {
        std::int16_t Card;
        // Judges the state after the card; a predicate is used because some cards have to change
        // two fields at once.
        std::function<bool(const PlayState&)> Set;
    };
    const Case cases[] = {
        {Card::DurableShield, [](const PlayState& p) { return p.ShieldTurns == 3; }},
        {Card::HyperShield, [](const PlayState& p) { return p.ShieldKind == 1; }},
        {Card::DestructionBeam, [](const PlayState& p) { return p.ShieldKind == 2; }},
        {Card::WaveCannon, [](const PlayState& p) { return p.ShieldKind == 3; }},
        {Card::SparklingShield, [](const PlayState& p) { return p.ShieldKind == 5; }},
        {Card::TravelPass, [](const PlayState& p) { return p.PassPermit; }},
        {Card::EnergySaver, [](const PlayState& p) { return p.EnergySaver; }},
        {Card::LuckyStar, [](const PlayState& p) { return p.LuckyStar; }},
        {Card::GodOfFortune, [](const PlayState& p) { return p.LuckyGod; }},
        {Card::ElgizaTreasure, [](const PlayState& p) { return p.Elgiza; }},
        {Card::RockMountain, [](const PlayState& p) { return p.RockTurns == 3; }},
        {Card::MiracleSweets, [](const PlayState& p) { return p.SweetsTurns == 3; }},
        {Card::RestTime, [](const PlayState& p) { return p.Rest && p.MagicSealTurns == 1; }},
        {Card::SpCharge, [](const PlayState& p) { return p.SP == 3; }},
        {Card::BlackLotus, [](const PlayState& p) { return p.SP == 5 && p.BlackLotusCount == 1; }},
        {Card::PitEscape, [](const PlayState& p) { return p.PitEscape && !p.InPit; }},
    };
    for (const Case& c : cases) {
        // Each card starts from a fresh state, so a flag left by the card before cannot satisfy
        // the check. The SP start at 2 so that gains show: SpCharge must give 2 + 1 = 3 and
        // BlackLotus 2 + 3 = 5. The pit is set for PitEscape, which must also lift the piece out.
        g.Play = PlayState{};
        g.Play.SP = 2;
        g.Play.InPit = true;
        Use(c.Card);
        EXPECT_TRUE(c.Set(g.Play)) << "card " << c.Card;
    }
    // A shield already running for three turns goes on.
    g.Play.ShieldTurns = 3;
    Use(Card::Shield);
    EXPECT_EQ(g.Play.ShieldTurns, 3);
    // With no turns left the same card gives one turn, so it raises 0 to 1 but never cuts a
    // running 3 down to 1.
    g.Play.ShieldTurns = 0;
    Use(Card::Shield);
    EXPECT_EQ(g.Play.ShieldTurns, 1);
}

TEST_F(BoardEffects, GoGoSevenFromAPitWalksThreeAndRunsNoSquare) {
    StandOn(15);
    // The walk goes along the step direction, here to the right. Out of a pit the card covers
    // three squares instead of seven, 15 + 3 = 18, and frees the piece.
    g.Play.StepDX = 1;
    g.Play.InPit = true;
    Use(Card::GoGoSeven);
    EXPECT_EQ(g.Play.KomaX, 18);
    EXPECT_FALSE(g.Play.InPit);
    // No longer in a pit, the piece has the full seven steps: three take it from 18 to the goal at
    // 21 and four are left over. GameMode staying 1 shows that the stage has not ended.
    Use(Card::GoGoSeven);
    // Seven more would pass the goal at column 21; the walk bounces there and
    // the goal is not run.
    EXPECT_EQ(g.GameMode, 1);
}

TEST_F(BoardEffects, BackToStartOnTheStartOrHighInATowerDoesNothing) {
    // The piece has not been moved yet, and the fixture leaves it on the start. The card then only
    // talks, but the stamp is still given.
    Use(Card::BackToStart);
    EXPECT_TRUE(Said("あ、ここはふりだしだった（汗）"));
    EXPECT_TRUE(HasStamp(g.Prog, 2));

    // Stage 16 at floor 3 is the case where the card is cancelled; column 9 is away from the
    // start, so a return would show in KomaX.
    g.Play.StageNo = 16;
    g.Play.Floor = 3;
    StandOn(9);
    Use(Card::BackToStart);
    EXPECT_TRUE(Said("しかし、不思議な力によって打ち消された！"));
    EXPECT_EQ(g.Play.KomaX, 9);
}

TEST_F(BoardEffects, AMineOnAMineIsLeftAndStamped) {
    StandOn(5);
    Use(Card::Mine);
    EXPECT_EQ(KindAt(5), MasuKind::Mine);
    // The second use finds the mine laid by the first, so the square must keep its kind, and the
    // refusal earns the stamp.
    Use(Card::Mine);
    EXPECT_TRUE(Said("すでに地雷が置かれているじゃあないですか（爆）"));
    EXPECT_TRUE(HasStamp(g.Prog, 7));
    StandOn(1);
    Use(Card::Mine);
    EXPECT_TRUE(Said("このマスには地雷は置けません"));
    EXPECT_EQ(KindAt(1), MasuKind::Start);
}

TEST_F(BoardEffects, AGraveDugUnderPitEscapeHoldsNobody) {
    StandOn(6);
    // PitEscape protects the piece but not the square: the pitfall is dug all the same, and the
    // stamp is given although nobody falls in.
    g.Play.PitEscape = true;
    Use(Card::OwnGrave);
    EXPECT_EQ(KindAt(6), MasuKind::Pitfall);
    EXPECT_FALSE(g.Play.InPit);
    EXPECT_TRUE(HasStamp(g.Prog, 6));
    // A new column is needed because column 6 is already a pitfall. Without the protection,
    // digging puts the piece into its own pit.
    StandOn(7);
    g.Play.PitEscape = false;
    Use(Card::OwnGrave);
    EXPECT_TRUE(g.Play.InPit);
}

TEST_F(BoardEffects, EnergyBurnAtZeroStillCountsForTheTurn) {
    g.Play.SP = 0;
    Use(Card::EnergyBurn);
    EXPECT_TRUE(HasStamp(g.Prog, 4));
    EXPECT_TRUE(g.Play.EnergyBurn);
    Use(Card::EnergyBurn);
    EXPECT_TRUE(Said("天の声「１ターンに２回以上は使えないのぢゃあっ！！」"));

    // The flag has to be cleared by hand, or this use would be refused like the second one. From
    // 20000 the gain would pass 32767, the largest value of a 16-bit SP.
    g.Play.EnergyBurn = false;
    g.Play.SP = 20000;
    Use(Card::EnergyBurn);
    EXPECT_EQ(g.Play.SP, 32767) << "the SP saturate instead of wrapping";
}

TEST_F(BoardEffects, ShowerUnderABurnHalvesTheSpRoundingToEven) {
    // Halves go to the even neighbour: 3.5 becomes 4, but 2.5 becomes 2 and 4.5 becomes 4. The 7
    // rules out cutting off the fraction, the 5 and the 9 rule out rounding halves up, and 8
    // divides exactly.
    for (auto [sp, after] : {std::pair{7, 4}, std::pair{5, 2}, std::pair{9, 4}, std::pair{8, 4}}) {
        g.Play.SP = static_cast<std::int16_t>(sp);
        // The state is set again on every pass because the shower has just cleared the burn, the
        // shield and the dice rate.
        g.Play.EnergyBurn = true;
        g.Play.ShieldKind = 2;
        g.Play.DiceRate = 0.5f;
        g.Play.InPit = true;
        Use(Card::Shower);
        EXPECT_EQ(g.Play.SP, after) << sp;
        EXPECT_FALSE(g.Play.EnergyBurn);
        EXPECT_EQ(g.Play.ShieldKind, 0);
        EXPECT_EQ(g.Play.DiceRate, 1.0f);
        EXPECT_TRUE(g.Play.InPit) << "a pit is not cured";
    }
}

TEST_F(BoardEffects, TrinityTrashesTheThreeGodsHighestSlotFirst) {
    StandOn(4);
    g.Play.DiceCard = Card::NormalDice;
    HandOf({Card::Prayer, Card::GodOfFortune, Card::Shield, Card::GodsHand});
    // Answers the one question asked on the way, and comes back as the value of the Forward square
    // under the piece.
    host.TextAnswers = {std::string("3")};
    Use(Card::Trinity);
    // The gods lie in slots 1, 2 and 4, so the trash order 4, 2, 1 proves the walk from the top.
    // The Shield in slot 3 is passed over and stays.
    EXPECT_EQ(Trash(), (std::vector<std::int16_t>{Card::GodsHand, Card::GodOfFortune, Card::Prayer}));
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Shield}));
    EXPECT_EQ(KindAt(4), MasuKind::Forward);
    EXPECT_EQ(g.Board[1][4].Value(), 3);
    EXPECT_TRUE(g.Play.LuckyGod);
    EXPECT_EQ(g.Play.DiceNum, 5);
    EXPECT_EQ(g.Play.ShieldKind, 5);
    // A dice card is set: the prayer's blessing is skipped without a word.
    for (const std::string& line : host.Log)
        EXPECT_EQ(line.find("「神頼み」の効果"), std::string::npos);

    // With GodOfFortune missing the card must refuse before it trashes anything, so both cards
    // remain in the hand.
    HandOf({Card::Prayer, Card::GodsHand});
    Use(Card::Trinity);
    EXPECT_TRUE(Said("天の声「何ぢゃ、すごろく３大神が揃っておらんではないか。」"));
    EXPECT_EQ(HandCards().size(), 2u);
}

TEST_F(BoardEffects, TheDevilsGiftChanceComesAtTheEarliestOnTheThirdUse) {
    // The chance is random, so many seeds are tried. Had it come on the first or second use, the
    // count would hold -1 instead of 2.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        g.Rng.Seed(seed);
        g.Play.DevilHandCount = 0;
        for (int use = 0; use < 2; ++use) {
            StandOn(3 + use);
            host.TextAnswers = {std::string("2")};
            Use(Card::DevilsHand);
        }
        EXPECT_EQ(g.Play.DevilHandCount, 2) << "seed " << seed;
    }
    // Far enough on, the chance always passes, and comes once a stage.
    g.Play.DevilHandCount = 17;
    StandOn(8);
    host.TextAnswers = {std::string("1")};
    Use(Card::DevilsHand);
    // The value -1 marks the chance as spent. The next use must leave it there; counting on from
    // it would let the chance come round again.
    EXPECT_EQ(g.Play.DevilHandCount, -1);
    EXPECT_EQ(KindAt(8), MasuKind::Back);
    host.TextAnswers = {std::string("1")};
    Use(Card::DevilsHand);
    EXPECT_EQ(g.Play.DevilHandCount, -1);
}

TEST_F(BoardEffects, MysteriaOnABoardWithNothingToClearEnds) {
    test::LayBoard(g, {"SWG"});
    bool cleared = false;
    for (std::uint64_t seed = 1; seed <= 200 && !cleared; ++seed) {
        g.Rng.Seed(seed);
        // Draws from a copy, so the game's own generator still stands at the start of the seed
        // when the card runs. The peek foretells the card's choice only while Mysteria's first
        // draw is this same Below(6).
        RandomSource peek = g.Rng;
        if (peek.Below(6) != 5)
            continue;
        Use(Card::Mysteria); // returns: the board has no square it may change
        cleared = true;
    }
    // Guards against a loop that found no fitting seed and so never ran the card.
    EXPECT_TRUE(cleared);
    EXPECT_EQ(KindAt(2), MasuKind::Warp);
    int squares = 0;
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x)
            squares += g.Board[y][x].Exists() ? 1 : 0;
    EXPECT_EQ(squares, 3) << "the empty cells stay empty";
}

TEST_F(BoardEffects, ThunderboltAndTheContractWaitForABoardPick) {
    Use(Card::Thunderbolt);
    EXPECT_TRUE(g.Play.BoardPickMode);
    EXPECT_TRUE(Said("空白マスに変えたいマスを選んでください"));

    // Cleared so that the check at the end proves the contract switched the pick on by itself, not
    // the Thunderbolt before it.
    g.Play.BoardPickMode = false;
    StandOn(5);
    // Answers are used up in order, so their number and order must follow the contract's
    // questions. The last one, 6, ends up in StageSeal and DiceSeal.
    host.TextAnswers = {std::string("4"), std::string(""), std::string("6")};
    Use(Card::DevilsContract);
    EXPECT_EQ(g.Play.ContractTrash, 1);
    EXPECT_EQ(KindAt(5), MasuKind::Back);
    EXPECT_EQ(g.Play.ShieldKind, 3);
    EXPECT_EQ(g.Play.StageSeal, 6);
    EXPECT_EQ(g.Play.DiceSeal, 6);
    EXPECT_TRUE(g.Play.ParanoiaMax);
    EXPECT_TRUE(g.Play.BoardPickMode);
}

// A board with no square that may change (start, warp, goal) leaves nothing
// to pick: the dice button must not wait for a click that cannot come.
TEST_F(BoardEffects, ABoardWithNothingToClearStartsNoBoardPick) {
    test::LayBoard(g, {"SWG"});
    // The pick mode is off at the start of the test, and the card must leave it off while saying
    // why.
    Use(Card::Thunderbolt);
    EXPECT_FALSE(g.Play.BoardPickMode);
    EXPECT_TRUE(Said("空白マスに変えられるマスがありません"));

    // The piece stands on the start, which the devil's hand may not change:
    // the hand is left out and the only question is the genocide's.
    host.TextAnswers = {std::string("6")};
    Use(Card::DevilsContract);
    EXPECT_FALSE(g.Play.BoardPickMode);
    EXPECT_FALSE(Said("「魔の手」の効果が現れた！"));
    EXPECT_EQ(g.Play.StageSeal, 6);
    EXPECT_TRUE(g.Play.ParanoiaMax) << "the contract's other effects still come";
}

TEST_F(BoardEffects, InvestigatingTheGoalEndsTheStageAsAnArrivalWould) {
    // Column 21 is the goal. The piece is put there without walking, so the end of the stage can
    // come only from the card running the square.
    StandOn(21);
    Use(Card::InvestigateCommand);
    EXPECT_EQ(g.GameMode, 2);
    EXPECT_TRUE(g.Prog.StageCleared[1]);
}

TEST_F(BoardEffects, TheTravellingShopComesOnlyInTheDeeperTower) {
    // The fixture's stage is not the deeper tower, so no shop opens, yet the try still earns its
    // stamp.
    Use(Card::TravellingShop);
    EXPECT_TRUE(Said("あかん、「もっと不思議」とちゃうから店は出てけぇへんわ（潰"));
    EXPECT_TRUE(HasStamp(g.Prog, 11));
}

} // namespace
} // namespace kestrum
