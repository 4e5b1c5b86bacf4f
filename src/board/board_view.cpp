/*
 * Draws the board's squares and the piece through the host and turns mouse pixels into squares. A
 * press or move goes through MasuAtPixel and a range check before g.Board is indexed, row first,
 * and ends in a message or a cleared square. KomaX and KomaY say where the piece stands,
 * KomaDrawnAt where it was last painted; MoveKomaPicture brings the picture up to date.
 */
#include "board/board_view.h"

#include <cmath>
#include <string>

#include "board/masu.h"
#include "play/message_panel.h"
#include "shell/control_names.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

// Columns 0..24 and rows 0..16 can be pointed at: the ring above and to the
// left of the playing area lies inside the box, the ring beyond it does not.
bool CanDescribe(int x, int y) {
    return x >= 0 && x <= PlayColumns && y >= 0 && y <= PlayRows;
}

} // namespace

int MasuAtPixel(double p) {
    // The floor matters left of square 0: p = -20 gives -0.5 and so -1, while a bare cast would
    // give 0, a column that can be described.
    return static_cast<int>(std::floor((p + MasuOffset) / MasuPixel));
}

void DrawMasu(Game& g, std::int16_t ptn, std::int16_t x, std::int16_t y) {
    if (ptn <= 0 || ptn >= MasuPictureCount)
        return;
    g.host.DrawMasuPicture(ptn, MasuPixelAt(x), MasuPixelAt(y));
}

void DrawBoard(Game& g) {
    for (std::int16_t y = 1; y <= PlayRows; ++y)
        for (std::int16_t x = 1; x <= PlayColumns; ++x)
            DrawMasu(g, g.Board[y][x].MasuPtn, x, y);
}

void MoveKomaPicture(Game& g, std::int16_t x, std::int16_t y) {
    const auto [oldX, oldY] = g.KomaDrawnAt;
    // The old square goes first: when the piece stays where it is, the reverse order would paint
    // the square over it.
    if (oldX >= 0 && oldX < BoardColumns && oldY >= 0 && oldY < BoardRows)
        DrawMasu(g, g.Board[oldY][oldX].MasuPtn, oldX, oldY);
    g.host.DrawKomaPicture(g.Prog.KomaNo, MasuPixelAt(x), MasuPixelAt(y));
    g.host.RefreshBoard();
    g.KomaDrawnAt = {x, y};
}

void DrawKoma(Game& g) {
    MoveKomaPicture(g, g.Play.KomaX, g.Play.KomaY);
}

void PlaceKoma(Game& g, std::int16_t x, std::int16_t y) {
    g.Play.KomaX = x;
    g.Play.KomaY = y;
    g.Play.StepDX = 0;
    g.Play.StepDY = 0;
    g.Play.InPit = false;
    DrawKoma(g);
}

void DescribeMasu(Game& g, double px, double py) {
    const int x = MasuAtPixel(px);
    const int y = MasuAtPixel(py);
    if (!CanDescribe(x, y))
        return;
    const Masu& s = g.Board[y][x];
    PutMsg(g, MasuDescription(s.Kind(), s.Value()), MsgSmall, MsgBlack);
    static constexpr const char* Arrows[4] = {"↑", "↓", "←", "→"};
    std::string ways = "進行可能方向：";
    // Directions run up, down, left, right, as in Arrows; a path that is neither forward nor both
    // ways is left out.
    for (int d = 0; d < 4; ++d)
        if (s.MasuPath(d) == PathForward || s.MasuPath(d) == PathBoth)
            ways += Arrows[d];
    PutMsg(g, ways, MsgNextLine, MsgBlack);
}

void Picture1MouseDown(Game& g, double px, double py) {
    if (!g.Play.BoardPickMode) {
        DescribeMasu(g, px, py);
        return;
    }
    // A card waits for a square to clear: anything but a square that may be
    // rewritten keeps it waiting.
    const int x = MasuAtPixel(px);
    const int y = MasuAtPixel(py);
    if (!InPlayingArea(x, y))
        return;
    Masu& s = g.Board[y][x];
    if (!MayRewrite(s))
        return;
    s.SetMasu(MasuKind::Plain, 0);
    ++g.BoardVersion;
    ClearMsg(g);
    DrawMasu(g, s.MasuPtn, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    g.host.RefreshBoard();
    PlaySound(g, Sound::Bomb);
    // The cleared square may be the one under the piece, whose picture DrawMasu has just covered,
    // so the piece is painted again.
    DrawKoma(g);
    SetBoardPickMode(g, false);
}

// Flag, dice button and cursor change together here; setting the flag alone would leave the button
// clickable during a pick.
void SetBoardPickMode(Game& g, bool on) {
    g.Play.BoardPickMode = on;
    g.host.SetButton({Control::CommandDice}, std::nullopt, std::nullopt, !on);
    g.host.SetBoardPickCursor(on);
}

void Picture1MouseMove(Game& g, double px, double py) {
    if (g.DragInfo)
        DescribeMasu(g, px, py);
}

} // namespace kestrum
