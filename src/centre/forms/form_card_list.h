// FormCardList, the card list (カードリスト): a row of three labels for each
// card (number, name, copies owned or price) in four columns of 25 rows, two
// pages on the same places. The rules fill every row and say which are
// shown; the window hands each button and each press on a row back to them.
#pragma once

#include <QDialog>

#include <array>

#include "shell/forms/asking_window.h"
#include "shell/host.h"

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

  protected:
    void reject() override;

  private:
    void Answer(CardListAnswer answer);
    AskingWindow Asking{this};
    CardListAnswer Answered;
};

} // namespace kestrum
