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
    // Left and Right (or Page Up and Page Down) turn to the stage before or
    // after, as ← and → do, wherever the focus is but in a list. The buttons
    // would take the arrows to move the focus, so their keys are looked at
    // before they get them.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Press(StageSelAction action);
    bool TurnByKey(const QKeyEvent& key, bool inList);
    AskingWindow Shown{this};
    StageSelAnswer Answer;
    bool Filling = false;
};

} // namespace kestrum
