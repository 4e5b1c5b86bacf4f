// The card pools and the price tables shared by the shop, the packs, the
// stages' random cards and the buy-back counter.
#pragma once

#include <array>
#include <cstdint>

namespace kestrum {

inline constexpr int CardPoolSlots = 10;  // slots 0..9, each equally likely
inline constexpr int CardPoolClasses = 3; // 0 ●, 1 ◆, 2 ★ in the expansion packs
inline constexpr int CardPoolSets = 8;    // 0 Departure, 1 Ex-Stream, 2 MYSTERiA, 3..7 stage pools

// The card in a slot of a pool; 0 for a slot, class or set out of range.
std::int16_t CardPool(int slot, int rarityClass, int set);

// Shop price and buy-back price in yen of a card's price rank 0..60. Ranks
// 31..60 sell at the price of rank minus 30 and are bought back for nothing;
// rank 0 has no price. A rank out of range has no price either.
std::int16_t CardPrice(int rank);
std::int16_t BuyBackPrice(int rank);

// The prebuilt decks of the deck collection (the shop sells deck 0).
inline constexpr int PrebuiltDeckCount = 5;
struct PrebuiltDeck {
    const char* Name;
    std::int16_t SizeClass;             // index into DeckSize: 0 30 cards, 1 40, 2 60
    const char* Note;                   // "\r\n" breaks a line
    std::array<std::int16_t, 60> Cards; // in position order; the cells after the deck's size hold 0
};
// Deck 0..4; any other number gives deck 0.
const PrebuiltDeck& PrebuiltDeckOf(int deck);

} // namespace kestrum
