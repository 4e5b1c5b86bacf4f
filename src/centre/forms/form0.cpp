#include "centre/forms/form0.h"
#include "play/forms/form_log.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "cards/card_numbers.h"
#include "cards/deck_edit.h"
#include "cards/deck_storage.h"
#include "centre/card_info.h"
#include "centre/card_list.h"
#include "centre/centre.h"
#include "centre/collection.h"
#include "centre/desk.h"
#include "shell/control_names.h"
#include "shell/folders.h"
#include "shell/forms/qt_helpers.h"

#include "shell/common.h"
#include "shell/forms/qt_host.h"
#include "shell/game.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/window_rules.h"

namespace kestrum {

PictureMap::PictureMap(QWidget* parent) : QWidget(parent) {
    setObjectName("PictureMap");
    setFixedSize(MapWidth, MapHeight);
    setMouseTracking(true);
    setAccessibleName("Kestrumセンターの地図");
    QString places;
    for (int p = 1; p < PlaceCount; ++p)
        places += (places.isEmpty() ? "" : "、") + QStr(PlaceName(p));
    setAccessibleDescription(places);
}

void PictureMap::SetPicture(const QImage& picture) {
    Picture = picture;
    update();
}

void PictureMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (Picture.isNull())
        p.fillRect(rect(), QColor(192, 192, 192));
    else
        p.drawImage(0, 0, Picture);
}

void PictureMap::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseMove(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PictureMap::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    emit MouseDown(button, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

namespace {

QLabel* ValueLabel(QWidget* parent, const char* name, QColor back) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QPalette look = label->palette();
    look.setColor(QPalette::Window, back);
    look.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(look);
    return label;
}

QLabel* CaptionLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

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

    // A sunken line under the menu bar.
    Line1 = new QFrame(Client);
    Line1->setObjectName("Line1");
    Line1->setGeometry(0, 0, ClientWidth, 1);
    Line1->setAutoFillBackground(true);
    Line1->setBackgroundRole(QPalette::Dark);
    Line2 = new QFrame(Client);
    Line2->setObjectName("Line2");
    Line2->setGeometry(0, 1, ClientWidth, 1);
    Line2->setAutoFillBackground(true);
    Line2->setBackgroundRole(QPalette::Light);

    LabelGuide = new QLabel(Client);
    LabelGuide->setObjectName("LabelGuide");
    LabelGuide->setGeometry(8, 6, MapWidth, 24);
    LabelGuide->setAutoFillBackground(true);
    QPalette white = LabelGuide->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    LabelGuide->setPalette(white);
    QFont guide("MS Gothic");
    guide.setPointSize(12);
    LabelGuide->setFont(guide);
    host.RegisterLabel({Control::LabelGuide}, LabelGuide);

    PictureMap = new kestrum::PictureMap(Client);
    PictureMap->move(8, 34);
    const auto picture = FindFileNoCase(g.Dirs.Data("img"), "centre.bmp");
    if (!picture.empty())
        PictureMap->SetPicture(QImage(QString::fromStdString(picture.string())));
    connect(PictureMap, &PictureMap::MouseMove, this, [this](float x, float y) { MoveOverCentre(G, x, y); });
    connect(PictureMap, &PictureMap::MouseDown, this, [this](int button, float x, float y) {
        const MouseButton which = button == 1   ? MouseButton::Left
                                  : button == 2 ? MouseButton::Right
                                                : MouseButton::Middle;
        if (ClickCentre(G, x, y, which))
            hide();
    });

    // Money at the left, points in the middle, tickets at the right, each
    // value under its caption.
    const int top = 34 + MapHeight + 6, width = 104, gap = (MapWidth - 3 * width) / 2;
    LabelYenTop = CaptionLabel(Client, "LabelYenTop", "所持金");
    LabelYen = ValueLabel(Client, "LabelYen", QColor(255, 255, 0));
    LabelPointTop = CaptionLabel(Client, "LabelPointTop", "ポイント");
    LabelPoint = ValueLabel(Client, "LabelPoint", QColor(128, 255, 255));
    LabelFukuTop = CaptionLabel(Client, "LabelFukuTop", "福引券");
    LabelFuku = ValueLabel(Client, "LabelFuku", QColor(255, 128, 128));
    const std::pair<QLabel*, QLabel*> rows[3] = {
        {LabelYenTop, LabelYen}, {LabelPointTop, LabelPoint}, {LabelFukuTop, LabelFuku}};
    for (int i = 0; i < 3; ++i) {
        const int left = 8 + i * (width + gap);
        rows[i].first->setGeometry(left, top, width, 16);
        rows[i].second->setGeometry(left, top + 16, width, 20);
    }
    host.RegisterLabel({Control::LabelYen}, LabelYen);
    host.RegisterLabel({Control::LabelPoint}, LabelPoint);
    host.RegisterLabel({Control::LabelFuku}, LabelFuku);

    mnuInfo = menuBar()->addMenu("情報(&I)");
    mnuCardAlbum = mnuInfo->addAction("カードアルバム(&C)");
    mnuCardList = mnuInfo->addAction("カードリスト(&L)");
    mnuSecret = mnuInfo->addAction("Kestrumの秘密カード(&H)");
    mnuRally = mnuInfo->addAction("スタンプラリー(&R)");
    mnuSep = mnuInfo->addSeparator();
    mnuStatus = mnuInfo->addAction("ステータス(&S)");
    mnuLog = mnuInfo->addAction("ログ(&G)");
    Log = new FormLog(G, this);
    connect(mnuLog, &QAction::triggered, this, [this] { Log->Open(); });
    connect(mnuCardAlbum, &QAction::triggered, this, [this] { ShowCardInfo(G, Card::NormalDice, true); });
    connect(mnuCardList, &QAction::triggered, this, [this] { ShowCardList(G, CardListMode::View); });
    connect(mnuSecret, &QAction::triggered, this, [this] { ShowSecretList(G); });
    connect(mnuRally, &QAction::triggered, this, [this] { ShowRallyCard(G); });
    connect(mnuStatus, &QAction::triggered, this, [this] { ShowStatusWindow(G); });

    mnuDeckMenu = menuBar()->addMenu("デッキ作成(&D)");
    mnuDeckEdit[0] = mnuDeckMenu->addAction("30枚デッキ(&3)...");
    mnuDeckEdit[1] = mnuDeckMenu->addAction("40枚デッキ(&4)...");
    mnuDeckEdit[2] = mnuDeckMenu->addAction("60枚デッキ(&6)...");
    mnuSep2 = mnuDeckMenu->addSeparator();
    mnuDeckCollection = mnuDeckMenu->addAction("デッキ集(&C)...");
    for (int cls = 0; cls < 3; ++cls)
        connect(mnuDeckEdit[cls], &QAction::triggered, this, [this, cls] { MnuDeckEditClick(G, cls); });
    connect(mnuDeckCollection, &QAction::triggered, this, [this] { OpenDeckCollection(G); });

    mnuOption = menuBar()->addMenu("オプション(&O)");
    mnuKoma = mnuOption->addAction("コマ変更(&K)...");
    connect(mnuKoma, &QAction::triggered, this, [this] { ShowPieceChange(G); });
    mnuConfig = mnuOption->addAction("環境設定(&E)...");
    connect(mnuConfig, &QAction::triggered, this, [this] { ShowSettings(G); });
    mnuDebugMode = mnuOption->addAction("デバッグモード(&X)");
    mnuDebugMode->setCheckable(true);
    connect(mnuDebugMode, &QAction::toggled, this, [this](bool on) { SetDeveloperMode(G, on); });

    mnuHelp = menuBar()->addMenu("ヘルプ(&H)");
    mnuKestrumHelp = mnuHelp->addAction("Kestrumヘルプ(&H)");
    connect(mnuKestrumHelp, &QAction::triggered, this, [this] { OpenHelp(G); });
    mnuAbout = mnuHelp->addAction("バージョン情報(&A)");
    connect(mnuAbout, &QAction::triggered, this, [this] { emit AboutRequested(); });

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
