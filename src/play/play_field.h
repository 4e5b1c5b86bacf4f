// What the play field's controls do when the player uses them. The window
// forwards each click here; a handler that ends the stage hides the window
// through the host.
#pragma once

#include <cstdint>

namespace kestrum {

struct Game;

// 再生: the trash goes back under the draw pile, which is shuffled, while
// uses are left.
void CommandReinClick(Game& g);
// 見る: the trash, to look at.
void CommandViewTrashClick(Game& g);
// The hand card in slot i: the left button plays it, any other shows it in
// the card window. Returns true when the card ended the stage (the window is
// then hidden).
bool LabelHandMouseDown(Game& g, std::int16_t slot, bool leftButton);
// The dice slots show their card in the card window.
void LabelDiceCardClick(Game& g);
void LabelSubDiceCardClick(Game& g);
// デッキ: the deck taken into the stage.
void MnuDeckClick(Game& g);

// ---- developer mode only: the draw pile, a card into the tower deck, the
// SP, the floor of the next floor change.
void LabelDeckTopClick(Game& g);
void LabelHandTopClick(Game& g);
void LabelSPClick(Game& g);
void LabelTurnClick(Game& g);

} // namespace kestrum
