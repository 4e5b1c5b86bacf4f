// The quieter places of the centre: the information desk that tells the
// story and the completion passwords, the bulletin board, the PC room with
// its passwords, the toilet and the "？" place with their pieces and the
// hidden entrance to the tower beyond the tower, and the piece change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrum {

struct Game;

// ---- the pieces

inline constexpr int PieceCount = 10; // pieces 1..10

// The caption of piece p (1..10) in the piece change window; "" otherwise.
std::string PieceCaption(int piece);

// The piece change (menu "コマ変更(&K)..."): the owned pieces, the one in use
// preselected; OK takes the piece chosen (the one in use when none is).
void ShowPieceChange(Game& g);

// ---- the completion of the collection

// 0 some card of 1..100 is missing; 1 cards 1..100; 2 and the secrets and
// pieces; 3 cards 1..101; 4 and the secrets and pieces; 5 and cards up to 150;
// 6 every card, secret and piece.
std::int16_t CompletionLevel(const Game& g);

// ---- the PC room's passwords

inline constexpr int PasswordCount = 14; // rows 1..14

// The password of row n (1..14); "" otherwise.
std::string PasswordOfRow(int row);

// The row of the password the desk tells at completion level 1..6; 0 otherwise.
int DeskPasswordRow(int level);

// A typed password, compared exactly with each row in order: the first equal
// row acts (a row whose condition does not hold does nothing at all); an
// empty answer gets the hint, anything else "無効なパスワードです".
void EnterPassword(Game& g, const std::string& typed);

// The address of the special page, shown and never opened.
std::string SpecialPageAddress();

// ---- the places

// Place 6, the information desk (インフォメーション): the story by level.
void OpenInfoDesk(Game& g);

// Place 7, the bulletin board (掲示板): the articles that are up, to read.
void OpenBulletinBoard(Game& g);

// The titles of the articles on the board now, in their order.
std::vector<std::string> BulletinArticles(const Game& g);

// Place 10, the PC room (パソコンルーム): passwords, the girls' machine, the
// special page.
void OpenPcRoom(Game& g);

// Place 8, the toilet (トイレ): the other piece, the graffiti; the coin of the
// developer mode (saved then). Returns whether the progress file is to be
// saved.
bool VisitToilet(Game& g);

// Place 9, the "？": the KMR piece, then the hole to stage 20. Returns true
// when the player went in (GameMode is 1, the centre is to be hidden).
bool VisitHole(Game& g);

} // namespace kestrum
