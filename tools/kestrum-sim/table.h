// The table of the shipped stages: each stage played many times with the deck
// a player could own there, beside the story level it belongs to and the
// clear rates that level's stages should have. The bands are here and only
// here; the command prints them, and a test holds the boards to them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sim.h"

namespace kestrum::sim {

// The story level of a shipped stage and the clear rate it should have with
// the simple policy, in percent. The story opens stage 1 with the first
// deck, 2..5 after the first clear (level 2), 6..9 after those (level 3) and
// 10..12 after 6..9 (level 4); 13 (資格の書) and 15 (天罰) come to a player
// of that time and are measured with level 4. Stage 16 (the tower, played to
// its fifth floor) has a band of its own and no part in level 4's median.
struct StageBand {
    int Stage = 0;
    int Level = 0;
    double Low = 0, High = 100;
    bool InMedian = true; // counted in its level's median
};

// The shipped stages the table plays, in order, with their bands.
const std::vector<StageBand>& StageBands();
// The band of `stage`, or nullptr for a stage the table does not play.
const StageBand* BandOf(int stage);

struct TableRow {
    StageBand Band;
    std::string Deck; // the deck's name
    Report Figures;
    double ClearPercent() const;
    bool InBand() const;
};

// Plays every stage of StageBands() `runs` times with `policy`, the deck a
// player could own there, and seed `seed` (the same seed for every stage).
std::vector<TableRow> PlayTable(const std::filesystem::path& programDir, const std::string& policy, int runs,
                                std::uint64_t seed, int jobs);

// The median clear rate of the level's stages that count in it (percent);
// -1 when the table has none of them.
double LevelMedian(const std::vector<TableRow>& rows, int level);

// What the table finds outside the bands: one line for each stage outside its
// band, and one for each level from 3 on whose median is not below the
// median of the level before. Empty when all holds.
std::vector<std::string> BandFindings(const std::vector<TableRow>& rows);

} // namespace kestrum::sim
