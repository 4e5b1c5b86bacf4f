// Movement of the piece: a move of a signed amount walks the path codes of
// the squares step by step, forwards for a positive amount and backwards along
// the same paths for a negative one. Each step repaints the piece, shows the
// steps left and pauses, so a move is an animation that blocks until it ends.
//
// The facing (StepDX, StepDY) always points the way the path runs forwards;
// a backward walk moves against it. It decides at every step which way is
// "back", and it survives between moves.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrum {

struct Game;

// The ways the piece may leave its square now.
struct Exits {
    int Count = 0;
    std::array<bool, 4> Allowed{}; // by direction 0 up, 1 down, 2 left, 3 right
    std::int16_t DX = 0, DY = 0;   // the step of the last allowed direction
};

// The directions in which the piece may leave its square: the path code must
// permit the way of walking (2 or 3 forwards, 1 or 3 backwards), the piece
// does not turn back on its facing, a gate it cannot pay for (no pass
// permit, SP below the toll) is no way out, and neither is a passage that
// leads to no square.
Exits FindExits(const Game& g);

// The whole move of a signed amount, with its messages, pauses and sounds. At
// the goal the rest of the amount is walked back; at a dead end the move
// stops early.
void MoveKoma(Game& g, std::int16_t amount);

// Asks the player which way to go at a fork. Placement: 0 centred over the
// play window, 1 at its left quarter, 2 at its right quarter. Returns the
// direction, or -1 when no direction is allowed (no window is shown then).
int AskBranch(Game& g, const std::array<bool, 4>& allowed, int placement);

// Where the branch window stands: its left and top for a window of the given
// size over the play window at (formLeft, formTop) of size formWidth x
// formHeight, by the placement of AskBranch.
std::array<int, 2> BranchWindowPosition(int formLeft, int formTop, int formWidth, int formHeight, int width,
                                        int height, int placement);

// The facing as LabelPlayerDir shows it: "右向き", "上戻", "無向き", ...
std::string FacingText(std::int16_t dx, std::int16_t dy, bool backward);

// Refreshes LabelPlayerDir.
void ShowFacing(Game& g);

// The move of the turn after its roll. A piece in a pit stays there unless the
// roll reaches 5 either way, and then loses 4 of it getting out.
void MoveForTurn(Game& g, std::int16_t amount);

} // namespace kestrum
