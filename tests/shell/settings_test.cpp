/*
 * Puts a player's settings through a real config.dat and through a scripted settings window, then
 * checks the game's fields, the file's text and the messages. The reading tests write lines with
 * SavePlayerText and load them with LoadSettings; the window tests queue a callback in
 * host.ConfigAnswers, which edits the window while ShowSettings runs. The file has four lines for
 * wait unit, sound, drag info and music mode, then one for each music slot, so slot n stands on
 * line n + 4, counted from 0. The tests of a missing file and of Cancel need a player folder that
 * starts without config.dat.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "playerdata/player_files.h"
#include "playerdata/player_fixture.h"
#include "playerdata/progress_slots.h"
#include "shell/music.h"

namespace kestrum::test {
namespace {

class SettingsTest : public PlayerFixture {
  protected:
    std::filesystem::path File() const { return g.PlayerPath / "config.dat"; }
    // Gives wait unit 7, sound off, drag info on and music mode 1, then the slots. The number of
    // slots decides the kind of file: 21 make the full 25 lines, 17 make 21, and 5 make 9, which
    // counts as cut short. Name and track both carry the slot's number, so a value read into the
    // wrong slot shows.
    std::vector<std::string> MusicLines(int slots) {
        std::vector<std::string> lines{" 7 ", "0", "1", " 1 "};
        for (int s = 0; s < slots; ++s)
            lines.push_back("s" + std::to_string(s) + ".mid, " + std::to_string(s) + " ");
        return lines;
    }
};

// Numbers are written with a blank on either side, and a minus sign takes the place of the front
// one: track 3 ends as ", 3 " and track -1 as ",-1 ". An empty slot still takes a line, which
// keeps the later slots in their places.
TEST_F(SettingsTest, TheFileHoldsTwentyFiveLinesAsWritten) {
    g.Music.MusicMode = 2;
    g.Music.MusicFile[0] = "C:\\bgm\\center.mid";
    g.Music.MusicTrack[0] = 3;
    g.Music.MusicTrack[20] = -1;
    ASSERT_TRUE(SaveSettings(g));
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], " 5 ");
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[2], "0");
    EXPECT_EQ(lines[3], " 2 ");
    EXPECT_EQ(lines[4], "C:\\bgm\\center.mid, 3 ");
    EXPECT_EQ(lines[5], ", 0 ");
    EXPECT_EQ(lines[24], ",-1 ");
}

// With 17 slots the file ends at slot 16, a length that passes without a message. Slot 18 is
// filled beforehand to show that loading does not clear the slots the file never reaches.
TEST_F(SettingsTest, AnEarlierVersionsFileLeavesTheLastSlotsAsTheyWere) {
    g.Music.MusicFile[18] = "kept.mid";
    ASSERT_TRUE(SavePlayerText(g, File(), MusicLines(17)));
    LoadSettings(g);
    EXPECT_TRUE(host.Messages.empty()) << Messages();
    EXPECT_EQ(g.WaitUnit, 7);
    EXPECT_FALSE(g.SoundOn);
    EXPECT_TRUE(g.DragInfo);
    EXPECT_EQ(g.Music.MusicFile[16], "s16.mid");
    EXPECT_EQ(g.Music.MusicTrack[16], 16);
    EXPECT_EQ(g.Music.MusicFile[18], "kept.mid");
}

// The wait unit is held to 1 to 100 and the track to 0 to 99, so -300 becomes 1, 32767 becomes 100
// and track 200 becomes 99. A wait unit without a number, "abc", ends at the lower bound. The last
// comma parts name from track, since a name may hold commas itself: "a,b.mid, 2" gives a,b.mid and
// 2.
TEST_F(SettingsTest, ReadingHoldsEveryValueToWhatTheGameCanUse) {
    struct Case {
        std::string Line0, Music;
        std::int16_t Wait;
        std::string File;
        std::int16_t Track;
    };
    for (const Case& c :
         {Case{"-300", "a,b.mid, 2", 1, "a,b.mid", 2}, Case{"32767", "  x.mid,200", 100, "x.mid", 99},
          Case{"abc", "y.mid,-5", 1, "y.mid", 0}, Case{" 12 ", ",", 12, "", 0}}) {
        auto lines = MusicLines(21);
        lines[0] = c.Line0;
        lines[4] = c.Music;
        ASSERT_TRUE(SavePlayerText(g, File(), lines));
        LoadSettings(g);
        EXPECT_EQ(g.WaitUnit, c.Wait) << c.Line0;
        EXPECT_EQ(g.Music.MusicFile[0], c.File) << c.Music;
        EXPECT_EQ(g.Music.MusicTrack[0], c.Track) << c.Music;
    }
    EXPECT_TRUE(host.Messages.empty()) << Messages();
}

TEST_F(SettingsTest, TheSwitchLinesAreOnOnlyForOne) {
    for (const std::string& line : {"1", " 1 ", "0", "2", "-1", "x"}) {
        auto lines = MusicLines(21);
        lines[1] = line;
        lines[2] = line;
        ASSERT_TRUE(SavePlayerText(g, File(), lines));
        // Blanks around the digit do not matter, but any other number does: 2 and -1 are off, just
        // like text.
        const bool on = line == "1" || line == " 1 ";
        g.SoundOn = g.DragInfo = !on; // the file must change them
        LoadSettings(g);
        EXPECT_EQ(g.SoundOn, on) << "sound \"" << line << "\"";
        EXPECT_EQ(g.DragInfo, on) << "square descriptions \"" << line << "\"";
    }
    EXPECT_TRUE(host.Messages.empty()) << Messages();
}

TEST_F(SettingsTest, AMissingOrShortFileIsToldAndGivesWhatCanBeHad) {
    g.WaitUnit = 40;
    LoadSettings(g);
    EXPECT_EQ(g.WaitUnit, 5);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("config.dat"), std::string::npos);
    host.Messages.clear();
    ASSERT_TRUE(SavePlayerText(g, File(), MusicLines(5)));
    LoadSettings(g);
    EXPECT_EQ(g.WaitUnit, 7);
    EXPECT_EQ(g.Music.MusicFile[4], "s4.mid");
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("config.dat.2026-12-21"), std::string::npos) << Messages();
}

TEST_F(SettingsTest, OkTakesTheWindowOverSavesAndPlaysTheCentresMusic) {
    g.Prog.StageOpen[2] = true;
    g.Prog.StageOpen[17] = true;
    host.ConfigAnswers.push_back([](ConfigWindow& w) {
        w.MusicMode = 2;
        w.Cd[0] = "3";
        w.Midi[2] = "two.mid";
        // The track is typed as text and its leading digits count, so this becomes 12.
        w.Cd[17] = "12abc";
        w.WaitText = "9";
        w.SoundOn = false;
        w.DeckLimitOn = true; // hidden: no effect
    });
    ShowSettings(g);
    ASSERT_EQ(host.ConfigsShown.size(), 1u);
    const ConfigWindow& shown = host.ConfigsShown[0];
    EXPECT_EQ(shown.WaitText, "5");
    EXPECT_EQ(shown.ComboSlots, (std::vector<int>{1, 2, 17}));
    // StageNames runs parallel to ComboSlots: index 1 belongs to the second listed slot, which is
    // stage 2 and not stage 1.
    EXPECT_EQ(shown.StageNames[1], g.Stages[2].StageName);
    EXPECT_FALSE(shown.DeckLimitShown);
    EXPECT_EQ(g.Music.MusicMode, 2);
    EXPECT_EQ(g.Music.MusicTrack[0], 3);
    EXPECT_EQ(g.Music.MusicFile[2], "two.mid");
    EXPECT_EQ(g.Music.MusicTrack[17], 12);
    EXPECT_EQ(g.WaitUnit, 9);
    EXPECT_EQ(g.Prog.Progress[ProgressSlot::DeckSizeRule], 0);
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[3], " 2 ");
    EXPECT_EQ(lines[4], ", 3 ");
    // The centre's music: slot 0's CD track, as CD first asks.
    EXPECT_NE(std::find(host.Music.Log.begin(), host.Music.Log.end(), "DeviceType=CDAudio"),
              host.Music.Log.end());
}

// A new player hears the music that ships: MIDI first, a piece of the
// program folder's music/ in the centre's slot and in every stage's but the
// one without a board, each piece in some slot. A file the player types in
// the window replaces the piece, and stays when the settings are read again.
TEST_F(SettingsTest, ANewPlayerHasTheShippedMusicUntilChoosingOther) {
    DefaultSettings(g);
    EXPECT_EQ(g.Music.MusicMode, 1);
    const auto data = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
    // Gathers the pieces the slots use, so that the folder can be checked the other way round: a
    // file in music/ that no slot names fails the test.
    std::set<std::string> named;
    for (int slot = 0; slot <= 20; ++slot) {
        const std::string& file = g.Music.MusicFile[slot];
        EXPECT_EQ(g.Music.MusicTrack[slot], 0) << slot;
        // This slot has to be left out before the file check, because an empty name joined to data
        // gives the folder itself, which is no regular file.
        if (slot == 14) {
            EXPECT_EQ(file, "") << "the stage without a board";
            continue;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(data / file)) << slot << ": " << file;
        named.insert(file);
    }
    EXPECT_GE(named.size(), 8u);
    for (const auto& piece : std::filesystem::directory_iterator(data / "music"))
        EXPECT_TRUE(named.count("music/" + piece.path().filename().string())) << piece.path();
    for (int stage = 1; stage <= 20; ++stage)
        EXPECT_NE(g.Music.MusicFile[stage], g.Music.MusicFile[0]) << "the centre has a piece of its own";

    PlayMusicFor(g, 0);
    EXPECT_NE(std::find(host.Music.Log.begin(), host.Music.Log.end(), "FileName=music/centre.mid"),
              host.Music.Log.end());

    host.ConfigAnswers.push_back([](ConfigWindow& w) { w.Midi[0] = "/home/hanako/mine.mid"; });
    ShowSettings(g);
    // Emptying the slots first proves that what follows comes from config.dat: the typed name in
    // slot 0, and in slot 3 the shipped piece, which was saved along with it.
    g.Music.MusicFile.fill("");
    LoadSettings(g);
    EXPECT_TRUE(host.Messages.empty()) << Messages();
    EXPECT_EQ(g.Music.MusicMode, 1);
    EXPECT_EQ(g.Music.MusicFile[0], "/home/hanako/mine.mid");
    EXPECT_EQ(g.Music.MusicFile[3], ShippedMusic()[3]);
}

// Ticked stands for rule 3 and unticked for rule 4, so unticking takes 3 to 4 and ticking takes 4
// to 3. Rules 5 and 2 hide the switch, and 5 stays 5 even with the box ticked.
TEST_F(SettingsTest, TheDeckLimitSwitchDecidesOnlyWhenShown) {
    struct Case {
        std::int16_t Rule;
        bool Checked;
        bool Shown;
        std::int16_t After;
    };
    for (const Case& c : {Case{3, false, true, 4}, Case{4, true, true, 3}, Case{5, true, false, 5},
                          Case{2, false, false, 2}}) {
        g.Prog.Progress[ProgressSlot::DeckSizeRule] = c.Rule;
        host.ConfigAnswers.push_back([c](ConfigWindow& w) { w.DeckLimitOn = c.Checked; });
        ShowSettings(g);
        EXPECT_EQ(host.ConfigsShown.back().DeckLimitShown, c.Shown) << c.Rule;
        EXPECT_EQ(host.ConfigsShown.back().DeckLimitOn, c.Rule == 3) << c.Rule;
        EXPECT_EQ(g.Prog.Progress[ProgressSlot::DeckSizeRule], c.After) << c.Rule;
    }
}

// The refusal happens inside one ShowSettings call, which opens the window a second time; hence
// two callbacks and one message. The second must change the name, or the window would be refused
// again.
TEST_F(SettingsTest, AFileNameTheSettingsCannotHoldIsRefusedInTheWindow) {
    host.ConfigAnswers.push_back([](ConfigWindow& w) { w.Midi[3] = "música.mid"; });
    host.ConfigAnswers.push_back([](ConfigWindow& w) {
        EXPECT_EQ(w.Midi[3], "música.mid") << "the window comes back as it was left";
        w.Midi[3] = "musica.mid";
    });
    ShowSettings(g);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("música.mid"), std::string::npos);
    EXPECT_EQ(g.Music.MusicFile[3], "musica.mid");
    EXPECT_EQ(Lines(File())[7], "musica.mid, 0 ");
}

TEST_F(SettingsTest, CancelChangesNothing) {
    host.ConfigAnswers.push_back(std::nullopt);
    ShowSettings(g);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(g.WaitUnit, 5);
    // The music player gets its Close even though the window was cancelled.
    EXPECT_NE(std::find(host.Music.Log.begin(), host.Music.Log.end(), "Close"), host.Music.Log.end());
}

} // namespace
} // namespace kestrum::test
