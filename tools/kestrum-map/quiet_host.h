// The host of a game without windows, for the map tool: it only loads maps,
// so nothing is shown and nothing waits. Messages, the caption and the
// background are kept for the tool to print; every other call gets the
// headless answer.
#pragma once

#include <string>
#include <vector>

#include "shell/headless_host.h"

namespace kestrum::maptool {

class QuietHost : public HeadlessHost {
  public:
    std::vector<std::string> Messages;
    std::string Caption;
    std::string Background;

    std::int16_t ShowMessage(const std::string& text, int style, const std::string& caption) override {
        Messages.push_back(text);
        return HeadlessHost::ShowMessage(text, style, caption);
    }
    void SetBoardBackground(const std::string& path) override { Background = path; }
    void SetPlayCaption(const std::string& caption) override { Caption = caption; }
};

} // namespace kestrum::maptool
