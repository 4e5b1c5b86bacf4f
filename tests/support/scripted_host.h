// A host for tests: it answers the rules' dialogs from queues that the test
// fills, and records everything the player would have seen or heard. A dialog
// that needs an answer the test did not give fails the test loudly (and throws,
// so the rules do not go on with a made-up answer).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/host.h"

namespace kestrum::test {

struct UnscriptedDialog : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct MessageSeen {
    std::string Text;
    int Style = 0;
    std::string Caption;
};

struct PromptSeen {
    std::string Prompt, Title, Default;
};

struct WaitSeen {
    int Units = 0, UnitMs = 0;
    friend bool operator==(const WaitSeen&, const WaitSeen&) = default;
};

struct LabelSeen {
    std::string Text;
    std::optional<Color> Fore, Back;
};

// The music control of the scripted host: it plays nothing and records every
// property set and command sent, in order ("Notify=1", "DeviceType=CDAudio",
// "Open", "Position?" for a read). A test delivers the control's events by calling MMControl1Done and
// MMControl1StatusUpdate itself, with `PositionNow` as the position the
// control reports.
class ScriptedMusic : public MusicControl {
public:
    std::vector<std::string> Log;
    std::int32_t PositionNow = 0;

    void SetNotify(bool on) override;
    void SetShareable(bool on) override;
    void SetUpdateInterval(int ms) override;
    void SetDeviceType(const std::string& type) override;
    void SetFileName(const std::string& file) override;
    void SetTimeFormat(MusicTimeFormat format) override;
    void SetFrom(std::int32_t position) override;
    void Command(const std::string& command) override;
    std::int32_t Position() override;
};

class ScriptedHost : public Host {
public:
    // ---- answers, taken in order
    std::deque<std::int16_t> YesNoAnswers;            // 6 or 7, for Yes/No boxes
    std::deque<std::optional<std::string>> TextAnswers; // nullopt = Cancel
    bool DocumentOpens = true;

    // ---- what the player saw, in order
    std::vector<MessageSeen> Messages;
    std::vector<PromptSeen> Prompts;
    std::vector<WaitSeen> Waits;
    std::vector<std::string> DocumentsOpened;
    // Every label change in order, and the current look of each label.
    std::vector<std::pair<ControlId, LabelSeen>> LabelLog;
    std::map<std::string, LabelSeen> Labels;
    // One line per thing seen or heard, in order ("message: ...", "wait 50x5").
    std::vector<std::string> Log;

    // The current caption of a label ("" when never set).
    std::string Label(const ControlId& id) const;
    // Total waited, in milliseconds.
    long long WaitedMs() const;
    void ClearRecords();

    std::int16_t ShowMessage(const std::string& text, int style, const std::string& caption) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override;
    void Wait(int units, int unitMs) override;
    void SetLabel(const ControlId& label, const std::string& text, std::optional<Color> fore,
                  std::optional<Color> back) override;
    bool OpenDocument(const std::string& path) override;

    // ---- windows of the shell
    std::string SplashText; // the version text the splash showed
    void ShowSplash(const std::string& versionText) override;
    void LoadWindows() override;
    void EndSplash() override;

    // ---- sound and music
    std::vector<int> Sounds; // sound effect numbers, in order
    void PlaySound(int number, const std::string& path, int lengthMs) override;
    ScriptedMusic Music;
    MusicControl& MMControl1() override { return Music; }

    // ---- windows of the stage

    // What the player does while Form1 is shown modally, one action a display
    // (it sets GameMode as the window's handlers would).
    std::deque<std::function<void()>> StageActions;
    void ShowStageModal() override;

    // ---- windows of the cards

    // ---- windows of the board

    // ---- windows of the centre

    // What the player does while Form0 is shown modally, one action a display.
    std::deque<std::function<void()>> CentreActions;
    void ShowCentreModal() override;

protected:
    // Takes the next answer of a queue, or fails the test when there is none.
    template <typename T> T Take(std::deque<T>& queue, const std::string& what) {
        if (queue.empty()) Unscripted(what);
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
    [[noreturn]] void Unscripted(const std::string& what);
};

} // namespace kestrum::test
