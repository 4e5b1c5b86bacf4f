// The right-hand column of the play-field window: turn and SP, the facing and
// the recycle button, the two dice slots with the dice text and the dice
// button, the hand with the cost of each card, the pile counts and the status
// list. Its labels are written by the rules through SetLabel; the column
// registers them under their names.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <array>
#include <functional>

#include "play/forms/card_widgets.h"
#include "shell/host.h"

namespace kestrum {

class QtHost;

class Form1Column : public QWidget {
    Q_OBJECT
  public:
    // Fills `column` (the play-field window's right-hand area) when given.
    explicit Form1Column(QWidget* column = nullptr);

    // Hands every label of the column, with its name and index, to `add`.
    void RegisterLabels(const std::function<void(const ControlId&, QLabel*)>& add) const;
    // Registers every label with the host, so that SetLabel reaches it.
    void RegisterWith(QtHost& host) const;

    // The label registered under `id`, or nullptr.
    QLabel* FindLabel(const ControlId& id) const;

    QSize sizeHint() const override { return {196, 500}; }

    // Between a slot's heading and the slot, at the least.
    static constexpr int HeadingGap = 6;
    // The height of each pile row (heading, count, button).
    static constexpr int PileRowHeight = 22;

    ClickLabel* LabelTurn = nullptr;
    ClickLabel* LabelSP = nullptr;
    QLabel* LabelPlayerDir = nullptr;
    QPushButton* CommandRein = nullptr;
    QLabel* LabelDiceTop = nullptr;
    FitLabel* LabelDiceCard = nullptr;
    QLabel* LabelDiceLeft = nullptr;
    QLabel* LabelDiceStatus = nullptr;
    QPushButton* CommandDice = nullptr;
    QLabel* LabelSubDiceCardTop = nullptr;
    FitLabel* LabelSubDiceCard = nullptr;
    QLabel* LabelSubDiceLeft = nullptr;
    ClickLabel* LabelHandTop = nullptr;
    std::array<ClickLabel*, 6> LabelHand{};
    std::array<QLabel*, 6> LabelCost{};
    ClickLabel* LabelDeckTop = nullptr;
    QLabel* LabelDeckNum = nullptr;
    QLabel* LabelTrashTop = nullptr;
    QLabel* LabelTrashNum = nullptr;
    QPushButton* CommandViewTrash = nullptr;
    QLabel* LabelStatus = nullptr;
    QScrollArea* StatusScroll = nullptr; // holds LabelStatus
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    std::array<QFrame*, 4> Line3{};

  private:
    std::vector<std::pair<ControlId, QLabel*>> Registered;
};

} // namespace kestrum
