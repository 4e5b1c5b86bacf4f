// Form0: the centre window (Kestrumセンター), shown modally by the mode loop
// while GameMode is 0. The map of the places, the guide line and the money
// labels go into its client area; the menu bar is here.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QWidget>

class QAction;
class QFrame;
class QLabel;
class QMenu;

namespace kestrum {

struct Game;
class QtHost;
class FormLog;

// PictureMap: the map of the centre, 324 x 260. It paints the map picture
// (a grey field when the picture is missing) and passes the pointer's moves
// and presses on, in the picture's pixels.
class PictureMap : public QWidget {
    Q_OBJECT
  public:
    explicit PictureMap(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture);
    bool HasPicture() const { return !Picture.isNull(); }

  signals:
    void MouseMove(float x, float y);
    void MouseDown(int button, float x, float y); // 1 left, 2 right, 4 middle

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QImage Picture;
};

class Form0 : public QMainWindow {
    Q_OBJECT
  public:
    Form0(Game& g, QtHost& host, QWidget* parent = nullptr);

    // The client area under the menu bar.
    QWidget* Client;
    static constexpr int ClientWidth = 340;
    static constexpr int ClientHeight = 340;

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

  private:
    void Load();
    Game& G;
};

} // namespace kestrum
