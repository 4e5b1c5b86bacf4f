#include "cards/card_pool.h"

namespace kestrum {

namespace {

// Yen by price rank 0..30.
constexpr std::array<std::int16_t, 31> PriceTable = {
    0,   20,  30,   40,   60,   80,   100,  130,  160,  200,  250,  300,  400,  500,  600, 700,
    800, 900, 1000, 1200, 1500, 2000, 2500, 3000, 3500, 4000, 5000, 6000, 7000, 8000, 9000};

constexpr std::array<std::int16_t, 31> BuyBackTable = {
    0,   5,   5,   10,  10,  15,  20,  25,  30,  35,  40,   50,   75,   100,  125, 150,
    175, 200, 225, 250, 300, 400, 500, 600, 700, 800, 1000, 1200, 1500, 1800, 2000};

// [set][class][slot]
using Pools = std::array<std::array<std::array<std::int16_t, CardPoolSlots>, CardPoolClasses>, CardPoolSets>;

constexpr Pools PoolTable = {{
    // 0 Departure
    {{{2, 3, 6, 7, 8, 10, 19, 22, 23, 24},
      {5, 9, 12, 13, 14, 15, 18, 26, 28, 29},
      {4, 11, 16, 17, 20, 21, 25, 27, 30, 31}}},
    // 1 Ex-Stream
    {{{34, 42, 47, 48, 49, 50, 54, 55, 56, 58},
      {35, 37, 39, 40, 43, 45, 46, 51, 57, 60},
      {33, 36, 38, 41, 44, 52, 53, 59, 61, 62}}},
    // 2 MYSTERiA
    {{{69, 70, 72, 74, 75, 77, 81, 87, 89, 91},
      {66, 68, 71, 76, 78, 80, 82, 83, 84, 85},
      {65, 67, 73, 79, 86, 88, 90, 92, 93, 94}}},
    // 3 second series
    {{{104, 107, 116, 118, 119, 120, 121, 122, 123, 125},
      {103, 105, 106, 109, 110, 113, 114, 124, 126, 131},
      {108, 111, 112, 115, 117, 127, 128, 129, 130, 132}}},
    // 4 second series with the later rare cards
    {{{104, 107, 116, 118, 119, 120, 121, 122, 123, 125},
      {103, 105, 106, 109, 110, 113, 114, 124, 126, 131},
      {133, 134, 135, 136, 137, 138, 140, 142, 143, 144}}},
    // 5 the tower's floor 21
    {{{11, 12, 13, 14, 15, 16, 40, 8, 8, 123},
      {11, 12, 13, 14, 15, 16, 9, 76, 124, 126},
      {8, 9, 44, 44, 123, 124, 126, 128, 4, 112}}},
    // 6 the tower's floor 22
    {{{49, 49, 7, 10, 50, 91, 125, 125, 116, 118},
      {85, 85, 113, 113, 46, 6, 60, 71, 109, 114},
      {17, 73, 90, 92, 93, 130, 25, 59, 127, 128}}},
    // 7 the tower's floor 23
    {{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {11, 12, 13, 14, 15, 16, 8, 113, 123, 80},
      {111, 115, 117, 129, 132, 133, 134, 138, 138, 140}}},
}};

} // namespace

std::int16_t CardPool(int slot, int rarityClass, int set) {
    if (slot < 0 || slot >= CardPoolSlots || rarityClass < 0 || rarityClass >= CardPoolClasses || set < 0 ||
        set >= CardPoolSets)
        return 0;
    return PoolTable[set][rarityClass][slot];
}

std::int16_t CardPrice(int rank) {
    if (rank < 0 || rank > 60)
        return 0;
    return PriceTable[rank > 30 ? rank - 30 : rank];
}

std::int16_t BuyBackPrice(int rank) {
    if (rank < 0 || rank > 30)
        return 0;
    return BuyBackTable[rank];
}

} // namespace kestrum
