// FormDeckEdit: the deck editor (デッキ作成). It shows the deck and the card list
// the rules filled in and hands every press, page turn and search back to
// them with the texts of its two boxes; it decides nothing.
//
// By keys: Tab goes from the name box over 整列 and チェック to the deck, the
// card list, the order, the search box and the buttons. In the deck the arrows
// move a frame over the cells, and Enter, Delete or − takes the framed card
// out, as a click does. In the card list the arrows move the selection (a
// frame round it; left and right by a block, Page Up and Down by a page, Home
// and End to the ends), Enter, Insert or ＋ puts the selected card in (入れる)
// and Delete or − takes a copy of it out (外す). In both Shift+Enter (or the
// menu key) shows the card, as a right click does. Ctrl+F goes to the search
// box, F3 finds the next card, and Escape is キャンセル.
#pragma once

#include <QDialog>
#include <QEventLoop>

#include <array>
#include <deque>

#include "shell/host.h"

class QComboBox;
class QFrame;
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
    QPushButton* CommandRemove = nullptr; // 外す(&R): a copy of the selected card
    QPushButton* CommandAdd = nullptr;    // 入れる(&A): the selected card
    QPushButton* Command1 = nullptr;      // 作成終了
    QPushButton* Command2 = nullptr;      // キャンセル
    // Where the keys act: over the deck's cells and over the card list, each
    // with the frame it shows while it has the keys.
    QWidget* DeckKeys = nullptr;
    QWidget* ListKeys = nullptr;
    QFrame* DeckFrame = nullptr;
    QFrame* ListFrame = nullptr;

    // The deck cell the frame is on (0 until the keys move it).
    int DeckCursor() const { return Cursor; }

  signals:
    // The window shows new contents and waits for the player.
    void Asking();

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Press(DeckEditAction action, int index = -1, int button = 1);
    bool DeckKey(const QKeyEvent* event);
    bool ListKey(const QKeyEvent* event);
    void ShowFrames();
    QEventLoop Loop;
    DeckEditAnswer Answer;
    std::deque<DeckEditAnswer> Pending; // presses that came while the rules were busy
    bool Waiting = false;
    bool Filling = false;
    int Cursor = 0;
    int CellsShown = 0;
    int SelectedRow = -1;
};

} // namespace kestrum
