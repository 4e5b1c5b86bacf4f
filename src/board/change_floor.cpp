#include "board/change_floor.h"

#include "board/board_view.h"
#include "board/masu.h"
#include "cards/card_numbers.h"
#include "shell/game.h"

namespace kestrum {

namespace {

struct FloorMaps {
    int Group, First, Last;
};

// The map group of each floor being entered; group 0 is no floor.
FloorMaps TowerGroup(std::int16_t stageNo, std::int16_t newFloor, std::int16_t floorLeft) {
    const bool deeper = stageNo == 20;
    if (newFloor == 1)
        return {1, 1, 4};
    if (newFloor >= 2 && newFloor <= 4)
        return {1, 1, deeper ? 7 : 5};
    if (newFloor == 5)
        return deeper ? FloorMaps{2, 3, 4} : FloorMaps{2, 1, 2};
    if (newFloor >= 6 && newFloor <= 9)
        return deeper ? FloorMaps{3, 2, 6} : FloorMaps{3, 1, 4};
    if (newFloor == 10)
        return {4, deeper ? 2 : 1, deeper ? 2 : 1};
    if (newFloor >= 11 && newFloor <= 14)
        return {5, 1, deeper ? 5 : 4};
    if (newFloor == 15)
        return deeper ? FloorMaps{6, 2, 3} : FloorMaps{6, 1, 1};
    if (newFloor >= 16 && newFloor <= 19)
        return {7, 1, 4};
    if (!deeper) {
        if (newFloor == 20)
            return {8, 1, 1};
        if (newFloor == 21)
            return {9, 1, 1}; // the side room 夢の間
        return {0, 0, 0};
    }
    // Stage 20 from floor 20 on: the floor left decides; the three side rooms
    // share one map.
    if (floorLeft == 19)
        return {8, 2, 2};
    if (floorLeft >= 20 && floorLeft <= 22)
        return {9, 1, 1};
    return {0, 0, 0};
}

bool PointsIntoBoard(const Game& g, const std::int16_t& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    const auto* first = reinterpret_cast<const unsigned char*>(&g.Board);
    return p >= first && p < first + sizeof(g.Board);
}

// The secret door of a tower floor: a plain square chosen at random.
void HideSecretDoor(Game& g) {
    bool anyPlain = false;
    for (int y = 1; y <= PlayRows && !anyPlain; ++y)
        for (int x = 1; x <= PlayColumns && !anyPlain; ++x)
            anyPlain = g.Board[y][x].Exists() && g.Board[y][x].Kind() == MasuKind::Plain;
    if (!anyPlain)
        return; // a floor without plain squares has no room for a door
    for (;;) {
        const int x = static_cast<int>(g.Random() * 24) + 1;
        const int y = static_cast<int>(g.Random() * 16) + 1;
        Masu& s = g.Board[y][x];
        if (s.Exists() && s.Kind() == MasuKind::Plain) {
            s.SetMasu(MasuKind::Secret, 0);
            ++g.BoardVersion;
            return;
        }
    }
}

bool FloorHasSecretDoor(const Game& g) {
    const std::int16_t floor = g.Play.Floor;
    if (g.Play.StageNo == 16)
        return floor == 19 && g.Prog.HaveCount[Card::GoGoSeven] >= 1 &&
               g.Prog.HaveCount[Card::CardOfFire] >= 3;
    return floor == 3 || floor == 10 || floor == 19;
}

} // namespace

std::string TowerFloorMap(Game& g, std::int16_t stageNo, std::int16_t newFloor, std::int16_t floorLeft) {
    const FloorMaps maps = TowerGroup(stageNo, newFloor, floorLeft);
    if (maps.Group == 0)
        return "";
    const int number = maps.First + static_cast<int>(g.Random() * (maps.Last - maps.First + 1));
    return "16_" + std::to_string(maps.Group) + std::to_string(number);
}

MapLoad ChangeFloor(Game& g, std::int16_t floor, std::int16_t& x, std::int16_t& y) {
    PlayState& p = g.Play;
    // A warp's destination lives on the board that is about to be replaced.
    std::int16_t xCopy = x, yCopy = y;
    std::int16_t& toX = PointsIntoBoard(g, x) ? xCopy : x;
    std::int16_t& toY = PointsIntoBoard(g, y) ? yCopy : y;

    if (floor == p.Floor) {
        PlaceKoma(g, toX, toY);
        return MapLoad::Loaded;
    }
    const std::int16_t floorLeft = p.Floor;
    const bool tower = p.StageNo == 16 || p.StageNo == 20;
    std::string path;
    if (tower) {
        const auto newFloor = static_cast<std::int16_t>(floorLeft + 1); // a tower is only climbed
        const std::string name = TowerFloorMap(g, p.StageNo, newFloor, floorLeft);
        if (name.empty())
            return MapLoad::Refused;
        path = (g.Dirs.Data("map") / (name + ".map")).string();
        p.Floor = newFloor;
        if (p.StageNo == 16)
            p.ShopSingles[0][4] = 0; // the rare card of the last floor's shop is gone
    } else {
        p.Floor = floor;
        path = floor == 1 ? p.MapBase + ".map" : p.MapBase + "_" + std::to_string(floor) + ".map";
    }
    const MapLoad loaded = LoadMap(g, path);
    if (loaded != MapLoad::Loaded) {
        if (loaded == MapLoad::Refused)
            p.Floor = floorLeft;
        return loaded;
    }
    if (tower) {
        toX = p.StartX;
        toY = p.StartY;
        // No start square shows on a floor the piece climbed to.
        if (InPlayingArea(toX, toY)) {
            g.Board[toY][toX].SetMasu(MasuKind::Plain, 0);
            ++g.BoardVersion;
        }
        p.MarkFloor = p.Floor;
        p.MarkX = toX;
        p.MarkY = toY;
        if (FloorHasSecretDoor(g))
            HideSecretDoor(g);
    }
    DrawBoard(g);
    PlaceKoma(g, toX, toY);
    return MapLoad::Loaded;
}

} // namespace kestrum
