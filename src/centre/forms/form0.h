// Form0: the centre window (Kestrumセンター), shown modally by the mode loop
// while GameMode is 0. The map of the places, the guide line and the money
// labels go into its client area; the menu bar is here.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QSize>
#include <QWidget>

#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;

namespace kestrum {

struct Game;
class QtHost;
class FormLog;

// PictureMap: the map of the centre, 324 x 260 picture pixels. It paints the
// map picture (a grey field when the picture is missing) at the largest whole
// zoom its size holds, in its middle, and passes the pointer's moves and
// presses on, in the picture's pixels.
//
// From the keyboard: the arrow keys move to the nearest place that way, Tab
// and Shift+Tab to the next and the previous place in reading order, and
// Enter (or Space) enters the place in focus, as a left click on it would;
// the guide line names the place in focus and a frame marks it.
//
// For a screen reader the map is a group of twelve buttons, one a place, in
// reading order: each with its name and its rectangle, pressed to enter it,
// and the place in keyboard focus reported as focused as the frame moves.
class PictureMap : public QWidget {
    Q_OBJECT
  public:
    explicit PictureMap(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture);
    bool HasPicture() const { return !Picture.isNull(); }
    // Logical pixels per picture pixel now, and where the picture starts.
    double Zoom() const;
    QPointF Origin() const;
    // Where a picture pixel is shown, in the widget.
    QPoint OnScreen(QPointF picturePixel) const { return (Origin() + picturePixel * Zoom()).toPoint(); }
    // The place in keyboard focus (0 none), and a point of the map that is
    // that place.
    int FocusPlace() const { return Focused; }
    void SetFocusPlace(int place);
    static QPointF PointOf(int place);
    // The place the arrow `key` leads to from `from` (`from` when none).
    static int PlaceToward(int from, int key);
    // The places by their tops, then from the left: the order of Tab.
    static const std::vector<int>& ReadingOrder();
    // Where a place is shown, in the widget.
    QRect PlaceOnScreen(int place) const;
    // Enters a place, as a left click on it does.
    void EnterPlace(int place);

  signals:
    void MouseMove(float x, float y);
    void MouseDown(int button, float x, float y); // 1 left, 2 right, 4 middle

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QPointF InPicture(QPointF at) const { return (at - Origin()) / Zoom(); }
    QImage Picture;
    int Focused = 0;
};

class Form0 : public QMainWindow {
    Q_OBJECT
  public:
    Form0(Game& g, QtHost& host, QWidget* parent = nullptr);

    // The client area under the menu bar.
    QWidget* Client;
    static constexpr int ClientWidth = 340;
    static constexpr int ClientHeight = 340;
    static constexpr QSize DesignSize{ClientWidth, ClientHeight};

    QFrame* Line1;
    QFrame* Line2;
    QLabel* LabelGuide;
    kestrum::PictureMap* PictureMap;
    QLabel* LabelYenTop;
    QLabel* LabelYen;
    QLabel* LabelPointTop;
    QLabel* LabelPoint;
    QLabel* LabelFukuTop;
    QLabel* LabelFuku;

    // ---- menus
    QMenu* mnuInfo;
    QAction* mnuCardAlbum;
    QAction* mnuCardList;
    QAction* mnuSecret;
    QAction* mnuRally;
    QAction* mnuSep;
    QAction* mnuStatus;
    QAction* mnuLog; // "ログ(&G)": the last stages' logs
    FormLog* Log = nullptr;
    QMenu* mnuDeckMenu;
    QAction* mnuDeckEdit[3];
    QAction* mnuSep2;
    QAction* mnuDeckCollection;
    QMenu* mnuOption;
    QAction* mnuKoma;
    QAction* mnuConfig;
    QAction* mnuDebugMode;
    QMenu* mnuHelp;
    QAction* mnuKestrumHelp;
    QAction* mnuAbout;

    // The close box (byPlayer) or a close of the system: the rules decide
    // (CloseCentre); the window hides when they say so. Returns whether it
    // closes.
    bool QueryClose(bool byPlayer);

  signals:
    // The menu "バージョン情報(&A)": the program shows the version window.
    void AboutRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Back in front after 環境設定: a new size setting takes effect at once.
    void changeEvent(QEvent* event) override;

  public:
    // Opens at the size of the player's setting (環境設定) when that has
    // changed since the last display, centred and on the screen.
    void PrepareToShow();

  private:
    void Load();
    int OpenedAt = -1;
    double ShownScale = 0;
    QPoint ShownShift;
    Game& G;
};

} // namespace kestrum
