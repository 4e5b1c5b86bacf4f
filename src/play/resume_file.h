// The resume file (chudan.dat) of the player's folder: a stage put aside at a
// moment the play field waited for the player, with everything it needs to
// go on exactly as it would have (the play state, the board of the floor as it
// stands, the piles, the shops' stocks, the states, the caption, the music
// slot, the random generator and the stage's log so far). And the logs of the
// player's last stages (stagelog.dat). Both are text, one field a line, with a
// version on the first line and a check value on the last; the README's
// developer section describes them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/stage_log.h"

namespace kestrum {

struct Game;

inline constexpr int ResumeFormatVersion = 1;
inline constexpr const char* ResumeFileName = "chudan.dat";
inline constexpr const char* LogHistoryFileName = "stagelog.dat";
inline constexpr std::size_t LogHistoryStages = 20;

// The stage being played as the resume file holds it.
std::string EncodeResume(const Game& g);

// How bytes were read.
enum class ResumeRead {
    Read,    // the stage is in g (its play state, board, generator, log)
    Damaged, // not what this version writes: cut short, altered, a value no stage can hold
    OtherVersion,
};

// Reads the bytes into g. Nothing of g changes unless they are a whole stage
// that holds together (every card of the deck in one place, the piece on a
// square). The map files the stage may still need are not looked at here.
ResumeRead DecodeResume(std::string_view bytes, Game& g);

// The resume file of the current player's folder.
std::filesystem::path ResumeFilePath(const Game& g);
bool HasResumeFile(const Game& g);
// Writes the stage to the resume file as every player file is written
// (a temporary file, flushed, renamed over). False when it could not be.
bool WriteResumeFile(const Game& g);
// Takes the resume file away once its stage goes on or is given up.
void RemoveResumeFile(const Game& g);

// The logs of the last stages, the newest last; an unreadable file gives
// none (the player is not bothered: the logs are a convenience).
std::vector<StageLog> ReadLogHistory(const Game& g);
// Adds the log to the file, keeping the last LogHistoryStages; an unreadable
// file is kept aside and a new one begun.
bool AppendLogHistory(Game& g, const StageLog& log);
// The log as a text file (CP932, CR LF) where the player chose.
bool SaveLogText(const StageLog& log, const std::filesystem::path& path);

// The file's last line, the check value of everything before it, added to
// the lines `body` (each ended by "\n").
std::string WithCheckLine(std::string body);

// For the tests: a log's lines in the file form, and back.
std::string EncodeLog(const StageLog& log);
bool DecodeLog(std::string_view bytes, StageLog& log);

} // namespace kestrum
