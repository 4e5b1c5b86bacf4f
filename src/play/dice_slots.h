// The two dice slots of the play field: the main slot, whose card decides the
// dice of the turn, and the standby slot, whose card moves up when the main
// one is used up. Setting a card gives it its uses (きまぐれダイス rolls them)
// and derives the dice from it.
#pragma once

#include <cstdint>

namespace kestrum {

struct Game;

inline constexpr std::int16_t MainDiceSlot = -1;
inline constexpr std::int16_t StandbyDiceSlot = 0;

// Puts a dice card into the standby slot and moves it on to the main slot
// when that is free or holds the ghost dice.
void StandbyDiceCard(Game& g, std::int16_t card);
// Gives a slot's card its full uses (MainDiceSlot or StandbyDiceSlot); card 35
// rolls them.
void SetDiceUses(Game& g, std::int16_t slot);
void PromoteSubDice(Game& g);
void TrashDiceCard(Game& g);
void TrashSubDiceCard(Game& g);
// The cursed dice: 66, 106 and 110.
bool IsCursedDice(std::int16_t card);

// Shows both slots' cards and uses on the play field.
void ShowDiceSlots(Game& g);

} // namespace kestrum
