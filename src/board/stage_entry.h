// The stage entrance (すごろく場入口): the player steps through the open stages,
// chooses one of the saved decks of the stage's size and, with the RAM
// machine, a RAM mode, and enters the stage once the deck passes the check.
#pragma once

#include <cstdint>

#include "shell/host.h"

namespace kestrum {

struct Game;

// The stage entrance from the centre. True when the player entered a stage:
// GameMode is 1, StageNo, RamMode, the play window's caption and the music
// are set, and the centre window is to be hidden. False when the player left,
// or the chosen deck failed the check (StageNo is then as it was; only the
// deck choices may have changed).
bool EnterStage(Game& g);

// The entrance's contents for g.Play.StageNo (the RAM list aside).
StageSelWindow ShowStage(const Game& g);

// The next open stage after (or before) `from`, going round 1..20; `from`
// itself when no other stage is open.
std::int16_t NextOpenStage(const Game& g, std::int16_t from);
std::int16_t PrevOpenStage(const Game& g, std::int16_t from);

// Stage 16 opens once stages 10 and 13 are cleared and the player owns
// cards of 70 different numbers among 1..101.
void OpenStage16IfEarned(Game& g);

} // namespace kestrum
