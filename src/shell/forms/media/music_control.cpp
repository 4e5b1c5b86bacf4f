#include "shell/forms/media/music_control.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "shell/forms/media/audio_output.h"
#include "shell/forms/media/cd_disc.h"
#include "shell/forms/media/midi_player.h"

namespace kestrum::media {

namespace {

bool SameWord(const std::string& a, const char* b) {
    const std::string_view w(b);
    return a.size() == w.size() && std::equal(a.begin(), a.end(), w.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// CD audio as the disc holds it.
QAudioFormat CdFormat() {
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// Reads the sectors first..last of a disc, a few at a time, and hands them
// out in whatever pieces the output asks for.
class CdSource : public PcmSource {
  public:
    CdSource(std::shared_ptr<CdDisc> disc, std::int32_t first, std::int32_t last)
        : disc_(std::move(disc)), next_(first), last_(last) {}
    qint64 Read(char* data, qint64 maxBytes) override {
        if (at_ == buffer_.size() && !Fill())
            return 0;
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(maxBytes), buffer_.size() - at_);
        std::memcpy(data, buffer_.data() + at_, n);
        at_ += n;
        return static_cast<qint64>(n);
    }

  private:
    bool Fill() {
        const int count = std::min<std::int32_t>(last_ - next_ + 1, 25); // a third of a second
        if (count <= 0)
            return false;
        buffer_.resize(static_cast<std::size_t>(count) * CdSectorBytes);
        at_ = 0;
        if (!disc_->ReadAudio(next_, count, buffer_.data())) { // an unreadable disc ends the play
            buffer_.clear();
            return false;
        }
        next_ += count;
        return true;
    }

    std::shared_ptr<CdDisc> disc_;
    std::int32_t next_, last_;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
};

constexpr int MidiPollMs = 50;

} // namespace

MediaMusicControl::MediaMusicControl(QObject* parent)
    : QObject(parent), programFolder_(QCoreApplication::applicationDirPath().toStdString()),
      outputs_(std::make_unique<AudioOutputs>()) {
    midiPoll_.setInterval(MidiPollMs);
    connect(&midiPoll_, &QTimer::timeout, this, &MediaMusicControl::PollMidi);
    connect(&status_, &QTimer::timeout, this, &MediaMusicControl::StatusUpdate);
}

MediaMusicControl::~MediaMusicControl() {
    Close();
    outputs_.reset(); // the audio thread ends before the control goes
}

void MediaMusicControl::SetSoundFont(const std::string& path) {
    soundFont_ = path;
    soundFontChosen_ = true;
    midi_.reset();
}

void MediaMusicControl::SetMidiRenderFile(const std::string& path) {
    midiRenderFile_ = path;
    midi_.reset();
}

MidiPlayer& MediaMusicControl::Midi() {
    if (!midi_)
        midi_ =
            std::make_unique<MidiPlayer>(soundFontChosen_ ? soundFont_ : FindSoundFont(), midiRenderFile_);
    return *midi_;
}

void MediaMusicControl::SetUpdateInterval(int ms) {
    updateIntervalMs_ = std::max(0, ms);
    UpdateStatusTimer();
}

void MediaMusicControl::UpdateStatusTimer() {
    if (open_ == Device::None || updateIntervalMs_ == 0) {
        status_.stop();
    } else if (!status_.isActive() || status_.interval() != updateIntervalMs_) {
        status_.start(updateIntervalMs_);
    }
}

void MediaMusicControl::Command(const std::string& command) {
    if (SameWord(command, "Open"))
        Open();
    else if (SameWord(command, "Close"))
        Close();
    else if (SameWord(command, "Play"))
        Play();
    else if (SameWord(command, "Stop"))
        Stop();
    else if (SameWord(command, "Prev"))
        Prev();
    // Other commands of such controls (Pause, Next, Eject, ...) the game never sends.
}

bool MediaMusicControl::IsPlaying() const {
    return midiPlaying_ || cdVoice_ != nullptr;
}

// A MIDI file name as the player typed it: "~/" is the home folder, and a
// relative name is read from the program folder.
std::string MediaMusicControl::MidiPath() const {
    std::string name = fileName_;
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
        name.erase(name.begin());
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.pop_back();
    if (name.empty())
        return "";
    if (name.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            return "";
        return (std::filesystem::path(home) / name.substr(2)).string();
    }
    const std::filesystem::path path(name);
    if (path.is_absolute())
        return name;
    return (std::filesystem::path(programFolder_) / path).string();
}

void MediaMusicControl::Open() {
    Close();
    if (SameWord(deviceType_, "Sequencer")) {
        if (Midi().Open(MidiPath()))
            open_ = Device::Sequencer;
    } else if (SameWord(deviceType_, "CDAudio")) {
        disc_ = CdDisc::Open(cdSource_);
        if (disc_) {
            open_ = Device::Cd;
            cdPieceStart_ = -1;
            cdStandsAt_ = disc_->Tracks().front().FirstLsn;
            cdStandsRight_ = true;
        }
    }
    UpdateStatusTimer();
}

void MediaMusicControl::Close() {
    Stop();
    if (midi_)
        midi_->Close();
    disc_.reset();
    cdPieceStart_ = -1;
    open_ = Device::None;
    UpdateStatusTimer();
}

void MediaMusicControl::Play() {
    const bool fromGiven = from_.has_value();
    const std::int32_t from = from_.value_or(0);
    from_.reset(); // From serves one Play
    if (open_ == Device::Sequencer) {
        ++generation_;
        if (std::exchange(midiGoingOn_, false)) {
            // Already playing from its start (a From can only say the start).
            midiPlaying_ = true;
            notifyPending_ = notify_;
            return;
        }
        if (fromGiven && from == 0)
            midi_->Rewind();
        // With notification on, the game starts the piece again at its end:
        // the player does so itself, without a gap, and the end is still told.
        midiPlaying_ = midi_->Play(notify_);
        notifyPending_ = midiPlaying_ && notify_;
        if (midiPlaying_)
            midiPoll_.start();
        return;
    }
    if (open_ != Device::Cd)
        return;
    std::int32_t start = CdLsnNow();
    if (fromGiven) {
        const std::optional<std::int32_t> lsn = CdLsnOf(from);
        cdPieceStart_ = -1;
        cdStandsRight_ = lsn.has_value();
        if (!lsn)
            return; // no such track: no music, now or on a later Play
        start = *lsn;
        cdPieceStart_ = disc_->TrackAt(start)->FirstLsn;
    }
    if (!cdStandsRight_)
        return;
    StopCdVoice();
    const CdTrack* track = disc_->TrackAt(start);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!track || !track->Audio || device.isNull())
        return;
    const std::int32_t last = disc_->LastAudioLsnFrom(*track);
    const unsigned long long generation = ++generation_;
    cdVoice_ = outputs_->Start(
        device, CdFormat(), std::make_shared<CdSource>(disc_, start, last), [this, generation] {
            QMetaObject::invokeMethod(
                this, [this, generation] { CdEnded(generation); }, Qt::QueuedConnection);
        });
    if (!cdVoice_)
        return;
    cdVoiceStart_ = start;
    notifyPending_ = notify_;
}

void MediaMusicControl::Stop() {
    ++generation_;
    notifyPending_ = false;
    if (midiPlaying_ || midiGoingOn_)
        midi_->Stop();
    midiPlaying_ = false;
    midiGoingOn_ = false;
    midiPoll_.stop();
    if (cdVoice_) {
        cdStandsAt_ = CdLsnNow();
        StopCdVoice();
    }
}

void MediaMusicControl::Prev() {
    if (open_ == Device::Sequencer && midiGoingOn_)
        return; // at the start of its next pass already
    if (open_ == Device::Sequencer) {
        Stop();
        midi_->Rewind();
    } else if (open_ == Device::Cd && cdPieceStart_ >= 0) {
        Stop();
        cdStandsAt_ = cdPieceStart_;
    }
}

void MediaMusicControl::StopCdVoice() {
    if (!cdVoice_)
        return;
    outputs_->Stop(cdVoice_);
    cdVoice_.reset();
}

void MediaMusicControl::PollMidi() {
    if (!midiPlaying_) {
        midiPoll_.stop();
        return;
    }
    midi_->RenderBlocks(500); // only when rendering into a file
    if (midi_->TakePassEnds() > 0) {
        MidiPassEnded();
        return;
    }
    const MidiPlayer::State state = midi_->Poll();
    if (state != MidiPlayer::State::Ended && state != MidiPlayer::State::Failed)
        return;
    const bool report = notifyPending_;
    midi_->Stop();
    midiPlaying_ = false;
    notifyPending_ = false;
    midiPoll_.stop();
    if (report)
        emit Done(state == MidiPlayer::State::Ended ? NotifySuccessful : NotifyFailure);
}

// The piece has played to its end and started again by itself. The Play that
// ran has ended, and says so; the game's answer (Prev, Play) keeps the new pass
// going. Should it not play the piece again, the piece stops at its start.
void MediaMusicControl::MidiPassEnded() {
    const bool report = notifyPending_;
    midiPlaying_ = false;
    notifyPending_ = false;
    midiGoingOn_ = true;
    if (report)
        emit Done(NotifySuccessful);
    if (midiGoingOn_ && open_ == Device::Sequencer) { // not played again
        midiGoingOn_ = false;
        midi_->Stop();
        midi_->Rewind();
        midiPoll_.stop();
    }
}

void MediaMusicControl::CdEnded(unsigned long long generation) {
    if (generation != generation_ || !cdVoice_)
        return; // stopped or started again meanwhile
    cdStandsAt_ = CdLsnNow();
    cdVoice_.reset();
    const bool report = notifyPending_;
    notifyPending_ = false;
    if (report)
        emit Done(NotifySuccessful);
}

std::int32_t MediaMusicControl::CdLsnNow() const {
    if (!cdVoice_)
        return cdStandsAt_;
    return cdVoiceStart_ +
           static_cast<std::int32_t>(cdVoice_->PlayedUs.load() * CdSectorsPerSecond / 1000000);
}

// The sector a From position names in the time format.
std::optional<std::int32_t> MediaMusicControl::CdLsnOf(std::int32_t position) const {
    if (timeFormat_ == TimeFormatTmsf) {
        const CdTrack* track = disc_->AudioTrack(position & 0xFF);
        if (!track)
            return std::nullopt;
        const int minutes = (position >> 8) & 0xFF, seconds = (position >> 16) & 0xFF,
                  frames = (position >> 24) & 0xFF;
        const std::int32_t lsn = track->FirstLsn + (minutes * 60 + seconds) * CdSectorsPerSecond + frames;
        if (lsn > track->LastLsn)
            return std::nullopt;
        return lsn;
    }
    const std::int32_t lsn =
        static_cast<std::int32_t>(static_cast<long long>(position) * CdSectorsPerSecond / 1000);
    const CdTrack* track = disc_->TrackAt(lsn);
    if (position < 0 || !track || !track->Audio)
        return std::nullopt;
    return lsn;
}

std::int32_t MediaMusicControl::Position() {
    if (open_ == Device::Sequencer)
        return static_cast<std::int32_t>(midi_->PositionMs());
    if (open_ != Device::Cd)
        return 0;
    const std::int32_t lsn = CdLsnNow();
    if (timeFormat_ != TimeFormatTmsf)
        return static_cast<std::int32_t>(static_cast<long long>(lsn) * 1000 / CdSectorsPerSecond);
    const CdTrack* track = disc_->TrackAt(lsn);
    if (!track)
        return 0;
    const std::int32_t into = lsn - track->FirstLsn;
    const int frames = into % CdSectorsPerSecond;
    const int seconds = into / CdSectorsPerSecond % 60;
    const int minutes = std::min(255, into / CdSectorsPerSecond / 60);
    return track->Number | (minutes << 8) | (seconds << 16) | (frames << 24);
}

} // namespace kestrum::media
