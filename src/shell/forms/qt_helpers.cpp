/*
 * Helpers for the Qt windows: text and fonts, placing and scaling, spoken names, keys and lists,
 * modal waiting and sleeping. Scaling keeps the unscaled design values as dynamic properties on
 * the widgets and layouts themselves, so a later call can start from those instead of from sizes
 * already scaled. Placing works with frame sizes, which are guessed until the window system
 * reports them. The modal and appearing helpers go on handling events while they wait, whereas the
 * Block functions stop the calling thread altogether.
 */
#include "shell/forms/qt_helpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <sys/prctl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "shell/common.h"

namespace kestrum {

namespace {

// Ends a local event loop when the watched window is hidden by the program.
class HideWatcher : public QObject {
  public:
    HideWatcher(QWidget* w, QEventLoop* loop) : Watched(w), Loop(loop) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // Hide events that come from the window system, as on minimising, are spontaneous and
        // leave the loop running.
        if (o == Watched && e->type() == QEvent::Hide && !e->spontaneous())
            Loop->quit();
        // The event is only watched, so it still reaches the window.
        return false;
    }

  private:
    QWidget* Watched;
    QEventLoop* Loop;
};

} // namespace

QString LineBreaks(const std::string& text) {
    QString s = QStr(text);
    // The pairs go first: replacing the lone carriage returns first would turn each "\r\n" into
    // two line breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

void SetUpJapaneseFonts() {
    // A font can be asked for by its Latin or its full-width Japanese name, so both lead to the
    // same substitute. The fixed-width faces go to the fixed-width IPA font, the proportional ones
    // below to the proportional one.
    for (const char* name : {"MS Gothic", "ＭＳ ゴシック"})
        QFont::insertSubstitution(QString::fromUtf8(name), "IPAGothic");
    for (const char* name : {"MS UI Gothic", "MS PGothic", "ＭＳ Ｐゴシック"})
        QFont::insertSubstitution(QString::fromUtf8(name), "IPAPGothic");
    QFont font;
    font.setFamilies({"IPAPGothic", "IPAGothic"});
    font.setPointSize(9);
    QApplication::setFont(font);
}

namespace {

QScreen* ScreenOf(const QWidget* window) {
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The window in front that `window` opens over, or nullptr.
QWidget* Owner(const QWidget* window) {
    // The order is the preference: an open modal dialog, then the active window, then the window
    // of the parent. Hidden and minimised ones are passed over, as centring on them would mean
    // nothing to the user.
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(),
                       window->parentWidget() ? window->parentWidget()->window() : nullptr})
        if (w && w != window && w->isVisible() && !w->isMinimized())
            return w;
    return nullptr;
}

} // namespace

// Moves a rectangle the least distance that brings it into the area. QRect::right() is left +
// width - 1, hence the + 1: in an area 1920 wide from 0, a width of 400 wanted at 1700 lands at
// 1520. The outer max wins when the size exceeds the area, so the top left corner stays in view
// and the overflow goes right and down.
QPoint Inside(QPoint at, QSize size, QRect area) {
    const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}

QSize AvailableScreenSize(const QWidget* window) {
    QScreen* screen = ScreenOf(window);
    return screen ? screen->availableGeometry().size() : QSize(800, 600);
}

QSize WindowFrameExtra(const QWidget* window) {
    // isEmpty is true as soon as one side is zero or less, so the guess replaces a frame that
    // reports only one of its extents too.
    const QSize extra = window->frameGeometry().size() - window->geometry().size();
    // A title bar and a thin border, until the window system has told.
    return extra.isEmpty() ? QSize(8, 32) : extra;
}

void PlaceCentred(QWidget* window) {
    QScreen* screen = ScreenOf(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize extra = WindowFrameExtra(window);
    // Too large for the screen: smaller, when the window may be.
    QSize size = window->size();
    // The client area has to leave space for the frame, because resize sets the size without it.
    const QSize room = area.size() - extra;
    if (size.width() > room.width() || size.height() > room.height()) {
        // The minimum is applied last and so wins over the room: width 1000 in a room of 792 with
        // a minimum of 900 becomes 900.
        const QSize fits = size.boundedTo(room).expandedTo(window->minimumSize());
        window->resize(fits);
        size = window->size();
    }
    // move positions the frame, not the client area, so the centring counts the frame in.
    const QSize outer = size + extra;
    const QWidget* over = Owner(window);
    const QRect centreOf = over ? over->frameGeometry() : area;
    const QPoint at(centreOf.x() + (centreOf.width() - outer.width()) / 2,
                    centreOf.y() + (centreOf.height() - outer.height()) / 2);
    window->move(Inside(at, outer, area));
}

namespace {

constexpr const char* DesignFont = "kestrumDesignFont";
constexpr const char* DesignMin = "kestrumDesignMin";
constexpr const char* DesignMax = "kestrumDesignMax";
constexpr const char* DesignPlace = "kestrumDesignPlace";
constexpr const char* DesignSpacing = "kestrumDesignSpacing";
constexpr const char* DesignMargins = "kestrumDesignMargins";
constexpr const char* Scale = "kestrumScale";

int Scaled(int value, double scale) {
    return static_cast<int>(std::lround(value * scale));
}

QSize Scaled(QSize size, double scale) {
    // QWIDGETSIZE_MAX is Qt's mark for "no maximum"; scaling it down would turn it into a real
    // limit.
    const auto one = [scale](int v) { return v >= QWIDGETSIZE_MAX ? v : Scaled(v, scale); };
    return {one(size.width()), one(size.height())};
}

void ScaleLayout(QLayout* layout, double scale) {
    if (!layout)
        return;
    if (!layout->property(DesignSpacing).isValid()) {
        layout->setProperty(DesignSpacing, layout->spacing());
        const QMargins m = layout->contentsMargins();
        // The rectangle is just a carrier for four numbers: its width and height hold the right
        // and bottom margins, and are read back that way below.
        layout->setProperty(DesignMargins, QRect(m.left(), m.top(), m.right(), m.bottom()));
    }
    const int spacing = layout->property(DesignSpacing).toInt();
    if (spacing >= 0)
        layout->setSpacing(Scaled(spacing, scale));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        if (!grid->property("kestrumDesignGrid").isValid())
            grid->setProperty("kestrumDesignGrid",
                              QPoint(grid->horizontalSpacing(), grid->verticalSpacing()));
        const QPoint gaps = grid->property("kestrumDesignGrid").toPoint();
        grid->setHorizontalSpacing(Scaled(gaps.x(), scale));
        grid->setVerticalSpacing(Scaled(gaps.y(), scale));
    }
    const QRect m = layout->property(DesignMargins).toRect();
    layout->setContentsMargins(Scaled(m.x(), scale), Scaled(m.y(), scale), Scaled(m.width(), scale),
                               Scaled(m.height(), scale));
    // Items that are widgets or spacers give a null layout, which the call returns from at once;
    // nested layouts are scaled in turn.
    for (int i = 0; i < layout->count(); ++i)
        ScaleLayout(layout->itemAt(i)->layout(), scale);
}

} // namespace

void ScaleWidgets(QWidget* root, double scale, QPoint shift) {
    QList<QWidget*> all = root->findChildren<QWidget*>();
    // Leaves out just the widget that carries the mark; its children are in the list in their own
    // right and are still scaled.
    all.removeIf([](const QWidget* w) { return w->property(OwnSize).toBool(); });
    // Every design first, while nothing is scaled yet.
    for (QWidget* w : all)
        if (!w->property(DesignFont).isValid()) {
            // A font set on a parent passes to children without their own, so reading this after
            // scaling had begun could record an enlarged size as the design.
            w->setProperty(DesignFont, w->font().pointSizeF());
            w->setProperty(DesignMin, w->minimumSize());
            w->setProperty(DesignMax, w->maximumSize());
            // Only a parent without a layout leaves its children where they were put; elsewhere
            // the layout decides the place, and a stored one would fight it.
            if (w->parentWidget() && !w->parentWidget()->layout())
                w->setProperty(DesignPlace, w->geometry());
        }
    for (QWidget* w : all) {
        w->setProperty(Scale, scale);
        QFont f = w->font();
        // Qt rejects point sizes of zero or less, hence the floor of one point.
        f.setPointSizeF(std::max(1.0, w->property(DesignFont).toReal() * scale));
        w->setFont(f);
        w->setMinimumSize(Scaled(w->property(DesignMin).toSize(), scale));
        w->setMaximumSize(Scaled(w->property(DesignMax).toSize(), scale));
        const QVariant place = w->property(DesignPlace);
        if (place.isValid()) {
            // Done after the size limits, since setGeometry holds the size within them and the old
            // limits could cut it.
            const QRect r = place.toRect();
            // Only direct children of the root are shifted; deeper ones are placed relative to
            // their parent and move along with it. At scale 1.5 and shift 20, a child designed at
            // x 10 goes to 35.
            const QPoint by = w->parentWidget() == root ? shift : QPoint();
            w->setGeometry(Scaled(r.x(), scale) + by.x(), Scaled(r.y(), scale) + by.y(),
                           Scaled(r.width(), scale), Scaled(r.height(), scale));
        }
        ScaleLayout(w->layout(), scale);
    }
}

void SetDesignedPointSize(QWidget* widget, int points) {
    const QVariant scale = widget->property(Scale);
    // The new size becomes the design size, so the next ScaleWidgets starts from it. With a scale
    // of 1.5 in force, 9 points show as 13.5.
    widget->setProperty(DesignFont, static_cast<qreal>(points));
    QFont f = widget->font();
    f.setPointSizeF(points * (scale.isValid() ? scale.toReal() : 1.0));
    widget->setFont(f);
}

double PixelZoom(QSizeF room, QSizeF design, double devicePixelRatio) {
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const double fit = std::min(room.width() / design.width(), room.height() / design.height()) * dpr;
    // The tiny addition keeps a fit that rounding left just under a whole number from losing a
    // step. The zoom stays at one device pixel or more, even if the picture then exceeds the room.
    const double whole = std::max(1.0, std::floor(fit + 1e-9));
    return whole / dpr;
}

// With percent 0, design 640x400, 1928x1232 available and a frame of 8x32, the room is 1920x1200;
// two thirds of it is 1280x800, so the scale is 2 and the window opens at 1280x800.
QSize OpeningClientSize(QSize design, int percent, QSize available, QSize frame) {
    const QSize room = available - frame;
    double scale = percent / 100.0;
    if (percent <= 0) // about two thirds of the screen, at the design at least
        scale = std::max(1.0, std::min(room.width() * 2.0 / 3.0 / design.width(),
                                       room.height() * 2.0 / 3.0 / design.height()));
    const double fits = std::min(static_cast<double>(room.width()) / design.width(),
                                 static_cast<double>(room.height()) / design.height());
    // The screen has the last word, over a given percentage and over the design size alike, so on
    // a small screen the window opens smaller than its design.
    scale = std::min(scale, fits);
    return {static_cast<int>(design.width() * scale), static_cast<int>(design.height() * scale)};
}

void AddFullScreenKey(QWidget* window) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F11), window);
    key->setContext(Qt::WindowShortcut);
    // The exclusive or flips the full-screen bit alone, so a maximised window is still maximised
    // when it comes back.
    QObject::connect(key, &QShortcut::activated, window,
                     [window] { window->setWindowState(window->windowState() ^ Qt::WindowFullScreen); });
}

void SetSpokenCaption(QWidget* label, const QString& caption) {
    label->setProperty("kestrumSpoken", caption);
    SpeakLabel(label, QString());
}

void SpeakLabel(QWidget* label, const QString& text) {
    const QString caption = label->property("kestrumSpoken").toString();
    // A label that was given no caption keeps its accessible name untouched; empty text leaves the
    // caption to be spoken by itself.
    if (!caption.isEmpty())
        label->setAccessibleName(text.isEmpty() ? caption : caption + " " + text);
}

void GreyUntilChosen(QListWidget* list, const std::vector<QWidget*>& buttons) {
    const auto update = [list, buttons] {
        // An item can be current, holding the keyboard focus, without being selected, so both are
        // asked.
        const bool chosen = list->currentItem() && list->currentItem()->isSelected();
        for (QWidget* b : buttons)
            b->setEnabled(chosen);
    };
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, update);
    // A reset clears the selection without a selection signal, so emptying the list has to be
    // listened for separately. The buttons are held as plain pointers and must live as long as the
    // list can signal.
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, list, update);
    QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved, list, update);
    update();
}

// The digits count only the buttons not hidden: with the second of three hidden, key 2 clicks the
// third. A disabled button ignores the click, yet the key still counts as used.
bool ChoiceKey(const QKeyEvent* event, const std::vector<QPushButton*>& buttons) {
    std::vector<QPushButton*> shown;
    for (QPushButton* b : buttons)
        if (!b->isHidden())
            shown.push_back(b);
    const int key = event->key();
    if (key < Qt::Key_1 || key >= Qt::Key_1 + static_cast<int>(shown.size()))
        return false;
    shown[static_cast<std::size_t>(key - Qt::Key_1)]->click();
    return true;
}

void NameChoiceKeys(const std::vector<QPushButton*>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setToolTip(QStringLiteral("%1 キーでも選べます").arg(i + 1));
}

void ShowListItems(QListWidget* list, const std::vector<std::string>& items, bool windowShown) {
    QStringList wanted;
    for (const std::string& item : items)
        wanted << QStr(item);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    // An unchanged list in a shown window is left alone, because refilling it would lose the
    // selection and the scroll position.
    if (wanted != shown || !windowShown) {
        list->clear();
        list->addItems(wanted);
    }
}

bool IsSecondPressOfDoubleClick(const QMouseEvent* press) {
    struct Press {
        bool Known = false;
        quint64 Time = 0;
        QPointF Where;
        Qt::MouseButton Button = Qt::NoButton;
    };
    // One memory for all callers, so the two presses may land on different widgets; that is why
    // positions are compared in screen coordinates.
    static Press last;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const quint64 time = press->timestamp();
    const QPointF where = press->globalPosition();
    // The times are unsigned, so the order is checked before subtracting. With an interval of 400
    // ms, presses on one spot at 1000, 1300 and 1500 give false, true, false.
    const bool second = last.Known && last.Button == press->button() && time >= last.Time &&
                        time - last.Time <= static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
                        (where - last.Where).manhattanLength() <= hints->mouseDoubleClickDistance();
    if (!second)
        last = {true, time, where, press->button()};
    else
        last.Known = false; // a third press starts anew
    return second;
}

void ShowModalUntilHidden(QWidget* window) {
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    window->installEventFilter(&watcher);
    // Set before showing, as a change of modality takes no effect on a window already visible.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    // Showing can run handlers that hide the window again. The quit would then come before exec
    // and be lost, and the loop would wait for a hide that has already happened.
    if (window->isVisible())
        loop.exec();
    // The watcher and loop are locals, so the window, which must still exist here, lets go of them
    // before the return.
    window->removeEventFilter(&watcher);
    // Hidden now, so the window may be shown without waiting next time.
    if (!window->isVisible())
        window->setWindowModality(Qt::NonModal);
}

void LetAppear(QWidget* w, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        // User input is held back, not dropped: it is delivered once events are processed normally
        // again.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        // Only a widget with a native window has a handle; for another one the wait lasts the full
        // timeout.
        if (w->windowHandle() && w->windowHandle()->isExposed())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Paints at once instead of queueing an update, so the content is drawn even if the caller
    // blocks next.
    w->repaint();
}

long long SteadyNowNs() {
    // The clock std::chrono::steady_clock reads, so that a deadline taken
    // from either can be slept to.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

void BlockUntil(long long deadlineNs) {
    // The kernel may wake a sleeper late by its timer slack; ask for none.
    static const bool exactTimers = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    (void)exactTimers;
    // One sleep to the deadline itself, not for a length: a wake-up comes
    // tens of microseconds late at most on an idle machine, and a frame that
    // ends late does not push the next one back (Wait counts frames from
    // their deadlines), so the lateness never adds up over an animation.
    const timespec at{static_cast<time_t>(deadlineNs / 1'000'000'000LL),
                      static_cast<long>(deadlineNs % 1'000'000'000LL)};
    // A signal can cut the sleep short. The deadline is absolute, so sleeping again with the same
    // value adds no delay, and one already past returns immediately.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

void BlockFor(long long ms) {
    if (ms <= 0)
        return;
    BlockUntil(SteadyNowNs() + ms * 1'000'000LL);
}

} // namespace kestrum
