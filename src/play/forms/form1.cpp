/*
 * Builds the play window and turns its menus, buttons, labels and keys into calls on the game.
 * Geometry is computed by PlaceParts and applied by LayOut whenever the central widget changes
 * size. Player actions that must not be interrupted run through Act, which counts them; a session
 * end during one is remembered in SessionEnding and carried out when the outermost action returns.
 * Closing goes through QueryClose, which hides the window only if CloseStage agrees. A stage
 * closed by the player also marks the window unloaded, and PrepareToShow then loads it afresh.
 */
#include "play/forms/form1.h"
#include "board/forms/picture1.h"
#include "play/forms/form1_column.h"
#include "play/forms/form_log.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <cmath>

#include "cards/card_numbers.h"
#include "centre/card_info.h"
#include "centre/card_list.h"
#include "centre/collection.h"
#include "play/dice_setting.h"
#include "play/play_field.h"
#include "play/turn.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/forms/qt_helpers.h"
#include "shell/forms/qt_host.h"
#include "shell/game.h"
#include "shell/settings.h"
#include "shell/window_rules.h"

namespace kestrum {

Form1::Form1(Game& g, QtHost& host, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                              Qt::WindowCloseButtonHint),
      G(g) {
    setObjectName("Form1");
    setWindowTitle("すごろく場");

    auto* client = new QWidget(this);
    client->setObjectName("Client");
    // As small as the design in device pixels; as large as the player likes.
    const double dpr = std::max(1.0, devicePixelRatioF());
    // Matches the lower bound of the scale in PlaceParts: at a device pixel ratio of 2 the window
    // may shrink to half the design size. Rounding up keeps it from falling a fraction short.
    client->setMinimumSize(static_cast<int>(std::ceil(DesignSize.width() / dpr)),
                           static_cast<int>(std::ceil(DesignSize.height() / dpr)));
    client->resize(DesignSize);
    // The layout follows the central widget's size, not the window's, so the menu bar's height is
    // already taken off when eventFilter calls LayOut.
    client->installEventFilter(this);
    setCentralWidget(client);

    BoardArea = new QWidget(client);
    BoardArea->setObjectName("BoardArea");
    BoardArea->setGeometry(Margin, Margin, BoardWidth, BoardHeight);
    BoardArea->setAutoFillBackground(true);
    QPalette grey = BoardArea->palette();
    grey.setColor(QPalette::Window, QColor(Picture1::Grey)); // the board box's own grey
    BoardArea->setPalette(grey);

    LabelMsg = new QLabel(client);
    LabelMsg->setObjectName("LabelMsg");
    LabelMsg->setGeometry(Margin, Margin + BoardHeight + Margin, BoardWidth, MessageHeight);
    LabelMsg->setAlignment(Qt::AlignCenter);
    LabelMsg->setWordWrap(true);
    LabelMsg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LabelMsg->setAutoFillBackground(true);
    QPalette white = LabelMsg->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    LabelMsg->setPalette(white);
    host.RegisterLabel({Control::LabelMsg}, LabelMsg);
    SetSpokenCaption(LabelMsg, "メッセージ");

    Column = new QWidget(client);
    Column->setObjectName("Column");
    Column->setGeometry(Margin + BoardWidth + Margin, Margin, ColumnWidth,
                        BoardHeight + Margin + MessageHeight);
    Controls = new Form1Column(Column);
    Controls->RegisterWith(host);

    mnuInfo = menuBar()->addMenu("情報(&I)");
    mnuCardAlbum = mnuInfo->addAction("カードアルバム(&C)");
    mnuCardList = mnuInfo->addAction("カードリスト(&L)");
    mnuSecret = mnuInfo->addAction("Kestrumの秘密カード(&H)");
    mnuRally = mnuInfo->addAction("スタンプラリー(&R)");
    mnuSep1 = mnuInfo->addSeparator();
    mnuDeck = mnuInfo->addAction("デッキ(&D)");
    mnuSep2 = mnuInfo->addSeparator();
    mnuStatus = mnuInfo->addAction("ステータス(&S)");
    mnuLog = mnuInfo->addAction("ログ(&G)");
    // A bare L with no modifier opens the log while the play window has the focus.
    mnuLog->setShortcut(QKeySequence(Qt::Key_L));

    mnuOption = menuBar()->addMenu("オプション(&O)");
    mnuConfig = mnuOption->addAction("環境設定(&E)...");
    mnuSuspend = mnuOption->addAction("中断(&Q)...");
    connect(mnuConfig, &QAction::triggered, this, [this] { ShowSettings(G); });

    mnuHelp = menuBar()->addMenu("ヘルプ(&H)");
    mnuKestrumHelp = mnuHelp->addAction("Kestrumヘルプ(&H)");
    connect(mnuKestrumHelp, &QAction::triggered, this, [this] { OpenHelp(G); });
    mnuAbout = mnuHelp->addAction("バージョン情報(&A)");
    connect(mnuAbout, &QAction::triggered, this, [this] { emit AboutRequested(); });

    mnuDebug = menuBar()->addMenu("デバッグ(&X)");
    mnuShowDeck = mnuDebug->addAction("山札見る(&S)");
    mnuDice = mnuDebug->addAction("サイコロ設定(&D)");
    mnuSuperDice = mnuDebug->addAction("スーパーサイコロ(&Z)");
    mnuSuperDice->setCheckable(true);
    // triggered comes from the player's choice only. The setChecked call in Load does not emit it,
    // so loading the menu state does not call SetSuperDice.
    connect(mnuSuperDice, &QAction::triggered, this, [this](bool on) { SetSuperDice(G, on); });

    connect(mnuDeck, &QAction::triggered, this, [this] { MnuDeckClick(G); });
    connect(mnuShowDeck, &QAction::triggered, this, [this] { LabelDeckTopClick(G); });
    connect(mnuCardAlbum, &QAction::triggered, this, [this] { ShowCardInfo(G, Card::NormalDice, true); });
    connect(mnuCardList, &QAction::triggered, this, [this] { ShowCardList(G, CardListMode::View); });
    connect(mnuSecret, &QAction::triggered, this, [this] { ShowSecretList(G); });
    connect(mnuRally, &QAction::triggered, this, [this] { ShowRallyCard(G); });
    connect(mnuStatus, &QAction::triggered, this, [this] { ShowStatusWindow(G); });
    connect(mnuDice, &QAction::triggered, this, [this] { MnuDiceClick(G); });
    Log = new FormLog(G, this);
    connect(mnuLog, &QAction::triggered, this, [this] { Log->Open(); });
    connect(mnuSuspend, &QAction::triggered, this, [this] {
        // The choice does nothing while a turn or a card runs; it is not kept for later.
        if (!Busy())
            QueryClose(true);
    });
    // Needs Controls, whose buttons and labels it connects.
    ConnectHandlers();

    AddFullScreenKey(this);
    Load();
    LayOut();
}

Form1::Places Form1::PlaceParts(QSize client, double devicePixelRatio) {
    Places at;
    const double dpr = std::max(1.0, devicePixelRatio);
    // The smaller ratio is taken so that both width and height fit. The lower bound of 1 / dpr
    // keeps one design unit at no less than one device pixel.
    at.Scale = std::max(1.0 / dpr, std::min(static_cast<double>(client.width()) / DesignSize.width(),
                                            static_cast<double>(client.height()) / DesignSize.height()));
    const auto scaled = [&at](int v) { return static_cast<int>(std::lround(v * at.Scale)); };
    const int m = scaled(Margin), column = scaled(ColumnWidth);
    // The three margins are the left edge, the gap before the column and the right edge. The lower
    // bound of 1 keeps the rectangle valid in a window that is too narrow.
    const int boardW = std::max(1, client.width() - 3 * m - column);
    // The board first: the message panel gives up to half its height when
    // that lets the board show a zoom larger (a screen too low for the
    // design, at 200 %).
    const int rows = client.height() - 3 * m;
    // The zoom is chosen as if the message panel had its least height; the panel then gets back
    // what the board does not use.
    at.BoardZoom = PixelZoom(QSizeF(boardW, std::max(1, rows - scaled(LeastMessageHeight))),
                             QSizeF(BoardWidth, BoardHeight), dpr);
    const int boardNeeds = static_cast<int>(std::ceil(BoardHeight * at.BoardZoom));
    // The panel takes what the board leaves, between its least and its full height. If rows is
    // 500, the board needs 440 and the limits are 40 and 80, the panel gets 60. If the board needs
    // 480, the panel still gets 40 and the board area 460.
    const int message =
        std::max(scaled(LeastMessageHeight), std::min(scaled(MessageHeight), rows - boardNeeds));
    const int boardH = std::max(1, rows - message);
    at.BoardArea = QRect(m, m, boardW, boardH);
    at.Message = QRect(m, m + boardH + m, boardW, message);
    at.Column = QRect(m + boardW + m, m, column, client.height() - 2 * m);
    const QSize board(static_cast<int>(std::lround(BoardWidth * at.BoardZoom)),
                      static_cast<int>(std::lround(BoardHeight * at.BoardZoom)));
    // Relative to BoardArea, not to the client. A board larger than its area starts at 0, so its
    // top left corner stays in view.
    at.Board = QRect(
        QPoint(std::max(0, (boardW - board.width()) / 2), std::max(0, (boardH - board.height()) / 2)), board);
    return at;
}

void Form1::LayOut() {
    const Places at = PlaceParts(centralWidget()->size(), devicePixelRatioF());
    // The texts follow the scale in steps of a twentieth, so that dragging
    // the corner does not set every font at every pixel.
    const double scale = std::round(at.Scale * 20) / 20;
    // The empty column marks the first layout, which must set the fonts even if the scale equals
    // the initial one. Later, small changes pass: 1.26 and 1.27 both round to 1.25.
    if (scale != Shown.Scale || Shown.Column.isEmpty())
        ScaleWidgets(centralWidget(), scale); // the places set next win
    BoardArea->setGeometry(at.BoardArea);
    LabelMsg->setGeometry(at.Message);
    Column->setGeometry(at.Column);
    // The board box is not created in this class, so it is looked up each time, and the layout
    // goes on without it while there is none.
    if (auto* board = BoardArea->findChild<Picture1*>()) {
        board->SetZoom(at.BoardZoom);
        board->move(at.Board.topLeft());
    }
    Shown = at;
    // The rounded scale is kept, because the next call compares it with a rounded one. The exact
    // value would make nearly every resize set the fonts again.
    Shown.Scale = scale;
}

int Form1::HandSlotOfKey(int key, Qt::KeyboardModifiers modifiers, bool& shifted) {
    // Set for any key, also when the result is -1, so the caller should look at the slot first.
    shifted = modifiers & Qt::ShiftModifier;
    // Slots count from 0: the key 1 gives slot 0 and 6 gives slot 5. A system that reports the
    // digit even with Shift held is covered here too.
    if (key >= Qt::Key_1 && key <= Qt::Key_6)
        return key - Qt::Key_1;
    // Shift+1..6: ! @ # $ % ^ on a US keyboard, ! " # $ % & on a Japanese one.
    static constexpr int Signs[][6] = {{Qt::Key_Exclam, Qt::Key_At, Qt::Key_NumberSign, Qt::Key_Dollar,
                                        Qt::Key_Percent, Qt::Key_AsciiCircum},
                                       {Qt::Key_Exclam, Qt::Key_QuoteDbl, Qt::Key_NumberSign, Qt::Key_Dollar,
                                        Qt::Key_Percent, Qt::Key_Ampersand}};
    // The signs count only with Shift held. The two rows differ at slots 1 and 5, where either
    // layout's sign is accepted: both @ and the double quote give slot 1.
    if (shifted)
        for (const auto& row : Signs)
            for (int i = 0; i < 6; ++i)
                if (row[i] == key)
                    return i;
    return -1;
}

void Form1::keyPressEvent(QKeyEvent* event) {
    bool shifted = false;
    const int slot = HandSlotOfKey(event->key(), event->modifiers(), shifted);
    // Ctrl and Alt combinations go on to the base class, so they do not play a card by accident.
    if (slot < 0 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Shift stands for the right button: the key 3 acts as a left press on slot 2, Shift+3 as a
    // press that is not left.
    event->accept();
    // As the press on the slot: one action of the player, like the click.
    Act([this, slot, shifted] { LabelHandMouseDown(G, static_cast<std::int16_t>(slot), !shifted); });
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        LayOut();
    return QMainWindow::eventFilter(watched, event);
}

void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Takes up a window size changed in the settings once the window is active again. A negative
    // OpenedAt means it has not been opened at a size since loading, which PrepareToShow takes
    // care of.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && OpenedAt >= 0 &&
        OpenedAt != G.WindowZoom)
        OpenAtSetting();
}

void Form1::OpenAtSetting() {
    // Recorded before the early return, so that a maximized or full-screen window does not try
    // again at each activation.
    OpenedAt = G.WindowZoom;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QSize frame = WindowFrameExtra(this);
    const QSize client = OpeningClientSize(DesignSize, G.WindowZoom, AvailableScreenSize(this), frame);
    // The computed size covers the client alone, so the menu bar's height is added for the window.
    // The client never goes below its minimum, even on a small screen.
    resize(client.expandedTo(centralWidget()->minimumSize()) + QSize(0, menuBar()->sizeHint().height()));
    PlaceCentred(this);
}

void Form1::ConnectHandlers() {
    Form1Column& c = *Controls;
    // Rolling, recycling and pressing a hand card go through Act, because a session end has to
    // wait for them. The handlers connected directly below are not counted.
    connect(c.CommandDice, &QPushButton::clicked, this, [this] { Act([this] { CommandDiceClick(G); }); });
    connect(c.CommandRein, &QPushButton::clicked, this, [this] { Act([this] { CommandReinClick(G); }); });
    connect(c.CommandViewTrash, &QPushButton::clicked, this, [this] { CommandViewTrashClick(G); });
    const auto onPress = [this](ClickLabel* label, void (*handler)(Game&)) {
        connect(label, &ClickLabel::pressed, this, [this, handler](MouseButton) { handler(G); });
    };
    onPress(c.LabelDeckTop, LabelDeckTopClick);
    onPress(c.LabelHandTop, LabelHandTopClick);
    onPress(c.LabelSP, LabelSPClick);
    onPress(c.LabelTurn, LabelTurnClick);
    onPress(c.LabelDiceCard, LabelDiceCardClick);
    onPress(c.LabelSubDiceCard, LabelSubDiceCardClick);
    for (int i = 0; i < Control::HandSlots; ++i)
        connect(c.LabelHand[static_cast<std::size_t>(i)], &ClickLabel::pressed, this,
                [this, i](MouseButton b) {
                    // Both i and b are copied into the lambda, so each label keeps its own slot
                    // number. Any button but the left is passed as false.
                    Act([this, i, b] {
                        LabelHandMouseDown(G, static_cast<std::int16_t>(i), b == MouseButton::Left);
                    });
                });
}

// Runs in the constructor and again from PrepareToShow after the player has closed a stage, so
// menu entries follow the current game state.
void Form1::Load() {
    Unloaded = false;
    OpenedAt = -1; // opens at the setting's size next time
    const StageMenus menus = StageMenusOnLoad(G);
    mnuSuperDice->setChecked(menus.SuperDiceChecked);
    mnuDebug->menuAction()->setVisible(menus.DeveloperMenu);
    mnuSecret->setVisible(menus.SecretCards);
    mnuRally->setVisible(menus.Rally);
}

void Form1::PrepareToShow() {
    if (Unloaded)
        Load();
    // A window hidden and shown again under the same setting keeps the size and position the
    // player gave it. After Load, OpenedAt is -1 and the window is sized anew.
    if (OpenedAt != G.WindowZoom)
        OpenAtSetting();
}

// Calls may nest: the counter returns to 0 only when the outermost handler ends, so an inner one
// cannot close the stage under a handler still running.
template <typename F> void Form1::Act(F&& handler) {
    ++Acting;
    handler();
    --Acting;
    // A session that ended while the handler ran puts the stage aside now,
    // at the first moment the field waits for the player again.
    if (Acting == 0 && SessionEnding && isVisible())
        QueryClose(false);
}

// Returns false when the window is not shown and there is no stage to put aside here. True means
// that the request was taken, even if the closing waits for a running handler or CloseStage
// declines it.
bool Form1::SuspendForSessionEnd() {
    if (!isVisible())
        return false;
    // Set before the test, so that Act finds it when the field is busy now.
    SessionEnding = true;
    if (!Busy())
        QueryClose(false);
    return true;
}

bool Form1::QueryClose(bool byPlayer) {
    // When CloseStage declines, the window stays open and loaded, and closeEvent passes the
    // refusal on to Qt.
    if (!CloseStage(G, byPlayer))
        return false;
    hide();
    // A stage given up unloads the window: it loads again for the next one.
    if (byPlayer)
        Unloaded = true;
    return true;
}

void Form1::hideEvent(QHideEvent* event) {
    // The log is hidden along with a window the program hides. A spontaneous event, such as
    // minimizing, comes from the window system and leaves the log alone. The null test covers a
    // hide before the log is created.
    if (Log && !event->spontaneous())
        Log->hide();
    QMainWindow::hideEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
    // The window manager's close box arrives as a spontaneous event; a close
    // from the program or the session is not the player's. While a turn or a
    // card runs the stage cannot be put aside: the player's close waits for
    // the field, the session's is done when the handler returns.
    if (Busy()) {
        // Only a close from the program or the session is remembered for Act. The player's is
        // dropped here and has to be asked for again.
        if (!event->spontaneous())
            SessionEnding = true;
        event->ignore();
        return;
    }
    // The event is accepted only if the stage was really closed. A spontaneous close counts as the
    // player's and so also unloads the window.
    event->setAccepted(QueryClose(event->spontaneous()));
}

} // namespace kestrum
