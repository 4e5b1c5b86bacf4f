// FormCardList, the card list (カードリスト): a row of three labels for each
// card (number, name, copies owned or price) in four columns of 25 rows, two
// pages on the same places. The rules fill every row and say which are
// shown; the window hands each button and each press on a row back to them.
// By keys: the arrows (Home, End) move a frame over the rows of the page,
// Enter presses the framed row as a left click does (in the buy-back counter
// it sells the card), Shift+Enter or the menu key as a right click (the
// card's description); with no row framed Enter is the OK button, and
// Escape closes.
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

class FormCardList : public QDialog {
    Q_OBJECT
  public:
    explicit FormCardList(QWidget* parent = nullptr);

    // Shows the list as the rules filled it (centred and modal when it is
    // not on screen yet) and waits for the player's next action.
    CardListAnswer Ask(const CardListWindow& window);
    // Fills the window without showing it.
    void Fill(const CardListWindow& window);

    static constexpr int Cards = 151;
    static constexpr int RowsPerColumn = 25;
    static constexpr int RowHeight = 16;
    std::array<ClickLabel*, Cards> LabelNo{};
    std::array<ClickLabel*, Cards> LabelName{};
    std::array<ClickLabel*, Cards> LabelHave{};
    QLabel* Label1 = nullptr;        // the prompt of the sell mode
    QLabel* Label2 = nullptr;        // 右クリックでカードの説明
    QLabel* Label3 = nullptr;        // the money in sell mode
    QPushButton* Command2 = nullptr; // the price-list toggle
    QPushButton* Command1 = nullptr; // OK / やめる(&Q)
    QPushButton* Command3 = nullptr; // ページ切替(&K)

    QFrame* RowFrame = nullptr; // round the row the keys act on

    // The card (0..150) of the row the keys framed, -1 none.
    int FramedCard() const;

  protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Answer(CardListAnswer answer);
    void ShowFrame();
    // The card shown at each place of the page (-1 none), and how many places show one.
    std::array<int, 100> PlaceCard{};
    int PlacesShown = 0;
    int Framed = -1; // the place framed, -1 none
    AskingWindow Asking{this};
    CardListAnswer Answered;
};

} // namespace kestrum
