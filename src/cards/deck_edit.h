// The deck editor (デッキ作成): the player names a deck and fills its cells from
// the cards he has seen. It works on the working copy g.Play.PlayDeckList and
// PlayDeckName of one deck of a size class; the deck maker copies a saved deck
// (or a new one) in, opens the editor and stores the result back only when
// the player finished with 作成終了.
//
// Beside the card list in number order, the list can be shown by kind or by
// the copies owned, and a name (or a number) typed in the search box turns
// to the card and selects it, so that a player with a few hundred cards finds
// one quickly. The keys move the selection through the list in its order,
// turning the page to keep it in sight, and put the selected card in or take
// a copy of it out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cards/catalogue.h"
#include "shell/host.h"

namespace kestrum {

struct Game;

// The orders of the card list.
enum DeckEditOrder : int {
    OrderByNumber = 0, // every number up to the highest seen, as the list always was
    OrderByKind = 1,   // the seen cards: dice, magic, enhanced magic, the joker
    OrderByOwned = 2,  // the owned cards, most copies first
};
inline constexpr int DeckEditOrders = 3;

inline constexpr int DeckEditRows = 18;    // three blocks of six rows
inline constexpr int DeckEditPageStep = 6; // a page turns by one row of blocks

// What the editor keeps while it is open.
struct DeckEditor {
    int Class = 0;
    // The copies of each card in the working copy, kept up to date by every
    // change the editor makes.
    std::array<std::int16_t, CardCount> InDeckCount{};
    std::int16_t MaxHaveNo = 0;   // the highest card number seen (0 none)
    std::int16_t SelectedNo = -1; // the card selected in the list, -1 none
    int Page = 0;
    int Order = OrderByNumber;
    std::string DeckName; // the name box as typed
    std::string FindText, FindResult;
    // The class while open; 1 after 作成終了, -1 after キャンセル.
    int Tag = 0;
    // The counts and the name as the editor opened, so that キャンセル (its
    // button, Escape or the close box) asks before it drops a change.
    std::array<std::int16_t, CardCount> OpenedCount{};
    std::string OpenedName;
};

// What キャンセル asks when the deck or its name was changed.
inline constexpr const char* DropChangesQuestion = "デッキの変更を保存せずに閉じますか？";

// The editor as it opens on the working copy for a class 0..2: the name box
// holds PlayDeckName, the counts are taken from the class's cells, nothing is
// selected and the list is on its first page in number order.
DeckEditor OpenDeckEditor(const Game& g, int cls);

// The cards of the card list in the editor's order, position by position.
std::vector<std::int16_t> ListedCards(const Game& g, const DeckEditor& e);

// The last page of a list of `listed` cards: pages turn by six, and the last
// one ends with the last card in the third block.
int LastPage(int listed);

// What the window shows now.
DeckEditWindow DeckEditWindowOf(const Game& g, const DeckEditor& e);

// Carries out one action of the player; true when the editor closes (e.Tag
// then says how).
bool DeckEditAct(Game& g, DeckEditor& e, const DeckEditAnswer& a);

// 整列: dice cards, then magic and enhanced magic cards, then the joker, each
// group by card number, and the empty cells last.
void SortEditDeck(const Game& g, std::int16_t* cells, int n);

// Opens the editor on g.Play.PlayDeckList and PlayDeckName for a class 0..2;
// true when the player finished with 作成終了 (the working copy then holds the
// deck and its name), false for キャンセル.
bool EditDeck(Game& g, int cls);

// The centre's menu デッキ作成 → 30/40/60枚デッキ: the deck maker of that class,
// once the player owns a deck.
void MnuDeckEditClick(Game& g, int cls);

} // namespace kestrum
