// What the dice cards of the effects share with the other families.
#pragma once

namespace kestrum {

struct Game;

// 神頼み's search: the draw pile is trashed from the top until a 普通のサイコロ
// comes up, which is set straight into the main dice slot and leaves the pile.
// When the pile runs out first, the panel says so and nothing is set. Only
// while no dice card is set (the standby slot is then empty too).
void SetNormalDiceFromDeck(Game& g);

} // namespace kestrum
