// Stage clear: the prize of a stage reached to its goal, shown in the result
// window and paid, the special prizes, the count of plays, the cleared stage
// and the story level that opens new stages.
#pragma once

namespace kestrum {

struct Game;

void StageClear(Game& g);

} // namespace kestrum
