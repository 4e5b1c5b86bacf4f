// What must hold in a stage between any two actions of the player: every card
// of the deck taken in is in exactly one place, the pile tops are in range,
// the hand is packed, the SP are not negative, and the piece stands on a
// square of the board. The simulator checks it after every card played and
// every turn; tests of a rule that moves cards can check it too.
#pragma once

#include <string>

namespace kestrum {

struct Game;

// The size of the deck taken into stage `stage`: the stage's size class, or
// the growing deck of stage 20.
int StageDeckSize(const Game& g, int stage);

// "" when everything holds in stage `stage`, otherwise what does not (the
// first broken rule, with the numbers that break it). The stage is given,
// since the end of stage 20 sets StageNo back to 1.
std::string CheckStageInvariants(const Game& g, int stage);

} // namespace kestrum
