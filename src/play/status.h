// The states the player can be in (shields, charge-ups, seals, pits, luck and
// misfortune) and the status list that shows them.
#pragma once

#include <cstdint>
#include <string>

namespace kestrum {

struct Game;

// The status list: one line (ending in CR LF) per active state, in the fixed
// order of the list.
std::string StatusListText(const Game& g);

// Rebuilds the status list in LabelStatus.
void ShowStatus(Game& g);

// The cure: confusion, a reversed or slowed roll, the magic seal and
// misfortune end.
void ClearBadStates(Game& g);

} // namespace kestrum
