// What must hold in a stage between any two actions of the player: every card
// of the deck taken in is in exactly one place, the pile tops are in range,
// the hand is packed, the SP are not negative, and the piece stands on a
// square of the board. The simulator checks it after every card played and
// every turn; tests of a rule that moves cards can check it too.
#pragma once

#include <string>

namespace kestrum {

struct Game;

// The size of the deck taken into the stage: the stage's size class, or the
// growing deck of stage 20.
int StageDeckSize(const Game& g);

// "" when everything holds, otherwise what does not (the first broken rule,
// with the numbers that break it).
std::string CheckStageInvariants(const Game& g);

} // namespace kestrum
