// Card effects of the piles, the hand and the deck: search, shuffle, draw, return, trash and exchange.
#include "effects/card_effects.h"

namespace kestrum {

void AddPileEffects(CardEffectTable& table) {
    (void)table; // this family's cards are added here as their effects are written
}

} // namespace kestrum
