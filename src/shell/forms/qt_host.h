// The Qt side of the host boundary: message boxes, prompts, the blocking wait,
// labels of every window, and the calls that show the game's windows.
//
// Windows take the Game and this host. A window registers each label the rules
// address by name (RegisterLabel), so SetLabel reaches it; a label's colours go
// through its palette (do not give labels colour style sheets, or SetLabel's
// colours would not show).
#pragma once

#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <string>

#include "shell/host.h"

class QLabel;
class QWidget;

namespace kestrum {

struct Game;
class FormStart;
class FormLogo;
class Form0;
class Form1;
namespace media {
class MediaMusicControl;
class WavePlayer;
} // namespace media
class FormBranch;
class Picture1;
class FormDice;
class FormDTSelect;
class FormHandSelect;
class FormWhich;
class FormSel;
class FormPlayerEntry;
class FormConfig;

inline QString QStr(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
inline std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Maps the Windows family names the windows ask for ("MS Gothic", "ＭＳ ゴシック",
// "MS UI Gothic", "MS PGothic") onto the IPA Gothic fonts and makes a Japanese
// Gothic the application font. Call once, after the QApplication exists.
void SetUpJapaneseFonts();

// Moves a window so that it stands in the middle of its screen.
void CenterOnScreen(QWidget* window);

// Shows a window modally and returns when it is hidden (not when it is only
// minimised). The window's handlers end the display by hiding it.
void ShowModalUntilHidden(QWidget* window);

// Blocks the thread for ms milliseconds, to within a fraction of a
// millisecond: it sleeps and spins the last millisecond. No event is handled.
void BlockFor(long long ms);

class QtHost : public Host {
  public:
    QtHost();
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    // The game the windows work on; call before LoadWindows.
    void Bind(Game& g) { G = &g; }
    Game& game() const { return *G; }

    // Makes a label reachable by SetLabel under its name ("LabelSP",
    // {"LabelHand", 3}). Its text is shown as plain text. A label registered
    // again under the same name replaces the old one.
    void RegisterLabel(const ControlId& id, QLabel* label);

    // For the program's end-to-end tests only: message boxes and prompts are
    // written to this file (one line each) instead of being shown, and are
    // answered as their default button would be. The game never sets it.
    void ReportTo(const std::string& path) { ReportPath = path; }
    bool Reporting() const { return !ReportPath.empty(); }
    void Report(const std::string& line) const;

    // ---- dialog services
    std::int16_t ShowMessage(const std::string& text, int style, const std::string& caption) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override;
    void Wait(int units, int unitMs) override;
    void SetLabel(const ControlId& label, const std::string& text, std::optional<Color> fore,
                  std::optional<Color> back) override;
    bool OpenDocument(const std::string& path) override;

    // ---- windows of the shell
    void ShowSplash(const std::string& versionText) override;
    void LoadWindows() override;
    void EndSplash() override;
    // The version window, modally (the menus "バージョン情報(&A)").
    void ShowAbout();
    FormStart* StartWindow() const { return Start.get(); }
    FormLogo* LogoWindow() const { return Logo.get(); }
    // The splash stays on screen at least this long, so the player can read it.
    int SplashMinimumMs = 1500;

    // ---- sound and music
    // The wave file on the audio output, to its end; with no output, a pause of
    // the effect's length.
    void PlaySound(int number, const std::string& path, int lengthMs) override;
    // The music control; its Done and StatusUpdate events reach the rules on
    // this thread. Made at its first use, after Bind.
    MusicControl& MMControl1() override;
    media::MediaMusicControl& MusicDevice();

    // ---- windows of the stage
    void ShowStageModal() override;
    Form1* StageWindow() const { return Stage.get(); }
    int AskBranchDirection(const std::array<bool, 4>& allowed, int placement) override;
    // The branch window, made on first use.
    FormBranch* BranchWindow();
    void ShowDiceRoll(const DiceRoll& roll) override;
    std::int16_t AskWhich(const std::string& title, const std::string& first,
                          const std::string& second) override;
    void SetLabelFontSize(const ControlId& label, int points) override;
    void SetToolTip(const ControlId& label, const std::string& text) override;
    FormDice* DiceWindowForm() const { return Dice.get(); }

    // ---- windows of the cards
    std::int16_t ShowPileWindow(const PileWindow& window) override;
    std::int16_t ShowHandWindow(const HandWindow& window) override;
    FormDTSelect* PileWindowForm() const { return Piles.get(); }
    FormHandSelect* HandWindowForm() const { return HandSelect.get(); }
    FormWhich* WhichWindowForm() const { return Which.get(); }

    // ---- windows of the board
    void SetBoardBackground(const std::string& path) override;
    void SetPlayCaption(const std::string& caption) override;
    void DrawMasuPicture(int ptn, int px, int py) override;
    void DrawKomaPicture(int komaNo, int px, int py) override;
    void RefreshBoard() override;
    // The board box in Form1's board area with the square and piece pictures
    // of the program's img folder; made with the play window.
    Picture1* BoardBox();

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

  private:
    Game* G = nullptr;
    std::map<std::string, QPointer<QLabel>> Labels;
    std::string ReportPath;

    // ---- windows of the shell
    std::unique_ptr<FormStart> Start;
    std::unique_ptr<FormLogo> Logo;
    long long SplashShownAt = 0;

    // ---- sound and music
    std::unique_ptr<media::WavePlayer> Waves;
    std::unique_ptr<media::MediaMusicControl> Music;
    // The unload of the start window stops and closes the music control.
    void WatchStartWindowUnload();

    // ---- windows of the stage
    std::unique_ptr<Form1> Stage;
    std::unique_ptr<FormBranch> Branch;
    std::unique_ptr<FormDice> Dice;

    // ---- windows of the cards
    std::unique_ptr<FormDTSelect> Piles;
    std::unique_ptr<FormHandSelect> HandSelect;
    std::unique_ptr<FormWhich> Which;

    // ---- windows of the board
    QPointer<Picture1> Board; // owned by Form1's board area

    // ---- windows of the centre
    std::unique_ptr<Form0> Centre;
    bool CentreShownBefore = false;

    // ---- windows of the player files
    std::unique_ptr<FormSel> Sel;
    std::unique_ptr<FormPlayerEntry> Entry;
    std::unique_ptr<FormConfig> Config;
};

} // namespace kestrum
