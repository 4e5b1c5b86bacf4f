// FormFuku: the lottery's prize table (福引所). Six rows, the totals of the
// five dice at the left and the prize at the right, the row won in yellow; its
// OK hands the press back to the rules, which announce the prize over it and
// then hide it.
#pragma once

#include <QDialog>
#include <QEventLoop>

#include <array>

#include "shell/host.h"

class QLabel;
class QPushButton;

namespace kestrum {

class FormFuku : public QDialog {
    Q_OBJECT
  public:
    explicit FormFuku(QWidget* parent = nullptr);

    // Shows the table as `window` says (centred and modal when it is not on
    // screen yet) and waits for OK; the table stays on screen.
    void Ask(const PrizeTableWindow& window);
    // Takes the table off the screen.
    void HideTable();

    std::array<QLabel*, 12> Label0{}; // 2k the totals of class k, 2k + 1 its name
    QPushButton* Command1 = nullptr;  // OK

  protected:
    void reject() override {} // no cancel: only OK leaves the table
    void closeEvent(QCloseEvent* event) override;

  private:
    QEventLoop Loop;
    bool Waiting = false;
};

} // namespace kestrum
