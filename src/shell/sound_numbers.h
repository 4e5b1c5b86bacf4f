// The sound effects, by name: a rule says what it plays
// (`PlaySound(g, Sound::Warp)`), never a bare number. SoundTable (sound.cpp)
// gives each one its wave file and length.
#pragma once

namespace kestrum::Sound {

inline constexpr int None = 0;
inline constexpr int Back = 1;      // back.wav: a step backwards
inline constexpr int Bomb = 2;      // an explosion, a destroyed square
inline constexpr int Chance = 3;    // chan2.wav
inline constexpr int Chorus1 = 4;   // CHORUS1.WAV
inline constexpr int Chorus3 = 5;   // CHORUS3.WAV
inline constexpr int Down1 = 6;     // DOWN1.WAV: a fall
inline constexpr int Down2 = 7;     // DOWN2.WAV
inline constexpr int Fanfare1 = 8;  // FAN1.WAV
inline constexpr int Fanfare2 = 9;  // FAN2.WAV
inline constexpr int Fanfare5 = 10; // FAN5.WAV
inline constexpr int Go = 11;       // go.wav: a step forwards
inline constexpr int Magic = 12;    // a magic card is used
inline constexpr int PickUp = 13;   // a card is found
inline constexpr int DiceSet = 14;  // a dice card is set
inline constexpr int DiceGone = 15; // a dice card is used up
inline constexpr int Piyo = 16;     // PIYO6.WAV
inline constexpr int ToStart = 17;  // back to the start
inline constexpr int GameOver = 18;
inline constexpr int Trash = 19; // a card trashed from the draw pile
inline constexpr int Warp = 20;

inline constexpr int Last = Warp;

} // namespace kestrum::Sound
