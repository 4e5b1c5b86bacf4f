// Putting a stage aside and taking it up again. A stage is put aside only
// where the play field waits for the player's next click (between two of the
// player's actions), so the resume file holds no half-done turn: the stage
// comes back at that very point and goes on as it would have. Putting it
// aside saves the progress as leaving the centre does, writes the resume
// file and ends the game; the next time the player is chosen the game offers
// to continue it.
#pragma once

namespace kestrum {

struct Game;

// What the player chose when closing the play field.
enum class StageClose { Suspend, GiveUp, Cancel };

// The play field's close box or its menu item 中断: asks 中断して後で続ける /
// ギブアップ / キャンセル and does it. Returns whether the play field is to
// hide (the stage was put aside, GameMode -1, or given up, GameMode 2).
bool CloseStageByPlayer(Game& g);

// Saves the progress and writes the resume file. True when both were
// written (GameMode is then -1: the game ends); false, after telling the
// player, when a file could not be written (the stage goes on).
bool SuspendStage(Game& g);

// After a player is chosen: a resume file is read and the player chooses
// 続きから or ギブアップ. Continuing leaves GameMode 1 with the stage in g
// and the mode loop shows it (ShowResumedStage) instead of setting one up;
// giving up counts as the stage's give-up. A file that cannot be read, or
// whose board is no longer there, is reported and kept aside; the player
// starts in the centre. Returns whether a stage is to go on.
bool OfferResume(Game& g);

// Puts the resumed stage on the play field while it is shown: the caption,
// the board and the piece, every label, the buttons and the music.
void ShowResumedStage(Game& g);

// The stage has ended: its result goes into its log and the log joins the
// player's last stages' logs.
void CloseStageLog(Game& g);

} // namespace kestrum
