// Form0: the centre window (Kestrumセンター), shown modally by the mode loop
// while GameMode is 0. The map of the places, the guide line and the money
// labels go into its client area; the menu bar is here.
#pragma once

#include <QMainWindow>

class QAction;
class QMenu;

namespace kestrum {

struct Game;
class QtHost;

class Form0 : public QMainWindow {
    Q_OBJECT
  public:
    Form0(Game& g, QtHost& host, QWidget* parent = nullptr);

    // The client area under the menu bar.
    QWidget* Client;
    static constexpr int ClientWidth = 340;
    static constexpr int ClientHeight = 340;

    // ---- menus
    QMenu* mnuInfo;
    QAction* mnuCardAlbum;
    QAction* mnuCardList;
    QAction* mnuSecret;
    QAction* mnuRally;
    QAction* mnuSep;
    QAction* mnuStatus;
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
