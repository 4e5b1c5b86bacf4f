// FormQuiz: the quiz window of the plaza's mysterious person. It shows one
// question with its four answers and hands back the answer pressed; whether
// it was right is the rules' business. By keys: 1 to 4 answer, Up and Down
// go round the answers and Space presses the one in focus.
#pragma once

#include <QDialog>

#include <array>

#include "shell/host.h"

class QLabel;
class QPushButton;

namespace kestrum {

class FormQuiz : public QDialog {
    Q_OBJECT
  public:
    explicit FormQuiz(QWidget* parent = nullptr);

    // Shows the question centred and modally; returns the index (0..3) of the
    // answer pressed, which the window keeps in its Tag.
    std::int16_t Ask(const QuizWindow& quiz);

    QLabel* LabelQ = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QPushButton*, 4> Command1{}; // choice 1 at the top
    int Tag = -1;

  protected:
    // An answer is the only way out: Escape and the close box do nothing.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kestrum
