// Dice. A dice card set in the main slot decides the dice of the turn (the
// faces, special faces, seals, parity); magic cards and squares change them
// for the current turn only. This is the roll itself in the dice window, the
// text that describes the dice, and the roll step of the turn with its checks.
#pragma once

#include <cstdint>
#include <string>

#include "play/play_state.h"

namespace kestrum {

struct Game;

// Special kinds of dice.
enum DiceKindNo : std::int16_t {
    DiceKindNormal = 0,
    DiceKindOneOrEight = 38, // 一か八か: faces 1 or 8 only
    DiceKindGhost = 65,      // no roll at all
    DiceKindIrodori = 73,    // 彩頃: faces π, ｅ, Ｒ, ｇ
    DiceKindGravity = 74,    // ｇ only
    DiceKindDream = 97,      // face chosen 1..3
    DiceKindCherry = 102,    // さくらんぼ: each die a pair of faces
    DiceKindLoveDream = 147, // face chosen 3..9
};

// Parity demands on the raw face.
enum DiceParityNo : std::int16_t { ParityAny = 0, ParityOdd = 1, ParityEven = 2, ParityBoth = 3 };

// The parameters of one roll.
struct RollParams {
    std::int16_t Num = 1;
    float Rate = 1.0f;
    bool Zorome = false;
    std::int16_t Kind = 0;
    std::int16_t Min = 1, Max = 6;
    std::int16_t Loaded = 0;
    std::int16_t Parity = 0;
    std::int16_t Seal = NoFace;
    std::int16_t Plus = 0;
    bool Cherry = false;
    std::int16_t Carry = 0;
};

// The turn's dice, as the play state holds them.
RollParams TurnRoll(const PlayState& p);
// One plain six-sided die, for check rolls.
RollParams PlainRoll();

// One row of the dice-card table: the faces of a dice card and its kind.
struct DiceCardRow {
    std::int16_t Card;
    std::int16_t Min, Max;
    std::int16_t Kind = 0, Parity = 0;
    bool Cherry = false;
};
// The cards whose dice differ from a plain 1..6 die (107 and 109 take their
// highest face from the slot; see ApplyDiceCard).
const DiceCardRow* FindDiceCardRow(std::int16_t card);

// Derives the dice parameters from the main dice card, then shows them.
void ApplyDiceCard(Game& g);
// Fixes every die to face n (the magic cards that choose the face).
void FixDiceFace(Game& g, std::int16_t n);

// Rolls in the dice window and returns the result: the sum of the faces of
// the last frame times the rate, floored, plus the carry.
std::int16_t RollDice(Game& g, const RollParams& roll);

// The fixed face cannot be rolled (sealed, or of the forbidden parity).
bool IsImpossibleRoll(const PlayState& p);
// No face of the dice can be rolled at all, whether the faces are fixed or
// not (every face of the range sealed or of the forbidden parity).
bool NoFaceCanBeRolled(const RollParams& roll);

// The short text that describes the dice: "D6", "2D6", "(D6)×2", "D6 3封".
std::string DiceStatusText(const RollParams& roll);
// Shows the turn's dice text in LabelDiceStatus (and its tool tip) and the
// dice slots.
void ShowDiceStatus(Game& g);

struct MoveRoll {
    bool Move = false;
    std::int16_t Amount = 0;
};
// The roll step of a turn (only while a dice card is set): the roll with its
// checks, and how far the piece is to go (negative: backwards).
MoveRoll RollForMove(Game& g);

// The dice step at the end of every turn: one use of the main dice card is
// counted, and a used-up card is recycled or trashed.
void EndTurnDice(Game& g);

} // namespace kestrum
