/*
 * Builds the table of stage rows in code, one SetStage call per row. InitStages returns the table
 * by value, and it is indexed by stage number, so a row's position must equal its number.
 */
#include "board/stages.h"

namespace kestrum {

namespace {

// The rewards come as pairs of clear bonus and turn bonus for rows 1 to 3. The row number is used
// as an index without a check and must be 0..20.
void SetStage(StageTable& t, int no, const char* name, Color back, Color fore, std::int16_t deckClass,
              std::int16_t bonus1, std::int16_t turn1, std::int16_t bonus2, std::int16_t turn2,
              std::int16_t bonus3, std::int16_t turn3) {
    StageRow& r = t[static_cast<std::size_t>(no)];
    r.StageName = name;
    r.StageBackColor = back;
    r.StageForeColor = fore;
    r.StageDeckClass = deckClass;
    // The leading 0 fills row 0, so that rewards are indexed from 1. Stage 3 gets clear bonuses
    // {0, 15, 250, 400} and turn bonuses {0, 15, 20, 25}.
    r.StageClearBonus = {0, bonus1, bonus2, bonus3};
    r.StageTurnBonus = {0, turn1, turn2, turn3};
}

} // namespace

StageTable InitStages() {
    StageTable t;
    constexpr Color Black{0, 0, 0}, White{255, 255, 255};
    // ShowStage falls back to this row for a stage number outside the table, so its class must be
    // a valid deck class too.
    SetStage(t, 0, "", {160, 160, 160}, Black, 0, 0, 0, 0, 0, 0, 0);
    SetStage(t, 1, "ＫＭアイランド", {0, 192, 64}, Black, 0, 100, 5, 150, 5, 200, 5);
    SetStage(t, 2, "Dual Ring", {0, 0, 64}, {0, 255, 0}, 0, 50, 10, 100, 10, 150, 10);
    SetStage(t, 3, "SPEEDWAY", {128, 192, 240}, White, 0, 15, 15, 250, 20, 400, 25);
    SetStage(t, 4, "WARP SQUARE", White, {0, 0, 255}, 0, 80, 10, 120, 10, 160, 10);
    SetStage(t, 5, "ボロのつり橋", {224, 160, 32}, {255, 0, 0}, 0, 150, 5, 50, 5, 200, 5);
    SetStage(t, 6, "古の宮殿", {255, 255, 192}, Black, 1, 150, 5, 150, 5, 250, 5);
    SetStage(t, 7, "^_^;", {255, 255, 0}, Black, 1, 100, 10, 120, 10, 160, 10);
    SetStage(t, 8, "ニッポン", White, {255, 0, 0}, 1, 180, 10, 150, 10, 250, 10);
    SetStage(t, 9, "滝登り", {0, 0, 255}, White, 1, 250, 5, 250, 5, 350, 5);
    SetStage(t, 10, "dream palace", {0, 0, 160}, {0, 255, 255}, 2, 300, 10, 400, 10, 500, 10);
    SetStage(t, 11, "モアヰ像", {192, 128, 64}, Black, 0, 100, 10, 100, 10, 150, 10);
    SetStage(t, 12, "Wizard's hills", {64, 255, 0}, Black, 0, 300, 50, 150, 10, 300, 50);
    SetStage(t, 13, "試練の館", {200, 0, 128}, White, 2, 400, 10, 200, 10, 300, 10);
    SetStage(t, 14, "工事中", {255, 255, 0}, Black, 0, 100, 5, 0, 0, 0, 0);
    SetStage(t, 15, "ぱにっくぞ～ん", {255, 32, 160}, White, 2, 200, 1, 0, 0, 0, 0);
    SetStage(t, 16, "不思議のすごろく場", {160, 0, 0}, White, 2, 200, 5, 400, 10, 1000, 20);
    SetStage(t, 17, "自作マップ（30枚デッキ）", White, Black, 0, 0, 0, 0, 0, 0, 0);
    SetStage(t, 18, "自作マップ（40枚デッキ）", White, Black, 1, 0, 0, 0, 0, 0, 0);
    SetStage(t, 19, "自作マップ（60枚デッキ）", White, Black, 2, 0, 0, 0, 0, 0, 0);
    // Only the third pair is set, and no other row uses class 3.
    SetStage(t, 20, "もっと不思議のすごろく場", {128, 0, 0}, White, 3, 0, 0, 0, 0, 2000, 30);
    return t;
}

} // namespace kestrum
