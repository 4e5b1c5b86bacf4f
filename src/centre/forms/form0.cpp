/*
 * Paints the map of the centre and turns pointer and keyboard alike into two signals in picture
 * pixels, a move and a press, which the centre window hands to MoveOverCentre and ClickCentre. The
 * keyboard path keeps one number, Focused, and acts by sending the move or left press that a mouse
 * at that place would send, so the rules see a single kind of input. Zoom and origin are worked
 * out afresh from the widget's size, which keeps painting and hit testing in step. The window lays
 * its widgets out at the design size and rescales them when its client area is resized; its menus
 * call straight into the game's functions. PrepareToShow has to run once before a changed size
 * setting is followed on activation.
 */
#include "centre/forms/form0.h"
#include "centre/forms/map_access.h"
#include "play/forms/form_log.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <vector>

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
    InstallMapAccess(); // before anything asks for the map's interface
    setObjectName("PictureMap");
    setFixedSize(MapWidth, MapHeight);
    // Without tracking, moves would arrive only while a button is held, and the guide line would
    // not follow a hovering pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("Kestrumセンターの地図");
    QString places;
    for (int p : ReadingOrder())
        places += (places.isEmpty() ? "" : "、") + QStr(PlaceName(p));
    setAccessibleDescription(places);
}

namespace {

// X2 and Y2 belong to the place, hence the + 1: a place from X1 = 10 to X2 = 19 is 10 picture
// pixels wide.
QRectF RectOf(int place) {
    const PlaceRect r = PlaceRectOf(place);
    return QRectF(r.X1, r.Y1, r.X2 - r.X1 + 1, r.Y2 - r.Y1 + 1);
}

} // namespace

// Sorted once, on the first call, and shared from then on. Numbers start at 1 because 0 stands for
// no place.
const std::vector<int>& PictureMap::ReadingOrder() {
    static const std::vector<int> order = [] {
        std::vector<int> places;
        for (int p = 1; p < PlaceCount; ++p)
            places.push_back(p);
        // Tops are compared exactly: a place at top 10, left 200 comes before one at top 11, left
        // 5. Places with the same corner stay in the order of their numbers.
        std::stable_sort(places.begin(), places.end(), [](int a, int b) {
            const QRectF ra = RectOf(a), rb = RectOf(b);
            return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
        });
        return places;
    }();
    return order;
}

QRect PictureMap::PlaceOnScreen(int place) const {
    const QRectF r = RectOf(place);
    // Rounded outwards to whole pixels, so the result holds the entire place: edges at 10.4 and
    // 20.2 become 10 and 21.
    return QRectF(Origin() + r.topLeft() * Zoom(), r.size() * Zoom()).toAlignedRect();
}

// Place 0 gets here when Enter is pressed before any place has the focus; it is ignored, as is a
// number past the last place.
void PictureMap::EnterPlace(int place) {
    if (place <= 0 || place >= PlaceCount)
        return;
    const QPointF at = PointOf(place);
    emit MouseDown(1, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

// Finds a point that PlaceAt gives back as this same place, so that a press sent there enters the
// right one. The middle is tried first, then a grid of every second pixel from the top left; when
// no grid point answers to the place, the middle is returned after all.
QPointF PictureMap::PointOf(int place) {
    const QRectF r = RectOf(place);
    if (PlaceAt(static_cast<float>(r.center().x()), static_cast<float>(r.center().y())) == place)
        return r.center();
    // Where two places overlap the middle may belong to the other one.
    for (double y = r.top(); y <= r.bottom(); y += 2)
        for (double x = r.left(); x <= r.right(); x += 2)
            if (PlaceAt(static_cast<float>(x), static_cast<float>(y)) == place)
                return {x, y};
    return r.center();
}

// Each other place is measured by its distance along the arrow plus twice its distance to the
// side, and the cheapest wins. For the right arrow, a place 50 right and 40 down costs 130, so one
// 100 right and 10 down, at 120, is taken instead. On a tie the lower number stays.
int PictureMap::PlaceToward(int from, int key) {
    // With no place in focus yet, the first arrow press goes to the first place in reading order,
    // whichever way it points.
    if (from <= 0)
        return ReadingOrder().front();
    const QPointF here = PointOf(from);
    // Since the loop skips `from`, best == from means that nothing has been found yet, and the
    // first candidate is taken without looking at bestCost.
    int best = from;
    double bestCost = 0;
    for (int p = 1; p < PlaceCount; ++p) {
        if (p == from)
            continue;
        const QPointF d = PointOf(p) - here;
        double along = 0, across = 0;
        switch (key) {
        case Qt::Key_Left:
            // y grows downwards, so left and up are negated to make `along` positive in the
            // arrow's direction. The sign of `across` does not matter, as the cost uses its
            // absolute value.
            along = -d.x(), across = d.y();
            break;
        case Qt::Key_Right:
            along = d.x(), across = d.y();
            break;
        case Qt::Key_Up:
            along = -d.y(), across = d.x();
            break;
        case Qt::Key_Down:
            along = d.y(), across = d.x();
            break;
        default:
            return from;
        }
        // Places level with the start or behind it do not count; if none remains, `from` is
        // returned and the focus stays put.
        if (along <= 0)
            continue;
        // The nearest that way, the straight ahead before the slanting.
        const double cost = along + 2 * std::abs(across);
        if (best == from || cost < bestCost)
            best = p, bestCost = cost;
    }
    return best;
}

// A number out of range clears the focus to 0. Clearing repaints the map but sends no move, so
// whatever the last move caused stays as it is.
void PictureMap::SetFocusPlace(int place) {
    Focused = place > 0 && place < PlaceCount ? place : 0;
    update();
    if (Focused) {
        const QPointF at = PointOf(Focused);
        // The same signal as a hovering pointer, so the guide line needs no keyboard path of its
        // own.
        emit MouseMove(static_cast<float>(at.x()), static_cast<float>(at.y()));
        // A place set while another widget has the keyboard is not reported now; focusInEvent does
        // it when the map gets the focus.
        if (hasFocus())
            ReportFocusedPlace(this);
    }
}

void PictureMap::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        SetFocusPlace(PlaceToward(Focused, event->key()));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        EnterPlace(Focused);
        return;
    // The base class ignores the key, which lets it travel on to the parent widgets.
    default:
        QWidget::keyPressEvent(event);
    }
}

// Qt asks this on Tab and Shift+Tab. Answering true claims the key, so Tab goes round the places
// and does not leave the map for another widget.
bool PictureMap::focusNextPrevChild(bool next) {
    const std::vector<int>& order = ReadingOrder();
    auto it = std::find(order.begin(), order.end(), Focused);
    const int n = static_cast<int>(order.size());
    // With nothing in focus, Tab starts at the first place and Shift+Tab at the last.
    int i = it == order.end() ? (next ? 0 : n - 1) : static_cast<int>(it - order.begin()) + (next ? 1 : -1);
    // n is added because % keeps the sign of a negative number: with twelve places, i = -1 gives
    // 11 and i = 12 gives 0.
    SetFocusPlace(order[static_cast<std::size_t>((i + n) % n)]);
    return true;
}

void PictureMap::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The frame is drawn only while the map has the keyboard, so both gaining and losing the focus
    // need a repaint. Focused itself is kept through a loss.
    update();
    if (Focused)
        ReportFocusedPlace(this); // back on the map, on the place it left
}

void PictureMap::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PictureMap::SetPicture(const QImage& picture) {
    Picture = picture;
    update();
}

double PictureMap::Zoom() const {
    return PixelZoom(QSizeF(size()), QSizeF(MapWidth, MapHeight), devicePixelRatioF());
}

// Half of the space left over, cut to a whole pixel: a width of 701 at zoom 2 leaves 53, so the
// picture starts at 26. It is never negative, so a widget that is too small loses the right and
// bottom of the map and not its top left.
QPointF PictureMap::Origin() const {
    const double z = Zoom();
    return {std::max(0.0, std::floor((width() - MapWidth * z) / 2)),
            std::max(0.0, std::floor((height() - MapHeight * z) / 2))};
}

void PictureMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    // Move first, then scale: the origin is in widget pixels, and after the scaling it would be
    // multiplied by the zoom.
    p.translate(Origin());
    p.scale(Zoom(), Zoom());
    p.setRenderHint(QPainter::SmoothPixmapTransform, false); // every picture pixel whole
    if (Picture.isNull())
        p.fillRect(QRect(0, 0, MapWidth, MapHeight), QColor(192, 192, 192));
    else
        p.drawImage(0, 0, Picture);
    if (Focused && hasFocus()) {
        // The place in keyboard focus, framed twice so that it shows on any colour.
        const QRectF r = RectOf(Focused);
        p.setRenderHint(QPainter::Antialiasing, false);
        // The painter is scaled, so pen widths are divided by the zoom to stay the same on screen:
        // at zoom 2 the white pen is 1.5 picture pixels, shown as 3.
        p.setPen(QPen(Qt::white, 3 / Zoom()));
        p.drawRect(r);
        p.setPen(QPen(QColor(220, 0, 0), 1.5 / Zoom(), Qt::DashLine));
        p.drawRect(r);
    }
}

void PictureMap::mouseMoveEvent(QMouseEvent* event) {
    // In the margin round the picture this gives negative coordinates or ones beyond its size;
    // they are passed on unchecked, and the receiver has to cope with them.
    const QPointF at = InPicture(event->position());
    emit MouseMove(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PictureMap::mousePressEvent(QMouseEvent* event) {
    if (IsSecondPressOfDoubleClick(event))
        return;
    const QPointF at = InPicture(event->position());
    // Any button other than left and right, the side buttons included, counts as 4.
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    emit MouseDown(button, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

// The base class would forward a double click to mousePressEvent; this override keeps it from
// acting as another press.
void PictureMap::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept(); // its first press acted
}

namespace {

QLabel* ValueLabel(QWidget* parent, const char* name, QColor back) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Box);
    // A child widget does not paint its own background unless told to, and the back colour below
    // would not show.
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

// CustomizeWindowHint drops the default title bar buttons, so each one wanted is named. Widgets
// are placed for the 340 x 340 design; eventFilter scales them later.
Form0::Form0(Game& g, QtHost& host, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                              Qt::WindowCloseButtonHint),
      G(g) {
    setObjectName("Form0");
    setWindowTitle("Kestrumセンター");

    Client = new QWidget(this);
    Client->setObjectName("Client");
    // As small as the design in device pixels; as large as the player likes.
    const double dpr = std::max(1.0, devicePixelRatioF());
    // At a pixel ratio of 1.5 this is ceil(340 / 1.5) = 227 logical pixels each way. A ratio below
    // 1 is taken as 1, so the minimum does not exceed the design.
    Client->setMinimumSize(static_cast<int>(std::ceil(ClientWidth / dpr)),
                           static_cast<int>(std::ceil(ClientHeight / dpr)));
    Client->resize(DesignSize);
    // The layout depends on the size of Client, not of the window with its menu bar, so Client's
    // own resize events are watched.
    Client->installEventFilter(this);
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

    // The member PictureMap hides the class of the same name in here, so the type has to be
    // qualified.
    PictureMap = new kestrum::PictureMap(Client);
    PictureMap->move(8, 34);
    // Without the file the map is a grey field that still works, because the places come from
    // PlaceRectOf and not from the picture.
    const auto picture = FindFileNoCase(g.Dirs.Data("img"), "centre.bmp");
    if (!picture.empty())
        PictureMap->SetPicture(QImage(QString::fromStdString(picture.string())));
    connect(PictureMap, &PictureMap::MouseMove, this, [this](float x, float y) { MoveOverCentre(G, x, y); });
    connect(PictureMap, &PictureMap::MouseDown, this, [this](int button, float x, float y) {
        const MouseButton which = button == 1   ? MouseButton::Left
                                  : button == 2 ? MouseButton::Right
                                                : MouseButton::Middle;
        // The window is hidden, not destroyed: its labels stay registered with the host, and
        // OpenedAt is remembered for the next display.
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
    SetSpokenCaption(LabelGuide, "案内");
    SetSpokenCaption(LabelYen, "所持金");
    SetSpokenCaption(LabelPoint, "ポイント");
    SetSpokenCaption(LabelFuku, "福引券");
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
    // One log window serves each opening; as a child of this window it is deleted with it.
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
    // cls is captured by value, as the loop variable is gone when the menu is used: 0, 1 and 2
    // stand for the 30, 40 and 60 card decks.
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
    // toggled also fires when the program sets the check, not just on a click; Load has to block
    // it for that reason.
    connect(mnuDebugMode, &QAction::toggled, this, [this](bool on) { SetDeveloperMode(G, on); });

    mnuHelp = menuBar()->addMenu("ヘルプ(&H)");
    mnuKestrumHelp = mnuHelp->addAction("Kestrumヘルプ(&H)");
    connect(mnuKestrumHelp, &QAction::triggered, this, [this] { OpenHelp(G); });
    mnuAbout = mnuHelp->addAction("バージョン情報(&A)");
    connect(mnuAbout, &QAction::triggered, this, [this] { emit AboutRequested(); });

    AddFullScreenKey(this);
    // Comes last because it touches menu entries created above.
    Load();
}

bool Form0::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Client && event->type() == QEvent::Resize) {
        // Everything in proportion, in steps of a twentieth; the map itself
        // at a whole zoom inside its place.
        const double fit = std::min(static_cast<double>(Client->width()) / ClientWidth,
                                    static_cast<double>(Client->height()) / ClientHeight);
        // Rounded down so that the design still fits, and never below half size. A client of 800 x
        // 600 fits 1.76 times, which becomes 1.75; the design is then 595 square, and the shift is
        // 102 across and 2 down.
        const double scale = std::max(0.5, std::floor(fit * 20) / 20);
        // A window wider or taller than the design in proportion (maximised,
        // full screen) has the centre in its middle, not at its left.
        const QPoint shift(
            std::max(0, (Client->width() - static_cast<int>(std::lround(ClientWidth * scale))) / 2),
            std::max(0, (Client->height() - static_cast<int>(std::lround(ClientHeight * scale))) / 2));
        // ShownScale starts at 0 and scale is at least 0.5, so the first resize always lays out.
        // After that, a drag that changes neither step nor shift costs nothing.
        if (scale != ShownScale || shift != ShownShift) {
            ShownScale = scale;
            ShownShift = shift;
            ScaleWidgets(Client, scale, shift);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Activation changes come on losing the front as well as on gaining it, hence isActiveWindow. A
// negative OpenedAt means the window has not yet been prepared, and the first PrepareToShow is
// left to its caller.
void Form0::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && OpenedAt >= 0 &&
        OpenedAt != G.WindowZoom)
        PrepareToShow();
}

// While the setting stays the same, a size the player dragged is kept. A maximised or full screen
// window is left alone and OpenedAt is not touched, so the new setting still takes effect on a
// later call once the window is back to normal.
void Form0::PrepareToShow() {
    if (OpenedAt == G.WindowZoom || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // Noted before the resize, so an activation change that arrives meanwhile finds nothing left
    // to do.
    OpenedAt = G.WindowZoom;
    const QSize client =
        OpeningClientSize(DesignSize, G.WindowZoom, AvailableScreenSize(this), WindowFrameExtra(this));
    // The size worked out is for the client area, while resize sets the whole window, so the menu
    // bar's height is added. Centring follows because it depends on the final size.
    resize(client.expandedTo(Client->minimumSize()) + QSize(0, menuBar()->sizeHint().height()));
    PlaceCentred(this);
}

// Runs once, from the constructor; PrepareToShow does not ask for the menu state again.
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

// CloseCentre has the last word. On false nothing changes here, and closeEvent then ignores the
// event, which keeps the window open.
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
