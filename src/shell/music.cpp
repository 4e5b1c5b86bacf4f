#include "shell/music.h"

#include "shell/game.h"

namespace kestrum {

void PlayMusicFor(Game& g, int slot) {
    StopMusic(g);
    g.Music.PlayingSlot = static_cast<std::int16_t>(slot);
    if (slot < 0 || slot >= static_cast<int>(g.Music.MusicFile.size()))
        return;
    const std::string& file = g.Music.MusicFile[slot];
    const std::int16_t track = g.Music.MusicTrack[slot];
    switch (g.Music.MusicMode) {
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
    if ((position & 0xFF) != g.Music.PlayingTrack) {
        mci.Command("Prev");
        mci.Command("Play");
    }
}

} // namespace kestrum
