/*
 * Checks what playing a card from the hand does: the SP charge and its refund, refusals, the base
 * of an enhanced card, and the main and standby dice slots. The tests set up the hand and play
 * state, queue the host's answers, and call Play, which passes PlayHandCard a small effect table
 * made for the test. Its effects copy the state they find into the shared variable seen, or start
 * a board pick, so the tests can check the moment between payment and clearing up as well as the
 * end result.
 */
#include "cards/use_card.h"

#include <ostream>

#include "cards/card_numbers.h"
#include "play/message_panel.h"
#include "play/stage_fixture.h"
#include "playerdata/progress.h"
#include "shell/common.h"
#include "shell/sound_numbers.h"

namespace kestrum {
namespace {

using test::StageFixture;

// What an effect saw when it ran.
struct Seen {
    std::array<std::int16_t, 2> InUse{};
    std::string Message;
    std::vector<int> Sounds;
    std::int16_t Sp = 0;
    int Runs = 0;
};
// Global because an effect gets nothing but the Game and has no way to reach the fixture. The
// fixture's constructor resets it, so runs do not add up across tests.
Seen seen;

// Takes copies, since the card in use and the message are cleared again once the effect has
// returned.
void Recording(Game& g) {
    seen.InUse = g.Play.CardInUse;
    seen.Message = g.Play.MessageText;
    // The cast to a reference throws if the game runs on any other host, so the test fails instead
    // of recording nonsense.
    seen.Sounds = dynamic_cast<test::ScriptedHost&>(g.host).Sounds;
    seen.Sp = g.Play.SP;
    ++seen.Runs;
}

// Leaves a pick open when it returns, as an effect does that still waits for a place on the board.
void StartsAPick(Game& g) {
    g.Play.BoardPickMode = true;
}

class UseCardTest : public StageFixture {
  protected:
    // Card::Blind is given no effect here, and tests below depend on that. Ten copies of it form
    // the deck, so a draw can be recognised and counted.
    UseCardTest() {
        seen = {};
        for (std::int16_t card : {Card::Shield, Card::Express, Card::LimitedExpress, Card::Shinkansen})
            effects.Set(card, Recording);
        effects.Set(Card::Thunderbolt, StartsAPick);
        DeckOfCopies(10, Card::Blind);
    }
    void Play(std::int16_t slot) { PlayHandCard(g, slot, effects); }
    CardEffectTable effects;
};

// ---- the charge

struct ChargeCase {
    const char* What;
    std::int16_t Card;
    std::int16_t Cost; // the card's cost, set for the case (-1: as the catalogue has it)
    std::int16_t Sp;
    bool DiceSet;
    const char* Text; // the refusal, or "" when the card is played
    int Style;
    const char* Caption;
    // Whether stamp 20 is held after the refusal. It is not looked at when the card is played.
    bool Stamp;
};
// GoogleTest finds this by the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const ChargeCase& c, std::ostream* os) {
    *os << c.What;
}

class ChargeTest : public UseCardTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeTest, RefusesWhatTheSpDoNotReach) {
    const ChargeCase& c = GetParam();
    // Changes the cost in this game's own catalogue, so a case can pick a cost to match its SP.
    if (c.Cost >= 0)
        g.Cards[c.Card].Cost = c.Cost;
    HandOf({c.Card});
    g.Play.SP = c.Sp;
    // With dice in the main slot a dice card goes to standby and is spared the extra SP. The pair
    // of dice cases with 3 SP differs in this alone.
    if (c.DiceSet) {
        g.Play.DiceCard = Card::NormalDice;
        g.Play.DiceLeft = 3;
    }
    Play(0);
    // An empty text means the card is played: no message and an empty hand. The checks after the
    // return are for refusals, which must leave both SP and hand as they were.
    if (*c.Text == 0) {
        EXPECT_TRUE(host.Messages.empty());
        EXPECT_EQ(HandCards(), std::vector<std::int16_t>{});
        return;
    }
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, c.Text);
    EXPECT_EQ(host.Messages[0].Style, c.Style);
    EXPECT_EQ(host.Messages[0].Caption, c.Caption);
    EXPECT_EQ(HasStamp(g.Prog, 20), c.Stamp);
    EXPECT_EQ(g.Play.SP, c.Sp);
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{c.Card}));
}

constexpr const char* Short = "SPが足りません";
constexpr const char* FarShort = "SPが圧倒的に足りません(^^;";
constexpr const char* ShortCaption = "SP不足";
constexpr const char* FarCaption = "コストがバカでかい…";

// The dice card is refused with 3 SP and no dice but played with 3 SP and dice, so its own cost is
// 3 and the surcharge makes it 4. A cost of 30 on 2 or 3 SP counts as far short and earns the
// stamp; 21 on 3 does not. Nor does 20 on 0, so having no SP at all is not what decides it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChargeTest,
    ::testing::Values(
        ChargeCase{"DiceCardCostsOneMoreWithoutDice", Card::FourFiveSixDice, -1, 3, false, Short,
                   MsgInformation, ShortCaption, false},
        ChargeCase{"DiceCardAtItsCostWithDice", Card::FourFiveSixDice, -1, 3, true, "", 0, "", false},
        ChargeCase{"ThirtyOnTwo", Card::Shield, 30, 2, false, FarShort, MsgWarning, FarCaption, true},
        ChargeCase{"ThirtyOnThree", Card::Shield, 30, 3, false, FarShort, MsgWarning, FarCaption, true},
        ChargeCase{"TwentyOneOnThree", Card::Shield, 21, 3, false, Short, MsgInformation, ShortCaption,
                   false},
        ChargeCase{"TwentyOnZero", Card::Shield, 20, 0, false, Short, MsgInformation, ShortCaption, false},
        ChargeCase{"ExactlyEnough", Card::Shield, 4, 4, false, "", 0, "", false}));

TEST_F(UseCardTest, ElgizaChargesAllTheSpAndIsGoneEvenWhenTheCardIsRefused) {
    // Half of 9, rounded up, is 5, so 5 SP are just enough to play the card, and Elgiza then takes
    // all of them.
    g.Cards[Card::Shield].Cost = 9;
    g.Play.SP = 5;
    g.Play.Elgiza = true;
    HandOf({Card::Shield});
    Play(0);
    EXPECT_EQ(seen.Sp, 0) << "the charge became the 5 SP";
    EXPECT_FALSE(g.Play.Elgiza);

    g.Cards[Card::Blind].Cost = 9;
    // Both are set anew because the first play used them up.
    g.Play.SP = 5;
    g.Play.Elgiza = true;
    g.Play.MagicSealTurns = 1; // the card will be refused
    HandOf({Card::Blind});
    Play(0);
    EXPECT_EQ(g.Play.SP, 5) << "the refund restores the SP";
    EXPECT_FALSE(g.Play.Elgiza) << "but not Elgiza";
}

TEST_F(UseCardTest, ElgizaNeedsHalfAnOddCostRoundedUp) {
    g.Cards[Card::Shield].Cost = 9;
    // Half of 9 is 4.5 and counts as 5. The refusal comes at the charge, before Elgiza is spent,
    // unlike a refusal after the charge, which refunds the SP but not Elgiza.
    g.Play.SP = 4; // half of 9 rounded down: not enough
    g.Play.Elgiza = true;
    HandOf({Card::Shield});
    Play(0);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "SPが足りません");
    EXPECT_EQ(seen.Runs, 0);
    EXPECT_EQ(HandCards(), std::vector<std::int16_t>{Card::Shield});
    EXPECT_EQ(g.Play.SP, 4);
    EXPECT_TRUE(g.Play.Elgiza) << "kept for a card it can pay";
}

TEST_F(UseCardTest, AnEmptySlotCostsNothingAndChangesNothing) {
    g.Play.Elgiza = true;
    HandOf({Card::Shield});
    // The hand has one card, so slot 3 is empty. Play must stop before the charge, or Elgiza would
    // be used up for nothing.
    Play(3);
    EXPECT_TRUE(g.Play.Elgiza);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(seen.Runs, 0);
}

// ---- magic cards

TEST_F(UseCardTest, AMagicCardIsHeldAnnouncedRunAndTrashed) {
    g.Play.SP = 5;
    HandOf({Card::Blind, Card::Shield, Card::Express});
    Play(1);
    EXPECT_EQ(seen.Runs, 1);
    // While the effect runs, the card is in the first place and the second is 0, since there is no
    // base card. It reaches the trash afterwards.
    EXPECT_EQ(seen.InUse, (std::array<std::int16_t, 2>{Card::Shield, 0}));
    EXPECT_EQ(seen.Message, "「シールド」を使った！");
    EXPECT_EQ(seen.Sounds, (std::vector<int>{Sound::Magic}));
    EXPECT_EQ(seen.Sp, 5 - g.Cards[Card::Shield].Cost) << "paid before the effect";
    EXPECT_EQ(Trash(), (std::vector<std::int16_t>{Card::Shield}));
    EXPECT_EQ(g.Play.CardInUse[0], 0);
    // The card came from the middle, so the one behind it moves from slot 2 to slot 1, and the
    // labels have to follow.
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Blind, Card::Express}));
    EXPECT_EQ(Label("LabelHand", 1), "急行") << "the hand is packed and shown";
    EXPECT_EQ(Label("LabelMsg"), "") << "the panel is cleared after the effect";
    EXPECT_EQ(Label("LabelSP"), SignedText(g.Play.SP) + "SP");
}

TEST_F(UseCardTest, TheMysteryDrawFillsTheHandFirst) {
    g.Play.SP = 5;
    g.Play.MysteryDraw = true;
    HandOf({Card::Shield, Card::Express});
    Play(0);
    // The draw is heard before the magic sound, so the effect already meets the filled hand.
    EXPECT_EQ(seen.Sounds, (std::vector<int>{Sound::PickUp, Sound::Magic}));
    EXPECT_EQ(HandCards().size(), 6u) << "the card left, then the hand was filled";
    EXPECT_FALSE(g.Play.MysteryDraw);
    // One card is left after the play and the hand fills up to six, which takes five from the deck
    // of ten.
    EXPECT_EQ(Deck().size(), 10u - 5);
    // Searches the log of label changes, because later messages have replaced this one by the time
    // Play returns.
    EXPECT_EQ(host.LabelLog.end() !=
                  std::find_if(host.LabelLog.begin(), host.LabelLog.end(),
                               [](const auto& l) {
                                   return l.second.Text == "ミステリードローの効果で、カードを引きます。" &&
                                          l.second.Fore == Color{160, 0, 128};
                               }),
              true);
}

TEST_F(UseCardTest, ABoardPickKeepsItsMessage) {
    g.Play.SP = 9;
    HandOf({Card::Thunderbolt});
    Play(0);
    EXPECT_TRUE(g.Play.BoardPickMode);
    // After an ordinary card the panel is emptied. Here the pick is still going on, so the text
    // has to stay.
    EXPECT_EQ(Label("LabelMsg"), "「サンダーボルト」を使った！");
}

TEST_F(UseCardTest, SealsRefuseMagicButNotDice) {
    g.Play.SP = 9;
    g.Play.MagicSealTurns = 2;
    // The hand holds the right base for the enhanced card, so the missing question for a base is
    // due to the seal. Refused cards stay in place, which keeps the dice card at slot 3.
    HandOf({Card::Shield, Card::LimitedExpress, Card::Express, Card::NormalDice});
    Play(0);
    Play(1);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Text, "魔法カードは封印されていて使えません");
    EXPECT_EQ(host.Messages[1].Text, "強化魔法カードは封印されていて使えません");
    for (const auto& m : host.Messages) {
        EXPECT_EQ(m.Style, MsgError);
        EXPECT_EQ(m.Caption, "封印");
    }
    EXPECT_TRUE(host.HandsShown.empty()) << "no base card is asked for";
    EXPECT_EQ(g.Play.SP, 9);
    Play(3);
    EXPECT_EQ(g.Play.DiceCard, Card::NormalDice);
}

TEST_F(UseCardTest, TheJokerAloneIsRefused) {
    g.Play.SP = 3;
    HandOf({Card::Joker});
    Play(0);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "このカードは単独では使えません");
    EXPECT_EQ(host.Messages[0].Caption, "ジョーカー");
    // The refusal leaves the SP whole, although the card had enough to pay with.
    EXPECT_EQ(g.Play.SP, 3);
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Joker}));
}

TEST_F(UseCardTest, ACardWithoutItsEffectYetIsRefusedAndRefunded) {
    g.Play.SP = 9;
    HandOf({Card::Blind}); // no effect in this test's table
    Play(0);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "「目潰し」の効果はまだ使えません。\r\nSPは戻します。");
    EXPECT_EQ(g.Play.SP, 9);
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Blind}));
    // The missing effect is noticed before the card is announced, so no sound is played.
    EXPECT_TRUE(host.Sounds.empty());
}

// ---- enhanced magic cards

TEST_F(UseCardTest, AnEnhancedCardTakesItsBaseFromEitherSide) {
    for (const bool baseFirst : {true, false}) {
        seen = {};
        g.Play.SP = 9;
        // Clears what the first pass threw away, as the trash is compared as a whole.
        TrashOf({});
        if (baseFirst)
            HandOf({Card::Express, Card::Blind, Card::LimitedExpress});
        else
            HandOf({Card::LimitedExpress, Card::Blind, Card::Express});
        // The click gives the slot in the hand as it was before the play: with the base last it is
        // 2, not 1, although the enhanced card leaves from slot 0. Taking out two cards must not
        // shift the wrong one, hence both orders.
        host.HandClicks = {{baseFirst ? 0 : 2, MouseButton::Left}};
        Play(baseFirst ? 2 : 0);
        EXPECT_EQ(seen.InUse, (std::array<std::int16_t, 2>{Card::LimitedExpress, Card::Express}))
            << baseFirst;
        EXPECT_EQ(seen.Message, "「特急」を使った！");
        EXPECT_EQ(Trash(), (std::vector<std::int16_t>{Card::LimitedExpress, Card::Express}));
        EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Blind}));
        EXPECT_EQ(g.Play.SP, 9 - g.Cards[Card::LimitedExpress].Cost) << "the base costs nothing";
    }
    EXPECT_EQ(host.HandsShown[0].Caption, "強化魔法カード使用");
    EXPECT_EQ(host.HandsShown[0].Prompt, "強化するもとの魔法カードを選択してください");
}

TEST_F(UseCardTest, TheJokerAsBaseCostsOneMore) {
    const std::int16_t cost = g.Cards[Card::Shinkansen].Cost;
    // Reads the cost from the catalogue and adds the Joker's one, so exactly 0 SP remain whatever
    // the card costs.
    g.Play.SP = static_cast<std::int16_t>(cost + 1);
    HandOf({Card::Shinkansen, Card::Joker});
    host.HandClicks = {{1, MouseButton::Left}};
    Play(0);
    EXPECT_EQ(seen.InUse, (std::array<std::int16_t, 2>{Card::Shinkansen, Card::Joker}));
    EXPECT_EQ(g.Play.SP, 0);

    g.Play.SP = cost; // nothing left once the card is paid
    HandOf({Card::Shinkansen, Card::Joker});
    host.HandClicks = {{1, MouseButton::Left}};
    Play(0);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "ジョーカーを使う場合に必要な追加の１ＳＰが足りません");
    // The extra SP is checked once the base is known, after the card itself was charged, so that
    // whole charge has to be given back.
    EXPECT_EQ(g.Play.SP, cost) << "the charge is refunded";
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Shinkansen, Card::Joker}));
}

TEST_F(UseCardTest, AWrongBaseOrTheCardItselfIsRefused) {
    // Slot 0 is the enhanced card itself and slot 1 a magic card that is not its base. Both get
    // the same refusal and a full refund.
    for (const int base : {0, 1}) {
        host.Messages.clear();
        g.Play.SP = 9;
        HandOf({Card::LimitedExpress, Card::Shield});
        host.HandClicks = {{base, MouseButton::Left}};
        Play(0);
        ASSERT_EQ(host.Messages.size(), 1u) << base;
        EXPECT_EQ(host.Messages[0].Text, "対応する魔法カードではありません");
        EXPECT_EQ(host.Messages[0].Caption, "強化魔法カード使用");
        EXPECT_EQ(g.Play.SP, 9);
    }
    EXPECT_EQ(seen.Runs, 0);
}

TEST(BaseCards, EveryEnhancedCardHasItsBasesAndTheJoker) {
    // A row gives an enhanced card's number and the cards it can be built on. The Joker is left
    // out here because it fits all of them and is checked separately.
    const std::pair<std::int16_t, std::vector<std::int16_t>> table[] = {{9, {8, 123}},
                                                                        {27, {26}},
                                                                        {44, {8, 123}},
                                                                        {51, {19}},
                                                                        {57, {7}},
                                                                        {61, {6}},
                                                                        {64, {11, 12, 13, 14, 15, 16}},
                                                                        {79, {78}},
                                                                        {92, {91}},
                                                                        {99, {49}},
                                                                        {101, {95}},
                                                                        {124, {123}},
                                                                        {127, {126}},
                                                                        {135, {90}},
                                                                        {136, {10}},
                                                                        {137, {76}},
                                                                        {145, {125}},
                                                                        {149, {142}}};
    test::ScriptedHost host;
    Game g(host);
    LoadCards(g);
    int enhanced = 0;
    for (std::int16_t card = 1; card <= LastCardNo; ++card)
        enhanced += g.Cards[card].Kind == KindEnhanced;
    // The table has eighteen different rows and each is checked to be enhanced, so a count of
    // eighteen proves that none is missing from it.
    EXPECT_EQ(enhanced, 18) << "eighteen enhanced magic cards, each in the table";
    for (const auto& [card, bases] : table) {
        EXPECT_EQ(g.Cards[card].Kind, KindEnhanced) << card;
        EXPECT_TRUE(IsBaseCardOf(card, Card::Joker));
        // Tries the whole catalogue as a base, so a base too many fails just as one too few does.
        for (std::int16_t b = 1; b <= LastCardNo; ++b)
            EXPECT_EQ(IsBaseCardOf(card, b),
                      b == Card::Joker || std::count(bases.begin(), bases.end(), b) == 1)
                << card << " on " << b;
    }
}

// ---- dice cards

TEST_F(UseCardTest, ADiceCardIsSetOrWaitsOnStandby) {
    g.Play.SP = 9;
    // The hand is packed after a play, so playing slot 0 three times takes the cards in this
    // order: the first to the main slot, the second to standby, and the third is refused.
    HandOf({Card::NormalDice, Card::FourSidedDice, Card::EightSidedDice});
    Play(0);
    EXPECT_EQ(g.Play.DiceCard, Card::NormalDice) << "an empty main slot takes it at once";
    EXPECT_EQ(host.Sounds, (std::vector<int>{Sound::DiceSet}));
    Play(0);
    EXPECT_EQ(g.Play.SubDiceCard, Card::FourSidedDice);
    Play(0);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "サイコロカードはすでにスタンバイしているので使えません");
    EXPECT_EQ(host.Messages[0].Caption, "サイコロカード使用");
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::EightSidedDice}));
    EXPECT_EQ(Label("LabelSubDiceCard"), "四面体ダイス");
}

TEST_F(UseCardTest, ADiceCardReplacesTheGhostDiceOnStandby) {
    g.Play.SP = 9;
    g.Play.DiceCard = Card::NormalDice;
    g.Play.DiceLeft = 2;
    // Ghost dice on standby do not block the slot as other dice do: the new card takes their place
    // and they go to the trash.
    g.Play.SubDiceCard = Card::GhostDice;
    g.Play.SubDiceLeft = 1;
    HandOf({Card::FourSidedDice});
    Play(0);
    EXPECT_EQ(g.Play.SubDiceCard, Card::FourSidedDice);
    EXPECT_EQ(Trash(), (std::vector<std::int16_t>{Card::GhostDice}));
}

TEST_F(UseCardTest, DiceThatAskOrRollTheirFaces) {
    g.Play.SP = 30;
    // Fills the main slot, so the cards below go to standby, where their faces can be read from
    // the Sub fields.
    g.Play.DiceCard = Card::NormalDice;
    g.Play.DiceLeft = 9;
    // A number out of range, a cancel and a text that is no number all lead to the same question
    // again, and the 4 ends it. Cancelling is no way out once the card is being played.
    host.TextAnswers = {"0", std::nullopt, "七", "4"};
    HandOf({Card::LoadedDice});
    Play(0);
    EXPECT_EQ(g.Play.SubDiceLoaded, 4);
    ASSERT_EQ(host.Prompts.size(), 4u);
    EXPECT_EQ(host.Prompts[0].Prompt, "出やすくする目は(1～6)？");
    EXPECT_EQ(host.Prompts[0].Title, "いかさまダイス");

    g.Play.SubDiceCard = 0; // cancelled, as キャンセル empties the slot
    host.TextAnswers = {"6"};
    HandOf({Card::BlindDice});
    Play(0);
    EXPECT_EQ(g.Play.SubDiceCardSeal, 6);
    // The 4 from the loaded dice must not carry over to the next card in the slot.
    EXPECT_EQ(g.Play.SubDiceLoaded, 0) << "an emptied standby slot starts plain";
    EXPECT_EQ(host.Prompts.back().Prompt, "出てほしくない目は(1～6)？");
    EXPECT_EQ(host.Prompts.back().Title, "目潰しダイス");

    g.Play.SubDiceCard = 0;
    HandOf({Card::UnknownSidedDice});
    Play(0);
    // The 6 sealed by the card before is gone again. The highest face is the total of two rolled
    // dice, hence 2 to 12.
    EXPECT_EQ(g.Play.SubDiceCardSeal, NoFace);
    EXPECT_GE(g.Play.SubDiceCardMax, 2);
    EXPECT_LE(g.Play.SubDiceCardMax, 12);
    // Has to stop the test when nothing was rolled, since back() on an empty vector is undefined.
    ASSERT_FALSE(host.DiceRolls.empty());
    EXPECT_EQ(host.DiceRolls.back().Num, 2);
    EXPECT_EQ(g.Play.SubDiceCardMax, host.DiceRolls.back().ResultValue);
}

} // namespace
} // namespace kestrum
