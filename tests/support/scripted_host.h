// A host for tests: it answers the rules' dialogs from queues that the test
// fills, and records everything the player would have seen or heard. A dialog
// that needs an answer the test did not give fails the test loudly (and throws,
// so the rules do not go on with a made-up answer). An answer or action the
// test gave and the rules never took fails the test too, when the host goes:
// the path the test meant to script did not run.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "play/pile_dialog.h"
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

// A click of the player in a card window: a place (or hand slot) and a
// button; place -1 is the window's own button ("OK" or "引かない").
struct WindowClick {
    int Place = -1;
    MouseButton Button = MouseButton::Left;
};

struct WhichSeen {
    std::string Title, First, Second;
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
    ScriptedHost() = default;
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;
    // Fails the running test for every queue that still holds answers.
    ~ScriptedHost() override;
    // Every queue that still holds answers, with how many ("2 YesNoAnswers").
    std::vector<std::string> UnusedAnswers() const;

    // What the host says it shows (Showing): everything, unless a test plays
    // the simulator's host that shows nothing.

    // ---- answers, taken in order
    std::deque<std::int16_t> YesNoAnswers;              // 6 or 7, for Yes/No boxes
    std::deque<std::optional<std::string>> TextAnswers; // nullopt = Cancel
    // When TextAnswers is empty: a player who answers from the prompt, for a
    // prompt that comes by chance (unset: the prompt is unscripted).
    std::function<std::optional<std::string>(const PromptSeen&)> TextPlayer;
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
    struct BranchSeen {
        std::array<bool, 4> Allowed{};
        int Placement = 0;
    };
    std::deque<int> BranchAnswers;    // directions 0..3, one per branch window
    std::vector<BranchSeen> Branches; // every branch window shown, in order
    int AskBranchDirection(const std::array<bool, 4>& allowed, int placement) override;

    // What the player does while Form1 is shown modally, one action a display
    // (it sets GameMode as the window's handlers would).
    std::deque<std::function<void()>> StageActions;
    void ShowStageModal() override;

    // Every roll shown in the dice window (the player presses its button and
    // closes it with OK, so it needs no answer).
    std::vector<DiceRoll> DiceRolls;
    void ShowDiceRoll(const DiceRoll& roll) override;

    // Answers (1 or 2) of the two-way window, and every window asked.
    std::deque<std::int16_t> WhichAnswers;
    std::vector<WhichSeen> WhichAsked;
    std::int16_t AskWhich(const std::string& title, const std::string& first,
                          const std::string& second) override;

    // Answers (button indices) of the questions with buttons of their own,
    // and every question asked, as "caption: text [button|button]".
    std::deque<int> ChoiceAnswers;
    std::vector<std::string> ChoicesAsked;
    int AskChoice(const std::string& text, const std::string& caption,
                  const std::vector<std::string>& buttons) override;

    // The current font size and tool tip of each label, by ControlId::ToString().
    std::map<std::string, int> FontSizes;
    std::map<std::string, std::string> ToolTips;
    void SetLabelFontSize(const ControlId& label, int points) override;
    void SetToolTip(const ControlId& label, const std::string& text) override;

    // ---- windows of the cards
    // The player's clicks in the pile and hand windows, taken in order until
    // a click closes the window (by the windows' own click rules), and every
    // window shown.
    std::deque<WindowClick> PileClicks;
    std::deque<WindowClick> HandClicks;
    std::vector<PileWindow> PilesShown;
    std::vector<HandWindow> HandsShown;
    std::int16_t ShowPileWindow(const PileWindow& window) override;
    std::int16_t ShowHandWindow(const HandWindow& window) override;

    // ---- windows of the board
    std::vector<std::string> BoardBackgrounds; // every background put in, in order
    std::string PlayCaption;                   // the play window's current caption
    void SetBoardBackground(const std::string& path) override;
    void SetPlayCaption(const std::string& caption) override;
    // The board box as the player would see it: the picture painted last at
    // each pixel position ("masu 5", "koma 1"), and every paint in order.
    std::map<std::pair<int, int>, std::string> BoardPixels;
    std::vector<std::string> BoardPaints; // "masu 5 at 16,16", "koma 1 at 40,16", "refresh"
    int BoardRefreshes = 0;
    void DrawMasuPicture(int ptn, int px, int py) override;
    void DrawKomaPicture(int komaNo, int px, int py) override;
    void RefreshBoard() override;

    // ---- the result window of a cleared stage
    std::vector<StageResult> Results; // every result window shown, in order
    void ShowStageResult(const StageResult& result) override;

    // ---- the play field
    struct ButtonSeen {
        std::string Caption;
        bool Visible = true, Enabled = true;
    };
    // The current look of each button, by ControlId::ToString().
    std::map<std::string, ButtonSeen> Buttons;
    bool StageVisible = false;                             // Form1 is on the screen
    bool PickCursor = false;                               // the board box shows the pick cursor
    std::deque<std::optional<std::string>> MapFileAnswers; // nullopt = closed without a file
    struct MapFileAsked {
        std::string Folder, Filter;
    };
    std::vector<MapFileAsked> MapFilesAsked;
    std::vector<CardInfo> CardInfosShown;
    void ShowStage() override;
    void HideStage() override;
    void SetButton(const ControlId& button, const std::optional<std::string>& caption,
                   std::optional<bool> visible, std::optional<bool> enabled) override;
    void SetBoardPickCursor(bool picking) override;
    std::optional<std::string> AskMapFile(const std::string& folder, const std::string& filter) override;
    void ShowCardInfo(const CardInfo& card) override;

    // ---- windows of the centre

    // What the player does while Form0 is shown modally, one action a display.
    std::deque<std::function<void()>> CentreActions;
    void ShowCentreModal() override;

    // ---- windows of the player files
    // The player's answers in FormSel, FormPlayerEntry and FormConfig, one a
    // display, and every window shown. A settings answer is a function that
    // changes the window as the player would (nullopt: キャンセル).
    std::deque<SelAnswer> SelAnswers;
    std::vector<SelWindow> SelShown;
    SelAnswer ShowSelWindow(const SelWindow& window) override;
    std::deque<PlayerEntry> EntryAnswers;
    std::vector<PlayerEntry> EntriesShown;
    PlayerEntry ShowPlayerEntry(const PlayerEntry& shown) override;
    std::deque<std::optional<std::function<void(ConfigWindow&)>>> ConfigAnswers;
    std::vector<ConfigWindow> ConfigsShown;
    std::optional<ConfigWindow> ShowConfigWindow(const ConfigWindow& window) override;
    bool SecretMenuShown = false, RallyMenuShown = false;
    void ShowUnlockedMenus(bool secret, bool rally) override {
        SecretMenuShown = SecretMenuShown || secret;
        RallyMenuShown = RallyMenuShown || rally;
    }

    // ---- the shop window
    // The player's presses in the shop window, one per call, and the window's
    // contents at each call.
    std::deque<ShopAnswer> ShopAnswers;
    std::vector<ShopWindow> ShopsShown;
    ShopAnswer AskShop(const ShopWindow& shop) override;

    // ---- the stage entrance
    // The player's actions in the stage entrance, one per call, and what it
    // showed at each call.
    std::deque<StageSelAnswer> StageSelAnswers;
    std::vector<StageSelWindow> StageSelsShown;
    StageSelAnswer AskStageSel(const StageSelWindow& window) override;

    // ---- the collection views
    // The player's actions in each view, one per call (nullopt, Close, -1 and
    // 0 close the windows), and what each call showed.
    std::deque<std::optional<std::int16_t>> AlbumAnswers; // the value leafed to
    std::vector<CardAlbum> AlbumsShown;
    std::optional<std::int16_t> AskCardAlbum(const CardAlbum& album) override;
    std::deque<CardListAnswer> CardListAnswers;
    std::vector<CardListWindow> CardListsShown;
    CardListAnswer AskCardList(const CardListWindow& window) override;
    std::deque<int> SecretListAnswers; // the line clicked
    std::vector<SecretListWindow> SecretListsShown;
    int AskSecretList(const SecretListWindow& window) override;
    std::deque<int> RallyCardAnswers; // the stamp clicked
    std::vector<RallyCardWindow> RallyCardsShown;
    int AskRallyCard(const RallyCardWindow& window) override;
    std::vector<StatusWindow> StatusWindowsShown;
    void ShowStatusWindow(const StatusWindow& window) override;

    // ---- the deck editor
    // The player's actions in the deck editor, one per call, what it showed
    // at each call, and whether it is on the screen.
    std::deque<DeckEditAnswer> DeckEditAnswers;
    // When the queue is empty: a player who answers from what the window
    // shows (unset: the display is unscripted).
    std::function<DeckEditAnswer(const DeckEditWindow&)> DeckEditPlayer;
    std::vector<DeckEditWindow> DeckEditsShown;
    bool DeckEditOpen = false;
    DeckEditAnswer AskDeckEdit(const DeckEditWindow& window) override;
    void EndDeckEdit() override { DeckEditOpen = false; }
    // ---- the lottery's prize table, the shared event window
    // Every prize table shown, in order (the player reads it and presses OK,
    // so it needs no answer), and whether it is on the screen.
    std::vector<PrizeTableWindow> PrizeTablesShown;
    bool PrizeTableVisible = false;
    void AskPrizeTable(const PrizeTableWindow& window) override;
    void HidePrizeTable() override;
    // The player's presses in the event window, one per call, and its
    // contents at each call.
    std::deque<EventSelAnswer> EventSelAnswers;
    std::vector<EventSelWindow> EventSelsShown;
    EventSelAnswer AskEventSel(const EventSelWindow& window) override;
    // ---- the piece change, the developer dice dialog
    // The option selected at OK (-1 none), one per display, and every display.
    std::deque<int> PieceChangeAnswers;
    std::vector<PieceChangeWindow> PieceChangesShown;
    int AskPieceChange(const PieceChangeWindow& window) override;
    // A press in FormD: what the player typed or chose first (may be empty),
    // then the button.
    struct DiceSettingPress {
        DiceSettingAction Action = DiceSettingAction::Ok;
        std::function<void(DiceSettingWindow&)> Edit;
    };
    std::deque<DiceSettingPress> DiceSettingPresses;
    std::vector<DiceSettingWindow> DiceSettingsShown;
    DiceSettingAnswer AskDiceSetting(const DiceSettingWindow& window) override;
    // ---- the quiz window: the answer button (0..3) of each question, and
    // every question shown
    std::deque<std::int16_t> QuizAnswers;
    std::vector<QuizWindow> QuizzesShown;
    std::int16_t AskQuiz(const QuizWindow& quiz) override;

  protected:
    // Takes the next answer of a queue, or fails the test when there is none.
    template <typename T> T Take(std::deque<T>& queue, const std::string& what) {
        if (queue.empty())
            Unscripted(what);
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
    [[noreturn]] void Unscripted(const std::string& what);
};

} // namespace kestrum::test
