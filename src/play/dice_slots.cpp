/*
 * Keeps the main and standby dice slots of the play state in step with the labels that show them.
 * A new card enters the standby slot, gets its uses there and moves up when the main slot is empty
 * or holds the ghost dice. Promotion copies the whole slot, empties the standby one and has
 * ApplyDiceCard derive the turn's dice from the card now in the main slot.
 */
#include "play/dice_slots.h"

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "cards/piles.h"
#include "play/dice.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

constexpr Color EmptyGrey{160, 160, 160};
constexpr Color UsesGreen{0, 160, 0};

const CardRecord& CardOf(const Game& g, std::int16_t card) {
    // A number outside the table reads entry 0, so -1 and CardCount both give Cards[0] instead of
    // an index out of bounds.
    return g.Cards[card > 0 && card < CardCount ? card : 0];
}

// References into the play state: writing a member changes the slot itself, so a SlotRef must not
// outlive its PlayState.
struct SlotRef {
    std::int16_t &Card, &Left, &Loaded, &Seal, &Max;
};

SlotRef MainSlot(PlayState& p) {
    return {p.DiceCard, p.DiceLeft, p.DiceLoaded, p.DiceCardSeal, p.DiceCardMax};
}
SlotRef SubSlot(PlayState& p) {
    return {p.SubDiceCard, p.SubDiceLeft, p.SubDiceLoaded, p.SubDiceCardSeal, p.SubDiceCardMax};
}

void ResetSlot(SlotRef s) {
    s.Card = 0;
    s.Left = 0;
    s.Loaded = 0;
    s.Seal = NoFace;
    s.Max = 6;
}

// A dice slot's card goes on top of the trash and the slot is emptied.
void TrashSlotCard(Game& g, SlotRef s) {
    // The slot is emptied only when PutOnTrash reports success; otherwise the card keeps its place
    // and its uses.
    if (PutOnTrash(g, s.Card))
        ResetSlot(s);
    ShowTrashCount(g);
}

void ShowSlot(Game& g, const char* cardLabel, const char* leftLabel, std::int16_t card, std::int16_t left) {
    if (card != 0) {
        SetLabel(g, {cardLabel}, CardOf(g, card).Name, std::nullopt, KindColor(KindDice));
        SetLabel(g, {leftLabel}, PlainText(left), std::nullopt, UsesGreen);
    } else {
        SetLabel(g, {cardLabel}, "", std::nullopt, KindColor(KindNone));
        SetLabel(g, {leftLabel}, "", std::nullopt, EmptyGrey);
    }
}

} // namespace

void ShowDiceSlots(Game& g) {
    if (!ShowsLabels(g))
        return;
    const PlayState& p = g.Play;
    ShowSlot(g, Control::LabelDiceCard, Control::LabelDiceLeft, p.DiceCard, p.DiceLeft);
    ShowSlot(g, Control::LabelSubDiceCard, Control::LabelSubDiceLeft, p.SubDiceCard, p.SubDiceLeft);
}

void StandbyDiceCard(Game& g, std::int16_t card) {
    PlayState& p = g.Play;
    p.SubDiceCard = card;
    // The uses must be set before a promotion, which copies them to the main slot along with the
    // card.
    SetDiceUses(g, StandbyDiceSlot);
    if (p.DiceCard == 0) {
        PromoteSubDice(g);
    } else if (p.DiceKind == DiceKindGhost) {
        TrashDiceCard(g);
        PromoteSubDice(g);
    } else {
        ShowDiceSlots(g);
    }
    PlaySound(g, Sound::DiceSet);
}

void SetDiceUses(Game& g, std::int16_t slot) {
    PlayState& p = g.Play;
    SlotRef s = slot == MainDiceSlot ? MainSlot(p) : SubSlot(p);
    // This card's uses come from a plain die, not from the turn's dice, so seals and rates in
    // force do not affect them.
    if (s.Card == Card::FickleDice)
        s.Left = RollDice(g, PlainRoll());
    else
        s.Left = CardOf(g, s.Card).Uses;
}

void PromoteSubDice(Game& g) {
    PlayState& p = g.Play;
    SlotRef main = MainSlot(p), sub = SubSlot(p);
    // Every field is copied before the standby slot is reset, because sub refers to the live
    // fields. With an empty standby slot this empties the main one too.
    main.Card = sub.Card;
    main.Left = sub.Left;
    main.Loaded = sub.Loaded;
    main.Seal = sub.Seal;
    main.Max = sub.Max;
    ResetSlot(sub);
    ShowDiceSlots(g);
    ApplyDiceCard(g);
}

void TrashDiceCard(Game& g) {
    TrashSlotCard(g, MainSlot(g.Play));
    ShowDiceSlots(g);
}

void TrashSubDiceCard(Game& g) {
    TrashSlotCard(g, SubSlot(g.Play));
}

bool IsCursedDice(std::int16_t card) {
    return card == Card::DiceMinusOneCursed || card == Card::OmenDiceCursed ||
           card == Card::DestructionDiceCursed;
}

} // namespace kestrum
