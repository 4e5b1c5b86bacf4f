#include "centre/forms/form0.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QSignalBlocker>

#include "shell/common.h"
#include "shell/forms/qt_host.h"
#include "shell/game.h"
#include "shell/window_rules.h"

namespace kestrum {

Form0::Form0(Game& g, QtHost& host, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      G(g) {
    setObjectName("Form0");
    setWindowTitle("Kestrumセンター");

    Client = new QWidget(this);
    Client->setObjectName("Client");
    Client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(Client);

    mnuInfo = menuBar()->addMenu("情報(&I)");
    mnuCardAlbum = mnuInfo->addAction("カードアルバム(&C)");
    mnuCardList = mnuInfo->addAction("カードリスト(&L)");
    mnuSecret = mnuInfo->addAction("Kestrumの秘密カード(&H)");
    mnuRally = mnuInfo->addAction("スタンプラリー(&R)");
    mnuSep = mnuInfo->addSeparator();
    mnuStatus = mnuInfo->addAction("ステータス(&S)");

    mnuDeckMenu = menuBar()->addMenu("デッキ作成(&D)");
    mnuDeckEdit[0] = mnuDeckMenu->addAction("30枚デッキ(&3)...");
    mnuDeckEdit[1] = mnuDeckMenu->addAction("40枚デッキ(&4)...");
    mnuDeckEdit[2] = mnuDeckMenu->addAction("60枚デッキ(&6)...");
    mnuSep2 = mnuDeckMenu->addSeparator();
    mnuDeckCollection = mnuDeckMenu->addAction("デッキ集(&C)...");

    mnuOption = menuBar()->addMenu("オプション(&O)");
    mnuKoma = mnuOption->addAction("コマ変更(&K)...");
    mnuConfig = mnuOption->addAction("環境設定(&E)...");
    mnuDebugMode = mnuOption->addAction("デバッグモード(&X)");
    mnuDebugMode->setCheckable(true);
    connect(mnuDebugMode, &QAction::toggled, this, [this](bool on) { SetDeveloperMode(G, on); });

    mnuHelp = menuBar()->addMenu("ヘルプ(&H)");
    mnuKestrumHelp = mnuHelp->addAction("Kestrumヘルプ(&H)");
    connect(mnuKestrumHelp, &QAction::triggered, this, [this] { OpenHelp(G); });
    mnuAbout = mnuHelp->addAction("バージョン情報(&A)");
    connect(mnuAbout, &QAction::triggered, this, [this] { emit AboutRequested(); });

    // Items whose windows are not in the game yet stay greyed out; each is
    // enabled when its window is connected.
    for (QAction* item : {
             mnuCardAlbum,
             mnuCardList,
             mnuSecret,
             mnuRally,
             mnuStatus,
             mnuDeckEdit[0],
             mnuDeckEdit[1],
             mnuDeckEdit[2],
             mnuDeckCollection,
             mnuKoma,
             mnuConfig,
         })
        item->setEnabled(false);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Load();
}

void Form0::Load() {
    const CentreMenus menus = CentreMenusOnLoad(G);
    {
        const QSignalBlocker quiet(mnuDebugMode); // showing the check sets nothing
        mnuDebugMode->setChecked(menus.DeveloperChecked);
    }
    mnuDebugMode->setVisible(menus.DeveloperSwitch);
    mnuSecret->setVisible(menus.SecretCards);
    mnuRally->setVisible(menus.Rally);
}

bool Form0::QueryClose(bool byPlayer) {
    if (!CloseCentre(G, byPlayer))
        return false;
    hide();
    return true;
}

void Form0::closeEvent(QCloseEvent* event) {
    // The window manager's close box arrives as a spontaneous event; a close
    // from the program or the session is not the player's.
    event->setAccepted(QueryClose(event->spontaneous()));
}

} // namespace kestrum
