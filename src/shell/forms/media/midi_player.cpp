#include "shell/forms/media/midi_player.h"

#include <fluidsynth.h>

#include <filesystem>

#include "shell/textfile.h"

namespace kestrum::media {

namespace {

constexpr std::size_t MaxMidiBytes = 8u << 20;
constexpr double SampleRate = 44100.0;

// FluidSynth reports missing drivers and odd files on stderr; the game goes on
// without music and writes no log.
void QuietLog(int, const char*, void*) {}

void Silence() {
    static const bool done = [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, QuietLog, nullptr);
        return true;
    }();
    (void)done;
}

std::uint32_t Be32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

} // namespace

std::string FindSoundFont() {
    for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path; // follows the alternatives link
    }
    return "";
}

bool LooksLikeMidiFile(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 14 || Be32(bytes.data()) != 0x4D546864u /* MThd */)
        return false;
    const std::uint32_t headerLength = Be32(bytes.data() + 4);
    const int format = (bytes[8] << 8) | bytes[9];
    const int tracks = (bytes[10] << 8) | bytes[11];
    const int division = (bytes[12] << 8) | bytes[13];
    if (headerLength < 6 || format > 2 || tracks < 1 || division == 0)
        return false;
    std::size_t at = 8 + static_cast<std::size_t>(headerLength);
    int found = 0;
    while (found < tracks) {
        if (at > bytes.size() || bytes.size() - at < 8)
            return false;
        const std::uint32_t length = Be32(bytes.data() + at + 4);
        if (length > bytes.size() - at - 8)
            return false;
        if (Be32(bytes.data() + at) == 0x4D54726Bu /* MTrk */)
            ++found;
        at += 8 + static_cast<std::size_t>(length);
    }
    return true;
}

MidiPlayer::MidiPlayer(std::string soundFont, std::string renderFile)
    : soundFont_(std::move(soundFont)), renderFile_(std::move(renderFile)) {
    Silence();
}

MidiPlayer::~MidiPlayer() {
    Close();
    if (synth_)
        delete_fluid_synth(synth_);
    if (settings_)
        delete_fluid_settings(settings_);
}

bool MidiPlayer::EnsureSynth() {
    if (synth_)
        return true;
    if (failedSynth_ || soundFont_.empty())
        return false;
    failedSynth_ = true; // until the soundfont has loaded
    settings_ = new_fluid_settings();
    if (!settings_)
        return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", SampleRate);
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    if (!renderFile_.empty()) {
        fluid_settings_setstr(settings_, "audio.driver", "file");
        fluid_settings_setstr(settings_, "audio.file.name", renderFile_.c_str());
        fluid_settings_setstr(settings_, "audio.file.type", "wav");
    }
    // FluidSynth's own buffer (64 frames, 16 of them: 23 ms) runs dry on a busy
    // machine, and the music stutters; for music a lag of a fifth of a second
    // does no harm.
    fluid_settings_setint(settings_, "audio.period-size", 1024);
    fluid_settings_setint(settings_, "audio.periods", 8);
    // The piece keeps time by the samples made, that is by the output's clock,
    // not by a timer thread of its own that a busy machine wakes late.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    synth_ = new_fluid_synth(settings_);
    if (!synth_ || fluid_synth_sfload(synth_, soundFont_.c_str(), 1) == FLUID_FAILED) {
        if (synth_)
            delete_fluid_synth(synth_);
        synth_ = nullptr;
        return false;
    }
    failedSynth_ = false;
    return true;
}

bool MidiPlayer::MakePlayer() {
    player_ = new_fluid_player(synth_);
    if (!player_)
        return false;
    if (fluid_player_add_mem(player_, midi_.data(), midi_.size()) != FLUID_OK) {
        DropPlayer();
        return false;
    }
    // Once; the first tick allows more (see OnTick).
    fluid_player_set_loop(player_, 1);
    fluid_player_set_tick_callback(player_, &MidiPlayer::OnTick, this);
    lastTick_ = -1;
    totalTicks_ = 0;
    passEnds_ = 0;
    return true;
}

// On the synthesiser's thread, at every new tick of the piece. The player reads
// the file again at each new pass, and a file it cannot read would have it try
// again for ever; so it loops only once it has read the file, that is from
// here, and only a piece that lasts (one of no ticks ends, and fails).
int MidiPlayer::OnTick(void* self, int tick) {
    auto* player = static_cast<MidiPlayer*>(self);
    if (player->totalTicks_ == 0)
        player->totalTicks_ = fluid_player_get_total_ticks(player->player_);
    fluid_player_set_loop(player->player_, player->again_ && player->totalTicks_ > 0 ? -1 : 0);
    const int last = player->lastTick_.exchange(tick);
    // Back to the start after the last tick: the piece has started again.
    if (last >= 0 && tick < last && last >= player->totalTicks_)
        ++player->passEnds_;
    return FLUID_OK;
}

void MidiPlayer::DropPlayer() {
    // The audio thread renders through the player: it goes first.
    if (driver_)
        delete_fluid_audio_driver(driver_);
    driver_ = nullptr;
    if (player_) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
    }
    player_ = nullptr;
    playing_ = false;
    rewoundFrom_ = -1;
    if (synth_)
        fluid_synth_system_reset(synth_);
}

bool MidiPlayer::Open(const std::string& path) {
    Close();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return false;
    std::optional<std::string> bytes = ReadFileBytes(path, MaxMidiBytes);
    if (!bytes)
        return false;
    std::vector<std::uint8_t> midi(bytes->begin(), bytes->end());
    if (!LooksLikeMidiFile(midi) || !EnsureSynth())
        return false;
    midi_ = std::move(midi);
    if (!MakePlayer()) {
        midi_.clear();
        return false;
    }
    return true;
}

void MidiPlayer::Close() {
    DropPlayer();
    midi_.clear();
    // A rendered file is complete (its header written) when the piece closes.
    if (renderer_)
        delete_fluid_file_renderer(renderer_);
    renderer_ = nullptr;
}

bool MidiPlayer::Play(bool again) {
    if (!IsOpen())
        return false;
    if (!player_ && !MakePlayer())
        return false;
    again_ = again;
    if (renderFile_.empty()) {
        // The driver comes after the player, so that its first block already
        // drives the player.
        for (const char* name : {"pulseaudio", "alsa"}) {
            if (driver_)
                break;
            fluid_settings_setstr(settings_, "audio.driver", name);
            driver_ = new_fluid_audio_driver(settings_, synth_);
        }
        if (!driver_)
            return false;
    } else if (!renderer_) {
        renderer_ = new_fluid_file_renderer(synth_);
        if (!renderer_)
            return false;
    }
    if (fluid_player_play(player_) != FLUID_OK)
        return false;
    playing_ = true;
    return true;
}

void MidiPlayer::Stop() {
    if (!player_)
        return;
    fluid_player_stop(player_);
    fluid_synth_all_notes_off(synth_, -1);
    playing_ = false;
}

void MidiPlayer::Rewind() {
    if (!IsOpen())
        return;
    if (!player_) {
        MakePlayer();
        return;
    }
    Stop();
    // Stopped, or played out: either way the next Play starts at the first tick.
    // The player takes the seek at its next block, so until the ticks have gone
    // back, the piece counts as at its start.
    const int tick = fluid_player_get_current_tick(player_);
    rewoundFrom_ = tick > 0 ? tick : -1;
    lastTick_ = -1; // a way back that is not the piece starting again
    passEnds_ = 0;
    fluid_player_seek(player_, 0);
}

bool MidiPlayer::RewindPending() const {
    if (rewoundFrom_ < 0 || !player_)
        return false;
    if (fluid_player_get_current_tick(player_) < rewoundFrom_)
        rewoundFrom_ = -1;
    return rewoundFrom_ >= 0;
}

MidiPlayer::State MidiPlayer::Poll() {
    if (!IsOpen())
        return State::Closed;
    if (!player_ || !playing_)
        return State::Stopped;
    if (RewindPending())
        return State::Playing;
    const int total = fluid_player_get_total_ticks(player_);
    const int tick = fluid_player_get_current_tick(player_);
    // DONE comes some seconds after the last note, and not at all for some
    // files: the last tick counts as the end too.
    const bool done = fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
    if (done && total <= 0)
        return State::Failed;
    if (done || (total > 0 && tick >= total))
        return State::Ended;
    return State::Playing;
}

long long MidiPlayer::PositionMs() const {
    // Ticks at the tempo now playing: exact for a piece of one tempo.
    if (!player_ || midi_.size() < 14 || RewindPending())
        return 0;
    const long long tick = fluid_player_get_current_tick(player_);
    const int division = (midi_[12] << 8) | midi_[13];
    if (tick <= 0)
        return 0;
    if (division & 0x8000) { // frames a second and ticks a frame
        const int fps = 256 - (division >> 8);
        const int perFrame = division & 0xFF;
        return fps > 0 && perFrame > 0 ? tick * 1000 / (fps * perFrame) : 0;
    }
    const long long tempoUs = fluid_player_get_midi_tempo(player_); // a quarter note
    return division > 0 && tempoUs > 0 ? tick * tempoUs / division / 1000 : 0;
}

void MidiPlayer::RenderBlocks(int ms) {
    if (!renderer_ || !playing_)
        return;
    int period = 64;
    fluid_settings_getint(settings_, "audio.period-size", &period);
    const long long blocks =
        static_cast<long long>(ms) * static_cast<long long>(SampleRate) / 1000 / std::max(1, period);
    for (long long i = 0; i < blocks && passEnds_ == 0; ++i)
        if (fluid_file_renderer_process_block(renderer_) != FLUID_OK)
            break;
}

} // namespace kestrum::media
