#include "shell/forms/qt_host.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <sys/prctl.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "board/forms/form_sel.h"
#include "board/forms/picture1.h"
#include "centre/forms/form0.h"
#include "play/forms/form1.h"
#include "play/forms/form_branch.h"
#include "play/forms/form_dice.h"
#include "play/forms/form_dt_select.h"
#include "play/forms/form_hand_select.h"
#include "play/forms/form_which.h"
#include "playerdata/forms/form_player_entry.h"
#include "shell/common.h"
#include "shell/forms/form_config.h"
#include "shell/forms/form_logo.h"
#include "shell/forms/form_start.h"
#include "shell/forms/media/music_control.h"
#include "shell/forms/media/wave_player.h"
#include "shell/game.h"
#include "shell/music.h"

namespace kestrum {

namespace {

// Texts of the rules break lines with CR LF; Qt wants LF.
QString LineBreaks(const std::string& text) {
    QString s = QStr(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QWidget* DialogParent() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends a local event loop when the watched window is hidden by the program.
class HideWatcher : public QObject {
  public:
    HideWatcher(QWidget* w, QEventLoop* loop) : Watched(w), Loop(loop) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == Watched && e->type() == QEvent::Hide && !e->spontaneous())
            Loop->quit();
        return false;
    }

  private:
    QWidget* Watched;
    QEventLoop* Loop;
};

// Gives a newly shown window the chance to appear before the program goes on
// without handling the player's input: the window system maps it only when
// the program listens.
void LetAppear(QWidget* w, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (w->windowHandle() && w->windowHandle()->isExposed())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    w->repaint();
}

} // namespace

void SetUpJapaneseFonts() {
    for (const char* name : {"MS Gothic", "ＭＳ ゴシック"})
        QFont::insertSubstitution(QString::fromUtf8(name), "IPAGothic");
    for (const char* name : {"MS UI Gothic", "MS PGothic", "ＭＳ Ｐゴシック"})
        QFont::insertSubstitution(QString::fromUtf8(name), "IPAPGothic");
    QFont font;
    font.setFamilies({"IPAPGothic", "IPAGothic"});
    font.setPointSize(9);
    QApplication::setFont(font);
}

void CenterOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    auto [x, y] = CenteredPosition(area.width(), area.height(), size.width(), size.height());
    window->move(area.x() + x, area.y() + y);
}

void ShowModalUntilHidden(QWidget* window) {
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    window->installEventFilter(&watcher);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    if (window->isVisible())
        loop.exec();
    window->removeEventFilter(&watcher);
    // Hidden now, so the window may be shown without waiting next time.
    if (!window->isVisible())
        window->setWindowModality(Qt::NonModal);
}

void BlockFor(long long ms) {
    using Clock = std::chrono::steady_clock;
    if (ms <= 0)
        return;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    // The kernel may wake a sleeper late by its timer slack; ask for none.
    static const bool exactTimers = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    (void)exactTimers;
    // Sleep while more than two milliseconds are left (a wake-up can come a
    // millisecond or more late on a busy machine), then spin to the end.
    for (;;) {
        const auto left = end - Clock::now();
        if (left <= std::chrono::microseconds(2500))
            break;
        std::this_thread::sleep_for(left - std::chrono::milliseconds(2));
    }
    while (Clock::now() < end) {
    }
}

QtHost::QtHost() = default;
QtHost::~QtHost() = default;

void QtHost::RegisterLabel(const ControlId& id, QLabel* label) {
    if (label)
        label->setTextFormat(Qt::PlainText);
    Labels[id.ToString()] = label;
}

void QtHost::Report(const std::string& line) const {
    if (ReportPath.empty())
        return;
    std::ofstream out(ReportPath, std::ios::app | std::ios::binary);
    out << line << '\n';
}

// ---- dialog services

std::int16_t QtHost::ShowMessage(const std::string& text, int style, const std::string& caption) {
    const bool yesNo = (style & 7) == MsgYesNo;
    const bool secondDefault = (style & MsgDefaultButton2) != 0;
    if (Reporting()) {
        Report("message: " + caption + ": " + text);
        return yesNo ? (secondDefault ? ResultNo : ResultYes) : ResultOk;
    }
    QMessageBox box(DialogParent());
    box.setWindowTitle(QStr(caption));
    box.setText(LineBreaks(text));
    switch (style & 0x70) {
    case MsgError:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (!yesNo) {
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return ResultOk;
    }
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(secondDefault ? no : yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? ResultYes : ResultNo;
}

std::optional<std::string> QtHost::AskText(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) {
    if (Reporting()) {
        Report("prompt: " + title + ": " + prompt);
        return std::nullopt;
    }
    QInputDialog dialog(DialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QStr(title));
    dialog.setLabelText(LineBreaks(prompt));
    dialog.setTextValue(QStr(defaultText));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Utf8(dialog.textValue());
}

void QtHost::Wait(int units, int unitMs) {
    if (units <= 0 || unitMs <= 0)
        return;
    BlockFor(static_cast<long long>(units) * unitMs);
}

void QtHost::SetLabel(const ControlId& id, const std::string& text, std::optional<Color> fore,
                      std::optional<Color> back) {
    auto it = Labels.find(id.ToString());
    if (it == Labels.end() || !it->second)
        return;
    QLabel* label = it->second;
    label->setText(LineBreaks(text));
    if (fore || back) {
        QPalette palette = label->palette();
        if (fore)
            palette.setColor(QPalette::WindowText, QColor(fore->R, fore->G, fore->B));
        if (back) {
            palette.setColor(QPalette::Window, QColor(back->R, back->G, back->B));
            label->setAutoFillBackground(true);
        }
        label->setPalette(palette);
    }
    label->repaint();
}

bool QtHost::OpenDocument(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QStr(path)));
}

// ---- windows of the shell

void QtHost::ShowSplash(const std::string& versionText) {
    if (!Start) {
        Start = std::make_unique<FormStart>();
        WatchStartWindowUnload();
    }
    if (!Logo)
        Logo = std::make_unique<FormLogo>();
    Logo->Label1->setText(QStr(versionText));
    Logo->SetSplashLook();
    CenterOnScreen(Logo.get());
    Logo->show();
    LetAppear(Logo.get(), 1000);
    SplashShownAt = NowMs();
    CenterOnScreen(Start.get());
}

void QtHost::LoadWindows() {
    // Every window of the game, loaded once; later they are only shown and
    // hidden. The order: Form0, Form1, then the others by name (FormBranch,
    // FormCardInfo, FormCardList, FormConfig, FormDeckEdit, FormDice,
    // FormDTSelect, FormEventSel, FormFuku, FormHandSelect, FormPlayerEntry,
    // FormQuiz, FormResult, FormSecret, FormSel, FormSetKoma, FormShop,
    // FormStageSel, FormStatus, FormWhich).
    if (!G)
        throw std::logic_error("QtHost::LoadWindows before Bind");
    if (!Centre)
        Centre = std::make_unique<Form0>(*G, *this);
    if (!Stage)
        Stage = std::make_unique<Form1>(*G, *this);
    BranchWindow();
    if (!Dice)
        Dice = std::make_unique<FormDice>([this](int units, int unitMs) { Wait(units, unitMs); });
    if (!Piles)
        Piles = std::make_unique<FormDTSelect>();
    if (!HandSelect)
        HandSelect = std::make_unique<FormHandSelect>();
    if (!Which)
        Which = std::make_unique<FormWhich>();
    if (!Sel)
        Sel = std::make_unique<FormSel>();
    if (!Entry)
        Entry = std::make_unique<FormPlayerEntry>();
    if (!Config)
        Config = std::make_unique<FormConfig>();
}

void QtHost::EndSplash() {
    if (Logo && Logo->isVisible()) {
        // Keep the splash up long enough to be read, without taking input.
        while (NowMs() - SplashShownAt < SplashMinimumMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (!Start) {
        Start = std::make_unique<FormStart>();
        WatchStartWindowUnload();
    }
    Start->MoveOutOfSight();
    if (Logo) {
        Logo->hide();
        Logo->SetVersionLook();
    }
    Start->show();
}

void QtHost::ShowAbout() {
    if (!Logo) {
        Logo = std::make_unique<FormLogo>();
        Logo->SetVersionLook();
    }
    CenterOnScreen(Logo.get());
    Logo->exec();
}

// ---- sound and music

void QtHost::PlaySound(int number, const std::string& path, int lengthMs) {
    if (path.empty())
        return;
    if (!Waves)
        Waves = std::make_unique<media::WavePlayer>();
    Waves->Play(path, lengthMs);
}

media::MediaMusicControl& QtHost::MusicDevice() {
    if (!Music) {
        if (!G)
            throw std::logic_error("QtHost::MMControl1 before Bind");
        Music = std::make_unique<media::MediaMusicControl>();
        Music->SetProgramFolder(G->Dirs.Program.string());
        QObject::connect(Music.get(), &media::MediaMusicControl::Done, Music.get(),
                         [this](int notifyCode) { MMControl1Done(*G, notifyCode); });
        QObject::connect(Music.get(), &media::MediaMusicControl::StatusUpdate, Music.get(),
                         [this] { MMControl1StatusUpdate(*G); });
    }
    return *Music;
}

MusicControl& QtHost::MMControl1() {
    return MusicDevice();
}

void QtHost::WatchStartWindowUnload() {
    QObject::connect(Start.get(), &FormStart::Unloading, Start.get(), [this] {
        MusicControl& mci = MMControl1();
        mci.Command("Stop");
        mci.Command("Close");
    });
}

// ---- windows of the stage

void QtHost::ShowStageModal() {
    Stage->PrepareToShow();
    ShowModalUntilHidden(Stage.get());
}

int QtHost::AskBranchDirection(const std::array<bool, 4>& allowed, int placement) {
    if (Reporting()) {
        // Answered with the first direction allowed, in the order up, down, left, right.
        static constexpr const char* Arrows[4] = {"↑", "↓", "←", "→"};
        std::string line = "branch:";
        int first = -1;
        for (int d = 0; d < 4; ++d)
            if (allowed[static_cast<std::size_t>(d)]) {
                line += std::string(" ") + Arrows[d];
                if (first < 0)
                    first = d;
            }
        Report(line);
        return first;
    }
    return BranchWindow()->Ask(allowed, placement, Stage.get());
}

FormBranch* QtHost::BranchWindow() {
    if (!Branch)
        Branch = std::make_unique<FormBranch>(Stage.get());
    return Branch.get();
}

void QtHost::ShowDiceRoll(const DiceRoll& roll) {
    if (Reporting()) {
        Report("dice roll: " + roll.StatusText + ": " + roll.Result);
        return;
    }
    if (!Dice)
        Dice = std::make_unique<FormDice>([this](int units, int unitMs) { Wait(units, unitMs); });
    Dice->ShowRoll(roll);
}

std::int16_t QtHost::AskWhich(const std::string& title, const std::string& first, const std::string& second) {
    if (Reporting()) {
        // Answered as its upper button would be.
        Report("which: " + title + ": " + first + " / " + second);
        return 1;
    }
    if (!Which)
        Which = std::make_unique<FormWhich>();
    return Which->AskWhich(title, first, second);
}

void QtHost::SetLabelFontSize(const ControlId& id, int points) {
    auto it = Labels.find(id.ToString());
    if (it == Labels.end() || !it->second || points <= 0)
        return;
    QFont font = it->second->font();
    font.setPointSize(points);
    it->second->setFont(font);
    it->second->repaint();
}

void QtHost::SetToolTip(const ControlId& id, const std::string& text) {
    auto it = Labels.find(id.ToString());
    if (it == Labels.end() || !it->second)
        return;
    it->second->setToolTip(QStr(text));
}

// ---- windows of the cards

std::int16_t QtHost::ShowPileWindow(const PileWindow& window) {
    if (Reporting()) {
        // Answered as its button would be.
        Report("pile window: " + window.Caption + ": " + window.Prompt);
        return -1;
    }
    if (!Piles)
        Piles = std::make_unique<FormDTSelect>();
    return Piles->ShowPile(window);
}

std::int16_t QtHost::ShowHandWindow(const HandWindow& window) {
    if (Reporting()) {
        // Answered with the first card shown.
        Report("hand window: " + window.Caption + ": " + window.Prompt);
        for (int i = 0; i < 7; ++i)
            if (auto pick = HandClick(window, i, MouseButton::Left))
                return *pick;
        return 0;
    }
    if (!HandSelect)
        HandSelect = std::make_unique<FormHandSelect>();
    return HandSelect->ShowHand(window);
}

// ---- windows of the board

Picture1* QtHost::BoardBox() {
    if (!Board && Stage) {
        Board = new Picture1(*G, Stage->BoardArea);
        Board->move(0, 0);
        Board->LoadPictures(G->Dirs.Data("img"));
        Board->show();
    }
    return Board.data();
}

void QtHost::SetBoardBackground(const std::string& path) {
    if (Picture1* box = BoardBox())
        box->SetBackground(path);
}

void QtHost::SetPlayCaption(const std::string& caption) {
    if (Stage)
        Stage->setWindowTitle(QStr(caption));
}

void QtHost::DrawMasuPicture(int ptn, int px, int py) {
    if (Picture1* box = BoardBox())
        box->DrawMasuPicture(ptn, px, py);
}

void QtHost::DrawKomaPicture(int komaNo, int px, int py) {
    if (Picture1* box = BoardBox())
        box->DrawKomaPicture(komaNo, px, py);
}

void QtHost::RefreshBoard() {
    if (Picture1* box = BoardBox())
        box->Refresh();
}

// ---- windows of the centre

void QtHost::ShowCentreModal() {
    if (!CentreShownBefore) {
        Centre->adjustSize();
        CenterOnScreen(Centre.get());
        CentreShownBefore = true;
    }
    ShowModalUntilHidden(Centre.get());
}

// ---- windows of the player files

SelAnswer QtHost::ShowSelWindow(const SelWindow& window) {
    if (!Sel)
        Sel = std::make_unique<FormSel>();
    return Sel->Show(window);
}

PlayerEntry QtHost::ShowPlayerEntry(const PlayerEntry& shown) {
    if (!Entry)
        Entry = std::make_unique<FormPlayerEntry>();
    return Entry->Show(shown);
}

std::optional<ConfigWindow> QtHost::ShowConfigWindow(const ConfigWindow& window) {
    if (!Config)
        Config = std::make_unique<FormConfig>();
    return Config->Show(window);
}

void QtHost::ShowUnlockedMenus(bool secret, bool rally) {
    for (QAction* item : {Centre ? Centre->mnuSecret : nullptr, Stage ? Stage->mnuSecret : nullptr})
        if (item && secret)
            item->setVisible(true);
    for (QAction* item : {Centre ? Centre->mnuRally : nullptr, Stage ? Stage->mnuRally : nullptr})
        if (item && rally)
            item->setVisible(true);
}

} // namespace kestrum
