/*
 * Makes the player pick one of six hand slots or the offered card in slot 6, and returns the slot
 * number. ShowHand fills the window from a HandWindow, places it beside the play field or in the
 * centre, and runs it modally. The arrows only move Cursor through Choose, while clicks, digits
 * and Enter go to SlotPressed, where HandClick decides whether the pick counts. A pick that counts
 * sets Tag and closes the window.
 */
#include "play/forms/form_hand_select.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormHandSelect::FormHandSelect(QWidget* parent) : QDialog(parent) {
    setObjectName("FormHandSelect");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // No control of it takes the focus: the window holds it, so that its
    // keys reach it.
    setFocusPolicy(Qt::StrongFocus);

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
        PaintLabel(label, Qt::black, QColor(192, 192, 192));
        connect(label, &ClickLabel::pressed, this, [this, i](MouseButton b) { SlotPressed(i, b); });
        connect(label, &ClickLabel::entered, this, [this, i] {
            if (Shown.Slots[i].Card != 0)
                Preview->ShowCard(Shown.Slots[i]);
        });
        // The offered card stands last, set apart by a gap and its heading. The heading is made
        // before the loop so that it can be put in here, above label 6.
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
    // Handlers and key code index slots 0..6 directly, so the copy must hold seven even if the
    // caller gave fewer.
    Shown.Slots.resize(7);
    Tag = -1;
    Cursor = -1;
    setWindowTitle(QString::fromStdString(window.Caption));
    Label1->setText(QString::fromStdString(window.Prompt));
    for (int i = 0; i < 7; ++i) {
        const CardPlace& slot = Shown.Slots[i];
        LabelHand[i]->setText(QString::fromStdString(slot.Name));
        // Cursor was reset without unframing its old slot, so each label gets the plain frame back
        // here.
        LabelHand[i]->setFrameShape(QFrame::Box);
        // The number read out matches the key that picks the slot: slot 0 is "1: " and its name,
        // slot 6 is "7: ".
        LabelHand[i]->setAccessibleName(QString("%1: %2").arg(i < 6 ? i + 1 : 7).arg(QStr(slot.Name)));
        PaintLabel(LabelHand[i], Qt::black, ToQColor(slot.Back));
        LabelHand[i]->setCursor(slot.Name.empty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
    LabelHand[6]->setVisible(window.Offered);
    LabelOffered->setVisible(window.Offered);
    Preview->ShowCard(window.Offered ? Shown.Slots[6] : Shown.Slots[0]);
}

std::int16_t FormHandSelect::ShowHand(const HandWindow& window, const QWidget* beside) {
    Fill(window);
    adjustSize();
    if (beside && beside->isVisible())
        PlaceBeside(beside);
    else
        PlaceCentred(this);
    // Given at every display: the window system activating the window does
    // not always hand the focus to a window without a focusable control.
    setFocus();
    exec();
    return Tag;
}

void FormHandSelect::PlaceBeside(const QWidget* beside) {
    // At the right of the play field when the screen has room there, else at
    // its left, else over the board just left of the hand: never over the
    // middle of the board, where the piece stands.
    const QWidget* field = beside->window();
    const QRect hand(beside->mapToGlobal(QPoint(0, 0)), beside->size());
    const QRect frame = field->frameGeometry();
    const QSize outer = size() + WindowFrameExtra(this);
    const QRect area = field->screen() ? field->screen()->availableGeometry() : QRect(QPoint(0, 0), outer);
    // QRect::right() is the last pixel inside, hence the + 1. With a frame from x 100 to 899 and a
    // window 400 wide, x is 900 and the window ends at 1300. A screen 1280 wide is too narrow for
    // that, the left side gives -300, and so the place left of the hand is taken.
    QPoint at(frame.right() + 1, hand.top() - outer.height() / 3);
    if (at.x() + outer.width() > area.right() + 1)
        at.setX(frame.left() - outer.width());
    if (at.x() < area.left())
        at.setX(hand.left() - outer.width());
    // The tests above look only at x and do not check the last choice, so the point still goes
    // through Inside with the screen's usable area.
    move(Inside(at, outer, area));
}

// Moves the choice without picking. A slot that is out of range, empty or hidden is ignored and
// the old choice stays. isVisible() is also false while the window itself is not shown, so nothing
// can be chosen before then.
void FormHandSelect::Choose(int slot) {
    if (slot < 0 || slot >= 7 || Shown.Slots[static_cast<std::size_t>(slot)].Card == 0 ||
        !LabelHand[static_cast<std::size_t>(slot)]->isVisible())
        return;
    if (Cursor >= 0)
        LabelHand[static_cast<std::size_t>(Cursor)]->setFrameShape(QFrame::Box);
    Cursor = slot;
    LabelHand[static_cast<std::size_t>(slot)]->setFrameShape(QFrame::WinPanel);
    Preview->ShowCard(Shown.Slots[static_cast<std::size_t>(slot)]);
}

void FormHandSelect::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // A digit picks at once, without moving Cursor first: 3 gives slot 2. Whether that slot may be
    // picked is left to HandClick.
    if (key >= Qt::Key_1 && key <= Qt::Key_7) {
        SlotPressed(key - Qt::Key_1, MouseButton::Left);
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // To the next slot that shows a card that way.
        const int step = key == Qt::Key_Down ? 1 : -1;
        // Empty and hidden slots are skipped: from slot 2 with slot 3 empty, Down goes to 4. There
        // is no wrapping, so at either end the choice stays. With no choice yet, Down starts at 0,
        // but Up starts at -2 and the loop does not run.
        for (int s = Cursor + step; s >= 0 && s < 7; s += step)
            if (Shown.Slots[static_cast<std::size_t>(s)].Card != 0 &&
                LabelHand[static_cast<std::size_t>(s)]->isVisible()) {
                Choose(s);
                break;
            }
        if (Cursor < 0)
            Choose(0);
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && Cursor >= 0) {
        SlotPressed(Cursor, MouseButton::Left);
        return;
    }
    if (key == Qt::Key_Escape)
        return; // a card must be picked
    QDialog::keyPressEvent(event);
}

void FormHandSelect::SlotPressed(int slot, MouseButton button) {
    if (auto answer = HandClick(Shown, slot, button)) {
        Tag = *answer;
        accept();
    }
}

} // namespace kestrum
