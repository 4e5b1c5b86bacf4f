// The game's music, composed here: one piece for the centre and one for each
// kind of stage. Each is a loop of whole bars.
#pragma once

#include <vector>

#include "score.h"

namespace kestrum::music {

// Every piece that ships, in the order of the music slots they serve first.
// Throws std::invalid_argument when a piece's text is broken (a bar that does
// not fill its beats, a note outside the loop).
std::vector<Piece> ShippedPieces();

} // namespace kestrum::music
