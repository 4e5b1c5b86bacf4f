#include "shell/window_rules.h"

#include "play/suspend.h"
#include "playerdata/progress_slots.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace kestrum {

CentreMenus CentreMenusOnLoad(const Game& g) {
    CentreMenus m;
    m.DeveloperSwitch = g.DebugMode;
    m.DeveloperChecked = true;
    return m;
}

void SetDeveloperMode(Game& g, bool on) {
    g.DebugMode = on;
}

StageMenus StageMenusOnLoad(const Game& g) {
    StageMenus m;
    m.DeveloperMenu = g.DebugMode;
    // A super dice flag that is still set does not show as checked while developer mode is off.
    m.SuperDiceChecked = g.DebugMode && g.SuperDice;
    const int unlocks = g.Prog.Progress[ProgressSlot::Unlocks];
    m.SecretCards = (unlocks & ProgressSlot::UnlockSecretCards) != 0;
    m.Rally = (unlocks & ProgressSlot::UnlockRallyCard) != 0;
    return m;
}

void SetSuperDice(Game& g, bool on) {
    g.SuperDice = on;
}

bool CloseCentre(Game& g, bool byPlayer) {
    if (!byPlayer) {
        g.GameMode = -1;
        return true;
    }
    return ConfirmQuit(g);
}

bool CloseStage(Game& g, bool byPlayer) {
    if (!byPlayer) {
        // The session ends: the stage is put aside rather than lost. A resume
        // file that could not be written has been reported; the game ends
        // all the same.
        SuspendStage(g);
        g.GameMode = -1;
        return true;
    }
    return CloseStageByPlayer(g);
}

} // namespace kestrum
