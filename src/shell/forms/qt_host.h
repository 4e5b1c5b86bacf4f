// The core of the Qt side of the host boundary: message boxes, prompts, the
// blocking wait, the labels of every window, the desktop's documents, sound
// and music. It knows no window of the game: the program derives from it and
// adds the windows (src/app/game_host.h), so a new window never touches this
// file.
//
// Windows take the Game and this host. A window registers each label the rules
// address by name (RegisterLabel, with the names of shell/control_names.h), so
// SetLabel reaches it; a label's colours go through its palette (do not give
// labels colour style sheets, or SetLabel's colours would not show).
#pragma once

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "shell/forms/qt_helpers.h"
#include "shell/host.h"

class QLabel;

namespace kestrum {

struct Game;
namespace media {
class MediaMusicControl;
class WavePlayer;
} // namespace media

class QtHost : public Host {
  public:
    QtHost();
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    // The game the windows work on; call before LoadWindows.
    void Bind(Game& g) { G = &g; }
    Game& game() const;

    // Makes a label reachable by SetLabel under its name ({Control::LabelSP},
    // {Control::LabelHand, 3}). Its text is shown as plain text. A label
    // registered again under the same name replaces the old one.
    void RegisterLabel(const ControlId& id, QLabel* label);
    // The label registered under `id` (nullptr when none is, or it is gone).
    QLabel* Label(const ControlId& id) const;

    // Called when the rules write to a control no window registered: a name
    // that the rules and the windows do not share is a fault of the program.
    // The window tests set this to fail the test. Left empty, a debug build
    // stops on it and the game warns on the terminal and goes on.
    static inline std::function<void(const std::string& control)> OnUnknownControl;

    // ---- dialog services
    // Wait paces the game's animations: a frame (what the rules paint, then
    // the wait) lasts its units, not its painting plus its units. When the
    // rules went straight on from the previous wait or sound to this one, the
    // frame started where that ended and the wait blocks until that start
    // plus units x unitMs (not at all when the painting took longer). After
    // anything else (events handled: the player, a dialog, a timer) the wait
    // is whole.
    std::int16_t ShowMessage(const std::string& text, int style, const std::string& caption) override;
    int AskChoice(const std::string& text, const std::string& caption,
                  const std::vector<std::string>& buttons) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override;
    void Wait(int units, int unitMs) override;
    // The clock the waits read and sleep on: the steady clock. A test puts in
    // a made-up one to follow the frames' arithmetic to the nanosecond.
    struct WaitClock {
        std::function<long long()> Now = SteadyNowNs;
        std::function<void(long long deadlineNs)> SleepUntil = BlockUntil;
    };
    WaitClock Clock;
    void SetLabel(const ControlId& label, const std::string& text, std::optional<Color> fore,
                  std::optional<Color> back) override;
    void SetLabelFontSize(const ControlId& label, int points) override;
    void SetToolTip(const ControlId& label, const std::string& text) override;
    bool OpenDocument(const std::string& path) override;

    // ---- sound and music
    // The wave file on the audio output, to its end; with no output, a pause of
    // the effect's length.
    void PlaySound(int number, const std::string& path, int lengthMs) override;
    // The music control; its Done and StatusUpdate events reach the rules on
    // this thread. Made at its first use, after Bind.
    MusicControl& MMControl1() override;
    media::MediaMusicControl& MusicDevice();

  protected:
    Game* G = nullptr;

  private:
    // Where the next frame starts (steady clock, ns): the end of the last
    // wait or sound; 0 when events were handled since.
    long long FrameStartNs = 0;
    QMetaObject::Connection Awake;
    // The registered label of `id`, or nullptr after telling OnUnknownControl.
    QLabel* Known(const ControlId& id) const;

    std::map<std::string, QPointer<QLabel>> Labels;
    std::unique_ptr<media::WavePlayer> Waves;
    std::unique_ptr<media::MediaMusicControl> Music;
};

} // namespace kestrum
