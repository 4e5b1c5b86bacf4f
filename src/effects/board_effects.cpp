// Card effects of the board, the piece and the states: moves, rewritten squares, shields, the states cards
// set and clear, and the combinations.
#include "effects/card_effects.h"

namespace kestrum {

void AddBoardEffects(CardEffectTable& table) {
    (void)table; // this family's cards are added here as their effects are written
}

} // namespace kestrum
