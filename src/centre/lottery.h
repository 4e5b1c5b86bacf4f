// The lottery (福引所): each ticket buys a throw of five dice, and the total
// decides one of six prizes, from the top prize down to nothing at all. The
// prize table window FormFuku shows the totals of each prize and marks the one
// won.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/host.h"

namespace kestrum {

struct Game;

inline constexpr int PrizeClassCount = 6; // 0 特等 .. 5 スカ
inline constexpr int LotteryDice = 5;

// One prize of the lottery: the totals of the five dice that win it, the two
// captions of its row in the prize table, its sound, the caption and the
// messages of the announcement.
struct PrizeClass {
    std::array<std::int16_t, 6> Totals; // the totals, 0 after the last
    const char* RowLeft;
    const char* RowRight;
    int Sound;
    const char* Caption;
    std::array<const char*, 5> Messages; // nullptr after the last
};
const std::array<PrizeClass, PrizeClassCount>& PrizeClasses();

// The prize class (0..5) of a total of five dice; 5 (nothing) for a total
// no prize names.
int PrizeClassOf(int total);

// The prize table with row `marked` in yellow (-1 none).
PrizeTableWindow PrizeTable(int marked);

// Place 1 of the centre: the lottery, throw after throw while the player has
// tickets and wants another.
void RunLottery(Game& g);

// The OK of the prize table: the prize of class `prize` is announced and given
// (-1, the table shown for the rules, gives nothing).
void AwardPrize(Game& g, int prize);

} // namespace kestrum
