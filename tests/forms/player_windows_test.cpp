/*
 * Plays through choosing, registering and deleting a player and through the settings window, by
 * answering the dialogs that the rules open. A ProgramRun stands for one start of the program;
 * several runs on the same temporary folder show what survives on disk. Answers are armed before
 * SelectStartingPlayer or ShowSettings is called, and where one dialog leads to another, the next
 * answer is armed inside the one before it.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "board/forms/form_sel.h"
#include "centre/forms/form0.h"
#include "forms/modal.h"
#include "playerdata/roster.h"
#include "shell/forms/form_config.h"
#include "shell/game.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

using test::ButtonNamed;
using test::ClickWhenModal;
using test::WhenModal;

// The list is found by its object name. A window without one gives an empty result, so the
// comparison fails instead of following a null pointer.
QStringList Items(QWidget* w) {
    QStringList items;
    auto* list = w->findChild<QListWidget*>("List1");
    for (int i = 0; list && i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// A start of the program on the players' folder: its own host and game.
struct ProgramRun {
    // The data folder and a fixed date are set before the windows load, so a run does not depend
    // on the real player folder or on the clock.
    explicit ProgramRun(const std::filesystem::path& data) {
        host.Bind(g);
        g.Dirs.UserData = data;
        g.Time.SetToday({2026, 12, 21});
        host.LoadWindows();
    }
    GameHost host;
    Game g{host};
};

TEST(PlayerWindows, RegisterOnTheFirstStartChooseOnTheNextDeleteOnTheLast) {
    test::TempFolder data("kestrum_player_windows");
    {
        // The block destroys this run's host and game before the next start, so what the second
        // run finds must have come from the folder.
        ProgramRun first(data.path());
        // The list holds only the new-player entry; OK opens the registration.
        WhenModal([](QWidget* sel) {
            EXPECT_EQ(sel->windowTitle(), "プレイヤー選択");
            EXPECT_EQ(Items(sel), QStringList{"---新しいプレイヤー---"});
            // Armed before the OK click below, because that click opens the registration.
            WhenModal([](QWidget* entry) {
                EXPECT_EQ(entry->windowTitle(), "プレイヤーの登録");
                entry->findChild<QLineEdit*>("Text1")->setText("はじめ");
                entry->findChild<QRadioButton*>("Option2")->setChecked(true);
                ButtonNamed(entry, "OK")->click();
            });
            ButtonNamed(sel, "OK")->click();
        });
        ASSERT_TRUE(SelectStartingPlayer(first.g));
        EXPECT_EQ(first.g.PlayerName, "はじめ");
        EXPECT_EQ(first.g.Prog.Gender, 2);
        // The centre comes next; the player quits from it.
        Form0* centre = first.host.CentreWindow();
        QTimer::singleShot(0, [&] {
            // The centre is shown modally here, so it is named as the window to ignore while the
            // question is awaited.
            ClickWhenModal("はい", centre);
            centre->QueryClose(true);
        });
        first.host.ShowCentreModal();
        EXPECT_EQ(first.g.GameMode, -1);
    }
    {
        ProgramRun second(data.path());
        WhenModal([](QWidget* sel) {
            // The registered player now stands ahead of the new-player entry and is already
            // selected, so OK alone continues with him.
            EXPECT_EQ(Items(sel), (QStringList{"はじめ", "---新しいプレイヤー---"}));
            EXPECT_EQ(sel->findChild<QListWidget*>("List1")->currentRow(), 0);
            ButtonNamed(sel, "OK")->click();
        });
        ASSERT_TRUE(SelectStartingPlayer(second.g));
        EXPECT_EQ(second.g.PlayerName, "はじめ");
        EXPECT_EQ(second.g.PlayerPath, data.path() / "player1");
        EXPECT_EQ(second.g.Prog.Gender, 2);
    }
    {
        ProgramRun third(data.path());
        // Three answers, one inside the other: deleting asks a question, agreeing brings the
        // selection back without the player, and quitting from there ends it with no player
        // chosen, hence the false below.
        WhenModal([](QWidget* sel) {
            WhenModal([](QWidget* question) {
                WhenModal([](QWidget* again) {
                    EXPECT_EQ(Items(again), QStringList{"---新しいプレイヤー---"});
                    ButtonNamed(again, "終了(&Q)")->click();
                });
                ButtonNamed(question, "はい")->click();
            });
            ButtonNamed(sel, "削除(&D)")->click();
        });
        EXPECT_FALSE(SelectStartingPlayer(third.g));
        EXPECT_FALSE(std::filesystem::exists(data.path() / "player1"));
        EXPECT_TRUE(ReadRoster(third.g, false).Names.empty());
    }
}

TEST(PlayerWindows, TheSettingsWindowKeepsWhatIsTypedForEachStageUntilOk) {
    test::TempFolder data("kestrum_config_window");
    ProgramRun run(data.path());
    run.g.PlayerPath = data.path();
    // With stage 2 open the combo box has two entries. Its index counts from 0 and the stages from
    // 1, so entry 0 edits MusicFile[1] and entry 1 edits MusicFile[2].
    run.g.Prog.StageOpen[2] = true;
    WhenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "環境設定");
        EXPECT_FALSE(w->findChild<QWidget*>("Check3")->isVisible());
        auto* combo = w->findChild<QComboBox*>("Combo1");
        auto* midi = w->findChild<QLineEdit*>("TextMidi1");
        ASSERT_EQ(combo->count(), 2);
        midi->setText("one.mid");
        combo->setCurrentIndex(1);
        // Changing the entry must swap the text: stage 2 is still empty, and going back must bring
        // "one.mid" again although nothing has been confirmed yet.
        EXPECT_EQ(midi->text(), "");
        midi->setText("two.mid");
        combo->setCurrentIndex(0);
        EXPECT_EQ(midi->text(), "one.mid");
        w->findChild<QLineEdit*>("TextCD0")->setText("4");
        w->findChild<QRadioButton*>("Option3")->setChecked(true);
        ButtonNamed(w, "OK")->click();
    });
    ShowSettings(run.g);
    EXPECT_EQ(run.g.Music.MusicFile[1], "one.mid");
    EXPECT_EQ(run.g.Music.MusicFile[2], "two.mid");
    EXPECT_EQ(run.g.Music.MusicTrack[0], 4);
    EXPECT_EQ(run.g.Music.MusicMode, 2);

    // Cancel must drop what was typed, so the file confirmed by the first OK remains.
    WhenModal([](QWidget* w) {
        w->findChild<QLineEdit*>("TextMidi1")->setText("gone.mid");
        ButtonNamed(w, "キャンセル")->click();
    });
    ShowSettings(run.g);
    EXPECT_EQ(run.g.Music.MusicFile[1], "one.mid");
}

} // namespace
} // namespace kestrum
