// The card window for a single card: what it shows of a card (its face with
// the picture, name, text, cost, uses, kind and rarity, and how many copies
// the player owns), and showing it for a card that is clicked, bought, won or
// met on a square.
#pragma once

#include <cstdint>

#include "shell/host.h"

namespace kestrum {

struct Game;

// The window's contents for card n: 0 is the card back page (with the total of
// copies owned), a card never seen shows only "？？？", a seen card shows
// itself whole.
CardInfo PutCard(const Game& g, std::int16_t n);

// Shows card `card` (1..151) in the card window, modally; any other number
// shows nothing. In album mode the player leafs from the card back page (0)
// to the highest card ever seen; asked for a card above that, the album opens
// at the card back page.
void ShowCardInfo(Game& g, std::int16_t card, bool album = false);

// The highest card number the player has ever seen (HaveCount >= 0), 0 when
// there is none.
std::int16_t HighestSeenCard(const Game& g);

} // namespace kestrum
