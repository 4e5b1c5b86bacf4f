// The effects of the magic and enhanced magic cards, found by card number.
//
// An effect runs inside UseCard once the card is paid for and its "used"
// message and sound are out: the card sits in holding cell 0 (CardInUse[0]),
// and for an enhanced card its base card or the joker in cell 1. When the
// effect returns, UseCard trashes the holding cells and repaints the field.
//
// The effects come in three families, each in a file of its own:
// dice_effects.cpp (the dice and the next roll), pile_effects.cpp (the piles,
// the hand and the deck) and board_effects.cpp (the board, movement, states
// and the combinations).
#pragma once

#include <array>
#include <cstdint>

namespace kestrum {

struct Game;

using CardEffect = void (*)(Game& g);

// The table from card number to effect. A family adds its cards with Set; a
// card given two effects is a mistake of the program and stops it.
class CardEffectTable {
  public:
    void Set(std::int16_t card, CardEffect effect);
    CardEffect Find(std::int16_t card) const;

  private:
    std::array<CardEffect, 152> Effects{};
};

// The effect of a card, or nullptr when the card has none: dice cards and the
// joker, which UseCard plays by their kind, and a card whose effect the game
// does not have yet, which UseCard refuses with a message.
CardEffect FindCardEffect(std::int16_t card);

// The whole table, as the families fill it.
const CardEffectTable& CardEffects();

// Each family adds its effects to the table.
void AddDiceEffects(CardEffectTable& table);
void AddPileEffects(CardEffectTable& table);
void AddBoardEffects(CardEffectTable& table);

} // namespace kestrum
