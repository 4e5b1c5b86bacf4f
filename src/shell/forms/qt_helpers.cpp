#include "shell/forms/qt_helpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QListWidget>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <sys/prctl.h>

#include <cerrno>
#include <chrono>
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
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

void BlockFor(long long ms) {
    if (ms <= 0)
        return;
    BlockUntil(SteadyNowNs() + ms * 1'000'000LL);
}

} // namespace kestrum
