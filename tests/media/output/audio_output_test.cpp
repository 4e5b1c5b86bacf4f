// The real players on an audio output: a sound server with a null sink, which
// plays in real time and is heard by nobody. (This binary runs against a
// private server that the tests start and end.)
#include <gtest/gtest.h>

#include <QMediaDevices>

#include <chrono>

#include "../media_fixtures.h"
#include "shell/forms/media/wave_player.h"
#include "shell/music.h"
#include "shell/textfile.h"
#include "shell/wave_file.h"

namespace kestrum::media {
namespace {

using Clock = std::chrono::steady_clock;

using test::MsSince;

TEST(OnANullOutput, ThereIsAnOutput) {
    ASSERT_FALSE(QMediaDevices::audioOutputs().isEmpty());
}

TEST(OnANullOutput, AWaveReturnsWhenItHasPlayed) {
    test::TempFolder dir;
    test::WriteBytes(dir.Path / "a.wav", test::ToneWave(300));
    test::WriteBytes(dir.Path / "b.wav", test::ToneWave(120, 44100));
    WavePlayer player;
    for (const char* name : {"a.wav", "b.wav", "a.wav"}) {
        const auto start = Clock::now();
        player.Play((dir.Path / name).string(), 2000);
        const long long took = MsSince(start);
        EXPECT_EQ(player.LastOutcome(), WavePlayer::Outcome::Played) << name;
        const int length = name[0] == 'a' ? 300 : 120;
        EXPECT_GE(took, length) << name;
    }
}

TEST(OnANullOutput, AShippedSoundPlaysItsLength) {
    WavePlayer player;
    const std::string pipo6 = std::string(KESTRUM_SOURCE_DIR) + "/data/wav/PIPO6.WAV"; // 94 x 5 ms
    const std::string bytes = ReadFileBytes(pipo6, 1u << 20).value_or("");
    const auto wave = ParseWave({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(wave);
    const auto start = Clock::now();
    player.Play(pipo6, 470);
    EXPECT_EQ(player.LastOutcome(), WavePlayer::Outcome::Played);
    EXPECT_GE(MsSince(start), wave->LengthMs()) << "the game waits the sound's own length";
}

TEST(OnANullOutput, AMidiPieceLoopsOnTheOutput) {
    test::TempFolder dir;
    test::HostWithRealMusic host;
    Game g(host);
    host.Attach(g);
    test::WriteBytes(dir.Path / "stage.mid", test::ThreeNoteMidi());
    g.Music.MusicMode = 1;
    g.Music.MusicFile[4] = (dir.Path / "stage.mid").string();
    const auto start = Clock::now();
    PlayMusicFor(g, 4);
    ASSERT_TRUE(host.Control.IsPlaying());
    // The passes are counted, not timed: the piece keeps the output's time, and
    // a busy machine may be slow to tell the game; only a piece that never ends
    // runs into this deadline, far beyond the 1.5 s of music.
    ASSERT_TRUE(test::RunUntil([&] { return host.DoneCodes.size() >= 2; }, 60000)) << "the piece never ended";
    EXPECT_EQ(host.DoneCodes, (std::vector<int>{NotifySuccessful, NotifySuccessful}));
    EXPECT_GE(MsSince(start), 2 * 750); // the output plays it in real time
    EXPECT_TRUE(host.Control.IsPlaying());
    StopMusic(g);
    EXPECT_FALSE(host.Control.IsPlaying());
}

struct CdLoop : ::testing::Test {
    test::TempFolder dir;
    test::HostWithRealMusic host;
    Game g{host};
    // The (track, second) the control reported at each status update.
    std::vector<std::pair<int, int>> Seen;

    void SetUp() override {
        // What the game's handler sees, before it acts on it.
        QObject::connect(&host.Control, &MediaMusicControl::StatusUpdate, [this] {
            const std::int32_t p = host.Control.Position();
            Seen.emplace_back(p & 0xFF, ((p >> 8) & 0xFF) * 60 + ((p >> 16) & 0xFF));
        });
        host.Attach(g);
        host.Control.SetCdSource(test::WriteCdImage(dir.Path, {1.0, 1.0, 1.0}).string());
        g.Music.MusicMode = 1;
    }
    std::string Dump() const {
        std::string text;
        for (const auto& [track, second] : Seen)
            text += " " + std::to_string(track) + ":" + std::to_string(second);
        return text;
    }
    // Times the track being played was seen starting again.
    int Restarts(int track) const {
        int restarts = 0;
        for (std::size_t i = 1; i < Seen.size(); ++i)
            if (Seen[i].first == track && Seen[i - 1].first != track)
                ++restarts;
        return restarts;
    }
};

TEST_F(CdLoop, ATrackThatReachesItsEndStartsAgainNotTheNextOne) {
    g.Music.MusicTrack[0] = 2;
    PlayMusicFor(g, 0);
    ASSERT_TRUE(host.Control.IsPlaying());
    ASSERT_TRUE(test::RunUntil([&] { return Restarts(2) >= 1; }, 6000))
        << "track 2 never started again" << Dump();
    // The CD moved on to track 3 only for a moment before track 2 came back.
    int onThree = 0;
    for (const auto& [track, second] : Seen)
        onThree += track == 3;
    EXPECT_LE(onThree, 3);
    EXPECT_TRUE(host.Control.IsPlaying());
    EXPECT_EQ(g.Music.PlayingTrack, 2);
    StopMusic(g);
    EXPECT_FALSE(host.Control.IsPlaying());
}

TEST_F(CdLoop, TheLastTrackEndsTheDiscAndStartsAgain) {
    g.Music.MusicTrack[0] = 3;
    PlayMusicFor(g, 0);
    ASSERT_TRUE(host.Control.IsPlaying());
    // At the end of the disc the play ends; the game starts the track again
    // (through its Done event or its next status update, whichever comes first).
    const auto start = Clock::now();
    ASSERT_TRUE(test::RunUntil([&] { return Restarts(3) >= 1 || !host.DoneCodes.empty(); }, 6000)) << Dump();
    test::RunFor(200);
    EXPECT_TRUE(host.Control.IsPlaying());
    EXPECT_EQ(host.Control.Position() & 0xFF, 3);
    EXPECT_GT(MsSince(start), 900); // not before the track had played
    for (int code : host.DoneCodes)
        EXPECT_EQ(code, NotifySuccessful);
    StopMusic(g);
}

TEST_F(CdLoop, ATrackThatIsNotOnTheDiscPlaysNothing) {
    g.Music.MusicTrack[0] = 7;
    PlayMusicFor(g, 0);
    test::RunFor(400);
    EXPECT_GT(host.StatusUpdates, 3);
    EXPECT_FALSE(host.Control.IsPlaying()); // not track 1 instead
    StopMusic(g);
}

} // namespace
} // namespace kestrum::media
