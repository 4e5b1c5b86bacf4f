// The piles of a stage. Every card of the deck taken into the stage sits in
// exactly one place: the draw pile (山札), the hand (手札), the trash
// (トラッシュ), one of the two dice slots, or the two holding cells of the card
// being played. These operations move cards between those places and repaint
// the labels of the play field that show them. None of them fails: a request
// that cannot be met (a draw into a full hand, from an empty pile, an index
// outside the pile) is ignored.
#pragma once

#include <cstdint>
#include <string>

#include "shell/host.h"

namespace kestrum {

struct Game;

inline constexpr int PileCells = 60;
inline constexpr int HandSlots = 6;
inline constexpr int DrawSlot = 5; // a drawn card goes here, and only when it is empty

// ---- draw and shuffle

// Draws the top card into the draw slot; warns once when the pile runs empty.
void DrawCard(Game& g);
// Draws the card at that cell of the draw pile into the draw slot (no warning).
void DrawDeckCardAt(Game& g, std::int16_t index);
// Draws the chosen card (-1 for none), then shuffles the pile.
void DrawChosenCard(Game& g, std::int16_t index);
void ShuffleDeck(Game& g);

// ---- moves to the trash

// Puts a card on top of the trash; false (and nothing moves) for no card or a
// full trash.
bool PutOnTrash(Game& g, std::int16_t card);
void TrashTopOfDeck(Game& g);
void TrashHandCard(Game& g, std::int16_t slot);
// Moves the card of holding cell 0 or 1 to the trash; the cell becomes empty.
void TrashCardInUse(Game& g, std::int16_t cell);
// Moves a hand card into holding cell 0 or 1.
void TakeCardInUse(Game& g, std::int16_t slot, std::int16_t cell);

// ---- moves into the draw pile

// Puts the trash card at that index under the draw pile.
void ReturnTrashCardToDeck(Game& g, std::int16_t index);
// The player must choose a trash card, which goes under the draw pile.
void ChooseTrashCardToDeck(Game& g);
// The player chooses a hand card, which goes under the draw pile.
void ReturnHandCardToDeck(Game& g);
// The whole hand goes on top of the draw pile, slot 0 on top.
void ReturnHandToDeck(Game& g);
// The whole trash goes under the draw pile, which is then shuffled.
void RecycleTrash(Game& g);

// ---- hand and display

void PackHand(Game& g);
void PackTrash(Game& g);

// The cost a hand card shows and is charged: its cost, one more for a dice
// card while no dice card is set, one less under エナジ-セ-バ-, all the SP
// under エルギーザ when the SP reach half of it; never below 0.
struct HandCost {
    std::int16_t Cost = 0;
    Color Back; // blue; red for the extra dice charge; orange under エルギーザ
    bool ElgizaApplies = false;
};
HandCost CostInHand(const Game& g, std::int16_t card);
// The caption of a cost label: the number below 100, "百" for 100, "！" above.
std::string CostCaption(std::int16_t cost);

void ShowHand(Game& g);
void ShowDeckCount(Game& g);
void ShowTrashCount(Game& g);

// The hand window: the player must pick a card of the hand (0..5), or with
// ChooseHandCardOrNew the offered card (6).
std::int16_t ChooseHandCard(Game& g, const std::string& caption, const std::string& prompt);
std::int16_t ChooseHandCardOrNew(Game& g, const std::string& caption, const std::string& prompt,
                                 std::int16_t card);

// ---- the growing deck of stage 20

// A card joins the growing deck and goes on top of the draw pile. With the
// deck at its largest size the player gives up a hand card for it, or gives
// the new card up: false then, and nothing has changed.
bool AddCardToStageDeck(Game& g, std::int16_t card);
void RemoveCardFromStageDeck(Game& g, std::int16_t card);

} // namespace kestrum
