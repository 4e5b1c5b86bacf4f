// The hand window: the player must pick one card of the hand, or the card on
// offer beneath it. It cannot be cancelled: its close box (which a window
// manager may show anyway) picks the card the arrows chose, or else the one
// the rules name as the least to lose. From the
// keyboard: 1..6 pick a card of the hand and 7 the offered one; the arrow
// keys move the choice (its card shows at the right) and Enter picks it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <array>

#include "play/forms/card_widgets.h"
#include "shell/host.h"

namespace kestrum {

class FormHandSelect : public QDialog {
    Q_OBJECT
  public:
    explicit FormHandSelect(QWidget* parent = nullptr);

    // Fills the window, shows it modally and returns the slot picked (0..5,
    // or 6 for the offered card). With `beside` (the play field's hand) the
    // window opens next to it, so that the board stays in sight.
    std::int16_t ShowHand(const HandWindow& window, const QWidget* beside = nullptr);

    // The slot the arrow keys have chosen (-1 none).
    int Chosen() const { return Cursor; }

    // Fills the window without showing it.
    void Fill(const HandWindow& window);

    std::int16_t Answer() const { return Tag; }

    QLabel* Label1 = nullptr;               // the prompt
    std::array<ClickLabel*, 7> LabelHand{}; // the hand, and 6 the offered card
    QLabel* LabelOffered = nullptr;         // the heading of the offered card
    CardFace* Preview = nullptr;

  protected:
    void reject() override {} // only a pick closes it
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void SlotPressed(int slot, MouseButton button);
    void Choose(int slot);
    void PlaceBeside(const QWidget* beside);
    int Cursor = -1;

    HandWindow Shown;
    std::int16_t Tag = -1;
};

} // namespace kestrum
