// Form1: the play-field window (すごろく場) of a stage: the board at the left
// top, the message panel under it and the column of turn, SP, dice, hand and
// piles at the right. Shown modally by the mode loop while GameMode is 1; its
// handlers end a stage only by setting GameMode and hiding the window.
#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;

namespace kestrum {

struct Game;
class QtHost;
class Form1Column;
class FormLog;

class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    Form1(Game& g, QtHost& host, QWidget* parent = nullptr);

    // The board box (Picture1 goes here), 612 x 420 pixels at the left top.
    QWidget* BoardArea;
    // The message panel under the board: white, centred. Registered as
    // "LabelMsg".
    QLabel* LabelMsg;
    // The right-hand column: turn, SP, facing, dice, hand, piles, status list.
    QWidget* Column;

    static constexpr int BoardWidth = 612;
    static constexpr int BoardHeight = 420;
    static constexpr int MessageHeight = 76;
    static constexpr int ColumnWidth = 196;
    static constexpr int Margin = 4;

    // ---- menus
    QMenu* mnuInfo;
    QAction* mnuCardAlbum;
    QAction* mnuCardList;
    QAction* mnuSecret;
    QAction* mnuRally;
    QAction* mnuSep1;
    QAction* mnuDeck;
    QAction* mnuSep2;
    QAction* mnuStatus;
    QAction* mnuLog; // "ログ(&G)", also the key L
    QMenu* mnuOption;
    QAction* mnuSuspend; // "中断(&Q)...": the close box's question
    QAction* mnuConfig;
    QMenu* mnuHelp;
    QAction* mnuKestrumHelp;
    QAction* mnuAbout;
    QMenu* mnuDebug;
    QAction* mnuShowDeck;
    QAction* mnuDice;
    QAction* mnuSuperDice;

    // The window's Load: centred, its menus as the rules decide
    // (StageMenusOnLoad). Runs when the window
    // is loaded at start-up and again before the next stage once a stage was
    // given up (giving up unloads the window).
    void Load();
    // Called before each display: runs Load again after a give-up.
    void PrepareToShow();

    // The close box (byPlayer) or a close of the system: the rules decide
    // (CloseStage); the window hides when they say so. Returns whether it
    // closes.
    bool QueryClose(bool byPlayer);

    // The controls of the right-hand column.
    Form1Column* Controls = nullptr;
    // The log window, beside the play field.
    FormLog* Log = nullptr;

    // Whether a handler of the rules runs now (a turn, a card): the stage can
    // be put aside only between two of them.
    bool Busy() const { return Acting > 0; }
    // The session ends (SIGTERM, logout): the stage is put aside now, or as
    // soon as the handler that runs has returned. False when no stage is on.
    bool SuspendForSessionEnd();

  signals:
    // The menu "バージョン情報(&A)": the program shows the version window.
    void AboutRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The log window goes with the play field.
    void hideEvent(QHideEvent* event) override;

  private:
    // Every control's click goes to its handler of the rules.
    void ConnectHandlers();

    // Runs a handler of the rules as one action of the player.
    template <typename F> void Act(F&& handler);

    Game& G;
    bool Unloaded = false;
    int Acting = 0;
    bool SessionEnding = false;
};

} // namespace kestrum
