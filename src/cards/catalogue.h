// The card catalogue: the 151 cards of the game (and record 0, no card), built
// once at start-up and read-only from then on. Everything else in the game
// holds bare card numbers and looks a card up here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/host.h"

namespace kestrum {

struct Game;

// Card numbers run 0..151 without gaps; 0 means "no card" everywhere.
inline constexpr std::int16_t CardCount = 152; // records 0..151
inline constexpr std::int16_t LastCardNo = 151;
inline constexpr std::int16_t FirstSecondSeriesCard = 102; // cards 102..151 are the second series
inline constexpr std::int16_t NoCardFound = 152;           // FindCardByName's answer for an unknown name

enum CardKind : std::int16_t { KindNone = 0, KindDice = 1, KindMagic = 2, KindEnhanced = 3, KindJoker = 4 };

struct CardRecord {
    std::string Name; // as shown everywhere; the key for typed names
    std::int16_t Kind = 0, Cost = 0, Uses = 0;
    std::string Image; // base name of the picture in img/ (".bmp" follows)
    std::string Exp;   // the card text; may hold a CR LF line break
    std::int16_t Rarity = 0, PriceRank = 0;
};

// The whole catalogue, indexed by card number (Game::Cards).
using CardCatalogue = std::array<CardRecord, CardCount>;

// Fills g.Cards with all 152 records.
void LoadCards(Game& g);
// The same for a catalogue of its own (the picture tool needs no game).
void LoadCards(CardCatalogue& cards);

// Stores one record of the catalogue.
void DefineCard(CardCatalogue& cards, std::int16_t no, std::int16_t kind, std::string_view name,
                std::int16_t cost, std::int16_t uses, std::string_view image, std::int16_t rarity,
                std::int16_t priceRank, std::string_view exp);

// The first card 1..151 whose name equals the text character for character;
// NoCardFound (152) when none does.
std::int16_t FindCardByName(const Game& g, std::string_view name);
// The same, but a text equal to a card's reading, in hiragana or in katakana
// (きゅうこう, キュウコウ), names it too, and blanks before or after the text
// (half- or full-width) are not part of it.
std::int16_t FindCardByNameOrReading(const Game& g, std::string_view text);

// Background colour of a label that shows a card of this kind: 0 empty slot,
// 1 dice card (and a dice slot holding a card), 2 magic, 3 enhanced magic,
// 4 the joker, 7 a free place of the growing tower deck. Other values give
// the empty-slot grey.
Color KindColor(std::int16_t kind);

// The rarity mark of the card window: "○●◆★" by rarity 0..6 (3 and above a
// star), and its colour (black, blue for 4, red for 5, crimson for 6).
std::string_view RarityMark(std::int16_t rarity);
Color RarityColor(std::int16_t rarity);

} // namespace kestrum
