/*
 * Puts the game's windows together and turns each request of the rules into a call on the window
 * concerned. The start and version windows exist from construction on, so a splash can be shown;
 * LoadWindows makes the others once, and a call that goes through Loaded before that throws. A
 * typical call hands a plain struct to its window, keeps the answer, repaints the play field where
 * the dialog may have covered it, then returns the answer. The board box is drawn through a
 * pointer into the play window, and one window serves as both splash and version window.
 */
#include "app/game_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>

#include <stdexcept>

#include <QAction>
#include <QFileDialog>
#include <QPushButton>

#include "board/forms/form_result.h"
#include "board/forms/form_sel.h"
#include "board/forms/form_stage_sel.h"
#include "board/forms/picture1.h"
#include "cards/forms/form_deck_edit.h"
#include "centre/centre.h"
#include "centre/forms/form0.h"
#include "centre/forms/form_card_info.h"
#include "centre/forms/form_card_list.h"
#include "centre/forms/form_event_sel.h"
#include "centre/forms/form_fuku.h"
#include "centre/forms/form_quiz.h"
#include "centre/forms/form_rally_card.h"
#include "centre/forms/form_secret.h"
#include "centre/forms/form_set_koma.h"
#include "centre/forms/form_shop.h"
#include "centre/forms/form_status.h"
#include "play/forms/form1.h"
#include "play/forms/form1_column.h"
#include "play/forms/form_branch.h"
#include "play/forms/form_dice.h"
#include "play/forms/form_dt_select.h"
#include "play/forms/form_hand_select.h"
#include "play/forms/form_which.h"
#include "playerdata/forms/form_player_entry.h"
#include "shell/forms/form_config.h"
#include "shell/forms/form_d.h"
#include "shell/forms/form_help.h"
#include "shell/forms/form_logo.h"
#include "shell/forms/form_start.h"
#include "shell/game.h"

namespace kestrum {

GameHost::GameHost() : Start(std::make_unique<FormStart>()), Logo(std::make_unique<FormLogo>()) {
    // The version look is the resting state of this window: ShowSplash changes it for the start-up
    // and EndSplash puts it back, so ShowAbout never has to set it.
    Logo->SetVersionLook();
    // The unload of the start window stops and closes the music control.
    QObject::connect(Start.get(), &FormStart::Unloading, Start.get(), [this] {
        // Looked up when the window unloads, not when the signal is connected. Stop comes first
        // because Close gives up the device it acts on.
        MusicControl& mci = MMControl1();
        mci.Command("Stop");
        mci.Command("Close");
    });
}

// Defaulted here and not in the header, where the window classes are only declared: unique_ptr
// needs the complete type to delete its window.
GameHost::~GameHost() = default;

// Gives a reference into the host's own pointer, so ownership stays here and the caller must not
// delete the window. The exception names the wrong call order instead of letting a null pointer be
// followed.
template <typename W> W& GameHost::Loaded(const std::unique_ptr<W>& window) const {
    if (!window)
        throw std::logic_error("a window of the game was asked for before LoadWindows");
    return *window;
}

// ---- dialog services

void GameHost::RepaintStage() {
    // Stage is null until LoadWindows, and a message may come before that or while the play field
    // is hidden; there is nothing to paint then.
    if (!Stage || !Stage->isVisible())
        return;
    // The window system first takes the closed dialog away and uncovers the
    // play field; its repaint events are handled then, no input event.
    QGuiApplication::sync();
    // User input stays queued: a click handled here could start another action while the rules are
    // still in the middle of the present one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // repaint() paints before it returns. update() would only queue a paint event, which would not
    // be handled while the rules wait.
    Stage->repaint();
}

std::int16_t GameHost::ShowMessage(const std::string& text, int style, const std::string& caption) {
    // The answer is held in a local so that the repaint can run after the dialog has closed but
    // before the rules go on.
    const std::int16_t answer = QtHost::ShowMessage(text, style, caption);
    RepaintStage();
    return answer;
}

std::optional<std::string> GameHost::AskText(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
    std::optional<std::string> answer = QtHost::AskText(prompt, title, defaultText);
    RepaintStage();
    return answer;
}

bool GameHost::OpenDocument(const std::string& path) {
    const QString file = QStr(path);
    // Only the end of the path decides, in either case: "RULES.HTM" goes to the help window, while
    // "rules.html#top" does not end in .html and goes to the base host. So does every document
    // while the help window is not yet made.
    if (!Help || !(file.endsWith(".htm", Qt::CaseInsensitive) || file.endsWith(".html", Qt::CaseInsensitive)))
        return QtHost::OpenDocument(path);
    const bool shown = Help->ShowDocument(file);
    RepaintStage();
    return shown;
}

// ---- windows of the shell

void GameHost::ShowSplash(const std::string& versionText) {
    Logo->Label1->setText(QStr(versionText));
    Logo->SetSplashLook();
    PlaceCentred(Logo.get());
    Logo->show();
    LetAppear(Logo.get(), 1000);
    PlaceCentred(Start.get());
}

void GameHost::LoadWindows() {
    // Every window of the game, loaded once; later they are only shown and
    // hidden. The order: Form0, Form1, then the others by name.
    Game& g = game();
    // Centre is the first window made, so it stands for the whole set. A second call leaves the
    // windows alone, and pointers already given out by the getters stay valid.
    if (Centre)
        return;
    Centre = std::make_unique<Form0>(g, *this);
    // The window is also the context object of the connection, which therefore ends with it.
    QObject::connect(Centre.get(), &Form0::AboutRequested, Centre.get(), [this] { ShowAbout(); });
    Stage = std::make_unique<Form1>(g, *this);
    QObject::connect(Stage.get(), &Form1::AboutRequested, Stage.get(), [this] { ShowAbout(); });
    // Needs Stage, whose board area becomes its place; this is why Board is a plain pointer and
    // must not be deleted here.
    Board = new Picture1(g, Stage->BoardArea);
    Board->LoadPictures(g.Dirs.Data("img"));
    Board->show();
    Stage->LayOut();
    // Is handed the play window, so Stage must exist by now. Members are destroyed in reverse
    // order of declaration, which takes Branch away before Stage.
    Branch = std::make_unique<FormBranch>(Stage.get());
    CardInfoForm = std::make_unique<FormCardInfo>();
    // The roll's pauses run through the host's Wait, so the dice window needs no access to the
    // host itself. The lambda holds this, which outlives the window it owns.
    Dice = std::make_unique<FormDice>([this](int units, int unitMs) { Wait(units, unitMs); });
    Piles = std::make_unique<FormDTSelect>();
    HandSelect = std::make_unique<FormHandSelect>();
    Which = std::make_unique<FormWhich>();
    Result = std::make_unique<FormResult>();
    Shop = std::make_unique<FormShop>();
    StageSel = std::make_unique<FormStageSel>();
    Sel = std::make_unique<FormSel>();
    Entry = std::make_unique<FormPlayerEntry>();
    Config = std::make_unique<FormConfig>();
    CardList = std::make_unique<FormCardList>();
    Secret = std::make_unique<FormSecret>();
    RallyCard = std::make_unique<FormRallyCard>();
    Status = std::make_unique<FormStatus>();
    DeckEdit = std::make_unique<FormDeckEdit>();
    Fuku = std::make_unique<FormFuku>();
    EventSel = std::make_unique<FormEventSel>();
    SetKoma = std::make_unique<FormSetKoma>();
    SetKoma->LoadPictures(g.Dirs.Data("img"));
    DevDice = std::make_unique<FormD>();
    Quiz = std::make_unique<FormQuiz>();
    Help = std::make_unique<FormHelp>();
}

void GameHost::EndSplash() {
    // The splash was there while the start-up worked; the first window the
    // player acts in comes as soon as it is ready, without holding it longer.
    Start->MoveOutOfSight();
    Logo->hide();
    // The same window is used again by ShowAbout, so the splash look must not stay on it.
    Logo->SetVersionLook();
    Start->show();
}

void GameHost::ShowAbout() {
    // In front of whatever window is open: while it is shown the version
    // window belongs to that window, which the window system keeps it above.
    QWidget* over = QApplication::activeModalWidget();
    // With no modal dialog open the active window is taken; that too can be null, when the program
    // does not have the focus, and the version window then has no parent.
    if (!over)
        over = QApplication::activeWindow();
    // A widget cannot be its own parent.
    if (over == Logo.get())
        over = nullptr;
    // Changing the parent resets the window flags, so they are saved and passed back in both
    // setParent calls; otherwise the version window would become a plain child area inside the
    // other window.
    const Qt::WindowFlags flags = Logo->windowFlags();
    Logo->setParent(over ? over->window() : nullptr, flags);
    PlaceCentred(Logo.get());
    Logo->exec();
    // A Qt parent deletes its children: left there, the version window would be deleted with that
    // window and a second time by Logo.
    Logo->setParent(nullptr, flags); // the host owns it, not that window
}

// ---- windows of the stage

void GameHost::ShowStageModal() {
    Form1& stage = Loaded(Stage);
    stage.PrepareToShow();
    ShowModalUntilHidden(&stage);
}

int GameHost::AskBranchDirection(const std::array<bool, 4>& allowed, int placement) {
    const int answer = Loaded(Branch).Ask(allowed, placement, Stage.get());
    RepaintStage();
    return answer;
}

void GameHost::ShowDiceRoll(const DiceRoll& roll) {
    Loaded(Dice).ShowRoll(roll);
    RepaintStage();
}

std::int16_t GameHost::AskWhich(const std::string& title, const std::string& first,
                                const std::string& second) {
    const std::int16_t answer = Loaded(Which).AskWhich(title, first, second);
    RepaintStage();
    return answer;
}

// ---- windows of the cards

std::int16_t GameHost::ShowPileWindow(const PileWindow& window) {
    const std::int16_t answer = Loaded(Piles).ShowPile(window);
    RepaintStage();
    return answer;
}

std::int16_t GameHost::ShowHandWindow(const HandWindow& window) {
    // The first hand label is passed only while the play field is visible; in other cases ShowHand
    // gets null.
    const std::int16_t answer =
        Loaded(HandSelect)
            .ShowHand(window, Stage && Stage->isVisible() ? Stage->Controls->LabelHand[0] : nullptr);
    RepaintStage();
    return answer;
}

// ---- windows of the board

Picture1* GameHost::BoardBox() const {
    // Null until LoadWindows, unlike the drawing calls below, which throw.
    return Board;
}

void GameHost::SetBoardBackground(const std::string& path) {
    // Called only for its check: Board is a plain pointer set just after Stage, so a call made too
    // early throws here instead of following null. The drawing calls below do the same.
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
    RepaintStage();
}

// ---- the play field

void GameHost::ShowStage() {
    // Unlike ShowStageModal this returns at once, leaving the window open. The board is refreshed
    // before show(), so it is already up to date when the window appears.
    Form1& stage = Loaded(Stage);
    stage.PrepareToShow();
    Board->SetBackground("");
    Board->Refresh();
    stage.show();
    stage.raise();
}

void GameHost::HideStage() {
    Loaded(Stage).hide();
}

void GameHost::SetButton(const ControlId& button, const std::optional<std::string>& caption,
                         std::optional<bool> visible, std::optional<bool> enabled) {
    // Finds the button by its Qt object name, at any depth in the play window. An unknown name is
    // passed over silently, so a misspelt one shows no error.
    auto* b = Loaded(Stage).findChild<QPushButton*>(QStr(button.Name));
    if (!b)
        return;
    // Each empty optional leaves its property as it is: a call with only enabled set to false
    // greys the button and keeps its text and visibility.
    if (caption)
        b->setText(QStr(*caption));
    if (visible)
        b->setVisible(*visible);
    if (enabled)
        b->setEnabled(*enabled);
}

void GameHost::SetBoardPickCursor(bool picking) {
    Loaded(Stage);
    if (picking)
        Board->setCursor(Qt::CrossCursor);
    else
        Board->unsetCursor();
}

std::optional<std::string> GameHost::AskMapFile(const std::string& folder, const std::string& filter) {
    // "text|pattern" becomes Qt's "text (pattern)".
    const QString f = QStr(filter);
    // "Maps|*.map" has its bar at 4: left(4) is "Maps", mid(5) is "*.map", and the result is "Maps
    // (*.map)". Only the first bar splits; a filter without one is used unchanged.
    const int bar = f.indexOf('|');
    const QString qtFilter = bar < 0 ? f : f.left(bar) + " (" + f.mid(bar + 1) + ")";
    QFileDialog dialog(Stage.get(), QString(), QStr(folder), qtFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The test for an empty list also protects front() below.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Stands before the test so that a cancelled dialog is cleared from the play field too.
    RepaintStage();
    if (!chosen)
        return std::nullopt;
    return Utf8(dialog.selectedFiles().front());
}

void GameHost::ShowCardInfo(const CardInfo& card) {
    Loaded(CardInfoForm).ShowCard(card);
    RepaintStage();
}

// ---- windows of the centre

void GameHost::ShowCentreModal() {
    Form0& centre = Loaded(Centre);
    UpdateCentreLabels(game()); // before every display of the centre
    centre.PrepareToShow();     // at the player's size the first time, kept after
    ShowModalUntilHidden(&centre);
}

// ---- windows of the player files

SelAnswer GameHost::ShowSelWindow(const SelWindow& window) {
    return Loaded(Sel).Show(window);
}

PlayerEntry GameHost::ShowPlayerEntry(const PlayerEntry& shown) {
    return Loaded(Entry).Show(shown);
}

std::optional<ConfigWindow> GameHost::ShowConfigWindow(const ConfigWindow& window) {
    return Loaded(Config).Show(window);
}

void GameHost::ShowUnlockedMenus(bool secret, bool rally) {
    // Only ever reveals: false leaves an item as it is and does not hide it again. Both windows
    // carry the menus and are kept alike; before LoadWindows the entries are null and skipped.
    for (QAction* item : {Centre ? Centre->mnuSecret : nullptr, Stage ? Stage->mnuSecret : nullptr})
        if (item && secret)
            item->setVisible(true);
    for (QAction* item : {Centre ? Centre->mnuRally : nullptr, Stage ? Stage->mnuRally : nullptr})
        if (item && rally)
            item->setVisible(true);
}

// ---- the shop window

ShopAnswer GameHost::AskShop(const ShopWindow& shop) {
    const ShopAnswer answer = Loaded(Shop).Ask(shop);
    if (answer.Button == ShopButton::Quit)
        RepaintStage(); // a shop square's shop was over the play field
    return answer;
}

// ---- the stage entrance

StageSelAnswer GameHost::AskStageSel(const StageSelWindow& window) {
    return Loaded(StageSel).Ask(window);
}

DeckEditAnswer GameHost::AskDeckEdit(const DeckEditWindow& window) {
    return Loaded(DeckEdit).Ask(window);
}

void GameHost::EndDeckEdit() {
    Loaded(DeckEdit).End();
}

// ---- the piece change, the developer dice dialog

int GameHost::AskPieceChange(const PieceChangeWindow& window) {
    return Loaded(SetKoma).Ask(window);
}

DiceSettingAnswer GameHost::AskDiceSetting(const DiceSettingWindow& window) {
    const DiceSettingAnswer answer = Loaded(DevDice).Ask(window);
    // Only Ok brings the repaint; any other action is returned without it.
    if (answer.Action == DiceSettingAction::Ok)
        RepaintStage();
    return answer;
}

} // namespace kestrum

namespace kestrum {

// ---- the lottery's prize table, the shared event window

void GameHost::AskPrizeTable(const PrizeTableWindow& window) {
    Loaded(Fuku).Ask(window);
}

void GameHost::HidePrizeTable() {
    Loaded(Fuku).HideTable();
}

EventSelAnswer GameHost::AskEventSel(const EventSelWindow& window) {
    return Loaded(EventSel).Ask(window);
}

std::int16_t GameHost::AskQuiz(const QuizWindow& quiz) {
    return Loaded(Quiz).Ask(quiz);
}

// ---- the collection views

std::optional<std::int16_t> GameHost::AskCardAlbum(const CardAlbum& album) {
    // The album uses the same window as ShowCardInfo, so a change to that form affects both. An
    // empty answer brings the repaint, a number does not.
    const std::optional<std::int16_t> answer = Loaded(CardInfoForm).AskAlbum(album);
    if (!answer)
        RepaintStage();
    return answer;
}

CardListAnswer GameHost::AskCardList(const CardListWindow& window) {
    const CardListAnswer answer = Loaded(CardList).Ask(window);
    if (answer.Action == CardListAction::Close)
        RepaintStage();
    return answer;
}

int GameHost::AskSecretList(const SecretListWindow& window) {
    const int answer = Loaded(Secret).Ask(window);
    // Zero is an ordinary answer here and only a negative one repaints, whereas AskRallyCard below
    // repaints on exactly 0. The two tests cannot be exchanged.
    if (answer < 0)
        RepaintStage();
    return answer;
}

int GameHost::AskRallyCard(const RallyCardWindow& window) {
    const int answer = Loaded(RallyCard).Ask(window);
    if (answer == 0)
        RepaintStage();
    return answer;
}

void GameHost::ShowStatusWindow(const StatusWindow& window) {
    Loaded(Status).ShowStatus(window);
    RepaintStage();
}

} // namespace kestrum
