// FormEventSel: the event window the centre's places share (the plaza, the
// point exchange, the bulletin board, the PC room). It shows the place's
// prompt and choices as the rules filled them and hands each press of a button
// back with the selected choice; what a choice does is the rules' business.
#pragma once

#include <QDialog>
#include <QEventLoop>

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
    // waits for a button. "やめる(&Q)" and Escape hide the window.
    EventSelAnswer Ask(const EventSelWindow& window);

    QLabel* LabelMsg = nullptr;
    QLabel* LabelInfo = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr; // set by the place
    QPushButton* Command2 = nullptr; // やめる(&Q)

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Press(EventSelButton button);
    QEventLoop Loop;
    EventSelAnswer Answer;
    bool Waiting = false;
};

} // namespace kestrum
