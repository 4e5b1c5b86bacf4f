#include "board/stages.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

// The sums of the table's columns as the game's design states them: a slip in
// one cell of the transcription changes one of them.
TEST(StageTable, ColumnSumsAreTheDesignsOwn) {
    const StageTable t = InitStages();
    std::array<int, 4> bonus{}, turn{};
    int classes = 0;
    for (const StageRow& r : t) {
        for (std::size_t k = 0; k < 4; ++k) {
            bonus[k] += r.StageClearBonus[k];
            turn[k] += r.StageTurnBonus[k];
        }
        classes += r.StageDeckClass;
    }
    EXPECT_EQ(bonus, (std::array<int, 4>{0, 2675, 2590, 6370}));
    EXPECT_EQ(turn, (std::array<int, 4>{0, 166, 130, 215}));
    EXPECT_EQ(classes, 18);
}

TEST(StageTable, RowsAsThePlayerMeetsThem) {
    const StageTable t = InitStages();
    EXPECT_EQ(t[0].StageName, "");
    EXPECT_EQ(t[1].StageName, "ＫＭアイランド");
    EXPECT_EQ(t[1].StageBackColor, (Color{0, 192, 64}));
    EXPECT_EQ(t[3].StageClearBonus[1], 15);
    EXPECT_EQ(t[12].StageTurnBonus[1], 50);
    EXPECT_EQ(t[15].StageName, "ぱにっくぞ～ん");
    EXPECT_EQ(t[18].StageName, "自作マップ（40枚デッキ）");
    EXPECT_EQ(t[20].StageName, "もっと不思議のすごろく場");
    EXPECT_EQ(t[20].StageDeckClass, 3);
    EXPECT_EQ(t[20].StageClearBonus[3], 2000);
    EXPECT_EQ(t[20].StageTurnBonus[3], 30);
}

} // namespace
} // namespace kestrum
