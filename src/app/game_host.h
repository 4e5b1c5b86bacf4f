// The program's host: the Qt host's core (dialogs, waits, labels, sound) with
// every window of the game put together here. This is the one place a window
// joins the game:
//
//   1. the window's class lives with its subsystem (src/<part>/forms/), takes
//      the Game and the QtHost when it needs them, registers its labels under
//      the names of shell/control_names.h and tells of its menus by signals;
//   2. here it gets a member, one line in LoadWindows that makes it (and
//      connects its signals), and the override of the Host call that shows it.
//
// The Qt host's core (shell/forms/qt_host.h) is not touched by a new window.
#pragma once

#include <memory>

#include "shell/forms/qt_host.h"

namespace kestrum {

class FormStart;
class FormLogo;
class Form0;
class Form1;
class FormBranch;
class Picture1;
class FormDice;
class FormDTSelect;
class FormHandSelect;
class FormWhich;
class FormResult;

class GameHost : public QtHost {
  public:
    GameHost();
    ~GameHost() override;

    // ---- windows of the shell
    void ShowSplash(const std::string& versionText) override;
    void LoadWindows() override;
    void EndSplash() override;
    // The version window, modally and in front of every other window (the
    // menus "バージョン情報(&A)").
    void ShowAbout();
    FormStart* StartWindow() const { return Start.get(); }
    FormLogo* LogoWindow() const { return Logo.get(); }

    // ---- windows of the stage
    void ShowStageModal() override;
    Form1* StageWindow() const { return Stage.get(); }
    int AskBranchDirection(const std::array<bool, 4>& allowed, int placement) override;
    FormBranch* BranchWindow() const { return Branch.get(); }
    void ShowDiceRoll(const DiceRoll& roll) override;
    FormDice* DiceWindowForm() const { return Dice.get(); }
    std::int16_t AskWhich(const std::string& title, const std::string& first,
                          const std::string& second) override;
    FormWhich* WhichWindowForm() const { return Which.get(); }

    // ---- windows of the cards
    std::int16_t ShowPileWindow(const PileWindow& window) override;
    std::int16_t ShowHandWindow(const HandWindow& window) override;
    FormDTSelect* PileWindowForm() const { return Piles.get(); }
    FormHandSelect* HandWindowForm() const { return HandSelect.get(); }

    // ---- windows of the board
    void SetBoardBackground(const std::string& path) override;
    void SetPlayCaption(const std::string& caption) override;
    void DrawMasuPicture(int ptn, int px, int py) override;
    void DrawKomaPicture(int komaNo, int px, int py) override;
    void RefreshBoard() override;
    // The board box in Form1's board area, with the square and piece pictures
    // of the program's img folder; made with the play window.
    Picture1* BoardBox() const;

    // ---- the result window of a cleared stage
    void ShowStageResult(const StageResult& result) override;
    FormResult* ResultWindow() const { return Result.get(); }

    // ---- windows of the centre
    void ShowCentreModal() override;
    Form0* CentreWindow() const { return Centre.get(); }

  private:
    // A window made by LoadWindows; a call before it is a fault of the program.
    template <typename W> W& Loaded(const std::unique_ptr<W>& window) const;

    // ---- the shell: made with the host, before the splash
    std::unique_ptr<FormStart> Start;
    std::unique_ptr<FormLogo> Logo;

    // ---- made by LoadWindows, in its order
    std::unique_ptr<Form0> Centre;
    std::unique_ptr<Form1> Stage;
    std::unique_ptr<FormBranch> Branch;
    std::unique_ptr<FormDice> Dice;
    std::unique_ptr<FormDTSelect> Piles;
    std::unique_ptr<FormHandSelect> HandSelect;
    std::unique_ptr<FormWhich> Which;
    std::unique_ptr<FormResult> Result;
    Picture1* Board = nullptr; // owned by Form1's board area
    bool CentreShownBefore = false;
};

} // namespace kestrum
