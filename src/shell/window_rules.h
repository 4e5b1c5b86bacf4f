// What the centre window Form0 and the play window Form1 show in their menus
// and what their menus and close boxes do. The windows only ask here and show
// the answer.
#pragma once

namespace kestrum {

struct Game;

// The menus of the centre window that depend on the game.
struct CentreMenus {
    bool DeveloperSwitch = false; // "デバッグモード(&X)" is there
    bool DeveloperChecked = false;
    bool SecretCards = false; // "Kestrumの秘密カード(&H)"
    bool Rally = false;       // "スタンプラリー(&R)"
    friend bool operator==(const CentreMenus&, const CentreMenus&) = default;
};

// Decided when the centre window loads: the developer switch only in developer
// mode, checked; the secret-card and rally items are never shown there.
CentreMenus CentreMenusOnLoad(const Game& g);

// The centre's developer switch was set or cleared by the player.
void SetDeveloperMode(Game& g, bool on);

// The menus of the play window that depend on the game.
struct StageMenus {
    bool DeveloperMenu = false;    // "デバッグ(&X)"
    bool SuperDiceChecked = false; // its "スーパーサイコロ(&Z)"
    bool SecretCards = false;      // "Kestrumの秘密カード(&H)"
    bool Rally = false;            // "スタンプラリー(&R)"
    friend bool operator==(const StageMenus&, const StageMenus&) = default;
};

// Decided when the play window loads (at start-up and again for the stage
// after a give-up): the developer menu in developer mode, with the super dice
// check as the game has it; the secret-card item once the secret cards are
// unlocked, the rally item once the rally card is owned.
StageMenus StageMenusOnLoad(const Game& g);

// The play window's "スーパーサイコロ(&Z)" was checked or cleared.
void SetSuperDice(Game& g, bool on);

// The close box of the centre window, or a close that is not the player's
// (the session ends): the system's close ends the program without a
// question; the player's asks first. Returns whether the window is to hide.
bool CloseCentre(Game& g, bool byPlayer);

// The close box of the play window (or its menu item 中断), at a moment the
// play field waits for the player: the player's asks whether to put the
// stage aside, give it up or go on; the system's (the session ends) puts the
// stage aside and ends the program. Returns whether the window is to hide.
bool CloseStage(Game& g, bool byPlayer);

} // namespace kestrum
