// FormEventSel: the event window that several places of the centre share
// (the point exchange, the plaza, the bulletin board, the PC room). It shows
// the place's prompt or answer, a line of information and the choices, and
// hands each press of its button back to the rules with the selected choice.
#pragma once

#include <QDialog>

#include "shell/forms/asking_window.h"

#include "shell/host.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kestrum {

class FormEventSel : public QDialog {
    Q_OBJECT
  public:
    explicit FormEventSel(QWidget* parent = nullptr);

    // Shows `window` (centred and modal when it is not on screen yet) and
    // waits for a press. "やめる(&Q)" and Escape hide the window.
    EventSelAnswer Ask(const EventSelWindow& window);

    QLabel* LabelMsg = nullptr;
    QLabel* LabelInfo = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr; // the place's action
    QPushButton* Command2 = nullptr; // やめる(&Q)

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Press(bool act);
    AskingWindow Shown{this};
    EventSelAnswer Answer;
};

} // namespace kestrum
