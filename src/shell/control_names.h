// The names of the window controls the rules write to (SetLabel, its font
// size and tool tip). The windows register their labels under these same
// names, so a name the rules use and no window knows is a build error rather
// than a label that silently never changes. Arrays take an index:
// {Control::LabelHand, 3}.
#pragma once

namespace kestrum::Control {

// ---- the play window Form1
inline constexpr char LabelMsg[] = "LabelMsg"; // the message panel under the board

// The right-hand column of Form1.
inline constexpr char LabelTurn[] = "LabelTurn";
inline constexpr char LabelSP[] = "LabelSP";
inline constexpr char LabelPlayerDir[] = "LabelPlayerDir";
inline constexpr char LabelDiceTop[] = "LabelDiceTop";
inline constexpr char LabelDiceCard[] = "LabelDiceCard";
inline constexpr char LabelDiceLeft[] = "LabelDiceLeft";
inline constexpr char LabelDiceStatus[] = "LabelDiceStatus";
inline constexpr char LabelSubDiceCardTop[] = "LabelSubDiceCardTop";
inline constexpr char LabelSubDiceCard[] = "LabelSubDiceCard";
inline constexpr char LabelSubDiceLeft[] = "LabelSubDiceLeft";
inline constexpr char LabelHandTop[] = "LabelHandTop";
inline constexpr char LabelHand[] = "LabelHand"; // 0..5
inline constexpr char LabelCost[] = "LabelCost"; // 0..5
inline constexpr int HandSlots = 6;
inline constexpr char LabelDeckTop[] = "LabelDeckTop";
inline constexpr char LabelDeckNum[] = "LabelDeckNum";
inline constexpr char LabelTrashTop[] = "LabelTrashTop";
inline constexpr char LabelTrashNum[] = "LabelTrashNum";
inline constexpr char LabelStatus[] = "LabelStatus";

// ---- the centre window Form0
inline constexpr char LabelGuide[] = "LabelGuide"; // the name of the place under the pointer
inline constexpr char LabelYen[] = "LabelYen";
inline constexpr char LabelPoint[] = "LabelPoint";
inline constexpr char LabelFuku[] = "LabelFuku";

// The buttons of the column the rules change (SetButton).
inline constexpr char CommandDice[] = "CommandDice";
inline constexpr char CommandRein[] = "CommandRein";

} // namespace kestrum::Control
