// Setting a stage up when the mode loop enters it: the dice and the states
// from nothing, the stage's map on the board, the single cards of its shops,
// the draw pile from the deck taken in, the first four cards and the start of
// the first turn.
#pragma once

#include <cstdint>
#include <string>

#include "board/map_file.h"

namespace kestrum {

struct Game;

// The open-file dialog's filter for a map of the player's own.
inline constexpr const char* UserMapFilter = "すごろくマップファイル(*.map)|*.map";

// The map file of shipped stage 1..15 without ".map".
std::string StageMapBase(const Game& g, int stage);

// Fills the single cards on sale in the shop squares of the stage (columns
// 1..4 of ShopSingles); every other stage leaves them empty.
void FillStageShops(Game& g);

// Puts the stage's map on the board, floor 1: stages 1..15 their own file,
// the towers one of four first floors, 17..19 a file the player chooses.
// There the dialog comes back until a file loads; a refused file has shown
// its problems. Closing the dialog without a file asks whether to give the
// stage up; Yes gives it up (GameMode 2) and returns Refused.
MapLoad LoadStageMap(Game& g);

// The whole set-up, while Form1 is shown. Returns false when the stage cannot
// be played: its map was refused (the player was told; GameMode 2 takes him
// back to the centre), a shipped map was altered (GameMode -1), or the player
// gave the stage up at the file dialog. The deck taken in is the one in
// PlayDeckList and PlayDeckName (twenty 普通のサイコロ on stage 20).
bool SetUpStage(Game& g);

} // namespace kestrum
