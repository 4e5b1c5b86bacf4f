// The MIDI player, rendering into a wave file instead of the audio output.
#include <gtest/gtest.h>

#include <random>

#include "media_fixtures.h"
#include "shell/forms/media/midi_player.h"
#include "shell/music.h"
#include "shell/textfile.h"
#include "shell/wave_file.h"

namespace kestrum::media {
namespace {

long long RenderedMs(const std::filesystem::path& file) {
    const std::string bytes = ReadFileBytes(file, 64u << 20).value_or("");
    auto wave = ParseWave({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return wave ? wave->LengthMs() : -1;
}

TEST(MidiFiles, TellsAMidiFileFromOthers) {
    const auto good = test::ThreeNoteMidi();
    EXPECT_TRUE(LooksLikeMidiFile(good));
    auto shortTrack = good;
    shortTrack.resize(good.size() - 1); // the track chunk runs past the end
    EXPECT_FALSE(LooksLikeMidiFile(shortTrack));
    auto noTracks = good;
    noTracks[11] = 0;
    EXPECT_FALSE(LooksLikeMidiFile(noTracks));
    auto badFormat = good;
    badFormat[9] = 3;
    EXPECT_FALSE(LooksLikeMidiFile(badFormat));
    EXPECT_FALSE(LooksLikeMidiFile(test::ToneWave(10)));
    EXPECT_FALSE(LooksLikeMidiFile({}));
}

TEST(MidiFiles, TheSoundFontOfTheSystemIsFound) {
    // The set-up installs a General MIDI soundfont.
    EXPECT_FALSE(FindSoundFont().empty());
}

// Files whose chunks are in order but whose events are damaged get to the
// synthesiser: it must come through them, playing or failing, never crashing.
TEST(MidiFiles, DamagedEventsNeverBringThePlayerDown) {
    test::TempFolder dir;
    const std::string soundFont = FindSoundFont();
    ASSERT_FALSE(soundFont.empty());
    MidiPlayer player(soundFont, (dir.Path / "out.wav").string());
    const auto good = test::ThreeNoteMidi();
    std::mt19937 rng(11);
    int played = 0;
    for (int round = 0; round < 150; ++round) {
        auto file = good;
        const int hits = 1 + static_cast<int>(rng() % 8);
        for (int i = 0; i < hits; ++i)
            file[22 + rng() % (file.size() - 22)] = static_cast<std::uint8_t>(rng());
        test::WriteBytes(dir.Path / "damaged.mid", file);
        if (!player.Open((dir.Path / "damaged.mid").string()))
            continue;
        // Every other round as the game plays it, starting again at each end.
        if (player.Play(round % 2 == 0)) {
            ++played;
            for (int step = 0; step < 20 && player.Poll() == MidiPlayer::State::Playing; ++step) {
                player.RenderBlocks(500);
                player.TakePassEnds();
            }
        }
        player.Close();
    }
    EXPECT_GT(played, 0);
}

struct MidiLoop : ::testing::Test {
    test::TempFolder dir;
    test::HostWithRealMusic host;
    Game g{host};
    std::filesystem::path rendered = dir.Path / "rendered.wav";

    void SetUp() override {
        host.Control.SetMidiRenderFile(rendered.string());
        host.Attach(g);
        g.Music.MusicMode = 2; // CD first, but the slot has only a MIDI file
        g.Music.MusicFile[0] = (dir.Path / "centre.mid").string();
        test::WriteBytes(dir.Path / "centre.mid", test::ThreeNoteMidi());
    }
};

TEST_F(MidiLoop, APieceThatEndsStartsAgainFromItsBeginning) {
    PlayMusicFor(g, 0);
    ASSERT_EQ(host.Control.OpenDevice(), 1);
    ASSERT_TRUE(host.Control.IsPlaying());
    ASSERT_TRUE(test::RunUntil([&] { return host.DoneCodes.size() >= 1; }, 5000)) << "the piece never ended";
    EXPECT_EQ(host.DoneCodes[0], NotifySuccessful);
    // The Done event sent Prev and Play: the piece plays again from its start.
    EXPECT_TRUE(host.Control.IsPlaying());
    EXPECT_LT(host.Control.Position(), 100);
    ASSERT_TRUE(test::RunUntil([&] { return host.DoneCodes.size() >= 2; }, 5000))
        << "the second pass never ended";
    StopMusic(g);
    // Two whole passes went to the output, one after the other.
    EXPECT_GE(RenderedMs(rendered), 2 * 750);
}

// What the player makes of a looping piece, sample by sample: each pass
// follows the one before without a gap, whenever the game hears of the end.
TEST_F(MidiLoop, ThePassesFollowOneAnotherWithoutAGap) {
    constexpr int PieceMs = 750;
    test::WriteBytes(dir.Path / "centre.mid", test::OneNoteMidi(120, PieceMs));
    PlayMusicFor(g, 0);
    ASSERT_TRUE(test::RunUntil([&] { return host.DoneCodes.size() >= 4; }, 10000)) << "the piece never ended";
    StopMusic(g);
    int rate = 0;
    const std::vector<float> music = test::FirstChannel(rendered, rate);
    ASSERT_GT(rate, 0);
    const std::vector<double> gaps =
        test::GapsBetweenPasses(test::OnsetsMs(music, rate, 0.01f, 150), PieceMs);
    ASSERT_GE(gaps.size(), 3u);
    for (double gap : gaps)
        EXPECT_NEAR(gap, 0, 2);
}

// The piece goes on into its next pass by itself while the game hears of the
// end; should the game not play it again, it stops there, at its start.
TEST_F(MidiLoop, WhenTheGameDoesNotPlayItAgainThePieceStopsAtItsEnd) {
    QObject::disconnect(&host.Control, &MediaMusicControl::Done, nullptr, nullptr);
    std::vector<int> codes;
    QObject::connect(&host.Control, &MediaMusicControl::Done, [&](int code) { codes.push_back(code); });
    PlayMusicFor(g, 0);
    ASSERT_TRUE(test::RunUntil([&] { return !codes.empty(); }, 5000)) << "the piece never ended";
    test::RunFor(300);
    EXPECT_EQ(codes, std::vector<int>{NotifySuccessful});
    EXPECT_FALSE(host.Control.IsPlaying());
    EXPECT_EQ(host.Control.Position(), 0);
    StopMusic(g);
    // One pass went to the output, and no more of the next than a block.
    EXPECT_GE(RenderedMs(rendered), 750);
    EXPECT_LT(RenderedMs(rendered), 800);
}

// A piece of no length at all plays nothing; its end is a failure, after
// which the game asks for no more news of it.
TEST_F(MidiLoop, APieceOfNoLengthFails) {
    test::WriteBytes(dir.Path / "centre.mid", test::OneNoteMidi(0, 0));
    PlayMusicFor(g, 0);
    ASSERT_TRUE(test::RunUntil([&] { return !host.DoneCodes.empty(); }, 5000)) << "no end was told";
    test::RunFor(300);
    EXPECT_EQ(host.DoneCodes, std::vector<int>{NotifyFailure});
    EXPECT_FALSE(host.Control.IsPlaying());
}

TEST_F(MidiLoop, StopMusicEndsThePieceForGood) {
    PlayMusicFor(g, 0);
    ASSERT_TRUE(host.Control.IsPlaying());
    StopMusic(g);
    EXPECT_FALSE(host.Control.IsPlaying());
    EXPECT_EQ(host.Control.OpenDevice(), 0);
    test::RunFor(300);
    EXPECT_TRUE(host.DoneCodes.empty());
}

TEST_F(MidiLoop, NoFileABrokenFileOrNoSoundFontPlayNothing) {
    test::WriteBytes(dir.Path / "broken.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 9, 0, 96});
    test::WriteBytes(dir.Path / "image.mid", test::ToneWave(20));
    for (const std::string name : {"missing.mid", "broken.mid", "image.mid", ""}) {
        PlayMidi(g, name.empty() ? name : (dir.Path / name).string());
        EXPECT_EQ(host.Control.OpenDevice(), 0) << name;
        EXPECT_FALSE(host.Control.IsPlaying()) << name;
    }
    host.Control.SetSoundFont((dir.Path / "none.sf2").string());
    PlayMusicFor(g, 0);
    EXPECT_FALSE(host.Control.IsPlaying());
    test::RunFor(200);
    EXPECT_TRUE(host.DoneCodes.empty());
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(MidiLoop, ARelativeNameIsReadFromTheProgramFolder) {
    host.Control.SetProgramFolder(dir.Path.string());
    g.Music.MusicFile[3] = "centre.mid";
    PlayMusicFor(g, 3);
    EXPECT_EQ(host.Control.OpenDevice(), 1);
}

} // namespace
} // namespace kestrum::media
