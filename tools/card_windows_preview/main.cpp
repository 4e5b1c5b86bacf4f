// Opens the pile window, the hand window, the two-way choice, the dice window
// and the play field with sample cards, through the game's own host and
// rules, and saves a picture of each into the folder given (and one of every
// frame of two dice rolls). With --slow the dice roll at 40 ms a wait unit, so
// that a screen recorder can follow them; without it at the game's 5 ms.
//
//   card_windows_preview OUTDIR [--slow]
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "app/game_host.h"
#include "cards/catalogue.h"
#include "cards/piles.h"
#include "play/dice.h"
#include "play/forms/form1.h"
#include "play/forms/form1_column.h"
#include "play/forms/form_dice.h"
#include "play/forms/form_dt_select.h"
#include "play/forms/form_hand_select.h"
#include "play/forms/form_which.h"
#include "play/message_panel.h"
#include "play/pile_dialog.h"
#include "play/status.h"
#include "shell/common.h"
#include "shell/game.h"

namespace {

using namespace kestrum;

QString OutDir;

void Save(QWidget* w, const QString& name) {
    const QString path = OutDir + "/" + name + ".png";
    if (!w->grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// Runs `act` on the next modal window, once it is on screen.
void WhenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QApplication::processEvents();
        act(w);
    });
    timer->start();
}

void Hover(QWidget* w) {
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(w, &enter);
}

// The host of the preview: the game's host, which also saves the dice
// window at every wait while a roll is being recorded.
class PreviewHost : public GameHost {
  public:
    QString Recording; // file name stem of the frames, "" when not recording
    int Frame = 0;
    void Wait(int units, int unitMs) override {
        if (!Recording.isEmpty() && DiceWindowForm() && DiceWindowForm()->isVisible())
            Save(DiceWindowForm(), QString("%1_%2").arg(Recording).arg(Frame++, 2, 10, QChar('0')));
        GameHost::Wait(units, unitMs);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    SetUpJapaneseFonts();
    if (argc < 2) {
        std::fprintf(stderr, "usage: card_windows_preview OUTDIR [--slow]\n");
        return 2;
    }
    OutDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(OutDir);
    const int unitMs = argc > 2 && QString(argv[2]) == "--slow" ? 40 : 5;

    PreviewHost host;
    Game g(host);
    host.Bind(g);
    g.Dirs.Program = KESTRUM_PROGRAM_DIR;
    g.Rng.Seed(7);
    LoadCards(g);
    host.LoadWindows();

    // A stage in progress: thirty cards in the draw pile, three in the trash,
    // five in the hand.
    PlayState& p = g.Play;
    for (int i = 0; i < 30; ++i)
        p.DeckPile[i] = static_cast<std::int16_t>(1 + (i * 37) % 151);
    p.DeckTop = 29;
    p.TrashPile[0] = 6;
    p.TrashPile[1] = 47;
    p.TrashPile[2] = 102;
    p.TrashTop = 2;
    p.Hand = {2, 9, 56, 105, 146, 0};

    // The play field's column, written by the game's display routines (the
    // turn, SP and facing by hand: their routines belong to the turn).
    Form1* field = host.StageWindow();
    host.SetLabel({"LabelTurn"}, "Turn  5", std::nullopt, std::nullopt);
    host.SetLabel({"LabelSP"}, " 12SP", std::nullopt, std::nullopt);
    host.SetLabel({"LabelPlayerDir"}, "→向き", std::nullopt, std::nullopt);
    p.SP = 12;
    p.DiceCard = 3;
    p.DiceLeft = 2;
    p.SubDiceCard = 102;
    p.SubDiceLeft = 3;
    ApplyDiceCard(g);
    p.DiceNum = 2;
    p.DicePlus = 1;
    p.DiceRate = 2;
    p.DiceZorome = true;
    ShowDiceStatus(g);
    ShowHand(g);
    ShowDeckCount(g);
    ShowTrashCount(g);
    p.ShieldTurns = 1;
    p.RerollChance = 1;
    p.CouponTurns = 2;
    p.RockTurns = 3;
    p.Happy = true;
    ShowStatus(g);
    PutMsg(g, "サイコロを振ってください", 1, Color{0, 0, 255});
    field->show();
    QApplication::processEvents();
    Save(field, "form1");

    // The pile window: drawing from the top twenty of the draw pile.
    WhenModal([&](QWidget* w) {
        auto* form = static_cast<FormDTSelect*>(w);
        Hover(form->Label1[3]);
        QApplication::processEvents();
        Save(form, "dtselect_choose");
        form->Command1->click();
    });
    ShowPile(g, PileChooseDeck, "引くカードを選んでください", 20);

    // The tower deck: 23 cards of a deck that may grow to 40.
    p.StageNo = 20;
    g.GameMode = 1;
    p.DungeonDeckMax = 40;
    g.DeckSize[3] = 23;
    for (int i = 0; i < 60; ++i)
        p.PlayDeckList[i] = static_cast<std::int16_t>(i < 20 ? 1 : 1 + (i * 11) % 151);
    WhenModal([&](QWidget* w) {
        Save(w, "dtselect_tower");
        static_cast<FormDTSelect*>(w)->Command1->click();
    });
    ShowPile(g, PileViewDeckList, "もっと不思議のデッキ");

    // The hand window with a card on offer.
    WhenModal([&](QWidget* w) {
        auto* form = static_cast<FormHandSelect*>(w);
        Save(form, "handselect_offered");
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->LabelHand[6], &press);
    });
    ShowHandSelect(g, "デッキが一杯です。",
                   "手札から１枚選んでデッキから外すか、今のカードをあきらめるかしてください。", 77);

    // The two-way choice.
    WhenModal([&](QWidget* w) {
        Save(w, "which");
        static_cast<FormWhich*>(w)->Command2->click();
    });
    AskWhich(g, "どっちを取る？", " 5", " 3");

    // Two rolls of the game's dice, every frame saved: three dice, then two
    // cherry pairs.
    g.WaitUnit = static_cast<std::int16_t>(unitMs);
    RollParams three;
    three.Num = 3;
    RollParams cherry;
    cherry.Num = 2;
    cherry.Kind = DiceKindCherry;
    cherry.Cherry = true;
    for (auto [roll, stem] : {std::pair{three, "dice3"}, std::pair{cherry, "cherry2"}}) {
        WhenModal([&, stem = QString(stem)](QWidget* w) {
            auto* form = static_cast<FormDice*>(w);
            Save(form, stem + "_before");
            host.Recording = stem;
            host.Frame = 0;
            form->Command1->click();
            host.Recording.clear();
            Save(form, stem + "_result");
            form->Command1->click();
        });
        RollDice(g, roll);
    }
    field->hide();
    std::printf("pictures in %s\n", qPrintable(OutDir));
    return 0;
}
