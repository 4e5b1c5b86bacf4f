/*
 * Composes each piece of the game's music as note lists in ticks, with no randomness or outside
 * input. A piece function sets key and tempo, reads its chords from a text, then fills one part
 * per instrument: tunes from written melodies, accompaniment derived from the chords by the
 * helpers for pads, arpeggios and bass lines. Because the accompaniment follows the chord list,
 * changing a chord moves the harmony under a tune that stays as written. The pieces are made to
 * loop, so several endings lead back into the first bar.
 */
#include "pieces.h"

#include <algorithm>
#include <tuple>

namespace kestrum::music {

namespace {

// Lengths in ticks. The pieces also use bare tick counts such as 460 or 220 for notes slightly
// shorter than their beat; those do not follow Q if TicksPerBeat changes.
constexpr int Q = TicksPerBeat; // a quarter note
constexpr int E = Q / 2;        // an eighth
constexpr int S = Q / 4;        // a sixteenth

// General MIDI drum keys.
enum Kit {
    // On the percussion channel a note's pitch chooses the instrument instead of a tone, so these
    // values are used wherever a drum note needs its pitch.
    Kick = 36,
    SideStick = 37,
    Snare = 38,
    Clap = 39,
    ClosedHat = 42,
    OpenHat = 46,
    Crash = 49,
    Ride = 51,
    Tambourine = 54,
    HighConga = 63,
    LowConga = 64,
    Maracas = 70,
    Claves = 75,
    Triangle = 81,
};

// Channels count from 0, which makes 9 the General MIDI percussion channel, and programs count
// from 0 as well (73 is the flute). Program, volume, pan and effects belong to a channel in MIDI,
// so two parts of one piece must not share one. Levels run from 0 to 127 and a pan of 64 is the
// centre. The part comes back without notes.
Part MakePart(const char* name, int channel, int program, int volume, int pan, int reverb, int chorus = 0) {
    Part part;
    part.Name = name;
    part.Channel = channel;
    part.Program = program;
    part.Volume = volume;
    part.Pan = pan;
    part.Reverb = reverb;
    part.Chorus = chorus;
    return part;
}

// Appends without sorting, so a part's notes stand in the order they were added, not in order of
// time: a crash at bar 8 can come before a kick at bar 0.
void Add(Part& part, const std::vector<Note>& notes) {
    part.Notes.insert(part.Notes.end(), notes.begin(), notes.end());
}

// A piece in a key, at a tempo.
Piece Begin(const char* file, const char* title, int bpm, int tonic, Scale mode, int beatsPerBar = 4) {
    // The number of bars is not an argument here. Each piece reads its chords straight after this,
    // before anything that depends on the piece's length.
    Piece p;
    p.File = file;
    p.Title = title;
    p.Bpm = bpm;
    p.Tonic = tonic;
    p.Mode = mode;
    p.BeatsPerBar = beatsPerBar;
    return p;
}

// Drums that play their pattern (sixteenths) in every bar of the piece.
void AddKit(const Piece& p, Part& drums, const std::vector<std::pair<int, const char*>>& patterns) {
    // A pattern has one character per sixteenth, so a bar of four beats needs 16 of them. The last
    // two arguments are the first bar and the number of bars.
    for (auto [pitch, pattern] : patterns)
        Add(drums, Drum(p, pitch, pattern, S, 0, p.Bars));
}

// Notes that run past the loop's end end there; none starts after it.
std::vector<Note> Clip(const Piece& p, std::vector<Note> notes) {
    // The late notes have to go first: for a note starting at or after the end, the shortening
    // below would give a length of zero or less. The notes are taken by value, so the caller's
    // list is not changed.
    const int end = p.LengthTicks();
    notes.erase(std::remove_if(notes.begin(), notes.end(), [&](const Note& n) { return n.Start >= end; }),
                notes.end());
    for (Note& n : notes)
        n.Length = std::min(n.Length, end - n.Start);
    return notes;
}

// Each chord held for as long as it lasts, `voices` tones from `low` up.
std::vector<Note> Pad(const Piece& p, const std::vector<ChordSpan>& chords, int low, int velocity,
                      int voices = 3) {
    // Voices are chord tones numbered from 0, all starting and ending with the chord. Asking for
    // four voices adds tone 3, which is how the sevenths of the Workshop chords get heard.
    std::vector<Note> notes;
    for (const ChordSpan& c : chords)
        for (int i = 0; i < voices; ++i)
            notes.push_back({c.Start, c.Length, ChordTone(p, c.Of, i, low), velocity});
    return notes;
}

// Each chord struck at the given moments within it (offset, length).
std::vector<Note> Comp(const Piece& p, const std::vector<ChordSpan>& chords, int low, int velocity,
                       const std::vector<std::pair<int, int>>& hits, int voices = 3) {
    // The hits count from the start of each chord, so the rhythm begins anew with it. A hit beyond
    // the chord is dropped and one that would ring into the next chord is cut: a chord of 960
    // ticks takes {0, 900} whole and drops {960, 420}.
    std::vector<Note> notes;
    for (const ChordSpan& c : chords)
        for (auto [offset, length] : hits)
            if (offset < c.Length)
                for (int i = 0; i < voices; ++i)
                    notes.push_back({c.Start + offset, std::min(length, c.Length - offset),
                                     ChordTone(p, c.Of, i, low), velocity});
    return notes;
}

// Each chord broken into steps: `pattern` picks the chord tone of each step.
std::vector<Note> Arp(const Piece& p, const std::vector<ChordSpan>& chords, int low, int velocity, int step,
                      const std::vector<int>& pattern) {
    // k starts at 0 for each chord, so the pattern restarts there and its first step is 10 louder.
    // A short pattern repeats: eight eighths over {0, 3} play 0 and 3 four times. The pattern must
    // not be empty, because its size is the divisor. The last step is not cut, so chord lengths
    // should be multiples of the step.
    std::vector<Note> notes;
    for (const ChordSpan& c : chords)
        for (int k = 0; k * step < c.Length; ++k) {
            const int idx = pattern[static_cast<std::size_t>(k) % pattern.size()];
            const int accent = k == 0 ? 10 : 0;
            notes.push_back({c.Start + k * step, step, ChordTone(p, c.Of, idx, low), velocity + accent});
        }
    return notes;
}

// A bass line: at each (offset, length, chord tone) of a chord.
std::vector<Note> Bass(const Piece& p, const std::vector<ChordSpan>& chords, int low, int velocity,
                       const std::vector<std::tuple<int, int, int>>& hits) {
    // Drops and cuts hits as Comp does, but each hit names a single tone. Two hits at the same
    // offset sound together, which Deep Tower uses to hold tones 0 and 2 as a pair.
    std::vector<Note> notes;
    for (const ChordSpan& c : chords)
        for (auto [offset, length, tone] : hits)
            if (offset < c.Length)
                notes.push_back({c.Start + offset, std::min(length, c.Length - offset),
                                 ChordTone(p, c.Of, tone, low), velocity});
    return notes;
}

// A walking bass, a quarter a beat: root, third, fifth, then a step from
// below into the next chord's root.
std::vector<Note> Walk(const Piece& p, const std::vector<ChordSpan>& chords, int low, int velocity) {
    std::vector<Note> notes;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const ChordSpan& c = chords[i];
        // The index wraps round, so the last chord leads into the first one and the line carries
        // over the loop.
        const Chord& next = chords[(i + 1) % chords.size()].Of;
        const int tones[3] = {ChordTone(p, c.Of, 0, low), ChordTone(p, c.Of, 1, low),
                              ChordTone(p, c.Of, 2, low)};
        for (int beat = 0; beat * Q < c.Length; ++beat) {
            // Beats 0 to 2 take the chord's own tones; beat 3 and any later one take the semitone
            // below the next root, so a next root of 41 is approached from 40. Asking for that
            // root from low + 1 keeps the approach note from falling below low. A chord of three
            // beats or fewer has no approach note.
            const int pitch = beat < 3 ? tones[beat] : ChordTone(p, next, 0, low + 1) - 1;
            // The 20 ticks left free separate one note from the next, so that a repeated pitch is
            // struck again. The first beat of each chord is 8 louder.
            notes.push_back({c.Start + beat * Q, Q - 20, pitch, velocity + (beat == 0 ? 8 : 0)});
        }
    }
    return notes;
}

// The first bar's crash, and another at `again` (a bar number; -1 none).
std::vector<Note> Crashes(const Piece& p, int again) {
    // The test below is for more than 0, so a bar number of 0 adds nothing either: that bar
    // already has its crash.
    std::vector<Note> notes = {{0, p.BarTicks(), Crash, 90}};
    if (again > 0)
        notes.push_back({again * p.BarTicks(), p.BarTicks(), Crash, 80});
    return notes;
}

// ---------------------------------------------------------------------------

Piece Centre() {
    Piece p = Begin("centre.mid", "Kestrum Centre", 116, 65, Scale::Major); // F major
    const auto chords = Chords(p, "1 6 4 5 1 6 2 5 4 5 3 6 4 5 1 5");

    Part flute = MakePart("Flute", 0, 73, 108, 72, 50);
    // The number is the pitch the melody is written from, here 77, the tonic 65 an octave up; the
    // other tunes also start from their tonic or from octaves above it. The lengths between two
    // bar lines must add up to the bar: 4q 6q 1'q 6e 5e is 1 + 1 + 1 + 1/2 + 1/2 = 4 beats. A bar
    // that does not add up would shift the rest of the tune against the chords.
    flute.Notes = Melody(p, 77,
                         "3q 5q 1'q 5q | 6h 5q 3q | 4q 6q 1'q 6e 5e | 5h. 2q |"
                         "3q 5q 1'q 2'q | 3'h 2'q 1'q | 2'q 1'e 6e 4q 6q | 5w |"
                         "6q 1'q 4'q 3'q | 2'h 7q 5q | 3'q 2'q 1'q 7q | 6h. 3q |"
                         "4q 6q 1'q 6q | 5q 7q 2'q 1'q | 1'h 5q 3q | 2h 7,q 2q |",
                         88);
    Part piano = MakePart("Electric piano", 1, 4, 84, 48, 40, 30);
    piano.Notes = Comp(p, chords, 57, 62, {{0, 900}, {960, 420}, {1440 + E, 200}}, 4);
    Part vibes = MakePart("Vibraphone", 2, 11, 70, 90, 60);
    // The chords from the ninth on. Each span keeps its own start, so the vibraphone is silent at
    // first and joins in the second half without any offset. The list must hold at least eight
    // chords.
    std::vector<ChordSpan> second(chords.begin() + 8, chords.end());
    vibes.Notes = Arp(p, second, 72, 52, Q, {2, 1, 0, 1});
    Part strings = MakePart("Strings", 3, 48, 62, 40, 60);
    strings.Notes = Pad(p, chords, 60, 46);
    Part bass = MakePart("Bass", 4, 33, 96, 64, 10);
    // Root on beat one, again on the eighth after beat two, tone 2 on beat three and the root on
    // beat four.
    bass.Notes = Bass(p, chords, 40, 92, {{0, 460, 0}, {Q + E, 220, 0}, {2 * Q, 460, 2}, {3 * Q, 460, 0}});
    Part drums = MakePart("Drums", 9, 0, 80, 64, 30);
    AddKit(p, drums,
           {{Kick, "x.......x......."}, {SideStick, "....x.......x..."}, {ClosedHat, "o.o.o.o.o.o.o.o."}});
    // Eight bars from bar 8, counted from 0: the tambourine joins together with the vibraphone. It
    // goes into the same part as the kit because all percussion shares channel 9.
    Add(drums, Drum(p, Tambourine, "....o.......o...", S, 8, 8));
    // The list copies the parts, so this comes after the last note has been added; a change to a
    // part below this line would not reach the piece. The same holds for the other pieces.
    p.Parts = {flute, piano, vibes, strings, bass, drums};
    return p;
}

// ＫＭアイランド: a calypso on steel drums.
Piece Island() {
    Piece p = Begin("island.mid", "Island", 124, 60, Scale::Major); // C major
    const auto chords = Chords(p, "1 4 5 1 1 4 5 1 4 4 1 6 2 5 1 5");

    Part steel = MakePart("Steel drums", 0, 114, 110, 70, 40);
    steel.Notes = Melody(p, 72,
                         "5e 5e 6e 5e 3q 1q | 4e 4e 6e 4e 1'q 6q | 5e 4e 3e 2e 5q 7,q | 1h. rq |"
                         "5e 5e 6e 5e 3q 5q | 6e 6e 1'e 6e 4q 6q | 5q 4e 3e 2q 3e 2e | 1h 5,q 7,q |"
                         "6q 6e 1'e 6q 4q | 6e 5e 4e 6e 1'h | 5q 5e 1'e 5q 3q | 6h. 6e 7e |"
                         "1'q 6e 4e 2q 4q | 7,q 2e 4e 5q 4e 2e | 3q 5q 1'q 5q | 4q 3q 2q 7,q |",
                         92);
    Part marimba = MakePart("Marimba", 1, 12, 86, 44, 30);
    // All four strokes fall on the eighths between the beats, while the bass and the kick mark the
    // beats themselves.
    marimba.Notes = Comp(p, chords, 60, 70, {{E, 200}, {Q + E, 200}, {2 * Q + E, 200}, {3 * Q + E, 200}});
    Part strings = MakePart("Strings", 2, 48, 54, 84, 60);
    strings.Notes = Pad(p, chords, 55, 40);
    Part bass = MakePart("Bass", 3, 32, 100, 64, 10);
    bass.Notes = Bass(p, chords, 36, 94, {{0, 460, 0}, {Q + E, 220, 2}, {2 * Q, 460, 0}, {3 * Q, 460, 2}});
    Part drums = MakePart("Percussion", 9, 0, 82, 64, 30);
    // The two congas never strike together: the low one plays steps 0, 6 and 10, the high one 2,
    // 4, 8, 12 and 14. The claves on 0, 3, 6, 10 and 12 are the 3-2 son clave. Moving a stroke in
    // one line can break this interplay.
    AddKit(p, drums,
           {{Kick, "x.......x......."},
            {LowConga, "x.....x...x....."},
            {HighConga, "..o.o...o...o.o."},
            {Maracas, "xoooxoooxoooxooo"},
            {Claves, "x..x..x...x.x..."}});
    p.Parts = {steel, marimba, strings, bass, drums};
    return p;
}

// The first stages: on the road.
Piece Journey() {
    Piece p = Begin("journey.mid", "Journey", 138, 67, Scale::Major); // G major
    const auto chords = Chords(p, "1 5 6 3 4 1 2 5 6 4 1 5 6 4 2 5");

    Part ocarina = MakePart("Ocarina", 0, 79, 110, 64, 50);
    ocarina.Notes = Melody(p, 79,
                           "1q 2e 3e 5q 3q | 2q 7,e 2e 5h | 3q 2e 3e 6q 5q | 5h 7,q 2q |"
                           "1q 6,e 1e 4q 3q | 2q 1e 2e 3h | 4q 3e 4e 6q 4q | 2h. 5,q |"
                           "3q 6e 5e 3q 1q | 4q 6e 5e 4q 2q | 1q 3e 5e 1'q 5q | 7h 5q 7q |"
                           "6q 1'e 6e 3q 6q | 4q 6e 4e 1q 4q | 2q 4e 6e 2'q 1'q | 7h 5q 7,q |",
                           90);
    Part pizz = MakePart("Pizzicato", 1, 45, 84, 40, 40);
    // Eight steps of an eighth fill a bar of four beats, so the figure climbs to tone 3 and comes
    // back once a bar.
    pizz.Notes = Arp(p, chords, 55, 66, E, {0, 1, 2, 3, 2, 1, 0, 1});
    Part strings = MakePart("Strings", 2, 48, 60, 88, 60);
    strings.Notes = Pad(p, chords, 55, 44);
    Part bass = MakePart("Bass", 3, 33, 96, 64, 10);
    // Steady eighths on the root; the last two of the bar rise to tones 2 and 3 and push on to the
    // next chord.
    bass.Notes = Bass(p, chords, 40, 86,
                      {{0, 220, 0},
                       {E, 220, 0},
                       {Q, 220, 0},
                       {Q + E, 220, 0},
                       {2 * Q, 220, 0},
                       {2 * Q + E, 220, 0},
                       {3 * Q, 220, 2},
                       {3 * Q + E, 220, 3}});
    Part drums = MakePart("Drums", 9, 0, 82, 64, 30);
    Add(drums, Crashes(p, 8));
    AddKit(p, drums,
           {{Kick, "x.....x.x......."}, {Snare, "....x.......x..."}, {ClosedHat, "o.o.o.o.o.o.o.o."}});
    p.Parts = {ocarina, pizz, strings, bass, drums};
    return p;
}

// The 40-card stages: old halls.
Piece Palace() {
    Piece p = Begin("palace.mid", "Old Halls", 112, 62, Scale::Minor); // D minor
    const auto chords = Chords(p, "1 6 3 7 1 4 5M 5M 6 7 3 6 4 5M 1 5M");

    Part oboe = MakePart("Oboe", 0, 68, 108, 60, 50);
    // Where the chord is 5M the tune uses 7#, C sharp in D minor, because the major fifth chord
    // holds that note; over the plain 7 chord it keeps the natural 7, C. Changing such a chord
    // means changing these notes too, or the two sound a semitone apart. Trial, Panic, Tower and
    // Deep Tower follow the same rule.
    oboe.Notes = Melody(p, 74,
                        "1h 2q 3q | 4q 3q 1q 6,q | 5,h 1q 3q | 2h. 7,q |"
                        "5h 4q 3q | 4q 5q 6q 4q | 5q 7#,q 2q 5q | 7#,h. 5,q |"
                        "6q 5q 6q 1'q | 7h 2'q 7q | 1'q 7q 6q 5q | 4h 6q 4q |"
                        "4q 6q 1'q 6q | 5h 7#,q 2q | 3q 2q 1h | 7#,h 5,h |",
                        90);
    Part harp = MakePart("Harp", 1, 46, 88, 40, 60);
    harp.Notes = Arp(p, chords, 50, 64, E, {0, 1, 2, 3, 4, 3, 2, 1});
    Part strings = MakePart("Strings", 2, 48, 70, 80, 60);
    strings.Notes = Pad(p, chords, 57, 50);
    Part cello = MakePart("Cello", 3, 42, 90, 64, 40);
    // Two long notes a bar, the root and then tone 2, under the moving harp.
    cello.Notes = Bass(p, chords, 38, 80, {{0, 940, 0}, {2 * Q, 940, 2}});
    Part drums = MakePart("Percussion", 9, 0, 70, 64, 50);
    AddKit(p, drums, {{Triangle, "o..............."}});
    Add(drums, Drum(p, Tambourine, "....o.......o...", S, 8, 8));
    p.Parts = {oboe, harp, strings, cello, drums};
    return p;
}

// The 60-card stages: the palace of dreams and the mansion of trials.
Piece Trial() {
    Piece p = Begin("trial.mid", "Trial", 104, 67, Scale::Minor); // G minor
    const auto chords = Chords(p, "1 1 6 6 4 4 5M 5M 3 7 6 6 4 5M 1 5M");
    // The tune is kept in two halves of eight bars, so that the trumpet can take up the second
    // half without a copy of the text.
    const char* first = "1q. 5,e 1q 3q | 5h 4q 3q | 4q. 3e 1q 6,q | 1h. 3q |"
                        "4q. 3e 4q 6q | 5h 3q 1q | 7#,q 2q 5q 2q | 7#,h. 5,q |";
    const char* second = "3q 5q 1'q 5q | 4h 2q 7,q | 3q 1q 6,q 1q | 3h 1h |"
                         "4q 6q 1'q 6q | 7#q 5q 2q 7#,q | 1h 5,q 3q | 2h 7#,h |";

    Part brass = MakePart("Brass", 0, 61, 108, 60, 50);
    brass.Notes = Melody(p, 67, std::string(first) + second, 92);
    Part trumpet = MakePart("Trumpet", 1, 56, 84, 76, 50);
    // Starts eight bars in and is written from 79, an octave above the brass at 67, so both play
    // the second half together. The offset has to match the length of the first half; if bars are
    // added there, it must grow with them.
    trumpet.Notes = Melody(p, 79, second, 80, 8 * p.BarTicks());
    Part strings = MakePart("Strings", 2, 48, 76, 44, 60);
    strings.Notes = Pad(p, chords, 55, 56, 4);
    Part timpani = MakePart("Timpani", 3, 47, 96, 64, 50);
    timpani.Notes = Bass(p, chords, 36, 92, {{0, 900, 0}, {2 * Q, 400, 2}});
    // Four sixteenths on the last beat of the sixteenth bar, getting louder: velocities 70, 78,
    // 86, 94. Pitch 38 is D, the root of the closing 5M chord, which resolves to G when the loop
    // begins again. The bar number 15 is fixed, so a change of length has to be carried over here.
    for (int i = 0; i < 4; ++i) // a roll into the start again
        timpani.Notes.push_back({15 * p.BarTicks() + 3 * Q + i * S, S, 38, 70 + 8 * i});
    Part bass = MakePart("Contrabass", 4, 43, 88, 64, 30);
    bass.Notes = Bass(p, chords, 31, 84, {{0, p.BarTicks(), 0}});
    Part drums = MakePart("Drums", 9, 0, 78, 64, 40);
    Add(drums, Crashes(p, 8));
    AddKit(p, drums,
           {{Kick, "x.......x......."}, {Snare, "....x..o....x.o."}, {ClosedHat, "o...o...o...o..."}});
    p.Parts = {brass, trumpet, strings, timpani, bass, drums};
    return p;
}

// The hills of the statues and of the wizards.
Piece Hills() {
    Piece p = Begin("hills.mid", "Hills", 100, 69, Scale::Minor); // A, minor with a major fourth chord
    const auto chords = Chords(p, "1 4M 1 4M 3 7 4M 4M 3 7 1 5 3 7 4M 5");

    Part flute = MakePart("Pan flute", 0, 75, 110, 70, 60);
    // The raised sixth, 6#, is F sharp, the third of the major fourth chord, and it stands in the
    // bars over 4M. The fifth chord is left minor here, so unlike in Palace the 7 stays natural
    // over it.
    flute.Notes = Melody(p, 69,
                         "1'q 7e 5e 4q 5q | 6#h 4q 2q | 3q 2e 1e 7,q 1q | 6#,h. rq |"
                         "5q 3e 5e 1'q 5q | 4q 2e 4e 7q 5q | 6#q 4q 1q 6#q | 4h. 1q |"
                         "3'q 2'e 1'e 5q 1'q | 7q 5e 4e 2q 4q | 5q 1'q 3'q 1'q | 7h 5q 7,q |"
                         "3q 5q 1'q 5q | 2q 4q 7q 4q | 6#q 4q 1q 4q | 5h 7,h |",
                         90);
    Part guitar = MakePart("Guitar", 1, 24, 92, 44, 40);
    // Goes from the root straight to tone 2 and leaves out tone 1 on the way up and down, which
    // keeps the low end of the figure open.
    guitar.Notes = Arp(p, chords, 45, 70, E, {0, 2, 3, 4, 5, 4, 3, 2});
    Part choir = MakePart("Choir", 2, 52, 64, 84, 70);
    choir.Notes = Pad(p, chords, 57, 44);
    Part bass = MakePart("Bass", 3, 35, 92, 64, 20);
    bass.Notes = Bass(p, chords, 33, 86, {{0, 940, 0}, {2 * Q, 940, 2}});
    Part drums = MakePart("Percussion", 9, 0, 74, 64, 40);
    AddKit(p, drums,
           {{Maracas, "o.o.o.o.o.o.o.o."}, {LowConga, "x.....x........."}, {HighConga, "....o.....o.o..."}});
    p.Parts = {flute, guitar, choir, bass, drums};
    return p;
}

// ぱにっくぞ～ん: fast and loud.
Piece Panic() {
    Piece p = Begin("panic.mid", "Panic", 168, 64, Scale::Minor); // E minor
    const auto chords = Chords(p, "1 1 6 7 1 1 4 5M 6 7 1 1 4 4 5M 5M");

    Part lead = MakePart("Saw lead", 0, 81, 96, 64, 30);
    lead.Notes =
        Melody(p, 76,
               "1e 1e 5e 1e 3e 1e 5e 3e | 1e 1e 7,e 1e 2q 7,q | 3e 3e 1'e 3e 5e 3e 6q | 7e 7e 5e 7e 2'q 7q |"
               "1e 1e 5e 1e 3e 1e 5e 3e | 4e 3e 2e 1e 7,q 5,q | 4q 6e 4e 1'q 6q | 5h 7#,h |"
               "6q. 5e 3q 6q | 7q. 6e 4q 7q | 1'e 7e 5e 3e 1'e 7e 5e 3e | 5e 3e 1e 7,e 1h |"
               "4,e 6,e 1e 4e 6e 4e 1e 6,e | 3e 2e 1e 7,e 6,q 4,q | 5q 7#,q 2q 7#,q | 5e 4e 3e 2e 7#,h |",
               86);
    Part arp = MakePart("Square", 1, 80, 56, 36, 20);
    // Four sixteenths to a round, so the figure runs four times in a bar of four beats.
    arp.Notes = Arp(p, chords, 64, 54, S, {0, 1, 2, 3});
    Part pad = MakePart("Synth strings", 2, 50, 60, 92, 50);
    pad.Notes = Pad(p, chords, 59, 48);
    Part bass = MakePart("Synth bass", 3, 38, 98, 64, 10);
    // Made with Arp rather than Bass: the line simply alternates tones 0 and 3 in eighths, and
    // each chord's first note gets the accent of 10, 100 instead of 90.
    bass.Notes = Arp(p, chords, 28, 90, E, {0, 3});
    Part drums = MakePart("Drums", 9, 0, 84, 64, 20);
    Add(drums, Crashes(p, 8));
    AddKit(p, drums, {{Kick, "x...x...x...x..."}, {Snare, "....x.......x..."}});
    // The claps fall on the same steps as the snare and thicken it from bar 8 on, where the second
    // crash sounds.
    Add(drums, Drum(p, Clap, "....x.......x...", S, 8, 8));
    AddKit(p, drums, {{ClosedHat, "oooooooooooooooo"}});
    p.Parts = {lead, arp, pad, bass, drums};
    return p;
}

// The tower: a music box in three-four time, with its echo.
Piece Tower() {
    // The last argument makes the bar three beats long. Bars of the tune therefore add up to 3, as
    // in 2'h 1'q, and a drum pattern for this piece would need 12 sixteenths instead of 16.
    Piece p = Begin("tower.mid", "Tower", 96, 60, Scale::Minor, 3); // C minor
    const auto chords = Chords(p, "1 1 6 6 4 4 5M 5M 1 1 3 3 4 6 5M 5M");
    const char* tune =
        "5q 1'q 3'q | 2'h 1'q | 6q 1'q 3'q | 1'h. | 4q 6q 1'q | 7q 6q 4q | 5q 7#q 2'q | 2'h 7#q |"
        "3'q 2'q 1'q | 5h. | 5q 7q 3'q | 2'h 7q | 1'q 6q 4q | 3q 6q 1'q | 7#,q 2q 5q | 4q 2q 7#,q |";

    Part box = MakePart("Music box", 0, 10, 104, 56, 70);
    box.Notes = Melody(p, 84, tune, 92);
    Part echo = MakePart("Vibraphone", 1, 11, 66, 80, 80);
    // The same tune an octave lower, softer (50 against 92) and an eighth late. The delay pushes
    // the final quarter past the end of the loop, so Clip cuts it to the eighth that is left;
    // otherwise it would sound on beyond the last bar.
    echo.Notes = Clip(p, Melody(p, 72, tune, 50, E));
    Part pad = MakePart("Synth strings", 2, 50, 70, 40, 70);
    pad.Notes = Pad(p, chords, 55, 50);
    Part bass = MakePart("Pizzicato", 3, 45, 92, 64, 40);
    // The waltz figure: root on beat one, tone 2 on beats two and three. With no drums in the
    // piece, this part carries the beat.
    bass.Notes = Bass(p, chords, 36, 88, {{0, 300, 0}, {Q, 300, 2}, {2 * Q, 300, 2}});
    p.Parts = {box, echo, pad, bass};
    return p;
}

// The deeper tower: choir and organ.
Piece DeepTower() {
    Piece p = Begin("deep_tower.mid", "Deep Tower", 80, 66, Scale::Minor); // F sharp minor
    const auto chords = Chords(p, "1 1 6 6 4 4 5M 5M 1 3 6 7 4 6 5M 5M");

    Part choir = MakePart("Choir", 0, 52, 110, 64, 80);
    choir.Notes = Melody(p, 66,
                         "1h 3h | 5h. 4q | 3h 1h | 6,w | 4,h 6,h | 1h 7,q 6,q | 5,h 7#,h | 2w |"
                         "5h 1'h | 7h 5h | 6h 3h | 2h 7,h | 4h 6q 4q | 3h 1h | 7#,h 2h | 5,w |",
                         92);
    Part organ = MakePart("Organ", 1, 19, 66, 44, 70);
    organ.Notes = Pad(p, chords, 54, 60, 4);
    Part tremolo = MakePart("Tremolo strings", 2, 44, 70, 84, 60);
    // Two hits with the same offset and different tones, so root and tone 2 are held together
    // through each chord.
    tremolo.Notes = Bass(p, chords, 42, 64, {{0, p.BarTicks(), 0}, {0, p.BarTicks(), 2}});
    Part bass = MakePart("Contrabass", 3, 43, 90, 64, 40);
    bass.Notes = Bass(p, chords, 30, 84, {{0, p.BarTicks(), 0}});
    Part timpani = MakePart("Timpani", 4, 47, 92, 64, 60);
    // Pitch 42 is F sharp, the tonic. The chords of these bars are 1, 4, 1 and 4, and F sharp
    // belongs to both, so one fixed pitch fits all four strokes. Other chords in these bars would
    // call for another pitch.
    for (int bar : {0, 4, 8, 12})
        timpani.Notes.push_back({bar * p.BarTicks(), 2 * Q, 42, 96});
    // Eight sixteenths over the second half of the last bar, rising from 50 to 92. Pitch 37 is C
    // sharp, the root of the closing 5M chord, and leads back to the F sharp of the first bar.
    for (int i = 0; i < 8; ++i) // a roll into the start again
        timpani.Notes.push_back({15 * p.BarTicks() + 2 * Q + i * S, S, 37, 50 + 6 * i});
    Part bells = MakePart("Bells", 5, 14, 76, 70, 80);
    // Struck on the tonic at bars 0 and 8, where both halves open on chord 1.
    bells.Notes = {{0, 4 * Q, 78, 84}, {8 * p.BarTicks(), 4 * Q, 78, 76}};
    p.Parts = {choir, organ, tremolo, bass, timpani, bells};
    return p;
}

// The player's own maps: an easy walk in the workshop.
Piece Workshop() {
    Piece p = Begin("workshop.mid", "Workshop", 120, 63, Scale::Major); // E flat major
    // The chords here carry a seventh, and for that reason marimba and strings ask for four
    // voices; with the default of three the seventh would be missing.
    const auto chords = Chords(p, "17 67 27 57 17 67 27 57 47 57 37 67 27 57 17 57");

    Part clarinet = MakePart("Clarinet", 0, 71, 108, 60, 50);
    clarinet.Notes = Melody(p, 63,
                            "3q. 2e 1q 5,q | 6,q 1q 3q 6q | 5q. 4e 2q 7,q | 2h. 5,q |"
                            "3q. 2e 1q 5,q | 6,q 1q 3q 5q | 6q. 5e 4q 2q | 4h. 5,q |"
                            "6q 1'q 3'q 1'q | 5q. 4e 2q 5,q | 3q 5q 7q 5q | 6h 1'q 6q |"
                            "4q 6q 1'q 6q | 5h 4q 2q | 1'h 5q 3q | 2h 4q 7,q |",
                            90);
    Part marimba = MakePart("Marimba", 1, 12, 84, 40, 40);
    // Beats two and four only, together with the side stick on steps 4 and 12. The walking bass
    // below fills all four beats.
    marimba.Notes = Comp(p, chords, 55, 68, {{Q, 400}, {3 * Q, 400}}, 4);
    Part strings = MakePart("Strings", 2, 48, 54, 88, 60);
    strings.Notes = Pad(p, chords, 58, 40, 4);
    Part bass = MakePart("Bass", 3, 32, 100, 64, 10);
    bass.Notes = Walk(p, chords, 36, 88);
    Part drums = MakePart("Drums", 9, 0, 72, 64, 40);
    AddKit(p, drums,
           {{Ride, "x...x.o.x...x.o."}, {Kick, "o.......o......."}, {SideStick, "....x.......x..."}});
    p.Parts = {clarinet, marimba, strings, bass, drums};
    return p;
}

} // namespace

// Builds all pieces anew on each call, so the caller owns its copies and may change them. A new
// piece has to be listed here to be written at all. The music program writes in this order and
// empties a file before filling it, so each piece needs a file name of its own, or the later one
// replaces the earlier.
std::vector<Piece> ShippedPieces() {
    return {Centre(), Island(), Journey(), Palace(),    Trial(),
            Hills(),  Panic(),  Tower(),   DeepTower(), Workshop()};
}

} // namespace kestrum::music
