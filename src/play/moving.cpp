#include "play/moving.h"

#include <cstdlib>

#include "board/board_view.h"
#include "board/masu.h"
#include "cards/card_numbers.h"
#include "play/message_panel.h"
#include "play/status.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

constexpr Color DarkRed{160, 0, 0};
constexpr int HappyStepLimit = 30; // at most ten SP a turn come from luck

void SetFacing(PlayState& p, int dx, int dy) {
    p.StepDX = static_cast<std::int16_t>(dx);
    p.StepDY = static_cast<std::int16_t>(dy);
}

Masu& SquareUnderKoma(Game& g) {
    return g.Board[g.Play.KomaY][g.Play.KomaX];
}

void ShowStepsLeft(Game& g) {
    if (!ShowsLabels(g)) // the panel's text is all it changes
        return;
    PutMsg(g, "あと" + SignedText(g.Play.StepsLeft) + " マス", MsgBig, MsgBlack);
}

// The pause after a step: slow near the end of a move, quick in a long one.
int StepWait(int stepsLeft) {
    return stepsLeft <= 10 ? 15 : stepsLeft > 30 ? 3 : 7;
}

// Walks one step (dx, dy) and runs what happens on the square entered.
void WalkStep(Game& g, int dx, int dy) {
    PlayState& p = g.Play;
    p.KomaX = static_cast<std::int16_t>(p.KomaX + dx);
    p.KomaY = static_cast<std::int16_t>(p.KomaY + dy);
    p.StepsLeft -= 1;
    Masu& s = SquareUnderKoma(g);

    if (s.Kind() == MasuKind::Gate) {
        if (p.PassPermit) {
            p.PassPermit = false; // the permit pays for the first gate
            ShowStatus(g);
        } else {
            p.SP = static_cast<std::int16_t>(p.SP - s.Value());
        }
    }
    DrawKoma(g);
    ShowFacing(g);
    ShowStepsLeft(g);
    Wait(g, StepWait(p.StepsLeft));

    if (p.ShieldKind == 3 && CanRewriteMasu(s.Kind())) { // the wave cannon
        if (p.SP > 0) {
            s.SetMasu(MasuKind::Plain, 0);
            ++g.BoardVersion;
            DrawMasu(g, s.MasuPtn, p.KomaX, p.KomaY);
            DrawKoma(g);
            PlaySound(g, Sound::Bomb);
            p.SP -= 1;
            return;
        }
        p.ShieldKind = 0;
        ShowStatus(g);
    }
    if ((p.Happy || p.DiceCard == Card::HappyDice) && p.StepCount3 < HappyStepLimit) {
        p.StepCount3 += 1;
        if (p.StepCount3 % 3 == 0)
            p.SP += 1;
    }
    if (p.Unhappy && p.SP > 0)
        p.SP -= 1;
    PlaySound(g, p.Backward ? Sound::Back : Sound::Go);
}

// One step of a move: the single way on, a fork the player decides, the goal
// that turns the walk round, or a dead end that ends the move.
void TakeStep(Game& g) {
    PlayState& p = g.Play;
    const int sign = p.Backward ? -1 : 1;
    Exits exits = FindExits(g);
    if (exits.Count == 1) {
        SetFacing(p, sign * exits.DX, sign * exits.DY);
        WalkStep(g, exits.DX, exits.DY);
        return;
    }
    if (exits.Count >= 2) {
        const int d = AskBranch(g, exits.Allowed, p.KomaX >= 12 ? 1 : 2);
        if (d < 0) { // no answer: stay, as at a dead end
            p.StepsLeft = 0;
            return;
        }
        const int dx = DirX[static_cast<std::size_t>(d)], dy = DirY[static_cast<std::size_t>(d)];
        SetFacing(p, sign * dx, sign * dy);
        WalkStep(g, dx, dy);
        return;
    }
    if (SquareUnderKoma(g).Kind() == MasuKind::Goal) {
        p.Backward = !p.Backward;
        if (FindExits(g).Count > 0)
            return; // the rest is walked back from the goal
    }
    SetFacing(p, 0, 0);
    p.Backward = false;
    p.StepsLeft = 0;
}

} // namespace

Exits FindExits(const Game& g) {
    const PlayState& p = g.Play;
    Exits exits;
    if (!InPlayingArea(p.KomaX, p.KomaY))
        return exits; // no board yet
    const Masu& here = g.Board[p.KomaY][p.KomaX];
    for (int d = 0; d < 4; ++d) {
        const std::int16_t code = here.MasuPath(d);
        const int dx = DirX[static_cast<std::size_t>(d)], dy = DirY[static_cast<std::size_t>(d)];
        bool allowed;
        if (p.Backward)
            allowed = (code == PathBack || code == PathBoth) && !(dx == p.StepDX && dy == p.StepDY);
        else
            allowed = (code == PathForward || code == PathBoth) && !(dx == -p.StepDX && dy == -p.StepDY);
        if (allowed) {
            const Masu& next = g.Board[p.KomaY + dy][p.KomaX + dx];
            // Computed codes never lead off the squares, but a code a map gives
            // may point at a cell without a square or over the edge: no way.
            if (!next.Exists())
                allowed = false;
            else if (next.Kind() == MasuKind::Gate && !p.PassPermit && p.SP < next.Value())
                allowed = false;
        }
        if (!allowed)
            continue;
        exits.Allowed[static_cast<std::size_t>(d)] = true;
        exits.Count += 1;
        exits.DX = static_cast<std::int16_t>(dx);
        exits.DY = static_cast<std::int16_t>(dy);
    }
    return exits;
}

void MoveKoma(Game& g, std::int16_t amount) {
    PlayState& p = g.Play;
    p.StepsLeft = static_cast<std::int16_t>(amount == INT16_MIN ? INT16_MAX : std::abs(amount));
    if (amount == 0) {
        ClearMsg(g);
        return;
    }
    if (amount < 0) {
        // Walking backwards needs a facing to walk against: a square with one
        // way on gives it.
        p.Backward = false;
        const Exits exits = FindExits(g);
        if (exits.Count == 1)
            SetFacing(p, exits.DX, exits.DY);
        p.Backward = true;
    } else {
        p.Backward = false;
    }
    ShowStepsLeft(g);
    Wait(g, 15);
    while (p.StepsLeft > 0)
        TakeStep(g);
    Wait(g, 15);
    ClearMsg(g);

    // Settle the facing for the next move.
    const Exits exits = FindExits(g);
    if (exits.Count == 0)
        SetFacing(p, 0, 0);
    else if (exits.Count == 1 && p.Backward)
        SetFacing(p, -exits.DX, -exits.DY);
    else if (exits.Count >= 2 && p.Backward)
        SetFacing(p, 0, 0);
    p.Backward = false;
}

int AskBranch(Game& g, const std::array<bool, 4>& allowed, int placement) {
    if (!allowed[0] && !allowed[1] && !allowed[2] && !allowed[3])
        return -1;
    const int d = g.host.AskBranchDirection(allowed, placement);
    return d >= 0 && d < 4 && allowed[static_cast<std::size_t>(d)] ? d : -1;
}

std::array<int, 2> BranchWindowPosition(int formLeft, int formTop, int formWidth, int formHeight, int width,
                                        int height, int placement) {
    const int quarters = placement == 1 ? 1 : placement == 2 ? 3 : 2;
    const int centreX = formLeft + formWidth * quarters / 4;
    const int centreY = formTop + formHeight / 2;
    return {centreX - width / 2, centreY - height / 2};
}

std::string FacingText(std::int16_t dx, std::int16_t dy, bool backward) {
    const char* way;
    switch (dx + 3 * dy) {
    case 0:
        way = "無";
        break;
    case 1:
        way = "右";
        break;
    case -1:
        way = "左";
        break;
    case 3:
        way = "下";
        break;
    case -3:
        way = "上";
        break;
    default:
        way = "謎";
        break;
    }
    return std::string(way) + (backward ? "戻" : "向き");
}

void ShowFacing(Game& g) {
    if (!ShowsLabels(g))
        return;
    SetLabel(g, {Control::LabelPlayerDir}, FacingText(g.Play.StepDX, g.Play.StepDY, g.Play.Backward));
}

void MoveForTurn(Game& g, std::int16_t amount) {
    PlayState& p = g.Play;
    if (p.InPit) {
        if (amount > -5 && amount < 5) {
            amount = 0;
            PutMsg(g, "落とし穴から出られませんでした。", MsgSmall, DarkRed);
            PlaySound(g, Sound::Down1);
            Wait(g, 50);
        } else {
            amount = static_cast<std::int16_t>(amount > 0 ? amount - 4 : amount + 4);
            p.InPit = false;
        }
    }
    p.DiceCarry = 0;
    p.LastMove = amount;
    MoveKoma(g, amount);
}

} // namespace kestrum
