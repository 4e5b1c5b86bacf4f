// The saved decks on disk (deck.dat of the player's folder) and the two deck
// windows of the centre's menus: the deck maker of a size class and the deck
// collection.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cards/decks.h"

namespace kestrum {

struct Game;

// deck.dat's lines for the store and the stages' deck choices (1..16).
std::vector<std::string> EncodeDecks(const Game& g);

// What a deck file held: the stages' choices 1..16 and the decks, and whether
// it was read whole. A damaged file gives the decks that were whole before the
// damage; a card number outside 0..151 reads as 0.
struct DeckFile {
    std::array<std::int16_t, 17> StageDeckNo{};
    DeckStore Decks;
    bool Whole = true;
};
DeckFile DecodeDecks(const Game& g, const std::vector<std::string>& lines);

// Reads deck.dat into g.Decks and g.StageDeckNo (each stage's choice within
// its class, 0 for none; a choice beyond the class's decks is kept and names
// none until the class has that many; stages 17..20 choose deck 1 when their
// class has one). A missing or damaged file is reported (a damaged one kept
// aside) and gives what could be read.
void LoadDecks(Game& g);

// Writes deck.dat. When the write fails the player may try again or give up;
// false when they gave up (the decks stay in memory, unsaved).
bool SaveDecks(Game& g);

// Appends a deck to a class 0..2; its cells from the class's size on are 0.
void AddDeck(Game& g, int cls, const std::string& name, std::span<const std::int16_t> cards);

// Removes deck k of a class: the decks after it move up by one number, and the
// stages of the class that chose it choose none.
void DeleteDeck(Game& g, int cls, int k);

// Why a typed deck name cannot be saved, or "" when it can: empty, a character
// code page 932 lacks, a control character, a comma or a double quote, or
// blanks in front (the file could not give it back as typed).
std::string DeckNameProblem(const std::string& name);

// The number of the first (or last) saved deck of a class with that name, 0
// for none.
int FirstDeckNamed(const Game& g, int cls, const std::string& name);
int LastDeckNamed(const Game& g, int cls, const std::string& name);

// Shows deck d of a class in the pile window (d 0 shows the deck list as it is).
void ShowDeck(Game& g, int cls, int d);

// Opens the deck editor on g.Play.PlayDeckList and PlayDeckName for a class;
// true when the player saved.
using EditDeckFn = std::function<bool(Game&, int cls)>;

// The deck maker of a class (FormSel, "デッキ作成(30枚デッキ)" ...): it reads
// deck.dat afresh, and saves it when it is closed.
void OpenDeckMaker(Game& g, int cls, const EditDeckFn& editDeck);

// The deck collection (FormSel, "デッキ集"): the five prebuilt decks, listed
// once the player owns the collection's booklet, to look at (their unseen
// cards become seen) and to make into saved decks, each once. The decks are
// saved when it is closed.
void OpenDeckCollection(Game& g);

} // namespace kestrum
