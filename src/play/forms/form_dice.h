// The dice window (サイコロを振る): up to nine faces in a row, the dice text
// above them, the result under them and the one button that first rolls and
// then, reading "OK", closes the window. The roll itself is worked out by the
// rules; the window animates its frames, paced by the game's wait.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>

#include "shell/host.h"

namespace kestrum {

class FormDice : public QDialog {
    Q_OBJECT
  public:
    // `wait` pauses between frames (the host's Wait: units x unitMs ms).
    using WaitFunction = std::function<void(int units, int unitMs)>;
    explicit FormDice(WaitFunction wait, QWidget* parent = nullptr);

    // Shows the faces and texts of `roll`, then the window modally; returns
    // when the player has rolled and closed it.
    void ShowRoll(const DiceRoll& roll);

    // Sets the window up for `roll` without showing it (ShowRoll does this).
    void Prepare(const DiceRoll& roll);

    // The left edge of face j's label in the row before the shift: the
    // visible faces stand side by side in the middle of the nine places, so
    // that an odd number of them is centred; an even number is then moved
    // half a step (EvenShift) to the right to be centred as well.
    static int FaceLeft(int j, int num);
    static constexpr int FaceStep = 56;
    static constexpr int FaceWidth = 52;
    static constexpr int FaceHeight = 64;
    static constexpr int EvenShift = 28;
    static constexpr int RowWidth = 9 * FaceStep;

    QWidget* FaceRow = nullptr;
    std::array<QLabel*, 9> LabelDice{};
    QLabel* LabelResult = nullptr;
    QLabel* LabelDiceStatus = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    void reject() override {} // Escape: the dice have no cancel
    // The close box does what the button does: it rolls, and once the
    // result shows it closes the window.
    void closeEvent(QCloseEvent* event) override;

  private:
    void Command1Click();
    void Animate();

    WaitFunction Wait;
    DiceRoll Roll;
};

} // namespace kestrum
