#include "effects/card_effects.h"

#include <gtest/gtest.h>

#include "cards/catalogue.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

// Only magic and enhanced magic cards have effects of their own: dice cards
// and the joker are played by their kind.
TEST(CardEffects, OnlyMagicCardsHaveEffects) {
    test::ScriptedHost host;
    Game g(host);
    LoadCards(g.Cards);
    for (std::int16_t card = 0; card < CardCount; ++card) {
        if (FindCardEffect(card) == nullptr)
            continue;
        const std::int16_t kind = g.Cards[card].Kind;
        EXPECT_TRUE(kind == KindMagic || kind == KindEnhanced) << "card " << card << " of kind " << kind;
    }
    EXPECT_EQ(FindCardEffect(-1), nullptr);
    EXPECT_EQ(FindCardEffect(CardCount), nullptr);
}

// Every magic and enhanced magic card does something of its own.
TEST(CardEffects, EveryMagicCardHasItsEffect) {
    test::ScriptedHost host;
    Game g(host);
    LoadCards(g.Cards);
    for (std::int16_t card = 1; card < CardCount; ++card) {
        const std::int16_t kind = g.Cards[card].Kind;
        if (kind == KindMagic || kind == KindEnhanced)
            EXPECT_NE(FindCardEffect(card), nullptr) << "card " << card << " " << g.Cards[card].Name;
    }
}

TEST(CardEffects, ACardGivenTwoEffectsStopsTheProgram) {
    CardEffectTable t;
    const CardEffect effect = [](Game&) {};
    t.Set(6, effect);
    EXPECT_EQ(t.Find(6), effect);
    EXPECT_DEATH(t.Set(6, effect), "two");
    EXPECT_DEATH(t.Set(0, effect), "");
}

} // namespace
} // namespace kestrum
