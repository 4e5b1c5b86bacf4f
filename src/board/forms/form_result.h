// The result window of a cleared stage (クリアおめでとう！): the clear bonus,
// the turn bonus, the luck and black-lotus rows when they apply, the prize
// paid and the money after it. The rules fill it whole (StageResult); its OK
// hides it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "shell/host.h"

namespace kestrum {

class FormResult : public QDialog {
    Q_OBJECT
  public:
    explicit FormResult(QWidget* parent = nullptr);

    // Fills the labels from `result` (the rows that do not apply are hidden).
    void Fill(const StageResult& result);
    // Fills the window, centres it and shows it modally until OK hides it.
    void ShowResult(const StageResult& result);

    QLabel* Label1 = nullptr; // the title
    QLabel* Label2 = nullptr; // "賞金トータル"
    QLabel* Label3 = nullptr; // "クリアボーナス"
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr; // "所持金"
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    void reject() override {}                     // Escape does nothing: only OK ends it
    void closeEvent(QCloseEvent* event) override; // the close box is OK
};

} // namespace kestrum
