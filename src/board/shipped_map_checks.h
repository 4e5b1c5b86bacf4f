// The check values of the maps that ship in data/map/, computed by the build
// from those files (shipped_map_checks.cpp in the build tree) and compiled in,
// so that a shipped map edited after installation is caught when it loads.
#pragma once

#include <span>

#include "board/map_text.h"

namespace kestrum {

struct ShippedMapChecks {
    const char* Name;      // base name of the file: "5_2" for map/5_2.map
    MapCheckPair Grid;     // phase 1
    MapCheckPair Sections; // phase 2
};

std::span<const ShippedMapChecks> ShippedMapTable();

} // namespace kestrum
