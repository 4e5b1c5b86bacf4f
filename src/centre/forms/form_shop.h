// FormShop: the shop window (ショップ). It shows what the rules filled in
// (the shopkeeper's line, the money, the products) and hands each press of a
// button back to them with the selected product; it decides nothing.
#pragma once

#include <QDialog>

#include "shell/forms/asking_window.h"
#include "shell/host.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kestrum {

class FormShop : public QDialog {
    Q_OBJECT
  public:
    explicit FormShop(QWidget* parent = nullptr);

    // Shows `shop` (centred and modal when the window is not on screen yet)
    // and waits for a button. "やめる(&Q)" and Escape hide the window.
    ShopAnswer Ask(const ShopWindow& shop);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr; // 買う(&B)
    QPushButton* Command3 = nullptr; // 見る(&V)
    QPushButton* Command2 = nullptr; // やめる(&Q)

  protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Press(ShopButton button);
    AskingWindow Shown{this};
    ShopAnswer Answer;
};

} // namespace kestrum
