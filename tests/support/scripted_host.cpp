#include "support/scripted_host.h"

#include <gtest/gtest.h>

namespace kestrum::test {

std::string ScriptedHost::Label(const ControlId& id) const {
    auto it = Labels.find(id.ToString());
    return it == Labels.end() ? std::string() : it->second.Text;
}

long long ScriptedHost::WaitedMs() const {
    long long total = 0;
    for (const auto& w : Waits) total += static_cast<long long>(w.Units) * w.UnitMs;
    return total;
}

void ScriptedHost::ClearRecords() {
    Messages.clear();
    Prompts.clear();
    Waits.clear();
    DocumentsOpened.clear();
    Sounds.clear();
    Music.Log.clear();
    LabelLog.clear();
    Log.clear();
}

void ScriptedHost::Unscripted(const std::string& what) {
    ADD_FAILURE() << "the rules opened a dialog the test has no answer for: " << what;
    throw UnscriptedDialog(what);
}

std::int16_t ScriptedHost::ShowMessage(const std::string& text, int style, const std::string& caption) {
    Messages.push_back({text, style, caption});
    Log.push_back("message: " + text);
    if ((style & 7) != MsgYesNo) return ResultOk;
    std::int16_t answer = Take(YesNoAnswers, "Yes/No box \"" + text + "\"");
    EXPECT_TRUE(answer == ResultYes || answer == ResultNo) << "a Yes/No box answers 6 or 7";
    return answer;
}

std::optional<std::string> ScriptedHost::AskText(const std::string& prompt, const std::string& title,
                                                 const std::string& defaultText) {
    Prompts.push_back({prompt, title, defaultText});
    Log.push_back("prompt: " + prompt);
    return Take(TextAnswers, "text prompt \"" + prompt + "\"");
}

void ScriptedHost::Wait(int units, int unitMs) {
    Waits.push_back({units, unitMs});
    Log.push_back("wait " + std::to_string(units) + "x" + std::to_string(unitMs));
}

void ScriptedHost::SetLabel(const ControlId& label, const std::string& text, std::optional<Color> fore,
                            std::optional<Color> back) {
    LabelSeen& seen = Labels[label.ToString()];
    seen.Text = text;
    if (fore) seen.Fore = fore;
    if (back) seen.Back = back;
    LabelLog.emplace_back(label, seen);
}

bool ScriptedHost::OpenDocument(const std::string& path) {
    DocumentsOpened.push_back(path);
    Log.push_back("open: " + path);
    return DocumentOpens;
}

// ---- windows of the shell

void ScriptedHost::ShowSplash(const std::string& versionText) {
    SplashText = versionText;
    Log.push_back("splash: " + versionText);
}

void ScriptedHost::LoadWindows() { Log.push_back("load windows"); }

void ScriptedHost::EndSplash() { Log.push_back("end splash"); }

// ---- sound and music

void ScriptedHost::PlaySound(int number, const std::string& path, int lengthMs) {
    Sounds.push_back(number);
    Log.push_back("sound " + std::to_string(number));
}

void ScriptedMusic::SetNotify(bool on) { Log.push_back(std::string("Notify=") + (on ? "1" : "0")); }
void ScriptedMusic::SetShareable(bool on) { Log.push_back(std::string("Shareable=") + (on ? "1" : "0")); }
void ScriptedMusic::SetUpdateInterval(int ms) { Log.push_back("UpdateInterval=" + std::to_string(ms)); }
void ScriptedMusic::SetDeviceType(const std::string& type) { Log.push_back("DeviceType=" + type); }
void ScriptedMusic::SetFileName(const std::string& file) { Log.push_back("FileName=" + file); }
void ScriptedMusic::SetTimeFormat(MusicTimeFormat format) {
    Log.push_back("TimeFormat=" + std::to_string(static_cast<int>(format)));
}
void ScriptedMusic::SetFrom(std::int32_t position) { Log.push_back("From=" + std::to_string(position)); }
void ScriptedMusic::Command(const std::string& command) { Log.push_back(command); }
std::int32_t ScriptedMusic::Position() {
    Log.push_back("Position?");
    return PositionNow;
}

// ---- windows of the stage

void ScriptedHost::ShowStageModal() {
    Log.push_back("show stage");
    Take(StageActions, "the play-field window Form1")();
}

// ---- windows of the cards

// ---- windows of the board

// ---- windows of the centre

void ScriptedHost::ShowCentreModal() {
    Log.push_back("show centre");
    Take(CentreActions, "the centre window Form0")();
}

} // namespace kestrum::test
