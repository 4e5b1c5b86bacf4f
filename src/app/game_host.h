// The program's host: the Qt host's core (dialogs, waits, labels, sound) with
// every window of the game put together here. This is the one place a window
// joins the game:
//
//   1. the window's class lives with its subsystem (src/<part>/forms/), takes
//      the Game and the QtHost when it needs them, registers its labels under
//      the names of shell/control_names.h and tells of its menus by signals;
//   2. here it gets a member, one line in LoadWindows that makes it (and
//      connects its signals), and the override of the Host call that shows it.
//
// The Qt host's core (shell/forms/qt_host.h) is not touched by a new window.
#pragma once

#include <memory>

#include "shell/forms/qt_host.h"

namespace kestrum {

class FormStart;
class FormLogo;
class Form0;
class Form1;
class FormBranch;
class Picture1;
class FormDice;
class FormDTSelect;
class FormHandSelect;
class FormWhich;
class FormResult;
class FormShop;
class FormEventSel;
class FormQuiz;
class FormSel;
class FormPlayerEntry;
class FormConfig;
class FormStageSel;
class FormCardInfo;
class FormCardList;
class FormSecret;
class FormRallyCard;
class FormStatus;
class FormDeckEdit;
class FormFuku;
class FormSetKoma;
class FormD;
class FormHelp;

class GameHost : public QtHost {
  public:
    GameHost();
    ~GameHost() override;

    // ---- dialog services: the play field is repainted when one closes over it
    std::int16_t ShowMessage(const std::string& text, int style, const std::string& caption) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override;
    // A help page (.htm, .html) opens in the game's help window; any other
    // document on the desktop.
    bool OpenDocument(const std::string& path) override;
    FormHelp* HelpWindow() const { return Help.get(); }

    // ---- windows of the shell
    void ShowSplash(const std::string& versionText) override;
    void LoadWindows() override;
    void EndSplash() override;
    // The version window, modally and in front of every other window (the
    // menus "バージョン情報(&A)").
    void ShowAbout();
    FormStart* StartWindow() const { return Start.get(); }
    FormLogo* LogoWindow() const { return Logo.get(); }

    // ---- windows of the stage
    void ShowStageModal() override;
    Form1* StageWindow() const { return Stage.get(); }
    int AskBranchDirection(const std::array<bool, 4>& allowed, int placement) override;
    FormBranch* BranchWindow() const { return Branch.get(); }
    void ShowDiceRoll(const DiceRoll& roll) override;
    FormDice* DiceWindowForm() const { return Dice.get(); }
    std::int16_t AskWhich(const std::string& title, const std::string& first,
                          const std::string& second) override;
    FormWhich* WhichWindowForm() const { return Which.get(); }

    // ---- windows of the cards
    std::int16_t ShowPileWindow(const PileWindow& window) override;
    std::int16_t ShowHandWindow(const HandWindow& window) override;
    FormDTSelect* PileWindowForm() const { return Piles.get(); }
    FormHandSelect* HandWindowForm() const { return HandSelect.get(); }

    // ---- windows of the board
    void SetBoardBackground(const std::string& path) override;
    void SetPlayCaption(const std::string& caption) override;
    void DrawMasuPicture(int ptn, int px, int py) override;
    void DrawKomaPicture(int komaNo, int px, int py) override;
    void RefreshBoard() override;
    // The board box in Form1's board area, with the square and piece pictures
    // of the program's img folder; made with the play window.
    Picture1* BoardBox() const;

    // ---- the result window of a cleared stage
    void ShowStageResult(const StageResult& result) override;
    FormResult* ResultWindow() const { return Result.get(); }

    // ---- the play field
    void ShowStage() override;
    void HideStage() override;
    void SetButton(const ControlId& button, const std::optional<std::string>& caption,
                   std::optional<bool> visible, std::optional<bool> enabled) override;
    void SetBoardPickCursor(bool picking) override;
    std::optional<std::string> AskMapFile(const std::string& folder, const std::string& filter) override;
    void ShowCardInfo(const CardInfo& card) override;
    FormCardInfo* CardInfoWindow() const { return CardInfoForm.get(); }

    // ---- windows of the centre
    void ShowCentreModal() override;
    Form0* CentreWindow() const { return Centre.get(); }

    // ---- windows of the player files
    SelAnswer ShowSelWindow(const SelWindow& window) override;
    PlayerEntry ShowPlayerEntry(const PlayerEntry& shown) override;
    std::optional<ConfigWindow> ShowConfigWindow(const ConfigWindow& window) override;
    void ShowUnlockedMenus(bool secret, bool rally) override;
    FormSel* SelWindowForm() const { return Sel.get(); }
    FormPlayerEntry* PlayerEntryForm() const { return Entry.get(); }
    FormConfig* ConfigForm() const { return Config.get(); }

    // ---- the shop window
    ShopAnswer AskShop(const ShopWindow& shop) override;
    FormShop* ShopWindowForm() const { return Shop.get(); }

    // ---- the stage entrance
    StageSelAnswer AskStageSel(const StageSelWindow& window) override;
    FormStageSel* StageSelWindowForm() const { return StageSel.get(); }

    // ---- the collection views
    std::optional<std::int16_t> AskCardAlbum(const CardAlbum& album) override;
    CardListAnswer AskCardList(const CardListWindow& window) override;
    int AskSecretList(const SecretListWindow& window) override;
    int AskRallyCard(const RallyCardWindow& window) override;
    void ShowStatusWindow(const StatusWindow& window) override;
    FormCardList* CardListWindowForm() const { return CardList.get(); }
    FormSecret* SecretWindowForm() const { return Secret.get(); }
    FormRallyCard* RallyCardWindowForm() const { return RallyCard.get(); }
    FormStatus* StatusWindowForm() const { return Status.get(); }

    // ---- the deck editor
    DeckEditAnswer AskDeckEdit(const DeckEditWindow& window) override;
    void EndDeckEdit() override;
    FormDeckEdit* DeckEditWindowForm() const { return DeckEdit.get(); }
    // ---- the lottery's prize table, the shared event window
    void AskPrizeTable(const PrizeTableWindow& window) override;
    void HidePrizeTable() override;
    EventSelAnswer AskEventSel(const EventSelWindow& window) override;
    FormFuku* PrizeTableForm() const { return Fuku.get(); }
    FormEventSel* EventSelForm() const { return EventSel.get(); }
    // ---- the piece change, the developer dice dialog
    int AskPieceChange(const PieceChangeWindow& window) override;
    DiceSettingAnswer AskDiceSetting(const DiceSettingWindow& window) override;
    FormSetKoma* PieceChangeForm() const { return SetKoma.get(); }
    FormD* DiceSettingForm() const { return DevDice.get(); }
    // ---- the quiz window
    std::int16_t AskQuiz(const QuizWindow& quiz) override;
    FormQuiz* QuizForm() const { return Quiz.get(); }

  private:
    // A dialog closed over the play field leaves its place unpainted while the
    // rules go on waiting (nothing is handled during a Wait): Form1 is painted
    // again at once.
    void RepaintStage();

    // A window made by LoadWindows; a call before it is a fault of the program.
    template <typename W> W& Loaded(const std::unique_ptr<W>& window) const;

    // ---- the shell: made with the host, before the splash
    std::unique_ptr<FormStart> Start;
    std::unique_ptr<FormLogo> Logo;

    // ---- made by LoadWindows, in its order
    std::unique_ptr<Form0> Centre;
    std::unique_ptr<Form1> Stage;
    std::unique_ptr<FormBranch> Branch;
    std::unique_ptr<FormDice> Dice;
    std::unique_ptr<FormDTSelect> Piles;
    std::unique_ptr<FormHandSelect> HandSelect;
    std::unique_ptr<FormWhich> Which;
    std::unique_ptr<FormResult> Result;
    std::unique_ptr<FormShop> Shop;
    std::unique_ptr<FormSel> Sel;
    std::unique_ptr<FormPlayerEntry> Entry;
    std::unique_ptr<FormConfig> Config;
    std::unique_ptr<FormStageSel> StageSel;
    std::unique_ptr<FormCardInfo> CardInfoForm;
    std::unique_ptr<FormCardList> CardList;
    std::unique_ptr<FormSecret> Secret;
    std::unique_ptr<FormRallyCard> RallyCard;
    std::unique_ptr<FormStatus> Status;
    std::unique_ptr<FormDeckEdit> DeckEdit;
    std::unique_ptr<FormFuku> Fuku;
    std::unique_ptr<FormEventSel> EventSel;
    std::unique_ptr<FormSetKoma> SetKoma;
    std::unique_ptr<FormD> DevDice;
    std::unique_ptr<FormQuiz> Quiz;
    std::unique_ptr<FormHelp> Help;
    Picture1* Board = nullptr; // owned by Form1's board area
};

} // namespace kestrum
