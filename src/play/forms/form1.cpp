#include "play/forms/form1.h"
#include "board/forms/picture1.h"
#include "play/forms/form1_column.h"
#include "play/forms/form_log.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "cards/card_numbers.h"
#include "centre/card_info.h"
#include "centre/card_list.h"
#include "centre/collection.h"
#include "play/dice_setting.h"
#include "play/play_field.h"
#include "play/turn.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/forms/qt_host.h"
#include "shell/game.h"
#include "shell/settings.h"
#include "shell/window_rules.h"

namespace kestrum {

Form1::Form1(Game& g, QtHost& host, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      G(g) {
    setObjectName("Form1");
    setWindowTitle("すごろく場");

    auto* client = new QWidget(this);
    client->setObjectName("Client");
    client->setFixedSize(Margin + BoardWidth + Margin + ColumnWidth + Margin,
                         Margin + BoardHeight + Margin + MessageHeight + Margin);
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
        if (!Busy())
            QueryClose(true);
    });
    ConnectHandlers();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Load();
}

void Form1::ConnectHandlers() {
    Form1Column& c = *Controls;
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
                    Act([this, i, b] {
                        LabelHandMouseDown(G, static_cast<std::int16_t>(i), b == MouseButton::Left);
                    });
                });
}

void Form1::Load() {
    Unloaded = false;
    adjustSize();
    CenterOnScreen(this);
    const StageMenus menus = StageMenusOnLoad(G);
    mnuSuperDice->setChecked(menus.SuperDiceChecked);
    mnuDebug->menuAction()->setVisible(menus.DeveloperMenu);
    mnuSecret->setVisible(menus.SecretCards);
    mnuRally->setVisible(menus.Rally);
}

void Form1::PrepareToShow() {
    if (Unloaded)
        Load();
}

template <typename F> void Form1::Act(F&& handler) {
    ++Acting;
    handler();
    --Acting;
    // A session that ended while the handler ran puts the stage aside now,
    // at the first moment the field waits for the player again.
    if (Acting == 0 && SessionEnding && isVisible())
        QueryClose(false);
}

bool Form1::SuspendForSessionEnd() {
    if (!isVisible())
        return false;
    SessionEnding = true;
    if (!Busy())
        QueryClose(false);
    return true;
}

bool Form1::QueryClose(bool byPlayer) {
    if (!CloseStage(G, byPlayer))
        return false;
    hide();
    // A stage given up unloads the window: it loads again for the next one.
    if (byPlayer)
        Unloaded = true;
    return true;
}

void Form1::hideEvent(QHideEvent* event) {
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
        if (!event->spontaneous())
            SessionEnding = true;
        event->ignore();
        return;
    }
    event->setAccepted(QueryClose(event->spontaneous()));
}

} // namespace kestrum
