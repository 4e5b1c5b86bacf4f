#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/game_host.h"
#include "forms/modal.h"
#include "shell/common.h"
#include "shell/forms/form_logo.h"
#include "shell/forms/form_start.h"
#include "shell/game.h"

namespace kestrum {
namespace {

using test::ClickWhenModal;
using test::WhenModal;

// What a message box showed.
struct BoxSeen {
    QString Caption, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    QString Default;
};

// Copies the contents out while the box is open, so that the checks can run after it has closed.
// ADD_FAILURE is used because gtest's fatal ASSERT macros need a function returning void; a wrong
// widget gives an empty BoxSeen.
BoxSeen Look(QWidget* w) {
    BoxSeen seen;
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) {
        ADD_FAILURE() << "not a message box";
        return seen;
    }
    seen.Caption = box->windowTitle();
    seen.Text = box->text();
    seen.Icon = box->icon();
    for (QAbstractButton* b : box->buttons())
        seen.Buttons << b->text();
    // A box without a default button leaves Default empty.
    if (box->defaultButton())
        seen.Default = box->defaultButton()->text();
    return seen;
}

struct MessageCase {
    int Style;
    QMessageBox::Icon Icon;
    QStringList Buttons;
    QString Default;
    QString Press; // a caption, or "Enter" for the default button
    int Result;
    // gtest finds this by argument-dependent lookup and names a failing case readably, for example
    // style292_Enter.
    friend void PrintTo(const MessageCase& c, std::ostream* os) {
        *os << "style" << c.Style << "_" << c.Press.toStdString();
    }
};

class MessageBoxTest : public ::testing::TestWithParam<MessageCase> {
  protected:
    GameHost host;
    Game g{host};
};

TEST_P(MessageBoxTest, ShowsTheStylesButtonsIconAndDefault) {
    const MessageCase& c = GetParam();
    BoxSeen seen;
    // Set up before ShowMessage, which blocks. If the case's button is missing, the box is hidden
    // instead; that ends its modal loop, so the checks below fail rather than the test hanging.
    WhenModal([&](QWidget* w) {
        seen = Look(w);
        if (c.Press == "Enter")
            QTest::keyClick(w, Qt::Key_Return);
        else if (QAbstractButton* b = test::ButtonNamed(w, c.Press))
            b->click();
        else
            w->hide();
    });
    // No caption is passed, so the program's name is expected, and the CR LF in the text must
    // reach the box as a single LF.
    const int result = ShowMessage(g, "一行目\r\n二行目", c.Style);
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(seen.Caption, "Kestrum");
    EXPECT_EQ(seen.Text, "一行目\n二行目");
    EXPECT_EQ(seen.Icon, c.Icon);
    EXPECT_EQ(seen.Buttons, c.Buttons);
    EXPECT_EQ(seen.Default, c.Default);
}

const QStringList Ok{"OK"};
const QStringList YesNo{"はい", "いいえ"};

// The styles are sums: 36 is 4 for the two answer buttons plus 32 for the question icon, and 292
// adds 256, which moves the default to the second button. Style 292 is tried with a click on the
// first button (6) and with Enter (7), showing that the default decides what Enter presses and not
// what a button returns.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxTest,
    ::testing::Values(MessageCase{0, QMessageBox::NoIcon, Ok, "OK", "OK", 1},
                      MessageCase{16, QMessageBox::Critical, Ok, "OK", "Enter", 1},
                      MessageCase{48, QMessageBox::Warning, Ok, "OK", "OK", 1},
                      MessageCase{64, QMessageBox::Information, Ok, "OK", "OK", 1},
                      MessageCase{4, QMessageBox::NoIcon, YesNo, "はい", "はい", 6},
                      MessageCase{36, QMessageBox::Question, YesNo, "はい", "いいえ", 7},
                      MessageCase{36, QMessageBox::Question, YesNo, "はい", "Enter", 6},
                      MessageCase{292, QMessageBox::Question, YesNo, "いいえ", "はい", 6},
                      MessageCase{292, QMessageBox::Question, YesNo, "いいえ", "Enter", 7}));

class QtHostTest : public ::testing::Test {
  protected:
    GameHost host;
    Game g{host};
};

TEST_F(QtHostTest, MessageBoxKeepsTheCallersCaption) {
    QString caption;
    WhenModal([&](QWidget* w) {
        caption = w->windowTitle();
        test::ButtonNamed(w, "いいえ")->click();
    });
    EXPECT_EQ(ShowMessage(g, "すごろくを放棄しますか？", MsgQuestion | MsgYesNo, "ギブアップ"), ResultNo);
    EXPECT_EQ(caption, "ギブアップ");
}

TEST_F(QtHostTest, AskTextShowsThePromptAndCancelGivesNothing) {
    QString title, label, value;
    bool hasCancel = false;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        label = dialog->labelText();
        value = dialog->textValue();
        hasCancel = test::ButtonNamed(w, "キャンセル") != nullptr;
        test::ButtonNamed(w, "キャンセル")->click();
    });
    // Cancelling gives nullopt even though a value was preset, and that value keeps its leading
    // space in the edit field.
    EXPECT_EQ(host.AskText("SPを何ポイントにしますか？", "禁断のＳＰ設定（ぉ", " 12"), std::nullopt);
    EXPECT_EQ(title, "禁断のＳＰ設定（ぉ");
    EXPECT_EQ(label, "SPを何ポイントにしますか？");
    EXPECT_EQ(value, " 12");
    EXPECT_TRUE(hasCancel);

    ClickWhenModal("キャンセル");
    // The free AskText gives an empty string for the same cancel where the host gave nullopt.
    EXPECT_EQ(AskText(g, "名前は？"), "");
}

TEST_F(QtHostTest, AskTextReturnsWhatWasTyped) {
    WhenModal([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue("ばきゅ～ん");
        test::ButtonNamed(w, "OK")->click();
    });
    EXPECT_EQ(AskText(g, "名前は？"), "ばきゅ～ん");
}

// A label that counts its paintings.
class CountingLabel : public QLabel {
  public:
    int Paints = 0;

  protected:
    void paintEvent(QPaintEvent* e) override {
        ++Paints;
        QLabel::paintEvent(e);
    }
};

TEST_F(QtHostTest, SetLabelChangesARegisteredLabelAndRepaintsItAtOnce) {
    CountingLabel label;
    label.resize(120, 24);
    label.show();
    // The window must be exposed first, since Qt does not paint a widget that is not on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    host.RegisterLabel({"LabelHand", 3}, &label);
    // Showing the label may already have painted it, so only the increase after this point counts.
    const int before = label.Paints;

    // The tag in the text proves that labels show markup literally instead of rendering it as rich
    // text.
    SetLabel(g, {"LabelHand", 3}, "普通のサイコロ<b>", Color{255, 255, 255}, Color{0, 0, 255});

    EXPECT_EQ(label.text(), "普通のサイコロ<b>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_TRUE(label.autoFillBackground());
    EXPECT_GT(label.Paints, before) << "painted before any event was handled";

    // Without colours only the text changes.
    SetLabel(g, {"LabelHand", 3}, "");
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(0, 0, 255));

    // A name no window registered is a fault of the program: it is told,
    // never dropped, whichever call writes to it.
    std::vector<std::string> unknown;
    // The handler is static and shared by the whole test program, so it is saved here and put back
    // below. The replacement also captures a local vector by reference and must not outlive this
    // test.
    const auto failTest = QtHost::OnUnknownControl;
    QtHost::OnUnknownControl = [&](const std::string& control) { unknown.push_back(control); };
    SetLabel(g, {"LabelHand", 4}, "x");
    host.SetLabelFontSize({"LabelNone"}, 18);
    // The name is registered with index 3 only, so the same name without an index counts as a
    // different, unknown control.
    host.SetToolTip({"LabelHand"}, "x");
    // A label whose window is gone (the program is ending) takes nothing.
    {
        QLabel gone;
        host.RegisterLabel({"LabelGone"}, &gone);
    }
    SetLabel(g, {"LabelGone"}, "x");
    QtHost::OnUnknownControl = failTest;
    // Three entries in call order: an index is written in parentheses after the name, and the
    // destroyed LabelGone is not reported because it had been registered.
    EXPECT_EQ(unknown, (std::vector<std::string>{"LabelHand(4)", "LabelNone", "LabelHand"}));
    EXPECT_EQ(label.text(), "");
}

TEST_F(QtHostTest, WaitBlocksForItsTimeAndHandlesNothing) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    const auto start = std::chrono::steady_clock::now();
    host.Wait(10, 5);
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, 50.0);
    EXPECT_FALSE(fired) << "no event may be handled during a wait";
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

// A label that takes its time to paint, as a busy screen does.
class SlowLabel : public QLabel {
  public:
    int PaintMs = 3;

  protected:
    void paintEvent(QPaintEvent* e) override {
        // The delay sits inside the paint event, so it falls within SetLabel's immediate repaint
        // and not within the wait.
        BlockFor(PaintMs);
        QLabel::paintEvent(e);
    }
};

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

constexpr long long Ns = 1'000'000; // in a millisecond

// A made-up clock for the waits: it moves only when the test paints or when a
// wait sleeps to its deadline, and keeps every deadline slept to.
struct MadeUpClock {
    long long NowNs = 1000 * Ns;
    std::vector<long long> Deadlines;
    void Paint(long long ms) { NowNs += ms * Ns; }
    QtHost::WaitClock Clock() {
        return {[this] { return NowNs; },
                [this](long long deadline) {
                    Deadlines.push_back(deadline);
                    NowNs = std::max(NowNs, deadline);
                }};
    }
};

TEST_F(QtHostTest, AnAnimationFrameLastsItsUnitsWithThePaintingInsideThem) {
    MadeUpClock clock;
    host.Clock = clock.Clock();
    QTest::qWait(0); // events were handled last: the first wait is whole
    const long long t0 = clock.NowNs;
    host.Wait(3, 5);
    // Frames of 3 units of 5 ms, each painting 3 ms: a frame, its painting and
    // its wait, takes 15 ms, not 18.
    for (int frame = 0; frame < 3; ++frame) {
        clock.Paint(3);
        host.Wait(3, 5);
    }
    // A frame that paints longer than its units ends when the painting does,
    // and the next frame still gets its whole time.
    clock.Paint(30);
    host.Wait(2, 5);
    host.Wait(10, 5);
    // Waits of nothing sleep not at all, and a sound with no file is no
    // sound: the frame goes on from where it was.
    host.Wait(0, 5);
    host.Wait(3, 0);
    clock.Paint(2);
    host.PlaySound(3, "", 300);
    host.Wait(1, 5);
    // Time spent waiting for the player (the event loop) or playing a sound
    // is no frame's painting: the wait after it is whole.
    clock.Paint(20);
    QTest::qWait(0);
    host.Wait(10, 5);
    clock.Paint(20);
    host.PlaySound(3, (std::filesystem::path(KESTRUM_SOURCE_DIR) / "data/wav/go.wav").string(), 50);
    host.Wait(10, 5);
    const std::vector<long long> expected = {15, 30, 45, 60, 70, 140, 145, 215, 285};
    ASSERT_EQ(clock.Deadlines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(clock.Deadlines[i] - t0, expected[i] * Ns) << "wait " << i;
    EXPECT_EQ(clock.NowNs - t0, 285 * Ns);
}

// On the steady clock, with labels that really take their time to paint.
TEST_F(QtHostTest, AnimationFramesOnTheSteadyClockLastAtLeastTheirUnits) {
    SlowLabel label;
    label.resize(120, 24);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    host.RegisterLabel({"LabelTurn"}, &label);
    QTest::qWait(20);

    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 20; ++frame) {
        host.SetLabel({"LabelTurn"}, std::to_string(frame), std::nullopt, std::nullopt);
        host.Wait(3, 5);
    }
    EXPECT_GE(MsSince(start), 300.0);

    // After a frame that painted past its units, the next one is whole.
    label.PaintMs = 30;
    host.SetLabel({"LabelTurn"}, "late", std::nullopt, std::nullopt);
    host.Wait(2, 5);
    label.PaintMs = 0;
    auto late = std::chrono::steady_clock::now();
    host.Wait(10, 5);
    EXPECT_GE(MsSince(late), 49.0) << "a late frame cut the next one short";

    QTest::qWait(80);
    auto after = std::chrono::steady_clock::now();
    host.Wait(10, 5);
    EXPECT_GE(MsSince(after), 50.0);
    host.PlaySound(3, (std::filesystem::path(KESTRUM_SOURCE_DIR) / "data/wav/go.wav").string(), 50);
    after = std::chrono::steady_clock::now();
    host.Wait(10, 5);
    EXPECT_GE(MsSince(after), 49.0) << "the sound was taken for painting";
}

TEST_F(QtHostTest, PlaceCentredPutsAWindowInTheMiddleOfTheScreenAndInsideIt) {
    QWidget w;
    w.resize(201, 100);
    PlaceCentred(&w);
    const QRect area = w.screen()->availableGeometry();
    const QSize outer = w.size() + WindowFrameExtra(&w);
    EXPECT_EQ(w.x(), area.x() + (area.width() - outer.width()) / 2);
    EXPECT_EQ(w.y(), area.y() + (area.height() - outer.height()) / 2);

    // Larger than the screen: made smaller, and wholly on it.
    w.resize(area.size() + QSize(300, 300));
    PlaceCentred(&w);
    EXPECT_TRUE(area.contains(QRect(w.pos(), w.size() + WindowFrameExtra(&w)))) << w.x() << "," << w.y();
}

TEST_F(QtHostTest, ADialogOpensCentredOnTheWindowItOpensOver) {
    QWidget owner;
    owner.setGeometry(40, 60, 400, 300);
    owner.show();
    QApplication::setActiveWindow(&owner);
    QWidget dialog;
    dialog.resize(100, 80);
    PlaceCentred(&dialog);
    const QSize outer = dialog.size() + WindowFrameExtra(&dialog);
    const QRect frame = owner.frameGeometry();
    EXPECT_EQ(dialog.x(), frame.x() + (frame.width() - outer.width()) / 2);
    EXPECT_EQ(dialog.y(), frame.y() + (frame.height() - outer.height()) / 2);
}

struct InsideCase {
    QPoint At;
    QSize Size;
    QPoint Expected;
};

TEST(InsideTest, KeepsAWindowOnTheScreen) {
    const QRect area(0, 24, 960, 516); // 1920 x 1080 at 200 %, less a panel
    for (const InsideCase& c :
         {InsideCase{{100, 100}, {200, 100}, {100, 100}}, InsideCase{{-50, 0}, {200, 100}, {0, 24}},
          InsideCase{{900, 500}, {200, 100}, {760, 440}}, InsideCase{{10, 10}, {1000, 600}, {0, 24}}})
        EXPECT_EQ(Inside(c.At, c.Size, area), c.Expected) << c.At.x() << "," << c.At.y();
}

TEST(OpeningSizeTest, TheSettingsPercentOrTwoThirdsOfTheScreenAndNeverMore) {
    const QSize design(820, 508), frame(8, 52);
    EXPECT_EQ(OpeningClientSize(design, 100, {1920, 1040}, frame), design);
    EXPECT_EQ(OpeningClientSize(design, 150, {1920, 1040}, frame), QSize(1230, 762));
    // 200 % does not fit a 1080 screen's height: as large as fits.
    const QSize twice = OpeningClientSize(design, 200, {1920, 1040}, frame);
    EXPECT_LE(twice.height() + frame.height(), 1040);
    EXPECT_LE(twice.width() + frame.width(), 1920);
    // 自動 on a 4K screen: about two thirds of it.
    const QSize automatic = OpeningClientSize(design, 0, {3840, 2120}, frame);
    EXPECT_NEAR(automatic.height(), (2120 - 52) * 2 / 3, 2);
    // 自動 never opens smaller than the design where the design fits.
    EXPECT_EQ(OpeningClientSize(design, 0, {1024, 740}, frame), design);
    // A screen smaller than the design: what fits (the board then shows at
    // whole device pixels of a scaled screen).
    const QSize small = OpeningClientSize(design, 100, {960, 500}, frame);
    EXPECT_LE(small.height() + frame.height(), 500);
}

TEST(PixelZoomTest, WholeDevicePixelsPerPicturePixel) {
    const QSizeF board(612, 420);
    EXPECT_DOUBLE_EQ(PixelZoom({612, 420}, board, 1), 1);
    EXPECT_DOUBLE_EQ(PixelZoom({1000, 900}, board, 1), 1) << "1.6 times rounds down";
    EXPECT_DOUBLE_EQ(PixelZoom({1300, 900}, board, 1), 2);
    EXPECT_DOUBLE_EQ(PixelZoom({400, 300}, board, 1), 1) << "never below one pixel";
    EXPECT_DOUBLE_EQ(PixelZoom({306, 210}, board, 2), 0.5) << "one device pixel each at 200 %";
    EXPECT_DOUBLE_EQ(PixelZoom({700, 500}, board, 2), 1.0);
    EXPECT_DOUBLE_EQ(PixelZoom({500, 350}, board, 1.5), 1 / 1.5) << "1.2 device pixels: one";
    EXPECT_DOUBLE_EQ(PixelZoom({900, 600}, board, 1.5), 2 / 1.5);
}

// QFontInfo reports the font actually matched, while QFont would only repeat the requested name.
// The mapping relies on SetUpJapaneseFonts, which main calls before the tests run.
TEST_F(QtHostTest, WindowsFontNamesReachTheJapaneseGothic) {
    EXPECT_EQ(QFontInfo(QFont("MS Gothic")).family(), "IPAGothic");
    EXPECT_EQ(QFontInfo(QFont("ＭＳ ゴシック")).family(), "IPAGothic");
    EXPECT_EQ(QFontInfo(QFont("MS UI Gothic")).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(QFont("MS PGothic")).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "IPAPGothic");
}

TEST_F(QtHostTest, TheLogoIsASplashFirstAndAVersionWindowAfterwards) {
    host.ShowSplash("Ver. 2.06");
    FormLogo* logo = host.LogoWindow();
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->isVisible());
    EXPECT_EQ(logo->windowTitle(), "Kestrum");
    EXPECT_EQ(logo->Label1->text(), "Ver. 2.06");
    EXPECT_EQ(logo->height(), FormLogo::SplashHeight);
    EXPECT_GE(logo->Command1->geometry().top(), logo->height()) << "the OK row is cut off";
    EXPECT_FALSE(logo->Picture1->pixmap().isNull());

    host.EndSplash();
    EXPECT_FALSE(logo->isVisible());
    EXPECT_EQ(logo->windowTitle(), "Kestrumのバージョン情報");
    EXPECT_EQ(logo->height(), FormLogo::VersionHeight);
    EXPECT_LE(logo->Command1->geometry().bottom(), logo->height());
    EXPECT_TRUE(host.StartWindow()->isVisible());
    EXPECT_EQ(host.StartWindow()->size(), QSize(1, 1));

    // The version window from the menu: modal, closed by OK.
    bool okVisible = false;
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, logo);
        okVisible = logo->Command1->isVisible() && logo->Command1->isDefault();
        logo->Command1->click();
    });
    host.ShowAbout();
    EXPECT_TRUE(okVisible);
    EXPECT_FALSE(logo->isVisible());
    EXPECT_EQ(logo->Label1->text(), "Ver. 2.06") << "created once, only shown and hidden";
}

TEST_F(QtHostTest, AShownWindowReturnsWhenHiddenNotWhenMinimised) {
    QWidget w;
    int shown = 0;
    // Scheduled before the blocking call and run by its event loop. Were minimising enough to end
    // that loop, the call would return before the second timer hides the window, and the
    // visibility check below would fail.
    QTimer::singleShot(20, [&] {
        shown = w.isVisible() && w.isModal();
        w.showMinimized();
        QTimer::singleShot(20, [&] { w.hide(); });
    });
    ShowModalUntilHidden(&w);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isModal()) << "a later show without waiting is not modal";
}

} // namespace
} // namespace kestrum
