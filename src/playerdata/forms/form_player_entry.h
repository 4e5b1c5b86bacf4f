// The registration window FormPlayerEntry (プレイヤーの登録): the name and the
// gender of a new player. The rules check what was entered.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "shell/host.h"

namespace kestrum {

class FormPlayerEntry : public QDialog {
    Q_OBJECT
  public:
    explicit FormPlayerEntry(QWidget* parent = nullptr);

    // Shows the window modally, centred, with what `shown` holds, and returns
    // what the player entered and which button they pressed.
    PlayerEntry Show(const PlayerEntry& shown);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* Option1 = nullptr; // 女
    QRadioButton* Option2 = nullptr; // 男
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

  private:
    bool Ok = false;
};

} // namespace kestrum
