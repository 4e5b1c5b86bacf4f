// The table of the shipped stages: the story levels and their bands, what the
// table finds outside them, and the pictures of a report and of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "svg.h"
#include "table.h"

namespace kestrum::sim {
namespace {

// A row of the table whose stage cleared `percent` of 1,000 runs.
TableRow RowAt(int stage, double percent) {
    // The stage must have a band: BandOf returns null for a stage outside the table, 14 for one,
    // and the result is dereferenced unchecked.
    TableRow row;
    row.Band = *BandOf(stage);
    row.Figures.Runs = 1000;
    // Rounded rather than truncated, since percent * 10 may land just under a whole number. 40.6
    // gives 406 clears of 1,000, which reads back as 40.6 %.
    row.Figures.Cleared = std::llround(percent * 10);
    return row;
}

// Rates for every stage of the table, inside every band and with falling medians.
std::vector<TableRow> AllInside() {
    std::vector<TableRow> rows;
    // Rows keep the order of StageBands, which has no stage 14, so rows[3] is stage 4 and rows[5]
    // is stage 6.
    for (const StageBand& b : StageBands()) {
        const double rate = b.Level == 1 ? 95 : b.Level == 2 ? 80 : b.Level == 3 ? 70 : 60;
        // Stage 16 is of level 4 but would be outside its own band at that level's 60, so it gets
        // 10.
        rows.push_back(RowAt(b.Stage, b.Stage == 16 ? 10 : rate));
    }
    return rows;
}

TEST(StageTableTest, TheStoryLevelsOfTheShippedStages) {
    // The cases take both ends of levels 2 and 3 (2 and 5, 6 and 9), and for level 4 the stages on
    // each side of the missing 14.
    const struct {
        int Stage, Level;
    } cases[] = {{1, 1}, {2, 2}, {5, 2}, {6, 3}, {9, 3}, {10, 4}, {12, 4}, {13, 4}, {15, 4}, {16, 4}};
    for (const auto& c : cases) {
        // ASSERT, not EXPECT, so that a missing band ends the test before the next line
        // dereferences it.
        ASSERT_NE(BandOf(c.Stage), nullptr) << c.Stage;
        EXPECT_EQ(BandOf(c.Stage)->Level, c.Level) << c.Stage;
    }
    EXPECT_EQ(BandOf(14), nullptr) << "stage 14 has no map";
    EXPECT_EQ(BandOf(20), nullptr);
    EXPECT_FALSE(BandOf(16)->InMedian) << "the tower has a band of its own";
}

TEST(StageTableTest, TheFindingsNameEveryStageOutsideItsBandAndEveryLevelThatDoesNotFall) {
    // The base must give no findings, or the counts below would not come from the changed stage
    // alone.
    EXPECT_TRUE(BandFindings(AllInside()).empty());

    const struct {
        int Stage;
        double Percent;
        std::vector<std::string> Found; // parts of the findings, in order
    } cases[] = {
        {1, 89.9, {"すごろく場 1（レベル 1）のクリア率 89.9 %"}},
        {4, 40.6, {"すごろく場 4（レベル 2）のクリア率 40.6 % は 65.0 %〜85.0 % の外"}},
        {16, 4.9, {"すごろく場 16"}},
        {16, 20.0, {}},
        {10, 45.0, {}},
        {10, 75.1, {"すごろく場 10"}},
    };
    // Each case starts from fresh rows and moves one stage. The medians still fall: with stage 4
    // at 40.6, level 2 holds 40.6, 80, 80, 80 and its median stays 80. So a case yields one
    // finding at most.
    for (const auto& c : cases) {
        std::vector<TableRow> rows = AllInside();
        for (TableRow& r : rows)
            if (r.Band.Stage == c.Stage)
                r = RowAt(c.Stage, c.Percent);
        const std::vector<std::string> found = BandFindings(rows);
        // An unequal count stops the test here, as the loop below indexes c.Found by the position
        // in found.
        ASSERT_EQ(found.size(), c.Found.size()) << c.Stage << " at " << c.Percent;
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NE(found[i].find(c.Found[i]), std::string::npos) << found[i];
    }
}

TEST(StageTableTest, ALevelWhoseMedianDoesNotFallIsFound) {
    // Level 3 inside its band (55..80) but at level 2's median of 80.
    std::vector<TableRow> rows = AllInside();
    // Every stage of level 3 gets 80, the top of its band, which still counts as inside. The only
    // finding left is the median, which has to be lower than level 2's and not just equal.
    for (TableRow& r : rows)
        if (r.Band.Level == 3)
            r = RowAt(r.Band.Stage, 80);
    EXPECT_DOUBLE_EQ(LevelMedian(rows, 2), 80);
    EXPECT_DOUBLE_EQ(LevelMedian(rows, 3), 80);
    const std::vector<std::string> found = BandFindings(rows);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("レベル 3 のクリア率の中央値 80.0 %"), std::string::npos) << found[0];

    // The median of an even count is the mean of the middle two; the tower
    // is not in level 4's.
    rows = AllInside();
    // Handed out in table order, one for each level 4 stage that counts in the median, so the
    // length must match their number. Sorted they are 46, 50, 60, 70, 74 with 60 in the middle;
    // the tower's 10 would make six values and a median of 55.
    const double level4[] = {50, 60, 70, 74, 46};
    int k = 0;
    for (TableRow& r : rows)
        if (r.Band.Level == 4 && r.Band.InMedian)
            r = RowAt(r.Band.Stage, level4[k++]);
    EXPECT_DOUBLE_EQ(LevelMedian(rows, 4), 60);
    // Sorted 66, 70, 80, 84: the middle two give (70 + 80) / 2 = 75. The unsorted order shows that
    // LevelMedian sorts for itself.
    const double level2[] = {70, 84, 66, 80};
    k = 0;
    for (TableRow& r : rows)
        if (r.Band.Level == 2)
            r = RowAt(r.Band.Stage, level2[k++]);
    EXPECT_DOUBLE_EQ(LevelMedian(rows, 2), 75);
}

TEST(StageTableTest, TheTableIsPlayedThroughOneCall) {
    const std::vector<TableRow> rows = PlayTable(KESTRUM_PROGRAM_DIR, "simple", 20, 1, 4);
    ASSERT_EQ(rows.size(), StageBands().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Band.Stage, StageBands()[i].Stage);
        EXPECT_EQ(rows[i].Figures.Runs, 20);
        // Each run ends in exactly one of the four outcomes, so they add up to the 20 runs.
        EXPECT_EQ(rows[i].Figures.Cleared + rows[i].Figures.DeckOut + rows[i].Figures.Left +
                      rows[i].Figures.Unfinished,
                  20);
    }
    EXPECT_GT(rows[0].Figures.Cleared, 10) << "stage 1 is the easiest";
    EXPECT_EQ(rows[5].Deck, "スタンダード４０") << "stage 6 takes 40 cards";
}

TEST(ReportPictureTest, APlayReportShowsTheTurnsTheSharesAndTheCards) {
    Report rep;
    rep.Runs = 10;
    rep.Cleared = 7;
    rep.DeckOut = 3;
    rep.TurnsMedian = 12;
    // The index is the turn: 1 clear at turn 10, 2 at 11, 3 at 12, none at 13 and 1 at 14. They
    // add up to the 7 in Cleared, and the fourth of the seven is at turn 12, the median above.
    rep.ClearedAtTurn = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 1};
    rep.MostPlayed = {{1, 90}, {8, 12}};
    const std::string svg = PlaySvg(rep, "すごろく場 <1> & \"2\"",
                                    [](std::int16_t c) { return c == 1 ? "普通のサイコロ" : "急行"; });
    // rfind from position 0 can match only at the very start, so this tests the prefix.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_NE(svg.find("すごろく場 &lt;1&gt; &amp; &quot;2&quot;"), std::string::npos) << "the title escaped";
    EXPECT_NE(svg.find("ターン 12: 3 回"), std::string::npos) << "a bar for each turn with clears";
    EXPECT_EQ(svg.find("ターン 13:"), std::string::npos) << "no bar where none cleared";
    EXPECT_NE(svg.find("クリア 70.0 %"), std::string::npos);
    EXPECT_NE(svg.find("山札切れ 30.0 %"), std::string::npos);
    EXPECT_LT(svg.find("普通のサイコロ"), svg.find("急行")) << "the cards, most played first";
}

TEST(ReportPictureTest, TheTablePictureMarksTheStagesOutsideTheirBand) {
    std::vector<TableRow> rows = AllInside();
    rows[3] = RowAt(4, 40.6);
    const std::string svg = TableSvg(rows, "表");
    EXPECT_NE(svg.find("4（WARP SQUARE）: 40.6 %"), std::string::npos);
    // One red dot, for stage 4 alone.
    const std::string redFill = "fill=\"#d03030\"";
    std::size_t red = 0;
    // Visits each circle and compares the first fill after it with red. compare gives 0 on a
    // match, so the == 0 adds 1 for a red dot.
    for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1))
        red += svg.compare(svg.find("fill=", at), redFill.size(), redFill) == 0;
    EXPECT_EQ(red, 1u);
    EXPECT_NE(svg.find("65.0〜85.0 %"), std::string::npos) << "the band of level 2";
    std::size_t medians = 0;
    // Counts the uses of this stroke colour, so the picture may use it for median lines only.
    for (std::size_t at = svg.find("stroke=\"#3a5fd5\""); at != std::string::npos;
         at = svg.find("stroke=\"#3a5fd5\"", at + 1))
        ++medians;
    EXPECT_EQ(medians, 4u) << "a median line for each of the four levels";
}

} // namespace
} // namespace kestrum::sim
