// The centre (Kestrumセンター): the map of its twelve places, the guide line
// that names the place under the pointer, the labels of money, points and
// tickets, and what a click on the map runs.
#pragma once

#include <cstdint>
#include <string>

#include "play/pile_dialog.h"

namespace kestrum {

struct Game;

inline constexpr int MapWidth = 324; // the map picture PictureMap
inline constexpr int MapHeight = 260;
inline constexpr int PlaceCount = 13; // places 0..12; 0 is nowhere

// The places by number.
namespace Place {
inline constexpr int None = 0;
inline constexpr int Lottery = 1;       // 福引所
inline constexpr int PointExchange = 2; // ポイント交換所
inline constexpr int Shop = 3;          // ショップ
inline constexpr int Plaza = 4;         // みんなの広場
inline constexpr int StageEntrance = 5; // すごろく場入口
inline constexpr int Information = 6;   // インフォメーション
inline constexpr int Board = 7;         // 掲示板
inline constexpr int Toilet = 8;        // トイレ
inline constexpr int Question = 9;      // ？
inline constexpr int PcRoom = 10;       // パソコンルーム
inline constexpr int Exit = 11;         // 出口（ゲーム中断）
inline constexpr int BuyBack = 12;      // 買取カウンター
} // namespace Place

// The rectangle of a place on the map, inclusive at both ends.
struct PlaceRect {
    int X1, X2, Y1, Y2;
};
PlaceRect PlaceRectOf(int place); // {0, -1, 0, -1} for place 0

// The name of a place as the guide line shows it ("" for 0 and any other number).
std::string PlaceName(int place);

// The place at a pointer position on the map; where two places overlap the
// information desk wins over the stage entrance. 0 for no place.
std::int16_t PlaceAt(float x, float y);

// The pointer moved over the map: the guide line names the place under it
// (empty off every place).
void MoveOverCentre(Game& g, float x, float y);

// The money, points and tickets labels of the centre, as signed number texts.
void UpdateCentreLabels(Game& g);

// A click on the map at (x, y). Only the left button does anything: the
// centre is floor 0, the place runs, and the labels are refreshed. Returns
// whether the centre window is to be hidden (a stage was entered, or the
// player quit: GameMode says which).
bool ClickCentre(Game& g, float x, float y, MouseButton button);

} // namespace kestrum
