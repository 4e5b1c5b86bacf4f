// FormRallyCard, the stamp rally card (Kestrum珍プレースタンプラリーカード):
// twenty numbered frames in four rows, the stamps earned in red over them, and
// a box that tells what earned the stamp clicked. The rules say which stamps
// are there and what the box shows. By keys: the arrows go from stamp to
// stamp on the card (right and down to the next, left and up to the
// previous), each telling what earned it as a click on it does, with a frame
// round it; Enter and Escape close the card.
#pragma once

#include <QDialog>

#include <array>

#include "shell/forms/asking_window.h"
#include "shell/host.h"

class QFrame;
class QLabel;
class QPushButton;

namespace kestrum {

class ClickLabel;

class FormRallyCard : public QDialog {
    Q_OBJECT
  public:
    explicit FormRallyCard(QWidget* parent = nullptr);

    // Shows the card (at its own place, modal, when not on screen yet) and
    // waits for a click on a stamp (1..20) or OK (0).
    int Ask(const RallyCardWindow& window);

    static constexpr int Stamps = 20;
    std::array<QLabel*, Stamps> LabelFrame{};
    std::array<ClickLabel*, Stamps> LabelStamp{};
    QLabel* LabelMsg = nullptr;
    QPushButton* Command1 = nullptr;

    QFrame* StampFrame = nullptr; // round the stamp the keys went to
    // The stamp (1..20) the keys went to, 0 none.
    int FramedStamp() const { return Framed; }

  protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Answer(int stamp);
    int Framed = 0;
    AskingWindow Asking{this};
    int Answered = 0;
};

} // namespace kestrum
