/*
 * Shows seven card slots, 0..5 for the hand and 6 for a card on offer, and stays open until
 * HandClick accepts a press. Fill copies the data into Shown, which the hover and press handlers
 * use, so it must precede the display. SlotPressed stores the accepted slot in Tag before closing,
 * and ShowHand returns it after exec().
 */
#include "play/forms/form_hand_select.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormHandSelect::FormHandSelect(QWidget* parent) : QDialog(parent) {
    setObjectName("FormHandSelect");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(240);

    auto* list = new QVBoxLayout;
    list->setSpacing(3);
    list->addWidget(Label1);
    list->addSpacing(4);
    LabelOffered = new QLabel("今のカード", this);
    for (int i = 0; i < 7; ++i) {
        auto* label = new ClickLabel(this);
        label->setObjectName(QString("LabelHand_%1").arg(i));
        label->setFrameShape(QFrame::Box);
        label->setFixedSize(200, 24);
        label->setIndent(4);
        // A first colour; Fill repaints each label with its slot's own background.
        PaintLabel(label, Qt::black, QColor(192, 192, 192));
        connect(label, &ClickLabel::pressed, this, [this, i](MouseButton b) { SlotPressed(i, b); });
        connect(label, &ClickLabel::entered, this, [this, i] {
            if (Shown.Slots[i].Card != 0)
                Preview->ShowCard(Shown.Slots[i]);
        });
        // Slot 6 gets its gap and heading just before its label, which sets it apart from the six
        // hand slots.
        if (i == 6) {
            list->addSpacing(6);
            list->addWidget(LabelOffered);
        }
        list->addWidget(label);
        LabelHand[i] = label;
    }
    list->addStretch(1);

    Preview = new CardFace(this);
    Preview->setFixedSize(164, 228);

    auto* all = new QHBoxLayout(this);
    all->addLayout(list);
    all->addSpacing(8);
    all->addWidget(Preview, 0, Qt::AlignTop);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void FormHandSelect::Fill(const HandWindow& window) {
    Shown = window;
    // Both the loop below and the handlers index slots 0..6, so exactly seven must exist.
    Shown.Slots.resize(7);
    Tag = -1;
    setWindowTitle(QString::fromStdString(window.Caption));
    Label1->setText(QString::fromStdString(window.Prompt));
    for (int i = 0; i < 7; ++i) {
        const CardPlace& slot = Shown.Slots[i];
        LabelHand[i]->setText(QString::fromStdString(slot.Name));
        PaintLabel(LabelHand[i], Qt::black, ToQColor(slot.Back));
        // Tests the name, not the card number, because HandClick refuses a slot by its empty name
        // too.
        LabelHand[i]->setCursor(slot.Name.empty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
    // Without an offer the label and its heading vanish together, and the layout closes the space
    // they took.
    LabelHand[6]->setVisible(window.Offered);
    LabelOffered->setVisible(window.Offered);
    // The preview starts on the offered card if there is one, so the player sees it before
    // choosing; otherwise on the first hand slot.
    Preview->ShowCard(window.Offered ? Shown.Slots[6] : Shown.Slots[0]);
}

std::int16_t FormHandSelect::ShowHand(const HandWindow& window) {
    Fill(window);
    adjustSize();
    CenterOnScreen(this);
    exec();
    return Tag;
}

void FormHandSelect::SlotPressed(int slot, MouseButton button) {
    // An empty slot yields no answer and leaves the window open, unlike a blank place in the pile
    // window.
    if (auto answer = HandClick(Shown, slot, button)) {
        Tag = *answer;
        accept();
    }
}

} // namespace kestrum
