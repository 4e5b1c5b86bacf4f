// Card effects of the dice and the next roll: repairs, swaps and removals of the dice slots, and every change
// of the next roll.
#include "effects/card_effects.h"

namespace kestrum {

void AddDiceEffects(CardEffectTable& table) {
    (void)table; // this family's cards are added here as their effects are written
}

} // namespace kestrum
