/*
 * Checks the music by the exact sequence of settings and commands sent to the media control, which
 * the scripted host writes to a log. The helpers build the expected sequences for a stop, a MIDI
 * file and a CD track, and After joins them. PlayMusicFor stops first and then picks a source by
 * mode and slot; the two MMControl1 handlers keep a piece repeating. The last test runs the whole
 * mode loop and follows the music from the centre to a stage, back and to the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "play/stage_program.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/startup.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

using Log = std::vector<std::string>;

// The interval and the notification are switched off before the stop, so that stopping does not
// set off the handlers that start a piece again.
const Log StopLog = {"UpdateInterval=0", "Notify=0", "Stop", "Close"};

Log After(const Log& head, const Log& tail) {
    Log all = head;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// Notify=1 asks to be told when the piece ends, which is what lets it repeat. The interval is 0
// because no position is watched for a file.
Log MidiLog(const std::string& file) {
    return {"UpdateInterval=0", "Notify=1", "Shareable=0", "Close", "DeviceType=Sequencer",
            "FileName=" + file, "Open",     "Prev",        "Play"};
}

// Here the interval is 50: the position is checked regularly so that the next track on the disc
// can be noticed.
Log CdLog(int track) {
    return {"Notify=1",
            "Shareable=0",
            "UpdateInterval=50",
            "Stop",
            "Close",
            "DeviceType=CDAudio",
            "FileName=",
            "Open",
            "Stop",
            "TimeFormat=10",
            "From=" + std::to_string(track),
            "Play"};
}

// Each player closes the control when the slot has nothing for it.
const Log Closed = {"UpdateInterval=0", "Notify=0", "Close"};

// The host comes first because the game is built with it.
struct MusicFixture : ::testing::Test {
    test::ScriptedHost host;
    Game g{host};
};

TEST_F(MusicFixture, PlayMidiOpensTheSequencerAndPlaysFromTheStart) {
    PlayMidi(g, "/home/player/centre.mid");
    EXPECT_EQ(host.Music.Log, MidiLog("/home/player/centre.mid"));
}

TEST_F(MusicFixture, PlayMidiWithNoFileOnlyCloses) {
    PlayMidi(g, "");
    EXPECT_EQ(host.Music.Log, Closed);
}

TEST_F(MusicFixture, PlayCdTrackPlaysTheTrackAndRemembersIt) {
    PlayCdTrack(g, 7);
    EXPECT_EQ(host.Music.Log, CdLog(7));
    EXPECT_EQ(g.Music.PlayingTrack, 7);
}

TEST_F(MusicFixture, PlayCdTrackZeroOnlyCloses) {
    // A track number from earlier, to show that closing for an empty slot leaves it as it was;
    // StopMusic is what sets it to 0.
    g.Music.PlayingTrack = 4;
    PlayCdTrack(g, 0);
    EXPECT_EQ(host.Music.Log, Closed);
    EXPECT_EQ(g.Music.PlayingTrack, 4);
}

TEST_F(MusicFixture, StopMusicStopsClosesAndForgetsTheTrack) {
    g.Music.PlayingTrack = 3;
    StopMusic(g);
    EXPECT_EQ(host.Music.Log, StopLog);
    EXPECT_EQ(g.Music.PlayingTrack, 0);
}

// What PlayMusicFor sends after its StopMusic, for each mode and what the slot
// holds.
struct SlotCase {
    const char* Name;
    std::int16_t Mode;
    const char* File;
    std::int16_t Track;
    Log Sent;
    std::int16_t PlayingTrack;
    friend void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.Name; }
};

class PlayMusicForTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(PlayMusicForTest, ChoosesTheSourceOfTheMode) {
    const SlotCase& c = GetParam();
    test::ScriptedHost host;
    Game g(host);
    g.Music.MusicMode = c.Mode;
    g.Music.MusicFile[5] = c.File;
    g.Music.MusicTrack[5] = c.Track;
    // A value that no case expects, so a track that was not reset or replaced is noticed.
    g.Music.PlayingTrack = 9;
    PlayMusicFor(g, 5);
    EXPECT_EQ(host.Music.Log, After(StopLog, c.Sent));
    EXPECT_EQ(g.Music.PlayingTrack, c.PlayingTrack);
}

// Mode 0 is silent even with both sources present. Mode 1 takes the file and falls back to the
// track, mode 2 the other way round. With neither, the control is still closed. PlayingTrack ends
// as the track for a CD and as 0 otherwise.
INSTANTIATE_TEST_SUITE_P(Modes, PlayMusicForTest,
                         ::testing::Values(SlotCase{"Off", 0, "a.mid", 3, {}, 0},
                                           SlotCase{"MidiFirstBoth", 1, "a.mid", 3, MidiLog("a.mid"), 0},
                                           SlotCase{"MidiFirstOnlyCd", 1, "", 3, CdLog(3), 3},
                                           SlotCase{"MidiFirstOnlyMidi", 1, "a.mid", 0, MidiLog("a.mid"), 0},
                                           SlotCase{"MidiFirstNeither", 1, "", 0, Closed, 0},
                                           SlotCase{"CdFirstBoth", 2, "a.mid", 3, CdLog(3), 3},
                                           SlotCase{"CdFirstOnlyMidi", 2, "a.mid", 0, MidiLog("a.mid"), 0},
                                           SlotCase{"CdFirstOnlyCd", 2, "", 3, CdLog(3), 3},
                                           SlotCase{"CdFirstNeither", 2, "", 0, Closed, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MusicFixture, PlayMusicForTakesTheSlotAsked) {
    g.Music.MusicMode = 1;
    // Slots 0 and 20 are the first and the last.
    g.Music.MusicFile[0] = "centre.mid";
    g.Music.MusicFile[20] = "tower.mid";
    PlayMusicFor(g, 20);
    EXPECT_EQ(host.Music.Log, After(StopLog, MidiLog("tower.mid")));
    host.Music.Log.clear();
    PlayMusicFor(g, 0);
    EXPECT_EQ(host.Music.Log, After(StopLog, MidiLog("centre.mid")));
}

TEST_F(MusicFixture, PlayMusicForOutsideTheSlotsOnlyStops) {
    g.Music.MusicMode = 1;
    // Each slot has a file, so a wrong index that was forced into the range would start music and
    // show up in the log.
    g.Music.MusicFile.fill("a.mid");
    PlayMusicFor(g, 21);
    PlayMusicFor(g, -1);
    EXPECT_EQ(host.Music.Log, After(StopLog, StopLog));
}

TEST_F(MusicFixture, DoneSuccessfulStartsThePieceAgain) {
    // Going back and playing again is what makes a file repeat when it has reached its end.
    MMControl1Done(g, NotifySuccessful);
    EXPECT_EQ(host.Music.Log, (Log{"Prev", "Play"}));
}

TEST_F(MusicFixture, DoneWithAnyOtherCodeTurnsTheNotificationOff) {
    // After any of these codes the piece must not start again, and no further notice is wanted.
    for (int code : {2, 4, 8, 0}) {
        host.Music.Log.clear();
        MMControl1Done(g, code);
        EXPECT_EQ(host.Music.Log, (Log{"Notify=0"})) << code;
    }
}

TEST_F(MusicFixture, StatusUpdateOnTheSameTrackLeavesItPlaying) {
    PlayCdTrack(g, 4);
    host.Music.Log.clear();
    // Track 4 at 3:25 frame 60: the track is the low byte.
    host.Music.PositionNow = 4 | (3 << 8) | (25 << 16) | (60 << 24);
    // Only the position is read. Comparing the whole number with the track would restart the music
    // at each update, since the time in the higher bytes keeps changing.
    MMControl1StatusUpdate(g);
    EXPECT_EQ(host.Music.Log, (Log{"Position?"}));
}

TEST_F(MusicFixture, StatusUpdateOnTheNextTrackStartsTheTrackAgain) {
    PlayCdTrack(g, 4);
    host.Music.Log.clear();
    // The low byte is 5 while PlayingTrack is 4: the disc has run on into the next track, so the
    // wanted one is started again.
    host.Music.PositionNow = 5 | (0 << 8) | (0 << 16) | (3 << 24);
    MMControl1StatusUpdate(g);
    EXPECT_EQ(host.Music.Log, (Log{"Position?", "Prev", "Play"}));
}

// The centre plays its own music each time it is shown; a stage's music (set
// going by the stage entrance) stops when the stage ends, and all music stops
// when the program ends. The stage is one that sets up, so that it is played
// and ends by a deck-out.
struct MusicOfTheModeLoop : MusicFixture {
    MusicOfTheModeLoop() {
        LoadCards(g);
        g.Play.StageNo = 1;
        // Thirty dice fill the deck the stage is played with.
        for (int i = 0; i < 30; ++i)
            g.Play.PlayDeckList[i] = Card::NormalDice;
    }
    test::StageProgram program{g};
};

TEST_F(MusicOfTheModeLoop, TheModeLoopStartsAndStopsTheMusic) {
    g.Music.MusicMode = 1;
    g.Music.MusicFile[0] = "centre.mid";
    g.Music.MusicFile[5] = "stage.mid";
    // Copies of the log taken inside the callbacks, since later steps add to it or clear it.
    Log seen, inStage;
    host.CentreActions.push_back([&] {
        // Saved and then cleared, so the log from here on begins with the stage's music.
        seen = host.Music.Log;
        host.Music.Log.clear();
        PlayMusicFor(g, 5); // the stage entrance
        // Mode 1 sends the loop on to the stage, and the 3 set there brings it back to the centre.
        g.GameMode = 1;
    });
    host.StageActions.push_back([&] {
        inStage = host.Music.Log;
        g.GameMode = 3; // deck-out
    });
    // The second visit to the centre ends the loop; without it the loop would go on to a visit
    // that has no action prepared.
    host.CentreActions.push_back([&] { g.GameMode = -1; });
    RunModeLoop(g);
    EXPECT_EQ(seen, After(StopLog, MidiLog("centre.mid")));
    // The stage was set up and played to the stage's own music.
    EXPECT_EQ(inStage, After(StopLog, MidiLog("stage.mid")));
    // Two stops follow each other between the stage and the centre: one because the stage ended,
    // the other because PlayMusicFor stops before it plays.
    Log expected = After(StopLog, MidiLog("stage.mid"));
    expected = After(expected, StopLog);                               // the stage ended
    expected = After(expected, After(StopLog, MidiLog("centre.mid"))); // the centre again
    expected = After(expected, StopLog);                               // the end of the program
    EXPECT_EQ(host.Music.Log, expected);
}

} // namespace
} // namespace kestrum
