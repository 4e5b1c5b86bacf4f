// The one boundary between the rules and the player.
//
// The rules never touch a window. Everything the player sees or answers goes
// through this interface: message boxes, the text prompt, pauses, the labels of
// the windows, sounds, music and one call per modal window that returns the
// player's answer. The game implements it with Qt (QtHost, src/shell/forms);
// the tests implement it with a scripted host that answers from a queue and
// records what the player would have seen (tests/support).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrum {

struct Color {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// A control of a window, named as the game names it: {"LabelSP"} or
// {"LabelHand", 3} for an element of a control array.
struct ControlId {
    std::string Name;
    int Index = -1;
    friend bool operator==(const ControlId&, const ControlId&) = default;
    std::string ToString() const { return Index < 0 ? Name : Name + "(" + std::to_string(Index) + ")"; }
};

// Message box styles, added together as the platform's message box takes them.
enum MessageStyle : int {
    MsgOk = 0,
    MsgYesNo = 4,
    MsgError = 16,
    MsgQuestion = 32,
    MsgWarning = 48,
    MsgInformation = 64,
    MsgDefaultButton2 = 256,
};

// Message box results that the rules compare.
enum MessageResult : std::int16_t { ResultOk = 1, ResultYes = 6, ResultNo = 7 };

// Notify codes of the music control's Done event.
enum MusicNotifyCode : int {
    NotifySuccessful = 1, // the command ran to its end (a piece played to its end)
    NotifySuperseded = 2,
    NotifyAborted = 4,
    NotifyFailure = 8, // the device failed while playing
};

// Time formats of the music control's From and Position.
enum MusicTimeFormat : int {
    TimeFormatMilliseconds = 0,
    // Tracks, minutes, seconds, frames: one byte each, the track in the low
    // byte, the minutes, seconds and frames (1/75 s) counted from the start of
    // the track.
    TimeFormatTmsf = 10,
};

// A media control driven the way the game drives it: set properties, then send
// a command. Device types are "Sequencer" (a MIDI file) and "CDAudio" (the
// audio CD in the drive). Commands: "Open" (the device of DeviceType with
// FileName), "Close", "Play" (from From when it was set since the last Play,
// else on from where it stands), "Stop" and "Prev" (back to the start of the
// piece: the MIDI file, the CD track last played from). A command the device
// cannot carry out (nothing open, no disc, a broken file, a track that does not
// exist) does nothing; the game never hears of it.
class MusicControl {
public:
    virtual ~MusicControl() = default;

    // Whether a Play reports its end through the Done event.
    virtual void SetNotify(bool on) = 0;
    virtual void SetShareable(bool on) = 0;
    // Milliseconds between StatusUpdate events while a device is open; 0 none.
    virtual void SetUpdateInterval(int ms) = 0;
    virtual void SetDeviceType(const std::string& type) = 0;
    virtual void SetFileName(const std::string& file) = 0;
    virtual void SetTimeFormat(MusicTimeFormat format) = 0;
    virtual void SetFrom(std::int32_t position) = 0;
    virtual void Command(const std::string& command) = 0;
    // Where the piece stands now, in the time format (0 when nothing is open).
    virtual std::int32_t Position() = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // ---- dialog services ------------------------------------------------

    // A modal message box. `text` may hold CR LF line breaks; `caption` is
    // never empty (the rules put in the application title). Returns 1 for OK,
    // 6 for Yes, 7 for No.
    virtual std::int16_t ShowMessage(const std::string& text, int style, const std::string& caption) = 0;

    // A modal one-line text prompt with OK and Cancel. nullopt when cancelled.
    virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) = 0;

    // Blocks the whole program for units x unitMs milliseconds. Nothing is
    // handled meanwhile, but labels set before keep their new look on screen.
    virtual void Wait(int units, int unitMs) = 0;

    // Sets a label's caption, then its fore colour and back colour when given,
    // and repaints it at once.
    virtual void SetLabel(const ControlId& label, const std::string& text, std::optional<Color> fore,
                          std::optional<Color> back) = 0;

    // Opens a document with the desktop's default program. The path exists
    // (the rules checked); returns whether the desktop accepted it.
    virtual bool OpenDocument(const std::string& path) = 0;

    // ---- windows of the shell --------------------------------------------

    // The logo window as splash screen: centred, at the short height without
    // its OK row, shown without waiting and painted at once, with the version
    // text in Label1. The start window is centred too (still hidden).
    virtual void ShowSplash(const std::string& versionText) = 0;

    // Loads every window of the game once (hidden); their Load steps run now.
    virtual void LoadWindows() = 0;

    // The end of the splash: the start window goes out of sight (1 x 1 at the
    // screen's bottom-right corner), the logo window is hidden and becomes the
    // version window (OK row visible, caption "Kestrumのバージョン情報"), and
    // the start window is shown without waiting.
    virtual void EndSplash() = 0;

    // ---- sound and music ------------------------------------------------

    // Plays sound effect `number` from `path` and returns when it has ended
    // (about lengthMs). A sound still playing is not cut off: the new one is
    // skipped. An empty path (no such file) plays nothing.
    virtual void PlaySound(int number, const std::string& path, int lengthMs) = 0;

    // The music control of the start window, which plays the background music
    // (a MIDI file or a track of an audio CD). It lives as long as the host.
    // Its two events come back on the user-interface thread as
    // MMControl1Done and MMControl1StatusUpdate (shell/music.h).
    virtual MusicControl& MMControl1() = 0;

    // ---- windows of the stage --------------------------------------------

    // Shows the play-field window Form1 modally; returns when it is hidden
    // (the stage ended and GameMode says how).
    virtual void ShowStageModal() = 0;

    // ---- windows of the cards -------------------------------------------

    // ---- windows of the board --------------------------------------------

    // ---- windows of the centre -------------------------------------------

    // Shows the centre window Form0 modally (centred on the screen before its
    // first display); returns when it is hidden.
    virtual void ShowCentreModal() = 0;
};

} // namespace kestrum
