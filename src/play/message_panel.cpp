#include "play/message_panel.h"

#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

const ControlId LabelMsg{Control::LabelMsg};
constexpr Color PanelWhite{255, 255, 255};
constexpr Color PanelMagenta{255, 0, 255};
constexpr int BigFont = 36;
constexpr int NormalFont = 18;

} // namespace

void PutMsg(Game& g, const std::string& text, std::int16_t kind, Color colour) {
    PlayState& p = g.Play;
    if (KeepsStageLog(g))
        g.Log.Add(LogKind::Message, p.TurnNo, text, colour);
    if (kind == MsgBig || kind == MsgSmall) {
        g.host.SetLabelFontSize(LabelMsg, kind == MsgBig ? BigFont : NormalFont);
        SetLabel(g, LabelMsg, text, colour);
        p.MessageText = text;
        return;
    }
    // The panel shows the new line under the old text, but keeps the old text
    // and the new one joined, so a third line shows the first two as one.
    g.host.SetLabelFontSize(LabelMsg, NormalFont);
    SetLabel(g, LabelMsg, p.MessageText + "\r\n" + text, colour);
    p.MessageText += text;
}

void ClearMsg(Game& g) {
    SetLabel(g, LabelMsg, "");
    g.Play.MessageText.clear();
}

void AnnounceStart(Game& g) {
    // White on magenta while the sound plays. The panel turns magenta as the
    // text is put in, so it never shows the old text on the new colour.
    PutMsg(g, "ふりだし", MsgBig, MsgWhite);
    SetLabel(g, LabelMsg, g.Play.MessageText, std::nullopt, PanelMagenta);
    PlaySound(g, Sound::ToStart);
    Wait(g, 50);
    SetLabel(g, LabelMsg, g.Play.MessageText, std::nullopt, PanelWhite);
}

} // namespace kestrum
