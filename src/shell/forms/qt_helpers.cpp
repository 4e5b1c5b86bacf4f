#include "shell/forms/qt_helpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <sys/prctl.h>

#include <chrono>
#include <thread>

#include "shell/common.h"

namespace kestrum {

namespace {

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

} // namespace

QString LineBreaks(const std::string& text) {
    QString s = QStr(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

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

void ShowListItems(QListWidget* list, const std::vector<std::string>& items, bool windowShown) {
    QStringList wanted;
    for (const std::string& item : items)
        wanted << QStr(item);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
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
    static Press last;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const quint64 time = press->timestamp();
    const QPointF where = press->globalPosition();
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

long long SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void BlockUntil(long long deadlineNs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end{std::chrono::nanoseconds(deadlineNs)};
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

void BlockFor(long long ms) {
    if (ms <= 0)
        return;
    BlockUntil(SteadyNowNs() + ms * 1'000'000LL);
}

} // namespace kestrum
