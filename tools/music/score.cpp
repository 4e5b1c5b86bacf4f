/*
 * Turns a piece's text into notes and chords and packs the finished piece into the bytes of a MIDI
 * file. Melody, Chords and Drum read text into tick positions, and ChordTone turns a parsed chord
 * into pitches. WriteMidi does not call them: it takes the notes already stored in the piece's
 * parts, so set the beats, bars, mode and tonic before building parts. Nothing is kept between
 * calls. Bad input ends in Fail, which throws, so a caller gets a whole result or none.
 */
#include "score.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

namespace kestrum::music {

namespace {

// Semitones of the seven degrees above the tonic, indexed from 0. The minor is the natural one, so
// a raised seventh has to be written with '#'.
const std::array<int, 7>& Steps(Scale s) {
    static const std::array<int, 7> major = {0, 2, 4, 5, 7, 9, 11};
    static const std::array<int, 7> minor = {0, 2, 3, 5, 7, 8, 10};
    return s == Scale::Major ? major : minor;
}

// Blank-separated tokens; a bar line is a token even without blanks around it.
std::vector<std::string> Tokens(std::string text) {
    // The search resumes three characters on, past the blanks and bar just put in; otherwise it
    // would find the same bar again without end.
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 3))
        text.replace(at, 1, " | ");
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

// Being noreturn, it lets callers carry on after a failed check as if the check held.
[[noreturn]] void Fail(const Piece& p, const std::string& what) {
    throw std::invalid_argument(p.File + ": " + what);
}

// A length letter (and a dot) at text[at...], in ticks.
int LengthAt(const Piece& p, const std::string& token, std::size_t at) {
    if (at >= token.size())
        Fail(p, "no length in \"" + token + "\"");
    int ticks = 0;
    switch (token[at]) {
    case 'w':
        ticks = 4 * TicksPerBeat;
        break;
    case 'h':
        ticks = 2 * TicksPerBeat;
        break;
    case 'q':
        ticks = TicksPerBeat;
        break;
    case 'e':
        ticks = TicksPerBeat / 2;
        break;
    case 's':
        ticks = TicksPerBeat / 4;
        break;
    case 't':
        ticks = TicksPerBeat / 3;
        break;
    default:
        Fail(p, "unknown length in \"" + token + "\"");
    }
    // Only one dot is read and it must be the last character. "q." gives 480 + 240 = 720 ticks,
    // and "e.." is refused.
    if (at + 1 < token.size()) {
        if (token[at + 1] != '.' || at + 2 != token.size())
            Fail(p, "unreadable \"" + token + "\"");
        ticks += ticks / 2;
    }
    return ticks;
}

// "6", "b7", "5M7": the chord on a degree of the scale.
Chord ChordOf(const Piece& p, const std::string& token) {
    std::size_t at = 0;
    if (token.empty() || token[0] < '1' || token[0] > '7')
        Fail(p, "unreadable chord \"" + token + "\"");
    const int degree = token[0] - '1';
    ++at;
    int shift = 0;
    if (at < token.size() && (token[at] == '#' || token[at] == 'b'))
        shift = token[at++] == '#' ? 1 : -1;
    const auto& steps = Steps(p.Mode);
    // Semitones from the unshifted degree up to scale index d, with an octave added once d passes
    // the seventh degree. For the fifth of chord 5 in major, d is 8: 2 + 12 - 7 = 7.
    auto scaleTone = [&](int d) { return steps[d % 7] + 12 * (d / 7) - steps[degree]; };
    Chord c;
    // The accidental moves only the root; the tones keep the shape of the plain degree. The double
    // modulo keeps the root in 0..11: "1b" gives -1, then 11, and "7#" in major gives 12, then 0.
    c.Root = ((steps[degree] + shift) % 12 + 12) % 12;
    c.Tones = {0, scaleTone(degree + 2), scaleTone(degree + 4)};
    if (at < token.size() && (token[at] == 'M' || token[at] == 'm' || token[at] == 'd')) {
        const char q = token[at++];
        c.Tones = q == 'M'   ? std::vector<int>{0, 4, 7}
                  : q == 'm' ? std::vector<int>{0, 3, 7}
                             : std::vector<int>{0, 3, 6};
    }
    if (at < token.size() && token[at] == '7') {
        ++at;
        // A major triad made so on purpose takes the seventh of a dominant.
        const bool dominant = token.find('M') != std::string::npos;
        c.Tones.push_back(dominant ? 10 : scaleTone(degree + 6));
    }
    if (at != token.size())
        Fail(p, "unreadable chord \"" + token + "\"");
    return c;
}

// Splits the value into groups of seven bits, lowest first, then writes them in reverse. All but
// the last byte written carry the high bit, which tells a reader to go on. 480 becomes 83 60 in
// hex. Five groups are enough for 32 bits.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while ((v >>= 7) != 0)
        bytes[n++] = static_cast<std::uint8_t>((v & 0x7F) | 0x80);
    while (n > 0)
        out.push_back(bytes[--n]);
}

void PutBe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct Event {
    int Tick = 0;
    int Order = 0; // at one tick: set-up first, then note-offs, then note-ons
    std::vector<std::uint8_t> Bytes;
};

// Sorts its own copy of the events and writes each with its distance from the one before. No event
// may lie after endTick, or the last distance would be negative; WriteMidi checks the notes for
// this.
void PutTrack(std::vector<std::uint8_t>& out, std::vector<Event> events, int endTick) {
    // With note-offs ahead of note-ons at one tick, a repeated pitch ends before it starts again
    // instead of being cut off at once. The stable sort keeps set-up events in the order they were
    // added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
    });
    // The track is built apart because its byte count, end marker included, must be written before
    // it.
    std::vector<std::uint8_t> body;
    int now = 0;
    for (const Event& e : events) {
        PutVarLen(body, static_cast<std::uint32_t>(e.Tick - now));
        body.insert(body.end(), e.Bytes.begin(), e.Bytes.end());
        now = e.Tick;
    }
    // The end of the track is the end of the loop, on every track alike.
    PutVarLen(body, static_cast<std::uint32_t>(endTick - now));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBe(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

// A text meta event; its default tick and order of 0 put it ahead of the other set-up events.
Event Text(int type, const std::string& text) {
    Event e;
    e.Bytes = {0xFF, static_cast<std::uint8_t>(type)};
    std::vector<std::uint8_t> len;
    PutVarLen(len, static_cast<std::uint32_t>(text.size()));
    e.Bytes.insert(e.Bytes.end(), len.begin(), len.end());
    e.Bytes.insert(e.Bytes.end(), text.begin(), text.end());
    return e;
}

} // namespace

std::vector<Note> Melody(const Piece& p, int base, const std::string& text, int velocity, int start) {
    std::vector<Note> notes;
    int tick = start;
    int barStart = start;
    const auto& steps = Steps(p.Mode);
    for (const std::string& token : Tokens(text)) {
        if (token == "|") {
            // tick runs on across bar lines and barStart marks where the current bar began. A bar
            // line with nothing before it fails too, as 0 ticks do not fill a bar.
            if (tick - barStart != p.BarTicks())
                Fail(p, "a bar of " + std::to_string(tick - barStart) + " ticks before tick " +
                            std::to_string(tick));
            barStart = tick;
            continue;
        }
        if (token[0] == 'r') {
            tick += LengthAt(p, token, 1);
            continue;
        }
        if (token[0] == '~') {
            // The last note must end exactly here, so a hold after a rest is refused. A bar line
            // moves no ticks, so "1w | ~h 2h" holds the first note for 1920 + 960 = 2880 ticks.
            if (notes.empty() || notes.back().Start + notes.back().Length != tick)
                Fail(p, "nothing to hold at tick " + std::to_string(tick));
            const int add = LengthAt(p, token, 1);
            notes.back().Length += add;
            tick += add;
            continue;
        }
        if (token[0] < '1' || token[0] > '7')
            Fail(p, "unreadable note \"" + token + "\"");
        // Accidental and octave marks add up on the degree: "3b'q" with base 60 in major is 60 + 4
        // - 1 + 12 = 75.
        int pitch = base + steps[token[0] - '1'];
        std::size_t at = 1;
        if (at < token.size() && (token[at] == '#' || token[at] == 'b'))
            pitch += token[at++] == '#' ? 1 : -1;
        for (; at < token.size() && (token[at] == '\'' || token[at] == ','); ++at)
            pitch += token[at] == '\'' ? 12 : -12;
        const int length = LengthAt(p, token, at);
        // Accent the first beat of a bar a little, as a player would.
        const int accent = (tick - start) % p.BarTicks() == 0 ? 8 : 0;
        notes.push_back({tick, length, pitch, std::min(127, velocity + accent)});
        tick += length;
    }
    // The closing bar line is optional: 0 ticks are left after one, a full bar without one.
    if (tick - barStart != 0 && tick - barStart != p.BarTicks())
        Fail(p, "the last bar has " + std::to_string(tick - barStart) + " ticks");
    return notes;
}

// A bar is one blank-separated token, so the text takes no bar lines; a '|' would reach ChordOf
// and be refused.
std::vector<ChordSpan> Chords(const Piece& p, const std::string& text) {
    std::vector<ChordSpan> spans;
    int bar = 0;
    for (const std::string& token : Tokens(text)) {
        std::vector<std::string> parts;
        std::stringstream in(token);
        for (std::string part; std::getline(in, part, ',');)
            parts.push_back(part);
        // Chords in a bar share it equally: "1,5" in a bar of 1920 ticks gives spans of 960 at
        // offsets 0 and 960. An empty chord between commas is refused by ChordOf.
        const int each = p.BarTicks() / static_cast<int>(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i)
            spans.push_back({bar * p.BarTicks() + static_cast<int>(i) * each, each, ChordOf(p, parts[i])});
        ++bar;
    }
    if (bar != p.Bars)
        Fail(p, std::to_string(bar) + " bars of chords for " + std::to_string(p.Bars) + " bars");
    return spans;
}

// Moves the root into low..low + 11, then stacks the tones above it. With tonic 60, a major triad
// on root 7 and low 48, the root is 55 and index 4 gives 55 + 4 + 12 = 71. The index must not be
// negative.
int ChordTone(const Piece& p, const Chord& c, int index, int low) {
    const int n = static_cast<int>(c.Tones.size());
    int root = p.Tonic % 12 + c.Root;
    while (root < low)
        root += 12;
    while (root - 12 >= low)
        root -= 12;
    return root + c.Tones[index % n] + 12 * (index / n);
}

std::vector<Note> Drum(const Piece& p, int pitch, const std::string& pattern, int stepTicks, int firstBar,
                       int bars) {
    // Sixteen characters of 120 ticks fill a bar of 1920. Bars count from 0, so step 4 of 240
    // ticks in bar 2 starts at 3840 + 960 = 4800.
    if (static_cast<int>(pattern.size()) * stepTicks != p.BarTicks())
        Fail(p, "a drum pattern that does not fill a bar: " + pattern);
    std::vector<Note> notes;
    for (int bar = firstBar; bar < firstBar + bars; ++bar)
        for (std::size_t i = 0; i < pattern.size(); ++i)
            if (pattern[i] == 'x' || pattern[i] == 'o')
                notes.push_back({bar * p.BarTicks() + static_cast<int>(i) * stepTicks, stepTicks, pitch,
                                 pattern[i] == 'x' ? 100 : 64});
    return notes;
}

std::vector<std::uint8_t> WriteMidi(const Piece& p) {
    const int end = p.LengthTicks();
    if (p.Parts.empty() || p.Parts.size() > 15)
        Fail(p, "a piece takes 1 to 15 parts");
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    // One track more than the parts, for the conductor.
    PutBe(out, static_cast<std::uint32_t>(p.Parts.size() + 1), 2);
    PutBe(out, TicksPerBeat, 2);

    // The conductor: the name, the tempo and the metre.
    std::vector<Event> conductor;
    conductor.push_back(Text(0x03, p.Title));
    // MIDI states tempo as microseconds a beat in three bytes: 120 beats a minute give 500000, or
    // 07 A1 20 in hex. The value fits from 4 beats a minute up.
    const std::uint32_t usPerBeat = static_cast<std::uint32_t>(60000000 / p.Bpm);
    conductor.push_back({0,
                         1,
                         {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(usPerBeat >> 16),
                          static_cast<std::uint8_t>(usPerBeat >> 8), static_cast<std::uint8_t>(usPerBeat)}});
    // The 2 is a power of two, making the beat a quarter note, which matches TicksPerBeat being
    // the file's ticks per quarter.
    conductor.push_back({0, 1, {0xFF, 0x58, 0x04, static_cast<std::uint8_t>(p.BeatsPerBar), 2, 24, 8}});
    PutTrack(out, conductor, end);

    for (const Part& part : p.Parts) {
        // The channel is merged into the low four bits of the status bytes below, so a larger one
        // would change the kind of message.
        if (part.Channel < 0 || part.Channel > 15 || part.Program < 0 || part.Program > 127)
            Fail(p, part.Name + ": channel or program out of range");
        const auto ch = static_cast<std::uint8_t>(part.Channel);
        std::vector<Event> events;
        events.push_back(Text(0x03, part.Name));
        // Controller values are clamped rather than refused, since a data byte must keep its high
        // bit clear.
        auto control = [&](int number, int value) {
            events.push_back({0,
                              1,
                              {static_cast<std::uint8_t>(0xB0 | ch), static_cast<std::uint8_t>(number),
                               static_cast<std::uint8_t>(std::clamp(value, 0, 127))}});
        };
        events.push_back(
            {0, 1, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(part.Program)}});
        control(7, part.Volume);
        control(10, part.Pan);
        control(91, part.Reverb);
        control(93, part.Chorus);
        for (const Note& n : part.Notes) {
            // A note may end exactly on the last tick. One of zero length would have its note-off
            // sorted before its note-on and keep sounding.
            if (n.Start < 0 || n.Length <= 0 || n.Start + n.Length > end)
                Fail(p, part.Name + ": a note outside the loop at tick " + std::to_string(n.Start));
            // Velocity 0 is refused because MIDI reads such a note-on as a note-off.
            if (n.Pitch < 0 || n.Pitch > 127 || n.Velocity < 1 || n.Velocity > 127)
                Fail(p, part.Name + ": a pitch or velocity out of range at tick " + std::to_string(n.Start));
            const auto pitch = static_cast<std::uint8_t>(n.Pitch);
            events.push_back({n.Start + n.Length, 2, {static_cast<std::uint8_t>(0x80 | ch), pitch, 0}});
            events.push_back(
                {n.Start,
                 3,
                 {static_cast<std::uint8_t>(0x90 | ch), pitch, static_cast<std::uint8_t>(n.Velocity)}});
        }
        PutTrack(out, events, end);
    }
    return out;
}

} // namespace kestrum::music
