#include "shell/startup.h"

#include <filesystem>
#include <string>

#include "board/random_floors.h"
#include "cards/catalogue.h"
#include "play/stage_setup.h"
#include "play/suspend.h"
#include "playerdata/progress_file.h"
#include "playerdata/select_player.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/music.h"

namespace kestrum {

bool IsDeveloperProgramName(std::string_view programPath) {
    const std::string base = std::filesystem::path(programPath).stem().string();
    return base == "Project1" || base == "PROJECT1";
}

std::string VersionText(int major, int minor, int revision) {
    return "Ver." + SignedText(major) + "." + PlainText(minor) + PlainText(revision);
}

std::string ProgramVersionText() {
    return VersionText(KESTRUM_VERSION_MAJOR, KESTRUM_VERSION_MINOR, KESTRUM_VERSION_PATCH);
}

std::string VersionNumber() {
    return std::to_string(KESTRUM_VERSION_MAJOR) + "." + std::to_string(KESTRUM_VERSION_MINOR) + "." +
           std::to_string(KESTRUM_VERSION_PATCH);
}

bool StartUp(Game& g, std::string_view programPath, bool anotherCopyRunning) {
    g.DebugMode = IsDeveloperProgramName(programPath);
    if (anotherCopyRunning) {
        ShowMessage(g, SecondCopyMessage, MsgOk);
        return false;
    }
    g.SuperDice = false;
    g.host.ShowSplash(ProgramVersionText());
    g.Rng.SeedFromClock();
    g.Looks.SeedFromClock();

    // The fixed tables, in their order: the direction steps, the card-kind
    // colours and the deck sizes (constant tables of the code); the shop and
    // centre tables, the stage table and the quiz come with their places; the
    // random floors; the sound effects (a constant table); then the card
    // catalogue; last the secret-card texts, with the collection views.
    if (!InitRParts(g))
        return false; // a broken floor table has told the player and ended the game
    LoadCards(g);

    g.host.LoadWindows();
    g.WaitUnit = 5;
    g.SoundOn = true;
    g.host.EndSplash();
    g.GameMode = 0;
    return true;
}

bool SelectStartingPlayer(Game& g) {
    if (!SelectPlayer(g))
        return false;
    g.GameMode = 0;
    // A stage the player put aside comes first (GameMode 1 when it goes on).
    OfferResume(g);
    return true;
}

void RunModeLoop(Game& g) {
    do {
        switch (g.GameMode) {
        case 0:
            PlayMusicFor(g, 0); // the centre's music, after stopping any other
            g.host.ShowCentreModal();
            break;
        case 1:
            // The set-up draws the board and deals while the window is on the
            // screen; then the window is shown modally until the stage ends.
            // The stage's music was started by the entrance that chose it.
            // A stage taken up again from its resume file is shown as it was.
            g.host.ShowStage();
            {
                bool ready = true;
                if (g.StageResumed)
                    ShowResumedStage(g);
                else
                    ready = SetUpStage(g);
                g.host.HideStage();
                if (ready)
                    g.host.ShowStageModal();
            }
            break;
        case 2:
        case 3:
            CloseStageLog(g);
            StopMusic(g); // the stage's music ends with the stage
            g.GameMode = 0;
            break;
        case -1:
            break;
        default:
            // No window sets any other mode; should one slip through, the
            // player gets the centre back rather than a frozen program.
            g.GameMode = 0;
            break;
        }
    } while (g.GameMode != -1);
    StopMusic(g);
}

bool ConfirmQuit(Game& g) {
    if (ShowMessage(g, "ゲームを中断しますか？", MsgQuestion | MsgYesNo, "出口") != ResultYes)
        return false;
    // Nothing is lost without a word: a save that failed (and said so) asks
    // once more before the game ends.
    if (!g.PlayerPath.empty() && !SaveProgress(g) &&
        ShowMessage(g, "進み具合を保存できませんでしたが、ゲームを終了しますか？",
                    MsgQuestion | MsgYesNo | MsgDefaultButton2, "出口") != ResultYes)
        return false;
    g.GameMode = -1;
    return true;
}

} // namespace kestrum
