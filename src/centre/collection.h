// The collection views of the 情報 menus besides the cards themselves: the
// secret cards found so far, the stamp rally card with its twenty stamps for
// odd plays, and the status window with the player's name, money, days and
// items.
#pragma once

#include <cstdint>
#include <string>

#include "shell/host.h"

namespace kestrum {

struct Game;

// ---- the secret cards

// The list as it opens: the numbers up to the highest text found, each found
// one followed by its text; the box at the top empty.
SecretListWindow FillSecretList(const Game& g);
// A click on line `item` of the list: the box shows the number and, when that
// text was found, the text.
void SecretListClick(const Game& g, SecretListWindow& window, int item);
// Shows the secret cards modally until OK.
void ShowSecretList(Game& g);

// ---- the stamp rally card

inline constexpr int StampCount = 20;
// The mark of stamp n (1..20) and the odd play that earns it; "" outside.
std::string StampMark(int n);
std::string StampCondition(int n);

// The card as it opens: the stamps earned, the condition box empty.
RallyCardWindow FillRallyCard(const Game& g);
// Shows the rally card modally until OK; a click on a stamp on the card shows
// what earned it.
void ShowRallyCard(Game& g);

// ---- the status window

StatusWindow FillStatusWindow(const Game& g);
void ShowStatusWindow(Game& g);

} // namespace kestrum
