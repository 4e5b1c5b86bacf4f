// FormStatus, the status window (ステータス): the player's name across the
// top, gender, money, points, tickets, days and plays in rows, and the items
// the player has. The rules fill every label.
#pragma once

#include <QDialog>

#include "shell/host.h"

class QLabel;
class QPushButton;

namespace kestrum {

class FormStatus : public QDialog {
    Q_OBJECT
  public:
    explicit FormStatus(QWidget* parent = nullptr);

    void Fill(const StatusWindow& window);
    // Fills it, centres it and shows it modally until OK.
    void ShowStatus(const StatusWindow& window);

    QLabel* LabelName = nullptr;
    QLabel* LabelSeibetu = nullptr;
    QLabel* LabelYen = nullptr;
    QLabel* LabelPoint = nullptr;
    QLabel* LabelFuku = nullptr;
    QLabel* LabelDay = nullptr;
    QLabel* LabelPlayCount = nullptr;
    QLabel* LabelRAM = nullptr;
    QLabel* LabelBook = nullptr; // 資格の書
    QLabel* LabelMeyaCD = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace kestrum
