// The host of the program's end-to-end tests (the switch KESTRUM_TEST_REPORT,
// see the README): the headless host, whose answers are the one policy for a
// run without a player, with every dialog written to a report file, one line
// each, before it is answered. Nothing is shown. Calls the host gains later
// get the headless answer without a line until they are reported here.
#pragma once

#include <fstream>
#include <string>

#include "shell/headless_host.h"

namespace kestrum {

class ReportingHost : public HeadlessHost {
  public:
    explicit ReportingHost(const std::string& path) : Path(path) {}

    // The report holds what a player would have read in each dialog.
    HostShows Shows() const override { return {}; }

    // Appends one line to the report file; a line break inside is written
    // as the two characters \\n, so every dialog stays on its line.
    void Report(const std::string& line) const {
        std::string flat;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n')
                continue;
            if (line[i] == '\r' || line[i] == '\n')
                flat += "\\n";
            else
                flat += line[i];
        }
        std::ofstream out(Path, std::ios::app | std::ios::binary);
        out << flat << '\n';
    }

    std::int16_t ShowMessage(const std::string& text, int style, const std::string& caption) override {
        Report("message: " + caption + ": " + text);
        return HeadlessHost::ShowMessage(text, style, caption);
    }
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override {
        Report("prompt: " + title + ": " + prompt);
        return HeadlessHost::AskText(prompt, title, defaultText);
    }
    int AskBranchDirection(const std::array<bool, 4>& allowed, int placement) override {
        static constexpr const char* Arrows[4] = {"↑", "↓", "←", "→"};
        std::string line = "branch:";
        for (int d = 0; d < 4; ++d)
            if (allowed[static_cast<std::size_t>(d)])
                line += std::string(" ") + Arrows[d];
        Report(line);
        return HeadlessHost::AskBranchDirection(allowed, placement);
    }
    void ShowDiceRoll(const DiceRoll& roll) override {
        Report("dice roll: " + roll.StatusText + ": " + roll.Result);
        HeadlessHost::ShowDiceRoll(roll);
    }
    std::int16_t AskWhich(const std::string& title, const std::string& first,
                          const std::string& second) override {
        Report("which: " + title + ": " + first + " / " + second);
        return HeadlessHost::AskWhich(title, first, second);
    }
    std::int16_t ShowPileWindow(const PileWindow& window) override {
        Report("pile window: " + window.Caption + ": " + window.Prompt);
        return HeadlessHost::ShowPileWindow(window);
    }
    std::int16_t ShowHandWindow(const HandWindow& window) override {
        Report("hand window: " + window.Caption + ": " + window.Prompt);
        return HeadlessHost::ShowHandWindow(window);
    }

    void ShowStageResult(const StageResult& result) override {
        Report("result: " + result.Title + ": " + result.Total + ", " + result.Money);
        HeadlessHost::ShowStageResult(result);
    }
    ShopAnswer AskShop(const ShopWindow& shop) override {
        std::string line = "shop: " + shop.Label1;
        for (const std::string& item : shop.List1)
            line += " / " + item;
        Report(line);
        return HeadlessHost::AskShop(shop);
    }
    StageSelAnswer AskStageSel(const StageSelWindow& window) override {
        Report("stage entrance: " + window.StageName);
        return HeadlessHost::AskStageSel(window);
    }
    void AskPrizeTable(const PrizeTableWindow& window) override {
        Report("prize table: " + (window.Marked >= 0 && window.Marked < 6
                                      ? window.Rows[static_cast<std::size_t>(window.Marked)][1]
                                      : std::string("-")));
        HeadlessHost::AskPrizeTable(window);
    }
    EventSelAnswer AskEventSel(const EventSelWindow& window) override {
        std::string line = "event window: " + window.Caption + ": " + window.LabelMsg;
        for (const std::string& item : window.List1)
            line += " / " + item;
        Report(line);
        return HeadlessHost::AskEventSel(window);
    }
    std::optional<std::string> AskMapFile(const std::string& folder, const std::string& filter) override {
        Report("map file dialog: " + folder + ": " + filter);
        return HeadlessHost::AskMapFile(folder, filter);
    }
    void ShowCardInfo(const CardInfo& card) override {
        Report("card window: " + card.Number + " " + card.Name);
        HeadlessHost::ShowCardInfo(card);
    }

    SelAnswer ShowSelWindow(const SelWindow& window) override {
        std::string line = "selection window: " + window.Caption + ":";
        for (const std::string& item : window.Items)
            line += " " + item;
        Report(line);
        return HeadlessHost::ShowSelWindow(window);
    }
    PlayerEntry ShowPlayerEntry(const PlayerEntry& shown) override {
        Report("player entry");
        return HeadlessHost::ShowPlayerEntry(shown);
    }
    std::optional<ConfigWindow> ShowConfigWindow(const ConfigWindow& window) override {
        Report("settings window");
        return HeadlessHost::ShowConfigWindow(window);
    }
    DeckEditAnswer AskDeckEdit(const DeckEditWindow& window) override {
        Report("deck editor: " + window.Caption + ": " + window.DeckName);
        return HeadlessHost::AskDeckEdit(window);
    }

    std::optional<std::int16_t> AskCardAlbum(const CardAlbum& album) override {
        Report("card album: " + album.Page.Number + " " + album.Page.Name);
        return HeadlessHost::AskCardAlbum(album);
    }
    CardListAnswer AskCardList(const CardListWindow& window) override {
        Report("card list: " + window.Caption + ": " + window.Label1);
        return HeadlessHost::AskCardList(window);
    }
    int AskSecretList(const SecretListWindow& window) override {
        Report("secret cards: " + std::to_string(window.Items.size()));
        return HeadlessHost::AskSecretList(window);
    }
    int AskRallyCard(const RallyCardWindow& window) override {
        std::string line = "rally card:";
        for (std::size_t i = 0; i < window.Stamps.size(); ++i)
            if (window.Stamps[i])
                line += " " + window.Marks[i];
        Report(line);
        return HeadlessHost::AskRallyCard(window);
    }
    void ShowStatusWindow(const StatusWindow& window) override {
        Report("status window: " + window.Name + ":" + window.Yen + "円");
        HeadlessHost::ShowStatusWindow(window);
    }
    int AskPieceChange(const PieceChangeWindow& window) override {
        Report("piece change");
        return HeadlessHost::AskPieceChange(window);
    }
    DiceSettingAnswer AskDiceSetting(const DiceSettingWindow& window) override {
        Report("dice setting");
        return HeadlessHost::AskDiceSetting(window);
    }
    std::int16_t AskQuiz(const QuizWindow& quiz) override {
        Report("quiz: " + quiz.Caption + ": " + quiz.LabelQ + " " + quiz.Question);
        return HeadlessHost::AskQuiz(quiz);
    }

  private:
    std::string Path;
};

} // namespace kestrum
