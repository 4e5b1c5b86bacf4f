// A developer's look at the board view: the play window with a map on its
// board, the piece walking a move step by step (asking at forks), and the
// square under the mouse described in the message panel. Not part of the game.
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_host.h"
#include "board/board_view.h"
#include "board/map_file.h"
#include "board/map_text.h"
#include "play/forms/form1.h"
#include "play/moving.h"
#include "shell/game.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    kestrum::SetUpJapaneseFonts();

    const std::string mapPath = argc > 1 ? argv[1] : BOARDVIEW_DEFAULT_MAP;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 30;
    const int waitUnit = argc > 3 ? std::atoi(argv[3]) : 20;

    kestrum::GameHost host;
    kestrum::Game g(host);
    host.Bind(g);
    g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
    g.WaitUnit = static_cast<std::int16_t>(waitUnit);
    g.DragInfo = true; // pointing at a square describes it
    host.LoadWindows();

    const kestrum::MapText map = kestrum::ReadMapFile(mapPath);
    if (!map.Ok()) {
        std::fprintf(stderr, "%s\n", kestrum::DescribeMapProblems(mapPath, map.Problems).c_str());
        return 1;
    }
    g.Play.StageNo = 1; // an ordinary stage: every square as the map has it
    kestrum::PutMapOnBoard(g, map, mapPath, false);
    g.Play.SP = 99; // enough for every gate on the way

    kestrum::Form1* stage = host.StageWindow();
    stage->PrepareToShow();
    stage->show();
    kestrum::DrawBoard(g);
    kestrum::PlaceKoma(g, g.Play.StartX, g.Play.StartY);
    g.Play.StepDX = 1; // the start leads to the right
    QTimer::singleShot(1500, [&] {
        kestrum::MoveKoma(g, static_cast<std::int16_t>(steps));
        std::printf("walked to %d,%d\n", g.Play.KomaX, g.Play.KomaY);
        std::fflush(stdout);
    });
    return app.exec();
}
