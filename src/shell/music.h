// Background music: a MIDI file or a track of an audio CD per music slot (slot 0
// the centre, 1..20 the stages), played in a loop through the music control of
// the start window. The control plays; these rules decide what and when, and
// restart a piece that has ended.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrum {

struct Game;
struct MusicSettings;

// The music that ships in the program folder's music/ (names relative to the
// program folder), by slot: the centre's piece, then one for each kind of
// stage. Slot 14, the stage without a board, has none.
const std::array<const char*, 21>& ShippedMusic();

// The music of a new player: MIDI first ("Midi優先"), the shipped pieces in
// every slot and no CD tracks, until the player chooses otherwise.
void ShippedMusicSettings(MusicSettings& m);

// Stops any music, then starts the music of a slot as the player's settings
// choose: MusicMode 1 prefers the slot's MIDI file, 2 its CD track; either
// falls back to the other source when the slot has none of its own; 0 plays
// nothing. A slot outside 0..20 only stops the music.
void PlayMusicFor(Game& g, int slot);

// Plays a MIDI file from its start, to be restarted when it ends. An empty
// name only closes the control.
void PlayMidi(Game& g, const std::string& file);

// Plays a track of the audio CD, to be restarted when the CD moves on to the
// next track. Track 0 only closes the control.
void PlayCdTrack(Game& g, std::int16_t track);

// Stops and closes the music control; no CD track is playing any more.
void StopMusic(Game& g);

// Done event of the music control: a piece that ended successfully starts
// again from its beginning; any other end turns the notification off.
void MMControl1Done(Game& g, int notifyCode);

// StatusUpdate event of the music control (every 50 ms while a CD track
// plays): when the CD has moved on to another track, the track being played
// starts again.
void MMControl1StatusUpdate(Game& g);

} // namespace kestrum
