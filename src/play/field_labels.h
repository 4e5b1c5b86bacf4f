// The turn counter and the SP of the play field, as the labels show them.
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

// Refreshes LabelTurn from TurnNo.
void ShowTurn(Game& g);
// Refreshes LabelSP from SP.
void ShowSP(Game& g);

// Adds to a counter without running past the int16 range.
std::int16_t AddClamped(std::int16_t value, int add);

} // namespace kestrum
