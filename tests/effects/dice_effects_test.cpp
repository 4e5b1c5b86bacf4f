/*
 * Plays the dice cards one at a time on a stage fixture and checks what each effect leaves behind.
 * A test sets up the slots, piles and SP, queues the player's answers in the host, runs the
 * effect, then reads the play state, the panel labels and the sounds, waits and dialogs the host
 * recorded. Setup order matters: setting a dice card derives the roll values from it, so a test
 * writes its own roll values afterwards, while the stage seal goes in beforehand. Most groups are
 * tables of cases run by one parameterized test; the rest are single scenarios, some of which go
 * on to roll or to set the next die.
 */
#include "effects/dice_effects.h"

#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cards/card_numbers.h"
#include "cards/piles.h"
#include "effects/card_effects.h"
#include "play/dice.h"
#include "play/dice_slots.h"
#include "play/message_panel.h"
#include "play/stage_fixture.h"
#include "playerdata/progress.h"
#include "shell/sound_numbers.h"

namespace kestrum {
namespace {

// Colours of panel lines written out as values; the other expected lines use the named MsgBlue and
// MsgRed.
constexpr Color Magenta{255, 0, 255};
constexpr Color HeavenGreen{0, 160, 0};

// Everything the dice cards may change, as one line a test can compare and a
// failure shows whole.
std::string DiceState(const PlayState& p) {
    // A field that is not streamed here is invisible to the tests that compare two states, so a
    // new dice field has to be added for them to notice it. The piles appear by their top index
    // alone and the hand not at all; tests that care about those compare them separately.
    std::ostringstream s;
    s << "dice " << p.DiceNum << " rate " << p.DiceRate << " zorome " << p.DiceZorome << " cherry "
      << p.DiceCherry << " kind " << p.DiceKind << " faces " << p.DiceMin << ".." << p.DiceMax << " parity "
      << p.DiceParity << " seal " << p.DiceSeal << " plus " << p.DicePlus << " carry " << p.DiceCarry
      << " stage seal " << p.StageSeal << " | main " << p.DiceCard << "x" << p.DiceLeft << " loaded "
      << p.DiceLoaded << " sealed " << p.DiceCardSeal << " max " << p.DiceCardMax << " | standby "
      << p.SubDiceCard << "x" << p.SubDiceLeft << " loaded " << p.SubDiceLoaded << " sealed "
      << p.SubDiceCardSeal << " max " << p.SubDiceCardMax << " | reroll " << p.RerollChance << " charge "
      << p.ChargeUp << " dat " << p.DatTurns << " coupon " << p.CouponTurns << " ic " << p.IcCardTurns
      << " consolation " << p.Consolation << " paranoia " << p.Paranoia << "/" << p.ParanoiaMax
      << " turn around " << p.TurnAroundAsk << " guts " << p.Guts << " reserved " << p.ReservedCard
      << " | sp " << p.SP << " deck " << p.DeckTop << " trash " << p.TrashTop;
    return s.str();
}

// The game `g` and the recording `host` come from the stage fixture. Tests drive effects through
// Play, which clears the host's records just before the effect, so the records describe the last
// card played and not the setup.
class DiceEffectsTest : public test::StageFixture {
  protected:
    // Plays a magic card as far as UseCard has taken it when the effect
    // runs: the card (and the base of an enhanced card) in the holding cells,
    // its "used" line alone on the panel; then the effect.
    void Play(Card::No card, Card::No base = 0) {
        // The assertion below returns from Play alone, not from the calling test, which then goes
        // on to its own checks.
        const CardEffect effect = FindCardEffect(card);
        ASSERT_NE(effect, nullptr) << "card " << card << " has no effect";
        // The card being played sits here and in no pile, hand or slot, which is why CardsInPlay
        // gives the same result before and after a card that loses nothing.
        g.Play.CardInUse = {card, base};
        PutMsg(g, Used(card), MsgSmall, MsgBlue);
        // Cleared after the "used" line is put up, so nothing that line caused counts as the
        // effect's doing. Answers queued in the host before Play have to outlive this call, since
        // tests set TextAnswers and PileClicks first.
        host.ClearRecords();
        effect(g);
    }
    std::string Used(Card::No card) const { return "「" + g.Cards[card].Name + "」を使った！"; }

    // Sets a dice card in the main slot with `uses` left, its dice derived.
    void SetDice(Card::No card, std::int16_t uses) {
        // ApplyDiceCard works the roll values out from the card and its uses, so both must be in
        // place before it runs. A test that wants another parity, dice number or plus writes it
        // after SetDice, or the card's own values could replace it.
        g.Play.DiceCard = card;
        g.Play.DiceLeft = uses;
        ApplyDiceCard(g);
    }
    // Nothing is derived for a standby card. Its loaded face, seal and highest face stay as they
    // were, and a test that needs them writes them itself.
    void StandBy(Card::No card, std::int16_t uses) {
        g.Play.SubDiceCard = card;
        // An empty slot has no uses whatever the caller passes, so a case can give card 0 with a
        // count of 3.
        g.Play.SubDiceLeft = card != 0 ? uses : 0;
    }

    // The panel shows one line under the card's "used" line, or a line alone.
    void ExpectLine(Card::No card, const std::string& text, Color colour) {
        // The lines of the panel are joined with a carriage return and line feed, and the colour
        // checked is that of the whole label. Sounds and waits are left to the caller.
        EXPECT_EQ(Label("LabelMsg"), Used(card) + "\r\n" + text);
        EXPECT_EQ(Look("LabelMsg").Fore, colour);
    }
    // For effects that replace the "used" line instead of adding to it.
    void ExpectAlone(const std::string& text, Color colour) {
        EXPECT_EQ(Label("LabelMsg"), text);
        EXPECT_EQ(Look("LabelMsg").Fore, colour);
    }
    // The effect said nothing: no line, sound, wait or dialog.
    void ExpectSilent(Card::No card) {
        // The "used" line put up by Play must still stand by itself.
        EXPECT_EQ(Label("LabelMsg"), Used(card));
        EXPECT_TRUE(host.Sounds.empty());
        EXPECT_TRUE(host.Waits.empty());
        EXPECT_TRUE(host.Messages.empty());
    }
    // Comparing the whole list also fails when the effect waits twice or with another unit.
    void ExpectOnePause() { EXPECT_EQ(host.Waits, (std::vector<test::WaitSeen>{{50, g.WaitUnit}})); }

    // Every card in play, wherever it is, but for the card being played.
    std::multiset<std::int16_t> CardsInPlay() const {
        // A multiset keeps duplicates, so a card that is lost or doubled shows up even when other
        // copies of it are in play. Tests take it before and after an effect and expect equality.
        std::multiset<std::int16_t> all;
        for (std::int16_t c : Deck())
            all.insert(c);
        for (std::int16_t c : Trash())
            all.insert(c);
        for (std::int16_t c : HandCards())
            all.insert(c);
        // Card number 0 marks an empty slot and is not counted.
        for (std::int16_t c : {g.Play.DiceCard, g.Play.SubDiceCard})
            if (c != 0)
                all.insert(c);
        return all;
    }
};

// ---- effects that only set the next roll's values

struct SettingCase {
    // Before arranges the state the card meets and Change makes the same state into the expected
    // one. Both are plain function pointers, so the lambdas in the table cannot capture anything.
    const char* What;
    Card::No Card;
    void (*Before)(PlayState&);
    void (*Change)(PlayState&);
};
// GoogleTest finds this overload through the namespace of the type and prints the case by its text
// in a failure, not as raw bytes. The other case types below have one for the same reason.
void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.What;
}

class SettingTest : public DiceEffectsTest, public ::testing::WithParamInterface<SettingCase> {};

// The card changes what its line says and nothing else, without a word.
TEST_P(SettingTest, ChangesOnlyItsValues) {
    const SettingCase& c = GetParam();
    // The die is set first because deriving its values afterwards could undo what Before wrote.
    SetDice(Card::NormalDice, 3);
    c.Before(g.Play);
    // The expectation starts as a full copy, so a value that Change leaves alone is expected to
    // stay as it was.
    PlayState expected = g.Play;
    c.Change(expected);
    Play(c.Card);
    // Play has set CardInUse since the copy was taken; DiceState leaves that field out, so it does
    // not disturb the comparison.
    EXPECT_EQ(DiceState(g.Play), DiceState(expected));
    ExpectSilent(c.Card);
}

// Several cases start from a value an earlier card could have left, to show whether the effect
// sets, adds or multiplies. Express sets 2 dice over 5, Tailwind adds to a plus of 1 and gives 2,
// Headwind takes 1 away and gives 0, and the rate is multiplied: 0.5 turns into -0.5, and -1
// halved is -0.5. The halves are exact in floating point, so comparing them as text is sound.
INSTANTIATE_TEST_SUITE_P(
    Cards, SettingTest,
    ::testing::Values(
        SettingCase{"ExpressAfterLinearLeavesTwoDice", Card::Express, [](PlayState& p) { p.DiceNum = 5; },
                    [](PlayState& p) { p.DiceNum = 2; }},
        SettingCase{"LimitedExpress", Card::LimitedExpress, [](PlayState&) {},
                    [](PlayState& p) { p.DiceNum = 3; }},
        SettingCase{"Shinkansen", Card::Shinkansen, [](PlayState&) {}, [](PlayState& p) { p.DiceNum = 4; }},
        SettingCase{"Linear", Card::Linear, [](PlayState&) {}, [](PlayState& p) { p.DiceNum = 5; }},
        SettingCase{"CouponTicket", Card::CouponTicket, [](PlayState&) {},
                    [](PlayState& p) {
                        // The coupon starts its count of turns and also gives this turn's roll its
                        // two dice at once; the IC card below does the same with three.
                        p.CouponTurns = 3;
                        p.DiceNum = 2;
                    }},
        SettingCase{"IcCard", Card::IcCard, [](PlayState&) {},
                    [](PlayState& p) {
                        p.IcCardTurns = 3;
                        p.DiceNum = 3;
                    }},
        SettingCase{"TailwindStacks", Card::Tailwind, [](PlayState& p) { p.DicePlus = 1; },
                    [](PlayState& p) { p.DicePlus = 2; }},
        SettingCase{"HeadwindAfterTailwind", Card::Headwind, [](PlayState& p) { p.DicePlus = 1; },
                    [](PlayState& p) { p.DicePlus = 0; }},
        SettingCase{"AboutFaceOfAHalvedMove", Card::AboutFace, [](PlayState& p) { p.DiceRate = 0.5f; },
                    [](PlayState& p) { p.DiceRate = -0.5f; }},
        SettingCase{"SlowRunningOfAReversedMove", Card::SlowRunning, [](PlayState& p) { p.DiceRate = -1; },
                    [](PlayState& p) { p.DiceRate = -0.5f; }},
        SettingCase{"Zorozoro", Card::Zorozoro, [](PlayState&) {}, [](PlayState& p) { p.DiceZorome = true; }},
        SettingCase{"ChargeUpEndsTheDayAfterTomorrow", Card::ChargeUp, [](PlayState& p) { p.DatTurns = 2; },
                    [](PlayState& p) {
                        // Charging up and the day after tomorrow exclude each other. Whichever
                        // card comes later clears the other's field, as the next case shows from
                        // the opposite side.
                        p.DatTurns = 0;
                        p.ChargeUp = true;
                    }},
        SettingCase{"DayAfterTomorrowEndsTheChargeUpAndAddsTwoTurns", Card::DayAfterTomorrow,
                    [](PlayState& p) {
                        p.ChargeUp = true;
                        p.DatTurns = 1;
                    },
                    [](PlayState& p) {
                        p.ChargeUp = false;
                        // Two turns are added to the one already running: 1 + 2 = 3.
                        p.DatTurns = 3;
                    }},
        SettingCase{"RerollChanceAfterTheChoiceGivesOneReroll", Card::RerollChance,
                    [](PlayState& p) { p.RerollChance = 2; }, [](PlayState& p) { p.RerollChance = 1; }},
        SettingCase{"ChoosableChance", Card::ChoosableChance, [](PlayState&) {},
                    [](PlayState& p) { p.RerollChance = 2; }},
        SettingCase{"ParanoiaReplacesParanoiaMax", Card::Paranoia, [](PlayState& p) { p.ParanoiaMax = true; },
                    [](PlayState& p) {
                        // The two kinds of paranoia replace each other in the same way, so one
                        // flag has to fall as the other rises.
                        p.ParanoiaMax = false;
                        p.Paranoia = true;
                    }},
        SettingCase{"ParanoiaMaxReplacesParanoia", Card::ParanoiaMax, [](PlayState& p) { p.Paranoia = true; },
                    [](PlayState& p) {
                        p.Paranoia = false;
                        p.ParanoiaMax = true;
                    }},
        SettingCase{"Consolation", Card::Consolation, [](PlayState&) {},
                    [](PlayState& p) { p.Consolation = true; }},
        SettingCase{"ChangeDirection", Card::ChangeDirection, [](PlayState&) {},
                    [](PlayState& p) { p.TurnAroundAsk = true; }},
        SettingCase{"Guts", Card::Guts, [](PlayState&) {}, [](PlayState& p) { p.Guts = true; }},
        SettingCase{"RapidAddsOneToTheCarry", Card::Rapid, [](PlayState& p) { p.DiceCarry = 4; },
                    [](PlayState& p) {
                        p.DiceNum = 2;
                        // 4 + 1 = 5. The next case starts from 32767, the highest signed 16-bit
                        // value, where one more would not fit: the carry has to stay there while
                        // the two dice are still given.
                        p.DiceCarry = 5;
                    }},
        SettingCase{"RapidKeepsAFullCarryInRange", Card::Rapid, [](PlayState& p) { p.DiceCarry = 32767; },
                    [](PlayState& p) { p.DiceNum = 2; }},
        SettingCase{"SpecialRapidAddsTheHighestFace", Card::SpecialRapid,
                    [](PlayState& p) {
                        // The normal die would give 6 here. Raising the highest face to 8 shows
                        // that the card reads this field: 1 + 8 = 9.
                        p.DiceMax = 8;
                        p.DiceCarry = 1;
                    },
                    [](PlayState& p) {
                        p.DiceNum = 2;
                        p.DiceCarry = 9;
                    }}));

// The face cards fix every die and end 一か八か and any parity demand.
TEST_F(DiceEffectsTest, AWantedFaceFixesEveryDie) {
    // Zero lies below the faces of a normal die but is fixed like the others.
    const std::vector<std::pair<Card::No, std::int16_t>> faces{
        {Card::WantOne, 1},  {Card::WantTwo, 2}, {Card::WantThree, 3}, {Card::WantFour, 4},
        {Card::WantFive, 5}, {Card::WantSix, 6}, {Card::WantZero, 0}};
    for (const auto& [card, face] : faces) {
        SCOPED_TRACE(g.Cards[card].Name);
        // The loop shares one game, so the previous card's fixed face has to be replaced by a
        // fresh die. A one-or-eight die and an odd demand are what the card must clear; had the
        // demand stayed, the even faces 2, 4, 6 and 0 would contradict it.
        SetDice(Card::OneOrEightDice, 3);
        g.Play.DiceParity = ParityOdd;
        Play(card);
        EXPECT_EQ(g.Play.DiceMin, face);
        EXPECT_EQ(g.Play.DiceMax, face);
        EXPECT_EQ(g.Play.DiceKind, DiceKindNormal);
        EXPECT_EQ(g.Play.DiceParity, ParityAny);
        ExpectSilent(card);
    }
}

TEST_F(DiceEffectsTest, NozomiAsksUntilAFaceFromOneToSix) {
    SetDice(Card::IrodoriDice, 3);
    // Two unusable answers come first, a number above 6 and a prompt closed without an answer, and
    // then a good one. Each unusable answer brings the message and another prompt, which makes
    // three prompts and two messages.
    host.TextAnswers = {"7", std::nullopt, "3"};
    Play(Card::Nozomi, Card::WantOne);
    ASSERT_EQ(host.Prompts.size(), 3u);
    EXPECT_EQ(host.Prompts[0].Prompt, "希望の目は(1～6)？");
    EXPECT_EQ(host.Prompts[0].Title, "のぞみ");
    ASSERT_EQ(host.Messages.size(), 2u);
    for (const auto& m : host.Messages) {
        EXPECT_EQ(m.Text, "1～6までのどれかを指定してください");
        EXPECT_EQ(m.Caption, "のぞみ");
        EXPECT_EQ(m.Style, MsgInformation);
    }
    // The answer ends up as both lowest and highest face, the same form the fixed-face cards
    // leave.
    EXPECT_EQ(g.Play.DiceMin, 3);
    EXPECT_EQ(g.Play.DiceMax, 3);
    EXPECT_EQ(g.Play.DiceKind, DiceKindNormal);
}

// ---- parity

struct ParityCase {
    std::int16_t Before;
    Card::No Card;
    // The parity expected afterwards; for a repeated demand it equals Before.
    std::int16_t After;
    const char* Laugh; // the line of a demand made twice, or nullptr
};
void PrintTo(const ParityCase& c, std::ostream* os) {
    *os << "parity " << c.Before << " then card " << c.Card;
}

class ParityTest : public DiceEffectsTest, public ::testing::WithParamInterface<ParityCase> {};

TEST_P(ParityTest, DemandsAParity) {
    const ParityCase& c = GetParam();
    SetDice(Card::NormalDice, 3);
    // Written after the die is set, because a die can bring a parity of its own.
    g.Play.DiceParity = c.Before;
    Play(c.Card);
    EXPECT_EQ(g.Play.DiceParity, c.After);
    if (c.Laugh == nullptr) {
        ExpectSilent(c.Card);
        // Stamp 3 marks a pointless repeat. The one-or-eight test below expects the same stamp for
        // the same kind of mistake.
        EXPECT_FALSE(HasStamp(g.Prog, 3));
    } else {
        ExpectLine(c.Card, c.Laugh, Magenta);
        EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Chance});
        ExpectOnePause();
        EXPECT_TRUE(HasStamp(g.Prog, 3));
    }
}

// Each card meets four starting parities. No demand becomes its own, the opposite demand becomes
// ParityBoth, and ParityBoth stays as it is without a word. Meeting its own demand changes nothing
// either, but draws the line, sound, pause and stamp.
INSTANTIATE_TEST_SUITE_P(Cards, ParityTest,
                         ::testing::Values(ParityCase{ParityAny, Card::GiveOdd, ParityOdd, nullptr},
                                           ParityCase{ParityEven, Card::GiveOdd, ParityBoth, nullptr},
                                           ParityCase{ParityBoth, Card::GiveOdd, ParityBoth, nullptr},
                                           ParityCase{ParityOdd, Card::GiveOdd, ParityOdd,
                                                      "すでに奇数に固定されてるから意味無いじゃーん！"},
                                           ParityCase{ParityAny, Card::NoEven, ParityEven, nullptr},
                                           ParityCase{ParityOdd, Card::NoEven, ParityBoth, nullptr},
                                           ParityCase{ParityBoth, Card::NoEven, ParityBoth, nullptr},
                                           ParityCase{ParityEven, Card::NoEven, ParityEven,
                                                      "すでに偶数に固定されてるから意味無いじゃーん！"}));

// Odd and then even in one turn leave no face: the roll of the turn is
// punished instead of drawing for ever.
TEST_F(DiceEffectsTest, OddThenEvenLeaveNoFaceToRoll) {
    SetDice(Card::NormalDice, 3);
    // Twelve cards put the top index at 11, enough for the punishment to take its cards without
    // emptying the pile.
    DeckOfCopies(12, Card::Shield);
    Play(Card::GiveOdd);
    Play(Card::NoEven);
    EXPECT_EQ(g.Play.DiceParity, ParityBoth);
    // The records of the second card go, so that what is left comes from the roll alone.
    host.ClearRecords();
    const MoveRoll m = RollForMove(g);
    EXPECT_FALSE(m.Move);
    EXPECT_TRUE(host.DiceRolls.empty());
    // The top index falls from 11 to 1, so the punishment costs ten cards and leaves two.
    EXPECT_EQ(g.Play.DeckTop, 1);
}

// Cards that together leave no face to roll: the turn's roll is punished
// instead of drawing faces for ever; one face left is rolled.
struct NoFaceCase {
    const char* What;
    Card::No Dice;
    std::vector<Card::No> Cards; // played in this order; 目潰し was given `Sealed`
    // The answer to the card's question. It stands in FaceAsked while every card of the list is
    // played.
    std::int16_t Sealed;
    // The amount the move must have, with any plus included, or empty when the roll has to be
    // punished.
    std::optional<std::int16_t> Rolled; // the one face left, or none
};
void PrintTo(const NoFaceCase& c, std::ostream* os) {
    *os << c.What;
}

class NoFaceTest : public DiceEffectsTest, public ::testing::WithParamInterface<NoFaceCase> {};

TEST_P(NoFaceTest, PunishesARollWithoutFaces) {
    const NoFaceCase& c = GetParam();
    SetDice(c.Dice, 3);
    DeckOfCopies(12, Card::Shield);
    // The effect takes the face from here and asks nothing itself, so it must be in place before
    // the cards are played.
    g.Play.FaceAsked = c.Sealed;
    // The order counts: the last two cases of the table play the same four cards and differ only
    // in when the odd demand is made.
    for (Card::No card : c.Cards)
        Play(card);
    host.ClearRecords();
    const MoveRoll m = RollForMove(g);
    if (c.Rolled) {
        EXPECT_TRUE(m.Move);
        // With one face left the amount is certain, so no seed is needed.
        EXPECT_EQ(m.Amount, *c.Rolled);
        EXPECT_FALSE(g.Prog.StageOpen[15]);
    } else {
        EXPECT_FALSE(m.Move);
        // The missing faces are noticed before any die is shown rolling; the player sees one
        // dialog instead.
        EXPECT_TRUE(host.DiceRolls.empty());
        ASSERT_EQ(host.Messages.size(), 1u);
        EXPECT_EQ(host.Messages[0].Caption, "天罰");
        EXPECT_EQ(g.Play.DeckTop, 1);
        // The punishment also opens stage entry 15, which the branch above expects to stay shut
        // when a face was found.
        EXPECT_TRUE(g.Prog.StageOpen[15]);
    }
}

// Parity is judged on the die's own face and the seal on the face after the plus. With
// one-or-eight plus one, odd admits 1 and refuses 8; 1 + 1 = 2 is sealed, so nothing remains. If
// odd came before 一か八か the demand is forgotten: 1 gives the sealed 2, but 8 + 1 = 9 can be rolled.
// For the 4-5-6 die, odd leaves 5 alone, so sealing 5 empties it and sealing 4 does not.
INSTANTIATE_TEST_SUITE_P(
    Cards, NoFaceTest,
    ::testing::Values(
        NoFaceCase{
            "FourFiveSixOddWithFiveSealed", Card::FourFiveSixDice, {Card::GiveOdd, Card::Blind}, 5, {}},
        NoFaceCase{"FourFiveSixOddWithFourSealedRollsFive",
                   Card::FourFiveSixDice,
                   {Card::GiveOdd, Card::Blind},
                   4,
                   5},
        NoFaceCase{"BinaryOddWithOneSealed", Card::BinaryDice, {Card::GiveOdd, Card::Blind}, 1, {}},
        NoFaceCase{"OneOrEightPlusOneOddWithTwoSealed",
                   Card::NormalDice,
                   {Card::AllOrNothing, Card::Tailwind, Card::GiveOdd, Card::Blind},
                   2,
                   {}},
        NoFaceCase{"OneOrEightAfterOddForgetsTheParity",
                   Card::NormalDice,
                   {Card::GiveOdd, Card::AllOrNothing, Card::Tailwind, Card::Blind},
                   2,
                   9}));

// ---- 一か八か

struct OneOrEightCase {
    const char* What;
    Card::No Dice;
    // A ghost or dream die is expected to keep its kind, so this is not the same for every case.
    std::int16_t KindAfter;
    bool Laughs;
};
void PrintTo(const OneOrEightCase& c, std::ostream* os) {
    *os << c.What;
}

class OneOrEightTest : public DiceEffectsTest, public ::testing::WithParamInterface<OneOrEightCase> {};

TEST_P(OneOrEightTest, MakesTheDieOneOrEight) {
    const OneOrEightCase& c = GetParam();
    SetDice(c.Dice, 3);
    const PlayState before = g.Play;
    Play(Card::AllOrNothing);
    EXPECT_EQ(g.Play.DiceKind, c.KindAfter);
    // The kind by itself does not tell a change from a refusal, since a die that was one-or-eight
    // already ends with the same kind. When the card took effect the parity must be gone; in the
    // other cases the whole dice state must be as before.
    if (c.KindAfter == DiceKindOneOrEight && !c.Laughs)
        EXPECT_EQ(g.Play.DiceParity, ParityAny);
    else
        EXPECT_EQ(DiceState(g.Play), DiceState(before));
    EXPECT_EQ(HasStamp(g.Prog, 3), c.Laughs);
    if (c.Laughs) {
        ExpectLine(Card::AllOrNothing, "一か八かを重ねがけしても意味無いじゃーん！", Magenta);
        EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Chance});
        ExpectOnePause();
    } else {
        ExpectSilent(Card::AllOrNothing);
    }
}

// 1 and 8 differ in parity, so a demand carried over from the odd die would leave just one of the
// two faces.
INSTANTIATE_TEST_SUITE_P(
    Dice, OneOrEightTest,
    ::testing::Values(OneOrEightCase{"OddDiceLosesItsParity", Card::OddDice, DiceKindOneOrEight, false},
                      OneOrEightCase{"Irodori", Card::IrodoriDice, DiceKindOneOrEight, false},
                      OneOrEightCase{"AlreadyOneOrEight", Card::OneOrEightDice, DiceKindOneOrEight, true},
                      OneOrEightCase{"GhostKeepsItsKindWithoutAWord", Card::GhostDice, DiceKindGhost, false},
                      OneOrEightCase{"DreamKeepsItsKindWithoutAWord", Card::DreamDice, DiceKindDream,
                                     false}));

// ---- sealed faces

struct SealCase {
    const char* What;
    Card::No Card;
    std::int16_t Asked; // the face asked when the card was played
    // A face some earlier card sealed for the whole stage, or NoFace.
    std::int16_t StageSealBefore;
    // The seal of this turn's roll and the seal kept for the stage; the first can change without
    // the second.
    std::int16_t Seal, StageSeal;
};
void PrintTo(const SealCase& c, std::ostream* os) {
    *os << c.What;
}

class SealTest : public DiceEffectsTest, public ::testing::WithParamInterface<SealCase> {};

TEST_P(SealTest, SealsTheAnsweredFace) {
    const SealCase& c = GetParam();
    // The stage seal goes in before the die, because setting a die copies it into the turn's seal.
    g.Play.StageSeal = c.StageSealBefore;
    SetDice(Card::NormalDice, 3);
    g.Play.FaceAsked = c.Asked;
    Play(c.Card);
    EXPECT_EQ(g.Play.DiceSeal, c.Seal);
    EXPECT_EQ(g.Play.StageSeal, c.StageSeal);
    // By now the question has been answered, so a prompt here would ask the player twice.
    EXPECT_TRUE(host.Prompts.empty()) << "the face was asked before the card was spent";
}

// Zero is a real face to seal, distinct from NoFace, and a negative number passes unchecked. With
// 4 sealed for the stage, the blind card puts 2 over it for the turn and leaves the 4 in
// StageSeal. Genocide writes its 5 to both.
INSTANTIATE_TEST_SUITE_P(
    Cards, SealTest,
    ::testing::Values(SealCase{"ZeroMayBeSealed", Card::Blind, 0, NoFace, 0, NoFace},
                      SealCase{"AnyNumberIsTaken", Card::Blind, -2, NoFace, -2, NoFace},
                      SealCase{"BlindOverGenocideLastsTheTurnOnly", Card::Blind, 2, 4, 2, 4},
                      SealCase{"GenocideSealsForTheStage", Card::Genocide, 5, NoFace, 5, 5}));

// The stage seal is taken by every dice card set later.
TEST_F(DiceEffectsTest, TheGenocideSealOutlastsTheDiceCard) {
    SetDice(Card::NormalDice, 3);
    g.Play.FaceAsked = 4;
    Play(Card::Genocide, Card::Blind);
    // The second die waits on standby and moves up once the first is trashed. The highest face of
    // 8 shows that its values were derived afresh, and the seal of 4 has to come back from the
    // stage seal during that step.
    StandBy(Card::EightSidedDice, 3);
    TrashDiceCard(g);
    PromoteSubDice(g);
    EXPECT_EQ(g.Play.DiceMax, 8);
    EXPECT_EQ(g.Play.DiceSeal, 4);
}

TEST_F(DiceEffectsTest, NoThousandSealsAThousand) {
    SetDice(Card::NormalDice, 3);
    Play(Card::NoThousand);
    // No face of the normal die is 1000, so this seal takes nothing away from the roll; the card
    // earns its line and stamp 18 all the same.
    EXPECT_EQ(g.Play.DiceSeal, 1000);
    ExpectLine(Card::NoThousand, "１０００の目が出なくなった！　なんやねんそれ（げしっ", MsgBlue);
    EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Chance});
    ExpectOnePause();
    EXPECT_TRUE(HasStamp(g.Prog, 18));
}

// ---- 急流

struct RapidsCase {
    const char* What;
    int DeckSize;
    Card::No Dice;
    std::int16_t Kind, Min, Max; // the dice afterwards
};
void PrintTo(const RapidsCase& c, std::ostream* os) {
    *os << c.What;
}

class RapidsTest : public DiceEffectsTest, public ::testing::WithParamInterface<RapidsCase> {};

TEST_P(RapidsTest, TrashesFiveAndShowsTheHighestFace) {
    const RapidsCase& c = GetParam();
    SetDice(c.Dice, 3);
    DeckOfCopies(c.DeckSize, Card::Shield);
    // Taken once the slot and pile are filled, so the comparison after the card shows that the
    // five cards moved and none vanished.
    const auto cards = CardsInPlay();
    Play(Card::Rapids);
    EXPECT_EQ(CardsInPlay(), cards);
    EXPECT_EQ(g.Play.DiceKind, c.Kind);
    EXPECT_EQ(g.Play.DiceMin, c.Min);
    EXPECT_EQ(g.Play.DiceMax, c.Max);
    // Five is the exact limit: a pile of five pays in full, and one of four is left whole, not
    // trashed as far as it goes.
    if (c.DeckSize < 5) {
        EXPECT_EQ(g.Play.DeckTop, c.DeckSize - 1);
        EXPECT_TRUE(Trash().empty());
        ExpectLine(Card::Rapids, "はぅ～、トラッシュする山札が足りなかった", Magenta);
        EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Down1});
        ExpectOnePause();
    } else {
        // The top index is one less than the number of cards. Five cards start at 4 and end at -1,
        // the value of an empty pile; seven start at 6 and end at 1.
        EXPECT_EQ(g.Play.DeckTop, c.DeckSize - 6);
        EXPECT_EQ(Trash().size(), 5u);
        EXPECT_EQ(host.Sounds, std::vector<int>(5, Sound::Trash));
    }
}

// The fixed face follows the die that is set: 6 for the normal and the 4-5-6 die, 8 for
// one-or-eight, whose kind becomes normal as both limits are 8. Irodori has its kind changed
// instead, with limits 0 and 10. The pile of four keeps the die at 1 to 6.
INSTANTIATE_TEST_SUITE_P(
    Piles, RapidsTest,
    ::testing::Values(RapidsCase{"FiveCardsEmptyThePile", 5, Card::NormalDice, DiceKindNormal, 6, 6},
                      RapidsCase{"FourCardsAreTooFew", 4, Card::NormalDice, DiceKindNormal, 1, 6},
                      RapidsCase{"OneOrEightShowsEight", 5, Card::OneOrEightDice, DiceKindNormal, 8, 8},
                      RapidsCase{"IrodoriShowsOnlyG", 7, Card::IrodoriDice, DiceKindGravity, 0, 10},
                      RapidsCase{"FourToSixShowsSix", 9, Card::FourFiveSixDice, DiceKindNormal, 6, 6}));

// ---- ダイスぱにっく

// With 6 SP, a roll of 1, 3 or 5 buys that many dice; 7 or 9 empties the SP
// and leaves the dice as they were.
TEST_F(DiceEffectsTest, DicePanicPaysForTheDiceItRolls) {
    // Collects the results seen over all seeds, so the check at the end can prove that both
    // outcomes really came up.
    std::set<std::int16_t> rolled;
    bool bought = false, short_ = false;
    // Fixed seeds make the test repeatable; forty of them have to be enough to bring up all five
    // odd faces of the nine-sided die.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        g.Rng.Seed(seed);
        SetDice(Card::NormalDice, 3);
        // The pass before may have bought dice and spent the SP, so both are put back along with
        // the die.
        g.Play.DiceNum = 1;
        g.Play.SP = 6;
        // Stamps last from pass to pass. Without this, one unlucky roll would leave stamp 1 set
        // and fail the next pass that can pay.
        g.Prog = {};
        Play(Card::DicePanic, Card::GiveOdd);
        ASSERT_EQ(host.DiceRolls.size(), 1u);
        const std::int16_t dice = host.DiceRolls[0].ResultValue;
        EXPECT_EQ(host.DiceRolls[0].StatusText, "D9奇");
        rolled.insert(dice);
        ExpectOnePause();
        // The price is one SP for each die, so a 5 leaves 6 - 5 = 1 and a 7 is the first roll that
        // cannot be paid.
        if (dice <= 6) {
            bought = true;
            EXPECT_EQ(g.Play.SP, 6 - dice);
            EXPECT_EQ(g.Play.DiceNum, dice);
            ExpectLine(Card::DicePanic, "移動のサイコロが " + std::to_string(dice) + "個になった！", Magenta);
            EXPECT_EQ(host.Sounds, std::vector<int>{Sound::DiceSet});
            EXPECT_FALSE(HasStamp(g.Prog, 1));
        } else {
            short_ = true;
            // Failing to pay still costs all the SP there was, while the number of dice stays at
            // 1.
            EXPECT_EQ(g.Play.SP, 0);
            EXPECT_EQ(g.Play.DiceNum, 1);
            ExpectAlone("ＳＰが足りない。だめじゃん＼(＼“)(”／)／", Magenta);
            EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Down2});
            EXPECT_TRUE(HasStamp(g.Prog, 1));
        }
    }
    // Without this, a generator that gave the same face each time would pass the loop.
    EXPECT_EQ(rolled, (std::set<std::int16_t>{1, 3, 5, 7, 9}));
    EXPECT_TRUE(bought && short_);
}

// ---- 座席予約

// The pile, bottom first: 普通のサイコロ, リニア, 急行, 特急 on top.
class SeatReservationTest : public DiceEffectsTest {
  protected:
    // The fixture's base is built before this body runs, so the game is ready for the slot, the
    // pile and the SP. Four SP pay for 特急 but not for リニア; a test that wants the latter raises
    // them.
    SeatReservationTest() {
        SetDice(Card::NormalDice, 3);
        DeckOf({Card::NormalDice, Card::Linear, Card::Express, Card::LimitedExpress});
        g.Play.SP = 4;
    }
};

TEST_F(SeatReservationTest, ReservesTheChosenExpress) {
    // Each inner list answers one showing of the pile, and the numbers count from the top: 0 is
    // 特急, 1 is 急行, 2 is リニア. A refused choice makes the effect show the pile again.
    host.PileClicks = {{1}, {0}}; // 急行 is refused, then 特急
    const auto cards = CardsInPlay();
    Play(Card::SeatReservation);
    ASSERT_EQ(host.PilesShown.size(), 2u);
    EXPECT_EQ(host.PilesShown[0].Prompt, "特急・新幹線・リニアのうち１枚を選んでください");
    EXPECT_EQ(host.PilesShown[0].ButtonCaption, "引かない");
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "それは特急・新幹線・リニアではありません");
    EXPECT_EQ(host.Messages[0].Caption, "特急・新幹線・リニアを選んでくださいね");
    EXPECT_EQ(g.Play.ReservedCard, Card::LimitedExpress);
    // The price is taken at once, and the chosen card goes to the trash while its number is kept
    // in ReservedCard.
    EXPECT_EQ(g.Play.SP, 4 - g.Cards[Card::LimitedExpress].Cost);
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{Card::LimitedExpress});
    // Sorted on both sides, so the order of the cards left behind is not part of the check.
    EXPECT_EQ(Sorted(Deck()), Sorted({Card::NormalDice, Card::Linear, Card::Express}));
    EXPECT_EQ(CardsInPlay(), cards);
}

TEST_F(SeatReservationTest, AnExpressFromInsideThePileLeavesIt) {
    // 12 SP less the price leaves 2, so the card costs 10.
    g.Play.SP = 12;
    // The third card from the top, so it has to be taken out from between others.
    host.PileClicks = {{2}};
    Play(Card::SeatReservation);
    EXPECT_EQ(g.Play.ReservedCard, Card::Linear);
    EXPECT_EQ(g.Play.SP, 2);
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{Card::Linear});
    EXPECT_EQ(Sorted(Deck()), Sorted({Card::NormalDice, Card::Express, Card::LimitedExpress}));
}

TEST_F(SeatReservationTest, TooFewSpAskAgainAndNotDrawingReservesNothing) {
    host.PileClicks = {{2}, {-1}}; // リニア costs more than 4 SP; then "引かない"
    // Kept in order, unlike the sorted check of a successful choice: when nothing is drawn the
    // pile must stay exactly as it was.
    const std::vector<std::int16_t> deck = Deck();
    Play(Card::SeatReservation);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "ＳＰが足りません");
    EXPECT_EQ(host.Messages[0].Caption, "座席予約");
    EXPECT_EQ(g.Play.ReservedCard, 0);
    EXPECT_EQ(g.Play.SP, 4);
    EXPECT_EQ(Deck(), deck);
    EXPECT_TRUE(Trash().empty());
}

TEST_F(SeatReservationTest, AnEmptyPileHasNoSeats) {
    // An index of -1 means no cards. The effect has to notice that before showing a pile to choose
    // from.
    g.Play.DeckTop = -1;
    Play(Card::SeatReservation);
    EXPECT_TRUE(host.PilesShown.empty());
    ExpectLine(Card::SeatReservation, "山札が１枚も無かったりして(^_^;", Magenta);
    EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Down1});
    ExpectOnePause();
}

// ---- the dice slots

// A refusal: the slots and the hand stay as they are.
struct RefusalCase {
    const char* What;
    Card::No Card;
    // 0 leaves the slot empty; the same holds for Standby.
    Card::No Main;
    std::int16_t MainUses;
    Card::No Standby;
    std::int16_t StandbyUses;
    // How many cells of the hand are filled, from the first on; six make it full.
    int HandCards;
    const char* Line;
    Color Colour;
    int Sound;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.What;
}

class RefusalTest : public DiceEffectsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, LeavesTheSlotsAsTheyAre) {
    const RefusalCase& c = GetParam();
    SetDice(c.Main, c.MainUses);
    StandBy(c.Standby, c.StandbyUses);
    // The hand is emptied first, so the number of cards is exactly the one the case gives.
    g.Play.Hand = {};
    for (int i = 0; i < c.HandCards; ++i)
        g.Play.Hand[i] = Card::Shield;
    // Copied after the whole setup. The hand is compared separately below because DiceState does
    // not show it.
    const PlayState before = g.Play;
    Play(c.Card);
    EXPECT_EQ(DiceState(g.Play), DiceState(before));
    EXPECT_EQ(g.Play.Hand, before.Hand);
    ExpectLine(c.Card, c.Line, c.Colour);
    EXPECT_EQ(host.Sounds, std::vector<int>{c.Sound});
    ExpectOnePause();
}

// These two lines are shared by several cards, which refuse with the same words when a slot they
// need is empty.
constexpr const char* NoDice = "しかし、サイコロカードが無かった";
constexpr const char* NoStandby = "しかし、スタンバイしているサイコロカードが無かった";

// The bare 1, 2 and 3 in the card columns are card numbers. Sounds follow the reason: Down1 for an
// empty slot, Down2 for a curse, Chance for a full hand or equal uses. Cancel with a cursed die
// and nothing on standby reports the empty slot, which fixes the order of its two checks; the
// curse is reported once a standby card is there.
INSTANTIATE_TEST_SUITE_P(
    Cards, RefusalTest,
    ::testing::Values(
        RefusalCase{"RepairWithoutDice", Card::DiceRepair, 0, 0, 0, 0, 0, NoDice, Magenta, Sound::Down1},
        RefusalCase{"ChangeWithoutStandby", Card::Change, 1, 3, 0, 0, 0, NoStandby, Magenta, Sound::Down1},
        RefusalCase{"ChangeUnderACurse", Card::Change, Card::DiceMinusOneCursed, 3, 1, 3, 0,
                    "呪いの為チェンジが効かない！", MsgRed, Sound::Down2},
        RefusalCase{"CancelWithoutStandbyEvenUnderACurse", Card::Cancel, Card::OmenDiceCursed, 3, 0, 0, 0,
                    NoStandby, Magenta, Sound::Down1},
        RefusalCase{"CancelUnderACurse", Card::Cancel, Card::DestructionDiceCursed, 3, 1, 3, 0,
                    "呪いの為キャンセルが効かない！", MsgRed, Sound::Down2},
        RefusalCase{"CancelIntoAFullHand", Card::Cancel, 1, 3, 2, 3, 6,
                    "カードがいっぱいでキャンセルできなかったりして（プ", MsgRed, Sound::Chance},
        RefusalCase{"RemoveWithoutDice", Card::Remove, 0, 0, 0, 0, 0, NoDice, Magenta, Sound::Down1},
        RefusalCase{"RemoveUnderACurse", Card::Remove, Card::OmenDiceCursed, 3, 1, 3, 0,
                    "呪いの為リムーブが効かない！", MsgRed, Sound::Down2},
        RefusalCase{"TranceWithoutStandby", Card::Trance, 1, 3, 0, 0, 0, NoStandby, Magenta, Sound::Down1},
        RefusalCase{"TranceOfEqualUses", Card::Trance, 1, 2, 3, 2, 0,
                    "しかし、両サイコロカードの使用回数は同じだった", Magenta, Sound::Chance}));

// The cards and their uses change slots; what was chosen for 目潰しダイス stays
// with the standby slot, so the die set now seals nothing.
TEST_F(DiceEffectsTest, ChangeMovesTheCardsButNotTheirChosenFaces) {
    SetDice(Card::EightSidedDice, 2);
    StandBy(Card::BlindDice, 3);
    // Written by hand, since StandBy sets the card and its uses and nothing else.
    g.Play.SubDiceCardSeal = 4;
    Play(Card::Change);
    EXPECT_EQ(g.Play.DiceCard, Card::BlindDice);
    EXPECT_EQ(g.Play.DiceLeft, 3);
    EXPECT_EQ(g.Play.SubDiceCard, Card::EightSidedDice);
    EXPECT_EQ(g.Play.SubDiceLeft, 2);
    // The seal stays behind in the standby slot, now beside a card it was not chosen for.
    EXPECT_EQ(g.Play.SubDiceCardSeal, 4);
    EXPECT_EQ(g.Play.DiceCardSeal, NoFace);
    // The die that moved up finds no chosen face in the main slot, so it has nothing to seal.
    EXPECT_EQ(g.Play.DiceSeal, NoFace);
    // The limits have to be derived again after the exchange; otherwise the 8 of the former die
    // would remain.
    EXPECT_EQ(g.Play.DiceMax, 6);
    EXPECT_EQ(Label("LabelDiceCard"), g.Cards[Card::BlindDice].Name);
}

// The cancelled die takes its loaded face with it: the card set on standby
// next is an honest die.
TEST_F(DiceEffectsTest, CancelEmptiesTheStandbySlotWhole) {
    SetDice(Card::NormalDice, 2);
    StandBy(Card::LoadedDice, 3);
    // Gives all three extra fields of the slot values other than those of an empty one, so each
    // has to be reset for the checks below to pass.
    g.Play.SubDiceLoaded = 5;
    g.Play.SubDiceCardSeal = 2;
    g.Play.SubDiceCardMax = 9;
    HandOf({Card::Shield, Card::Express});
    const auto cards = CardsInPlay();
    Play(Card::Cancel);
    // The card returns to the first free cell, after the two already held.
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Shield, Card::Express, Card::LoadedDice}));
    EXPECT_EQ(CardsInPlay(), cards);
    EXPECT_EQ(g.Play.SubDiceCard, 0);
    EXPECT_EQ(g.Play.SubDiceLeft, 0);
    EXPECT_EQ(g.Play.SubDiceLoaded, 0);
    EXPECT_EQ(g.Play.SubDiceCardSeal, NoFace);
    // An empty slot has a highest face of 6, not 0, so clearing it is more than writing zeros.
    EXPECT_EQ(g.Play.SubDiceCardMax, 6);
    EXPECT_EQ(Label("LabelSubDiceCard"), "");
    EXPECT_EQ(Label("LabelHand", 2), g.Cards[Card::LoadedDice].Name);

    // Carries the check one step on: a face left loaded in the empty slot would be taken over by
    // the next standby card and reach the roll once that card moves up.
    StandbyDiceCard(g, Card::FourSidedDice);
    TrashDiceCard(g);
    PromoteSubDice(g);
    EXPECT_EQ(g.Play.DiceCard, Card::FourSidedDice);
    EXPECT_EQ(g.Play.DiceLoaded, 0);
}

TEST_F(DiceEffectsTest, RemoveTrashesBothDiceCards) {
    for (const bool standby : {false, true}) {
        SCOPED_TRACE(standby ? "with a standby card" : "without one");
        // The second pass would otherwise still find the card trashed by the first.
        TrashOf({});
        SetDice(Card::FourSidedDice, 1);
        StandBy(standby ? Card::EightSidedDice : Card::None, 3);
        Play(Card::Remove);
        // The main card goes first and the standby card second.
        const std::vector<std::int16_t> trashed =
            standby ? std::vector<std::int16_t>{Card::FourSidedDice, Card::EightSidedDice}
                    : std::vector<std::int16_t>{Card::FourSidedDice};
        EXPECT_EQ(Trash(), trashed);
        EXPECT_EQ(g.Play.DiceCard, 0);
        EXPECT_EQ(g.Play.SubDiceCard, 0);
        // Looks at the last sound only, so those made while the cards are trashed remain open.
        EXPECT_EQ(host.Sounds.back(), Sound::DiceGone);
        EXPECT_EQ(Label("LabelDiceCard"), "");
    }
}

TEST_F(DiceEffectsTest, TranceTradesTheUsesAndTapersTheDie) {
    SetDice(Card::TaperingDice, 2);
    StandBy(Card::NormalDice, 3);
    // Makes sure the die starts at 4 with two uses, or the 6 checked later would prove nothing.
    ASSERT_EQ(g.Play.DiceMax, 4);
    Play(Card::Trance);
    EXPECT_EQ(g.Play.DiceLeft, 3);
    EXPECT_EQ(g.Play.SubDiceLeft, 2);
    // The cards stay in their slots and only the uses are traded. The tapering die has twice its
    // uses as highest face, so going from 2 uses to 3 must raise it from 4 to 6, which needs the
    // die derived again.
    EXPECT_EQ(g.Play.DiceMax, 6);
    EXPECT_EQ(Label("LabelDiceLeft"), "3");
    EXPECT_EQ(Label("LabelSubDiceLeft"), "2");
}

struct RepairCase {
    const char* What;
    Card::No Card;
    Card::No Dice;
    std::int16_t Uses;
    std::int16_t UsesAfter, MaxAfter;
};
void PrintTo(const RepairCase& c, std::ostream* os) {
    *os << c.What;
}

class RepairTest : public DiceEffectsTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairTest, GivesTheDieItsUses) {
    const RepairCase& c = GetParam();
    SetDice(c.Dice, c.Uses);
    // The full repair is an enhanced card and is played with the simple repair as its base; the
    // simple card has none.
    Play(c.Card, c.Card == Card::FullDiceRepair ? Card::DiceRepair : Card::None);
    EXPECT_EQ(g.Play.DiceLeft, c.UsesAfter);
    EXPECT_EQ(g.Play.DiceMax, c.MaxAfter);
    ExpectSilent(c.Card);
}

// The simple repair adds one use, while the full one restores the die's own number: 5 for the
// tapering die, so a highest face of 10, and 3 for the normal one. Without a die the full repair
// says nothing, though the simple one refuses with a line in the table above; the faces then stand
// at 6, the value for an empty slot.
INSTANTIATE_TEST_SUITE_P(
    Cards, RepairTest,
    ::testing::Values(
        RepairCase{"OneMoreUseTapersToSix", Card::DiceRepair, Card::TaperingDice, 2, 3, 6},
        RepairCase{"OneMoreUseOfAPlainDie", Card::DiceRepair, Card::EightSidedDice, 1, 2, 8},
        RepairCase{"FullRepairOfTheTaperingDie", Card::FullDiceRepair, Card::TaperingDice, 1, 5, 10},
        RepairCase{"FullRepairOfAPlainDie", Card::FullDiceRepair, Card::NormalDice, 1, 3, 6},
        RepairCase{"FullRepairWithoutDiceSaysNothing", Card::FullDiceRepair, Card::None, 0, 0, 6}));

struct PurgeCase {
    const char* What;
    Card::No Main, Standby;
    Card::No MainAfter, StandbyAfter;
    // In the order the cards are trashed. An empty list also tells the test that no purge is
    // expected.
    std::vector<std::int16_t> Trash;
};
void PrintTo(const PurgeCase& c, std::ostream* os) {
    *os << c.What;
}

class PurgeTest : public DiceEffectsTest, public ::testing::WithParamInterface<PurgeCase> {};

TEST_P(PurgeTest, TrashesTheCursedDice) {
    const PurgeCase& c = GetParam();
    SetDice(c.Main, 3);
    StandBy(c.Standby, 2);
    const auto cards = CardsInPlay();
    Play(Card::Purification);
    EXPECT_EQ(g.Play.DiceCard, c.MainAfter);
    EXPECT_EQ(g.Play.SubDiceCard, c.StandbyAfter);
    EXPECT_EQ(Trash(), c.Trash);
    EXPECT_EQ(CardsInPlay(), cards);
    // With nothing to purge, the effect replaces the "used" line by its own and gives stamp 10.
    // When something is trashed the stamp must stay away.
    if (c.Trash.empty()) {
        ExpectAlone("御祓いしようにも、呪われたサイコロが出てなかったりして(^^;", MsgBlue);
        EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Chance});
        ExpectOnePause();
        EXPECT_TRUE(HasStamp(g.Prog, 10));
    } else {
        EXPECT_FALSE(HasStamp(g.Prog, 10));
    }
}

// When the set die is cursed, the standby card moves up and leaves its slot empty. When both are
// cursed the main card is trashed first and both slots end empty, so the second must not be left
// as the new set die.
INSTANTIATE_TEST_SUITE_P(Slots, PurgeTest,
                         ::testing::Values(PurgeCase{"CursedSetCardMakesWayForTheStandby",
                                                     Card::DiceMinusOneCursed,
                                                     Card::NormalDice,
                                                     Card::NormalDice,
                                                     0,
                                                     {Card::DiceMinusOneCursed}},
                                           PurgeCase{"CursedStandbyCard",
                                                     Card::NormalDice,
                                                     Card::DestructionDiceCursed,
                                                     Card::NormalDice,
                                                     0,
                                                     {Card::DestructionDiceCursed}},
                                           PurgeCase{"BothCursed",
                                                     Card::OmenDiceCursed,
                                                     Card::DiceMinusOneCursed,
                                                     0,
                                                     0,
                                                     {Card::OmenDiceCursed, Card::DiceMinusOneCursed}},
                                           PurgeCase{"NothingCursed",
                                                     Card::NormalDice,
                                                     Card::FourSidedDice,
                                                     Card::NormalDice,
                                                     Card::FourSidedDice,
                                                     {}},
                                           PurgeCase{"NoDiceAtAll", 0, 0, 0, 0, {}}));

// ---- 魂のダイスカーニバル

TEST_F(DiceEffectsTest, TheCarnivalPaysForTheHandsDiceAndLeavesTheCursedDie) {
    SetDice(Card::DiceMinusOneCursed, 3);
    HandOf({Card::FourSidedDice, Card::Shield, Card::EightSidedDice, Card::Express});
    // Two dice from the hand pay 2 SP each, so 1 becomes 5. The cursed die stays and pays nothing.
    g.Play.SP = 1;
    const auto cards = CardsInPlay();
    Play(Card::DiceCarnival);
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Shield, Card::Express}));
    // The eight-sided die lay further along the hand but is trashed first, so the hand is worked
    // through from its end.
    EXPECT_EQ(Trash(), (std::vector<std::int16_t>{Card::EightSidedDice, Card::FourSidedDice}));
    EXPECT_EQ(g.Play.DiceCard, Card::DiceMinusOneCursed);
    EXPECT_EQ(g.Play.SP, 5);
    EXPECT_EQ(CardsInPlay(), cards);
    // The curse line has taken the place of the "used" line, and the gain is added below it.
    EXPECT_EQ(Label("LabelMsg"), "呪いでサイコロカードがトラッシュできません(ﾟДﾟill\r\nＳＰが 4増えた！");
    EXPECT_EQ(Look("LabelMsg").Fore, MsgBlue);
    EXPECT_EQ(host.Sounds, (std::vector<int>{Sound::Down2, Sound::Piyo}));
}

// The set card goes and the cursed standby card it leaves moves up.
TEST_F(DiceEffectsTest, TheCarnivalMovesUpACursedStandbyCard) {
    SetDice(Card::NormalDice, 3);
    StandBy(Card::OmenDiceCursed, 3);
    Play(Card::DiceCarnival);
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{Card::NormalDice});
    EXPECT_EQ(g.Play.DiceCard, Card::OmenDiceCursed);
    EXPECT_EQ(g.Play.DiceLeft, 3);
    // The lowest face shows that the die moving up was really derived: with the normal die's
    // values it would be 1.
    EXPECT_EQ(g.Play.DiceMin, 6);
    EXPECT_EQ(g.Play.SubDiceCard, 0);
    // One card was trashed and paid 2; the cursed one brings nothing.
    EXPECT_EQ(g.Play.SP, 2);
}

TEST_F(DiceEffectsTest, TheCarnivalWithoutDiceCards) {
    HandOf({Card::Shield});
    Play(Card::DiceCarnival);
    EXPECT_EQ(HandCards(), std::vector<std::int16_t>{Card::Shield});
    EXPECT_EQ(g.Play.SP, 0);
    ExpectLine(Card::DiceCarnival, "トラッシュできるサイコロカードが無かったりして（ぷ", MsgRed);
    EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Down2});
    // Having nothing to trash is what earns stamp 14; the card that is not a die stays in the
    // hand.
    EXPECT_TRUE(HasStamp(g.Prog, 14));
}

// ---- 神頼み

TEST_F(DiceEffectsTest, PrayerTrashesDownToANormalDiceAndSetsIt) {
    // The list runs from the bottom up, so リニア is on top and the normal die is third from the top.
    DeckOf({Card::Shield, Card::NormalDice, Card::Express, Card::Linear});
    const auto cards = CardsInPlay();
    Play(Card::Prayer);
    EXPECT_EQ(Trash(), (std::vector<std::int16_t>{Card::Linear, Card::Express}));
    // The search ends at the first normal die, and the card below it is not touched.
    EXPECT_EQ(Deck(), std::vector<std::int16_t>{Card::Shield});
    EXPECT_EQ(g.Play.DiceCard, Card::NormalDice);
    // The uses come from the card table, as for a die set from the hand, and not from what the
    // slot held.
    EXPECT_EQ(g.Play.DiceLeft, g.Cards[Card::NormalDice].Uses);
    EXPECT_EQ(g.Play.SubDiceCard, 0);
    EXPECT_EQ(CardsInPlay(), cards);
    // The number is padded to two places.
    EXPECT_EQ(Label("LabelDeckNum"), " 1");
    EXPECT_EQ(Label("LabelDiceCard"), g.Cards[Card::NormalDice].Name);
    EXPECT_EQ(host.Sounds, (std::vector<int>{Sound::Trash, Sound::Trash, Sound::DiceSet}));
}

TEST_F(DiceEffectsTest, PrayerWithoutANormalDiceTrashesTheWholePile) {
    DeckOf({Card::Shield, Card::Express});
    Play(Card::Prayer);
    EXPECT_TRUE(Deck().empty());
    // Without a match every card has been trashed by the end, the top one first; the effect does
    // not put them back.
    EXPECT_EQ(Trash(), (std::vector<std::int16_t>{Card::Express, Card::Shield}));
    EXPECT_EQ(g.Play.DiceCard, 0);
    ExpectLine(Card::Prayer, "普通のサイコロは見つかりませんでしたT_T", MsgRed);
    EXPECT_EQ(host.Sounds, (std::vector<int>{Sound::Trash, Sound::Trash, Sound::Down2}));
}

TEST_F(DiceEffectsTest, PrayerRefusals) {
    // A normal die waits in the pile, so the set die is the only reason left to refuse.
    SetDice(Card::GhostDice, 1);
    DeckOf({Card::NormalDice});
    Play(Card::Prayer);
    EXPECT_EQ(g.Play.DiceCard, Card::GhostDice);
    EXPECT_EQ(Deck(), std::vector<std::int16_t>{Card::NormalDice});
    ExpectLine(Card::Prayer, "天の声「サイコロカードがセットされていると使えないのぢゃ」", HeavenGreen);
    EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Chance});
    EXPECT_TRUE(HasStamp(g.Prog, 5));

    // Frees the slot so the second refusal can be due to the empty pile. Play clears the records
    // again, so the sounds of the first part do not count.
    TrashDiceCard(g);
    g.Play.DeckTop = -1;
    Play(Card::Prayer);
    EXPECT_EQ(g.Play.DiceCard, 0);
    ExpectLine(Card::Prayer, "山札が１枚も無かったりして(^_^;", MsgRed);
    EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Down1});
    ExpectOnePause();
}

// Card 151 calls the search with a normal dice on top: nothing is trashed.
TEST_F(DiceEffectsTest, SetNormalDiceFromDeckTakesTheTopCard) {
    DeckOf({Card::Express, Card::NormalDice});
    // Called directly and not through Play, so no card is in use and no "used" line is on the
    // panel.
    SetNormalDiceFromDeck(g);
    EXPECT_TRUE(Trash().empty());
    // The card that was found has to leave the pile as well, or it would be in play twice.
    EXPECT_EQ(Deck(), std::vector<std::int16_t>{Card::Express});
    EXPECT_EQ(g.Play.DiceCard, Card::NormalDice);
}

} // namespace
} // namespace kestrum
