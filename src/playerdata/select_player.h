// Choosing the player at start-up: the player list of FormSel (choose,
// register, delete, quit, the carry-over help), the registration window
// FormPlayerEntry, and the loading of the chosen player's files.
#pragma once

namespace kestrum {

struct Game;

// The player list until a player is chosen or registered; the chosen
// player's files are read and the day of play is checked. False when the
// player chose "終了(&Q)".
bool SelectPlayer(Game& g);

// Reads the files of player k of the roster (decks, progress, settings).
void LoadPlayer(Game& g, int k);

// Adds g.PlayerName (already checked and as the roster will hold it) with
// the gender (1 女, 2 男) as a new player: the folder and the first files are
// made first, the roster is rewritten last, so that a failure on the way
// leaves no name without its files. False, after telling the player, when the
// name is taken or a file could not be written; nothing is left behind then.
bool RegisterPlayer(Game& g, int gender);

// The registration window until the player registers (true) or cancels.
bool EnterNewPlayer(Game& g);

// Removes player k (1-based) of the roster with their folder; the folders of
// the players after k move down one number. Every step is checked and undone
// on failure (false, after telling the player).
bool DeletePlayer(Game& g, int k);

} // namespace kestrum
