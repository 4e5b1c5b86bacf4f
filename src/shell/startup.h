// Start-up and the mode loop: the whole life of the program. Start-up sets the
// developer mode from the program's own file name, refuses a second running
// copy, shows the splash, seeds the random generator, builds the fixed tables
// and loads every window once. The mode loop then alternates between the
// centre (Form0) and a stage (Form1) on GameMode until the player quits.
#pragma once

#include <string>
#include <string_view>

#include "play/turn.h" // GiveUpStage, for the play field's close box

namespace kestrum {

struct Game;

// The message of a second running copy, shown before the copy ends.
inline constexpr const char* SecondCopyMessage = "Kestrumの二重起動は危険なのでできません>_<";

// True when the program file's base name without its extension is exactly
// "Project1" or "PROJECT1" (case-sensitive): "dir/Project1" and
// "dir/PROJECT1.exe" are developer names, "project1", "Project1x" and
// "Project2" are not.
bool IsDeveloperProgramName(std::string_view programPath);

// "Ver." + the major version as signed number text (a blank in front) + "." +
// the minor version and then the revision as plain number text: 2, 0, 6 give
// "Ver. 2.06".
std::string VersionText(int major, int minor, int revision);

// The version text of this build.
std::string ProgramVersionText();

// The version of this build as a release names it ("2.0.6"), the one that
// `--version` prints and the package carries.
std::string VersionNumber();

// Runs the start-up in its order. `programPath` is the program's own file name
// as it was started (a link's name counts); `anotherCopyRunning` tells whether
// a copy of the program already runs. Returns false when the program must end
// at once: the second copy, after its message (then nothing else happened), or
// a fixed table that is broken (after its message).
// On true, GameMode is 0 and RunModeLoop comes next.
bool StartUp(Game& g, std::string_view programPath, bool anotherCopyRunning);

// The player selection that ends the start-up: the player chooses, registers
// or deletes players until one is chosen; that player's files are read and the
// day of play is checked, and GameMode is 0. False when the player chose to
// quit there (the program then ends).
bool SelectStartingPlayer(Game& g);

// The mode loop: shows the centre or the stage as GameMode says and returns
// when GameMode is -1 after a pass.
void RunModeLoop(Game& g);

// The player closed Form0: asks whether to stop the game. On Yes the progress
// is saved and GameMode is -1, and the window is to be hidden; returns whether
// it was Yes. When the save fails the player is told and asked again whether
// to quit all the same.
bool ConfirmQuit(Game& g);

} // namespace kestrum
