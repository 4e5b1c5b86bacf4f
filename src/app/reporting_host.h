// The host of the program's end-to-end tests (the switch KESTRUM_TEST_REPORT,
// see the README): the headless host, whose answers are the one policy for a
// run without a player, with every dialog written to a report file, one line
// each, before it is answered. Nothing is shown. Calls the host gains later
// get the headless answer without a line until they are reported here.
#pragma once

#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>

#include "centre/centre.h"
#include "play/play_field.h"
#include "play/turn.h"
#include "shell/game.h"
#include "shell/headless_host.h"

namespace kestrum {

class ReportingHost : public HeadlessHost {
  public:
    // The report holds what a player would have read in each dialog.
    explicit ReportingHost(const std::string& path) : Path(path) { Showing = {}; }

    // The player's answers of a scripted run (the switch KESTRUM_TEST_SCRIPT
    // names the file), one a line, taken in order by the dialogs they answer:
    //   sel <button 1..4> <list index>   the selection window
    //   entry <gender 1|2> <name>        the registration window
    //   yes | no                         a question
    //   stage                            the centre: a click on the stage entrance
    //   in                               the stage entrance: into the stage
    // A centre without its line ends the program (nothing more is saved); a
    // stage is played by playing the first card of the hand and pressing the
    // dice button until it ends, and a pile window that asks for a card is
    // answered with its first card.
    void LoadScript(const std::string& path, Game& g) {
        G = &g;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            Script.push_back(line);
    }

    // Appends one line to the report file; a line break inside is written
    // as the two characters \\n, so every dialog stays on its line.
    void Report(const std::string& line) const {
        // The line is flattened into a copy first, because the one real line break in the output
        // has to be the terminator added at the end.
        std::string flat;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Drops the CR of a CR LF pair, so the pair gives one mark and not two: "a", CR, LF,
            // "b" is written as a\nb. The length test keeps the look-ahead inside the string when
            // a CR is the last character.
            if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n')
                continue;
            // What arrives here is an LF or a CR without an LF behind it; either one counts as a
            // full line break.
            if (line[i] == '\r' || line[i] == '\n')
                flat += "\\n";
            else
                flat += line[i];
        }
        // Opened and closed again for every line, so a line has left the stream's buffer before
        // the dialog is answered, and a run that stops halfway still leaves the lines up to that
        // point. Append mode keeps what the file already holds, including lines of an earlier run
        // with the same path. A failed open throws nothing; the writes then have no effect.
        std::ofstream out(Path, std::ios::app | std::ios::binary);
        out << flat << '\n';
    }

    std::int16_t ShowMessage(const std::string& text, int style, const std::string& caption) override {
        Report("message: " + caption + ": " + text);
        if ((style & 7) == MsgYesNo && (Next("yes") || Next("no")))
            return Taken == "yes" ? ResultYes : ResultNo;
        return HeadlessHost::ShowMessage(text, style, caption);
    }
    void ShowCentreModal() override {
        Report("centre");
        if (!G)
            return;
        if (Next("stage")) {
            const PlaceRect r = PlaceRectOf(Place::StageEntrance);
            ClickCentre(*G, static_cast<float>(r.X1 + r.X2) / 2, static_cast<float>(r.Y1 + r.Y2) / 2,
                        MouseButton::Left);
        } else {
            G->GameMode = -1;
        }
    }
    void ShowStageModal() override {
        Report("stage");
        for (int presses = 0; G && G->GameMode == 1 && presses < 400; ++presses) {
            if (G->Play.Hand[0] != 0)
                LabelHandMouseDown(*G, 0, true);
            if (G->GameMode == 1)
                CommandDiceClick(*G);
        }
        if (G && G->GameMode == 1) {
            Script.push_front("yes");
            GiveUpStage(*G);
        }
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
        // A scripted run picks as a player must where a card has to be
        // chosen: the first card shown.
        if (G && !window.ViewOnly)
            for (std::size_t i = 0; i < window.Places.size(); ++i)
                if (window.Places[i].Card != 0)
                    return static_cast<std::int16_t>(i);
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
        if (Next("in"))
            return {StageSelAction::In,
                    window.Combo1Selected >= 0
                        ? window.Combo1[static_cast<std::size_t>(window.Combo1Selected)]
                        : "",
                    ""};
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
        if (Next("sel ")) {
            const std::size_t blank = Taken.find(' ', 4);
            const int button = std::atoi(Taken.substr(4, blank - 4).c_str());
            const int index = blank == std::string::npos ? -1 : std::atoi(Taken.substr(blank + 1).c_str());
            return {SelCommand1 + button - 1, index};
        }
        return HeadlessHost::ShowSelWindow(window);
    }
    PlayerEntry ShowPlayerEntry(const PlayerEntry& shown) override {
        Report("player entry");
        if (Next("entry ") && Taken.size() > 8)
            return {true, Taken.substr(8), static_cast<std::int16_t>(Taken[6] - '0')};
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
        // Writes the number of items, not their names.
        Report("secret cards: " + std::to_string(window.Items.size()));
        return HeadlessHost::AskSecretList(window);
    }
    int AskRallyCard(const RallyCardWindow& window) override {
        std::string line = "rally card:";
        // Writes the marks of the stamps that are set. One index serves both lists, so Marks needs
        // an entry for every stamp that is set.
        for (std::size_t i = 0; i < window.Stamps.size(); ++i)
            if (window.Stamps[i])
                line += " " + window.Marks[i];
        Report(line);
        return HeadlessHost::AskRallyCard(window);
    }
    void ShowStatusWindow(const StatusWindow& window) override {
        // No space follows the second colon: name "A" with Yen "500" gives "status window:
        // A:500円".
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
    // Takes the script's next line when it starts with `head` (into Taken).
    bool Next(const std::string& head) {
        if (Script.empty() || Script.front().rfind(head, 0) != 0)
            return false;
        Taken = Script.front();
        Script.pop_front();
        return true;
    }

    std::string Path;
    Game* G = nullptr;
    std::deque<std::string> Script;
    std::string Taken;
};

} // namespace kestrum
