// A host without a player, for the command-line tools and simulators that run
// the rules on their own: nothing is shown and nothing waits. Every dialog gets
// the cautious answer a player could have given (OK, No, Cancel, the first
// allowed way, the upper button, no pick). Derive from it and override what a
// tool wants to see; every call the host gains gets its headless answer here.
#pragma once

#include "shell/host.h"

namespace kestrum {

// The music control of a host without a player: there is nothing to play
// on, so every command does nothing and the position stays 0; no event ever
// comes back.
class HeadlessMusic : public MusicControl {
  public:
    void SetNotify(bool) override {}
    void SetShareable(bool) override {}
    void SetUpdateInterval(int) override {}
    void SetDeviceType(const std::string&) override {}
    void SetFileName(const std::string&) override {}
    void SetTimeFormat(MusicTimeFormat) override {}
    void SetFrom(std::int32_t) override {}
    void Command(const std::string&) override {}
    std::int32_t Position() override { return 0; }
};

class HeadlessHost : public Host {
  public:
    // Nothing is shown: the rules build no label texts and no dice frames.
    HeadlessHost() { Showing = {false, false}; }

    // ---- dialog services
    std::int16_t ShowMessage(const std::string&, int style, const std::string&) override {
        return (style & 7) == MsgYesNo ? ResultNo : ResultOk;
    }
    std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void Wait(int, int) override {}
    void SetLabel(const ControlId&, const std::string&, std::optional<Color>, std::optional<Color>) override {
    }
    bool OpenDocument(const std::string&) override { return false; }

    // ---- windows of the shell
    void ShowSplash(const std::string&) override {}
    void LoadWindows() override {}
    void EndSplash() override {}

    // ---- sound and music
    void PlaySound(int, const std::string&, int) override {}
    MusicControl& MMControl1() override { return Music; }

    // ---- windows of the stage
    void ShowStageModal() override {}
    int AskBranchDirection(const std::array<bool, 4>& allowed, int) override {
        for (int d = 0; d < 4; ++d)
            if (allowed[static_cast<std::size_t>(d)])
                return d;
        return 0;
    }
    void ShowDiceRoll(const DiceRoll&) override {}
    std::int16_t AskWhich(const std::string&, const std::string&, const std::string&) override { return 1; }
    int AskChoice(const std::string&, const std::string&, const std::vector<std::string>& buttons) override {
        return static_cast<int>(buttons.size()) - 1;
    }
    void SetLabelFontSize(const ControlId&, int) override {}
    void SetToolTip(const ControlId&, const std::string&) override {}

    // ---- windows of the cards
    std::int16_t ShowPileWindow(const PileWindow&) override { return -1; }
    std::int16_t ShowHandWindow(const HandWindow& window) override {
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(window.Slots.size()); ++i)
            if (window.Slots[static_cast<std::size_t>(i)].Card != 0)
                return i;
        return 0;
    }

    // ---- windows of the board
    void SetBoardBackground(const std::string&) override {}
    void SetPlayCaption(const std::string&) override {}
    void DrawMasuPicture(int, int, int) override {}
    void DrawKomaPicture(int, int, int) override {}
    void RefreshBoard() override {}

    // ---- the result window of a cleared stage
    void ShowStageResult(const StageResult&) override {}

    // ---- the play field
    void ShowStage() override {}
    void HideStage() override {}
    void SetButton(const ControlId&, const std::optional<std::string>&, std::optional<bool>,
                   std::optional<bool>) override {}
    void SetBoardPickCursor(bool) override {}
    std::optional<std::string> AskMapFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void ShowCardInfo(const CardInfo&) override {}

    // ---- windows of the centre
    void ShowCentreModal() override {}

    // ---- windows of the player files: quit, cancel
    SelAnswer ShowSelWindow(const SelWindow& window) override { return {SelCommand3, window.Selected}; }
    PlayerEntry ShowPlayerEntry(const PlayerEntry&) override { return {}; }
    std::optional<ConfigWindow> ShowConfigWindow(const ConfigWindow&) override { return std::nullopt; }
    void ShowUnlockedMenus(bool, bool) override {}

    // ---- the shop window
    ShopAnswer AskShop(const ShopWindow&) override { return {}; }

    // ---- the stage entrance: leave it
    StageSelAnswer AskStageSel(const StageSelWindow&) override { return {}; }

    // ---- the collection views: close them
    std::optional<std::int16_t> AskCardAlbum(const CardAlbum&) override { return std::nullopt; }
    CardListAnswer AskCardList(const CardListWindow&) override { return {}; }
    int AskSecretList(const SecretListWindow&) override { return -1; }
    int AskRallyCard(const RallyCardWindow&) override { return 0; }
    void ShowStatusWindow(const StatusWindow&) override {}
    // ---- the deck editor: leave it without saving
    DeckEditAnswer AskDeckEdit(const DeckEditWindow&) override { return {}; }
    void EndDeckEdit() override {}
    // ---- the prize table: OK; the event window: leave it
    void AskPrizeTable(const PrizeTableWindow&) override {}
    void HidePrizeTable() override {}
    EventSelAnswer AskEventSel(const EventSelWindow&) override { return {}; }
    // ---- the piece change: OK as it opened; the developer dice dialog: OK as
    // it opened
    int AskPieceChange(const PieceChangeWindow& window) override { return window.Selected; }
    DiceSettingAnswer AskDiceSetting(const DiceSettingWindow& window) override {
        return {DiceSettingAction::Ok, window};
    }
    // ---- the quiz: the first answer
    std::int16_t AskQuiz(const QuizWindow&) override { return 0; }

  private:
    HeadlessMusic Music;
};

} // namespace kestrum
