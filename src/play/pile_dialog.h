// The card dialogs of a stage: the pile window (look at the draw pile, the
// trash or the deck, or pick a card from them), the hand window (pick a card
// of the hand, or the card on offer) and the two-way choice. The rules fill
// what the windows show; the host shows them and returns the player's pick.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/host.h"

namespace kestrum {

struct Game;

// The displays of the pile window.
enum PileMode : std::int16_t {
    PileViewDeck = 0,      // look at the draw pile
    PileChooseDeck = 1,    // draw a card of the draw pile, or not
    PileViewTrash = 2,     // look at the trash
    PileChooseTrash = 3,   // take a card of the trash, or not
    PileViewDeckList = 4,  // look at the deck taken into the stage
    PileTimeControl = 5,   // pick a card of the draw pile (時空操作)
    PileViewBuiltDeck = 6, // look at a stored deck
};

enum class MouseButton { Left, Right, Middle };

// What one click on a place of the pile window does: nullopt while the window
// stays open, otherwise the window's answer (the place, or -1 for none).
// A left click picks the card of the place and closes the window, and a left
// click on a blank place closes it without a pick; in a window only for
// viewing, left clicks do nothing. Other buttons never pick.
std::optional<std::int16_t> PileClick(const PileWindow& window, int place, MouseButton button);

// What one click on a slot of the hand window does: the slot when it is a left
// click on a slot that shows a card, nullopt (the window stays) otherwise.
std::optional<std::int16_t> HandClick(const HandWindow& window, int slot, MouseButton button);

// The label of a place that shows `card`: its name on the colour of its kind
// and its picture; card 0 is a blank place on the empty-slot colour.
CardPlace CardPlaceOf(const Game& g, std::int16_t card);

// The picture file of a card ("" when it has none, or the file is not there),
// found once for the program folder and kept in the game.
const std::string& CardPictureFile(const Game& g, std::int16_t card);

// Shows the pile window in `mode` and returns the pile index of the card
// picked (an index into DeckPile or TrashPile), or -1 when none was picked or
// the mode is only for viewing. `count` is how many cards of the pile are
// shown (the whole pile when not given; never more than the pile holds).
std::int16_t ShowPile(Game& g, std::int16_t mode, const std::string& prompt = "",
                      std::optional<int> count = std::nullopt, const std::string& note = "");

// Shows the hand window with the cards of the hand, and the card `offered` in
// slot 6 when it is not 0, and returns the slot the player picked (6 for the
// offered card). The window cannot be cancelled; its close box picks the
// offered card, or else the card the hand got last.
std::int16_t ShowHandSelect(Game& g, const std::string& caption, const std::string& prompt,
                            std::int16_t offered = 0);

// The two-way choice: caption `title`, `first` on the upper button and
// `second` on the lower one; returns 1 or 2. It cannot be cancelled.
std::int16_t AskWhich(Game& g, const std::string& title, const std::string& first, const std::string& second);

} // namespace kestrum
