// The pile window: sixty card places in four columns of fifteen, for looking
// at the draw pile, the trash or a deck, or for picking one card of them.
// By keys: the arrows move a frame over the places (the preview following),
// Enter acts on the framed place as a left click on it would (with no place
// framed, or in a window only for viewing, it presses the button), and Escape
// answers as the button.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "play/forms/card_widgets.h"
#include "shell/host.h"

namespace kestrum {

class FormDTSelect : public QDialog {
    Q_OBJECT
  public:
    explicit FormDTSelect(QWidget* parent = nullptr);

    // Fills the window, shows it modally and returns its answer: the place
    // picked (0..59) or -1.
    std::int16_t ShowPile(const PileWindow& window);

    // Fills the window without showing it (ShowPile does this first).
    void Fill(const PileWindow& window);

    // The answer of the last display.
    std::int16_t Answer() const { return Tag; }

    // The place framed by the keys (0..59), or -1 before an arrow is pressed.
    int FocusPlace() const { return Focused; }

    std::array<ClickLabel*, 60> Label1{}; // the card places
    QLabel* Label2 = nullptr;             // the prompt
    QLabel* Label3 = nullptr;             // the note under the places
    QLabel* Label4 = nullptr;             // top right: the largest tower deck
    QPushButton* Command1 = nullptr;      // "OK" or "引かない"
    QPushButton* Command2 = nullptr;      // "キャンセル", never shown
    CardFace* Preview = nullptr;          // the card under the mouse

  protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void PlacePressed(int place, MouseButton button);
    void SetFocusPlace(int place);

    PileWindow Shown;
    std::int16_t Tag = -1;
    int Focused = -1;
};

} // namespace kestrum
