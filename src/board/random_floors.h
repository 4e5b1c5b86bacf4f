// The random squares of the tower floors and the RAM modes: the tables RParts
// 1..53, each 100 letters "@".."Y" whose counts are the chances in percent of
// the squares they stand for, and the draw of one square from a table.
#pragma once

#include <array>
#include <cstdint>

namespace kestrum {

struct Game;

// Letters of the tables, "@" to "Y".
inline constexpr int RPartsLetters = 26;
inline constexpr int RPartsTables = 53;

// Table t from 26 counts (the letters "@".."Y"; the last four may be left at
// 0). A table that does not come to exactly 100 letters is a fatal error: the
// player is told, GameMode becomes -1, and false comes back.
bool SetRParts(Game& g, int t, const std::array<std::int16_t, RPartsLetters>& counts);

// Builds every table (1..23 and 31..53). False when one of them is wrong (see
// SetRParts).
bool InitRParts(Game& g);

// The counts of table t as the game defines them (all 0 for 24..30); used by
// InitRParts and by the tests that check the tables.
const std::array<std::int16_t, RPartsLetters>& RPartsCounts(int t);

// Replaces a map cell by a square drawn from table t. Kinds None, Start, Goal
// and Warp stay as they are. A shop may be the snack seller (8) or shop 4 with
// one rare card (ShopSingles[0][4]).
void RandomizeMasu(Game& g, int t, std::int16_t& kind, std::int16_t& value);

} // namespace kestrum
