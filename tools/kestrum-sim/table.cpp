/*
 * Plays the listed stages and judges their clear rates. PlayTable turns each entry of the band
 * list into a row with its figures, and the judging functions work on those rows alone, so they
 * can be run again without playing. Rows keep the order of the list.
 */
#include "table.h"

#include <algorithm>
#include <cstdio>

namespace kestrum::sim {

namespace {

std::string Percent(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", v);
    return text;
}

} // namespace

// Columns: stage, level, lowest and highest rate, and whether the stage counts in the median (yes
// when left out). The list is built on the first call and lives until the program ends, so
// pointers from BandOf stay valid.
const std::vector<StageBand>& StageBands() {
    static const std::vector<StageBand> bands = {
        {1, 1, 90, 100}, {2, 2, 65, 85},  {3, 2, 65, 85},  {4, 2, 65, 85},  {5, 2, 65, 85},
        {6, 3, 55, 80},  {7, 3, 55, 80},  {8, 3, 55, 80},  {9, 3, 55, 80},  {10, 4, 45, 75},
        {11, 4, 45, 75}, {12, 4, 45, 75}, {13, 4, 45, 75}, {15, 4, 45, 75}, {16, 4, 5, 20, false},
    };
    return bands;
}

const StageBand* BandOf(int stage) {
    for (const StageBand& b : StageBands())
        if (b.Stage == stage)
            return &b;
    return nullptr;
}

// No runs count as 0 %, not as a division by zero.
double TableRow::ClearPercent() const {
    return Figures.Runs > 0 ? 100.0 * static_cast<double>(Figures.Cleared) / static_cast<double>(Figures.Runs)
                            : 0.0;
}

// Both ends belong to the band. The rate is compared unrounded: 64.96 is outside 65 to 85 although
// it prints as 65.0.
bool TableRow::InBand() const {
    const double p = ClearPercent();
    return p >= Band.Low && p <= Band.High;
}

std::vector<TableRow> PlayTable(const std::filesystem::path& programDir, const std::string& policy, int runs,
                                std::uint64_t seed, int jobs) {
    std::vector<TableRow> rows;
    for (const StageBand& band : StageBands()) {
        RunSpec spec;
        spec.Stage = band.Stage;
        spec.Policy = policy;
        // The deck of the spec stays at Default. Stages are played one after another; the threads
        // work within one stage's runs.
        rows.push_back({band, DeckName(spec.Deck, band.Stage), PlayMany(programDir, spec, runs, seed, jobs)});
    }
    return rows;
}

double LevelMedian(const std::vector<TableRow>& rows, int level) {
    std::vector<double> rates;
    for (const TableRow& r : rows)
        if (r.Band.Level == level && r.Band.InMedian)
            rates.push_back(r.ClearPercent());
    if (rates.empty())
        return -1;
    std::sort(rates.begin(), rates.end());
    const std::size_t n = rates.size();
    // An even count averages the middle two: 66, 70, 74, 80 give 72.
    return n % 2 == 1 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2;
}

std::vector<std::string> BandFindings(const std::vector<TableRow>& rows) {
    std::vector<std::string> found;
    for (const TableRow& r : rows)
        if (!r.InBand())
            found.push_back("すごろく場 " + std::to_string(r.Band.Stage) + "（レベル " +
                            std::to_string(r.Band.Level) + "）のクリア率 " + Percent(r.ClearPercent()) +
                            " は " + Percent(r.Band.Low) + "〜" + Percent(r.Band.High) + " の外です。");
    int top = 0;
    for (const TableRow& r : rows)
        top = std::max(top, r.Band.Level);
    // Starts at 3, so level 2 is not compared with level 1. Equal medians are reported too, and a
    // level without counted rows (-1) is skipped.
    for (int level = 3; level <= top; ++level) {
        const double now = LevelMedian(rows, level), before = LevelMedian(rows, level - 1);
        if (now >= 0 && before >= 0 && now >= before)
            found.push_back("レベル " + std::to_string(level) + " のクリア率の中央値 " + Percent(now) +
                            " が、レベル " + std::to_string(level - 1) + " の " + Percent(before) +
                            " より下ではありません。");
    }
    return found;
}

} // namespace kestrum::sim
