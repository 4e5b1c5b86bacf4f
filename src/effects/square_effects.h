// The instruction of the square under the piece: the start, the goal, warps
// and floor changes, the hidden door and the side room's treasure, the
// protections that ignore, destroy or reverse an instruction, and every other
// kind. An instruction that moves the piece runs the square reached in turn,
// unless that square already ran in this turn.
#pragma once

namespace kestrum {

struct Game;

void CheckMasu(Game& g);

// The play field's caption on a tower floor: "不思議のすごろく場（ 5階 ）", or
// the side room's name on the floors of the side rooms (21 of stage 16, 21 to
// 23 of stage 20).
void ShowFloorCaption(Game& g);

} // namespace kestrum
