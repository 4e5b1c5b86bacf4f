/*
 * Checks the dice rules from the printed description of a roll through to the clean-up after a
 * turn. Static tables cover the text and the dice that cannot roll, while fixture tests set the
 * game state, call one entry point and then read what the scripted host recorded: rolls, messages,
 * labels, sounds and waits. The state builds up in one direction: applying a dice card fills in
 * the faces, a turn's roll reads those and may add questions and checks, and the end of the turn
 * counts the use and applies the card again. Tests therefore apply the card first and change
 * single values afterwards, and they queue the player's answers before the call that asks for
 * them.
 */
#include "play/dice.h"

#include <cmath>
#include <map>
#include <ostream>
#include <set>

#include "cards/piles.h"
#include "play/message_panel.h"
#include "play/stage_fixture.h"
#include "play/status.h"

namespace kestrum {
namespace {

using test::StageFixture;

// With no arguments this is one plain six-sided die. Fields other than these three keep the
// defaults of RollParams, so a test names just what it changes.
RollParams Dice(std::int16_t num = 1, std::int16_t min = 1, std::int16_t max = 6) {
    RollParams r;
    r.Num = num;
    r.Min = min;
    r.Max = max;
    return r;
}

// ---- the dice text

struct TextCase {
    // Doubles as the test name through the suite's name generator, so it must be unique within the
    // table and hold only letters, digits and underscores, as GoogleTest requires.
    const char* What;
    RollParams Roll;
    const char* Text;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.What;
}

// Works on its own copy and returns it, which lets a table entry change a few fields inside one
// expression. The lambdas must take their argument by reference, or their changes would be lost.
RollParams With(RollParams r, auto change) {
    change(r);
    return r;
}

class DiceTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DiceTextTest, DescribesTheDice) {
    EXPECT_EQ(DiceStatusText(GetParam().Roll), GetParam().Text);
}

// The rate rows show how the multiplier is written: a magnitude above one as ×, one below it as ÷
// with the reciprocal (0.3 gives 1 / 0.3 = 3.333333), and a magnitude of exactly one not at all. A
// negative rate adds 戻 after that, so -0.5 on two dice reads "(2D6)÷2戻".
INSTANTIATE_TEST_SUITE_P(
    Texts, DiceTextTest,
    ::testing::Values(
        TextCase{"OnePlainDie", Dice(), "D6"}, TextCase{"TwoPlainDice", Dice(2), "2D6"},
        TextCase{"FourToSix", Dice(1, 4, 6), "D(4～6)"},
        TextCase{"RateTwo", With(Dice(), [](auto& r) { r.Rate = 2; }), "(D6)×2"},
        TextCase{"TwoDicePlusOne", With(Dice(2), [](auto& r) { r.Plus = 1; }), "2(D6+1)"},
        TextCase{"FaceThreeSealed", With(Dice(), [](auto& r) { r.Seal = 3; }), "D6 3封"},
        TextCase{"RateHalf", With(Dice(), [](auto& r) { r.Rate = 0.5f; }), "(D6)÷2"},
        TextCase{"RateMinusOne", With(Dice(), [](auto& r) { r.Rate = -1; }), "D6戻"},
        TextCase{"RateMinusHalfTwoDice", With(Dice(2), [](auto& r) { r.Rate = -0.5f; }), "(2D6)÷2戻"},
        TextCase{"RateOneAndAHalf", With(Dice(), [](auto& r) { r.Rate = 1.5f; }), "(D6)×1.5"},
        TextCase{"RateAThird", With(Dice(), [](auto& r) { r.Rate = 0.3f; }), "(D6)÷3.333333"},
        TextCase{"Zorome", With(Dice(2), [](auto& r) { r.Zorome = true; }), "2D6ゾロ"},
        TextCase{"Ghost",
                 With(Dice(2),
                      [](auto& r) {
                          // The expected text shows neither the two dice nor the seal: this kind
                          // replaces the whole description.
                          r.Kind = DiceKindGhost;
                          r.Seal = 3;
                      }),
                 "--Ghost--"},
        TextCase{"Dream", With(Dice(1, 1, 3), [](auto& r) { r.Kind = DiceKindDream; }), "\"dream\""},
        TextCase{"LoveDream", With(Dice(1, 3, 9), [](auto& r) { r.Kind = DiceKindLoveDream; }), "\"夢骰子\""},
        TextCase{"Irodori", With(Dice(1, 0, 10), [](auto& r) { r.Kind = DiceKindIrodori; }), "「彩頃」"},
        TextCase{"OneOrEight", With(Dice(1, 1, 8), [](auto& r) { r.Kind = DiceKindOneOrEight; }),
                 "D「1or8」"},
        TextCase{"GravityOneDie", With(Dice(), [](auto& r) { r.Kind = DiceKindGravity; }), "ｇ"},
        TextCase{"GravityTwoDice", With(Dice(2), [](auto& r) { r.Kind = DiceKindGravity; }), "2×ｇ"},
        TextCase{"FixedFace", Dice(1, 3, 3), "3"}, TextCase{"FixedFaceTwoDice", Dice(2, 3, 3), "2×3"},
        TextCase{"FixedFaceTwoDicePlus", With(Dice(2, 3, 3), [](auto& r) { r.Plus = 1; }), "2(3+1)"},
        TextCase{"CherryOneDie", With(Dice(), [](auto& r) { r.Kind = DiceKindCherry; }), "2×D6"},
        TextCase{"CherryTwoDice", With(Dice(2), [](auto& r) { r.Kind = DiceKindCherry; }), "2(2×D6)"},
        TextCase{"CherryTwoDicePlus",
                 With(Dice(2),
                      [](auto& r) {
                          // Two levels of brackets are expected here. The inner 2× is the pair
                          // that one die shows, with the plus applied inside it, and the outer 2
                          // is the number of dice.
                          r.Kind = DiceKindCherry;
                          r.Plus = 1;
                      }),
                 "2(2×(D6+1))"},
        TextCase{"CherryFixedFace", With(Dice(1, 4, 4), [](auto& r) { r.Kind = DiceKindCherry; }), "2×4"},
        TextCase{"OddOnly", With(Dice(1, 1, 9), [](auto& r) { r.Parity = ParityOdd; }), "D9奇"},
        TextCase{"EvenOnly", With(Dice(1, 0, 10), [](auto& r) { r.Parity = ParityEven; }), "D(0～10)偶"},
        TextCase{"BothParities", With(Dice(), [](auto& r) { r.Parity = ParityBoth; }), "D6無"},
        TextCase{"Loaded", With(Dice(), [](auto& r) { r.Loaded = 4; }), "D6偏4"},
        TextCase{"MinusOneOnOneDie", With(Dice(), [](auto& r) { r.Plus = -1; }), "D6-1"},
        TextCase{"Carry", With(Dice(), [](auto& r) { r.Carry = 5; }), "D6+5"},
        TextCase{"NegativeCarry", With(Dice(), [](auto& r) { r.Carry = -3; }), "D6-3"},
        TextCase{"NegativeSeal", With(Dice(1, -2, 2), [](auto& r) { r.Seal = -1; }), "D(-2～2)-1封"},
        TextCase{"Everything",
                 With(Dice(2),
                      [](auto& r) {
                          // Pins the order of the parts. Parity, loaded face and plus belong to
                          // the single die and stay inside "2(...)"; the rate wraps that whole
                          // group; then follow ゾロ, the carry and, after a space, the seal.
                          r.Plus = 1;
                          r.Parity = ParityOdd;
                          r.Loaded = 3;
                          r.Rate = 2;
                          r.Zorome = true;
                          r.Carry = 4;
                          r.Seal = 5;
                      }),
                 "(2(D6奇偏3+1))×2ゾロ+4 5封"}),
    [](const auto& info) { return std::string(info.param.What); });

// ---- the roll

class RollTest : public StageFixture {
  protected:
    // Rolls on the fixture's game, so repeated calls go on drawing from the same generator and the
    // host gains one record for each call.
    std::int16_t Roll(const RollParams& r) { return RollDice(g, r); }
    // Needs at least one roll on record, since back() on an empty container is undefined.
    const DiceRoll& Last() const { return host.DiceRolls.back(); }
    // Every face label the last roll showed, in all frames.
    std::vector<std::string> AllFaces() const {
        std::vector<std::string> faces;
        for (const auto& frame : Last().Frames)
            faces.insert(faces.end(), frame.begin(), frame.end());
        return faces;
    }
};

TEST_F(RollTest, TheWindowAnimatesThirtyFramesAndShowsTheResult) {
    // A value unlike the frame wait of 3, so that mixing up the two wait fields would show.
    g.WaitUnit = 7;
    const std::int16_t result = Roll(Dice(3));
    // Has to stop the test on failure, because Last() reads the record that this line proves to
    // exist.
    ASSERT_EQ(host.DiceRolls.size(), 1u);
    const DiceRoll& roll = Last();
    EXPECT_EQ(roll.Num, 3);
    EXPECT_EQ(roll.Frames.size(), 30u);
    for (const auto& frame : roll.Frames)
        EXPECT_EQ(frame.size(), 3u);
    EXPECT_EQ(roll.FrameWait, 3);
    EXPECT_EQ(roll.WaitUnitMs, 7);
    EXPECT_EQ(roll.FaceFontSize, 36);
    EXPECT_EQ(roll.StatusText, "3D6");
    // With no plus, rate or carry set, the result is the bare sum of the faces, which is why the
    // labels can simply be parsed and added.
    int sum = 0;
    for (const std::string& face : roll.Frames.back())
        sum += std::stoi(face);
    EXPECT_EQ(result, sum); // the last frame counts
    // The same number must come out in four places: the return value, the recorded value, its text
    // and the play state.
    EXPECT_EQ(roll.ResultValue, result);
    EXPECT_EQ(roll.Result, std::to_string(result));
    EXPECT_EQ(g.Play.RollResult, result);
    // The frames really change: thirty frames of three dice do not all agree.
    EXPECT_GT(std::set<std::vector<std::string>>(roll.Frames.begin(), roll.Frames.end()).size(), 1u);
}

// The turning frames come from the generator of looks: the result, the last
// frame and the game's own numbers are the same whatever that generator
// draws and whether the roll is watched at all.
TEST(UnwatchedRollTest, TheGamesNumbersDoNotDependOnTheTurningFrames) {
    // The list mixes plain draws with rolls that restrict or link the faces, since these are the
    // ones where the use of random numbers could differ between a watched and an unwatched roll.
    const std::vector<std::pair<const char*, RollParams>> rolls = {
        {"3D6", Dice(3)},
        {"loaded", With(Dice(2), [](auto& r) { r.Loaded = 4; })},
        {"cherry", With(Dice(2), [](auto& r) { r.Cherry = true; })},
        {"zorome", With(Dice(3), [](auto& r) { r.Zorome = true; })},
        {"irodori", With(Dice(2), [](auto& r) { r.Kind = DiceKindIrodori; })},
        {"one or eight", With(Dice(2), [](auto& r) { r.Kind = DiceKindOneOrEight; })},
        {"odd, 3 sealed", With(Dice(2),
                               [](auto& r) {
                                   r.Parity = ParityOdd;
                                   r.Seal = 3;
                               })},
    };
    for (const auto& [what, roll] : rolls) {
        SCOPED_TRACE(what);
        // New hosts and games for each entry, so that record 0 further down is the roll of this
        // entry.
        test::ScriptedHost watched, other, unwatched;
        // With showing turned off the host receives a single frame, the one that counts, instead
        // of thirty.
        unwatched.Showing = {false, false};
        Game a{watched}, b{other}, c{unwatched};
        // The same seed for the game's own generator in all three games is what makes their
        // results comparable.
        for (Game* g : {&a, &b, &c})
            g->Rng.Seed(4242);
        // Different seeds for the looks force different turning frames in the two watched games.
        // Any influence of the looks on the result would then appear as a mismatch.
        a.Looks.Seed(1);
        b.Looks.Seed(2);
        const std::int16_t result = RollDice(a, roll);
        EXPECT_EQ(RollDice(b, roll), result);
        EXPECT_EQ(RollDice(c, roll), result);
        // These two assertions guard the back() calls that follow and also show that the watched
        // and unwatched paths were really taken.
        ASSERT_EQ(watched.DiceRolls.at(0).Frames.size(), 30u);
        ASSERT_EQ(unwatched.DiceRolls.at(0).Frames.size(), 1u);
        EXPECT_EQ(other.DiceRolls.at(0).Frames.back(), watched.DiceRolls.at(0).Frames.back());
        EXPECT_EQ(unwatched.DiceRolls.at(0).Frames.back(), watched.DiceRolls.at(0).Frames.back());
        EXPECT_NE(other.DiceRolls.at(0).Frames, watched.DiceRolls.at(0).Frames)
            << "the turning frames differ";
        // The next number drawn reveals the generator's position. If a turning frame had used up
        // even one of the game's numbers, the watched games would now be ahead of the unwatched
        // one, although the results above agreed. Exact comparison of doubles is right here,
        // because equal generator states give identical bits.
        const double next = a.Random();
        EXPECT_EQ(b.Random(), next);
        EXPECT_EQ(c.Random(), next);
    }
}

// The dice must agree in the turning frames too. Two independent six-sided dice would match in
// only about one frame in six, so a missing link between them cannot pass 600 frames.
TEST_F(RollTest, TwoDiceWithZoromeShowTheSameFaceAndCountItTwice) {
    RollParams r = Dice(2);
    r.Zorome = true;
    for (int i = 0; i < 20; ++i) {
        const std::int16_t result = Roll(r);
        for (const auto& frame : Last().Frames)
            EXPECT_EQ(frame[0], frame[1]);
        EXPECT_EQ(result, 2 * std::stoi(Last().Frames.back()[0]));
    }
}

TEST_F(RollTest, IrodoriGivesThreeTwoNothingOrNine) {
    RollParams r = Dice(1, 0, 10);
    r.Kind = DiceKindIrodori;
    r.Seal = 3; // seal and parity do not touch these faces
    r.Parity = ParityEven;
    // What one face is worth after flooring. The next test has the unrounded values, for example
    // 3.14 for π and 9.80 for ｇ, which floor to 3 and 9.
    const std::map<std::string, int> counts{{"π", 3}, {"ｅ", 2}, {"Ｒ", 0}, {"ｇ", 9}};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const std::int16_t result = Roll(r);
        const std::string face = Last().Frames.back()[0];
        // Stops before at() is called with an unknown label, which would throw instead of naming
        // the face.
        ASSERT_TRUE(counts.count(face)) << face;
        EXPECT_EQ(result, counts.at(face));
        seen.insert(result);
    }
    // Comparing the set of results demands that all four faces turn up, not merely that no other
    // one does. That is why the loop is as long as 200 rolls.
    EXPECT_EQ(seen, (std::set<int>{0, 2, 3, 9}));
}

// π, π and ｅ with one added to each count 4.14 + 4.14 + 3.72 = 12 exactly: walked
// backwards that is 12 steps, not 13. The faces are counted as the decimals
// they show, whatever order they come in.
TEST_F(RollTest, IrodoriSumsAreCountedExactly) {
    // Whole hundredths keep the reference sum free of the rounding errors that adding decimal
    // fractions in floating point brings.
    const std::map<std::string, int> hundredths{{"π", 314}, {"ｅ", 272}, {"Ｒ", 8}, {"ｇ", 980}};
    // C++ division cuts towards zero, so one is taken off when a remainder is left and the signs
    // differ. Three π with one added each make 1242; at rate -0.5 the call is floorDiv(-1242,
    // 200), where -6 with a remainder becomes -7, the floor of -6.21.
    auto floorDiv = [](long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); };
    struct Case {
        std::int16_t Num, Plus;
        float Rate;
    };
    // The cases cover exact whole sums, sums that the plus makes negative, halves, and long sums
    // of eight and nine faces. Three Ｒ with -2 each give 24 - 600 = -576 hundredths, which a rate
    // of -1 turns into 5.76 and so 5 steps.
    for (const Case d : {Case{3, 1, -1}, Case{3, -2, -1}, Case{3, 1, -0.5f}, Case{9, 0, 1}, Case{8, 0, 1}}) {
        RollParams r = With(Dice(d.Num, 0, 10), [&](auto& p) {
            p.Kind = DiceKindIrodori;
            p.Plus = d.Plus;
            p.Rate = d.Rate;
        });
        // Three dice have 64 ordered combinations of four faces, so 400 rolls leave room for the
        // rare ones.
        for (int i = 0; i < 400; ++i) {
            const std::int16_t result = Roll(r);
            long long sum = 0;
            for (const std::string& face : Last().Frames.back())
                sum += hundredths.at(face) + 100 * d.Plus;
            // The rates here are whole halves: sum x rate x 2 stays whole.
            const long long expected = floorDiv(static_cast<long long>(sum * d.Rate * 2), 200);
            ASSERT_EQ(result, expected) << d.Num << " dice, plus " << d.Plus << ", rate " << d.Rate
                                        << ", faces sum " << sum << "/100";
        }
    }
}

TEST_F(RollTest, GravityCountsNineAndAFractionWithThePlus) {
    RollParams r = Dice(2);
    r.Kind = DiceKindGravity;
    // The plus goes to each die before the total is floored. Flooring each die first would give 2
    // x 10 = 20 instead of 21.
    r.Plus = 1;
    EXPECT_EQ(Roll(r), 21); // 2 x 10.8, floored
    EXPECT_EQ(Last().Frames.back(), (std::vector<std::string>{"ｇ", "ｇ"}));
}

TEST_F(RollTest, AHalfRateFloorsAndAMinusRateGoesBack) {
    // A range with equal ends makes the roll certain, so the arithmetic can be checked without
    // looking at random faces.
    RollParams r = Dice(1, 7, 7);
    r.Rate = 0.5f;
    EXPECT_EQ(Roll(r), 3);
    EXPECT_EQ(Last().Result, "3");
    RollParams back = Dice(1, 4, 4);
    back.Rate = -1;
    EXPECT_EQ(Roll(back), -4);
    EXPECT_EQ(Last().Result, "-4");
    // 戻 takes three bytes in UTF-8, so the last three bytes of the text are that one character.
    EXPECT_EQ(Last().StatusText.substr(Last().StatusText.size() - 3), "戻");
    // Going back is floored towards minus infinity, not cut towards zero: 7 x -0.5 = -3.5 becomes
    // -4, one step further back than -3.
    RollParams halfBack = Dice(1, 7, 7);
    halfBack.Rate = -0.5f;
    EXPECT_EQ(Roll(halfBack), -4); // floor(-3.5)
}

TEST_F(RollTest, TheCarryIsAddedAfterTheRate) {
    RollParams r = Dice(1, 5, 5);
    // The order matters: 5 x 0.5 = 2.5 floors to 2, and the carry makes it 6. Adding the carry
    // before the rate would give 9 x 0.5 = 4.5 and so 4.
    r.Rate = 0.5f;
    r.Carry = 4;
    EXPECT_EQ(Roll(r), 6);
}

TEST_F(RollTest, ASealedFaceIsNeverShown) {
    RollParams r = Dice(3);
    r.Seal = 3;
    // Ten rolls of thirty frames with three dice are 900 labels. Without the seal about 150 of
    // them would be a 3.
    for (int i = 0; i < 10; ++i) {
        Roll(r);
        for (const std::string& face : AllFaces())
            EXPECT_NE(face, "3");
    }
}

TEST_F(RollTest, TheSealIsOnTheShownFaceAndTheParityOnTheRawOne) {
    // The even raw faces 0, 2, 4, 6, 8 and 10 are shown as 1, 3, 5, 7, 9 and 11 after the plus,
    // and the seal then removes the shown 5, which is raw 4. A seal on the raw face would leave
    // the 5 in the set, and a parity check on the shown face would let even labels in.
    RollParams r = Dice(3, 0, 10);
    r.Parity = ParityEven;
    r.Plus = 1;
    r.Seal = 5;
    std::set<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        Roll(r);
        for (const std::string& face : AllFaces())
            shown.insert(face);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"1", "3", "7", "9", "11"}));
}

TEST_F(RollTest, NegativeOddFacesCountAsOdd) {
    // In C++ -1 % 2 is -1, so a parity test that compares the remainder with 1 would lose the face
    // -1 here.
    RollParams r = Dice(3, -2, 2);
    r.Parity = ParityOdd;
    std::set<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        Roll(r);
        for (const std::string& face : AllFaces())
            shown.insert(face);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"-1", "1"}));
}

TEST_F(RollTest, OneOrEightShowsOnlyThoseTwo) {
    // The range runs from 1 to 8, but the kind leaves just its two ends; a 2 to 7 in the set would
    // mean that the kind was ignored.
    RollParams r = Dice(3, 1, 8);
    r.Kind = DiceKindOneOrEight;
    std::set<std::string> shown;
    for (int i = 0; i < 10; ++i) {
        Roll(r);
        for (const std::string& face : AllFaces())
            shown.insert(face);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"1", "8"}));
}

TEST_F(RollTest, CherryDiceShowPairsAndCountBoth) {
    // Rolling pairs is switched on by the Cherry flag alone in this test; Kind keeps its default.
    // The seal must hold for both numbers of a pair, which leaves 1 to 5 for each.
    RollParams r = Dice(2);
    r.Cherry = true;
    r.Seal = 6;
    const std::int16_t result = Roll(r);
    EXPECT_EQ(Last().FaceFontSize, 18);
    EXPECT_TRUE(Last().Cherry);
    int sum = 0;
    for (const auto& frame : Last().Frames) {
        for (const std::string& face : frame) {
            // One label carries both numbers, separated by a two-character line break, hence the
            // cut + 2 for the second half.
            const auto cut = face.find("\r\n");
            // Must end the test when the break is missing: npos + 2 wraps round to 1, and the
            // second half would be read from the wrong place.
            ASSERT_NE(cut, std::string::npos) << face;
            const int a = std::stoi(face.substr(0, cut)), b = std::stoi(face.substr(cut + 2));
            EXPECT_TRUE(a >= 1 && a <= 5 && b >= 1 && b <= 5) << face;
        }
    }
    // Both halves count in the last frame. Labels holding 2 and 5 and then 1 and 4 would make a
    // result of 12.
    for (const std::string& face : Last().Frames.back()) {
        const auto cut = face.find("\r\n");
        sum += std::stoi(face.substr(0, cut)) + std::stoi(face.substr(cut + 2));
    }
    EXPECT_EQ(result, sum);
}

TEST_F(RollTest, TheLoadedFaceComesUpAboutHalfTheTime) {
    RollParams r = Dice(5);
    // The loaded face is named before the plus, so face 2 is counted below under its shown label
    // "3".
    r.Loaded = 2;
    r.Plus = 1;
    int loaded = 0, all = 0;
    for (int i = 0; i < 10; ++i) {
        Roll(r);
        for (const std::string& face : AllFaces()) {
            loaded += face == "3";
            ++all;
        }
    }
    // Half loaded plus a sixth of the other half: 7/12 of 1500 faces.
    EXPECT_NEAR(static_cast<double>(loaded) / all, 7.0 / 12, 0.05);
}

TEST_F(RollTest, ALoadedFaceThatIsSealedIsNeverShown) {
    RollParams r = Dice(5);
    // Loading and sealing the same face sets the two rules against each other. The seal has to
    // win, although the loading would pick the face about half the time.
    r.Loaded = 4;
    r.Seal = 4;
    Roll(r);
    for (const std::string& face : AllFaces())
        EXPECT_NE(face, "4");
}

TEST_F(RollTest, DiceWithoutAnyFaceLeftEndTheRollShowingNothing) {
    // Odd only leaves 1 out of the faces 0 and 1, and the seal takes that one as well, so no draw
    // could ever be accepted.
    RollParams r = Dice(2, 0, 1);
    r.Parity = ParityOdd;
    r.Seal = 1;
    r.Carry = 2;
    // Checked before rolling, because it is the condition that lets the roll end without looking
    // for a face.
    ASSERT_TRUE(NoFaceCanBeRolled(r));
    EXPECT_EQ(Roll(r), 2); // only the carry
    for (const std::string& face : AllFaces())
        EXPECT_EQ(face, "×");
}

// A range turned upside down (the developer's dice window allows it) draws
// floor(random x (max - min + 1)) + min: for 5..3 that is 4, and 5 only when
// the random number is exactly 0. With 4 sealed no face is left to draw, and
// the roll must still end.
TEST_F(RollTest, AnUpsideDownRangeWithItsOnlyFaceSealedEndsTheRoll) {
    RollParams r = Dice(1, 5, 3);
    r.Seal = 4;
    ASSERT_TRUE(NoFaceCanBeRolled(r));
    // The × faces count as nothing and no carry is set, so the result is 0.
    EXPECT_EQ(Roll(r), 0);
    for (const std::string& face : AllFaces())
        EXPECT_EQ(face, "×");
    // The same range without the seal does have a face to draw, so the seal was what emptied it
    // above.
    RollParams open = Dice(1, 5, 3);
    EXPECT_FALSE(NoFaceCanBeRolled(open));
    Roll(open);
    for (const std::string& face : AllFaces())
        EXPECT_EQ(face, "4");
}

// ---- impossible dice

struct ImpossibleCase {
    const char* What;
    // The table fills these by position, so their order here is the order of the numbers in its
    // rows.
    std::int16_t Kind, Min, Max, Parity, Seal, Plus;
    // Inside this struct NoFace is the expected answer of the second check. In the table's rows
    // the same name is the constant that stands in the Seal column for no sealed face.
    bool Impossible, NoFace;
};
void PrintTo(const ImpossibleCase& c, std::ostream* os) {
    *os << c.What;
}

class ImpossibleTest : public ::testing::TestWithParam<ImpossibleCase> {};

TEST_P(ImpossibleTest, KnowsDiceThatCannotRoll) {
    const ImpossibleCase& c = GetParam();
    PlayState p;
    p.DiceKind = c.Kind;
    p.DiceMin = c.Min;
    p.DiceMax = c.Max;
    p.DiceParity = c.Parity;
    p.DiceSeal = c.Seal;
    p.DicePlus = c.Plus;
    // The two checks do not answer the same question. A range of 1 to 6 that allows both parities
    // counts as impossible though faces remain, while 0 to 1 with odd only and 1 sealed has no
    // face left yet is not reported by the first check.
    EXPECT_EQ(IsImpossibleRoll(p), c.Impossible);
    EXPECT_EQ(NoFaceCanBeRolled(TurnRoll(p)), c.NoFace);
}

// The plus is what separates the similar rows. A fixed 3 with plus 1 is shown as 4, so sealing 4
// blocks it and sealing 3 does not. A one-or-eight die with odd only can give just 1; with plus 1
// it shows 2, so a seal on 2 stops it and a seal on 1 has no effect.
INSTANTIATE_TEST_SUITE_P(
    Dice, ImpossibleTest,
    ::testing::Values(ImpossibleCase{"PlainDie", 0, 1, 6, 0, NoFace, 0, false, false},
                      ImpossibleCase{"BothParities", 0, 1, 6, 3, NoFace, 0, true, false},
                      ImpossibleCase{"FixedFaceSealed", 0, 3, 3, 0, 3, 0, true, true},
                      ImpossibleCase{"FixedFacePlusSealed", 0, 3, 3, 0, 4, 1, true, true},
                      ImpossibleCase{"FixedFaceSealBeforeThePlus", 0, 3, 3, 0, 3, 1, false, false},
                      ImpossibleCase{"FixedEvenFaceOddOnly", 0, 2, 2, 1, NoFace, 0, true, true},
                      ImpossibleCase{"FixedOddFaceOddOnly", 0, 3, 3, 1, NoFace, 0, false, false},
                      ImpossibleCase{"FixedOddFaceEvenOnly", 0, 3, 3, 2, NoFace, 0, true, true},
                      ImpossibleCase{"FixedMinusOneEvenOnly", 0, -1, -1, 2, NoFace, 0, true, true},
                      ImpossibleCase{"OneOrEightOddSealedOne", 38, 1, 8, 1, 1, 0, true, true},
                      ImpossibleCase{"OneOrEightEvenSealedEight", 38, 1, 8, 2, 8, 0, true, true},
                      ImpossibleCase{"OneOrEightOddPlusOneSealedOne", 38, 1, 8, 1, 1, 1, false, false},
                      ImpossibleCase{"OneOrEightOddPlusOneSealedTwo", 38, 1, 8, 1, 2, 1, true, true},
                      ImpossibleCase{"OneOrEightOddSealedEight", 38, 1, 8, 1, 8, 0, false, false},
                      ImpossibleCase{"RangeWithOneFaceSealed", 0, 1, 6, 0, 3, 0, false, false},
                      ImpossibleCase{"RangeWithEveryFaceRejected", 0, 0, 1, 1, 1, 0, false, true},
                      ImpossibleCase{"IrodoriIgnoresSeals", 73, 0, 10, 0, 5, 0, false, false}),
    [](const auto& info) { return std::string(info.param.What); });

// ---- the dice card

class DiceCardTest : public StageFixture {
  protected:
    // ApplyDiceCard works from the card and the uses left, so both are written before the call. It
    // then sets the faces and the status label that the tests read.
    void Set(std::int16_t card, std::int16_t left = 3) {
        g.Play.DiceCard = card;
        g.Play.DiceLeft = left;
        ApplyDiceCard(g);
    }
};

TEST_F(DiceCardTest, TheTableHoldsTheTwentyFourSpecialDice) {
    // A card without a row yields null and adds nothing, so the sum is the number of cards that
    // have one.
    int rows = 0;
    for (std::int16_t c = 0; c < CardCount; ++c)
        rows += FindDiceCardRow(c) != nullptr;
    EXPECT_EQ(rows, 24);
    // Each row belongs to a dice card of the catalogue.
    for (std::int16_t c = 0; c < CardCount; ++c)
        if (FindDiceCardRow(c)) {
            EXPECT_EQ(g.Cards[c].Kind, KindDice) << c;
        }
}

struct CardFaces {
    // For the special dice the expected kind equals the card number, such as 38, 73 or 147, while
    // cards with ordinary faces have kind 0.
    std::int16_t Card, Min, Max, Kind, Parity;
    const char* Text;
};
void PrintTo(const CardFaces& c, std::ostream* os) {
    *os << "card " << c.Card;
}

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in Test a second time.
class DiceCardFacesTest : public DiceCardTest, public ::testing::WithParamInterface<CardFaces> {};

TEST_P(DiceCardFacesTest, SetsTheFacesOfTheCard) {
    const CardFaces& c = GetParam();
    Set(c.Card);
    EXPECT_EQ(g.Play.DiceMin, c.Min);
    EXPECT_EQ(g.Play.DiceMax, c.Max);
    EXPECT_EQ(g.Play.DiceKind, c.Kind);
    EXPECT_EQ(g.Play.DiceParity, c.Parity);
    EXPECT_EQ(Label("LabelDiceStatus"), c.Text);
    // The tool tip has to follow the label, so both are compared with the same text.
    EXPECT_EQ(host.ToolTips["LabelDiceStatus"], c.Text);
}

// No name generator is given, so GoogleTest numbers these cases, and the card number in a failure
// message comes from PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Cards, DiceCardFacesTest,
    ::testing::Values(CardFaces{1, 1, 6, 0, 0, "D6"}, CardFaces{2, 1, 4, 0, 0, "D4"},
                      CardFaces{5, 4, 6, 0, 0, "D(4～6)"}, CardFaces{37, 0, 1, 0, 0, "D(0～1)"},
                      CardFaces{38, 1, 8, 38, 0, "D「1or8」"}, CardFaces{65, 0, 0, 65, 0, "--Ghost--"},
                      CardFaces{69, 1, 9, 0, 1, "D9奇"}, CardFaces{70, 0, 10, 0, 2, "D(0～10)偶"},
                      CardFaces{72, -2, 2, 0, 0, "D(-2～2)"}, CardFaces{73, 0, 10, 73, 0, "「彩頃」"},
                      CardFaces{97, 1, 3, 97, 0, "\"dream\""}, CardFaces{102, 1, 6, 102, 0, "2×D6"},
                      CardFaces{106, 6, 6, 0, 0, "6"}, CardFaces{147, 3, 9, 147, 0, "\"夢骰子\""},
                      CardFaces{150, 1, 100, 0, 0, "D100"}));

TEST_F(DiceCardTest, SlotValuesGiveTheFacesOfTheirCards) {
    // Has to be set before card 107 is applied, since that card takes its highest face from this
    // value.
    g.Play.DiceCardMax = 20;
    Set(107);
    EXPECT_EQ(g.Play.DiceMax, 20);
    // This card's highest face follows from the uses left: 3 uses give 6, and a test of the turn's
    // end finds 4 with 2 uses.
    Set(109, 3);
    EXPECT_EQ(g.Play.DiceMax, 6);
    // The stage's seal is the fallback. Card 104 replaces it with its own seal of 4, and applying
    // a plain card brings the 2 back, as a seal of one card must not outlive it.
    g.Play.StageSeal = 2;
    g.Play.DiceCardSeal = 4;
    Set(104);
    EXPECT_EQ(g.Play.DiceSeal, 4);
    EXPECT_EQ(Label("LabelDiceStatus"), "D6 4封");
    Set(1);
    EXPECT_EQ(g.Play.DiceSeal, 2); // the stage's seal
    Set(102);
    EXPECT_TRUE(g.Play.DiceCherry);
    // Applying another card must also clear the pair flag, or the next dice would go on rolling
    // pairs.
    Set(1);
    EXPECT_FALSE(g.Play.DiceCherry);
}

TEST_F(DiceCardTest, SuperDiceOnlyInDeveloperMode) {
    // Alone this has no effect; the 200s appear once the developer mode is on as well and the card
    // is applied again.
    g.SuperDice = true;
    Set(1);
    EXPECT_EQ(g.Play.DiceMax, 6);
    g.DebugMode = true;
    Set(1);
    EXPECT_EQ(g.Play.DiceMin, 200);
    EXPECT_EQ(g.Play.DiceMax, 200);
    Set(2); // a card of the table keeps its faces
    EXPECT_EQ(g.Play.DiceMax, 4);
}

TEST_F(DiceCardTest, FixingTheFaceEndsOneOrEightAndParity) {
    // Card 38 can show just 1 and 8, and odd only would turn down a 4, so the fixed face could
    // never come up if the kind and the parity stayed.
    Set(38);
    g.Play.DiceParity = ParityOdd;
    FixDiceFace(g, 4);
    EXPECT_EQ(g.Play.DiceMin, 4);
    EXPECT_EQ(g.Play.DiceMax, 4);
    EXPECT_EQ(g.Play.DiceKind, DiceKindNormal);
    EXPECT_EQ(g.Play.DiceParity, ParityAny);
    Set(73);
    FixDiceFace(g, 5);
    EXPECT_EQ(g.Play.DiceKind, DiceKindNormal); // 彩頃 shows the fixed number
    EXPECT_EQ(DiceStatusText(TurnRoll(g.Play)), "5");
    Set(97);
    FixDiceFace(g, 2);
    EXPECT_EQ(g.Play.DiceKind, DiceKindDream); // the dream dice still asks
}

// ---- the roll of the turn

class TurnRollTest : public StageFixture {
  protected:
    // Starts from a plain six-sided die with three uses and a pile of twenty cards, so that checks
    // which cost deck cards have something to take. The records are cleared last, which keeps the
    // set-up out of what the tests count.
    TurnRollTest() {
        g.Play.DiceCard = 1;
        g.Play.DiceLeft = 3;
        ApplyDiceCard(g);
        DeckOfCopies(20, 1);
        host.ClearRecords();
    }
    // Writes the range directly, so kind and parity stay as they are, unlike with FixDiceFace. It
    // belongs after ApplyDiceCard, which would overwrite both ends.
    void Fix(std::int16_t face) { g.Play.DiceMin = g.Play.DiceMax = face; }
    // Keeps the order in which the messages were shown, which is what the test of the order of
    // checks compares.
    std::vector<std::string> Captions() const {
        std::vector<std::string> c;
        for (const auto& m : host.Messages)
            c.push_back(m.Caption);
        return c;
    }
};

TEST_F(TurnRollTest, AFixedFaceIsWalked) {
    Fix(4);
    const MoveRoll m = RollForMove(g);
    EXPECT_TRUE(m.Move);
    EXPECT_EQ(m.Amount, 4);
    EXPECT_EQ(host.DiceRolls.size(), 1u);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(TurnRollTest, TheGhostDiceNeitherRollsNorMoves) {
    // The card has to be applied as well: the roll is refused because of the kind, and a changed
    // card number alone would not set it.
    g.Play.DiceCard = 65;
    ApplyDiceCard(g);
    const MoveRoll m = RollForMove(g);
    EXPECT_FALSE(m.Move);
    EXPECT_TRUE(host.DiceRolls.empty());
}

TEST_F(TurnRollTest, TheDreamDiceAsksUntilAFaceFromOneToThree) {
    g.Play.DiceCard = 97;
    ApplyDiceCard(g);
    // A number above the range, no answer at all and a number below it are each turned down, so
    // the fourth prompt gets the accepted 2. The dice then roll in the window as an ordinary die
    // fixed at that face.
    host.TextAnswers = {"4", std::nullopt, "0", "2"};
    const MoveRoll m = RollForMove(g);
    EXPECT_EQ(host.Prompts.size(), 4u);
    EXPECT_EQ(host.Prompts[0].Prompt, "１～３のうち好きな目を選ぼう！");
    EXPECT_EQ(host.Prompts[0].Title, "ドリームダイス");
    EXPECT_EQ(m.Amount, 2);
    EXPECT_EQ(g.Play.DiceKind, DiceKindNormal);
    EXPECT_EQ(host.DiceRolls[0].StatusText, "2");
}

TEST_F(TurnRollTest, TheLoveDreamDiceTakesThreeToNine) {
    g.Play.DiceCard = 147;
    ApplyDiceCard(g);
    // Values just outside either end are refused and the upper end itself is accepted, so the
    // range includes 9.
    host.TextAnswers = {"2", "10", "9"};
    EXPECT_EQ(RollForMove(g).Amount, 9);
    EXPECT_EQ(host.Prompts[0].Prompt, "３～９のうち好きな目を選ぼう！");
    EXPECT_EQ(host.Prompts[0].Title, "我愛夢骰子");
}

TEST_F(TurnRollTest, SealingOneOnOneOrEightOddOnlyIsPunishedAndOpensStageFifteen) {
    g.Play.DiceCard = 38;
    ApplyDiceCard(g);
    // Odd only removes the 8 and the seal removes the 1. Both are set after the card is applied,
    // as further limits on its faces.
    g.Play.DiceParity = ParityOdd;
    g.Play.DiceSeal = 1;
    // Twelve cards leave two after the punishment takes ten. The tops are indexes, so DeckTop 1
    // means two cards left and TrashTop 9 means ten trashed.
    DeckOfCopies(12, 2);
    // Makes sure that the stage is still closed, so its opening below is the work of this roll.
    ASSERT_FALSE(g.Prog.StageOpen[15]);
    const MoveRoll m = RollForMove(g);
    EXPECT_FALSE(m.Move);
    EXPECT_TRUE(host.DiceRolls.empty());
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(
        host.Messages[0].Text,
        "サイコロの出目を封印した目に固定していたので、天罰を食らった！\r\n山札からカードを10枚トラッシュ！");
    EXPECT_EQ(host.Messages[0].Caption, "天罰");
    EXPECT_EQ(host.Messages[0].Style, MsgError);
    EXPECT_EQ(g.Play.DeckTop, 1);
    EXPECT_EQ(g.Play.TrashTop, 9);
    // Round brackets build ten copies of 19, one sound for each trashed card; braces would make
    // the two numbers 10 and 19.
    EXPECT_EQ(host.Sounds, std::vector<int>(10, 19));
    EXPECT_TRUE(g.Prog.StageOpen[15]);
}

TEST_F(TurnRollTest, ThePunishmentTrashesWhatThePileStillHolds) {
    Fix(3);
    g.Play.DiceSeal = 3;
    // Fewer cards than the ten of the punishment. All three go, the empty pile has the top -1, and
    // the stage still opens.
    DeckOfCopies(3, 2);
    RollForMove(g);
    EXPECT_EQ(g.Play.DeckTop, -1);
    EXPECT_EQ(g.Play.TrashTop, 2);
    EXPECT_TRUE(g.Prog.StageOpen[15]);
}

TEST_F(TurnRollTest, DiceWithEveryFaceOfTheRangeRejectedArePunishedToo) {
    // This is the range that only NoFaceCanBeRolled reports, as the table of impossible dice
    // shows, so the turn has to consult that check besides IsImpossibleRoll.
    g.Play.DiceMin = 0;
    g.Play.DiceMax = 1;
    g.Play.DiceParity = ParityOdd;
    g.Play.DiceSeal = 1;
    const MoveRoll m = RollForMove(g);
    EXPECT_FALSE(m.Move);
    EXPECT_TRUE(host.DiceRolls.empty());
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Caption, "天罰");
    EXPECT_EQ(g.Play.TrashTop, 9);
}

TEST_F(TurnRollTest, ARerollChanceRollsAgainOnYes) {
    // The second roll shows 3 again, so the change is visible only in the number of recorded
    // rolls. A single message proves that the chance is not offered again after the second roll.
    Fix(3);
    g.Play.RerollChance = 1;
    host.YesNoAnswers = {ResultYes};
    RollForMove(g);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "サイコロの出目は 3でした。振り直しますか？");
    EXPECT_EQ(host.Messages[0].Caption, "振り直しチャンス");
    EXPECT_EQ(host.Messages[0].Style, MsgYesNo | MsgQuestion);
    EXPECT_EQ(host.DiceRolls.size(), 2u);
}

TEST_F(TurnRollTest, ARerollChanceKeepsTheRollOnNo) {
    g.Play.RerollChance = 1;
    host.YesNoAnswers = {ResultNo};
    const MoveRoll m = RollForMove(g);
    EXPECT_EQ(host.DiceRolls.size(), 1u);
    // The die is not fixed here, so the expected amount is read from the recorded roll.
    EXPECT_EQ(m.Amount, host.DiceRolls[0].ResultValue);
}

// Two free dice agree about once in six tries, so twelve seeds can reach both branches. The
// closing check makes sure that the question was asked at least once.
TEST_F(TurnRollTest, AChoiceChanceOffersBothRolls) {
    int asked = 0, same = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        g.Rng.Seed(seed);
        // Without this the indexes 0 and 1 below would point at the rolls of an earlier seed.
        host.ClearRecords();
        g.Play.RerollChance = 2;
        host.WhichAnswers = {2};
        const MoveRoll m = RollForMove(g);
        ASSERT_EQ(host.DiceRolls.size(), 2u);
        const std::int16_t first = host.DiceRolls[0].ResultValue, second = host.DiceRolls[1].ResultValue;
        EXPECT_EQ(host.Messages[0].Text, "２回目のサイコロを振ります。");
        EXPECT_EQ(host.Messages[0].Caption, "選べるチャンス");
        if (first == second) {
            ++same;
            EXPECT_EQ(host.Messages.back().Text, "２回とも同じでした;_;");
            EXPECT_TRUE(host.WhichAsked.empty());
            // Equal rolls ask nothing, so the prepared answer is still waiting and has to be taken
            // away.
            host.WhichAnswers.clear();
        } else {
            ++asked;
            ASSERT_EQ(host.WhichAsked.size(), 1u);
            EXPECT_EQ(host.WhichAsked[0].Title, "どっちを取る？");
            EXPECT_EQ(host.WhichAsked[0].First, std::to_string(first));
            EXPECT_EQ(host.WhichAsked[0].Second, std::to_string(second));
        }
        // Holds in both branches: either the second roll was chosen, or the two are equal.
        EXPECT_EQ(m.Amount, second);
    }
    EXPECT_GT(asked, 0);
}

TEST_F(TurnRollTest, TheSameTwiceNeedsNoChoice) {
    Fix(5);
    g.Play.RerollChance = 2;
    EXPECT_EQ(RollForMove(g).Amount, 5);
    EXPECT_EQ(host.Messages.back().Text, "２回とも同じでした;_;");
    EXPECT_TRUE(host.WhichAsked.empty());
}

TEST_F(TurnRollTest, GutsRollsAOneAgainWithOneAdded) {
    // The repeated roll shows the fixed 1 again, and the added one makes the move 2, which is what
    // the status text "1+1" stands for.
    Fix(1);
    g.Play.Guts = true;
    g.Play.Consolation = true; // the new amount is not 1: no consolation
    g.Play.SP = 0;
    const MoveRoll m = RollForMove(g);
    EXPECT_EQ(m.Amount, 2);
    ASSERT_EQ(host.DiceRolls.size(), 2u);
    EXPECT_EQ(host.DiceRolls[1].StatusText, "1+1");
    EXPECT_EQ(host.Messages[0].Text, "移動量が１なのでもう１回サイコロを振ります。");
    EXPECT_EQ(host.Messages[0].Caption, "根性");
    EXPECT_EQ(g.Play.SP, 0);
}

// 慰め pays for a move of exactly one: not for a standstill, a move back or a
// longer move. The carry of a kept roll brings the face 1 down to 0 and -1.
struct ConsolationCase {
    // Amount is the face plus the carry. Sp is the expected total, starting from the 4 that the
    // test sets.
    std::int16_t Face, Carry, Amount, Sp;
};

void PrintTo(const ConsolationCase& c, std::ostream* os) {
    *os << "a move of " << c.Amount;
}

class ConsolationTest : public TurnRollTest, public ::testing::WithParamInterface<ConsolationCase> {};

TEST_P(ConsolationTest, GivesThreeSpForAMoveOfOneOnly) {
    const ConsolationCase& c = GetParam();
    Fix(c.Face);
    // The carry is part of the amount that gets compared with one, so a face of 1 with a carry of
    // -1 is a standstill and pays nothing.
    g.Play.DiceCarry = c.Carry;
    g.Play.Consolation = true;
    g.Play.SP = 4;
    EXPECT_EQ(RollForMove(g).Amount, c.Amount);
    EXPECT_EQ(g.Play.SP, c.Sp);
}

INSTANTIATE_TEST_SUITE_P(Moves, ConsolationTest,
                         ::testing::Values(ConsolationCase{1, 0, 1, 7}, ConsolationCase{1, -1, 0, 4},
                                           ConsolationCase{1, -2, -1, 4}, ConsolationCase{2, 0, 2, 4}),
                         [](const auto& info) {
                             const int a = info.param.Amount;
                             // A minus sign is not allowed in a GoogleTest name, so -1 becomes
                             // "minus1".
                             return a < 0 ? "minus" + std::to_string(-a) : std::to_string(a);
                         });

TEST_F(TurnRollTest, TheRepeatDiceKeepsItsFace) {
    g.Play.DiceCard = 111;
    ApplyDiceCard(g);
    // Two dice and a carry tell the kept face apart from the amount. If both dice show 4, the kept
    // face is 4 and the move is 2 x 4 + 3 = 11.
    g.Play.DiceNum = 2;
    g.Play.DiceCarry = 3;
    const MoveRoll m = RollForMove(g);
    ASSERT_EQ(host.DiceRolls.size(), 1u);
    const auto& last = host.DiceRolls[0].Frames.back();
    EXPECT_EQ(last[0], last[1]); // it rolls as ゾロ目
    EXPECT_EQ(g.Play.RepeatFace, std::stoi(last[0]));
    EXPECT_EQ(m.Amount, 2 * g.Play.RepeatFace + 3);
}

struct JewelCase {
    const char* What;
    // Zero and negative multiples of four count as well. The last two rows have a matching face
    // but a stage where nothing is picked up.
    std::int16_t Face, Stage;
    bool PicksUp;
};
void PrintTo(const JewelCase& c, std::ostream* os) {
    *os << c.What;
}

class JewelTest : public TurnRollTest, public ::testing::WithParamInterface<JewelCase> {};

TEST_P(JewelTest, AMultipleOfFourPicksUpACard) {
    const JewelCase& c = GetParam();
    // The card is set without applying it, because only its effect after the roll is of interest
    // and the faces are fixed by hand.
    g.Play.DiceCard = 134;
    g.Play.StageNo = c.Stage;
    Fix(c.Face);
    // The test accepts either of two cards, which start from different counts. The one held at -1
    // jumps to 1 when gained, not to 0, while the other goes from 2 to 3, so the sum below is 1
    // when exactly one of them was picked up.
    g.Prog.HaveCount[1] = -1;
    g.Prog.HaveCount[139] = 2;
    RollForMove(g);
    const int gained = (g.Prog.HaveCount[1] == 1) + (g.Prog.HaveCount[139] == 3);
    EXPECT_EQ(gained, c.PicksUp ? 1 : 0);
    if (!c.PicksUp)
        return;
    const std::int16_t card = g.Prog.HaveCount[1] == 1 ? 1 : 139;
    EXPECT_EQ(Label("LabelMsg"), g.Cards[card].Name + "を拾った！");
    EXPECT_EQ(Look("LabelMsg").Fore, MsgRed);
    // Braces make a list with the single sound 13, so an additional sound would fail the test.
    EXPECT_EQ(host.Sounds, std::vector<int>{13});
    EXPECT_EQ(host.Waits.back().Units, 50);
}

INSTANTIATE_TEST_SUITE_P(Faces, JewelTest,
                         ::testing::Values(JewelCase{"Four", 4, 1, true}, JewelCase{"Nothing", 0, 1, true},
                                           JewelCase{"MinusFour", -4, 1, true}, JewelCase{"Two", 2, 1, false},
                                           JewelCase{"NotInAChosenMap", 4, 17, false},
                                           JewelCase{"NorInTheLast", 8, 19, false}),
                         [](const auto& info) { return std::string(info.param.What); });

TEST_F(TurnRollTest, TheJewelOfTheTowerJoinsTheStageDeck) {
    g.Play.StageNo = 20;
    g.Play.DungeonDeckMax = 40;
    // Matches the twenty cards that the fixture piled up, whose top index is 19. The new card
    // therefore lands at index 20 of both the pile and the deck list, and the limit of 40 leaves
    // room for it.
    g.DeckSize[3] = 20;
    g.Play.DiceCard = 134;
    Fix(8);
    RollForMove(g);
    EXPECT_EQ(g.DeckSize[3], 21);
    EXPECT_EQ(g.Play.DeckTop, 20); // on top of the pile
    const std::int16_t card = g.Play.DeckPile[20];
    EXPECT_EQ(g.Play.PlayDeckList[20], card);
    EXPECT_EQ(Label("LabelMsg"), g.Cards[card].Name + "を拾った！");
}

TEST_F(TurnRollTest, ConfusionMayTurnTheMoveAround) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        g.Rng.Seed(seed);
        host.ClearRecords();
        Fix(4);
        // Set again for every seed, just like the fixed face, so that each round starts from the
        // same state.
        g.Play.Confused = true;
        const MoveRoll m = RollForMove(g);
        ASSERT_EQ(host.DiceRolls.size(), 2u);
        EXPECT_EQ(host.Messages[0].Text,
                  "混乱状態なので、六面体サイコロを振って３以下なら\r\n移動量の分戻ります。");
        EXPECT_EQ(host.Messages[0].Caption, "混乱判定");
        EXPECT_EQ(host.DiceRolls[1].StatusText, "D6");
        // The outcome is worked out from the recorded check roll, so the test holds for any seed:
        // a check of 2 gives -4 and a check of 5 gives 4.
        EXPECT_EQ(m.Amount, host.DiceRolls[1].ResultValue <= 3 ? -4 : 4);
    }
}

TEST_F(TurnRollTest, ParanoiaDoublesOrSendsBackTwice) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        g.Rng.Seed(seed);
        host.ClearRecords();
        Fix(3);
        // Two dice fixed at 3 make a move of 6, which doubles to 12 or -12. The doubling applies
        // to the whole amount and not to a single face.
        g.Play.DiceNum = 2;
        g.Play.Paranoia = true;
        g.Play.ParanoiaMax = true; // the plain check comes first and alone
        const MoveRoll m = RollForMove(g);
        ASSERT_EQ(host.Messages.size(), 1u);
        EXPECT_EQ(host.Messages[0].Text, "パラノイア判定！　六面体サイコロを振って3以上なら移動量２倍！\r\n"
                                         "2以下なら移動量の２倍戻ります。");
        EXPECT_EQ(host.Messages[0].Caption, "パラノイア判定");
        EXPECT_EQ(m.Amount, host.DiceRolls[1].ResultValue > 2 ? 12 : -12);
    }
}

TEST_F(TurnRollTest, ParanoiaMaxMultipliesByTheCheckFace) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        g.Rng.Seed(seed);
        host.ClearRecords();
        Fix(2);
        g.Play.ParanoiaMax = true;
        const MoveRoll m = RollForMove(g);
        EXPECT_EQ(host.Messages[0].Text,
                  "パラノイアＭＡＸ判定！　六面体サイコロを振って４以上なら移動量が（出目－３）倍！\r\n"
                  "３以下なら移動量の（４－出目）倍戻ります。");
        const int d = host.DiceRolls[1].ResultValue;
        // The factor skips zero. Checks of 4, 5 and 6 give 2, 4 and 6, while 3, 2 and 1 give -2,
        // -4 and -6.
        EXPECT_EQ(m.Amount, d > 3 ? 2 * (d - 3) : 2 * (d - 4));
    }
}

TEST_F(TurnRollTest, TurningAroundReversesTheMove) {
    Fix(3);
    g.Play.TurnAroundAsk = true;
    host.YesNoAnswers = {ResultYes};
    EXPECT_EQ(RollForMove(g).Amount, -3);
    EXPECT_EQ(host.Messages[0].Text, "移動量は3です。方向転換しますか？");
    // This question has the same caption as the reroll chance, which is why that caption appears
    // twice in the test of the order.
    EXPECT_EQ(host.Messages[0].Caption, "振り直しチャンス");
}

TEST_F(TurnRollTest, TheChecksComeInTheirOrder) {
    // A face of 1 is needed for the 根性 roll to take place between the reroll question and the two
    // checks.
    Fix(1);
    g.Play.RerollChance = 1;
    g.Play.Guts = true;
    g.Play.Confused = true;
    g.Play.ParanoiaMax = true;
    g.Play.TurnAroundAsk = true;
    // One answer is for the reroll question and one for the turning question at the end; the
    // checks between them ask nothing.
    host.YesNoAnswers = {ResultNo, ResultNo};
    RollForMove(g);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"振り直しチャンス", "根性", "混乱判定", "パラノイア判定",
                                                    "振り直しチャンス"}));
}

// One roll in four is a critical hit: over 1000 rolls that is 250 with a
// standard deviation of 14, so five deviations either way, 182 to 318, keep
// clear of one in two (500) and one in eight (125).
TEST_F(TurnRollTest, ACriticalHitDoublesTheMoveOneRollInFour) {
    int critical = 0;
    for (int i = 0; i < 1000; ++i) {
        // The sounds are compared as a whole list, so those of earlier rolls must be gone.
        host.ClearRecords();
        g.Play.DiceCard = 105;
        Fix(3);
        const MoveRoll m = RollForMove(g);
        if (m.Amount == 6) {
            ++critical;
            EXPECT_EQ(Label("LabelMsg"), "会心の一撃！　移動量が6になった！");
            EXPECT_EQ(host.Sounds, std::vector<int>{12});
            EXPECT_EQ(host.Waits.back().Units, 50);
        } else {
            EXPECT_EQ(m.Amount, 3);
            EXPECT_TRUE(host.Sounds.empty());
        }
    }
    EXPECT_GE(critical, 182);
    EXPECT_LE(critical, 318);
}

TEST_F(TurnRollTest, TheLoadedDiceAndTheCursedOneCostADeckCard) {
    g.Play.DiceLoaded = 4;
    g.Play.RerollChance = 1;
    host.YesNoAnswers = {ResultYes};
    RollForMove(g);
    // The top is an index, so 1 means two trashed cards: the first roll and the repeated one both
    // cost a card.
    EXPECT_EQ(g.Play.TrashTop, 1); // one for each roll
    // Switches the loading off, so that the next card in the trash can be blamed on the cursed
    // dice alone.
    g.Play.DiceLoaded = 0;
    g.Play.DiceCard = 110; // a cursed dice
    ApplyDiceCard(g);
    host.YesNoAnswers = {ResultYes};
    RollForMove(g);
    EXPECT_EQ(g.Play.TrashTop, 2); // only the first roll
}

// ---- the end of the turn

class EndTurnTest : public StageFixture {
  protected:
    // Clears the records after applying the card, so the sounds and messages checked later come
    // from the end of the turn.
    void Set(std::int16_t card, std::int16_t left) {
        g.Play.DiceCard = card;
        g.Play.DiceLeft = left;
        ApplyDiceCard(g);
        host.ClearRecords();
    }
};

TEST_F(EndTurnTest, AUseIsCounted) {
    Set(2, 3);
    // Changes the faces behind the card's back. The D4 expected below shows that the end of the
    // turn applies the card again and does not keep the current range.
    g.Play.DiceMin = g.Play.DiceMax = 1; // a face fixed for this turn ends with it
    EndTurnDice(g);
    EXPECT_EQ(g.Play.DiceLeft, 2);
    EXPECT_EQ(g.Play.DiceMax, 4);
    EXPECT_EQ(Label("LabelDiceLeft"), "2");
    EXPECT_EQ(Label("LabelDiceStatus"), "D4");
    EXPECT_TRUE(host.Sounds.empty());
}

TEST_F(EndTurnTest, AUsedUpCardGoesToTheTrashAndTheStandbyMovesUp) {
    // With a single use left, this turn's count brings it to zero and the card has to leave its
    // slot.
    Set(2, 1);
    g.Play.SubDiceCard = 3;
    g.Play.SubDiceLeft = 3;
    EndTurnDice(g);
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{2});
    EXPECT_EQ(g.Play.DiceCard, 3);
    // Zero marks an empty slot; the standby card was moved and not copied.
    EXPECT_EQ(g.Play.SubDiceCard, 0);
    EXPECT_EQ(Label("LabelDiceCard"), "八面体ダイス");
    EXPECT_EQ(Label("LabelDiceStatus"), "D8");
    EXPECT_EQ(host.Sounds, std::vector<int>{15});
}

// However many uses it was given, the hundred-sided dice is trashed after one roll.
TEST_F(EndTurnTest, TheHundredSidedDiceLastsOneRoll) {
    for (std::int16_t left : {1, 2, 5}) {
        // Empties the trash between rounds, so that Trash() lists just the card of this round.
        g.Play.TrashTop = -1;
        Set(150, left);
        EndTurnDice(g);
        EXPECT_EQ(g.Play.DiceCard, 0) << left << " uses";
        EXPECT_EQ(g.Play.DiceLeft, 0) << left << " uses";
        EXPECT_EQ(Trash(), std::vector<std::int16_t>{150}) << left << " uses";
        EXPECT_EQ(Label("LabelDiceCard"), "") << left << " uses";
    }
}

TEST_F(EndTurnTest, TheTaperingDiceLosesFaces) {
    // With 3 uses the highest face is 6. The count falls to 2 before the card is applied again,
    // hence the 4 below.
    Set(109, 3);
    EXPECT_EQ(g.Play.DiceMax, 6);
    EndTurnDice(g);
    EXPECT_EQ(g.Play.DiceMax, 4);
    EXPECT_EQ(Label("LabelDiceStatus"), "D4");
}

TEST_F(EndTurnTest, TheRepeatDiceShowsItsKeptFace) {
    Set(111, 3);
    // Stands for the face that RollForMove stores when this card is rolled. The end of the turn
    // narrows the range to it.
    g.Play.RepeatFace = 5;
    EndTurnDice(g);
    EXPECT_EQ(g.Play.DiceMin, 5);
    EXPECT_EQ(g.Play.DiceMax, 5);
    EXPECT_EQ(Label("LabelDiceStatus"), "5");
}

TEST_F(EndTurnTest, TheRecycleDiceReturnsToTheHandForTwoSp) {
    Set(36, 1);
    // One more than the price of 2, so that the 1 left over shows the exact cost.
    g.Play.SP = 3;
    HandOf({6, 7});
    g.Play.SubDiceCard = 2;
    g.Play.SubDiceLeft = 3;
    host.YesNoAnswers = {ResultYes};
    EndTurnDice(g);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "2SP支払ってリサイクルダイスを手札に戻せます。戻しますか？");
    EXPECT_EQ(host.Messages[0].Caption, "リサイクルダイス回収");
    EXPECT_EQ(g.Play.SP, 1);
    // The card goes into the first free place, and 0 marks the places that are empty. Since it
    // went back to the hand, the trash stays empty and its sound is not heard.
    EXPECT_EQ(g.Play.Hand, (std::array<std::int16_t, 6>{6, 7, 36, 0, 0, 0}));
    EXPECT_EQ(g.Play.DiceCard, 2);
    EXPECT_EQ(g.Play.TrashTop, -1);
    EXPECT_TRUE(host.Sounds.empty());
}

TEST_F(EndTurnTest, TheRecycleDiceDeclinedGoesToTheTrash) {
    Set(36, 1);
    g.Play.SP = 3;
    host.YesNoAnswers = {ResultNo};
    EndTurnDice(g);
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{36});
    // Declining must cost nothing; the card then leaves in the same way as any other used-up dice
    // card.
    EXPECT_EQ(g.Play.SP, 3);
    EXPECT_EQ(Label("LabelDiceCard"), "");
    EXPECT_EQ(host.Sounds, std::vector<int>{15});
}

TEST_F(EndTurnTest, TheRecycleDiceIsNotOfferedWithoutTheSpOrTheRoom) {
    Set(36, 1);
    // One SP short of the price. The question is left out altogether and the card goes straight to
    // the trash.
    g.Play.SP = 1;
    EndTurnDice(g);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{36});
    Set(36, 1);
    g.Play.SP = 5;
    // Now there is enough SP, but all six places of the hand are taken. A second card in the
    // trash, top index 1, shows that this case ends the same way.
    HandOf({6, 6, 6, 6, 6, 6});
    EndTurnDice(g);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(g.Play.TrashTop, 1);
}

TEST_F(EndTurnTest, NoDiceCardNoUseToCount) {
    EndTurnDice(g);
    EXPECT_EQ(g.Play.TrashTop, -1);
    EXPECT_TRUE(host.Sounds.empty());
    // An empty dice slot still leaves a plain six-sided die to roll with.
    EXPECT_EQ(Label("LabelDiceStatus"), "D6");
}

} // namespace
} // namespace kestrum
