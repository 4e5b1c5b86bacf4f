// The result window shows what the rules computed and closes with its OK.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "board/forms/form_result.h"
#include "forms/modal.h"

namespace kestrum {
namespace {

// The amounts agree with each other: 100 + 25 = 125, doubled by the luck factor to 250. The window
// receives them as finished text, and the lotus row is left at its default, which is hidden.
StageResult Example() {
    StageResult r;
    r.Title = "ＫＭアイランド クリア！";
    r.Bonus = " 100円";
    r.TurnText = "経過ターン数=20";
    r.TurnBonus = " 25円";
    r.LuckShown = true;
    r.LuckName = "幸運の星";
    r.LuckFactor = "×2";
    r.Total = " 250円";
    r.Money = " 1250円";
    return r;
}

TEST(FormResultTest, ShowsTheResultAndHidesTheRowsThatDoNotApply) {
    FormResult form;
    // The expectations sit inside a handler. If it were not called they would be skipped silently,
    // so this flag proves that it ran.
    bool shownWhileOpen = false;
    test::WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, &form);
        shownWhileOpen = true;
        EXPECT_EQ(form.windowTitle(), "クリアおめでとう！");
        EXPECT_EQ(form.Label1->text(), "ＫＭアイランド クリア！");
        EXPECT_EQ(form.Label3->text(), "クリアボーナス");
        EXPECT_EQ(form.Label4->text(), " 100円");
        EXPECT_EQ(form.Label5->text(), "経過ターン数=20");
        EXPECT_EQ(form.Label6->text(), " 25円");
        EXPECT_TRUE(form.Label10->isVisible());
        EXPECT_EQ(form.Label10->text(), "幸運の星");
        EXPECT_EQ(form.Label11->text(), "×2");
        // A row that does not apply is hidden as a pair, name and factor together.
        EXPECT_FALSE(form.Label12->isVisible());
        EXPECT_FALSE(form.Label13->isVisible());
        EXPECT_EQ(form.Label2->text(), "賞金トータル");
        EXPECT_EQ(form.Label7->text(), " 250円");
        EXPECT_EQ(form.Label7->palette().color(QPalette::Window), QColor(255, 255, 192));
        EXPECT_EQ(form.Label9->text(), " 1250円");
        EXPECT_TRUE(form.Label4->alignment() & Qt::AlignRight);
        EXPECT_TRUE(form.Command1->isDefault());
        // ShowResult below returns once this press has closed the window.
        form.Command1->click();
    });
    form.ShowResult(Example());
    EXPECT_TRUE(shownWhileOpen);
    EXPECT_FALSE(form.isVisible()) << "OK hides the window";

    // Filled anew: the lotus row shows, the luck row goes.
    StageResult lotus = Example();
    // The luck row has to be switched off explicitly because the example turns it on. The same
    // form is used again, so labels hidden or shown by the first result must change over.
    lotus.LuckShown = false;
    lotus.LotusShown = true;
    lotus.LotusName = "ぶらっくろ～たす";
    lotus.LotusDivisor = "÷65536";
    test::WhenModal([&](QWidget*) {
        EXPECT_FALSE(form.Label10->isVisible());
        EXPECT_TRUE(form.Label12->isVisible());
        EXPECT_EQ(form.Label13->text(), "÷65536");
        QTest::keyClick(&form, Qt::Key_Escape); // the window has no close box: only OK ends it
        // Events still pending after the key press are handled first, so a close that was merely
        // queued would be noticed by the next check.
        QApplication::processEvents();
        EXPECT_TRUE(form.isVisible());
        form.Command1->click();
    });
    form.ShowResult(lotus);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace kestrum
