// The map tool's work, apart from its command line: loading a map as the game
// would, listing what is wrong with it, and the loaded board as JSON.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/map_text.h"
#include "quiet_host.h"
#include "shell/game.h"

namespace kestrum::maptool {

// Which board to build: the stage decides the substitutions (1 an ordinary
// stage, 16 and 20 the towers' random squares, 17..19 a player's own map),
// `Ram` the RAM modes of an ordinary stage, `Seed` the random draws.
struct LoadOptions {
    std::int16_t Stage = 1;
    std::int16_t Floor = 1;
    std::int16_t Ram = 0;
    std::uint64_t Seed = 1;
};

// A game whose board holds a map, or the problems that kept it off.
struct LoadedMap {
    QuietHost Host;
    std::unique_ptr<Game> G;
    MapText Text;
    bool Ok() const { return Text.Ok(); }
};

// Loads `path` onto a fresh game's board as the game would on the stage and
// floor of `options`, without comparing the shipped maps' check values. The
// game's folder is `programDir` (pictures of the background).
std::unique_ptr<LoadedMap> LoadForTool(const std::string& path, const LoadOptions& options,
                                       const std::string& programDir);

// What a check of a map found: problems, and warnings of things the game
// plays around (a background picture it cannot show).
struct MapReport {
    std::vector<MapProblem> Problems;
    std::vector<MapProblem> Warnings;
};

// Everything that keeps a map from being played on `stage`: format errors,
// warps that lead to no square, and no way from the start to a goal along the
// paths, the warps and the other floors;
// and the passages given by *BRANCH towards no square, which the game takes
// for no way. A "*BG" picture that is missing, or that lies where a map may
// not reach, is a warning: the game shows the stage's picture instead.
//
// Stages 17 to 19 (the default) take the map as a player's own: its later
// floors are "NAME_k.map" beside it. A shipped stage N of 1 to 15 has its
// floors "N.map" and "N_k.map"; a later floor is walked from the start of the
// first and warned of when that way never reaches it. A tower floor (16, 20)
// is one of the floors drawn at random: its warps to another floor are the
// stairs, and the way from its start must reach them or a goal.
MapReport CheckMap(const std::string& path, const std::string& programDir, std::int16_t stage = 17);

// Why a picture of the map `input` may not be written to `out`: `out` is
// something other than a regular file (a folder, a named pipe, a device) or
// it is the map itself. Empty when it may.
std::string RefusedOutput(const std::string& out, const std::string& input);

// The loaded board: start, name, bg, checks and every square that has a
// picture, in reading order.
nlohmann::ordered_json DumpBoard(const LoadedMap& map);

} // namespace kestrum::maptool
