// The difficulty the story climbs: the simple policy plays every shipped
// stage a thousand times on one fixed seed with the deck a player could own
// there, and each stage clears within the band of its story level, with the
// levels' medians falling as the story goes on. The tower counts to the goal
// of its fifth floor. Retuning a board shows here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "sim.h"

namespace kestrum::sim {
namespace {

const char* const ProgramDir = KESTRUM_PROGRAM_DIR;
constexpr int Runs = 1000;
constexpr std::uint64_t Seed = 1;

struct Level {
    const char* Name;
    std::vector<int> Stages;
    double Low, High; // clear rate in percent, both ends included
};

// Story level 1 is the first stage; levels 2 and 3 open the 30- and 40-card
// stages; level 4 brings the 60-card palace, the two 30-card stages beyond
// it, the mansion and the panic zone; the tower comes last.
const std::vector<Level>& Levels() {
    static const std::vector<Level> levels = {
        {"level 1", {1}, 90, 100},         {"level 2", {2, 3, 4, 5}, 65, 85},
        {"level 3", {6, 7, 8, 9}, 55, 80}, {"level 4", {10, 11, 12, 13, 15}, 45, 75},
        {"the tower", {16}, 5, 20},
    };
    return levels;
}

// The clear rate of every stage of the levels, played once for all the tests.
const std::map<int, double>& ClearRates() {
    static const std::map<int, double> rates = [] {
        const int jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
        std::map<int, double> out;
        for (const Level& level : Levels())
            for (int stage : level.Stages) {
                RunSpec spec;
                spec.Stage = stage;
                const Report rep = Summarise(PlayMany(ProgramDir, spec, Runs, Seed, jobs));
                out[stage] = rep.Runs > 0 ? 100.0 * rep.Cleared / rep.Runs : -1;
            }
        return out;
    }();
    return rates;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<double> RatesOf(const Level& level) {
    std::vector<double> v;
    for (int stage : level.Stages)
        v.push_back(ClearRates().at(stage));
    return v;
}

TEST(DifficultyTest, EveryStageClearsWithinTheBandOfItsStoryLevel) {
    for (const Level& level : Levels())
        for (int stage : level.Stages) {
            const double rate = ClearRates().at(stage);
            EXPECT_GE(rate, level.Low) << "stage " << stage << " (" << level.Name << ")";
            EXPECT_LE(rate, level.High) << "stage " << stage << " (" << level.Name << ")";
        }
}

TEST(DifficultyTest, EachLevelIsHarderThanTheOneBefore) {
    // Levels 2, 3 and 4 by their medians; the first stage and the tower stand
    // above and below all of them.
    const auto& levels = Levels();
    for (std::size_t i = 2; i + 1 < levels.size(); ++i)
        EXPECT_LT(Median(RatesOf(levels[i])), Median(RatesOf(levels[i - 1])))
            << levels[i].Name << " against " << levels[i - 1].Name;
    const double first = ClearRates().at(1), tower = ClearRates().at(16);
    for (std::size_t i = 1; i + 1 < levels.size(); ++i)
        for (double rate : RatesOf(levels[i])) {
            EXPECT_LT(rate, first) << levels[i].Name;
            EXPECT_GT(rate, tower) << levels[i].Name;
        }
}

} // namespace
} // namespace kestrum::sim
