// Cards given to the player for good: a copy more in the collection, a gift
// announced with its name, a card of the player's choosing, and the secret
// cards (short texts) found in the snacks of the stages and at the plaza.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrum {

struct Game;

// One more owned copy, without a word: a card never seen becomes owned once;
// a count that has reached 10000 is sold back down to 9999 at the card's
// buy-back price.
void AddCardCopy(Game& g, std::int16_t card);

// A gift: one more copy, "…をゲットしました", and the mark of the special
// cards that were got once.
void GetCard(Game& g, std::int16_t card);

// Asks for a card by name until the player names one that may be given (a
// first-series card without a coloured star), then gives it with GetCard.
void ChooseFreeCard(Game& g);

// The index in SpecialCardGot (1..17) of a special card; 0 for any other card.
int SpecialCardIndex(std::int16_t card);

// The fifty secret texts, 1..50 (entry 0 is empty).
inline constexpr int SecretCardCount = 50;
const std::array<std::string, SecretCardCount + 1>& SecretTexts();

// Secret card n (1..50) is read: its text is shown and counted (up to 99), and
// the secret-card menu is unlocked. A number outside 1..50 does nothing.
void ReadSecretCard(Game& g, std::int16_t n);

} // namespace kestrum
