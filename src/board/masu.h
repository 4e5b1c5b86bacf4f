// Squares (マス) and the board grid.
//
// The board is 18 rows by 26 columns of squares, indexed Board[row][column]
// (Board[y][x]). Rows 1..16 and columns 1..24 are the playing area; row 0,
// row 17, column 0 and column 25 are an empty ring that never holds a square,
// so a look one step past any edge of the playing area finds no square and no
// index ever leaves the array.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrum {

// ---- square kinds -------------------------------------------------------

namespace MasuKind {
inline constexpr std::int16_t None = 0;
inline constexpr std::int16_t Plain = 1;
inline constexpr std::int16_t Start = 2;
inline constexpr std::int16_t Goal = 3;
inline constexpr std::int16_t Forward = 4;
inline constexpr std::int16_t Back = 5;
inline constexpr std::int16_t ToStart = 6;
inline constexpr std::int16_t Lucky = 7;
inline constexpr std::int16_t TrashDeck = 8;
inline constexpr std::int16_t SpPlus = 9;
inline constexpr std::int16_t SpMinus = 10;
inline constexpr std::int16_t Seal = 11;
inline constexpr std::int16_t Mine = 12;
inline constexpr std::int16_t Pitfall = 13;
inline constexpr std::int16_t Turntable = 14;
inline constexpr std::int16_t AboutFace = 15;
inline constexpr std::int16_t Caltrops = 16;
inline constexpr std::int16_t Treasure = 17;
inline constexpr std::int16_t Shop = 18;
inline constexpr std::int16_t Warp = 19;
inline constexpr std::int16_t Gate = 20;
inline constexpr std::int16_t BigTreasure = 21;
inline constexpr std::int16_t Mystery = 22;
inline constexpr std::int16_t Secret = 23;
inline constexpr std::int16_t RoomTreasure = 24;
inline constexpr std::int16_t OneMore = 25;
inline constexpr std::int16_t Return = 26;
inline constexpr std::int16_t DashBoard = 27;
inline constexpr std::int16_t ParanoiaMasu = 28;
inline constexpr std::int16_t CardGet = 29;
inline constexpr std::int16_t NiceCardGet = 30;
inline constexpr std::int16_t HappyMasu = 31;
inline constexpr std::int16_t UnhappyMasu = 32;
inline constexpr std::int16_t Last = 32;
} // namespace MasuKind

// The number of square pictures, 0..50 (picture 0 is never painted).
inline constexpr int MasuPictureCount = 51;

// The picture of a square of this kind and value; -1 for a kind outside 0..32
// (such a square keeps the picture it had).
std::int16_t MasuPicture(std::int16_t kind, std::int16_t value);

// The description of a square shown when the player points at it: "" for no
// square, a plain square and any kind without a text.
std::string MasuDescription(std::int16_t kind, std::int16_t value);

// False for the squares nothing may turn into another kind: no square, the
// start, the goal, warps and the side rooms' secret and treasure squares.
bool CanRewriteMasu(std::int16_t kind);

class Masu;

// Whether a cell holds a square that a card may turn into another kind. A
// cell without a square reads as kind Plain, so the kind alone would let a
// card build a square out of nothing.
bool MayRewrite(const Masu& s);

// ---- directions and path codes -----------------------------------------

// Directions: 0 up, 1 down, 2 left, 3 right.
inline constexpr int DirUp = 0, DirDown = 1, DirLeft = 2, DirRight = 3;
inline constexpr std::array<std::int16_t, 4> DirX{0, 0, -1, 1};
inline constexpr std::array<std::int16_t, 4> DirY{-1, 1, 0, 0};
inline constexpr int OppositeDir(int d) {
    return d ^ 1;
}

// Path codes: in which ways the piece may leave a square in one direction.
inline constexpr std::int16_t PathUnset = -1;  // not computed yet
inline constexpr std::int16_t PathNone = 0;    // no passage
inline constexpr std::int16_t PathBack = 1;    // only while walking backwards
inline constexpr std::int16_t PathForward = 2; // only while walking forwards
inline constexpr std::int16_t PathBoth = 3;    // either way

// The code the square on the other side of a passage has: 0 faces 0, 1 faces
// 2, 2 faces 1, 3 faces 3. Anything else (a code given out of range in a map)
// comes back unchanged.
inline constexpr std::int16_t MirrorPath(std::int16_t code) {
    return code == PathBack ? PathForward : code == PathForward ? PathBack : code;
}

// ---- the square ---------------------------------------------------------

class Masu {
  public:
    Masu() { Clear(); }

    std::int16_t X;       // column 1..24 in the playing area; -1 after Clear
    std::int16_t Y;       // row 1..16; -1 after Clear
    std::int16_t pValue;  // the value; its meaning depends on the kind
    std::int16_t MasuPtn; // picture 0..50; 0 means there is no square here
    bool Branch;          // the path codes were given by the map
    std::int16_t WarpM;   // warp mode: 0 same board, -1 next floor, n >= 1 floor n
    std::int16_t WarpX, WarpY;
    bool Visited;      // reached by the path computation
    std::int16_t Inst; // the turn in which the instruction last ran; 0 after a load

    std::int16_t Kind() const { return MKind; }
    std::int16_t Value() const { return pValue; }
    // The path code towards direction d (0..3).
    std::int16_t MasuPath(int d) const { return Path[static_cast<std::size_t>(d & 3)]; }
    // True when there is a square here (its picture is not 0).
    bool Exists() const { return MasuPtn != 0; }

    // Back to no square: kind Plain without a picture, codes unset.
    void Clear();
    // Stores kind and value and takes the picture from the kind table. Path
    // codes, warp data and flags stay.
    void SetMasu(std::int16_t kind, std::int16_t value);
    // The codes of up, down, left and right are given; Branch is set.
    void SetMasuPathDirect(std::int16_t dirU, std::int16_t dirD, std::int16_t dirL, std::int16_t dirR);

  private:
    friend void SetMasuPath(std::array<std::array<Masu, 26>, 18>& board, int x, int y);
    std::int16_t MKind;
    std::array<std::int16_t, 4> Path;
};

// ---- the grid -----------------------------------------------------------

inline constexpr int BoardRows = 18;    // rows 0..17
inline constexpr int BoardColumns = 26; // columns 0..25
inline constexpr int PlayColumns = 24;  // playing area: columns 1..24
inline constexpr int PlayRows = 16;     //               rows 1..16

// Board[y][x]: row first, as the game writes Board (Y, X).
using BoardGrid = std::array<std::array<Masu, BoardColumns>, BoardRows>;

inline constexpr bool InPlayingArea(int x, int y) {
    return x >= 1 && x <= PlayColumns && y >= 1 && y <= PlayRows;
}

// Computes path codes from the square at (x, y) through every square
// 4-connected to it, depth first. A square whose code upwards is still unset
// takes, towards each direction, 0 when no square is there, 3 when the
// neighbour's facing code is unset, else the mirror of that code; a square
// whose codes were given keeps them. Nothing happens outside the playing area.
void SetMasuPath(BoardGrid& board, int x, int y);

// Clears every square of the grid.
void ClearBoard(BoardGrid& board);

} // namespace kestrum
