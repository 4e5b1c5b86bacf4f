/*
 * Checks a running stage against the rules that code moving cards or the piece must keep, and
 * describes the first broken one as text. The cards are checked first, and the board if the cards
 * are in order. Cards are tallied by number twice, once over the places in the stage and once over
 * the deck list, and the tallies must agree. The game is read, not changed.
 */
#include "play/stage_invariants.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "board/masu.h"
#include "board/stages.h"
#include "cards/catalogue.h"
#include "shell/game.h"

namespace kestrum {

namespace {

// These must match the array sizes in PlayState, because the loops below index by them.
constexpr int Cells = 60;
constexpr int Slots = 6;

using Counts = std::array<int, CardCount>;

std::string N(int n) {
    return std::to_string(n);
}

// Counts one card of a place; false for a number that is no card.
bool Count(Counts& counts, std::int16_t card) {
    // The test comes before the tally so that a bad number cannot index outside it. Since 0 fails
    // too, callers skip it for places that may be empty.
    if (card < 1 || card > LastCardNo)
        return false;
    ++counts[static_cast<std::size_t>(card)];
    return true;
}

std::string CheckCards(const Game& g, int stage) {
    const PlayState& p = g.Play;
    // Both tops are checked before the loops that run up to them; -1 is an empty pile and makes
    // its loop run zero times.
    if (p.DeckTop < -1 || p.DeckTop >= Cells)
        return "DeckTop " + N(p.DeckTop) + " outside -1..59";
    if (p.TrashTop < -1 || p.TrashTop >= Cells)
        return "TrashTop " + N(p.TrashTop) + " outside -1..59";
    // Comparing neighbours is enough: a hand of 5, 0, 7 is reported as slot 1 empty before slot 2.
    for (int s = 1; s < Slots; ++s)
        if (p.Hand[static_cast<std::size_t>(s)] != 0 && p.Hand[static_cast<std::size_t>(s - 1)] == 0)
            return "hand not packed: slot " + N(s - 1) + " empty before slot " + N(s);

    Counts inStage{};
    // Cells above the top are not part of the pile and may hold old values; up to the top, a 0 is
    // an error.
    for (int i = 0; i <= p.DeckTop; ++i)
        if (!Count(inStage, p.DeckPile[static_cast<std::size_t>(i)]))
            return "draw pile cell " + N(i) + " holds " + N(p.DeckPile[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= p.TrashTop; ++i)
        if (!Count(inStage, p.TrashPile[static_cast<std::size_t>(i)]))
            return "trash cell " + N(i) + " holds " + N(p.TrashPile[static_cast<std::size_t>(i)]);
    for (std::int16_t c : p.Hand)
        if (c != 0 && !Count(inStage, c))
            return "hand holds " + N(c);
    for (std::int16_t c : {p.DiceCard, p.SubDiceCard, p.CardInUse[0], p.CardInUse[1]})
        if (c != 0 && !Count(inStage, c))
            return "a dice slot or holding cell holds " + N(c);

    Counts deck{};
    // The list is read up to the deck's size, as stage 20 can have older values behind its own
    // cards.
    const int size = StageDeckSize(g, stage);
    for (int i = 0; i < size; ++i) {
        const std::int16_t c = p.PlayDeckList[static_cast<std::size_t>(i)];
        if (c != 0 && !Count(deck, c))
            return "deck list cell " + N(i) + " holds " + N(c);
    }
    // This finds lost and doubled cards alike: with two of card 7 in the deck, one in the hand and
    // none elsewhere gives 1 against 2.
    for (int c = 1; c <= LastCardNo; ++c)
        if (inStage[static_cast<std::size_t>(c)] != deck[static_cast<std::size_t>(c)])
            return "card " + N(c) + " is " + N(inStage[static_cast<std::size_t>(c)]) +
                   " times in the stage but " + N(deck[static_cast<std::size_t>(c)]) + " times in the deck";
    return "";
}

std::string CheckBoard(const Game& g) {
    const PlayState& p = g.Play;
    if (p.SP < 0)
        return "SP " + N(p.SP) + " below 0";
    // The position must be in range before it is used to index Board, row first.
    if (!InPlayingArea(p.KomaX, p.KomaY))
        return "piece at (" + N(p.KomaX) + ", " + N(p.KomaY) + ") outside the board";
    if (!g.Board[static_cast<std::size_t>(p.KomaY)][static_cast<std::size_t>(p.KomaX)].Exists())
        return "piece at (" + N(p.KomaX) + ", " + N(p.KomaY) + ") on no square";
    if (p.Floor < 1)
        return "floor " + N(p.Floor);
    return "";
}

} // namespace

int StageDeckSize(const Game& g, int stage) {
    // The clamps keep each index in range, and a size of 75 would become 60, so callers can walk
    // PlayDeckList by the result.
    stage = std::clamp(stage, 0, StageCount - 1);
    const int cls = std::clamp<int>(g.Stages[static_cast<std::size_t>(stage)].StageDeckClass, 0, 3);
    return std::clamp<int>(g.DeckSize[static_cast<std::size_t>(cls)], 0, Cells);
}

std::string CheckStageInvariants(const Game& g, int stage) {
    std::string broken = CheckCards(g, stage);
    if (broken.empty())
        broken = CheckBoard(g);
    return broken;
}

} // namespace kestrum
