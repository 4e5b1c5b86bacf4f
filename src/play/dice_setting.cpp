/*
 * Lets the dice of the turn be set by hand. The play state is copied into a dialog record, the
 * host shows that record again after each button, and OK writes it back and refreshes the dice
 * text. The rate takes another path: its buttons change the play state at once, so its text box is
 * for display.
 */
#include "play/dice_setting.h"

#include <cstdio>

#include "play/dice.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace {

// A single-precision number as the dialog's text box shows it: no blank in
// front, no trailing zeros.
std::string RateText(float rate) {
    // Seven significant digits are about what a float holds, so 0.1f shows as 0.1 and not as
    // 0.1000000015.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(rate));
    return buffer;
}

// Index of the DiceKindCherry row in the table below; reordering that table means changing this
// number too.
constexpr int CherryOption = 5;

} // namespace

const std::array<DiceSettingKind, DiceSettingKindCount>& DiceSettingKinds() {
    static constexpr std::array<DiceSettingKind, DiceSettingKindCount> kinds = {{
        {DiceKindNormal, "ノーマル"},
        {DiceKindOneOrEight, "一か八か"},
        {DiceKindGhost, "ghost"},
        {DiceKindIrodori, "彩頃"},
        {DiceKindDream, "dream"},
        {DiceKindCherry, "さくらんぼ"},
        {DiceKindLoveDream, "I love dream"},
    }};
    return kinds;
}

DiceSettingWindow DiceSettingOnLoad(const Game& g) {
    const PlayState& p = g.Play;
    DiceSettingWindow w;
    w.Text1 = PlainText(p.DiceNum);
    w.Text2 = PlainText(p.DiceMin);
    w.Text3 = PlainText(p.DiceMax);
    w.Text4 = PlainText(p.DicePlus);
    w.Text5 = RateText(p.DiceRate);
    w.Text6 = PlainText(p.DiceSeal);
    w.Check1 = p.DiceZorome;
    w.Kind = 0;
    // A kind without a row, such as DiceKindGravity, leaves option 0 chosen, so a later OK turns
    // it into DiceKindNormal.
    for (int i = 0; i < DiceSettingKindCount; ++i)
        if (DiceSettingKinds()[static_cast<std::size_t>(i)].Kind == p.DiceKind)
            w.Kind = i;
    w.Parity = p.DiceParity >= 0 && p.DiceParity <= 3 ? p.DiceParity : 0;
    return w;
}

void TakeDiceSetting(Game& g, const DiceSettingWindow& shown) {
    PlayState& p = g.Play;
    p.DiceCherry = false;
    p.DiceNum = ReadNumber(shown.Text1);
    p.DiceMin = ReadNumber(shown.Text2);
    p.DiceMax = ReadNumber(shown.Text3);
    p.DicePlus = ReadNumber(shown.Text4);
    p.DiceSeal = ReadNumber(shown.Text6);
    p.DiceZorome = shown.Check1;
    const int kind = shown.Kind >= 0 && shown.Kind < DiceSettingKindCount ? shown.Kind : 0;
    p.DiceKind = DiceSettingKinds()[static_cast<std::size_t>(kind)].Kind;
    if (kind == CherryOption)
        p.DiceCherry = true;
    p.DiceParity = static_cast<std::int16_t>(shown.Parity >= 0 && shown.Parity <= 3 ? shown.Parity : 0);
}

void MnuDiceClick(Game& g) {
    DiceSettingWindow shown = DiceSettingOnLoad(g);
    for (;;) {
        const DiceSettingAnswer answer = g.host.AskDiceSetting(shown);
        shown = answer.Shown;
        // A reference into the play state: halving 1 twice leaves 0.25 there even before OK is
        // pressed.
        float& rate = g.Play.DiceRate;
        switch (answer.Action) {
        case DiceSettingAction::Ok:
            TakeDiceSetting(g, shown);
            ShowDiceStatus(g);
            return;
        case DiceSettingAction::Halve:
            rate /= 2;
            break;
        case DiceSettingAction::Double:
            rate *= 2;
            break;
        case DiceSettingAction::Negate:
            rate *= -1;
            break;
        case DiceSettingAction::NoSeal:
            shown.Text6 = PlainText(NoFace);
            break;
        }
        // Rewritten each round, since the answer brought back whatever the box held.
        shown.Text5 = RateText(rate);
    }
}

} // namespace kestrum
