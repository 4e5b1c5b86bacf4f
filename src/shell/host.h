// The one boundary between the rules and the player.
//
// The rules never touch a window. Everything the player sees or answers goes
// through this interface: message boxes, the text prompt, pauses, the labels of
// the windows, sounds, music and one call per modal window that returns the
// player's answer. The game implements it with Qt (QtHost, src/shell/forms);
// the tests implement it with a scripted host that answers from a queue and
// records what the player would have seen (tests/support).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

struct Color {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// A control of a window, named as the game names it: {"LabelSP"} or
// {"LabelHand", 3} for an element of a control array. The name is one of the
// constants of shell/control_names.h or another string literal, so that
// naming a control costs no allocation; a std::string, which could go before
// the id does, is refused at compile time.
struct ControlId {
    std::string_view Name;
    int Index = -1;

    constexpr ControlId() = default;
    constexpr ControlId(const char* name, int index = -1) : Name(name), Index(index) {}
    ControlId(const std::string&, int = -1) = delete;

    friend bool operator==(const ControlId&, const ControlId&) = default;
    std::string ToString() const {
        std::string text(Name);
        if (Index >= 0)
            text += "(" + std::to_string(Index) + ")";
        return text;
    }
};

// Message box styles, added together as the platform's message box takes them.
enum MessageStyle : int {
    MsgOk = 0,
    MsgYesNo = 4,
    MsgError = 16,
    MsgQuestion = 32,
    MsgWarning = 48,
    MsgInformation = 64,
    MsgDefaultButton2 = 256,
};

// Message box results that the rules compare.
enum MessageResult : std::int16_t { ResultOk = 1, ResultYes = 6, ResultNo = 7 };

// Notify codes of the music control's Done event.
enum MusicNotifyCode : int {
    NotifySuccessful = 1, // the command ran to its end (a piece played to its end)
    NotifySuperseded = 2,
    NotifyAborted = 4,
    NotifyFailure = 8, // the device failed while playing
};

// Time formats of the music control's From and Position.
enum MusicTimeFormat : int {
    TimeFormatMilliseconds = 0,
    // Tracks, minutes, seconds, frames: one byte each, the track in the low
    // byte, the minutes, seconds and frames (1/75 s) counted from the start of
    // the track.
    TimeFormatTmsf = 10,
};

// A media control driven the way the game drives it: set properties, then send
// a command. Device types are "Sequencer" (a MIDI file) and "CDAudio" (the
// audio CD in the drive). Commands: "Open" (the device of DeviceType with
// FileName), "Close", "Play" (from From when it was set since the last Play,
// else on from where it stands), "Stop" and "Prev" (back to the start of the
// piece: the MIDI file, the CD track last played from). A command the device
// cannot carry out (nothing open, no disc, a broken file, a track that does not
// exist) does nothing; the game never hears of it.
class MusicControl {
  public:
    virtual ~MusicControl() = default;

    // Whether a Play reports its end through the Done event.
    virtual void SetNotify(bool on) = 0;
    virtual void SetShareable(bool on) = 0;
    // Milliseconds between StatusUpdate events while a device is open; 0 none.
    virtual void SetUpdateInterval(int ms) = 0;
    virtual void SetDeviceType(const std::string& type) = 0;
    virtual void SetFileName(const std::string& file) = 0;
    virtual void SetTimeFormat(MusicTimeFormat format) = 0;
    virtual void SetFrom(std::int32_t position) = 0;
    virtual void Command(const std::string& command) = 0;
    // Where the piece stands now, in the time format (0 when nothing is open).
    virtual std::int32_t Position() = 0;
};

// ---- what the windows of the cards show

// One place of a card window: the card it shows (0 none), the caption and the
// back colour of its label, and the card's picture file ("" when there is none
// or the place is blank).
struct CardPlace {
    std::int16_t Card = 0;
    std::string Name;
    Color Back{};
    std::string Picture;
    friend bool operator==(const CardPlace&, const CardPlace&) = default;
};

// What the pile window shows during one display: the draw pile, the trash or
// the deck list in sixty places (four columns of fifteen, place 0 at the top
// of the first column).
struct PileWindow {
    std::string Caption;       // the window's caption
    std::string Prompt;        // the line at the top
    std::string Note;          // the lines under the places
    std::string TopRight;      // the largest size of the growing deck, or ""
    std::string ButtonCaption; // "OK" or "引かない"
    bool ViewOnly = true;      // a left click picks nothing
    std::vector<CardPlace> Places = std::vector<CardPlace>(60);
};

// What the hand window shows: the prompt, the six hand slots and, when
// Offered is set, the offered card in slot 6.
struct HandWindow {
    std::string Caption;
    std::string Prompt;
    bool Offered = false;
    std::vector<CardPlace> Slots = std::vector<CardPlace>(7);
    // The slot the window's close box answers, as the player gave no pick:
    // the one that costs least to lose (-1 when the hand shows no card).
    std::int16_t CloseBoxPick = -1;
};

// ---- what the windows of the stage show

// One roll in the dice window FormDice (サイコロを振る), worked out whole by the
// rules before the window opens. The window shows Num face labels (an even row
// shifted 28 pixels to the right so that it stays centred), StatusText in its
// dice text and an empty result. When the player presses its button
// "サイコロを振る" the button is disabled, the faces take the font size
// FaceFontSize and the Frames are shown one after the other, each followed by a
// wait of FrameWait units of WaitUnitMs; then the result shows Result, the
// button reads "OK" and is enabled again, and the window closes with it.
struct DiceRoll {
    std::int16_t Num = 1;   // dice shown, 1..9
    bool Cherry = false;    // each face is a pair, the two in two lines
    int FaceFontSize = 36;  // 18 for pairs
    std::string StatusText; // the dice text of this roll
    // Frames[f][j]: the caption of face j in frame f (a pair holds CR LF).
    std::vector<std::vector<std::string>> Frames;
    std::int16_t ResultValue = 0; // the roll's result
    std::string Result;           // and as it is shown
    int FrameWait = 3;            // wait units after each frame
    int WaitUnitMs = 5;
};

// ---- what the windows of the player files show

// The selection window FormSel: the caption, the lines of its list, the line
// selected when it opens (-1 none), and the captions of its four buttons
// Command1..Command4 with whether each is shown.
struct SelWindow {
    std::string Caption;
    std::vector<std::string> Items;
    int Selected = -1;
    std::array<std::string, 4> Buttons;
    std::array<bool, 4> Shown{true, true, true, true};
    // The button Escape answers as (SelCommand1..4), or 0 when Escape does
    // nothing: a window whose way out is also its last word, such as quitting
    // the game, is left only by its button.
    int EscapeAnswer = 0;
};

// What the player did in FormSel: pressed a button (1..4) or pressed the
// right mouse button on the list, with the list line selected then (-1 none).
enum SelAction : int { SelCommand1 = 1, SelCommand2, SelCommand3, SelCommand4, SelListRightClick };
struct SelAnswer {
    int Button = SelCommand3;
    int Selected = -1;
};

// The registration window FormPlayerEntry: the name in Text1 and the gender
// chosen (0 none, 1 "女", 2 "男"); Ok false for キャンセル.
struct PlayerEntry {
    bool Ok = false;
    std::string Name;
    std::int16_t Gender = 0;
};

// The settings window FormConfig as it opens, and as the player leaves it with
// OK. MIDI files and CD tracks are the boxes' texts; Combo1 lists StageNames,
// each entry showing the slot ComboSlots gives it, and the window keeps what is
// typed for each slot while the player switches between them (Midi and Cd,
// slots 1..20; slot 0 is the centre's).
struct ConfigWindow {
    std::string WaitText;
    bool SoundOn = true, DragInfo = false;
    int MusicMode = 0;
    std::array<std::string, 21> Midi{}, Cd{};
    std::vector<std::string> StageNames;
    std::vector<int> ComboSlots;
    bool DeckLimitShown = false, DeckLimitOn = false;
    // The size the play field and the centre open at: 0 自動, or a percent
    // of their design (WindowZoomChoices).
    int WindowZoom = 0;
};

// The sizes offered for the play field and the centre (percent; 0 自動).
inline constexpr std::array<int, 8> WindowZoomChoices{0, 100, 125, 150, 175, 200, 250, 300};

// ---- what the result window of a cleared stage shows

// The result window FormResult (クリアおめでとう！), filled whole by the rules:
// each text is the caption of its label. The luck and black-lotus rows are
// shown only when their flag is set.
struct StageResult {
    std::string Title;     // Label1: the stage's name + " クリア！"
    std::string Bonus;     // Label4: the clear bonus
    std::string TurnText;  // Label5: "経過ターン数=" and the turns taken
    std::string TurnBonus; // Label6
    bool LuckShown = false;
    std::string LuckName;   // Label10: "幸運の星" or "福の神"
    std::string LuckFactor; // Label11: "×2" or "×4"
    bool LotusShown = false;
    std::string LotusName;    // Label12: "ぶらっくろ～たす"
    std::string LotusDivisor; // Label13: "÷2" .. "÷65536"
    std::string Total;        // Label7: the prize paid
    std::string Money;        // Label9: the money after the payment
    friend bool operator==(const StageResult&, const StageResult&) = default;
};

// ---- what the shop window shows

// The shop window FormShop (ショップ): the shopkeeper's line in Label1, the
// money in Label2 and the products in List1. Tag holds the shop mode (-1 the
// travelling shop, 0 the centre shop, 1..4 a shop square).
struct ShopWindow {
    std::string Caption = "ショップ";
    std::string Label1;
    std::string Label2;
    std::vector<std::string> List1;
    std::int16_t Tag = 0;
};

// The button the player pressed in the shop window, with the list item that
// was selected then (-1 for none).
enum class ShopButton { Buy, View, Quit }; // Command1 "買う(&B)", Command3 "見る(&V)", Command2 "やめる(&Q)"
struct ShopAnswer {
    ShopButton Button = ShopButton::Quit;
    int Selected = -1;
};

// ---- what the stage entrance shows

// The stage entrance FormStageSel (すごろく場入口) for one stage: the name plate
// LabelStageName with its colours, LabelDeckSize, the deck names of Combo1
// with the one selected (-1 none), the RAM modes of Combo2 when it is visible
// with the one selected, and whether LabelCleard shows.
struct StageSelWindow {
    std::string StageName;
    Color Back{}, Fore{};
    std::string DeckSize; // "(30枚デッキ)"
    std::vector<std::string> Combo1;
    int Combo1Selected = -1;
    bool Combo2Visible = false;
    std::vector<std::string> Combo2;
    int Combo2Selected = 0;
    bool Cleared = false;
};

// What the player did in the stage entrance, with the texts of the two lists
// at that moment.
enum class StageSelAction {
    Prev,       // CommandPrev "←"
    Next,       // CommandNext "→"
    ChooseDeck, // a deck chosen in Combo1
    ViewDeck,   // CommandViewDeck "使用デッキを見る(&D)"
    In,         // CommandIn "すごろく場に入る(&I)"
    Quit,       // CommandQuit "やめる(&Q)" (also Escape)
};
struct StageSelAnswer {
    StageSelAction Action = StageSelAction::Quit;
    std::string Combo1Text;
    std::string Combo2Text;
};

// ---- what the card window shows

// The card window FormCardInfo for one card, as the rules fill it: the
// number line, the card face (or the card back over it), the name, picture,
// text, cost, uses, kind and foot line, and the copies owned.
struct CardInfo {
    std::string Caption = "カード情報";
    std::string Number;     // Label1: "No.005", or "裏面" for the card back
    bool Back = false;      // the card back covers the face (Picture2)
    std::string Name;       // LabelName
    bool SmallName = false; // 12 point at 54 pixels (a long dice card name), else 14.25 at 52
    std::string Picture;    // the picture file, "" when there is none
    std::string Exp;        // LabelExp, the card text
    std::string Cost;       // LabelCost
    bool CostVisible = false;
    std::string Left; // LabelLeft: "3回", "D6"
    bool LeftVisible = false;
    Color Face{255, 255, 255}; // Shape1's fill, and the back of LabelKind and LabelFoot
    std::string KindName;      // LabelKind
    std::string Foot;          // LabelFoot: "No.005 ●"
    Color FootFore{0, 0, 0};
    std::string Have; // LabelHave: the copies owned, as signed number text
    friend bool operator==(const CardInfo&, const CardInfo&) = default;
};

// ---- what the collection views show

// The card window in album mode: the page shown and the scroll bar HScroll1
// (minimum 0, large change 10) with its maximum and value.
struct CardAlbum {
    CardInfo Page; // Caption "カードアルバム"
    std::int16_t Max = 0;
    std::int16_t Value = 0;
};

// One row of the card list FormCardList (card Index + 1): LabelNo, LabelName on
// the colour of the card's kind, LabelHave on its own colour, and whether the
// three labels are shown.
struct CardListRow {
    std::string No;
    std::string Name;
    Color NameBack{};
    std::string Have;
    Color HaveBack{255, 192, 255};
    bool Visible = false;
    friend bool operator==(const CardListRow&, const CardListRow&) = default;
};

// The card list as the rules fill it: the sell prompt Label1, the money
// Label3, the buttons Command1 (OK or やめる), Command2 (the price list
// toggle) and Command3 (the page switch), and the 151 rows.
struct CardListWindow {
    std::string Caption = "カードリスト";
    std::string Label1;
    std::string Label3;
    bool Label3Visible = false;
    std::string Command1 = "OK";
    std::string Command2;
    bool Command2Visible = false;
    bool Command3Visible = false;
    std::int16_t Tag = 0; // 0 view, 1 sell
    std::vector<CardListRow> Rows = std::vector<CardListRow>(151);
};

// What the player did in the card list: a button, or a mouse press on one of
// the three labels of a row.
enum class CardListAction {
    Close,       // Command1 (OK / やめる(&Q)); the window hides
    PriceToggle, // Command2
    PageSwitch,  // Command3
    Click,       // a label of row Index pressed
};
struct CardListAnswer {
    CardListAction Action = CardListAction::Close;
    std::int16_t Index = 0;
    bool LeftButton = true; // false: any other button
};

// The secret cards FormSecret: the lines of List1 and the box at the top,
// Label0 ("No." and the number) with the text in Label1.
struct SecretListWindow {
    std::vector<std::string> Items;
    std::string Label0;
    std::string Label1;
};

// The stamp rally card FormRallyCard: which of the twenty stamps are on it
// (LabelStamp(0..19) visible), their marks, and the condition shown in LabelMsg.
struct RallyCardWindow {
    std::array<bool, 20> Stamps{};
    std::array<std::string, 20> Marks{};
    std::string Message;
};

// The status window FormStatus, label by label.
struct StatusWindow {
    std::string Name;      // LabelName
    std::string Seibetu;   // LabelSeibetu: "女", "男"
    std::string Yen;       // LabelYen
    std::string Point;     // LabelPoint
    std::string Fuku;      // LabelFuku
    std::string Day;       // LabelDay
    std::string PlayCount; // LabelPlayCount
    std::string Ram;       // LabelRAM: "", "RAMマシーン", "RAMマシーン 2nd Mix"
    bool BookVisible = false;
    bool MeyaCdVisible = false; // LabelMeyaCD
    friend bool operator==(const StatusWindow&, const StatusWindow&) = default;
};

// ---- what the deck editor shows

// One row of the deck editor's card list: the number label LabelNo, the name
// label LabelName and the owned label LabelHave, with their text colour and
// their three back colours.
struct DeckEditRow {
    bool Visible = true;
    std::int16_t Card = 0; // the card of the row (0 none)
    std::string No, Name, Have;
    Color Fore{0, 0, 0};
    std::array<Color, 3> Back{Color{255, 255, 255}, Color{192, 255, 192}, Color{255, 192, 255}};
    friend bool operator==(const DeckEditRow&, const DeckEditRow&) = default;
};

// The deck editor FormDeckEdit (デッキ作成) as the rules fill it: the deck's
// name in TextDeckName, the deck's cells Label1 0..59 (those from CellsShown
// on hidden), the card list's eighteen rows, the scroll bar HScroll1 (Page of
// 0..PageMax), the orders of the card list in ComboOrder with the one chosen,
// the search box TextFind with what the search found in LabelFind, and the
// count of filled cells in LabelCount.
struct DeckEditWindow {
    std::string Caption = "デッキ作成";
    std::string DeckName;
    int CellsShown = 30;
    std::vector<CardPlace> Cells = std::vector<CardPlace>(60);
    std::vector<DeckEditRow> Rows = std::vector<DeckEditRow>(18);
    int Page = 0, PageMax = 0;
    std::vector<std::string> Orders;
    int Order = 0;
    std::string FindText, FindResult;
    std::string Count;
    // The row of the selected card on this page (0..17), -1 when it is not shown.
    int SelectedRow = -1;
};

// What the player did in the deck editor: a mouse press (Button 1 left, 2
// right) on a row of the card list or on a deck cell, the scroll bar moved to
// a page, an order chosen, a search typed or asked again, or one of the
// buttons 整列(&S), チェック(&C), 作成終了, キャンセル (also Escape), or
// 入れる(&A), which adds the selected card as a second press on its row does
// (for the keyboard, after a search), or 外す(&R), which takes one copy of the
// selected card out of the deck. From the keys: the selection moved through
// the list by Index places (the arrows, Page Up and Down, Home and End).
// Index is the row, the cell, the page, the order or the step of the
// selection. The texts of the name box and the
// search box come with every answer where the player changed them (nullopt:
// as the window last showed them).
enum class DeckEditAction {
    RowPress,
    CellPress,
    Page,
    Order,
    Find,
    FindNext,
    Sort,
    Check,
    Finish,
    Cancel,
    AddSelected,
    RemoveSelected,
    MoveSelection
};
struct DeckEditAnswer {
    DeckEditAction Action = DeckEditAction::Cancel;
    int Index = -1;
    int Button = 1;
    std::optional<std::string> DeckName;
    std::optional<std::string> FindText;
};

// ---- the lottery's prize table, the shared event window

// The prize table FormFuku (福引所): six rows in class order, each the totals
// at the left and the class's name at the right, and the row drawn in yellow
// (-1 none: the table is only shown).
struct PrizeTableWindow {
    std::array<std::array<std::string, 2>, 6> Rows;
    int Marked = -1;
};

// The shared event window FormEventSel of the centre's places: its caption,
// the prompt or answer in LabelMsg, LabelInfo (the points at the exchange,
// empty elsewhere), the choices of List1 and the caption of Command1.
struct EventSelWindow {
    std::string Caption;
    std::string LabelMsg;
    std::string LabelInfo;
    std::vector<std::string> List1;
    std::string Command1;
};

// Command1 pressed (Act) with the List1 item selected then (-1 none), or
// "やめる(&Q)" (also Escape): Act false.
struct EventSelAnswer {
    bool Act = false;
    int Selected = -1;
};

// ---- the piece change, the developer dice dialog

// The piece change FormSetKoma: which of the ten pieces are shown (option and
// picture of piece p at index p - 1) and the option selected (-1 none).
struct PieceChangeWindow {
    std::array<bool, 10> Shown{};
    int Selected = -1;
};

// The developer dice dialog FormD as the rules fill it and as the player
// leaves it: the texts of Text1..Text6 (Text5 only shows the rate), the
// zorome check, the kind option chosen (0..6: ノーマル, 一か八か, ghost, 彩頃,
// dream, さくらんぼ, I love dream) and the parity option (0..3).
struct DiceSettingWindow {
    std::string Text1, Text2, Text3, Text4, Text5, Text6;
    bool Check1 = false;
    int Kind = 0;
    int Parity = 0;
    friend bool operator==(const DiceSettingWindow&, const DiceSettingWindow&) = default;
};

// The button pressed in FormD, with the dialog's contents at that moment.
enum class DiceSettingAction {
    Ok,     // Command1 "OK"
    Halve,  // Command2 "半分"
    Double, // Command3 "２倍"
    Negate, // Command4 "戻る"
    NoSeal, // Command5 "封印なし"
};
struct DiceSettingAnswer {
    DiceSettingAction Action = DiceSettingAction::Ok;
    DiceSettingWindow Shown;
};

// ---- the quiz window

// One question in the quiz window FormQuiz: the caption, LabelQ ("問題 1"),
// the question in Label1 and the four answers on Command1(0..3), the first at
// the top.
struct QuizWindow {
    std::string Caption;
    std::string LabelQ;
    std::string Question;
    std::array<std::string, 4> Choices;
};

// What a host shows the player. A host that shows no labels (the
// simulator's, the headless one) lets the rules skip the texts of labels, tool
// tips and card places; one that does not animate the dice gets the last frame
// of a roll only. What the rules decide, and the random numbers they draw, are
// the same either way.
struct HostShows {
    bool Labels = true;
    bool DiceFrames = true;
};

class Host {
  public:
    virtual ~Host() = default;

    // What this host shows; the windows of the game show everything. A host
    // that shows less says so when it is made. A value, not a call: the rules
    // ask at every label they write.
    HostShows Showing;
    const HostShows& Shows() const { return Showing; }

    // ---- dialog services ------------------------------------------------

    // A modal message box. `text` may hold CR LF line breaks; `caption` is
    // never empty (the rules put in the application title). Returns 1 for OK,
    // 6 for Yes, 7 for No.
    virtual std::int16_t ShowMessage(const std::string& text, int style, const std::string& caption) = 0;

    // A modal one-line text prompt with OK and Cancel. nullopt when cancelled.
    virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) = 0;

    // Blocks the whole program for units x unitMs milliseconds. Nothing is
    // handled meanwhile, but labels set before keep their new look on screen.
    virtual void Wait(int units, int unitMs) = 0;

    // Sets a label's caption, then its fore colour and back colour when given,
    // and repaints it at once.
    virtual void SetLabel(const ControlId& label, const std::string& text, std::optional<Color> fore,
                          std::optional<Color> back) = 0;

    // Opens a document with the desktop's default program. The path exists
    // (the rules checked); returns whether the desktop accepted it.
    virtual bool OpenDocument(const std::string& path) = 0;

    // ---- windows of the shell --------------------------------------------

    // The logo window as splash screen: centred, at the short height without
    // its OK row, shown without waiting and painted at once, with the version
    // text in Label1. The start window is centred too (still hidden).
    virtual void ShowSplash(const std::string& versionText) = 0;

    // Loads every window of the game once (hidden); their Load steps run now.
    virtual void LoadWindows() = 0;

    // The end of the splash: the start window goes out of sight (1 x 1 at the
    // screen's bottom-right corner), the logo window is hidden and becomes the
    // version window (OK row visible, caption "Kestrumのバージョン情報"), and
    // the start window is shown without waiting.
    virtual void EndSplash() = 0;

    // ---- sound and music ------------------------------------------------

    // Plays sound effect `number` from `path` and returns when it has ended
    // (about lengthMs). A sound still playing is not cut off: the new one is
    // skipped. An empty path (no such file) plays nothing.
    virtual void PlaySound(int number, const std::string& path, int lengthMs) = 0;

    // The music control of the start window, which plays the background music
    // (a MIDI file or a track of an audio CD). It lives as long as the host.
    // Its two events come back on the user-interface thread as
    // MMControl1Done and MMControl1StatusUpdate (shell/music.h).
    virtual MusicControl& MMControl1() = 0;

    // ---- windows of the stage --------------------------------------------

    // Shows the play-field window Form1 modally; returns when it is hidden
    // (the stage ended and GameMode says how).
    virtual void ShowStageModal() = 0;

    // The branch window FormBranch (分岐点), modal, with its four direction
    // buttons (0 up, 1 down, 2 left, 3 right) enabled exactly where `allowed`
    // says. `placement` puts it over Form1: 0 centred, 1 its centre at a
    // quarter of Form1's width, 2 at three quarters; always centred vertically.
    // Returns the direction of the button the player pressed. At least one
    // direction is allowed; the window's close box presses the button in
    // focus (the first allowed one unless the player moved).
    virtual int AskBranchDirection(const std::array<bool, 4>& allowed, int placement) = 0;

    // The dice window for one roll (DiceRoll says what it shows and how it
    // animates). Modal; returns when the player has closed it with "OK".
    virtual void ShowDiceRoll(const DiceRoll& roll) = 0;

    // The two-way choice FormWhich: caption `title`, the first text on the
    // upper button, the second on the lower one. Modal; returns 1 for the
    // upper button (its close box too), 2 for the lower one.
    virtual std::int16_t AskWhich(const std::string& title, const std::string& first,
                                  const std::string& second) = 0;

    // A question with buttons of its own: `text` above the buttons, in the
    // order given, under `caption`. Modal; returns the index of the button
    // the player pressed. Closing the window counts as the last button, which
    // is always the one that changes nothing.
    virtual int AskChoice(const std::string& text, const std::string& caption,
                          const std::vector<std::string>& buttons) = 0;

    // The font size in points of a label of the play field (the message panel
    // LabelMsg switches between 36 and 18); it holds until set again.
    virtual void SetLabelFontSize(const ControlId& label, int points) = 0;

    // The tool tip of a label of the play field (LabelDiceStatus shows the
    // whole dice text in it); "" removes it.
    virtual void SetToolTip(const ControlId& label, const std::string& text) = 0;

    // ---- windows of the cards -------------------------------------------

    // The pile window: shows the sixty places and waits until the player
    // closes it. Returns the place whose card the player picked (0..59), or
    // -1 when the window was closed without a pick (its button, a blank place,
    // or any answer of a window that is only for viewing). The window follows
    // PileClick (play/pile_dialog.h) for every click.
    virtual std::int16_t ShowPileWindow(const PileWindow& window) = 0;

    // The hand window: waits until the player picks one of the cards shown and
    // returns its slot (0..5 the hand, 6 the offered card). It cannot be
    // cancelled: its close box picks the card the keys chose, or else
    // CloseBoxPick. It follows HandClick (play/pile_dialog.h).
    virtual std::int16_t ShowHandWindow(const HandWindow& window) = 0;

    // ---- windows of the board --------------------------------------------

    // Puts the picture file at `path` (a Windows bitmap) under the squares of
    // the play window's board box Picture1 (609 x 417, grey). An empty path, or
    // a file that is missing or no picture, leaves the plain grey box.
    virtual void SetBoardBackground(const std::string& path) = 0;

    // Sets the caption of the play window Form1 (a map may name itself).
    virtual void SetPlayCaption(const std::string& caption) = 0;

    // Paints square picture `ptn` (1..50, the PictureMasu store) into the board
    // box's own image with its top-left corner at pixel (px, py). The box keeps
    // it; it reaches the screen at the next RefreshBoard or ordinary repaint.
    virtual void DrawMasuPicture(int ptn, int px, int py) = 0;

    // Paints piece picture `komaNo` (1..10, the PictureKoma store) the same way;
    // its transparent part leaves what is under it. Piece 0 paints nothing.
    virtual void DrawKomaPicture(int komaNo, int px, int py) = 0;

    // Shows the board box's image on the screen now: the rules usually wait
    // right after, and nothing else would repaint it meanwhile.
    virtual void RefreshBoard() = 0;

    // ---- the result window of a cleared stage -----------------------------

    // Shows FormResult centred and modally with what `result` says; returns
    // when the player has pressed its OK (or its close box).
    virtual void ShowStageResult(const StageResult& result) = 0;

    // ---- the play field: showing it during the set-up, its buttons, the
    // board pick, the map file of the player's own, the card window

    // Shows Form1 without waiting, its board box cleared to plain grey and
    // repainted: the set-up draws into it while it is visible.
    virtual void ShowStage() = 0;

    // Hides Form1. A modal display of it (ShowStageModal) ends once the
    // handler that hid it has returned.
    virtual void HideStage() = 0;

    // A button of the play field (CommandDice, CommandRein): its caption, its
    // visibility and whether it takes clicks, each only when given.
    virtual void SetButton(const ControlId& button, const std::optional<std::string>& caption,
                           std::optional<bool> visible, std::optional<bool> enabled) = 0;

    // The mouse cursor over the board box: the pick cursor while a card waits
    // for the player to choose a square, the ordinary arrow otherwise.
    virtual void SetBoardPickCursor(bool picking) = 0;

    // The open-file dialog for a map of the player's own: opens in `folder`,
    // lists the files the filter allows ("text|pattern"), takes only a file
    // that exists, has no read-only box. Returns the chosen path, or nullopt
    // when it was closed without one.
    virtual std::optional<std::string> AskMapFile(const std::string& folder, const std::string& filter) = 0;

    // The card window showing one card, modal until its button closes it.
    virtual void ShowCardInfo(const CardInfo& card) = 0;

    // ---- windows of the centre -------------------------------------------

    // Shows the centre window Form0 modally (centred on the screen before its
    // first display); returns when it is hidden.
    virtual void ShowCentreModal() = 0;

    // ---- windows of the player files --------------------------------------

    // Shows FormSel modally as `window` says; returns when the player has
    // pressed a button (the window is then hidden) or the right mouse button
    // on its list (the rules then answer and show it again).
    virtual SelAnswer ShowSelWindow(const SelWindow& window) = 0;

    // Shows FormPlayerEntry modally, centred, with the name and gender given;
    // returns what the player entered when they pressed OK or キャンセル.
    virtual PlayerEntry ShowPlayerEntry(const PlayerEntry& shown) = 0;

    // Shows FormConfig modally, centred; nullopt for キャンセル.
    virtual std::optional<ConfigWindow> ShowConfigWindow(const ConfigWindow& window) = 0;

    // ---- the shop window ------------------------------------------------

    // Shows the shop window as `shop` says (centred and modal; when it is
    // already on screen it only takes the new contents and keeps the selected
    // item if the list did not change) and returns when the player presses one
    // of its buttons. "やめる(&Q)" (also Escape) hides the window; after the
    // other two it stays on screen for the next call.
    virtual ShopAnswer AskShop(const ShopWindow& shop) = 0;

    // ---- the stage entrance ---------------------------------------------

    // Shows the stage entrance as `window` says (centred and modal when it is
    // not on screen yet, otherwise with the new contents) and returns the
    // player's next action. After In and Quit the window is hidden; after the
    // others it stays on screen for the next call.
    virtual StageSelAnswer AskStageSel(const StageSelWindow& window) = 0;

    // Makes the menu items mnuSecret and mnuRally of Form0 and Form1 visible
    // where the loaded progress unlocks them (false leaves an item as it is).
    virtual void ShowUnlockedMenus(bool secret, bool rally) = 0;

    // ---- the collection views --------------------------------------------

    // The card window in album mode: shows the page and the scroll bar
    // (centred and modal when not on screen yet, otherwise only the new
    // contents) and returns the value the player leafed to, or nullopt when
    // 閉じる closed it (the window then hides).
    virtual std::optional<std::int16_t> AskCardAlbum(const CardAlbum& album) = 0;

    // The card list (centred and modal when not on screen yet, otherwise only
    // the new contents); returns the player's next action. After Close the
    // window is hidden; after the others it stays for the next call.
    virtual CardListAnswer AskCardList(const CardListWindow& window) = 0;

    // The secret cards the same way: returns the line of List1 the player
    // clicked (0..), or -1 when OK closed the window.
    virtual int AskSecretList(const SecretListWindow& window) = 0;

    // The stamp rally card the same way: returns the stamp (1..20) whose
    // mark the player clicked, or 0 when OK closed the window.
    virtual int AskRallyCard(const RallyCardWindow& window) = 0;

    // The status window, centred and modal until its OK.
    virtual void ShowStatusWindow(const StatusWindow& window) = 0;

    // ---- the deck editor ------------------------------------------------

    // Shows the deck editor as `window` says (centred and modal when it is not
    // on screen yet, otherwise with the new contents) and returns the player's
    // next action; the window stays on screen until EndDeckEdit.
    virtual DeckEditAnswer AskDeckEdit(const DeckEditWindow& window) = 0;
    // Hides the deck editor.
    virtual void EndDeckEdit() = 0;

    // ---- the lottery's prize table, the shared event window

    // Shows the prize table as `window` says (centred and modal when it is not
    // on screen yet, otherwise with the new colours) and returns when the
    // player presses its OK (or its close box); the table stays on screen until HidePrizeTable.
    virtual void AskPrizeTable(const PrizeTableWindow& window) = 0;
    virtual void HidePrizeTable() = 0;

    // Shows the event window as `window` says (centred and modal when it is
    // not on screen yet, otherwise with the new contents) and returns the
    // player's next press. After "やめる(&Q)" the window is hidden; after
    // Command1 it stays on screen for the next call.
    virtual EventSelAnswer AskEventSel(const EventSelWindow& window) = 0;

    // ---- the piece change, the developer dice dialog

    // Shows the piece change modally, centred, and returns the index (0..9)
    // of the option selected when the player pressed OK (or the close box),
    // -1 for none.
    virtual int AskPieceChange(const PieceChangeWindow& window) = 0;

    // Shows FormD as `window` says (modal when it is not on screen yet,
    // otherwise with the new contents) and returns the next button pressed.
    // After OK the window is hidden; its close box is OK.
    virtual DiceSettingAnswer AskDiceSetting(const DiceSettingWindow& window) = 0;

    // ---- the quiz window

    // Shows the quiz window with one question, centred and modal, and returns
    // the index (0..3) of the answer button the player pressed; the window
    // cannot be closed any other way.
    virtual std::int16_t AskQuiz(const QuizWindow& quiz) = 0;
};

} // namespace kestrum
