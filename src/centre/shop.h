// The shop (ショップ): one window, FormShop, for three kinds of shop. The
// centre shop sells packs, a starter, a prebuilt deck, a booklet, pieces and
// the single cards of the day; a shop square of a stage sells the single cards
// stocked for it; the travelling shop of stage 20 sells a few random single
// cards. Every purchase pays one point for each full 100 yen.
//
// Owned counts stay within 16 bits: a pack adds a copy only while the count is
// below 9999 (a count at or above it is left as it is, never lowered), and the
// starter and the prebuilt deck add their cards without that limit but hold a
// count at 32767.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrum {

struct Game;

// The shop modes (the Tag of the window).
inline constexpr std::int16_t TravellingShop = -1; // stage 20's shop, conjured by a card
inline constexpr std::int16_t CentreShop = 0;      // place 3 of the centre map
// Modes 1..4: the shop squares of the stage with that value (a column of ShopSingles).

// The price of the single-card items, and the list item of a card:
// "シングルカード No.024 サイコロレーダー(30円)".
std::int16_t SingleCardPrice(const Game& g, std::int16_t card);
std::string SingleCardItem(const Game& g, std::int16_t card);

// Fills the shop window (g.Shop) for a mode and keeps the mode in its Tag; it
// does not show the window. A mode outside -1..4 gives an empty shop.
void FillShop(Game& g, std::int16_t mode);

// Shows the window as it was filled, modally, until the player leaves it with
// "やめる(&Q)"; each "買う(&B)" and "見る(&V)" runs ShopBuy or ShopView.
void ShowShop(Game& g);

// Place 3 of the centre: the centre shop.
void OpenCentreShop(Game& g);

// A shop square of a stage whose value is neither the snack seller (8) nor the
// black market (9): values 1..4 open the shop of that column, any other value
// is a shop with nothing on sale. An empty shop says so and does not open.
void OpenShopSquare(Game& g, std::int16_t value);

// The buttons of the window on the list item `selected` (-1 for none).
void ShopBuy(Game& g, int selected);
void ShopView(Game& g, int selected);

// The payment of every purchase: the money, the points for each full 100 yen,
// and the labels that show them.
void PayAtShop(Game& g, std::int16_t price);

// Draws and reveals one pack: 0 Departure, 1 Ex-Stream, 2 MYSTERiA, 3 TRINITY.
void OpenPack(Game& g, std::int16_t pack);

// The thirty cards of a starter, dealt with the game's random numbers: one
// rare, three uncommon and eight common cards of the first pack (no common
// slot more than three times), then eighteen 普通のサイコロ.
inline constexpr std::size_t StarterCards = 30;
std::array<std::int16_t, StarterCards> DealStarter(Game& g);

// The two deck purchases. BuyPrebuiltDeck takes the deck's cards from
// PlayDeckList, where the caller has put them.
void BuyStarter(Game& g);
void BuyPrebuiltDeck(Game& g, std::int16_t deck);

// A card never seen counts as seen (still not owned).
void MarkSeen(Game& g, std::int16_t card);

} // namespace kestrum
