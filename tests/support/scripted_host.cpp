/*
 * Plays the part of the user for the rules under test. A dialog method first records what it was
 * shown and then pulls the next scripted answer through Take, so the record is there even when no
 * answer is. An empty queue ends in Unscripted, unless a text prompt or the deck editor has a
 * player function to fall back on. Calls that need no answer only record or update the current
 * state, and return at once. The typed vectors hold the details of each window, while Log ties
 * many of the events into one sequence; the destructor reports answers left over.
 */
#include "support/scripted_host.h"

#include <gtest/gtest.h>

namespace kestrum::test {

// Looks up with find, because operator[] would add an empty entry for a label the rules never set,
// and could not be used in a const method.
std::string ScriptedHost::Label(const ControlId& id) const {
    auto it = Labels.find(id.ToString());
    return it == Labels.end() ? std::string() : it->second.Text;
}

long long ScriptedHost::WaitedMs() const {
    long long total = 0;
    for (const auto& w : Waits)
        total += static_cast<long long>(w.Units) * w.UnitMs;
    return total;
}

// Lets a test look at one step alone. Scripted answers stay queued, and the current state (Labels,
// Buttons, FontSizes) stays too, as do the records not listed here, such as Branches, Results and
// BoardPaints. WaitedMs starts again from 0, since it adds up Waits.
void ScriptedHost::ClearRecords() {
    Messages.clear();
    Prompts.clear();
    Waits.clear();
    DocumentsOpened.clear();
    Sounds.clear();
    Music.Log.clear();
    PilesShown.clear();
    HandsShown.clear();
    DiceRolls.clear();
    WhichAsked.clear();
    ChoicesAsked.clear();
    LabelLog.clear();
    Log.clear();
}

// Reports with ADD_FAILURE and does not throw: a destructor is noexcept by default, so an
// exception leaving it would end the whole test program. For a host local to the test, this also
// runs while UnscriptedDialog unwinds, and the leftovers are then reported besides the missing
// answer.
ScriptedHost::~ScriptedHost() {
    const std::vector<std::string> unused = UnusedAnswers();
    if (unused.empty())
        return;
    std::string list;
    for (const std::string& queue : unused)
        list += (list.empty() ? "" : ", ") + queue;
    ADD_FAILURE() << "the test scripted answers the rules never took: " << list;
}

std::vector<std::string> ScriptedHost::UnusedAnswers() const {
    std::vector<std::string> unused;
    // A generic lambda, as the queues hold different types. A new queue needs a line below, or its
    // unused answers go unnoticed. TextPlayer and DeckEditPlayer are not checked, so a player
    // function that is never called fails nothing.
    auto check = [&](const auto& queue, const char* name) {
        if (!queue.empty())
            unused.push_back(std::to_string(queue.size()) + " " + name);
    };
    check(YesNoAnswers, "YesNoAnswers");
    check(TextAnswers, "TextAnswers");
    check(BranchAnswers, "BranchAnswers");
    check(StageActions, "StageActions");
    check(WhichAnswers, "WhichAnswers");
    check(ChoiceAnswers, "ChoiceAnswers");
    check(PileClicks, "PileClicks");
    check(HandClicks, "HandClicks");
    check(MapFileAnswers, "MapFileAnswers");
    check(CentreActions, "CentreActions");
    check(SelAnswers, "SelAnswers");
    check(EntryAnswers, "EntryAnswers");
    check(ConfigAnswers, "ConfigAnswers");
    check(ShopAnswers, "ShopAnswers");
    check(StageSelAnswers, "StageSelAnswers");
    check(AlbumAnswers, "AlbumAnswers");
    check(CardListAnswers, "CardListAnswers");
    check(SecretListAnswers, "SecretListAnswers");
    check(RallyCardAnswers, "RallyCardAnswers");
    check(DeckEditAnswers, "DeckEditAnswers");
    check(EventSelAnswers, "EventSelAnswers");
    check(PieceChangeAnswers, "PieceChangeAnswers");
    check(DiceSettingPresses, "DiceSettingPresses");
    check(QuizAnswers, "QuizAnswers");
    return unused;
}

void ScriptedHost::Unscripted(const std::string& what) {
    // The failure is recorded before the throw, so the test fails even if some code on the way
    // catches the exception. Throwing also keeps the promise of [[noreturn]], on which Take
    // relies: it reads the front of the queue right after its check.
    ADD_FAILURE() << "the rules opened a dialog the test has no answer for: " << what;
    throw UnscriptedDialog(what);
}

std::int16_t ScriptedHost::ShowMessage(const std::string& text, int style, const std::string& caption) {
    Messages.push_back({text, style, caption});
    Log.push_back("message: " + text);
    // Compares only the low three bits of the style, so flags in higher bits do not hide a Yes/No
    // box. Other boxes answer ResultOk and take nothing from the queue, so a test scripts no
    // answer for them.
    if ((style & 7) != MsgYesNo)
        return ResultOk;
    std::int16_t answer = Take(YesNoAnswers, "Yes/No box \"" + text + "\"");
    // EXPECT, because the ASSERT macros return without a value and do not compile in a function
    // that returns one. A wrong answer therefore fails the test but still goes back to the rules.
    EXPECT_TRUE(answer == ResultYes || answer == ResultNo) << "a Yes/No box answers 6 or 7";
    return answer;
}

std::optional<std::string> ScriptedHost::AskText(const std::string& prompt, const std::string& title,
                                                 const std::string& defaultText) {
    Prompts.push_back({prompt, title, defaultText});
    Log.push_back("prompt: " + prompt);
    // Scripted answers go first and the player function steps in only once they are used up. It
    // gets the prompt recorded just above, so the push_back has to come before this. With neither,
    // Take fails the test.
    if (TextAnswers.empty() && TextPlayer)
        return TextPlayer(Prompts.back());
    return Take(TextAnswers, "text prompt \"" + prompt + "\"");
}

void ScriptedHost::Wait(int units, int unitMs) {
    // Nothing sleeps here: the wait is only noted, so long pauses cost a test no time.
    Waits.push_back({units, unitMs});
    Log.push_back("wait " + std::to_string(units) + "x" + std::to_string(unitMs));
}

void ScriptedHost::SetLabel(const ControlId& label, const std::string& text, std::optional<Color> fore,
                            std::optional<Color> back) {
    // A reference into the map, so the changes below update the label's current look; a first use
    // creates the entry.
    LabelSeen& seen = Labels[label.ToString()];
    seen.Text = text;
    // A colour that is not given keeps its earlier value. A label set to "A" in red and then to
    // "B" without a colour is still red.
    if (fore)
        seen.Fore = fore;
    if (back)
        seen.Back = back;
    // Stores a copy of the merged look, so later changes do not alter earlier entries. Label
    // changes go here and not to Log.
    LabelLog.emplace_back(label, seen);
}

bool ScriptedHost::OpenDocument(const std::string& path) {
    DocumentsOpened.push_back(path);
    Log.push_back("open: " + path);
    // The test sets this flag to false to play a document that fails to open; the attempt is
    // recorded either way.
    return DocumentOpens;
}

// ---- windows of the shell

void ScriptedHost::ShowSplash(const std::string& versionText) {
    SplashText = versionText;
    Log.push_back("splash: " + versionText);
}

void ScriptedHost::LoadWindows() {
    Log.push_back("load windows");
}

void ScriptedHost::EndSplash() {
    Log.push_back("end splash");
}

// ---- sound and music

void ScriptedHost::PlaySound(int number, const std::string& path, int lengthMs) {
    // Only the number is kept; the path and the length are dropped.
    Sounds.push_back(number);
    Log.push_back("sound " + std::to_string(number));
}

// The setters write to the music control's own Log, not to the host's. The order of music commands
// against sounds or messages therefore cannot be read from either log.
void ScriptedMusic::SetNotify(bool on) {
    Log.push_back(std::string("Notify=") + (on ? "1" : "0"));
}
void ScriptedMusic::SetShareable(bool on) {
    Log.push_back(std::string("Shareable=") + (on ? "1" : "0"));
}
void ScriptedMusic::SetUpdateInterval(int ms) {
    Log.push_back("UpdateInterval=" + std::to_string(ms));
}
void ScriptedMusic::SetDeviceType(const std::string& type) {
    Log.push_back("DeviceType=" + type);
}
void ScriptedMusic::SetFileName(const std::string& file) {
    Log.push_back("FileName=" + file);
}
void ScriptedMusic::SetTimeFormat(MusicTimeFormat format) {
    // The format appears as the number of its enum value, so a test compares against that number.
    Log.push_back("TimeFormat=" + std::to_string(static_cast<int>(format)));
}
void ScriptedMusic::SetFrom(std::int32_t position) {
    Log.push_back("From=" + std::to_string(position));
}
void ScriptedMusic::Command(const std::string& command) {
    Log.push_back(command);
}
std::int32_t ScriptedMusic::Position() {
    // Reads are logged too, which lets a test see where between the commands the position was
    // asked. The value moves only when the test changes PositionNow.
    Log.push_back("Position?");
    return PositionNow;
}

// ---- windows of the stage

void ScriptedHost::ShowStageModal() {
    Log.push_back("show stage");
    // Take removes the action from the queue before it runs, so an action may itself lead to
    // another modal display, which then takes the next one. The window counts as closed when the
    // action returns.
    Take(StageActions, "the play-field window Form1")();
}

int ScriptedHost::AskBranchDirection(const std::array<bool, 4>& allowed, int placement) {
    Branches.push_back({allowed, placement});
    Log.push_back("branch window");
    const int answer = Take(BranchAnswers, "branch window");
    // The range is tested first, and && stops there, so a bad answer never indexes the array. With
    // directions 0 and 2 allowed, 2 passes and 1 fails.
    EXPECT_TRUE(answer >= 0 && answer < 4 && allowed[static_cast<std::size_t>(answer)])
        << "the branch window only answers an enabled direction, not " << answer;
    return answer;
}

void ScriptedHost::ShowStageResult(const StageResult& result) {
    Results.push_back(result);
    Log.push_back("result: " + result.Total);
}

void ScriptedHost::ShowDiceRoll(const DiceRoll& roll) {
    DiceRolls.push_back(roll);
    Log.push_back("dice roll: " + roll.Result);
}

std::int16_t ScriptedHost::AskWhich(const std::string& title, const std::string& first,
                                    const std::string& second) {
    WhichAsked.push_back({title, first, second});
    Log.push_back("which: " + title);
    std::int16_t answer = Take(WhichAnswers, "two-way window \"" + title + "\"");
    EXPECT_TRUE(answer == 1 || answer == 2) << "the two-way window answers 1 or 2";
    return answer;
}

int ScriptedHost::AskChoice(const std::string& text, const std::string& caption,
                            const std::vector<std::string>& buttons) {
    // Builds "caption: text [A|B]", with a bar before each button but the first; the closing
    // bracket is added when it is stored.
    std::string seen = caption + ": " + text + " [";
    for (std::size_t i = 0; i < buttons.size(); ++i)
        seen += (i ? "|" : "") + buttons[i];
    ChoicesAsked.push_back(seen + "]");
    Log.push_back("choice: " + caption);
    const int answer = Take(ChoiceAnswers, "question \"" + caption + "\"");
    // Answers are button indices from 0, so a question with two buttons accepts 0 and 1.
    EXPECT_TRUE(answer >= 0 && answer < static_cast<int>(buttons.size())) << "a button of the question";
    return answer;
}

// Keeps the latest size only, with no line in Log; SetToolTip does the same for its text.
void ScriptedHost::SetLabelFontSize(const ControlId& label, int points) {
    FontSizes[label.ToString()] = points;
}

void ScriptedHost::SetToolTip(const ControlId& label, const std::string& text) {
    ToolTips[label.ToString()] = text;
}

// ---- windows of the cards

std::int16_t ScriptedHost::ShowPileWindow(const PileWindow& window) {
    PilesShown.push_back(window);
    Log.push_back("pile window: " + window.Caption);
    // Feeds clicks to the window's own rule until one yields an answer. A click without a result
    // leaves the window open and the next is taken, so a script that never closes the window ends
    // in Unscripted.
    for (;;) {
        const WindowClick click = Take(PileClicks, "pile window \"" + window.Caption + "\"");
        // The window's own button is settled here and PileClick never sees a negative place.
        if (click.Place < 0)
            return -1;
        if (auto answer = PileClick(window, click.Place, click.Button))
            return *answer;
    }
}

std::int16_t ScriptedHost::ShowHandWindow(const HandWindow& window) {
    HandsShown.push_back(window);
    Log.push_back("hand window: " + window.Caption);
    for (;;) {
        const WindowClick click = Take(HandClicks, "hand window \"" + window.Caption + "\"");
        // Unlike in the pile window, a place of -1 is passed on too, and HandClick decides what it
        // means. The condition tests whether there is an answer, not its value, so an answer of 0
        // also closes the window.
        if (auto answer = HandClick(window, click.Place, click.Button))
            return *answer;
    }
}

// ---- windows of the board

void ScriptedHost::SetBoardBackground(const std::string& path) {
    BoardBackgrounds.push_back(path);
    Log.push_back("board background " + path);
}

void ScriptedHost::SetPlayCaption(const std::string& caption) {
    PlayCaption = caption;
    Log.push_back("play caption " + caption);
}

void ScriptedHost::DrawMasuPicture(int ptn, int px, int py) {
    // Keyed by the exact position, so a later paint at the same spot replaces this one, while
    // BoardPaints keeps both in order.
    BoardPixels[{px, py}] = "masu " + std::to_string(ptn);
    BoardPaints.push_back("masu " + std::to_string(ptn) + " at " + std::to_string(px) + "," +
                          std::to_string(py));
}

void ScriptedHost::DrawKomaPicture(int komaNo, int px, int py) {
    // Zero or a negative number paints nothing and leaves no trace in either record, so what was
    // at that position stays.
    if (komaNo <= 0)
        return;
    BoardPixels[{px, py}] = "koma " + std::to_string(komaNo);
    BoardPaints.push_back("koma " + std::to_string(komaNo) + " at " + std::to_string(px) + "," +
                          std::to_string(py));
}

void ScriptedHost::RefreshBoard() {
    ++BoardRefreshes;
    // Noted among the paints, so a test can check which pictures were drawn before the refresh.
    BoardPaints.push_back("refresh");
}

// ---- the play field

void ScriptedHost::ShowStage() {
    // Takes nothing from StageActions, unlike ShowStageModal; it only marks the window visible
    // until HideStage.
    StageVisible = true;
    Log.push_back("show stage without waiting");
}

void ScriptedHost::HideStage() {
    StageVisible = false;
    Log.push_back("hide stage");
}

void ScriptedHost::SetButton(const ControlId& button, const std::optional<std::string>& caption,
                             std::optional<bool> visible, std::optional<bool> enabled) {
    // The first use creates a button that is visible, enabled and without a caption. Arguments
    // left out change nothing: passing only visible = false hides the button and keeps its
    // caption.
    ButtonSeen& seen = Buttons[button.ToString()];
    if (caption)
        seen.Caption = *caption;
    if (visible)
        seen.Visible = *visible;
    if (enabled)
        seen.Enabled = *enabled;
}

void ScriptedHost::SetBoardPickCursor(bool picking) {
    PickCursor = picking;
}

std::optional<std::string> ScriptedHost::AskMapFile(const std::string& folder, const std::string& filter) {
    MapFilesAsked.push_back({folder, filter});
    Log.push_back("map file dialog");
    // A queued nullopt is a scripted cancel and goes back to the rules; an empty queue is a
    // missing answer and fails the test.
    return Take(MapFileAnswers, "the open-file dialog of a map");
}

void ScriptedHost::ShowCardInfo(const CardInfo& card) {
    CardInfosShown.push_back(card);
    Log.push_back("card window: " + card.Number);
}

// ---- windows of the centre

void ScriptedHost::ShowCentreModal() {
    Log.push_back("show centre");
    Take(CentreActions, "the centre window Form0")();
}

SelAnswer ScriptedHost::ShowSelWindow(const SelWindow& window) {
    SelShown.push_back(window);
    Log.push_back("show " + window.Caption);
    return Take(SelAnswers, "the selection window " + window.Caption);
}

PlayerEntry ScriptedHost::ShowPlayerEntry(const PlayerEntry& shown) {
    EntriesShown.push_back(shown);
    Log.push_back("show player entry");
    return Take(EntryAnswers, "the registration window");
}

std::optional<ConfigWindow> ScriptedHost::ShowConfigWindow(const ConfigWindow& window) {
    ConfigsShown.push_back(window);
    Log.push_back("show settings");
    auto answer = Take(ConfigAnswers, "the settings window");
    // A nullopt in the queue means the player cancelled, so no changed window goes back.
    if (!answer)
        return std::nullopt;
    // The player's function edits a copy, so fields it leaves alone return as shown, and
    // ConfigsShown keeps the window as it was before the edit.
    ConfigWindow changed = window;
    (*answer)(changed);
    return changed;
}

ShopAnswer ScriptedHost::AskShop(const ShopWindow& shop) {
    Log.push_back("shop: " + shop.Label1);
    ShopsShown.push_back(shop);
    return Take(ShopAnswers, "the shop window FormShop");
}

StageSelAnswer ScriptedHost::AskStageSel(const StageSelWindow& window) {
    Log.push_back("stage entrance: " + window.StageName);
    StageSelsShown.push_back(window);
    return Take(StageSelAnswers, "the stage entrance FormStageSel");
}

// ---- the collection views

std::optional<std::int16_t> ScriptedHost::AskCardAlbum(const CardAlbum& album) {
    Log.push_back("card album: " + album.Page.Number);
    AlbumsShown.push_back(album);
    // The answer is itself optional: a queued nullopt closes the album and is not a missing
    // answer.
    return Take(AlbumAnswers, "the card album FormCardInfo");
}

CardListAnswer ScriptedHost::AskCardList(const CardListWindow& window) {
    Log.push_back("card list: " + window.Label1);
    CardListsShown.push_back(window);
    return Take(CardListAnswers, "the card list FormCardList");
}

int ScriptedHost::AskSecretList(const SecretListWindow& window) {
    Log.push_back("secret cards: " + window.Label0);
    SecretListsShown.push_back(window);
    return Take(SecretListAnswers, "the secret cards FormSecret");
}

int ScriptedHost::AskRallyCard(const RallyCardWindow& window) {
    Log.push_back("rally card: " + window.Message);
    RallyCardsShown.push_back(window);
    return Take(RallyCardAnswers, "the stamp rally card FormRallyCard");
}

void ScriptedHost::ShowStatusWindow(const StatusWindow& window) {
    Log.push_back("status window: " + window.Name);
    StatusWindowsShown.push_back(window);
}

DeckEditAnswer ScriptedHost::AskDeckEdit(const DeckEditWindow& window) {
    Log.push_back("deck editor: " + window.DeckName);
    DeckEditsShown.push_back(window);
    // Set before the answer is sought, so a DeckEditPlayer already finds the editor open. It stays
    // set after the return, until EndDeckEdit.
    DeckEditOpen = true;
    // The same order as for text prompts: queued answers first, then the player function, and
    // Unscripted when there is neither.
    if (DeckEditAnswers.empty() && DeckEditPlayer)
        return DeckEditPlayer(window);
    return Take(DeckEditAnswers, "the deck editor FormDeckEdit");
}

// ---- the lottery's prize table, the shared event window

void ScriptedHost::AskPrizeTable(const PrizeTableWindow& window) {
    Log.push_back("prize table: " + std::to_string(window.Marked));
    PrizeTablesShown.push_back(window);
    // The call returns at once but the table stays on the screen until HidePrizeTable, so a test
    // can check that the rules take it down.
    PrizeTableVisible = true;
}

void ScriptedHost::HidePrizeTable() {
    Log.push_back("prize table hidden");
    PrizeTableVisible = false;
}

EventSelAnswer ScriptedHost::AskEventSel(const EventSelWindow& window) {
    Log.push_back("event window: " + window.Caption + ": " + window.LabelMsg);
    EventSelsShown.push_back(window);
    return Take(EventSelAnswers, "the event window FormEventSel");
}

// ---- the piece change, the developer dice dialog

int ScriptedHost::AskPieceChange(const PieceChangeWindow& window) {
    Log.push_back("piece change");
    PieceChangesShown.push_back(window);
    return Take(PieceChangeAnswers, "the piece change FormSetKoma");
}

DiceSettingAnswer ScriptedHost::AskDiceSetting(const DiceSettingWindow& window) {
    Log.push_back("dice setting");
    DiceSettingsShown.push_back(window);
    DiceSettingPress press = Take(DiceSettingPresses, "the developer dice dialog FormD");
    // The answer starts as a copy of the window shown, and Edit, when there is one, changes that
    // copy. A press without Edit sends the contents back untouched, and DiceSettingsShown keeps
    // the state before the edit.
    DiceSettingAnswer answer{press.Action, window};
    if (press.Edit)
        press.Edit(answer.Shown);
    return answer;
}

// ---- the quiz window

std::int16_t ScriptedHost::AskQuiz(const QuizWindow& quiz) {
    Log.push_back("quiz: " + quiz.LabelQ);
    QuizzesShown.push_back(quiz);
    return Take(QuizAnswers, "the quiz window FormQuiz");
}

} // namespace kestrum::test
