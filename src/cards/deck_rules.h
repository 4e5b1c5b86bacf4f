// The deck rules: the check a deck must pass before it goes into a stage (and
// when the editor's check button or 錬金術 asks), and the editor's limit on
// adding a card.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kestrum {

struct Game;

// The rule sets of CheckDeck: 0..2 the saved deck classes, 3 the tower deck,
// 4 stage 12 (one copy of each card).
inline constexpr int RuleSetOneCopy = 4;

// The deck length and copy limit of a rule set 0..4.
struct DeckRule {
    std::int16_t Length;
    std::int16_t CopyLimit;
};
DeckRule DeckRuleOf(const Game& g, int ruleSet);

// The first rule the deck breaks, as the message says it, or "" when it
// passes. Cells from the rule set's length on are not looked at.
std::string DeckProblem(const Game& g, int ruleSet, std::span<const std::int16_t> deck);

// True when the deck passes; otherwise the message box "ＮＧデッキ" names the
// first rule broken and the result is false.
bool CheckDeck(Game& g, int ruleSet, std::span<const std::int16_t> deck);

// Whether the limits are lifted (the deck size rule switched off).
bool DeckLimitLifted(const Game& g);

// Cards a deck may hold once only.
bool IsOneCopyCard(std::int16_t card);

// The editor's add: puts `card` into the first empty cell of a deck of class
// `cls` unless a limit refuses it (with its message). `inDeck` is the editor's
// running count of copies of `card`. Returns whether the card went in.
bool AddCardToEditDeck(Game& g, std::span<std::int16_t> deck, int cls, std::int16_t card, int inDeck);

} // namespace kestrum
