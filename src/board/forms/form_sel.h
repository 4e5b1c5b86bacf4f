// The selection window FormSel: one list and four buttons, serving the player
// list at start-up and the two deck windows of the centre. The rules fill it
// (SelWindow) and act on the button pressed; the window only shows and answers.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include <array>

#include "shell/host.h"

namespace kestrum {

class FormSel : public QDialog {
    Q_OBJECT
  public:
    explicit FormSel(QWidget* parent = nullptr);

    // Fills the window, shows it modally and returns the button pressed (or
    // the right click on the list, or the menu key or Shift+F10 in it) with
    // the line selected then.
    SelAnswer Show(const SelWindow& window);

    QListWidget* List1 = nullptr;
    std::array<QPushButton*, 4> Command{};

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // No close box; Escape answers as the button the rules named for it, or
    // does nothing when they named none.
    void reject() override;

  private:
    void Answer(int button);
    SelAnswer Given;
    int EscapeAnswer = 0;
};

} // namespace kestrum
