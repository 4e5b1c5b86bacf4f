// A small score for the game's music: parts of notes on a grid of ticks,
// written out as a standard MIDI file (format 1, one track a part). A piece is
// a loop: every part ends on the piece's last tick, and the file ends there
// too, so that a player that starts it again at its end leaves no seam.
//
// Melodies are written as text, a token a note:
//   degree 1..7 of the piece's scale, then '#' or 'b', then octave marks
//   (' up, , down), then a length: w h q e s (whole .. sixteenth) or t (a
//   third of a beat), '.' for one and a half of it. "r" and a length is a rest,
//   "~" and a length holds the note before. '|' ends a bar; each bar must fill
//   its beats exactly.
// Chords are degrees too: "6" the scale's own triad on the sixth degree,
// "5M" / "4m" / "7d" a major, minor or diminished triad there, a trailing 7
// the seventh; "1,5" two chords sharing one bar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrum::music {

inline constexpr int TicksPerBeat = 480;

enum class Scale { Major, Minor };

struct Note {
    int Start = 0; // tick
    int Length = 0;
    int Pitch = 60;
    int Velocity = 90;
};

struct Part {
    std::string Name;
    int Channel = 0; // 9 is the drum kit
    int Program = 0; // General MIDI, 0-based
    int Volume = 100;
    int Pan = 64;
    int Reverb = 40;
    int Chorus = 0;
    std::vector<Note> Notes;
};

struct Chord {
    int Root = 0;           // semitones above the tonic, 0..11
    std::vector<int> Tones; // semitones above the root, rising, the root first (0)
};

// A chord and the ticks it lasts.
struct ChordSpan {
    int Start = 0, Length = 0;
    Chord Of;
};

struct Piece {
    std::string File;  // e.g. "centre.mid"
    std::string Title; // the track name of the conductor track
    int Bpm = 120;
    int BeatsPerBar = 4;
    int Bars = 16;
    int Tonic = 60; // MIDI note of the key's first degree, octave 4
    Scale Mode = Scale::Major;
    std::vector<Part> Parts;

    int BarTicks() const { return BeatsPerBar * TicksPerBeat; }
    int LengthTicks() const { return Bars * BarTicks(); }
    double LengthMs() const { return LengthTicks() * 60000.0 / (Bpm * TicksPerBeat); }
};

// The notes of a melody written as above, `base` the MIDI note of degree 1
// (without octave marks), from tick `start`. Throws std::invalid_argument on a
// token it cannot read or a bar that does not fill its beats.
std::vector<Note> Melody(const Piece& p, int base, const std::string& text, int velocity, int start = 0);

// The chords written as above, one token a bar from the piece's start.
std::vector<ChordSpan> Chords(const Piece& p, const std::string& text);

// The pitch of chord tone `index` (0 the root; past the last tone the tones
// repeat an octave higher) in the octave whose lowest note is `low` or above.
int ChordTone(const Piece& p, const Chord& c, int index, int low);

// Notes of the drum kit from a pattern a bar: one character a step of
// `stepTicks` ('x' loud, 'o' soft, '.' none), repeated over `bars` bars
// from `firstBar`.
std::vector<Note> Drum(const Piece& p, int pitch, const std::string& pattern, int stepTicks, int firstBar,
                       int bars);

// Checks a piece and writes it: every note inside the loop and on a valid
// channel and pitch. Throws std::invalid_argument when it is not so.
std::vector<std::uint8_t> WriteMidi(const Piece& p);

} // namespace kestrum::music
