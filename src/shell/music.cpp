/*
 * Picks the music source for a slot and drives the one music control through its close, open and
 * play commands. PlayMusicFor clears what was running, records the slot and hands over to PlayMidi
 * or PlayCdTrack. Looping is event driven: MMControl1Done replays a piece after a successful end,
 * while MMControl1StatusUpdate compares the CD position with PlayingTrack. Both rely on the notify
 * flag and update interval that the play functions set and StopMusic clears.
 */
#include "shell/music.h"

#include "shell/game.h"

namespace kestrum {

const std::array<const char*, 21>& ShippedMusic() {
    static const std::array<const char*, 21> files = {
        "music/centre.mid",     // the centre
        "music/island.mid",     // stage 1
        "music/journey.mid",    // stage 2
        "music/journey.mid",    // stage 3
        "music/journey.mid",    // stage 4
        "music/journey.mid",    // stage 5
        "music/palace.mid",     // stage 6
        "music/palace.mid",     // stage 7
        "music/palace.mid",     // stage 8
        "music/palace.mid",     // stage 9
        "music/trial.mid",      // stage 10
        "music/hills.mid",      // stage 11
        "music/hills.mid",      // stage 12
        "music/trial.mid",      // stage 13
        "",                     // stage 14, which has no board
        "music/panic.mid",      // stage 15
        "music/tower.mid",      // stage 16
        "music/workshop.mid",   // stage 17
        "music/workshop.mid",   // stage 18
        "music/workshop.mid",   // stage 19
        "music/deep_tower.mid", // stage 20
    };
    return files;
}

void ShippedMusicSettings(MusicSettings& m) {
    m.MusicMode = 1;
    for (std::size_t slot = 0; slot < m.MusicFile.size(); ++slot)
        m.MusicFile[slot] = ShippedMusic()[slot];
    m.MusicTrack.fill(0);
}

void PlayMusicFor(Game& g, int slot) {
    StopMusic(g);
    // StopMusic resets PlayingSlot to -1, so the new slot has to be recorded after it.
    g.Music.PlayingSlot = static_cast<std::int16_t>(slot);
    if (slot < 0 || slot >= static_cast<int>(g.Music.MusicFile.size()))
        return;
    const std::string& file = g.Music.MusicFile[slot];
    const std::int16_t track = g.Music.MusicTrack[slot];
    switch (g.Music.MusicMode) {
    // With no file and track 0, PlayCdTrack only closes the control, so such a slot stays silent;
    // mode 2 reaches the same silence through PlayMidi.
    case 1:
        if (file.empty())
            PlayCdTrack(g, track);
        else
            PlayMidi(g, file);
        break;
    case 2:
        if (track != 0)
            PlayCdTrack(g, track);
        else
            PlayMidi(g, file);
        break;
    default:
        break;
    }
}

void PlayMidi(Game& g, const std::string& file) {
    MusicControl& mci = g.host.MMControl1();
    // A MIDI piece is looped by the done event alone, so the periodic updates, which compare CD
    // tracks, stay off.
    mci.SetUpdateInterval(0);
    if (file.empty()) {
        mci.SetNotify(false);
        mci.Command("Close");
        return;
    }
    mci.SetNotify(true);
    mci.SetShareable(false);
    mci.Command("Close");
    mci.SetDeviceType("Sequencer");
    mci.SetFileName(file);
    mci.Command("Open");
    mci.Command("Prev");
    mci.Command("Play");
}

void PlayCdTrack(Game& g, std::int16_t track) {
    MusicControl& mci = g.host.MMControl1();
    if (track == 0) {
        mci.SetUpdateInterval(0);
        mci.SetNotify(false);
        mci.Command("Close");
        return;
    }
    mci.SetNotify(true);
    mci.SetShareable(false);
    mci.SetUpdateInterval(50);
    mci.Command("Stop");
    mci.Command("Close");
    mci.SetDeviceType("CDAudio");
    mci.SetFileName("");
    mci.Command("Open");
    mci.Command("Stop");
    // Set before SetFrom: TMSF keeps the track in the lowest byte, so a plain track number is a
    // valid start position and the status update can mask the track back out.
    mci.SetTimeFormat(TimeFormatTmsf);
    mci.SetFrom(track);
    mci.Command("Play");
    g.Music.PlayingTrack = track;
}

void StopMusic(Game& g) {
    MusicControl& mci = g.host.MMControl1();
    mci.SetUpdateInterval(0);
    mci.SetNotify(false);
    mci.Command("Stop");
    mci.Command("Close");
    g.Music.PlayingTrack = 0;
    g.Music.PlayingSlot = -1;
}

void MMControl1Done(Game& g, int notifyCode) {
    MusicControl& mci = g.host.MMControl1();
    if (notifyCode == NotifySuccessful) {
        mci.Command("Prev");
        mci.Command("Play");
    } else {
        mci.SetNotify(false);
    }
}

void MMControl1StatusUpdate(Game& g) {
    MusicControl& mci = g.host.MMControl1();
    const std::int32_t position = mci.Position();
    // While track 3 plays, a low byte of 3 changes nothing; a low byte of 4 means the CD has run
    // on, and the restart commands follow.
    if ((position & 0xFF) != g.Music.PlayingTrack) {
        mci.Command("Prev");
        mci.Command("Play");
    }
}

} // namespace kestrum
