// MIDI files played through FluidSynth with a General MIDI soundfont.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;
typedef struct _fluid_file_renderer_t fluid_file_renderer_t;

namespace kestrum::media {

// The General MIDI soundfont of the system: the distribution's default, else
// the small one, else the big one; "" when none is installed.
std::string FindSoundFont();

// True when the bytes hold a standard MIDI file whose chunks are all inside it:
// a header of format 0, 1 or 2 with at least one track, and every track chunk
// it announces.
bool LooksLikeMidiFile(const std::vector<std::uint8_t>& bytes);

class MidiPlayer {
  public:
    // `renderFile` empty: play on the audio output. Otherwise the music is
    // rendered into that wave file instead, as fast as RenderBlocks is called.
    explicit MidiPlayer(std::string soundFont, std::string renderFile = "");
    ~MidiPlayer();
    MidiPlayer(const MidiPlayer&) = delete;
    MidiPlayer& operator=(const MidiPlayer&) = delete;

    // Reads a MIDI file and gets ready to play it from its start. False (and
    // nothing open) for a missing, oversized or broken file, or when the
    // soundfont does not load.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return !midi_.empty(); }

    // Plays on from where the piece stands. False when there is no audio output.
    // `again`: at its end the piece starts again at once, by itself, with no
    // gap (each time counted by TakePassEnds); else it ends there.
    bool Play(bool again = false);
    // Stops the notes; Play goes on from here.
    void Stop();
    // Back to the start of the piece (stopped).
    void Rewind();

    enum class State { Closed, Stopped, Playing, Ended, Failed };
    // Ended: the piece has played to its end. Failed: it ended without
    // playing a tick (a file FluidSynth could not read after all).
    State Poll();
    // Milliseconds played since the start of the piece.
    long long PositionMs() const;
    // How many times the piece has started again by itself since the last call.
    int TakePassEnds() { return passEnds_.exchange(0); }

    // File rendering only: renders about `ms` milliseconds of music, or less
    // when the piece starts again meanwhile (it stops right there).
    void RenderBlocks(int ms);

  private:
    bool EnsureSynth();
    bool MakePlayer();
    void DropPlayer();
    bool RewindPending() const;
    static int OnTick(void* self, int tick);

    std::string soundFont_, renderFile_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    fluid_file_renderer_t* renderer_ = nullptr;
    std::vector<std::uint8_t> midi_;
    bool playing_ = false;
    mutable int rewoundFrom_ = -1; // the tick a rewind left, until the player has taken it
    bool failedSynth_ = false;
    // Kept by the synthesiser's thread as the piece plays.
    std::atomic<bool> again_{false};
    std::atomic<int> lastTick_{-1};
    std::atomic<int> totalTicks_{0}; // the piece's, once the player has read it
    std::atomic<int> passEnds_{0};
};

} // namespace kestrum::media
