// The two-way choice: two buttons one above the other; the window closes only
// with one of them. By keys: 1 and 2 choose, Up and Down go round the
// buttons and Space presses the one in focus (Enter does not, so that a
// stray Enter never chooses).
#pragma once

#include <QDialog>
#include <QPushButton>
#include <string>

namespace kestrum {

class FormWhich : public QDialog {
    Q_OBJECT
  public:
    explicit FormWhich(QWidget* parent = nullptr);

    // Sets the caption and the two buttons, shows the window modally and
    // returns 1 for the first button, 2 for the second.
    std::int16_t AskWhich(const std::string& title, const std::string& first, const std::string& second);

    std::int16_t Answer() const { return Tag; }

    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

  protected:
    void reject() override {} // only a choice closes it
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::int16_t Tag = 1;
};

} // namespace kestrum
