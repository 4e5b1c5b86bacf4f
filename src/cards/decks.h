// The player's saved decks in memory: any number of named decks in each of the
// three size classes (0: 30 cards, 1: 40, 2: 60). Deck numbers are 1-based and
// dense: deck d of a class is Classes[class][d - 1].
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr int DeckClasses = 3;
inline constexpr int DeckCells = 60;

struct SavedDeck {
    std::string Name;
    // The card numbers in cell order; cells from the class's deck size on hold 0.
    std::array<std::int16_t, DeckCells> Cards{};
};

struct DeckStore {
    std::array<std::vector<SavedDeck>, DeckClasses> Classes;

    // DeckCount of a class (0 for a class outside 0..2).
    std::int16_t Count(int cls) const {
        return cls >= 0 && cls < DeckClasses
                   ? static_cast<std::int16_t>(Classes[static_cast<std::size_t>(cls)].size())
                   : 0;
    }
    // Deck d (1..Count) of a class, or nullptr for any other number.
    const SavedDeck* Deck(int cls, int d) const {
        if (d < 1 || d > Count(cls))
            return nullptr;
        return &Classes[static_cast<std::size_t>(cls)][static_cast<std::size_t>(d - 1)];
    }
    SavedDeck* Deck(int cls, int d) {
        return const_cast<SavedDeck*>(static_cast<const DeckStore&>(*this).Deck(cls, d));
    }
};

} // namespace kestrum
