// Synthesises the game's twenty sound effects and writes them as 16-bit mono
// wave files, each exactly as long as the sound table says (length x 5 ms).
//
//   kestrum_sfx <folder>
//
// Every sound is built from a few plain parts: additive tones (brass, choir,
// bell, blip), filtered noise and pitch sweeps, mixed into one buffer, given a
// touch of room, and normalised. The noise generator is seeded, so the files
// come out the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/sound.h"
#include "shell/textfile.h"
#include "shell/wave_file.h"

namespace {

// Each pass of main makes one Sound, a buffer whose length is fixed from the start, and hands it
// to the function at the same index in Makers. That function adds layers on top of each other, so
// their order makes no difference to the mix. Room works on what the buffer already holds and so
// comes after the layers, and Finish comes last, turning the unscaled sum into 16-bit samples.
// Times are in seconds from the start of the sound, while the functions of time passed to a layer
// count from that layer's own start.
constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

// Twelve steps double the frequency and 69 is 440 Hz, so 81 gives 880 Hz and 60 about 261.6 Hz.
double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// An xorshift generator: State must never be zero, because zero shifts to zero and Next would then
// return -1 for ever.
struct Noise {
    std::uint32_t State = 0x9E3779B9u;
    double Next() { // uniform in [-1, 1)
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return State / 2147483648.0 - 1.0;
    }
};

// Attack, decay to a sustain level, release at the end of the note.
struct Envelope {
    double Attack = 0.005, Decay = 0.1, Sustain = 0.7, Release = 0.05;
    // With Brass's attack 0.03, decay 0.12 and sustain 0.75, t = 0.09 is halfway through the decay
    // and gives 0.875.
    double At(double t, double length) const {
        double level;
        if (t < Attack)
            level = t / Attack;
        else if (t < Attack + Decay)
            level = 1.0 - (1.0 - Sustain) * (t - Attack) / Decay;
        else
            level = Sustain;
        // The release scales whatever level was reached, so a note too short to finish its attack
        // or decay still ends at zero.
        if (t > length - Release)
            level *= std::max(0.0, (length - t) / Release);
        return level;
    }
};

class Sound {
  public:
    explicit Sound(double seconds) : Buf(static_cast<std::size_t>(std::lround(seconds * Rate)), 0.0) {}

    // Read back from the rounded sample count, so it can differ from the requested time by up to
    // half a sample.
    double Seconds() const { return static_cast<double>(Buf.size()) / Rate; }

    // A tone whose harmonic k has the weight `weight(k, brightness)`, where the
    // brightness follows the envelope (brass opens up as it gets louder).
    // `bend(t)` multiplies the frequency over time; `vibrato` is in semitones.
    void Tone(double start, double length, double freq, double amp, const Envelope& env,
              const std::function<double(int, double)>& weight, int harmonics,
              const std::function<double(double)>& bend = nullptr, double vibrato = 0.0,
              double vibratoHz = 5.5) {
        double phase = 0.0;
        // A negative start is moved to 0 before the cast to an unsigned type; the tone then plays
        // from its beginning.
        const std::size_t from = static_cast<std::size_t>(std::max(0.0, start) * Rate);
        const std::size_t count = static_cast<std::size_t>(length * Rate);
        // A tone that runs past the end of the buffer is cut off there; the buffer never grows.
        for (std::size_t i = 0; i < count && from + i < Buf.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            const double e = env.At(t, length);
            double f = freq * (bend ? bend(t) : 1.0);
            // The vibrato swells in over the first quarter second, so a note starts on its true
            // pitch.
            if (vibrato > 0.0)
                f *= std::pow(2.0,
                              vibrato / 12.0 * std::sin(2 * Pi * vibratoHz * t) * std::min(1.0, t / 0.25));
            // The phase is summed step by step because f changes during the note; sin(2 * Pi * f *
            // t) would make the wave jump with each change.
            phase += 2 * Pi * f / Rate;
            double v = 0.0;
            for (int k = 1; k <= harmonics; ++k) {
                // Harmonics fade out before the top of the band instead of
                // switching off, which would click as the pitch moves.
                const double room = std::clamp((Rate * 0.42 - f * k) / (Rate * 0.04), 0.0, 1.0);
                // f * k grows with k, so once one harmonic is silent the higher ones are too.
                if (room <= 0.0)
                    break;
                v += room * weight(k, e) * std::sin(k * phase);
            }
            Buf[from + i] += amp * e * v;
        }
    }

    void Brass(double start, double length, int midi, double amp, double vibrato = 0.0) {
        // The release is capped at a third of the note: the 0.11 s chord in ChanChan gets about
        // 0.037 s instead of 0.12 s.
        Envelope env{0.03, 0.12, 0.75, std::min(0.12, length / 3)};
        Tone(
            start, length, Note(midi), amp, env,
            [](int k, double b) { return std::pow(0.35 + 0.5 * b, k - 1) / k; }, 14, nullptr, vibrato);
    }

    // A sung "ah": the harmonics near the vowel's formants carry the sound.
    void Voice(double start, double length, double freq, double amp, double detune) {
        // Attack and release are shares of the length, so long and short notes swell and fade in
        // the same proportion.
        Envelope env{length * 0.3, 0.2, 0.85, length * 0.35};
        // The weights use the pitch before detuning and ignore the brightness, so the vowel keeps
        // its colour at any loudness.
        auto formant = [freq](int k, double) {
            const double h = freq * k;
            auto peak = [h](double centre, double width, double gain) {
                return gain * std::exp(-std::pow((h - centre) / width, 2));
            };
            // The small 0.05 / k term keeps harmonics that fall between the peaks from vanishing,
            // such as the fundamental of a low note.
            return (peak(730, 160, 1.0) + peak(1090, 180, 0.5) + peak(2440, 300, 0.25) + 0.05 / k);
        };
        // Detune is in cents, 1200 to the octave. It also shifts the vibrato rate: -9, 0 and 8
        // give 4.55, 5.0 and 5.4 Hz, so the voices of one note drift apart.
        Tone(start, length, freq * std::pow(2.0, detune / 1200.0), amp, env, formant, 30, nullptr, 0.12,
             5.0 + detune / 20);
    }

    // Each note is sung by three slightly detuned voices that beat against each other like several
    // singers, each at a third of the amplitude.
    void Choir(double start, double length, const std::vector<int>& chord, double amp) {
        for (int midi : chord)
            for (double detune : {-9.0, 0.0, 8.0})
                Voice(start, length, Note(midi), amp / 3, detune);
    }

    // A struck bell or chime: inharmonic partials, each fading on its own.
    void Bell(double start, double length, double freq, double amp, double decay = 3.0) {
        // The columns are frequency ratio, strength and decay factor. With decay 3 the lowest
        // partial fades as exp(-3t) and the highest as exp(-10.5t), so the ring grows purer as it
        // dies away.
        const double partials[][3] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 1.6}, {2.76, 0.25, 2.2}, {5.4, 0.1, 3.5}};
        // The start must not be negative here, since it is cast to an unsigned type without a
        // clamp.
        const std::size_t from = static_cast<std::size_t>(start * Rate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(length * Rate) && from + i < Buf.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            // Partials at or above 9922.5 Hz are left out to avoid fold-back: for note 100, about
            // 2637 Hz, the 5.4 partial would lie near 14240 Hz.
            double v = 0.0;
            for (const auto& p : partials)
                if (freq * p[0] < Rate * 0.45)
                    v += p[1] * std::exp(-decay * p[2] * t) * std::sin(2 * Pi * freq * p[0] * t);
            const double attack = std::min(1.0, t / 0.002);
            // The exponential decay never quite reaches zero, so the last 10 ms are ramped down to
            // avoid a click.
            const double tail = std::min(1.0, (length - t) / 0.01);
            Buf[from + i] += amp * attack * tail * v;
        }
    }

    // A short blip that slides from one pitch to another.
    void Blip(double start, double length, double fromHz, double toHz, double amp) {
        Envelope env{0.002, length * 0.6, 0.3, length * 0.35};
        // Only odd harmonics sound, at 1, 1/9, 1/25 and 1/49, which gives a soft tone. The slide
        // is even in musical steps: from 520 to 330 Hz the midpoint is about 414 Hz, not 425.
        Tone(
            start, length, fromHz, amp, env, [](int k, double) { return k % 2 ? 1.0 / (k * k) : 0.0; }, 7,
            [=](double t) { return std::pow(toHz / fromHz, t / length); });
    }

    // Noise through a low-pass filter whose cut-off and loudness follow
    // functions of time.
    void NoiseBurst(double start, double length, const std::function<double(double)>& cutoff,
                    const std::function<double(double)>& level, std::uint32_t seed) {
        // Layers in one sound should use different seeds, as equal seeds repeat the same noise. A
        // seed must not be zero.
        Noise noise{seed};
        // Two one-pole filters in a row cut the highs more steeply than one would.
        double low1 = 0.0, low2 = 0.0;
        const std::size_t from = static_cast<std::size_t>(start * Rate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(length * Rate) && from + i < Buf.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            // For any positive cut-off this lies between 0 and 1, which keeps the filter stable
            // while the cut-off moves; 900 Hz gives about 0.23.
            const double a = 1.0 - std::exp(-2 * Pi * cutoff(t) / Rate);
            low1 += a * (noise.Next() - low1);
            low2 += a * (low1 - low2);
            // No fade is added at the end of the burst, so `level` itself must bring it down.
            Buf[from + i] += level(t) * low2;
        }
    }

    // A pure sweep: a sine whose pitch follows a function of time.
    void Sweep(double start, double length, const std::function<double(double)>& freq,
               const std::function<double(double)>& level) {
        double phase = 0.0;
        const std::size_t from = static_cast<std::size_t>(start * Rate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(length * Rate) && from + i < Buf.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            // Summed per sample, as in Tone, so that the pitch can move without jumps.
            phase += 2 * Pi * freq(t) / Rate;
            Buf[from + i] += level(t) * (std::sin(phase) + 0.2 * std::sin(2 * phase));
        }
    }

    // A little room: a few feedback echoes, mixed in quietly.
    void Room(double mix) {
        // Integer arithmetic gives 639, 815, 948 and 1168 samples; the uneven spacing keeps the
        // echoes from piling up on one beat.
        const int delays[] = {Rate * 29 / 1000, Rate * 37 / 1000, Rate * 43 / 1000, Rate * 53 / 1000};
        std::vector<double> wet(Buf.size(), 0.0);
        for (int d : delays) {
            std::vector<double> line(Buf.size(), 0.0);
            // Each line feeds on its own earlier output, so the repeats come back at 0.6, 0.36,
            // 0.216 and so on. The check on i must come first, because i - d is unsigned and would
            // wrap round.
            for (std::size_t i = 0; i < Buf.size(); ++i)
                line[i] = Buf[i] + (i >= static_cast<std::size_t>(d) ? 0.6 * line[i - d] : 0.0);
            for (std::size_t i = 0; i < Buf.size(); ++i)
                wet[i] += line[i] / 4;
        }
        // The wet signal contains the dry one, so this blends between them: the first 639 samples
        // stay unchanged, and echoes past the end are lost.
        for (std::size_t i = 0; i < Buf.size(); ++i)
            Buf[i] += mix * (wet[i] - Buf[i]);
    }

    // Peak at `peak` of full scale at most, and no louder on average than
    // `rms`, so that short bright sounds do not stand out; the last few
    // milliseconds faded to silence.
    std::vector<std::int16_t> Finish(double peak, double rms) {
        // The tiny starting value keeps a silent buffer from causing a division by zero.
        double top = 1e-9, power = 0.0;
        for (double v : Buf) {
            top = std::max(top, std::abs(v));
            power += v * v;
        }
        const double level = std::sqrt(power / std::max<std::size_t>(1, Buf.size()));
        // The stricter limit wins. With peak 0.8 and rms 0.24, a buffer peaking at 2.0 with level
        // 0.9 needs dividing by 2.5 for the peak but 3.75 for the loudness, so it ends up peaking
        // at about 0.53.
        top = std::max(top / peak, level / rms) * peak;
        const std::size_t fade = std::min<std::size_t>(Buf.size(), Rate / 200);
        std::vector<std::int16_t> out(Buf.size());
        for (std::size_t i = 0; i < Buf.size(); ++i) {
            double v = Buf[i] / top * peak;
            // Written as a sum because Buf.size() - fade style tests on unsigned values are easy
            // to get wrong; the factor runs from 1 down to 1/110 on the last sample.
            if (i + fade >= Buf.size())
                v *= static_cast<double>(Buf.size() - i) / fade;
            // The first 32 samples, about 1.5 ms, ramp up from zero so that the file does not open
            // with a click.
            if (i < 32)
                v *= i / 32.0;
            out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        }
        return out;
    }

  private:
    // Samples may go well beyond 1 while layers are added; only Finish brings them into range.
    std::vector<double> Buf;
};

// ---- the sounds, by number

void StepBack(Sound& s) {
    s.Blip(0, s.Seconds(), 520, 330, 1.0);
}
void StepForward(Sound& s) {
    s.Blip(0, s.Seconds(), 700, 1050, 1.0);
}

// A bright crack whose cut-off drops from 4400 Hz, a rumble trembling nine times a second, and a
// sinking 70 Hz thump.
void Explosion(Sound& s) {
    const double n = s.Seconds();
    s.NoiseBurst(
        0, n, [](double t) { return 200 + 4200 * std::exp(-t * 7); },
        [](double t) { return std::min(1.0, t / 0.004) * std::exp(-t * 3.5); }, 11);
    s.NoiseBurst(
        0.05, n - 0.05, [](double t) { return 120 + 600 * std::exp(-t * 3); },
        [](double t) { return 1.2 * std::exp(-t * 2.2) * (1.0 + 0.5 * std::sin(2 * Pi * 9 * t)); }, 12);
    s.Sweep(
        0, n, [](double t) { return 70 * std::exp(-t * 1.4); },
        [](double t) { return 0.8 * std::min(1.0, t / 0.003) * std::exp(-t * 5); });
    s.Room(0.25);
}

// A short G major chord, a gap, then C major held to the end.
void ChanChan(Sound& s) { // the two chords that close a joke
    for (int m : {67, 71, 74, 55})
        s.Brass(0.0, 0.11, m, 0.3);
    for (int m : {72, 76, 79, 48})
        s.Brass(0.2, s.Seconds() - 0.2, m, 0.3);
    s.Room(0.15);
}

// The last bell starts at 1.05 s, so the sound has to be longer than that.
void ChorusRise(Sound& s) {
    s.Choir(0.0, s.Seconds(), {60, 64, 67, 72, 76}, 0.4);
    for (int i = 0; i < 6; ++i)
        s.Bell(0.4 + i * 0.13, s.Seconds() - 0.4 - i * 0.13, Note(84 + (i % 3) * 4), 0.05, 1.5);
    s.Room(0.3);
}

// F major moves to C major; the chords overlap between 38% and 45% of the length, so the choir
// does not break off.
void ChorusAmen(Sound& s) {
    const double n = s.Seconds();
    s.Choir(0.0, n * 0.45, {53, 57, 60, 65, 69}, 0.4);
    s.Choir(n * 0.38, n * 0.62, {48, 55, 60, 64, 72}, 0.4);
    s.Room(0.35);
}

// Every note but the last fills 90% of its step. The last one holds to the end, so the sound must
// outlast (count - 1) * step: 0.6 s for three notes at 0.3.
void Falling(Sound& s, const std::vector<int>& notes, double step) {
    const double n = s.Seconds();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const double start = i * step;
        const double length = last ? n - start : step * 0.9;
        Envelope env{0.03, 0.1, 0.8, last ? 0.4 : 0.06};
        // The last note sags by a quarter octave, three semitones, per second. Its lambda is
        // wrapped in std::function because ?: finds no common type for a bare lambda and nullptr.
        s.Tone(
            start, length, Note(notes[i]), 0.5, env,
            [](int k, double b) { return std::pow(0.55 * b + 0.1, k - 1) / k; }, 10,
            last ? std::function<double(double)>([](double t) { return std::pow(2.0, -t * 0.25); }) : nullptr,
            last ? 0.35 : 0.0);
    }
    s.Room(0.2);
}

// A beat is 0.12 s and the closing chord takes the time left, so the melody must end before the
// sound does: nine beats use 1.08 s.
void Fanfare(Sound& s, const std::vector<std::pair<int, double>>& melody, const std::vector<int>& chord) {
    double t = 0.0;
    for (const auto& [midi, beats] : melody) {
        const double length = beats * 0.12;
        // The 8% gap lets repeated notes be heard as separate strokes.
        s.Brass(t, length * 0.92, midi, 0.45);
        s.Brass(t, length * 0.92, midi - 12, 0.2);
        t += length;
    }
    for (int m : chord)
        s.Brass(t, s.Seconds() - t, m, 0.3, 0.15);
    s.NoiseBurst(
        t, 0.4, [](double) { return 900; }, [](double x) { return 0.5 * std::exp(-x * 9); }, 21);
    s.Room(0.25);
}

void MagicSparkle(Sound& s) {
    const int arp[] = {72, 76, 79, 84, 88, 91, 96, 100};
    for (int i = 0; i < 8; ++i)
        s.Bell(i * 0.07, s.Seconds() - i * 0.07, Note(arp[i]), 0.22, 3.0);
    // The sweep climbs two octaves a second under the bells, its loudness rising and falling in
    // one arc.
    s.Sweep(
        0, s.Seconds(), [](double t) { return 400 * std::pow(4.0, t); },
        [&](double t) { return 0.08 * std::sin(Pi * t / s.Seconds()); });
    s.Room(0.35);
}

void TwoTones(Sound& s, int first, int second, double amp) {
    const double half = s.Seconds() / 2;
    s.Bell(0, half, Note(first), amp, 6);
    s.Bell(half, half, Note(second), amp, 6);
}

void UsedUp(Sound& s) {
    const double third = s.Seconds() / 3;
    const int notes[] = {88, 84, 79};
    for (int i = 0; i < 3; ++i)
        s.Bell(i * third, s.Seconds() - i * third, Note(notes[i]), 0.4, 5);
}

void Chirp(Sound& s) { // a happy little bird
    for (int i = 0; i < 2; ++i) {
        const double start = i * 0.2;
        s.Sweep(
            start, 0.18, [](double t) { return 1400 + 1300 * t / 0.18 + 250 * std::sin(2 * Pi * 38 * t); },
            [](double t) { return std::sin(Pi * t / 0.18); });
    }
    s.Bell(0.4, s.Seconds() - 0.4, Note(96), 0.3, 8);
}

// The whistle falls from 1600 to 192 Hz in 1.15 s and the bump lands at 1.2 s, so the sound must
// be longer than that.
void BackToStart(Sound& s) { // a slide whistle down, and a bump
    const double n = s.Seconds();
    s.Sweep(
        0, 1.15,
        [](double t) { return 1600 * std::pow(0.12, t / 1.15) * (1 + 0.01 * std::sin(2 * Pi * 6 * t)); },
        [](double t) { return 0.6 * std::min(1.0, t / 0.03) * std::min(1.0, (1.15 - t) / 0.05); });
    s.NoiseBurst(
        1.2, n - 1.2, [](double t) { return 300 + 1500 * std::exp(-t * 20); },
        [](double t) { return 1.4 * std::exp(-t * 12); }, 31);
    s.Sweep(
        1.2, n - 1.2, [](double t) { return 90 * std::exp(-t * 2); },
        [](double t) { return 0.7 * std::exp(-t * 9); });
    s.Room(0.15);
}

// Four notes 0.36 s apart end just before 1.44 s, where the D minor chord enters.
void GameOver(Sound& s) {
    const double n = s.Seconds();
    const int melody[] = {69, 67, 65, 64};
    for (int i = 0; i < 4; ++i)
        s.Brass(i * 0.36, 0.33, melody[i], 0.45, 0.1);
    for (int m : {50, 53, 57, 62})
        s.Brass(1.44, n - 1.44, m, 0.28, 0.2);
    s.Room(0.3);
}

void Trash(Sound& s) {
    const double n = s.Seconds();
    s.NoiseBurst(
        0, n, [n](double t) { return 6000 * std::pow(0.15, t / n); },
        [n](double t) {
            return std::min(1.0, t / 0.004) * (1 - t / n) * (0.7 + 0.3 * std::sin(2 * Pi * 90 * t));
        },
        41);
}

// The main sweep rises from 220 to 1980 Hz with a wobble that speeds up; a steady second sweep
// runs about a fifth above it.
void Warp(Sound& s) {
    const double n = s.Seconds();
    s.Sweep(
        0, n,
        [n](double t) {
            return 220 * std::pow(9.0, t / n) * (1 + 0.06 * std::sin(2 * Pi * (4 + 20 * t) * t));
        },
        [n](double t) { return std::min(1.0, t / 0.05) * std::min(1.0, (n - t) / 0.3); });
    s.Sweep(
        0, n, [n](double t) { return 331 * std::pow(9.0, t / n); },
        [n](double t) { return 0.3 * std::min(1.0, t / 0.05) * std::min(1.0, (n - t) / 0.3); });
    s.Room(0.4);
}

using Maker = std::function<void(Sound&)>;

// The index is the sound number and must stay in step with kestrum::SoundTable. Slot 0 is empty,
// and calling it would throw, so main starts at 1.
const Maker Makers[21] = {
    nullptr,
    StepBack,
    Explosion,
    ChanChan,
    ChorusRise,
    ChorusAmen,
    [](Sound& s) {
        Falling(s, {64, 63, 62}, 0.3);
    },
    [](Sound& s) {
        Falling(s, {55, 54, 53, 52}, 0.4);
    },
    [](Sound& s) {
        Fanfare(s, {{67, 1}, {67, 1}, {67, 1}, {72, 3}, {67, 1}, {72, 2}}, {60, 64, 67, 72, 76});
    },
    [](Sound& s) {
        Fanfare(s, {{60, 1}, {64, 1}, {67, 1}, {72, 2}, {71, 1}, {72, 1}, {76, 2}}, {60, 67, 72, 76, 79});
    },
    [](Sound& s) {
        Fanfare(s, {{67, 1.5}, {67, 0.5}, {72, 1}, {76, 1}, {79, 2}, {76, 1}, {79, 1}},
                {60, 67, 72, 76, 79, 84});
    },
    StepForward,
    MagicSparkle,
    [](Sound& s) { TwoTones(s, 79, 84, 0.5); },
    [](Sound& s) { TwoTones(s, 81, 88, 0.45); },
    UsedUp,
    Chirp,
    BackToStart,
    GameOver,
    Trash,
    Warp,
};

} // namespace

// Returns 2 for wrong arguments and 1 at the first file that cannot be written, leaving the
// earlier files in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder for the wave files>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // An existing folder is fine; a folder that cannot be created throws.
    std::filesystem::create_directories(folder);
    for (int n = 1; n <= 20; ++n) {
        const kestrum::SoundEffect& effect = kestrum::SoundTable[n];
        // Length counts 5 ms units, so 200 makes one second.
        Sound sound(effect.Length * 5 / 1000.0);
        Makers[n](sound);
        // The two step blips and Trash get a lower peak limit than the rest; the loudness limit is
        // the same for all.
        const auto samples = sound.Finish(n == 1 || n == 11 || n == 19 ? 0.6 : 0.8, 0.24);
        const auto bytes = kestrum::MakeWave16(samples, Rate, 1);
        if (!kestrum::WriteFileBytes(
                folder / effect.File,
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
            std::fprintf(stderr, "cannot write %s\n", (folder / effect.File).c_str());
            return 1;
        }
        std::printf("%-12s %5d ms\n", effect.File, effect.Length * 5);
    }
    return 0;
}
