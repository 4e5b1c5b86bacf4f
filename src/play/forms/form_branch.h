// FormBranch (分岐点): where the path forks, the player presses the arrow of
// the way to go. Only the ways the piece may take are enabled; the window
// answers nothing but a direction, and its close box (which a window manager
// may show anyway) presses the arrow in focus, as Enter would.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace kestrum {

class FormBranch : public QDialog {
    Q_OBJECT
  public:
    explicit FormBranch(QWidget* parent = nullptr);

    QLabel* Label1;
    // 0 "↑", 1 "↓", 2 "←", 3 "→": the index is the direction.
    std::array<QPushButton*, 4> CommandDir{};
    // The direction of the button pressed last.
    int BranchChoice = -1;

    // Enables exactly the allowed directions, stands over `over` (the play
    // window; the screen's middle without one) by the placement, shows itself
    // modally and returns the direction pressed.
    int Ask(const std::array<bool, 4>& allowed, int placement, const QWidget* over);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    // Presses the arrow button of an arrow key; false for any other key.
    bool PressArrow(int key);
    int Placement = 0;
    const QWidget* Over = nullptr;
};

} // namespace kestrum
