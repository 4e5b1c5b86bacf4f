// The whole loop of a new player through the program's own windows, by the
// keyboard alone: registration, the starter bought at the shop, stage 1
// entered, dice cards set and cards played by their digits, the forks and the
// hand limit answered, the goal, the centre again and the exit. Every key goes
// to the widget that has the focus, as the desktop delivers it; a mouse press
// anywhere fails the test.
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "app/game_host.h"
#include "board/forms/form_result.h"
#include "board/forms/form_sel.h"
#include "board/forms/form_stage_sel.h"
#include "cards/catalogue.h"
#include "centre/centre.h"
#include "centre/forms/form0.h"
#include "centre/forms/form_card_info.h"
#include "centre/forms/form_shop.h"
#include "play/forms/form1.h"
#include "play/forms/form_branch.h"
#include "play/forms/form_dice.h"
#include "play/forms/form_dt_select.h"
#include "play/forms/form_hand_select.h"
#include "play/stage_program.h"
#include "playerdata/forms/form_player_entry.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

// Counts every mouse press, release and double-click the application delivers.
class MouseWatch : public QObject {
  public:
    int Events = 0;
    QString First;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
            t == QEvent::MouseButtonDblClick) {
            if (Events++ == 0)
                First = watched->objectName() + " (" + watched->metaObject()->className() + ")";
        }
        return false;
    }
};

// One key the player presses.
struct Press {
    int Key = 0;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
    QString Text; // typed text instead of a key
    QString Why;
};

// The places of the centre this loop goes to.
constexpr int ShopPlace = 3, EntrancePlace = 5, ExitPlace = 11;

// The player: looks at the window in front and at what the field shows, and
// presses the next key into the widget that has the focus. A key whose
// window shows nothing new for a long while (counted in passes of the event
// loop, not in time) is a step the keyboard cannot do: the test fails
// there, naming the window and the step.
class KeyboardPlayer : public QObject {
  public:
    KeyboardPlayer(Game& g, GameHost& host) : G(g), Host(host) {
        Ticker.setInterval(2);
        QObject::connect(&Ticker, &QTimer::timeout, this, [this] { Tick(); });
        Ticker.start();
        qApp->installEventFilter(this);
    }
    ~KeyboardPlayer() override { qApp->removeEventFilter(this); }

    // What the run met, for the checks at the end: each counts a key that
    // was pressed, and a key after which nothing changed fails the run.
    int Branches = 0;
    int HandLimitsByDigit = 0;
    int HandLimitsByArrows = 0;
    int CardsSetByDigit = 0;    // dice cards put into the dice slot
    int CardsPlayedByDigit = 0; // other cards of the hand played
    int DescriptionsShown = 0;
    int Rolls = 0;
    int ResultsAcknowledged = 0;
    bool CentreAfterStage = false;
    std::vector<QString> Steps; // what was pressed where, in order
    void PrintSteps() const {
        for (const QString& step : Steps)
            std::printf("  %s\n", step.toUtf8().constData());
    }

  protected:
    // Every window shown counts: the same message twice is two steps.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            ++WindowsShown;
        return false;
    }

  private:
    // Passes of the event loop a window may stay unchanged after a key.
    static constexpr int PatienceTicks = 20000;
    // Keys the whole loop may take: a player going round in circles fails.
    static constexpr std::size_t MostKeys = 2000;

    void Tick() {
        if (Pending)
            return; // the last key is still on its way
        QWidget* front = QApplication::activeModalWidget();
        if (!front || !front->isVisible()) {
            Idle("no window of the game in front");
            return;
        }
        if (QApplication::activeWindow() != front) {
            // The offscreen platform has no window manager: when a dialog
            // closes, nobody gives the activation back to the window in
            // front, as the desktop does. The player stands in for it.
            if (ActivatedFor != front) {
                ActivatedFor = front;
                front->activateWindow();
            }
            Idle("the window in front is not active: " + Describe(front));
            return;
        }
        ActivatedFor = nullptr;
        const QString seen = Snapshot(front);
        if (seen == LastSeen) {
            Idle("nothing changed after " + LastStep);
            return;
        }
        std::optional<Press> next = Decide(front);
        if (!next) {
            Idle("waiting in " + Describe(front));
            return;
        }
        LastSeen = seen;
        IdleTicks = 0;
        if (Steps.size() >= MostKeys)
            GiveUp("still going after " + QString::number(MostKeys) + " keys, the last " + next->Why);
        LastStep = next->Why + " in " + Describe(front);
        Steps.push_back(LastStep);
        Pending = true;
        QPointer<QWidget> window(front);
        const Press press = *next;
        // Sent from the event loop, so that a dialog the key opens runs its
        // own loop while this one goes on watching.
        QTimer::singleShot(0, this, [this, window, press] {
            Pending = false;
            QWidget* focus = QApplication::focusWidget();
            if (!window || !focus || focus->window() != window->window()) {
                GiveUp(
                    "the focus is not in " + (window ? Describe(window) : QString("the window")) +
                    " for: " + press.Why + " (it is in " +
                    (focus ? Describe(focus->window()) + " / " + focus->objectName() : QString("nothing")) +
                    ")");
                return;
            }
            if (!press.Text.isEmpty())
                QTest::keyClicks(focus, press.Text);
            else
                QTest::keyClick(focus, static_cast<Qt::Key>(press.Key), press.Modifiers);
        });
    }

    void Idle(const QString& why) {
        if (++IdleTicks > PatienceTicks)
            GiveUp(why);
    }

    // A step the keyboard could not do: the test fails here and ends, since
    // the game's loop cannot be left from inside its windows.
    [[noreturn]] void GiveUp(const QString& why) {
        PrintSteps();
        ADD_FAILURE() << "stuck after " << Steps.size() << " keys: " << why.toStdString();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(1);
    }

    static QString Describe(const QWidget* w) {
        return QString("%1 「%2」").arg(w->metaObject()->className(), w->windowTitle());
    }

    // What the player sees of the window in front: a key that changed
    // nothing of it did nothing.
    QString Snapshot(QWidget* front) const {
        QString s = Describe(front) + QString(" #%1").arg(WindowsShown);
        if (QWidget* focus = QApplication::focusWidget())
            s += " focus " + focus->objectName() + "/" + focus->metaObject()->className();
        if (auto* box = qobject_cast<QMessageBox*>(front))
            s += " " + box->text();
        if (auto* centre = qobject_cast<Form0*>(front))
            s += QString(" place %1").arg(centre->PictureMap->FocusPlace());
        if (auto* shop = qobject_cast<FormShop*>(front))
            s += QString(" row %1 money %2").arg(shop->List1->currentRow()).arg(G.Prog.Money);
        if (auto* entry = qobject_cast<FormPlayerEntry*>(front))
            s += " " + entry->Text1->text() + (entry->Option1->isChecked() ? " 女" : "") +
                 (entry->Option2->isChecked() ? " 男" : "");
        if (auto* dice = qobject_cast<FormDice*>(front))
            s += " " + dice->Command1->text() + (dice->Command1->isEnabled() ? "" : " (off)");
        if (auto* hand = qobject_cast<FormHandSelect*>(front))
            s += QString(" chosen %1").arg(hand->Chosen());
        if (qobject_cast<Form1*>(front)) {
            const PlayState& p = G.Play;
            s += QString(" turn %1 at %2,%3 dice %4/%5 sp %6 busy %7 hand")
                     .arg(p.TurnNo)
                     .arg(p.KomaX)
                     .arg(p.KomaY)
                     .arg(p.DiceCard)
                     .arg(p.SubDiceCard)
                     .arg(p.SP)
                     .arg(Host.StageWindow()->Busy());
            for (std::int16_t c : p.Hand)
                s += QString(" %1").arg(c);
        }
        return s;
    }

    std::optional<Press> Decide(QWidget* front) {
        if (auto* box = qobject_cast<QMessageBox*>(front))
            return AnswerMessage(box);
        if (qobject_cast<QInputDialog*>(front))
            return Press{Qt::Key_Return, {}, {}, "Enter takes the name offered"};
        if (auto* sel = qobject_cast<FormSel*>(front)) {
            if (!sel->List1->currentItem() || sel->List1->currentItem()->text() != "---新しいプレイヤー---")
                return Press{Qt::Key_Down, {}, {}, "Down to the new player"};
            return Press{Qt::Key_Return, {}, {}, "Enter on the new player"};
        }
        if (auto* entry = qobject_cast<FormPlayerEntry*>(front)) {
            if (entry->Text1->text().isEmpty())
                return Press{0, {}, "Kei", "the name typed"};
            if (!entry->Option2->isChecked()) {
                // Tab enters the pair of buttons, an arrow goes on to the other.
                if (QApplication::focusWidget() == entry->Option2)
                    return Press{Qt::Key_Space, {}, {}, "Space checks 男"};
                if (QApplication::focusWidget() == entry->Option1)
                    return Press{Qt::Key_Right, {}, {}, "Right to 男"};
                return Press{Qt::Key_Tab, {}, {}, "Tab to 性別"};
            }
            return Press{Qt::Key_Return, {}, {}, "Enter registers"};
        }
        if (auto* centre = qobject_cast<Form0*>(front))
            return InCentre(centre);
        if (auto* shop = qobject_cast<FormShop*>(front)) {
            if (G.Decks.Count(0) > 0)
                return Press{Qt::Key_Escape, {}, {}, "Escape leaves the shop"};
            if (!shop->List1->currentItem() || shop->List1->currentItem()->text() != "スターター(800円)")
                return Press{Qt::Key_Down, {}, {}, "Down to the starter"};
            return Press{Qt::Key_B, Qt::AltModifier, {}, "Alt+B buys"};
        }
        if (qobject_cast<FormDTSelect*>(front))
            return Press{Qt::Key_Escape, {}, {}, "Escape closes the pile"};
        if (auto* entrance = qobject_cast<FormStageSel*>(front)) {
            if (entrance->Combo1->currentText().isEmpty())
                return std::nullopt;
            return Press{Qt::Key_Return, {}, {}, "Enter goes in"};
        }
        if (auto* stage = qobject_cast<Form1*>(front))
            return OnField(stage);
        if (qobject_cast<FormCardInfo*>(front))
            return Press{Qt::Key_Escape, {}, {}, "Escape closes the description"};
        if (auto* dice = qobject_cast<FormDice*>(front)) {
            if (!dice->Command1->isEnabled())
                return std::nullopt; // rolling
            if (dice->Command1->text() == "OK")
                return Press{Qt::Key_Return, {}, {}, "Enter after the roll"};
            ++Rolls;
            return Press{Qt::Key_Return, {}, {}, "Enter rolls"};
        }
        if (auto* branch = qobject_cast<FormBranch*>(front)) {
            // Toward the goal on the right, else the first way there is.
            for (int d : {3, 1, 0, 2})
                if (branch->CommandDir[static_cast<std::size_t>(d)]->isEnabled()) {
                    ++Branches;
                    static constexpr int Arrow[4] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
                    return Press{Arrow[d], {}, {}, "the arrow of a way at the fork"};
                }
            return std::nullopt;
        }
        if (auto* hand = qobject_cast<FormHandSelect*>(front))
            return AtHandLimit(hand);
        if (qobject_cast<FormResult*>(front)) {
            ++ResultsAcknowledged;
            return Press{Qt::Key_Return, {}, {}, "Enter on the result"};
        }
        GiveUp("a window this player does not know: " + Describe(front));
    }

    // A message: OK by Enter; a question answered as the loop needs, the
    // focus moved to that button by Tab.
    std::optional<Press> AnswerMessage(QMessageBox* box) {
        const QString text = box->text();
        if (box->buttons().size() == 1)
            return Press{Qt::Key_Return, {}, {}, "Enter on the message 「" + text + "」"};
        static const std::pair<const char*, const char*> Answers[] = {
            {"スターターを買うのかな", "はい"},
            {"ゲームを中断しますか", "はい"},
        };
        QString want;
        for (const auto& [question, answer] : Answers)
            if (text.contains(QString::fromUtf8(question)))
                want = QString::fromUtf8(answer);
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == want)
                button = b;
        if (!button)
            GiveUp("a question this player does not know: 「" + text + "」");
        if (QApplication::focusWidget() != button)
            return Press{Qt::Key_Tab, {}, {}, "Tab toward " + want};
        return Press{Qt::Key_Space, {}, {}, "Space on " + want};
    }

    std::optional<Press> InCentre(Form0* centre) {
        if (G.Prog.StageCleared[1])
            CentreAfterStage = true;
        const int target = G.Decks.Count(0) == 0     ? ShopPlace
                           : !G.Prog.StageCleared[1] ? EntrancePlace
                                                     : ExitPlace;
        const int at = centre->PictureMap->FocusPlace();
        if (at == target) {
            Visited.clear();
            return Press{Qt::Key_Return, {}, {}, "Enter on " + QString::fromStdString(PlaceName(target))};
        }
        // The arrow that leads nearer, as long as it leads somewhere new;
        // else on by Tab in reading order.
        Visited.insert(at);
        const QPointF d = PictureMap::PointOf(target) - (at > 0 ? PictureMap::PointOf(at) : QPointF(0, 0));
        const int arrow = std::abs(d.x()) >= std::abs(d.y()) ? (d.x() < 0 ? Qt::Key_Left : Qt::Key_Right)
                                                             : (d.y() < 0 ? Qt::Key_Up : Qt::Key_Down);
        if (at > 0 && !Visited.count(PictureMap::PlaceToward(at, arrow)))
            return Press{arrow, {}, {}, "an arrow toward " + QString::fromStdString(PlaceName(target))};
        return Press{Qt::Key_Tab, {}, {}, "Tab toward " + QString::fromStdString(PlaceName(target))};
    }

    // The field waiting for the player: a dice card into the empty dice
    // slot; once in the stage a card's description (Shift+digit) and a
    // card that is not a die played; then the dice button by its key.
    std::optional<Press> OnField(Form1* stage) {
        if (stage->Busy())
            return std::nullopt;
        const PlayState& p = G.Play;
        const auto digit = [](int slot) { return Qt::Key_1 + slot; };
        const auto isDice = [this](std::int16_t c) { return c != 0 && G.Cards[c].Kind == KindDice; };
        if (p.DiceCard == 0)
            for (int s = 0; s < 6; ++s)
                if (isDice(p.Hand[s])) {
                    ++CardsSetByDigit;
                    return Press{digit(s), {}, {}, QString("digit %1 sets a dice card").arg(s + 1)};
                }
        if (DescriptionsShown == 0 && p.Hand[0] != 0) {
            ++DescriptionsShown;
            return Press{digit(0), Qt::ShiftModifier, {}, "Shift+1 shows the card's description"};
        }
        if (CardsPlayedByDigit == 0)
            for (int s = 0; s < 6; ++s) {
                const std::int16_t c = p.Hand[s];
                if (c != 0 && !isDice(c) && G.Cards[c].Cost <= p.SP) {
                    ++CardsPlayedByDigit;
                    return Press{
                        digit(s),
                        {},
                        {},
                        QString("digit %1 plays %2").arg(s + 1).arg(QString::fromStdString(G.Cards[c].Name))};
                }
            }
        return Press{Qt::Key_D, Qt::AltModifier, {}, "Alt+D rolls"};
    }

    // The hand limit: the first time by the card's digit, then by the arrows
    // and Enter; a card that is not a die goes, when there is one.
    std::optional<Press> AtHandLimit(FormHandSelect* hand) {
        const PlayState& p = G.Play;
        int drop = 5;
        for (int s = 0; s < 6; ++s)
            if (p.Hand[s] != 0 && G.Cards[p.Hand[s]].Kind != KindDice)
                drop = s;
        if (HandLimitsByDigit == 0) {
            ++HandLimitsByDigit;
            return Press{Qt::Key_1 + drop, {}, {}, QString("digit %1 trashes a card").arg(drop + 1)};
        }
        if (hand->Chosen() != drop)
            return Press{
                hand->Chosen() < drop ? Qt::Key_Down : Qt::Key_Up, {}, {}, "an arrow chooses a card"};
        ++HandLimitsByArrows;
        return Press{Qt::Key_Return, {}, {}, "Enter trashes the chosen card"};
    }

    Game& G;
    GameHost& Host;
    QTimer Ticker;
    bool Pending = false;
    QString LastSeen, LastStep;
    int IdleTicks = 0;
    int WindowsShown = 0;
    std::set<int> Visited;
    QPointer<QWidget> ActivatedFor;
};

TEST(KeyboardLoop, ANewPlayerPlaysStageOneAndQuitsWithoutTheMouse) {
    MouseWatch mouse;
    qApp->installEventFilter(&mouse);

    test::TempFolder data("kestrum_keyboard_loop");
    GameHost host;
    Game g(host);
    host.Bind(g);
    // Stage 1 is a road with a bypass: both of its ends are forks.
    test::StageProgram program(g, {"1"}, test::ForkMap);
    std::filesystem::create_directory_symlink(std::filesystem::path(KESTRUM_PROGRAM_DIR) / "img",
                                              program.Folder / "img");
    g.Dirs.UserData = data.path();
    g.Time.SetToday({2026, 12, 21});

    // The program's own start: the splash, the windows, then the player
    // selection and the mode loop, as main runs them.
    ASSERT_TRUE(StartUp(g, "kestrum", false));
    g.Rng.Seed(20270104); // the same stage every time
    g.Looks.Seed(1);
    KeyboardPlayer player(g, host);
    ASSERT_TRUE(SelectStartingPlayer(g));
    RunModeLoop(g);
    qApp->removeEventFilter(&mouse);

    EXPECT_EQ(g.GameMode, -1);
    EXPECT_EQ(g.PlayerName, "Kei");
    EXPECT_EQ(g.Decks.Count(0), 1) << "the starter became the deck";
    EXPECT_TRUE(g.Prog.StageCleared[1]) << "the goal was reached";
    EXPECT_TRUE(player.CentreAfterStage);
    EXPECT_EQ(player.ResultsAcknowledged, 1);
    EXPECT_GE(player.CardsSetByDigit, 1);
    EXPECT_GE(player.CardsPlayedByDigit, 1);
    EXPECT_EQ(player.DescriptionsShown, 1);
    EXPECT_GE(player.Rolls, 1);
    EXPECT_GE(player.Branches, 1) << "no fork was met";
    EXPECT_GE(player.HandLimitsByDigit, 1) << "the hand limit was never reached";
    EXPECT_GE(player.HandLimitsByArrows, 1) << "the hand limit came only once";
    EXPECT_EQ(mouse.Events, 0) << "first at " << mouse.First.toStdString();
    if (::testing::Test::HasFailure())
        player.PrintSteps();
}

} // namespace
} // namespace kestrum
