// The music control of the desktop: plays MIDI files through FluidSynth and
// audio-CD tracks through libcdio on the audio output, driven by the game's
// properties and commands, and reports through its two events on the
// user-interface thread.
#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

#include "shell/host.h"

namespace kestrum::media {

class AudioOutputs;
class CdDisc;
class MidiPlayer;
struct VoiceState;

class MediaMusicControl : public QObject, public MusicControl {
    Q_OBJECT
  public:
    explicit MediaMusicControl(QObject* parent = nullptr);
    ~MediaMusicControl() override;

    void SetNotify(bool on) override { notify_ = on; }
    void SetShareable(bool) override {} // the devices are never shared with other programs
    void SetUpdateInterval(int ms) override;
    void SetDeviceType(const std::string& type) override { deviceType_ = type; }
    void SetFileName(const std::string& file) override { fileName_ = file; }
    void SetTimeFormat(MusicTimeFormat format) override { timeFormat_ = format; }
    void SetFrom(std::int32_t position) override { from_ = position; }
    void Command(const std::string& command) override;
    std::int32_t Position() override;

    // ---- where the music comes from (the defaults suit the desktop)

    // The folder a relative MIDI file name is read from (the program folder).
    void SetProgramFolder(const std::string& folder) { programFolder_ = folder; }
    // The CD: "" the system's default drive, or a device or disc image path.
    void SetCdSource(const std::string& source) { cdSource_ = source; }
    // The General MIDI soundfont (FindSoundFont by default; "" none).
    void SetSoundFont(const std::string& path);
    // Renders MIDI music into a wave file instead of the audio output, faster
    // than it plays ("" the audio output).
    void SetMidiRenderFile(const std::string& path);

    // What is open: 0 nothing, 1 a MIDI file, 2 an audio CD.
    int OpenDevice() const { return static_cast<int>(open_); }
    bool IsPlaying() const;

  signals:
    // A Play sent with notification on has ended: NotifySuccessful when the
    // piece played to its end, NotifyFailure when the device could not go on.
    void Done(int notifyCode);
    // Every update interval while a device is open.
    void StatusUpdate();

  private:
    enum class Device { None, Sequencer, Cd };

    void Open();
    void Close();
    void Play();
    void Stop();
    void Prev();
    void PollMidi();
    void MidiPassEnded();
    void CdEnded(unsigned long long generation);
    void StopCdVoice();
    std::int32_t CdLsnNow() const;
    std::optional<std::int32_t> CdLsnOf(std::int32_t position) const;
    std::string MidiPath() const;
    void UpdateStatusTimer();
    MidiPlayer& Midi();

    bool notify_ = false;
    int updateIntervalMs_ = 0;
    std::string deviceType_, fileName_;
    MusicTimeFormat timeFormat_ = TimeFormatMilliseconds;
    std::optional<std::int32_t> from_;

    std::string programFolder_, cdSource_, soundFont_, midiRenderFile_;
    bool soundFontChosen_ = false;

    Device open_ = Device::None;
    bool notifyPending_ = false;        // the Play now running reports its end
    unsigned long long generation_ = 0; // counts the plays, so a late end of an old one is ignored

    std::unique_ptr<MidiPlayer> midi_;
    bool midiPlaying_ = false;
    // The piece has played to its end and gone on into its next pass by itself,
    // while the game hears of the end: a Prev and Play find it at its start.
    bool midiGoingOn_ = false;

    std::unique_ptr<AudioOutputs> outputs_;
    std::shared_ptr<CdDisc> disc_;
    std::shared_ptr<const VoiceState> cdVoice_;
    std::int32_t cdPieceStart_ = -1; // the first sector of the track last played from
    std::int32_t cdVoiceStart_ = 0;  // where the voice now playing started
    std::int32_t cdStandsAt_ = 0;    // where the disc stands while nothing plays
    bool cdStandsRight_ = false;     // false after a From that named no track: nothing to play on from

    QTimer midiPoll_, status_;
};

} // namespace kestrum::media
