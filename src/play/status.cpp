/*
 * Turns the state flags and counters of PlayState into the text of the status label, and ends the
 * harmful ones on request. StatusListText only reads the state and appends a line for each
 * condition that holds; ShowStatus sends that text to the label. ClearBadStates changes the state
 * without redrawing, so a caller has to run ShowStatus afterwards, as PlayTurn does at its end.
 */
#include "play/status.h"

#include <cmath>

#include "cards/catalogue.h"
#include "play/play_state.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"

namespace kestrum {

namespace {

std::string CardName(const Game& g, std::int16_t card) {
    // Card 0 or a number outside the catalogue gives an empty name instead of indexing past Cards.
    return card > 0 && card < CardCount ? g.Cards[card].Name : std::string();
}

std::string Counted(const char* name, std::int16_t n) {
    return std::string(name) + "[" + PlainText(n) + "]";
}

const char* ShieldKindText(std::int16_t kind) {
    switch (kind) {
    case 1:
        return "ハイパ-シ-ルド";
    case 2:
        return "破壊光線";
    case 3:
        return "波動砲";
    case 5:
        return "スパークリング";
    default:
        return nullptr;
    }
}

} // namespace

std::string StatusListText(const Game& g) {
    const PlayState& p = g.Play;
    std::string text;
    auto line = [&text](const std::string& s) { text += s + "\r\n"; };

    // A special shield kind replaces this line rather than joining it: with kind 2 and 3 turns
    // left only 破壊光線 is listed. A kind without a text, such as 4, gives no line at all.
    if (p.ShieldKind == 0 && p.ShieldTurns > 0)
        line(Counted("シールド", p.ShieldTurns));
    if (const char* shield = ShieldKindText(p.ShieldKind))
        line(shield);
    if (p.RerollChance == 1)
        line("振り直し");
    if (p.RerollChance == 2)
        line("選べるチャンス");
    if (p.ChargeUp)
        line("気合溜め");
    if (p.DatTurns > 0)
        line(Counted("dat", p.DatTurns));
    if (p.MagicSealTurns > 0)
        line("魔法封印");
    if (p.InPit)
        line("落とし穴");
    if (p.Confused)
        line("混乱");
    if (p.TurnAroundAsk)
        line("方向転換");
    if (p.PitEscape)
        line("穴抜け");
    if (p.EnergyBurn)
        line("エナジーバーン");
    if (p.EnergySaver)
        line("エナジ-セ-バ-");
    if (p.ReservedCard != 0)
        line(CardName(g, p.ReservedCard) + "を予約");
    if (p.CouponTurns != 0)
        line(Counted("回数券", p.CouponTurns));
    if (p.IcCardTurns != 0)
        line(Counted("ICカード", p.IcCardTurns));
    if (p.Consolation)
        line("慰め");
    if (p.PassPermit)
        line("通行手形");
    if (p.Paranoia)
        line("パラノイア");
    if (p.ParanoiaMax)
        line("パラノイアMAX");
    if (p.RockTurns > 0)
        line(Counted("岩山", p.RockTurns));
    if (p.Happy)
        line("しあわせ");
    if (p.Unhappy)
        line("不幸");
    if (p.Guts)
        line("根性");
    if (p.SweetsTurns > 0)
        line(Counted("スイーツ", p.SweetsTurns));
    if (p.MysteryDraw)
        line("ミステリ-ドロ-");
    if (p.Rest)
        line("休憩");
    if (p.LuckyStar)
        line("幸運の星");
    if (p.LuckyGod)
        line("福の神");
    if (p.Elgiza)
        line("エルギーザ");
    return text;
}

void ShowStatus(Game& g) {
    if (!ShowsLabels(g))
        return;
    SetLabel(g, {Control::LabelStatus}, StatusListText(g));
}

void ClearBadStates(Game& g) {
    PlayState& p = g.Play;
    p.Confused = false;
    // The sign holds the reversal, so it goes before the size is checked: -2 becomes 2 and stays,
    // while -0.5 becomes 0.5 and is then raised to 1.
    p.DiceRate = std::fabs(p.DiceRate);
    if (p.DiceRate < 1.0f)
        p.DiceRate = 1.0f;
    p.MagicSealTurns = 0;
    p.Unhappy = false;
}

} // namespace kestrum
