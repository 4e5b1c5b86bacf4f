// Small boards for tests, laid out as text: one string per row from row 1, one
// character per column from column 1. ' ' or '.' is no square, '[' plain,
// 'S' the start, 'G' the goal, '+' forward 1, '-' back 1, 'g' a gate of toll 3,
// 'p' a pit, 'W' a warp. Paths are computed from every square, as a map does
// from its start and terminals; the piece stands on the start.
#pragma once

#include <string>
#include <vector>

#include "board/masu.h"
#include "shell/game.h"

namespace kestrum::test {

// Computes the path codes of every square not reached yet; squares given codes
// with SetMasuPathDirect before keep them.
inline void ComputeBoardPaths(Game& g) {
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x)
            if (g.Board[y][x].Exists() && !g.Board[y][x].Visited)
                SetMasuPath(g.Board, x, y);
    ++g.BoardVersion;
}

// Lays the rows out; computes the paths unless told not to (give some codes
// first, then call ComputeBoardPaths).
inline void LayBoard(Game& g, const std::vector<std::string>& rows, bool computePaths = true) {
    ClearBoard(g.Board);
    for (int y = 0; y < BoardRows; ++y)
        for (int x = 0; x < BoardColumns; ++x) {
            g.Board[y][x].X = static_cast<std::int16_t>(x);
            g.Board[y][x].Y = static_cast<std::int16_t>(y);
        }
    for (std::size_t r = 0; r < rows.size() && r < PlayRows; ++r) {
        for (std::size_t c = 0; c < rows[r].size() && c < PlayColumns; ++c) {
            Masu& s = g.Board[r + 1][c + 1];
            switch (rows[r][c]) {
            case '[':
                s.SetMasu(MasuKind::Plain, 0);
                break;
            case 'S':
                s.SetMasu(MasuKind::Start, 0);
                g.Play.StartX = g.Play.KomaX = static_cast<std::int16_t>(c + 1);
                g.Play.StartY = g.Play.KomaY = static_cast<std::int16_t>(r + 1);
                break;
            case 'G':
                s.SetMasu(MasuKind::Goal, 0);
                break;
            case '+':
                s.SetMasu(MasuKind::Forward, 1);
                break;
            case '-':
                s.SetMasu(MasuKind::Back, 1);
                break;
            case 'g':
                s.SetMasu(MasuKind::Gate, 3);
                break;
            case 'p':
                s.SetMasu(MasuKind::Pitfall, 0);
                break;
            case 'W':
                s.SetMasu(MasuKind::Warp, 1);
                break;
            default:
                break;
            }
        }
    }
    ++g.BoardVersion;
    if (computePaths)
        ComputeBoardPaths(g);
    g.Play.StepDX = g.Play.StepDY = 0;
    g.Play.Backward = false;
}

} // namespace kestrum::test
