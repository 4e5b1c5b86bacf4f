// The difficulty the story climbs: the table of the shipped stages, as
// `kestrum-sim table --runs 1000 --seed 1` plays it (the simple policy, the
// deck a player could own there, the tower to the goal of its fifth floor),
// finds every stage inside the band of its story level and each level's
// median below the one before. Retuning a board shows here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "table.h"

namespace kestrum::sim {
namespace {

TEST(DifficultyTest, EveryStageClearsWithinTheBandOfItsStoryLevelAndTheLevelsGrowHarder) {
    const int jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    const std::vector<TableRow> rows = PlayTable(KESTRUM_PROGRAM_DIR, "simple", 1000, 1, jobs);
    ASSERT_EQ(rows.size(), StageBands().size());
    for (const TableRow& row : rows) {
        EXPECT_EQ(row.Figures.Runs, 1000) << "stage " << row.Band.Stage;
        EXPECT_TRUE(row.InBand()) << "stage " << row.Band.Stage << " clears " << row.ClearPercent() << " %";
    }
    for (const std::string& finding : BandFindings(rows))
        ADD_FAILURE() << finding;
    // The first stage is the easiest of all and the tower the hardest.
    for (const TableRow& row : rows) {
        if (row.Band.Stage == 1 || row.Band.Stage == 16)
            continue;
        EXPECT_LT(row.ClearPercent(), rows.front().ClearPercent()) << "stage " << row.Band.Stage;
        EXPECT_GT(row.ClearPercent(), rows.back().ClearPercent()) << "stage " << row.Band.Stage;
    }
    EXPECT_EQ(rows.front().Band.Stage, 1);
    EXPECT_EQ(rows.back().Band.Stage, 16);
}

} // namespace
} // namespace kestrum::sim
