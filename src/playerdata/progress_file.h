// The progress file pdata.dat of the player's folder: the progress record as a
// 496-byte little-endian binary record. Files of earlier versions are shorter
// and are read as far as they go, then upgraded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "playerdata/progress.h"

namespace kestrum {

struct Game;

inline constexpr std::size_t ProgressFileSize = 496;
// The longest progress file read: a newer version's file may be longer.
inline constexpr std::size_t MaxProgressFileBytes = 1u << 16;

// How a progress file was read.
enum class ProgressRead {
    Whole,   // a file of this version
    Old,     // a shorter file of an earlier version, upgraded
    Damaged, // a file that is not what any version wrote: cut short, or values no version wrote
    Missing, // no file
};

// The record as the file holds it, byte for byte.
std::string EncodeProgress(const ProgressRecord& r);

// Reads file bytes into `r`: fields the bytes do not reach keep the values `r`
// had, except those an earlier version's file lacks (upgraded). A field cut in
// two by the end is not taken. A gender outside 1..2 is repaired (and the file
// counts as damaged), so that it and the piece number always index a piece.
ProgressRead DecodeProgress(std::string_view bytes, ProgressRecord& r);

// The record of a player who has just registered: 1000 yen, every card never
// seen, the stages of the player's own maps open, the piece of their gender.
ProgressRecord InitialProgress(std::int16_t gender);

// Reads pdata.dat of the player's folder into g.Prog (StageNo back to 1). A
// missing file gives the record of a new player; a damaged file is kept aside
// and what could be read is used; either way the player is told.
ProgressRead LoadProgress(Game& g);

// pdata.dat's bytes for g.Prog: the record, then whatever a longer file on
// disk holds after it.
std::string ProgressFileBytes(const Game& g);

// Writes g.Prog to pdata.dat and the day record to ddata.dat, first counting
// a new day when the last day of play is past; both files change under one
// commit, so a day is never counted twice nor a trade done twice. False,
// after telling the player why, when they could not be written.
bool SaveProgress(Game& g);

// Writes files of the player's folder (name, bytes) under one commit; only
// those that differ from the disk are written. False, after telling the
// player the cause and `whatIfNot`, when they could not be.
bool SavePlayerFiles(Game& g, const std::vector<std::pair<std::string, std::string>>& files,
                     const std::string& whatIfNot);

} // namespace kestrum
