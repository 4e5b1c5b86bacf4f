// The story and event counters of the progress record (ProgressRecord::Progress),
// by name: a rule says which counter it means (`Progress[ProgressSlot::StoryLevel]`).
#pragma once

namespace kestrum::ProgressSlot {

inline constexpr int StoryLevel = 0;        // 0 no deck yet .. 5 after four more clears
inline constexpr int ClearsToLevelFive = 1; // clears still needed at story level 4
inline constexpr int PackRelease = 2;       // release stage of the expansion packs, 0..6
inline constexpr int PackReleaseWait = 3;   // days before the release stage may advance
inline constexpr int PasswordGiftA = 4;     // a password gift was received
inline constexpr int FirstClearNews = 5;    // 1 after the first clear until the desk congratulates
inline constexpr int PasswordGiftB = 6;
inline constexpr int DaughterTrades = 7; // the daughter's trade streak
inline constexpr int Unlocks = 8;        // bit flags, below
inline constexpr int GirlsQuest = 9;
inline constexpr int PasswordGiftC = 10;
inline constexpr int QuizState = 11;
inline constexpr int DeckSizeRule = 12;     // 0..2 fixed, 3 limit on, 4 limit off
inline constexpr int StampsFirstSeven = 13; // bit n-1: stamp n (1..7)
inline constexpr int Stamps1To8 = 14;       // bit n-1: stamp n
inline constexpr int Stamps9To16 = 15;      // bit n-9
inline constexpr int Stamps17To20 = 16;     // bit n-17

// Bits of Progress[Unlocks].
inline constexpr int UnlockSecretCards = 1; // the secret-card menu
inline constexpr int UnlockRallyCard = 2;   // the stamp rally card is owned

} // namespace kestrum::ProgressSlot
