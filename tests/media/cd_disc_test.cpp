// Audio CDs read from a disc image; without an audio output nothing plays and
// nothing goes wrong.
#include <gtest/gtest.h>

#include "media_fixtures.h"
#include "shell/forms/media/cd_disc.h"
#include "shell/music.h"

namespace kestrum::media {
namespace {

// At 75 sectors a second, track 1 fills sectors 0 to 74 and track 2, two seconds long, fills 75 to
// 224.
TEST(CdDisc, ReadsTheTracksOfAnImage) {
    test::TempFolder dir;
    auto disc = CdDisc::Open(test::WriteCdImage(dir.Path, {1.0, 2.0}).string());
    ASSERT_TRUE(disc);
    ASSERT_EQ(disc->Tracks().size(), 2u);
    const CdTrack* two = disc->AudioTrack(2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->FirstLsn, 75);
    EXPECT_EQ(two->LastLsn, 224);
    // Counting from track 1, the last audio sector is that of the following track, 224 and not 74.
    EXPECT_EQ(disc->LastAudioLsnFrom(*disc->AudioTrack(1)), 224);
    EXPECT_EQ(disc->TrackAt(80)->Number, 2);
    EXPECT_EQ(disc->AudioTrack(3), nullptr);
    std::vector<char> sector(CdSectorBytes);
    EXPECT_TRUE(disc->ReadAudio(75, 1, sector.data()));
}

TEST(CdDisc, NoDriveOrNoDiscOpensNothing) {
    test::TempFolder dir;
    EXPECT_FALSE(CdDisc::Open("/nonexistent/kestrum-drive"));
    // This cue file exists but names no track, which fails differently from a path that is not
    // there.
    test::WriteBytes(dir.Path / "empty.cue", {});
    EXPECT_FALSE(CdDisc::Open((dir.Path / "empty.cue").string()));
}

TEST(CdDisc, WithoutAnOutputATrackPlaysNothingAndNothingBreaks) {
    test::TempFolder dir;
    test::HostWithRealMusic host;
    Game g(host);
    host.Attach(g);
    // Takes the place of the missing drive that the host's constructor sets.
    host.Control.SetCdSource(test::WriteCdImage(dir.Path, {0.5, 0.5}).string());
    g.Music.MusicMode = 1; // MIDI first, but the slot has only a CD track
    g.Music.MusicTrack[0] = 1;
    PlayMusicFor(g, 0);
    EXPECT_EQ(host.Control.OpenDevice(), 2);
    EXPECT_EQ(g.Music.PlayingTrack, 1);
    test::RunFor(300);
    EXPECT_FALSE(host.Control.IsPlaying());
    // Status updates keep coming while the device is open, even though nothing plays.
    EXPECT_GT(host.StatusUpdates, 2);
    // The low byte of the position is the track number.
    EXPECT_EQ(host.Control.Position() & 0xFF, 1);
    StopMusic(g);
    EXPECT_EQ(host.Control.OpenDevice(), 0);
}

TEST(CdDisc, WithNoDriveTheGameGoesOnWithoutMusic) {
    test::HostWithRealMusic host; // its drive does not exist
    Game g(host);
    host.Attach(g);
    PlayCdTrack(g, 2);
    EXPECT_EQ(host.Control.OpenDevice(), 0);
    // Leaves time for a late event, so that the zero counts below mean something.
    test::RunFor(200);
    EXPECT_EQ(host.StatusUpdates, 0);
    EXPECT_TRUE(host.DoneCodes.empty());
}

} // namespace
} // namespace kestrum::media
