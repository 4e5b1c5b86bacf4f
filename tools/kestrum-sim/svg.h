// The simulator's reports as pictures (SVG), for a map author who would
// rather look than read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim.h"
#include "table.h"

namespace kestrum::sim {

// A series of runs: the turns to the goal of the cleared runs as bars, the
// shares of clears, deck-outs and the rest as one stacked bar, and the cards
// played most. `title` heads the picture; `cardName` names a card number.
std::string PlaySvg(const Report& rep, const std::string& title,
                    const std::function<std::string(std::int16_t)>& cardName);

// The table: the clear rate of every stage as a dot on its row, over its
// level's band, with the stages outside their band marked.
std::string TableSvg(const std::vector<TableRow>& rows, const std::string& title);

} // namespace kestrum::sim
