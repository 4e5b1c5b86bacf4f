#include "play/field_labels.h"

#include <algorithm>
#include <optional>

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

std::string RecycleCaption(std::int16_t left) {
    return "再生(&R)" + SignedText(left);
}

void ShowTurn(Game& g) {
    if (!ShowsLabels(g))
        return;
    const std::string text = TurnText(g.Play.TurnNo);
    SetLabel(g, {Control::LabelTurn}, text);
    if (KeepsStageLog(g) && g.Log.LastTurn != g.Play.TurnNo) {
        g.Log.Add(LogKind::Turn, g.Play.TurnNo, text, Color{0, 0, 0});
        g.Log.LastTurn = g.Play.TurnNo;
    }
}

void ShowSP(Game& g) {
    if (!ShowsLabels(g))
        return;
    const std::int16_t sp = g.Play.SP;
    SetLabel(g, {Control::LabelSP}, SpText(sp));
    // The log has the SP of the stage's first showing, then every change.
    StageLog& log = g.Log;
    if (KeepsStageLog(g) && sp != log.LastSp) {
        const std::string before = log.LastSp == -32768 ? std::string() : PlainText(log.LastSp) + " → ";
        log.Add(LogKind::Sp, g.Play.TurnNo, "SP " + before + PlainText(sp), Color{0, 112, 0});
        log.LastSp = sp;
    }
}

void ShowRecycleLeft(Game& g) {
    g.host.SetButton({Control::CommandRein}, RecycleCaption(g.Play.RecycleLeft), std::nullopt, std::nullopt);
}

std::int16_t AddClamped(std::int16_t value, int add) {
    return static_cast<std::int16_t>(std::clamp(static_cast<int>(value) + add, -32768, 32767));
}

} // namespace kestrum
