// The turn: one press of the dice button rolls (or passes), walks, runs the
// square, wears the dice card, enforces the hand limit and counts the turn,
// and then at once starts the next turn (the draw with the deck-out rule, the
// SP income, the states that run out, the dice of the coming roll). Between
// two presses the player sees the start of a turn and may play cards.
#pragma once

#include <cstdint>

namespace kestrum {

struct Game;

// A whole turn and the start of the next one; with startOnly only the start
// of a turn (the set-up's first turn). The stage may end inside (GameMode 2
// or 3); the rest of the turn is then skipped.
void PlayTurn(Game& g, bool startOnly);

// The dice button: with a dice card set, asks before a roll on an empty draw
// pile; without one, asks before the pass. Then the turn. Returns true when
// the stage has ended and Form1 is hidden.
bool CommandDiceClick(Game& g);

// The player closes Form1: asks whether to give the stage up. On Yes GameMode
// is 2 (StageNo back to 1 after stage 20); returns whether it was Yes.
bool GiveUpStage(Game& g);

} // namespace kestrum
