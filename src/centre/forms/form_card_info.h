// FormCardInfo, the card window: one card's picture whole, as it is drawn,
// with its number at the top; beside it a panel in the colour of its kind
// holding the name, cost, uses and text, the kind and the rarity at its foot,
// and how many copies the player owns. The rules fill it (PutCard); the
// window only shows it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <optional>

#include "shell/forms/asking_window.h"
#include "shell/host.h"

namespace kestrum {

class FormCardInfo : public QDialog {
    Q_OBJECT
  public:
    explicit FormCardInfo(QWidget* parent = nullptr);

    // Fills the window as the rules say.
    void PutCard(const CardInfo& card);
    // Fills it, centres it and shows it modally until 閉じる.
    void ShowCard(const CardInfo& card);
    // The album: shows the page with the scroll bar and waits until the
    // player leafs (the value leafed to) or closes it (nullopt).
    std::optional<std::int16_t> AskAlbum(const CardAlbum& album);

    QLabel* Label1 = nullptr;
    QScrollBar* HScroll1 = nullptr; // leafs through the album; hidden outside it
    QLabel* Shape2 = nullptr;       // the frame round the card picture
    QLabel* Shape1 = nullptr;       // the panel beside it, in the colour of the kind
    QLabel* Picture1 = nullptr;     // the card picture, at its own size
    QLabel* Picture2 = nullptr;     // the card back, in the picture's place
    QLabel* LabelName = nullptr;
    QLabel* LabelCost = nullptr;
    QLabel* LabelLeft = nullptr;
    QLabel* LabelExp = nullptr;
    QLabel* LabelKind = nullptr;
    QLabel* LabelFoot = nullptr;
    QLabel* LabelHaveTop = nullptr;
    QLabel* LabelHave = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    // Escape closes it as 閉じる does.
    void reject() override { Close(); }
    // In the album the arrow keys leaf a card, Page Up and Page Down ten.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Close();
    AskingWindow Album{this};
    std::optional<std::int16_t> Leafed;
};

} // namespace kestrum
