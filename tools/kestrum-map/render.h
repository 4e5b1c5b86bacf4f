// Drawing a loaded board into a PNG file as the play window draws it: the
// grey box, the background picture, then every square's picture.
#pragma once

#include <string>

#include "map_tool.h"

namespace kestrum::maptool {

// True when the picture was written; `error` says why not otherwise.
bool RenderBoard(const LoadedMap& map, const std::string& outPng, std::string& error);

} // namespace kestrum::maptool
