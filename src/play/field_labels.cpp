#include "play/field_labels.h"

#include <algorithm>

#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"

namespace kestrum {

std::string TurnText(std::int16_t turnNo) {
    const std::string digits = PlainText(turnNo);
    // Two blanks in front of the signed text, of which the last three
    // characters are shown; longer numbers keep every digit.
    const std::string padded = "  " + SignedText(turnNo);
    const std::size_t keep = std::max<std::size_t>(3, digits.size());
    return "Turn" + padded.substr(padded.size() - std::min(keep, padded.size()));
}

std::string SpText(std::int16_t sp) {
    return SignedText(sp) + "SP";
}

void ShowTurn(Game& g) {
    const std::string text = TurnText(g.Play.TurnNo);
    SetLabel(g, {Control::LabelTurn}, text);
    if (g.GameMode == 1 && g.Log.LastTurn != g.Play.TurnNo) {
        g.Log.Add(LogKind::Turn, g.Play.TurnNo, text, Color{0, 0, 0});
        g.Log.LastTurn = g.Play.TurnNo;
    }
}

void ShowSP(Game& g) {
    const std::int16_t sp = g.Play.SP;
    SetLabel(g, {Control::LabelSP}, SpText(sp));
    // The log has the SP of the stage's first showing, then every change.
    StageLog& log = g.Log;
    if (g.GameMode == 1 && sp != log.LastSp) {
        const std::string before = log.LastSp == -32768 ? std::string() : PlainText(log.LastSp) + " → ";
        log.Add(LogKind::Sp, g.Play.TurnNo, "SP " + before + PlainText(sp), Color{0, 112, 0});
        log.LastSp = sp;
    }
}

std::int16_t AddClamped(std::int16_t value, int add) {
    return static_cast<std::int16_t>(std::clamp(static_cast<int>(value) + add, -32768, 32767));
}

} // namespace kestrum
