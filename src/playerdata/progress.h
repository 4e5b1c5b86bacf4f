// The player's progress record: everything a player keeps between stages and
// between runs. Arrays are indexed as the game numbers them (cards 1..151,
// stages 1..20, pieces 1..10); entry 0 is unused where the game counts from 1.
#pragma once

#include <array>
#include <cstdint>

namespace kestrum {

struct ProgressRecord {
    // Copies owned of each card: -1 never seen, 0 seen but not owned, n owned.
    std::array<std::int16_t, 152> HaveCount{};
    std::int32_t Money = 0;
    std::int16_t Gender = 1;      // 1 female, 2 male
    std::int16_t FukuTickets = 0; // 0..255
    std::int16_t Points = 0;      // 0..9999
    std::int16_t RamMachine = 0;  // 0 none, 1 RAM machine, 2 its 2nd mix
    std::int16_t PlayDays = 0;
    std::int16_t PlayCount = 0;
    std::int16_t KomaNo = 1; // 1..10
    std::array<std::int16_t, 11> KomaOwned{};
    std::array<bool, 21> StageOpen{};
    std::array<bool, 21> StageCleared{};
    std::array<std::int16_t, 17> Progress{}; // story and event counters 0..16
    std::array<std::int16_t, 51> SecretFound{};
    std::array<bool, 18> SpecialCardGot{};
    std::array<std::int16_t, 17> ShopItemOwned{};
};

inline constexpr std::int32_t MoneyCap = 999999999;
inline constexpr std::int16_t PointsCap = 9999;
inline constexpr std::int16_t TicketsCap = 255;

// Additions to money, points and lottery tickets: a sum above the cap becomes
// the cap. None of them has a lower limit; a caller tests before it subtracts.
void AddMoney(ProgressRecord& r, std::int32_t yen);
void AddPoints(ProgressRecord& r, std::int32_t n);
void AddTickets(ProgressRecord& r, std::int32_t n);

// n more owned copies of a card: a count of -1 (never seen) counts from 0, and
// the sum holds at 32767, so a count never wraps to "never seen".
void AddOwned(ProgressRecord& r, std::int16_t card, int n = 1);

// Records stamp n (1..20) of the stamp rally: stamps 1..7 also in the counter
// that receiving the rally card never clears. A stamp already earned stays;
// a number outside 1..20 records nothing.
void GiveStamp(ProgressRecord& r, int n);
// Whether stamp n is on the rally card.
bool HasStamp(const ProgressRecord& r, int n);

} // namespace kestrum
