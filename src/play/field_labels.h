// The turn counter, the SP and the recycle button of the play field, as they
// show them.
#pragma once

#include <cstdint>
#include <string>

namespace kestrum {

struct Game;

// "Turn" and the number right-aligned in three places ("Turn  5", "Turn 12",
// "Turn123"); a number of four digits or more is shown whole ("Turn1000").
std::string TurnText(std::int16_t turnNo);
// The SP as signed number text followed by "SP" (" 12SP").
std::string SpText(std::int16_t sp);
// The recycle button's caption for the uses left: "再生(&R) 2".
std::string RecycleCaption(std::int16_t left);

// Refreshes LabelTurn from TurnNo.
void ShowTurn(Game& g);
// Refreshes LabelSP from SP.
void ShowSP(Game& g);
// Refreshes the caption of CommandRein from RecycleLeft.
void ShowRecycleLeft(Game& g);

// Adds to a counter without running past the int16 range.
std::int16_t AddClamped(std::int16_t value, int add);

} // namespace kestrum
