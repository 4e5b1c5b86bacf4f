// The card list: every card number with its name and the copies owned, on two
// pages (cards 1 to 100, then 101 on). Cards never seen show only their number
// and cards above the highest one seen not even that. The list is for viewing
// from the menus, and the buy-back counter opens it to sell from.
#pragma once

#include <cstdint>
#include <functional>

#include "shell/host.h"

namespace kestrum {

struct Game;

namespace CardListMode {
inline constexpr std::int16_t View = 0;
inline constexpr std::int16_t Sell = 1;
} // namespace CardListMode

// The list as it shows: on its first or second page, with the copies owned or
// (in sell mode) the buy-back prices in the last column.
CardListWindow FillCardList(const Game& g, std::int16_t mode, bool secondPage, bool prices);

// Sells from the row `index` (card index + 1) of a list in sell mode.
using SellCardFn = std::function<void(Game& g, std::int16_t index)>;

// Shows the card list modally until its OK (やめる in sell mode). The page
// switch swaps the pages, the price button swaps counts and prices; a left
// press on a row sells through `sell` in sell mode and shows the card
// otherwise, any other button shows the card.
void ShowCardList(Game& g, std::int16_t mode, const SellCardFn& sell = {});

} // namespace kestrum
