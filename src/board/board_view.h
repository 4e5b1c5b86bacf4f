// The board view: the squares and the piece in the play window's board box
// Picture1, and the description of the square the player points at.
//
// Square (x, y) covers the pixels 24x - 8 .. 24x + 15 across and 24y - 8 ..
// 24y + 15 down, so square (1, 1) starts at pixel (16, 16) and the playing area
// covers pixels 16..591 by 16..399. Pictures are painted into the box's own
// image (it keeps what is drawn); the piece is painted over its square, and
// moving it repaints only the square it leaves and the square it enters.
#pragma once

#include <cstdint>

namespace kestrum {

struct Game;

inline constexpr int MasuPixel = 24; // a square is 24 x 24 pixels
inline constexpr int MasuOffset = 8; // square x starts at pixel 24x - 8

// The top-left pixel of the square in column (or row) n.
inline constexpr int MasuPixelAt(int n) {
    return MasuPixel * n - MasuOffset;
}

// The column (or row) of the square under pixel p: floor((p + 8) / 24).
int MasuAtPixel(double p);

// Paints square picture ptn at square (x, y); nothing for picture 0.
void DrawMasu(Game& g, std::int16_t ptn, std::int16_t x, std::int16_t y);

// Paints every square of the playing area, row by row.
void DrawBoard(Game& g);

// Repaints the square the piece was last painted on (with its picture as it is
// now), paints the piece on square (x, y) and shows the board at once.
void MoveKomaPicture(Game& g, std::int16_t x, std::int16_t y);

// Paints the piece where it stands (KomaX, KomaY).
void DrawKoma(Game& g);

// Puts the piece on square (x, y) without walking: the facing is forgotten and
// the piece is out of any pit.
void PlaceKoma(Game& g, std::int16_t x, std::int16_t y);

// Shows in the message panel what the square under pixel (px, py) of the board
// box is and in which directions a forward move may leave it. A point outside
// columns 0..24 or rows 0..16 is ignored.
void DescribeMasu(Game& g, double px, double py);

// Starts or ends the board pick, in which a card waits for the player to
// choose a square to clear: the dice button takes no clicks meanwhile and the
// board box shows the pick cursor.
void SetBoardPickMode(Game& g, bool on);

// The board box's mouse: a press describes the square under it, or, while a
// card waits for the player to pick a square to clear, clears that square.
void Picture1MouseDown(Game& g, double px, double py);
// Moving over the board describes each square while the player's setting asks
// for it.
void Picture1MouseMove(Game& g, double px, double py);

} // namespace kestrum
