// The instruction of the square under the piece: the start, the goal, warps
// and floor changes, the hidden door and the side room's treasure, the
// protections that ignore, destroy or reverse an instruction, and every other
// kind. An instruction that moves the piece runs the square reached in turn,
// unless that square already ran in this turn.
#pragma once

namespace kestrum {

struct Game;

void CheckMasu(Game& g);

} // namespace kestrum
