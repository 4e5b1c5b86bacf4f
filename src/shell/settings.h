// The player's settings: the wait unit, sound effects, the square
// descriptions, the background music of the centre and of each stage, and the
// deck size switch once earned. Kept in config.dat of the player's folder and
// edited in the settings window FormConfig.
#pragma once

#include <string>
#include <vector>

namespace kestrum {

struct Game;

// The range a wait unit is held to (milliseconds): a negative or huge unit
// would make every pause of the game endless.
inline constexpr int WaitUnitMin = 1;
inline constexpr int WaitUnitMax = 100;
// CD tracks 1..99 (0: none).
inline constexpr int LastCdTrack = 99;

// config.dat's 26 lines for the current settings: the window size is the
// last, after the 25 lines every earlier version wrote and still reads.
std::vector<std::string> EncodeSettings(const Game& g);

// Reads the lines into the settings; music slots the lines do not reach keep
// what they had. False when the lines are not a settings file (fewer than the
// 21 lines every version wrote, or a music line without its comma); what could
// be read is taken all the same.
bool DecodeSettings(Game& g, const std::vector<std::string>& lines);

// The settings of a player who has just registered.
void DefaultSettings(Game& g);

// Reads config.dat; a missing file gives the settings of a new player, a
// damaged one is kept aside and read as far as it goes; the player is told.
void LoadSettings(Game& g);

// Writes config.dat; false, after telling the player, when it could not.
bool SaveSettings(Game& g);

// The settings window (mnuConfig of Form0 and Form1). When it closes by
// either button the centre's music starts again.
void ShowSettings(Game& g);

} // namespace kestrum
