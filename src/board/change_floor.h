// Changing floors: the towers (stages 16 and 20), whose every floor is drawn
// anew from a few maps with random squares and which are only ever climbed,
// and the ordinary stages with several map files, one per floor.
#pragma once

#include <cstdint>
#include <string>

#include "board/map_file.h"

namespace kestrum {

struct Game;

inline constexpr std::int16_t ClimbFloor = -1; // what callers pass to climb a tower

// The tower map of the floor being entered, "16_" + group + number, the number
// drawn from the group's maps; "" when the tower has no such floor. On stage 20
// the floors from 20 on take their group from the floor being left.
std::string TowerFloorMap(Game& g, std::int16_t stageNo, std::int16_t newFloor, std::int16_t floorLeft);

// Moves the piece to floor `floor` at square (x, y).
//
// The same floor: the piece is only put on (x, y). On a tower the piece always
// climbs one floor, whatever was asked (callers that mean to go down first
// lower Floor), lands on the new floor's start, which becomes a plain square,
// and x and y receive that start; the mark moves there too, and some floors
// hide a secret door on a plain square. Any other stage loads its map of that
// floor and puts the piece on (x, y) of it.
//
// x and y are read after the new map is loaded, so passing StartX and StartY
// lands on the new map's start. Values taken from a square of the old board are
// copied first (loading replaces the board).
//
// A map that cannot be loaded leaves floor, board and piece as they were
// (Refused, the player was told) or ends the game (Fatal). A climb above the
// tower's last floor (past the side rooms) has no map and is Refused too,
// without a word.
MapLoad ChangeFloor(Game& g, std::int16_t floor, std::int16_t& x, std::int16_t& y);

} // namespace kestrum
