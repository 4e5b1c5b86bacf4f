// FormDeckEdit: the deck editor (デッキ作成). It shows the deck and the card list
// the rules filled in and hands every press, page turn and search back to
// them with the texts of its two boxes; it decides nothing.
#pragma once

#include <QDialog>
#include <QEventLoop>

#include <array>
#include <deque>

#include "shell/host.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace kestrum {

class ClickLabel;
class FitLabel;

class FormDeckEdit : public QDialog {
    Q_OBJECT
  public:
    explicit FormDeckEdit(QWidget* parent = nullptr);

    // Shows `window` (centred and modal when it is not on screen yet) and
    // waits for the player's next action.
    DeckEditAnswer Ask(const DeckEditWindow& window);
    // Hides the window.
    void End();

    QLabel* LabelDeckNameTop = nullptr;
    QLineEdit* TextDeckName = nullptr;
    QLabel* LabelCount = nullptr;
    QPushButton* Command3 = nullptr; // 整列(&S)
    QPushButton* Command4 = nullptr; // チェック(&C)
    std::array<FitLabel*, 60> Label1{};
    std::array<ClickLabel*, 18> LabelNo{};
    std::array<FitLabel*, 18> LabelName{};
    std::array<ClickLabel*, 18> LabelHave{};
    QScrollBar* HScroll1 = nullptr;
    QComboBox* ComboOrder = nullptr;
    QLineEdit* TextFind = nullptr;
    QPushButton* CommandFind = nullptr;
    QLabel* LabelFind = nullptr;
    QPushButton* CommandAdd = nullptr; // 入れる(&A): the selected card
    QPushButton* Command1 = nullptr;   // 作成終了
    QPushButton* Command2 = nullptr;   // キャンセル

  signals:
    // The window shows new contents and waits for the player.
    void Asking();

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Press(DeckEditAction action, int index = -1, int button = 1);
    QEventLoop Loop;
    DeckEditAnswer Answer;
    std::deque<DeckEditAnswer> Pending; // presses that came while the rules were busy
    bool Waiting = false;
    bool Filling = false;
};

} // namespace kestrum
