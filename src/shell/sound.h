// Sound effects: numbered wave files of the program's wav/ folder, played to
// their end before the game goes on, so they pace the game as much as Wait does.
#pragma once

#include <array>
#include <string>

namespace kestrum {

struct Game;

struct SoundEffect {
    const char* File; // name in wav/, matched without regard to letter case
    int Length;       // in units of 5 milliseconds
};

// Sound effects 1..20 (entry 0 is no sound).
extern const std::array<SoundEffect, 21> SoundTable;

// Plays sound effect n and returns when it has ended. With sound effects off
// the game pauses for the effect's length instead (5 ms a unit, whatever the
// wait unit), so it keeps the same rhythm. An unknown number does nothing.
void PlaySound(Game& g, int n);

} // namespace kestrum
