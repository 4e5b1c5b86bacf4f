// Form1: the play-field window (すごろく場) of a stage: the board at the left
// top, the message panel under it and the column of turn, SP, dice, hand and
// piles at the right. Shown modally by the mode loop while GameMode is 1; its
// handlers end a stage only by setting GameMode and hiding the window.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QSize>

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

    // The board box's place (Picture1 goes here) at the left top: 612 x 420
    // at the designed size, more as the window grows.
    QWidget* BoardArea;
    // The message panel under the board: white, centred. Registered as
    // "LabelMsg".
    QLabel* LabelMsg;
    // The right-hand column: turn, SP, facing, dice, hand, piles, status list.
    QWidget* Column;

    static constexpr int BoardWidth = 612;
    static constexpr int BoardHeight = 420;
    static constexpr int MessageHeight = 76;
    static constexpr int LeastMessageHeight = 38; // two lines
    static constexpr int ColumnWidth = 196;
    static constexpr int Margin = 4;
    // The client at its designed size: the board, the panel, the column and
    // the margins between them.
    static constexpr QSize DesignSize{Margin + BoardWidth + Margin + ColumnWidth + Margin,
                                      Margin + BoardHeight + Margin + MessageHeight + Margin};

    // Where the parts of a client of `client` logical pixels go: everything
    // at `Scale` times its design (as much as the client holds), except the
    // board, drawn at `BoardZoom` (whole device pixels per picture pixel)
    // in the middle of its area.
    struct Places {
        double Scale = 1;
        double BoardZoom = 1;
        QRect BoardArea, Message, Column;
        QRect Board; // within BoardArea
    };
    static Places PlaceParts(QSize client, double devicePixelRatio);
    // The scale the parts are shown at now.
    double Scale() const { return Shown.Scale; }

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

    // The hand slot (0..5) a key of the digits 1..6 names, with whether Shift
    // was held (the shifted digits of the US and the Japanese keyboards
    // arrive as their signs); -1 for any other key.
    static int HandSlotOfKey(int key, Qt::KeyboardModifiers modifiers, bool& shifted);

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Back in front after 環境設定: a new size setting takes effect at once.
    void changeEvent(QEvent* event) override;
    // 1..6 play the card of that hand slot, as a left click on it does;
    // Shift with the digit shows the card's description (the right click).
    void keyPressEvent(QKeyEvent* event) override;

  public:
    // Places the parts for the client's size now (and the board box, once
    // the program has put it in the board area).
    void LayOut();

  private:
    // The size of the player's setting (環境設定), centred and on the screen.
    void OpenAtSetting();
    Places Shown;
    int OpenedAt = -1; // the setting the window last opened at; -1 none yet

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
