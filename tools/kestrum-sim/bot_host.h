// The host of the simulator: no window, no sound, no wait. Every decision of
// the stage goes to the bot's policy; what the stage paid is kept for the
// report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "policy.h"
#include "shell/headless_host.h"

namespace kestrum::sim {

class BotHost : public HeadlessHost {
  public:
    // The game the policy looks at, and the policy that answers.
    void Attach(const Game& game, Policy& policy) {
        G = &game;
        Bot = &policy;
    }
    // The player's own map the file dialog answers with, once a stage.
    void OfferMapFile(const std::string& path) { MapFile = path; }

    // What the last stage showed in its result window (nullopt: none), and
    // the texts of its message boxes.
    std::optional<StageResult> Result;
    std::vector<std::string> Messages;

    std::int16_t ShowMessage(const std::string& text, int style, const std::string& caption) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override;
    int AskBranchDirection(const std::array<bool, 4>& allowed, int placement) override;
    std::int16_t AskWhich(const std::string& title, const std::string& first,
                          const std::string& second) override;
    std::int16_t ShowPileWindow(const PileWindow& window) override;
    std::int16_t ShowHandWindow(const HandWindow& window) override;
    ShopAnswer AskShop(const ShopWindow& shop) override;
    void ShowStageResult(const StageResult& result) override { Result = result; }
    std::optional<std::string> AskMapFile(const std::string& folder, const std::string& filter) override;
    // A question with buttons of its own gets its first button, the default
    // (for the offer of a stage put aside: 続きから).
    int AskChoice(const std::string&, const std::string&, const std::vector<std::string>&) override {
        return 0;
    }

  private:
    const Game* G = nullptr;
    Policy* Bot = nullptr;
    std::optional<std::string> MapFile;
};

} // namespace kestrum::sim
