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
constexpr std::uint64_t KeptFingerprint = 0x636cd82209883927ull;

TEST(SimulatorTest, ASeededSeriesDoesNotDependOnTheThreads) {
    RunSpec spec;
    spec.Stage = 1;
    spec.Deck.From = DeckSpec::Source::Starter;
    const Report one = PlayMany(ProgramDir, spec, 60, 1, 1);
    std::int64_t reported = 0;
    const Report four = PlayMany(ProgramDir, spec, 60, 1, 4, [&](std::int64_t done) { reported = done; });
    EXPECT_EQ(reported, 60) << "the last report counts every run";
    EXPECT_EQ(one.Runs, 60);
    EXPECT_EQ(one.Fold, four.Fold) << "every run's fingerprint, whatever thread played it";
    EXPECT_EQ(one.Cleared, four.Cleared);
    EXPECT_EQ(one.ClearedAtTurn, four.ClearedAtTurn);
    EXPECT_EQ(one.TurnsPlayed, four.TurnsPlayed);
    EXPECT_EQ(one.MostPlayed, four.MostPlayed);
    EXPECT_NE(PlayMany(ProgramDir, spec, 60, 2, 4).Fold, one.Fold) << "another seed, other runs";
    // Runs differ from each other: the seed reaches the shuffle and the dice.
    EXPECT_LT(one.Turns10, one.Turns90);
}

RunResult Cleared(int turns, std::int32_t prize) {
    RunResult r;
    r.End = Outcome::Cleared;
    r.Turns = r.TurnsPlayed = turns;
    r.Prize = prize;
    r.Played[Card::NormalDice] = turns;
    r.Fingerprint = static_cast<std::uint64_t>(turns) * 977;
    return r;
}

// Figures added up as the runs finish are those of the whole series, in
// whatever order the runs came and however they were split.
TEST(SimulatorTest, ATallyGivesTheSameFiguresInAnyOrder) {
    std::vector<RunResult> runs = {Cleared(9, 100), Cleared(5, 130), Cleared(30, 0), Cleared(9, 110),
                                   Cleared(12, 90)};
    RunResult out;
    out.End = Outcome::DeckOut;
    out.TurnsPlayed = 40;
    runs.push_back(out);
    Tally forwards, halves, secondHalf;
    for (std::size_t i = 0; i < runs.size(); ++i)
        forwards.Add(runs[i], i);
    for (std::size_t i = runs.size(); i-- > 0;)
        (i < 3 ? halves : secondHalf).Add(runs[i], i);
    halves.Merge(secondHalf);
    const Report a = Summarise(forwards), b = Summarise(halves);
    EXPECT_EQ(a.Runs, 6);
    EXPECT_EQ(a.Cleared, 5);
    EXPECT_EQ(a.DeckOut, 1);
    EXPECT_EQ(a.TurnsMedian, 9) << "nearest rank of 5, 9, 9, 12, 30";
    EXPECT_EQ(a.Turns10, 5);
    EXPECT_EQ(a.Turns90, 30);
    EXPECT_DOUBLE_EQ(a.PrizeMean, 86);
    EXPECT_EQ(a.TurnsPlayed, 105);
    ASSERT_EQ(a.MostPlayed.size(), 1u);
    EXPECT_EQ(a.MostPlayed[0].second, 65);
    EXPECT_EQ(a.ClearedAtTurn.size(), 31u);
    EXPECT_EQ(a.ClearedAtTurn[9], 2);
    EXPECT_EQ(b.Fold, a.Fold);
    EXPECT_EQ(b.TurnsMedian, a.TurnsMedian);
    EXPECT_EQ(b.Turns10, a.Turns10);
    EXPECT_EQ(b.Turns90, a.Turns90);
    EXPECT_EQ(b.ClearedAtTurn, a.ClearedAtTurn);
    EXPECT_EQ(b.MostPlayed, a.MostPlayed);
    EXPECT_DOUBLE_EQ(b.PrizeMean, a.PrizeMean);
    Tally swapped;
    for (std::size_t i = 0; i < runs.size(); ++i)
        swapped.Add(runs[i], i == 0 ? 1 : i == 1 ? 0 : i);
    EXPECT_NE(Summarise(swapped).Fold, a.Fold) << "the fold knows which run ended how";
}

TEST(SimulatorTest, TheSimplePolicyClearsStageOneWithATurnBonus) {
    RunSpec spec;
    spec.Stage = 1;
    const Report rep = PlayMany(ProgramDir, spec, 300, 5, 4);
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
    const Report s = PlayMany(ProgramDir, simple, 200, 9, 4);
    const Report r = PlayMany(ProgramDir, random, 200, 9, 4);
    EXPECT_GT(s.Cleared, r.Cleared + 40);
}

// The policy that looks one roll ahead clears at least as often as the
// simple one on every level's boards, and more often over all of them.
TEST(SimulatorTest, LookingOneRollAheadPlaysBetterThanTheSimplePolicy) {
    std::int64_t simpleClears = 0, aheadClears = 0;
    for (int stage : {2, 4, 7, 9, 11, 15}) {
        RunSpec simple, ahead;
        simple.Stage = ahead.Stage = stage;
        ahead.Policy = "ahead";
        const Report s = PlayMany(ProgramDir, simple, 400, 3, 4);
        const Report a = PlayMany(ProgramDir, ahead, 400, 3, 4);
        EXPECT_GE(a.Cleared, s.Cleared) << "stage " << stage;
        simpleClears += s.Cleared;
        aheadClears += a.Cleared;
    }
    EXPECT_GT(aheadClears, simpleClears + 6 * 400 / 25) << "more than 4 points over these boards";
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

// What the squares are, as far as anything worked out from the board goes.
bool SameSquares(const BoardGrid& a, const BoardGrid& b) {
    for (int y = 0; y < BoardRows; ++y)
        for (int x = 0; x < BoardColumns; ++x) {
            const Masu& m = a[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const Masu& n = b[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (m.Kind() != n.Kind() || m.Value() != n.Value() || m.MasuPtn != n.MasuPtn ||
                m.Branch != n.Branch || m.WarpM != n.WarpM || m.WarpX != n.WarpX || m.WarpY != n.WarpY)
                return false;
            for (int d = 0; d < 4; ++d)
                if (m.MasuPath(d) != n.MasuPath(d))
                    return false;
        }
    return true;
}

// Every rule that changes the squares moves the board's count of changes,
// checked after every card and every turn of random play on every shipped
// board and of the simple player in both towers: the squares never differ
// from those of the last check while the count stands still.
TEST(SoakTest, NoSquareChangesWhileTheBoardVersionStandsStill) {
    Simulator sim(ProgramDir);
    BoardGrid last;
    std::uint64_t lastVersion = 0;
    std::int64_t changes = 0;
    sim.Check = [&](const Game& g, int stage) {
        if (g.BoardVersion == lastVersion && !SameSquares(g.Board, last))
            return std::string("the squares changed with the board version left at ") +
                   std::to_string(lastVersion);
        changes += g.BoardVersion != lastVersion;
        last = g.Board;
        lastVersion = g.BoardVersion;
        return CheckStageInvariants(g, stage);
    };
    const SoakResult s = Soak(sim, 0, 400, 77);
    EXPECT_FALSE(s.FailedSeed) << "stage " << s.FailedStage << " seed " << s.FailedSeed.value_or(0) << ": "
                               << s.Violation;
    RunSpec tower;
    tower.CheckInvariants = true;
    for (int stage : {16, 20})
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            tower.Stage = stage;
            const RunResult r = sim.Play(tower, RunSeed(5, seed));
            ASSERT_NE(r.End, Outcome::Violation) << "stage " << stage << ": " << r.Violation;
        }
    EXPECT_GT(changes, 400 + 2 * 40) << "every stage loads a map, and the towers change floors";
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
