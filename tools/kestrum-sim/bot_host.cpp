/*
 * Passes the questions a stage asks to the attached policy, together with the game so that it can
 * look at the board. Attach must come first, as both pointers start null. Only the branch
 * direction is checked before it goes back; the other answers are returned as the policy gave
 * them.
 */
#include "bot_host.h"

namespace kestrum::sim {

std::int16_t BotHost::ShowMessage(const std::string& text, int style, const std::string& caption) {
    // The low three bits of the style tell which buttons are shown. Boxes without a yes/no choice
    // never reach the policy, and only the first 64 texts are kept so that a long stage cannot
    // grow the list without end.
    if ((style & 7) != MsgYesNo) {
        if (Messages.size() < 64)
            Messages.push_back(text);
        return ResultOk;
    }
    // The bot is asked whether to give the stage up only when its own map
    // was refused: it leaves rather than wait for another file.
    if (caption == "ギブアップ")
        return ResultYes;
    return Bot->YesNo(*G, text, caption) ? ResultYes : ResultNo;
}

std::optional<std::string> BotHost::AskText(const std::string& prompt, const std::string& title,
                                            const std::string&) {
    return Bot->Text(*G, prompt, title);
}

int BotHost::AskBranchDirection(const std::array<bool, 4>& allowed, int) {
    // A direction outside 0..3 or one that is closed falls back to the headless answer.
    const int d = Bot->Branch(*G, allowed);
    return d >= 0 && d < 4 && allowed[static_cast<std::size_t>(d)]
               ? d
               : HeadlessHost::AskBranchDirection(allowed, 0);
}

std::int16_t BotHost::AskWhich(const std::string& title, const std::string& first,
                               const std::string& second) {
    return Bot->Which(*G, title, first, second);
}

std::int16_t BotHost::ShowPileWindow(const PileWindow& window) {
    return Bot->Pile(*G, window);
}

std::int16_t BotHost::ShowHandWindow(const HandWindow& window) {
    return Bot->Hand(*G, window);
}

ShopAnswer BotHost::AskShop(const ShopWindow& shop) {
    return Bot->Shop(*G, shop);
}

std::optional<std::string> BotHost::AskMapFile(const std::string&, const std::string&) {
    // The offer is used up by the first question; asking again returns nullopt until OfferMapFile
    // is called again.
    std::optional<std::string> file = MapFile;
    MapFile.reset();
    return file;
}

} // namespace kestrum::sim
