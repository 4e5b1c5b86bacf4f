// A stage in play for the tests of the piles, the states and the dice: the
// catalogue loaded, a fixed seed, a scripted host, and helpers that lay out
// the piles as a test needs them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "cards/catalogue.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum::test {

class StageFixture : public ::testing::Test {
  protected:
    StageFixture() {
        LoadCards(g);
        g.Rng.Seed(12345);
        g.GameMode = 1;
        g.Play.StageNo = 1;
    }

    // The draw pile, bottom first: the last card given is the top card.
    void DeckOf(std::initializer_list<std::int16_t> cards) {
        int i = 0;
        for (std::int16_t c : cards)
            g.Play.DeckPile[i++] = c;
        g.Play.DeckTop = static_cast<std::int16_t>(i - 1);
    }
    // A draw pile of n copies of card `card`.
    void DeckOfCopies(int n, std::int16_t card) {
        for (int i = 0; i < n; ++i)
            g.Play.DeckPile[i] = card;
        g.Play.DeckTop = static_cast<std::int16_t>(n - 1);
    }
    // The trash, oldest first: the last card given is the newest.
    void TrashOf(std::initializer_list<std::int16_t> cards) {
        int i = 0;
        for (std::int16_t c : cards)
            g.Play.TrashPile[i++] = c;
        g.Play.TrashTop = static_cast<std::int16_t>(i - 1);
    }
    void HandOf(std::initializer_list<std::int16_t> cards) {
        g.Play.Hand = {};
        int i = 0;
        for (std::int16_t c : cards)
            g.Play.Hand[i++] = c;
    }

    std::vector<std::int16_t> Deck() const {
        return {g.Play.DeckPile.begin(), g.Play.DeckPile.begin() + (g.Play.DeckTop + 1)};
    }
    std::vector<std::int16_t> Trash() const {
        return {g.Play.TrashPile.begin(), g.Play.TrashPile.begin() + (g.Play.TrashTop + 1)};
    }
    std::vector<std::int16_t> HandCards() const {
        std::vector<std::int16_t> cards;
        for (std::int16_t c : g.Play.Hand)
            if (c != 0)
                cards.push_back(c);
        return cards;
    }
    static std::vector<std::int16_t> Sorted(std::vector<std::int16_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    std::string Label(const char* name, int index = -1) const { return host.Label({name, index}); }
    const LabelSeen& Look(const char* name, int index = -1) const {
        return host.Labels.at(ControlId{name, index}.ToString());
    }

    ScriptedHost host;
    Game g{host};
};

} // namespace kestrum::test
