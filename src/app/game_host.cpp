#include "app/game_host.h"

#include <QApplication>

#include <stdexcept>

#include "board/forms/form_result.h"
#include "board/forms/picture1.h"
#include "centre/forms/form0.h"
#include "play/forms/form1.h"
#include "play/forms/form_branch.h"
#include "play/forms/form_dice.h"
#include "play/forms/form_dt_select.h"
#include "play/forms/form_hand_select.h"
#include "play/forms/form_which.h"
#include "shell/forms/form_logo.h"
#include "shell/forms/form_start.h"
#include "shell/game.h"

namespace kestrum {

GameHost::GameHost() : Start(std::make_unique<FormStart>()), Logo(std::make_unique<FormLogo>()) {
    Logo->SetVersionLook();
    // The unload of the start window stops and closes the music control.
    QObject::connect(Start.get(), &FormStart::Unloading, Start.get(), [this] {
        MusicControl& mci = MMControl1();
        mci.Command("Stop");
        mci.Command("Close");
    });
}

GameHost::~GameHost() = default;

template <typename W> W& GameHost::Loaded(const std::unique_ptr<W>& window) const {
    if (!window)
        throw std::logic_error("a window of the game was asked for before LoadWindows");
    return *window;
}

// ---- windows of the shell

void GameHost::ShowSplash(const std::string& versionText) {
    Logo->Label1->setText(QStr(versionText));
    Logo->SetSplashLook();
    CenterOnScreen(Logo.get());
    Logo->show();
    LetAppear(Logo.get(), 1000);
    CenterOnScreen(Start.get());
}

void GameHost::LoadWindows() {
    // Every window of the game, loaded once; later they are only shown and
    // hidden. The order: Form0, Form1, then the others by name.
    Game& g = game();
    if (Centre)
        return;
    Centre = std::make_unique<Form0>(g, *this);
    QObject::connect(Centre.get(), &Form0::AboutRequested, Centre.get(), [this] { ShowAbout(); });
    Stage = std::make_unique<Form1>(g, *this);
    QObject::connect(Stage.get(), &Form1::AboutRequested, Stage.get(), [this] { ShowAbout(); });
    Board = new Picture1(g, Stage->BoardArea);
    Board->move(0, 0);
    Board->LoadPictures(g.Dirs.Data("img"));
    Board->show();
    Branch = std::make_unique<FormBranch>(Stage.get());
    Dice = std::make_unique<FormDice>([this](int units, int unitMs) { Wait(units, unitMs); });
    Piles = std::make_unique<FormDTSelect>();
    HandSelect = std::make_unique<FormHandSelect>();
    Which = std::make_unique<FormWhich>();
    Result = std::make_unique<FormResult>();
}

void GameHost::EndSplash() {
    // The splash was there while the start-up worked; the first window the
    // player acts in comes as soon as it is ready, without holding it longer.
    Start->MoveOutOfSight();
    Logo->hide();
    Logo->SetVersionLook();
    Start->show();
}

void GameHost::ShowAbout() {
    // In front of whatever window is open: while it is shown the version
    // window belongs to that window, which the window system keeps it above.
    QWidget* over = QApplication::activeModalWidget();
    if (!over)
        over = QApplication::activeWindow();
    if (over == Logo.get())
        over = nullptr;
    const Qt::WindowFlags flags = Logo->windowFlags();
    Logo->setParent(over ? over->window() : nullptr, flags);
    CenterOnScreen(Logo.get());
    Logo->exec();
    Logo->setParent(nullptr, flags); // the host owns it, not that window
}

// ---- windows of the stage

void GameHost::ShowStageModal() {
    Form1& stage = Loaded(Stage);
    stage.PrepareToShow();
    ShowModalUntilHidden(&stage);
}

int GameHost::AskBranchDirection(const std::array<bool, 4>& allowed, int placement) {
    return Loaded(Branch).Ask(allowed, placement, Stage.get());
}

void GameHost::ShowDiceRoll(const DiceRoll& roll) {
    Loaded(Dice).ShowRoll(roll);
}

std::int16_t GameHost::AskWhich(const std::string& title, const std::string& first,
                                const std::string& second) {
    return Loaded(Which).AskWhich(title, first, second);
}

// ---- windows of the cards

std::int16_t GameHost::ShowPileWindow(const PileWindow& window) {
    return Loaded(Piles).ShowPile(window);
}

std::int16_t GameHost::ShowHandWindow(const HandWindow& window) {
    return Loaded(HandSelect).ShowHand(window);
}

// ---- windows of the board

Picture1* GameHost::BoardBox() const {
    return Board;
}

void GameHost::SetBoardBackground(const std::string& path) {
    Loaded(Stage);
    Board->SetBackground(path);
}

void GameHost::SetPlayCaption(const std::string& caption) {
    Loaded(Stage).setWindowTitle(QStr(caption));
}

void GameHost::DrawMasuPicture(int ptn, int px, int py) {
    Loaded(Stage);
    Board->DrawMasuPicture(ptn, px, py);
}

void GameHost::DrawKomaPicture(int komaNo, int px, int py) {
    Loaded(Stage);
    Board->DrawKomaPicture(komaNo, px, py);
}

void GameHost::RefreshBoard() {
    Loaded(Stage);
    Board->Refresh();
}

// ---- the result window of a cleared stage

void GameHost::ShowStageResult(const StageResult& result) {
    Loaded(Result).ShowResult(result);
}

// ---- windows of the centre

void GameHost::ShowCentreModal() {
    Form0& centre = Loaded(Centre);
    if (!CentreShownBefore) {
        centre.adjustSize();
        CenterOnScreen(&centre);
        CentreShownBefore = true;
    }
    ShowModalUntilHidden(&centre);
}

} // namespace kestrum
