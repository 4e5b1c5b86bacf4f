// FormStageSel: the stage entrance (すごろく場入口). It shows the stage the rules
// filled in and hands each press back to them; it decides nothing.
#pragma once

#include <QDialog>

#include "shell/forms/asking_window.h"
#include "shell/host.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kestrum {

class FormStageSel : public QDialog {
    Q_OBJECT
  public:
    explicit FormStageSel(QWidget* parent = nullptr);

    // Shows `window` (centred and modal when it is not on screen yet) and
    // waits for the player's next action. In and Quit hide the window.
    StageSelAnswer Ask(const StageSelWindow& window);

    QLabel* LabelStageName = nullptr;
    QPushButton* CommandPrev = nullptr;
    QPushButton* CommandNext = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* CommandIn = nullptr;
    QLabel* LabelDeckTop = nullptr;
    QLabel* LabelDeckSize = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* CommandViewDeck = nullptr;
    QPushButton* CommandQuit = nullptr;
    QLabel* LabelCleard = nullptr;

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Press(StageSelAction action);
    AskingWindow Shown{this};
    StageSelAnswer Answer;
    bool Filling = false;
};

} // namespace kestrum
