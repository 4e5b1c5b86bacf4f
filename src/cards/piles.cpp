/*
 * Moves card numbers among the draw pile, the hand, the trash and the holding cells, all kept in
 * g.Play, and works out what a hand card costs. A pile is filled from cell 0 up, with DeckTop or
 * TrashTop as the index of its top card and -1 for an empty pile. The hand marks a free slot with
 * 0 and is packed so that free slots come last, which frees slot 5 for the next draw. Moves into
 * the trash or the draw pile test for room before they clear the source, so a refusal loses no
 * card. Labels are repainted once the state has changed.
 */
#include "cards/piles.h"

#include <algorithm>

#include "cards/catalogue.h"
#include "play/pile_dialog.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

constexpr Color CostBlue{0, 0, 255};
constexpr Color CostRed{255, 0, 0};
constexpr Color CostOrange{255, 160, 0};
constexpr Color EmptyGrey{160, 160, 160};
constexpr Color CostShort{128, 128, 128}; // the SP do not reach the cost
constexpr Color CostWhite{255, 255, 255};

// A number outside 1..CardCount - 1 yields record 0, so an empty slot can be looked up like a
// card.
const CardRecord& Card(const Game& g, std::int16_t card) {
    return g.Cards[card > 0 && card < CardCount ? card : 0];
}

// DeckTop is an index, so a full pile of 60 cards has DeckTop 59.
bool DeckFull(const Game& g) {
    return g.Play.DeckTop >= PileCells - 1;
}
bool TrashFull(const Game& g) {
    return g.Play.TrashTop >= PileCells - 1;
}

// Cells 0..DeckTop move up by one and the card goes into cell 0.
void PutUnderDeck(Game& g, std::int16_t card) {
    PlayState& p = g.Play;
    // Runs from the top down so that no cell is overwritten before it has been copied. The caller
    // must have checked DeckFull: with DeckTop at 59 the first write would go to cell 60, beyond
    // the PileCells cells of a pile.
    for (int i = p.DeckTop; i >= 0; --i)
        p.DeckPile[i + 1] = p.DeckPile[i];
    p.DeckPile[0] = card;
    ++p.DeckTop;
}

bool HandEmpty(const Game& g) {
    return std::all_of(g.Play.Hand.begin(), g.Play.Hand.end(), [](std::int16_t c) { return c == 0; });
}

} // namespace

// ---- draw and shuffle

void DrawCard(Game& g) {
    PlayState& p = g.Play;
    if (p.Hand[DrawSlot] != 0 || p.DeckTop < 0)
        return;
    p.Hand[DrawSlot] = p.DeckPile[p.DeckTop];
    --p.DeckTop;
    // Packing moves the new card from slot 5 to the first free slot: with cards in slots 0 to 2 it
    // ends up in slot 3, and slot 5 is free for another draw.
    PackHand(g);
    ShowDeckCount(g);
    // Holds only right after the last card was drawn, since a call on an empty pile has already
    // returned above.
    if (p.DeckTop == -1)
        ShowMessage(g,
                    "今のドローで山札が無くなりました。\r\n"
                    "山札切れのままターンを終了するとゲームオーバーになります;_;",
                    MsgInformation, "CAUTION!");
}

void DrawDeckCardAt(Game& g, std::int16_t index) {
    PlayState& p = g.Play;
    if (p.Hand[DrawSlot] != 0 || p.DeckTop < 0 || index < 0 || index > p.DeckTop)
        return;
    p.Hand[DrawSlot] = p.DeckPile[index];
    PackHand(g);
    // Closes the gap and keeps the order of the rest: taking index 1 out of A B C D leaves A C D.
    for (int i = index; i < p.DeckTop; ++i)
        p.DeckPile[i] = p.DeckPile[i + 1];
    --p.DeckTop;
    ShowDeckCount(g);
}

void DrawChosenCard(Game& g, std::int16_t index) {
    PlayState& p = g.Play;
    if (index >= 0 && index <= p.DeckTop) {
        // With the card on top, DrawCard can do the draw and give its warning. The order this
        // disturbs does not matter, because the shuffle below runs in either case, also for index
        // -1.
        Swap(p.DeckPile[index], p.DeckPile[p.DeckTop]);
        DrawCard(g);
    }
    ShuffleDeck(g);
}

void ShuffleDeck(Game& g) {
    PlayState& p = g.Play;
    for (int i = p.DeckTop; i >= 0; --i) {
        // j falls in 0..i as long as Random stays below 1: with i = 3, a value of 0.8 gives 3.2,
        // cut to 3. An even shuffle needs i itself in the range, so that a card can stay where it
        // is.
        const int j = static_cast<int>(g.Random() * (i + 1));
        Swap(p.DeckPile[j], p.DeckPile[i]);
    }
}

// ---- moves to the trash

bool PutOnTrash(Game& g, std::int16_t card) {
    PlayState& p = g.Play;
    if (card == 0 || TrashFull(g))
        return false;
    ++p.TrashTop;
    p.TrashPile[p.TrashTop] = card;
    return true;
}

void TrashTopOfDeck(Game& g) {
    PlayState& p = g.Play;
    // A full trash has to be caught here: PutOnTrash would refuse the card, and the decrement
    // below would still take it off the pile.
    if (p.DeckTop < 0 || TrashFull(g))
        return;
    PutOnTrash(g, p.DeckPile[p.DeckTop]);
    --p.DeckTop;
    PlaySound(g, Sound::Trash);
    ShowDeckCount(g);
    ShowTrashCount(g);
}

void TrashHandCard(Game& g, std::int16_t slot) {
    PlayState& p = g.Play;
    if (slot < 0 || slot >= HandSlots || p.Hand[slot] == 0 || TrashFull(g))
        return;
    PutOnTrash(g, p.Hand[slot]);
    p.Hand[slot] = 0;
    PackHand(g);
    ShowTrashCount(g);
}

void TrashCardInUse(Game& g, std::int16_t cell) {
    PlayState& p = g.Play;
    if (cell < 0 || cell > 1 || p.CardInUse[cell] == 0 || TrashFull(g))
        return;
    PutOnTrash(g, p.CardInUse[cell]);
    p.CardInUse[cell] = 0;
    ShowTrashCount(g);
}

// Whatever the cell held is overwritten, so it has to be empty beforehand. The hand is packed at
// once, so cards behind the slot move down by one and a caller must adjust slot numbers it still
// holds.
void TakeCardInUse(Game& g, std::int16_t slot, std::int16_t cell) {
    PlayState& p = g.Play;
    if (slot < 0 || slot >= HandSlots || cell < 0 || cell > 1)
        return;
    p.CardInUse[cell] = p.Hand[slot];
    p.Hand[slot] = 0;
    PackHand(g);
}

// ---- moves into the draw pile

void ReturnTrashCardToDeck(Game& g, std::int16_t index) {
    PlayState& p = g.Play;
    if (index < 0 || index > p.TrashTop || DeckFull(g))
        return;
    PutUnderDeck(g, p.TrashPile[index]);
    p.TrashPile[index] = 0;
    // Packing moves the cleared cell behind the cards, then the top index follows: A B C with
    // index 1 becomes A 0 C, then A C 0, and TrashTop goes from 2 to 1.
    PackTrash(g);
    --p.TrashTop;
    ShowDeckCount(g);
    ShowTrashCount(g);
}

void ChooseTrashCardToDeck(Game& g) {
    // An empty trash has no index to answer with, so the loop below could not end.
    if (g.Play.TrashTop < 0)
        return;
    std::int16_t index = ShowPile(g, PileChooseTrash, "山札に戻すカードを選んでください");
    while (index < 0) {
        ShowMessage(g, "ここでは必ずカードを選択しなければいけません。", MsgInformation, "ラッキー");
        index = ShowPile(g, PileChooseTrash, "山札に戻すカードを選んでください");
    }
    ReturnTrashCardToDeck(g, index);
}

void ReturnHandCardToDeck(Game& g) {
    // The hand window closes only on a card: with an empty hand there is
    // nothing to choose, so it is not opened at all.
    if (HandEmpty(g) || DeckFull(g))
        return;
    PlayState& p = g.Play;
    const std::int16_t slot = ChooseHandCard(g, "リターン", "山札に戻すカードを選んでください");
    if (slot < 0 || slot >= HandSlots || p.Hand[slot] == 0)
        return;
    PutUnderDeck(g, p.Hand[slot]);
    p.Hand[slot] = 0;
    PackHand(g);
    ShowDeckCount(g);
}

void ReturnHandToDeck(Game& g) {
    PlayState& p = g.Play;
    // Counting down puts slot 0 on the pile last, so it ends on top. If the pile fills up on the
    // way, the lower slots keep their cards: with two free cells and a full hand, slots 5 and 4 go
    // and 0 to 3 stay.
    for (int s = HandSlots - 1; s >= 0; --s) {
        if (p.Hand[s] == 0 || DeckFull(g))
            continue;
        ++p.DeckTop;
        p.DeckPile[p.DeckTop] = p.Hand[s];
        p.Hand[s] = 0;
    }
    ShowHand(g);
    ShowDeckCount(g);
}

void RecycleTrash(Game& g) {
    PlayState& p = g.Play;
    // Each pass lowers TrashTop by one, so the loop ends with the trash empty or the draw pile
    // full; in the second case the remaining cards stay in the trash.
    while (p.TrashTop >= 0 && !DeckFull(g)) {
        ReturnTrashCardToDeck(g, p.TrashTop);
        PlaySound(g, Sound::Go);
    }
    ShuffleDeck(g);
}

// ---- hand and display

void PackHand(Game& g) {
    auto& hand = g.Play.Hand;
    // Stable, so the cards keep their order: 4 0 7 0 0 9 becomes 4 7 9 0 0 0.
    std::stable_partition(hand.begin(), hand.end(), [](std::int16_t c) { return c != 0; });
    ShowHand(g);
}

// Leaves TrashTop alone; the caller lowers it for the cell it cleared.
void PackTrash(Game& g) {
    auto& trash = g.Play.TrashPile;
    std::stable_partition(trash.begin(), trash.end(), [](std::int16_t c) { return c != 0; });
}

HandCost CostInHand(const Game& g, std::int16_t card) {
    const PlayState& p = g.Play;
    const CardRecord& record = Card(g, card);
    HandCost cost;
    int c = record.Cost;
    cost.Back = CostBlue;
    if (record.Kind == KindDice && p.DiceCard == 0) {
        c += 1;
        cost.Back = CostRed;
    }
    // The discount follows the surcharge and leaves the background as it is: a dice card of cost 4
    // with no dice card set comes to 4 + 1 - 1 = 4, still on red.
    if (p.EnergySaver)
        c -= 1;
    // Compares the SP with the adjusted cost, half of it rounded up: at cost 7, an SP of 4, 5 or 6
    // is enough and is charged whole, while 3 leaves the cost at 7.
    if (p.Elgiza && p.SP < c && p.SP >= (c + 1) / 2) {
        c = p.SP;
        cost.Back = CostOrange;
        cost.ElgizaApplies = true;
    }
    cost.Cost = static_cast<std::int16_t>(std::max(c, 0));
    return cost;
}

std::string CostCaption(std::int16_t cost) {
    if (cost < 100)
        return PlainText(cost);
    return cost == 100 ? "百" : "！";
}

// The cost labels depend on the SP and on the flags CostInHand reads, so a change to one of those
// needs a repaint even when the hand stays the same.
void ShowHand(Game& g) {
    if (!ShowsLabels(g))
        return;
    const PlayState& p = g.Play;
    for (int i = 0; i < HandSlots; ++i) {
        const std::int16_t card = p.Hand[i];
        const CardRecord& record = Card(g, card);
        SetLabel(g, {Control::LabelHand, i}, record.Name, std::nullopt, KindColor(record.Kind));
        if (card == 0) {
            SetLabel(g, {Control::LabelCost, i}, "", std::nullopt, EmptyGrey);
            continue;
        }
        const HandCost cost = CostInHand(g, card);
        SetLabel(g, {Control::LabelCost, i}, CostCaption(cost.Cost), p.SP < cost.Cost ? CostShort : CostWhite,
                 cost.Back);
    }
}

void ShowDeckCount(Game& g) {
    if (!ShowsLabels(g))
        return;
    SetLabel(g, {Control::LabelDeckNum}, SignedText(g.Play.DeckTop + 1));
}

void ShowTrashCount(Game& g) {
    if (!ShowsLabels(g))
        return;
    SetLabel(g, {Control::LabelTrashNum}, SignedText(g.Play.TrashTop + 1));
}

std::int16_t ChooseHandCard(Game& g, const std::string& caption, const std::string& prompt) {
    return ShowHandSelect(g, caption, prompt);
}

std::int16_t ChooseHandCardOrNew(Game& g, const std::string& caption, const std::string& prompt,
                                 std::int16_t card) {
    return ShowHandSelect(g, caption, prompt, card);
}

// ---- the growing deck of stage 20

bool AddCardToStageDeck(Game& g, std::int16_t card) {
    PlayState& p = g.Play;
    std::int16_t& size = g.DeckSize[3];
    const std::int16_t most = std::clamp<std::int16_t>(p.DungeonDeckMax, 1, PileCells);
    bool givenUp = false;
    if (size >= most) {
        const std::int16_t slot = ChooseHandCardOrNew(
            g, "デッキが一杯です。",
            "手札から１枚選んでデッキから外すか、今のカードをあきらめるかしてください。", card);
        // Slot 6, the offered card itself, counts as giving it up, as does an answer that names no
        // hand card.
        if (slot < 0 || slot >= HandSlots || p.Hand[slot] == 0) {
            givenUp = true;
        } else {
            // That hand card leaves the game: it is not trashed.
            RemoveCardFromStageDeck(g, p.Hand[slot]);
            p.Hand[slot] = 0;
            PackHand(g);
            // The removal shifted the list left and freed its last cell. With most = 30 and a full
            // list, the size goes 30, 29, 30 and the new card lands in cell 29.
            p.PlayDeckList[most - 1] = card;
            ++size;
        }
    } else {
        p.PlayDeckList[std::max<std::int16_t>(size, 0)] = card;
        ++size;
    }
    // The deck list and the draw pile have separate limits: when the draw pile is full, the card
    // has joined the list only, and the result is still true.
    if (!givenUp && !DeckFull(g)) {
        ++p.DeckTop;
        p.DeckPile[p.DeckTop] = card;
        if (card > 0 && card < CardCount && g.Prog.HaveCount[card] == -1)
            g.Prog.HaveCount[card] = 0;
    }
    ShowDeckCount(g);
    return !givenUp;
}

void RemoveCardFromStageDeck(Game& g, std::int16_t card) {
    PlayState& p = g.Play;
    const int most = std::clamp<int>(p.DungeonDeckMax, 0, PileCells);
    auto first = p.PlayDeckList.begin(), last = p.PlayDeckList.begin() + most;
    auto it = std::find(first, last, card);
    if (it == last)
        return;
    // Only the first copy goes and later ones stay: with most = 5, removing 7 from 3 7 7 9 2
    // leaves 3 7 9 2 0.
    std::move(it + 1, last, it);
    *(last - 1) = 0;
    --g.DeckSize[3];
}

} // namespace kestrum
