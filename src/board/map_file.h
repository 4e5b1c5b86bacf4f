// Loading a map file onto the board: the grid with the random squares of the
// towers and the RAM modes, the sections, the background and the caption, and
// the check values of the maps that ship with the game.
#pragma once

#include <cstdint>
#include <string>

#include "board/map_text.h"

namespace kestrum {

struct Game;

enum class MapLoad {
    Loaded,  // the board holds the map
    Refused, // the file is missing or damaged: the player was told; the board is unchanged
    Fatal,   // a shipped map was altered (or a warp is invalid in developer mode): the
             // player was told and GameMode is -1, the program ends
};

// Reads the map file at `path` onto g.Board and sets StartX, StartY, KomaX,
// KomaY, the facing, the background and (when the map names itself) the play
// window's caption. The substitutions follow g.Play.StageNo, g.Play.Floor and
// g.RamMode. A file that cannot be played is refused with a message that names
// it and its problems.
MapLoad LoadMap(Game& g, const std::string& path);

// True on the stages that play a map the player chose (17, 18, 19).
bool IsUserMapStage(std::int16_t stageNo);

// Compares the check values of phase 1 (grid) or 2 (sections) with those
// built in for the map at `path`. Does nothing on the user-map stages; shows
// the values in developer mode. On a mismatch it tells the player, sets
// GameMode to -1 and returns false.
bool MapCheck(Game& g, int phase, const std::string& path, std::uint8_t cs1, std::int32_t cs2);

// The expected check pair of a shipped map's base name ("5_2") for phase 1 or
// 2 (g.ShippedMaps); (0, 0) for a name that does not ship.
MapCheckPair ShippedMapCheck(const Game& g, const std::string& baseName, int phase);

// Puts a map that was read without problems onto the board, as LoadMap does
// after reading. With `runChecks` false the shipped maps' check values and the
// developer-mode warp test are skipped (the map tool). Returns Fatal only when
// a check failed, and Refused (the board untouched) for a map with problems.
// `serial` names the reading of a kept map (MapFileCache), 0 for a map read
// elsewhere: the board of a kept map without random squares is built once.
MapLoad PutMapOnBoard(Game& g, const MapText& map, const std::string& path, bool runChecks = true,
                      std::uint64_t serial = 0);

// The picture a map's "*BG" item names: a file beside the map or in the
// game's data folders; "" when there is no such file or the item leads out of
// those folders.
std::string MapOwnPicture(const Game& g, const std::string& item, const std::string& mapPath);

// The background picture the board gets for this map on the current stage and
// floor: the map's own "*BG" item when it names a picture inside the game's
// data folders or beside the map, else the stage's picture. "" when no such
// file exists. May draw a random number (the towers' pictures).
std::string ChooseBackground(Game& g, const MapText& map, const std::string& path);

} // namespace kestrum
