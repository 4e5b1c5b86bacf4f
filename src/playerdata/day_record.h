// The day record ddata.dat of the player's folder and the day of play: the
// date of the last day played with that day's shop offer and trades, and the
// check that counts a new calendar day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/random.h"

namespace kestrum {

struct Game;

inline constexpr std::size_t DayRecordSize = 22;

// A date as a day number: days since 30 December 1899.
std::int32_t DaySerial(const Date& d);
Date DateOfSerial(std::int32_t serial);

// The file's 22 bytes from the game's current values.
std::string EncodeDayRecord(const Game& g);

// Reads the 22 bytes into the shop column 0..4 and the trades and returns the
// stored date; nullopt (and nothing changed) when the bytes are not such a
// record: another length, a shop card outside 0..151, a card given in a trade
// outside 0..151 (0: traded today), a card wanted outside 1..151.
std::optional<std::int32_t> DecodeDayRecord(std::string_view bytes, Game& g);

// Reads ddata.dat: the stored date, or nullopt when there is no usable record
// (a damaged file is kept aside and the player told).
std::optional<std::int32_t> ReadRecord(Game& g);

// Writes ddata.dat; false, after telling the player, when it could not.
bool WriteRecord(Game& g);

// Counts a new day of play in memory: the days played, the pack release, the
// centre shop's singles, the trades and the day's event steps; LastPlayDate
// becomes today.
void CountNewDay(Game& g);

// The check after a player is chosen or registered: when the record file
// holds today (or a later day) the day's offer stays as read; otherwise a new
// day is counted and the progress saved with it (the progress file first,
// then the day record). Returns whether a new day was counted.
bool DailyCheck(Game& g);

} // namespace kestrum
