/*
 * Checks how the help page is opened: from the menus of both main windows, in the game's own help
 * window, and from there in a browser. The fixture gives each test an empty help folder and
 * catches file links before they reach the real desktop. Opening help waits until its window or
 * message is closed, so the answer is armed before the menu is triggered.
 */
#include <QAction>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_host.h"
#include "centre/forms/form0.h"
#include "forms/modal.h"
#include "play/forms/form1.h"
#include "shell/common.h"
#include "shell/forms/form_help.h"
#include "shell/game.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

// Stands in for the desktop: records what it was asked to open.
class Desktop : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> Opened;
  public slots:
    // Qt calls this by its name, "Open", so it has to be a slot of a class with Q_OBJECT; that is
    // why the .moc file is included at the end.
    void Open(const QUrl& url) { Opened << url; }
};

class OpenDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // From here on a file link opened through QDesktopServices goes to `desktop`, and no
        // browser starts during the tests.
        QDesktopServices::setUrlHandler("file", &desktop, "Open");
        g.Dirs.Program = Folder.path();
        // Only the folder is made; a test that wants the page calls WriteHelp, and one that wants
        // it missing does not.
        std::filesystem::create_directories(g.Dirs.Data("help"));
        host.Bind(g);
        host.LoadWindows();
    }
    // The handler is registered for the whole process, so it is taken out before `desktop` is
    // destroyed.
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }
    // The stream is a temporary and closes at the end of the statement, so the page is on disk
    // when this returns.
    void WriteHelp() { std::ofstream(g.Dirs.Data("help") / "kestrumhelp.htm") << "<html></html>"; }

    test::TempFolder Folder{"kestrum_open"};
    Desktop desktop;
    GameHost host;
    Game g{host};
};

TEST_F(OpenDocumentTest, TheHelpMenusShowTheHelpInTheGamesWindowAndTheBrowserOnRequest) {
    WriteHelp();
    const QUrl help = QUrl::fromLocalFile(QStr((g.Dirs.Data("help") / "kestrumhelp.htm").string()));
    FormHelp* form = host.HelpWindow();
    QList<QUrl> shown;
    // From the centre: read in the game's window, then closed by Escape.
    test::WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, form);
        shown << form->Browser->source();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    host.CentreWindow()->mnuKestrumHelp->trigger();
    EXPECT_TRUE(desktop.Opened.isEmpty()) << "no browser is needed";
    // From the play field: handed to the browser too.
    test::WhenModal([&](QWidget*) {
        shown << form->Browser->source();
        // Handing the page to the browser leaves the help window open, so it needs its own click
        // to close.
        form->CommandBrowser->click();
        form->CommandClose->click();
    });
    host.StageWindow()->mnuKestrumHelp->trigger();
    // Two entries, one for each menu, but a single one for the desktop: only the second visit
    // pressed the browser button.
    EXPECT_EQ(shown, (QList<QUrl>{help, help}));
    EXPECT_EQ(desktop.Opened, (QList<QUrl>{help}));
    EXPECT_FALSE(form->isVisible());
}

// The shipped help page reads in the game's window.
TEST(HelpWindowTest, ShowsTheShippedHelpPage) {
    FormHelp form;
    const QString file = QString::fromStdString(
        (std::filesystem::path(KESTRUM_SOURCE_DIR) / "data" / "help" / "kestrumhelp.htm").string());
    // Armed first, because ShowDocument waits until the window is closed.
    test::WhenModal([&](QWidget*) { form.CommandClose->click(); });
    form.ShowDocument(file);
    EXPECT_FALSE(form.Browser->toPlainText().isEmpty());
    EXPECT_TRUE(form.Browser->toPlainText().contains("ウェイト"));
}

// Without its file the help menu says which file it looked for, in a box
// the player closes, and opens nothing.
TEST_F(OpenDocumentTest, AMissingHelpFileIsToldWithItsPath) {
    const QString file = QStr((g.Dirs.Data("help") / "kestrumhelp.htm").string());
    QString title, told;
    test::WhenModal([&](QWidget* w) {
        title = w->windowTitle();
        // For another kind of dialog `told` stays empty and the comparison below fails.
        if (auto* box = qobject_cast<QMessageBox*>(w))
            told = box->text();
        QTest::keyClick(w, Qt::Key_Return);
    });
    host.CentreWindow()->mnuKestrumHelp->trigger();
    EXPECT_EQ(title, "Kestrumヘルプ");
    EXPECT_EQ(told, "ヘルプのファイル（" + file + "）が見つかりません。");
    EXPECT_FALSE(host.HelpWindow()->isVisible());
    EXPECT_TRUE(desktop.Opened.isEmpty());
}

// When no browser takes the page, ブラウザで開く says so and the help stays
// open in the game's window.
TEST_F(OpenDocumentTest, ABrowserThatDoesNotOpenIsTold) {
    WriteHelp();
    FormHelp* form = host.HelpWindow();
    QList<QUrl> offered;
    // Replaces the real opening with one that notes the address and reports failure.
    form->OpenInBrowser = [&](const QUrl& url) {
        offered << url;
        return false;
    };
    QString told;
    bool stayed = false;
    // Two dialogs are nested here. The inner answer is armed before the browser button is clicked,
    // and skips the help window, which is still the active modal one until the message box
    // appears.
    test::WhenModal([&](QWidget*) {
        test::WhenModal(
            [&](QWidget* box) {
                if (auto* b = qobject_cast<QMessageBox*>(box))
                    told = b->text();
                QTest::keyClick(box, Qt::Key_Return);
            },
            form);
        form->CommandBrowser->click();
        // Read after the message box has gone and before the close button, the one moment that
        // shows whether the failure closed the help.
        stayed = form->isVisible();
        form->CommandClose->click();
    });
    host.CentreWindow()->mnuKestrumHelp->trigger();
    const QUrl help = QUrl::fromLocalFile(QStr((g.Dirs.Data("help") / "kestrumhelp.htm").string()));
    EXPECT_EQ(offered, (QList<QUrl>{help}));
    EXPECT_TRUE(told.startsWith("ブラウザを開けませんでした。")) << told.toStdString();
    EXPECT_TRUE(told.contains(help.toLocalFile())) << told.toStdString();
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace kestrum

#include "open_document_test.moc"
