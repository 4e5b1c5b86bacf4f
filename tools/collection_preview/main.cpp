// Opens the collection views of the 情報 menu through the game's own host,
// menus and rules, with a sample player, and saves a picture of each into
// the folder given: the album leafed to a few pages, both pages of the card
// list, the secret cards with one clicked, the rally card with one stamp
// clicked, and the status window.
//
//   collection_preview OUTDIR
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <functional>

#include "app/game_host.h"
#include "cards/catalogue.h"
#include "centre/forms/form0.h"
#include "centre/forms/form_card_info.h"
#include "centre/forms/form_card_list.h"
#include "centre/forms/form_rally_card.h"
#include "centre/forms/form_secret.h"
#include "centre/forms/form_status.h"
#include "play/forms/card_widgets.h"
#include "playerdata/progress.h"
#include "shell/forms/qt_helpers.h"
#include "shell/game.h"

namespace {

using namespace kestrum;

QString OutDir;

void Save(QWidget* w, const QString& name) {
    const QString path = OutDir + "/" + name + ".png";
    if (!w->grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// The steps run one after the other, each on the modal window then on
// screen, once the rules have filled it.
std::deque<std::function<void(QWidget*)>> Steps;

// Started once: it runs while the program lives.
void RunSteps() {
    static QTimer* timer = nullptr;
    if (timer)
        return;
    timer = new QTimer;
    timer->setInterval(30);
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget* w = QApplication::activeModalWidget();
        if (Steps.empty() || !w || !w->isVisible())
            return;
        auto step = std::move(Steps.front());
        Steps.pop_front();
        QApplication::processEvents();
        step(w);
    });
    timer->start();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    SetUpJapaneseFonts();
    if (argc < 2) {
        std::fprintf(stderr, "usage: collection_preview OUTDIR\n");
        return 2;
    }
    OutDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(OutDir);

    GameHost host;
    Game g(host);
    host.Bind(g);
    g.Dirs.Program = KESTRUM_PROGRAM_DIR;
    LoadCards(g);
    host.LoadWindows();

    // A player well into the game: cards up to 118 seen, a few never met,
    // some seen but sold.
    g.PlayerName = "さくら";
    g.Prog.Gender = 1;
    g.Prog.Money = 48210;
    g.Prog.Points = 356;
    g.Prog.FukuTickets = 7;
    g.Prog.PlayDays = 23;
    g.Prog.PlayCount = 61;
    g.Prog.RamMachine = 1;
    g.Prog.StageOpen[13] = true;
    g.Prog.HaveCount.fill(-1);
    for (int i = 1; i <= 118; ++i)
        g.Prog.HaveCount[i] = static_cast<std::int16_t>(i % 7 == 0 ? -1 : i % 5);
    for (int n : {1, 5, 12, 16, 23})
        g.Prog.SecretFound[n] = 1;
    for (int n : {1, 3, 5, 8, 9, 14, 18, 20})
        GiveStamp(g.Prog, n);
    host.ShowUnlockedMenus(true, true);
    Form0* centre = host.CentreWindow();

    // The album opens at card 1 and leafs to the back page, a long dice
    // card name, a card of 100 SP, a card never seen and the last page.
    auto* album = host.CardInfoWindow();
    const int pages[] = {1, 0, 49, 100, 7, 118};
    for (std::size_t i = 0; i < std::size(pages); ++i)
        Steps.push_back([album, &pages, i](QWidget*) {
            Save(album, QString("album_%1").arg(pages[i], 3, 10, QChar('0')));
            if (i + 1 < std::size(pages))
                album->HScroll1->setValue(pages[i + 1]);
            else
                album->Command1->click();
        });
    RunSteps();
    centre->mnuCardAlbum->trigger();

    auto* list = host.CardListWindowForm();
    Steps.push_back([list](QWidget*) {
        Save(list, "card_list_page1");
        list->Command3->click();
    });
    Steps.push_back([list](QWidget*) {
        Save(list, "card_list_page2");
        list->Command1->click();
    });
    RunSteps();
    centre->mnuCardList->trigger();

    auto* secret = host.SecretWindowForm();
    Steps.push_back([secret](QWidget*) { secret->List1->setCurrentRow(11); });
    Steps.push_back([secret](QWidget*) {
        Save(secret, "secret_cards");
        secret->Command1->click();
    });
    RunSteps();
    centre->mnuSecret->trigger();

    auto* rally = host.RallyCardWindowForm();
    Steps.push_back([rally](QWidget*) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rally->LabelStamp[0], &press);
    });
    Steps.push_back([rally](QWidget*) {
        Save(rally, "rally_card");
        rally->Command1->click();
    });
    RunSteps();
    centre->mnuRally->trigger();

    auto* status = host.StatusWindowForm();
    Steps.push_back([status](QWidget*) {
        Save(status, "status");
        status->Command1->click();
    });
    RunSteps();
    centre->mnuStatus->trigger();
    return 0;
}
