// The log window of the play field: the stage's log in its colours, the new
// lines as they come, and the last stages' logs of the player's folder.
#include <QComboBox>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "play/forms/form1.h"
#include "play/forms/form_log.h"
#include "play/resume_file.h"
#include "shell/game.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

// Sets up a stage in progress with two log entries, one of them a message of two lines. The tests
// open the log through the menu of Form1 and read the text back from the widget.
class FormLogTest : public ::testing::Test {
  protected:
    FormLogTest() {
        host.Bind(g);
        form = std::make_unique<Form1>(g, host);
        g.GameMode = 1;
        g.PlayerPath = folder.path();
        g.Log.Begin("すごろく場A");
        g.Log.Add(LogKind::Turn, 1, "Turn  1", Color{0, 0, 0});
        g.Log.Add(LogKind::Message, 1, "宝箱だ！\r\n10円を手に入れた！", Color{255, 0, 0});
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // One string per text block, which is one log entry. A line break inside an entry is a
        // LineSeparator within the block and is turned into '|', so the two-line message stays a
        // single string.
        for (QTextBlock b = form->Log->TextLog->document()->begin(); b.isValid(); b = b.next())
            lines.push_back(b.text().replace(QChar::LineSeparator, '|').toStdString());
        return lines;
    }
    QColor ColourOfLine(int n) const {
        const QTextBlock b = form->Log->TextLog->document()->findBlockByNumber(n);
        // Reads only the first fragment of the block; n counts entries from 0.
        return b.begin().fragment().charFormat().foreground().color();
    }

    // Members are destroyed in reverse order, so form goes before the game and host it was built
    // on.
    test::TempFolder folder{"kestrum_formlog"};
    GameHost host;
    Game g{host};
    std::unique_ptr<Form1> form;
};

TEST_F(FormLogTest, TheMenuAndTheKeyOpenTheStagesLogInItsColours) {
    // Checked apart from the trigger below, which runs the action without any key.
    EXPECT_EQ(form->mnuLog->shortcut(), QKeySequence(Qt::Key_L));
    form->mnuLog->trigger();
    EXPECT_TRUE(form->Log->isVisible());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Turn  1", "宝箱だ！|10円を手に入れた！"}));
    EXPECT_EQ(ColourOfLine(1), QColor(255, 0, 0));
    EXPECT_EQ(form->Log->ComboStage->currentText().toStdString(), "このすごろく: すごろく場A");
}

TEST_F(FormLogTest, NewLinesComeAtTheEndAndANewStageBeginsAgain) {
    form->mnuLog->trigger();
    g.Log.Add(LogKind::Sp, 1, "SP 0 → 2", Color{0, 112, 0});
    form->Log->Follow();
    EXPECT_EQ(Lines().back(), "SP 0 → 2");
    EXPECT_EQ(ColourOfLine(2), QColor(0, 112, 0));
    // The new stage gets four entries where the old one had three, so a window that only compared
    // counts would append one line and keep the old ones.
    g.Log.Begin("すごろく場B");
    for (int turn = 1; turn <= 4; ++turn)
        g.Log.Add(LogKind::Turn, static_cast<std::int16_t>(turn), "Turn  " + std::to_string(turn), Color{});
    form->Log->Follow();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Turn  1", "Turn  2", "Turn  3", "Turn  4"}));
    EXPECT_EQ(form->Log->ComboStage->currentText().toStdString(), "このすごろく: すごろく場B");
}

TEST_F(FormLogTest, TheLastStagesAreListedNewestFirst) {
    // Saved oldest first, so the list has to reverse them: the current stage at 0, "前" at 1 and
    // "前の前" at 2.
    for (const char* title : {"前の前", "前"}) {
        StageLog old;
        old.Begin(title);
        old.Add(LogKind::Result, 3, std::string("結果: ") + title, Color{192, 0, 0});
        ASSERT_TRUE(AppendLogHistory(g, old));
    }
    form->mnuLog->trigger();
    QComboBox* list = form->Log->ComboStage;
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(1).toStdString(), "前");
    list->setCurrentIndex(2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"結果: 前の前"}));
    // In the centre the stage just played is among the last stages.
    form->Log->hide();
    // With mode 0 the entry for the current stage drops out, leaving the two saved logs.
    g.GameMode = 0;
    form->mnuLog->trigger();
    EXPECT_EQ(list->count(), 2);
}

} // namespace
} // namespace kestrum
