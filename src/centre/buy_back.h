// The buy-back counter (買取カウンター): the card list in its sell mode, where a
// left click on a card's row sells copies of that card at its buy-back price.
// Each sale also pays one point for each full 100 yen.
#pragma once

#include <cstdint>
#include <string>

#include "centre/card_list.h"

namespace kestrum {

struct Game;

// The mode of the card list (its Tag): 0 only for viewing, 1 the buy-back
// counter.
inline constexpr std::int16_t CardListView = CardListMode::View;
inline constexpr std::int16_t CardListSell = CardListMode::Sell;

// Place 12 of the centre: before the second pack release the counter is not
// open yet and says so. Returns whether it is open, that is whether the card
// list is to be shown in sell mode.
bool OpenBuyBackCounter(Game& g);

// A left click on row `index` (0..150, card index + 1) of the card list in
// mode `listMode`. In sell mode it asks how many copies to sell and sells
// them; in any other mode it only shows the card. Only whole numbers of
// copies are sold: an answer such as "1.5" is refused with a message.
// Returns whether copies were sold: the list then shows the new money
// (CardListMoneyText) and, when it shows the counts, the card's new count.
bool SellCard(Game& g, std::int16_t index, std::int16_t listMode);

// The money line of the card list in sell mode: "所持金  1200円" (the number with its own blank).
std::string CardListMoneyText(const Game& g);

} // namespace kestrum
