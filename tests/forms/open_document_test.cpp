/*
 * Checks that the help menus of both windows open the local help document and that a missing one
 * opens nothing. File URLs are routed to a recording object instead of the desktop, and the
 * program folder is a temporary one, so a test decides whether the document exists by calling
 * WriteHelp.
 */
#include <QAction>
#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_host.h"
#include "centre/forms/form0.h"
#include "play/forms/form1.h"
#include "shell/common.h"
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
    // QDesktopServices calls this by the name given in SetUp, so it must remain a slot with this
    // signature.
    void Open(const QUrl& url) { Opened << url; }
};

class OpenDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QDesktopServices::setUrlHandler("file", &desktop, "Open");
        g.Dirs.Program = Folder.path();
        std::filesystem::create_directories(g.Dirs.Data("help"));
        host.Bind(g);
        host.LoadWindows();
    }
    // The handler is global to the process and points at a member of this fixture, so it is
    // removed before that member is destroyed.
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }
    void WriteHelp() { std::ofstream(g.Dirs.Data("help") / "kestrumhelp.htm") << "<html></html>"; }

    test::TempFolder Folder{"kestrum_open"};
    Desktop desktop;
    GameHost host;
    Game g{host};
};

TEST_F(OpenDocumentTest, TheHelpMenusOpenTheHelpDocumentOfTheProgramFolder) {
    WriteHelp();
    host.CentreWindow()->mnuKestrumHelp->trigger();
    host.StageWindow()->mnuKestrumHelp->trigger();
    const QUrl help = QUrl::fromLocalFile(QStr((g.Dirs.Data("help") / "kestrumhelp.htm").string()));
    EXPECT_EQ(desktop.Opened, (QList<QUrl>{help, help}));
}

TEST_F(OpenDocumentTest, AMissingHelpDocumentDoesNothing) {
    host.CentreWindow()->mnuKestrumHelp->trigger();
    EXPECT_FALSE(OpenHelp(g));
    EXPECT_TRUE(desktop.Opened.isEmpty());
}

} // namespace
} // namespace kestrum

#include "open_document_test.moc"
