// The message panel under the board, through which the rules report what
// happens in a stage: a message alone in a large or normal font, or a line
// added under what the panel shows.
#pragma once

#include <cstdint>
#include <string>

#include "shell/host.h"

namespace kestrum {

struct Game;

// Sizes of a message in the panel.
enum MessageKind : std::int16_t {
    MsgBig = 0,     // alone, in the large font
    MsgSmall = 1,   // alone, in the normal font
    MsgNextLine = 2 // under what the panel shows, in the normal font
};

inline constexpr Color MsgRed{255, 0, 0};
inline constexpr Color MsgBlack{0, 0, 0};
inline constexpr Color MsgWhite{255, 255, 255};
inline constexpr Color MsgBlue{0, 0, 255};

// Puts a message in the panel. MsgBig and MsgSmall show the text alone; any
// other kind adds it as a line under the panel's text. `colour` is the text
// colour of the whole panel.
void PutMsg(Game& g, const std::string& text, std::int16_t kind, Color colour);

// Empties the panel.
void ClearMsg(Game& g);

// The flash of the panel when the piece is sent back to the start.
void AnnounceStart(Game& g);

} // namespace kestrum
