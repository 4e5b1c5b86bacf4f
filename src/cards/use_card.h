// Playing a hand card: the SP charge with its discounts, the refusals, a dice
// card to the standby slot, a magic card at once, an enhanced magic card on
// its base card (or the joker, at one SP more), the holding cells, the
// messages and sounds every magic card shares, the card's effect and the
// repaint after it.
#pragma once

#include <cstdint>

#include "effects/card_effects.h"

namespace kestrum {

struct Game;

// The left click on a hand card: charges its cost and plays it; a refused
// card gets its cost back. Too few SP refuse it before anything happens. An
// empty slot does nothing.
void PlayHandCard(Game& g, std::int16_t slot, const CardEffectTable& effects = CardEffects());

// Plays the card in the hand slot, its cost already paid. True when it was
// used (the cost stays paid), false when it was refused (the caller gives the
// cost back). A magic card whose effect the game does not have yet is refused
// with a message.
// The effects are looked up in `effects`.
bool UseCard(Game& g, std::int16_t slot, const CardEffectTable& effects = CardEffects());

// Whether `base` may carry the enhanced magic card `enhanced` (the joker
// always may).
bool IsBaseCardOf(std::int16_t enhanced, std::int16_t base);

} // namespace kestrum
