/*
 * Runs a press of the dice button from the questions before the roll to the start of the next
 * turn. PlayTurn first lets FinishTurn roll or pass, walk, run the square and count the turn, then
 * draws, pays the SP, runs states down and sets the coming dice count. The steps share PlayState,
 * and their order matters because later ones clear what earlier ones read. GameMode 1 means the
 * stage goes on; it is checked after the steps that can end the stage.
 */
#include "play/turn.h"

#include "cards/card_numbers.h"
#include "cards/piles.h"
#include "effects/square_effects.h"
#include "play/dice.h"
#include "play/dice_slots.h"
#include "play/field_labels.h"
#include "play/message_panel.h"
#include "play/moving.h"
#include "play/status.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

// How the SP come in at the start of a turn.
enum class Income { Normal, AfterPass, None };

// The roll (or the pass) and everything up to the turn counter. Returns false
// when the stage ended on the way.
bool FinishTurn(Game& g, bool& passed) {
    PlayState& p = g.Play;
    MoveRoll roll;
    if (p.DiceCard != 0) {
        roll = RollForMove(g);
    } else {
        // The pass costs two cards of the draw pile and part of the income.
        if (KeepsStageLog(g))
            g.Log.Add(LogKind::Message, p.TurnNo, "パス", Color{96, 96, 96});
        TrashTopOfDeck(g);
        TrashTopOfDeck(g);
        p.DiceCarry = 0;
        passed = true;
    }
    if (g.GameMode != 1)
        return false;

    p.TurnEnding = true;
    // The roll has used these, so they fall back to their defaults now. Doing it before the walk
    // keeps the reset from wiping anything the square sets in CheckMasu for the next roll.
    p.Confused = false;
    p.Consolation = false;
    p.Paranoia = false;
    p.ParanoiaMax = false;
    p.DiceNum = 1;
    p.DiceRate = 1.0f;
    p.DicePlus = 0;
    p.DiceZorome = false;
    p.TurnAroundAsk = false;

    if (roll.Move) {
        if (p.DatTurns > 0 || p.ChargeUp || p.DiceCard == Card::PatienceDice) {
            // Kept rather than walked; the roll already held the old carry.
            p.DiceCarry = roll.Amount;
        } else {
            MoveForTurn(g, roll.Amount);
            CheckMasu(g);
            if (g.GameMode != 1)
                return false;
            ShowFacing(g);
        }
    }
    EndTurnDice(g);
    if (g.GameMode != 1)
        return false;

    // A card in DrawSlot means the hand is one over the limit. The player picks which card goes,
    // and it need not be the one drawn last.
    if (p.Hand[DrawSlot] != 0) {
        const std::int16_t slot =
            ChooseHandCard(g, "手札制限オーバー", "手札が１枚多いのでトラッシュしてください");
        TrashHandCard(g, slot);
    }
    p.TurnNo = AddClamped(p.TurnNo, 1);
    ShowTurn(g);
    p.TurnEnding = false;
    Wait(g, 50);
    return true;
}

// The draw of the turn; false when the stage is lost to an empty pile.
bool DrawForTurn(Game& g) {
    PlayState& p = g.Play;
    // A rock turn skips the draw and with it the empty-pile rule, so the stage cannot be lost to
    // an empty pile here.
    if (p.RockTurns >= 1) {
        --p.RockTurns;
        return true;
    }
    if (p.DeckTop >= 0) {
        DrawCard(g);
        if (p.DiceCard == Card::OmenDiceCursed) {
            Wait(g, 50);
            // The cursed dice cost one card each draw: the occupied slot with the highest index.
            for (std::int16_t s = HandSlots - 1; s >= 0; --s)
                if (p.Hand[s] != 0) {
                    TrashHandCard(g, s);
                    break;
                }
        }
        return true;
    }
    // In debug mode a Yes plays on without a draw, and a No ends the stage without raising
    // PlayCount.
    if (g.DebugMode &&
        ShowMessage(g, "山札切れ。まだ続ける？", MsgQuestion | MsgYesNo, "山札切れ") == ResultYes)
        return true;
    if (!g.DebugMode) {
        PutMsg(g, "山札切れにつきゲームオーバー;_;", MsgSmall, MsgRed);
        PlaySound(g, Sound::GameOver);
        Wait(g, 100);
        g.Prog.PlayCount = AddClamped(g.Prog.PlayCount, 1);
    }
    g.GameMode = 3;
    return false;
}

// A pass only lifts 0 SP to 1, so 5 SP stay 5. Rest adds 4 on top of either income: 3 SP on an
// ordinary stage become 3 + 2 + 4 = 9. With Income::None the rest bonus is lost, since Rest is
// cleared regardless.
void TakeIncome(Game& g, Income income) {
    PlayState& p = g.Play;
    if (p.EnergyBurn)
        p.SP = 0;
    switch (income) {
    case Income::Normal:
        p.SP = AddClamped(p.SP, p.StageNo == 12 ? 5 : 2);
        break;
    case Income::AfterPass:
        if (p.SP == 0)
            p.SP = 1;
        break;
    case Income::None:
        break;
    }
    if (income != Income::None && p.Rest)
        p.SP = AddClamped(p.SP, 4);
    p.Rest = false;
}

void ExpireStates(Game& g) {
    PlayState& p = g.Play;
    if (p.ShieldTurns > 0)
        --p.ShieldTurns;
    p.ShieldKind = 0;
    p.RerollChance = 0;
    p.ChargeUp = false;
    p.PassPermit = false;
    p.EnergyBurn = false;
    p.EnergySaver = false;
    p.LuckyStar = false;
    p.LuckyGod = false;
    p.Guts = false;
    p.MysteryDraw = false;
    p.Elgiza = false;
    // States booked for the next turn become current here and their bookings are cleared, so each
    // lasts one turn unless booked again.
    p.PitEscape = p.PitEscapeNext;
    p.Happy = p.HappyNext;
    p.Unhappy = p.UnhappyNext;
    p.PitEscapeNext = false;
    p.HappyNext = false;
    p.UnhappyNext = false;
    p.StepCount3 = static_cast<std::int16_t>(p.StepCount3 % 3);
    // The cure comes after the shift above, so it also ends a misfortune that would begin this
    // turn.
    if (p.SweetsTurns > 0) {
        ClearBadStates(g);
        --p.SweetsTurns;
    }
    p.MagicSealTurns = AddClamped(p.MagicSealTurns, -1);
    p.NoSpGain = false;
    if (p.DatTurns > 0) {
        --p.DatTurns;
        if (p.DatTurns == 0) {
            // A fifth more, rounded down: worked in whole numbers, so that
            // 5 gives 6 and 9 gives 10 exactly.
            const int six = p.DiceCarry * 6;
            // Division in C++ rounds towards zero, so negative carries need their own branch to
            // round down: -3 gives -18, then -(22 / 5) = -4.
            const int carried = six >= 0 ? six / 5 : -((-six + 4) / 5);
            p.DiceCarry = AddClamped(0, carried);
        }
    }
}

// The dice count of the coming roll.
void DiceForTurn(Game& g) {
    PlayState& p = g.Play;
    // Only one source counts per turn, in this order, and those further down keep their turns
    // meanwhile. The coupon and the IC card are lowered before the test, so the last count gives
    // no extra dice: 3 coupon turns give two dice at the next two starts and leave DiceNum alone
    // at the third.
    if (p.ReservedCard != 0) {
        if (p.ReservedCard == Card::LimitedExpress)
            p.DiceNum = 3;
        else if (p.ReservedCard == Card::Shinkansen)
            p.DiceNum = 4;
        else if (p.ReservedCard == Card::Linear)
            p.DiceNum = 5;
        p.ReservedCard = 0;
    } else if (p.CouponTurns >= 1) {
        --p.CouponTurns;
        if (p.CouponTurns > 0)
            p.DiceNum = 2;
    } else if (p.IcCardTurns > 0) {
        --p.IcCardTurns;
        if (p.IcCardTurns > 0)
            p.DiceNum = 3;
    }
}

} // namespace

void PlayTurn(Game& g, bool startOnly) {
    PlayState& p = g.Play;
    bool passed = false;
    if (!startOnly && !FinishTurn(g, passed))
        return;

    // The start of a turn.
    for (int i = 0; i < p.ContractTrash && p.DeckTop >= 0; ++i)
        TrashTopOfDeck(g);
    if (!DrawForTurn(g))
        return;
    Income income = passed ? Income::AfterPass : Income::Normal;
    if (p.EnergyBurn || p.NoSpGain)
        income = Income::None;
    // Income comes before ExpireStates, which clears the EnergyBurn and NoSpGain it depends on.
    TakeIncome(g, income);
    ExpireStates(g);
    DiceForTurn(g);
    ShowDiceStatus(g);
    ShowSP(g);
    ShowHand(g);
    ShowStatus(g);
}

bool CommandDiceClick(Game& g) {
    PlayState& p = g.Play;
    if (p.DiceCard != 0 && p.DeckTop < 0 &&
        ShowMessage(g,
                    "山札がありません。このままサイコロを振ってあがれず山札もない場合は\r\n"
                    "ゲームオーバーとなりますが、よろしいですか？",
                    MsgQuestion | MsgYesNo, "山札ない") != ResultYes)
        return false;
    if (p.DiceCard == 0 && ShowMessage(g,
                                       "サイコロカードがセットされていない状態ではサイコロが振れず、\r\n"
                                       "ペナルティを受けることになります。それでもよろしいですか？",
                                       MsgQuestion | MsgYesNo, "パス") != ResultYes)
        return false;
    PlayTurn(g, false);
    if (g.GameMode == 1)
        return false;
    if (p.StageNo == 20)
        p.StageNo = 1;
    g.host.HideStage();
    return true;
}

bool GiveUpStage(Game& g) {
    if (ShowMessage(g, "すごろくを放棄しますか？", MsgQuestion | MsgYesNo, "ギブアップ") != ResultYes)
        return false;
    g.GameMode = 2;
    if (g.Play.StageNo == 20)
        g.Play.StageNo = 1;
    return true;
}

} // namespace kestrum
