// FormEventSel: the event window the centre's places share (the board, the
// PC room and the others). It shows what the rules filled in and hands each
// press of a button back to them with the selected choice; it decides nothing.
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

    // Shows `window` (centred and modal when the window is not on screen yet)
    // and waits for a button. "やめる(&Q)" and Escape hide the window.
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
    QEventLoop Loop;
    EventSelAnswer Answer;
    bool Waiting = false;
};

} // namespace kestrum
