// The simulator on the shipped maps of the program folder: seeded results
// that do not depend on the number of threads, a bounded soak with fixed
// seeds, a broken rule caught by the soak, the policies' choices, and the
// fingerprint of the game's behaviour.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/masu.h"
#include "cards/card_numbers.h"
#include "play/stage_invariants.h"
#include "policy.h"
#include "sim.h"

namespace kestrum::sim {
namespace {

const char* const ProgramDir = KESTRUM_PROGRAM_DIR;

// The fingerprint of the fixed boards and seeds (Fingerprint). A change of
// behaviour restates it here, in the same commit, with the reason.
constexpr std::uint64_t KeptFingerprint = 0x998b12c5804fcc52ull;

TEST(SimulatorTest, ASeededSeriesDoesNotDependOnTheThreads) {
    RunSpec spec;
    spec.Stage = 1;
    spec.Deck.From = DeckSpec::Source::Starter;
    const auto one = PlayMany(ProgramDir, spec, 60, 1, 1);
    const auto four = PlayMany(ProgramDir, spec, 60, 1, 4);
    ASSERT_EQ(one.size(), 60u);
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].Fingerprint, four[i].Fingerprint) << "run " << i;
        EXPECT_EQ(one[i].Turns, four[i].Turns) << "run " << i;
    }
    // Runs differ from each other: the seed reaches the shuffle and the dice.
    EXPECT_GT(
        std::count_if(one.begin(), one.end(), [&](const RunResult& r) { return r.Turns != one[0].Turns; }),
        0);
}

TEST(SimulatorTest, TheSimplePolicyClearsStageOneWithATurnBonus) {
    RunSpec spec;
    spec.Stage = 1;
    const Report rep = Summarise(PlayMany(ProgramDir, spec, 300, 5, 4));
    EXPECT_GE(rep.Cleared, 270) << "at least 90 %";
    EXPECT_EQ(rep.Cleared + rep.DeckOut, rep.Runs);
    EXPECT_LT(rep.TurnsMedian, 25) << "the turn bonus of a 30-card stage ends at turn 25";
    EXPECT_GT(rep.PrizeMean, 100) << "the clear bonus of 100 and a turn bonus";
    ASSERT_FALSE(rep.MostPlayed.empty());
    EXPECT_EQ(rep.MostPlayed.front().first, Card::NormalDice) << "eighteen of the starter's thirty";
}

TEST(SimulatorTest, TheSimplePolicyDoesBetterThanChance) {
    RunSpec simple, random;
    simple.Stage = random.Stage = 3;
    random.Policy = "random";
    const Report s = Summarise(PlayMany(ProgramDir, simple, 200, 9, 4));
    const Report r = Summarise(PlayMany(ProgramDir, random, 200, 9, 4));
    EXPECT_GT(s.Cleared, r.Cleared + 40);
}

// The slice of the soak the suite runs: fixed seeds, a few thousand stages
// of random play on every shipped board, the invariants after every card and
// every turn. Longer runs: kestrum-sim soak (see the README).
TEST(SoakTest, ShippedBoardsKeepTheirInvariantsUnderRandomPlay) {
    Simulator sim(ProgramDir);
    for (std::uint64_t seed : {1ull, 50000ull, 20261221ull}) {
        const SoakResult s = Soak(sim, 0, 700, seed);
        EXPECT_FALSE(s.FailedSeed) << "stage " << s.FailedStage << " seed " << s.FailedSeed.value_or(0)
                                   << ": " << s.Violation;
        EXPECT_EQ(s.Stages, 700);
        EXPECT_GT(s.Turns, 700 * 5);
    }
}

// A fault planted during play, as a rule that copied a card instead of
// moving it would leave one (once the trash holds three cards, its second
// card becomes a copy of the first), is caught, and the seed the soak gives
// plays the same stage to the same fault again.
TEST(SoakTest, ABrokenRuleIsCaughtAndReplayedFromItsSeed) {
    Simulator sim(ProgramDir);
    sim.Check = [](const Game& g, int stage) {
        Game& broken = const_cast<Game&>(g);
        if (broken.Play.TrashTop >= 2 && broken.Play.TrashPile[0] != broken.Play.TrashPile[1])
            broken.Play.TrashPile[1] = broken.Play.TrashPile[0];
        return CheckStageInvariants(g, stage);
    };
    const SoakResult first = Soak(sim, 0, 200, 3);
    ASSERT_TRUE(first.FailedSeed);
    EXPECT_NE(first.Violation.find("times in the stage"), std::string::npos) << first.Violation;
    const SoakResult again = Soak(sim, 0, 1, *first.FailedSeed);
    ASSERT_TRUE(again.FailedSeed);
    EXPECT_EQ(*again.FailedSeed, *first.FailedSeed);
    EXPECT_EQ(again.Violation, first.Violation);
}

TEST(SimulatorTest, TheFingerprintIsKept) {
    Simulator sim(ProgramDir);
    const std::uint64_t f = Fingerprint(sim);
    EXPECT_EQ(f, Fingerprint(sim)) << "the same again";
    EXPECT_EQ(f, KeptFingerprint) << std::hex << "now 0x" << f;
}

TEST(SimulatorTest, EveryRunStartsAfresh) {
    // The same seed after other runs gives the same stage as on a new simulator.
    RunSpec spec;
    spec.Stage = 8;
    Simulator a(ProgramDir), b(ProgramDir);
    for (std::uint64_t s = 0; s < 5; ++s)
        a.Play(spec, RunSeed(2, s));
    EXPECT_EQ(a.Play(spec, 99).Fingerprint, b.Play(spec, 99).Fingerprint);
}

} // namespace
} // namespace kestrum::sim
