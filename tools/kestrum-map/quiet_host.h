// The host of a game without windows, for the map tool: it only loads maps,
// so nothing is shown and nothing waits. Messages, the caption and the
// background are kept for the tool to print. The windows the tool never opens
// answer as a player who closes them at once would.
#pragma once

#include <string>
#include <vector>

#include "shell/host.h"

namespace kestrum::maptool {

class QuietHost : public Host {
  public:
    std::vector<std::string> Messages;
    std::string Caption;
    std::string Background;

    // ---- dialog services
    std::int16_t ShowMessage(const std::string& text, int style, const std::string&) override {
        Messages.push_back(text);
        return (style & MsgYesNo) ? ResultNo : ResultOk;
    }
    std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void Wait(int, int) override {}
    void SetLabel(const ControlId&, const std::string&, std::optional<Color>, std::optional<Color>) override {
    }
    bool OpenDocument(const std::string&) override { return false; }
    void ShowSplash(const std::string&) override {}
    void LoadWindows() override {}
    void EndSplash() override {}

    // ---- sound and music
    void PlaySound(int, const std::string&, int) override {}

    // ---- windows of the stage
    void ShowStageModal() override {}
    int AskBranchDirection(const std::array<bool, 4>& allowed, int) override {
        for (int d = 0; d < 4; ++d)
            if (allowed[static_cast<std::size_t>(d)])
                return d;
        return -1;
    }
    void ShowDiceRoll(const DiceRoll&) override {}
    std::int16_t AskWhich(const std::string&, const std::string&, const std::string&) override { return 1; }
    void SetLabelFontSize(const ControlId&, int) override {}
    void SetToolTip(const ControlId&, const std::string&) override {}

    // ---- windows of the cards
    std::int16_t ShowPileWindow(const PileWindow&) override { return -1; }
    std::int16_t ShowHandWindow(const HandWindow&) override { return 0; }

    // ---- windows of the board
    void SetBoardBackground(const std::string& path) override { Background = path; }
    void SetPlayCaption(const std::string& caption) override { Caption = caption; }
    void DrawMasuPicture(int, int, int) override {}
    void DrawKomaPicture(int, int, int) override {}
    void RefreshBoard() override {}

    // ---- windows of the centre
    void ShowCentreModal() override {}
};

} // namespace kestrum::maptool
