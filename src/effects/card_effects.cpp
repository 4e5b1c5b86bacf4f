/*
 * Builds the table on the first call of CardEffects, with the three families filling a local copy
 * in turn, and answers later lookups from that constant. A card given twice therefore stops the
 * program at the first lookup.
 */
#include "effects/card_effects.h"

#include <cstdio>
#include <cstdlib>

namespace kestrum {

void CardEffectTable::Set(std::int16_t card, CardEffect effect) {
    if (card <= 0 || card >= static_cast<int>(Effects.size()) || effect == nullptr ||
        Effects[static_cast<std::size_t>(card)] != nullptr) {
        std::fprintf(stderr, "kestrum: card %d given no effect, or two\n", card);
        std::abort();
    }
    Effects[static_cast<std::size_t>(card)] = effect;
}

CardEffect CardEffectTable::Find(std::int16_t card) const {
    // Slot 0 stays null because Set refuses it, so numbers outside 1..151 and cards without an
    // effect look the same to the caller.
    if (card <= 0 || card >= static_cast<int>(Effects.size()))
        return nullptr;
    return Effects[static_cast<std::size_t>(card)];
}

const CardEffectTable& CardEffects() {
    static const CardEffectTable table = [] {
        CardEffectTable t;
        AddDiceEffects(t);
        AddPileEffects(t);
        AddBoardEffects(t);
        return t;
    }();
    return table;
}

CardEffect FindCardEffect(std::int16_t card) {
    return CardEffects().Find(card);
}

} // namespace kestrum
