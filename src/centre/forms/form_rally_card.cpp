/*
 * Draws a card of 20 numbered frames with clickable stamps over them and reports which stamp the
 * player picked. Ask shows the stamps the rules name and blocks in Asking.Wait; clicks, arrow
 * keys, OK and Escape end the wait through Answer, with a stamp number or with 0 to close. The
 * card stays up after a stamp, and the next Ask can change the message. Stamp numbers start at 1
 * and the arrays at 0, hence the n - 1 at each access.
 */
#include "centre/forms/form_rally_card.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "play/forms/card_widgets.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {

// Frames are one pixel larger than their pitch, so neighbours share a border line.
constexpr int FrameSize = 41, FramePitch = 40, Left = 16, Top = 16;
// Row r holds the numbers from RowStarts[r] up to but not including RowStarts[r + 1]; the last
// entry, 21, only closes row 3.
constexpr int RowStarts[] = {1, 4, 8, 14, 21}; // rows of 3, 4, 6 and 7 stamps
constexpr int Width = 500;
constexpr QPoint DesignedPlace{96, 72};

} // namespace

FormRallyCard::FormRallyCard(QWidget* parent) : QDialog(parent) {
    setObjectName("FormRallyCard");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Kestrum珍プレースタンプラリーカード");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    const int cardBottom = Top + 3 * FramePitch + FrameSize;
    setFixedSize(Width, cardBottom + 56);

    QFont mark = font();
    mark.setPointSizeF(27.75);
    for (int row = 0; row < 4; ++row)
        for (int n = RowStarts[row]; n < RowStarts[row + 1]; ++n) {
            // Stamp 10 is the third in row 2, which starts at 8: x = 16 + 2 * 40 = 96, y = 16 + 2
            // * 40 = 96.
            const QRect at(Left + (n - RowStarts[row]) * FramePitch, Top + row * FramePitch, FrameSize,
                           FrameSize);
            QLabel* frame = new QLabel(QString::number(n), this);
            frame->setObjectName(QString("LabelFrame_%1").arg(n - 1));
            frame->setGeometry(at);
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->setAlignment(Qt::AlignCenter);
            PaintLabel(frame, QColor(192, 192, 192), QColor(255, 192, 128));
            LabelFrame[n - 1] = frame;
            // Created after its frame and at the same place, so it lies on top and gets the
            // clicks.
            auto* stamp = new ClickLabel(this);
            stamp->setObjectName(QString("LabelStamp_%1").arg(n - 1));
            stamp->setGeometry(at);
            stamp->setAlignment(Qt::AlignCenter);
            stamp->setFont(mark);
            QPalette red = stamp->palette();
            red.setColor(QPalette::WindowText, Qt::red);
            stamp->setPalette(red);
            stamp->hide();
            connect(stamp, &ClickLabel::pressed, this, [this, n](MouseButton) { Answer(n); });
            LabelStamp[n - 1] = stamp;
        }

    // The box fills the room at the top right, beside the two short rows.
    const int msgLeft = Left + 4 * FramePitch + 24;
    LabelMsg = new QLabel(this);
    LabelMsg->setObjectName("LabelMsg");
    LabelMsg->setGeometry(msgLeft, Top, Width - msgLeft - 12, 2 * FramePitch - 6);
    LabelMsg->setFrameStyle(QFrame::Box | QFrame::Plain);
    LabelMsg->setWordWrap(true);
    LabelMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelMsg->setMargin(4);
    PaintLabel(LabelMsg, Qt::black, QColor(255, 255, 192));

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(Width - 12 - 120, cardBottom + 14, 120, 30);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Answer(0); });
    // The window takes the arrows itself; OK answers Enter and Escape.
    setFocusPolicy(Qt::StrongFocus);
    Command1->setFocusPolicy(Qt::NoFocus);
    StampFrame = KeyFrame(this, "StampFrame");
    move(DesignedPlace);
}

int FormRallyCard::Ask(const RallyCardWindow& window) {
    if (!isVisible()) {
        Framed = 0; // a card opened again starts with no stamp framed
        StampFrame->hide();
        setFocus(); // the window holds the keys itself, as the card list does
    }
    for (int i = 0; i < Stamps; ++i) {
        LabelStamp[i]->setText(QStr(window.Marks[static_cast<std::size_t>(i)]));
        LabelStamp[i]->setVisible(window.Stamps[static_cast<std::size_t>(i)]);
    }
    LabelMsg->setText(QStr(window.Message));
    // The frame must not stay on a stamp that this call no longer shows.
    if (Framed > 0 && !window.Stamps[static_cast<std::size_t>(Framed - 1)]) {
        Framed = 0;
        StampFrame->hide();
    }
    Answered = 0;
    Asking.Wait(false);
    return Answered;
}

void FormRallyCard::Answer(int stamp) {
    if (!Asking.Waiting())
        return;
    Answered = stamp;
    // Only 0 closes the card.
    Asking.Answered(stamp == 0);
}

void FormRallyCard::reject() {
    Answer(0);
}

void FormRallyCard::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const int step = key == Qt::Key_Right || key == Qt::Key_Down ? 1
                     : key == Qt::Key_Left || key == Qt::Key_Up  ? -1
                                                                 : 0;
    if (step == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    // To the next stamp on the card that way (the first one for the first key).
    int n = Framed == 0 && step < 0 ? Stamps + 1 : Framed;
    // Steps over numbers whose stamp is not shown. With 5 and 9 on the card, Right from 5 passes 6
    // to 8 and stops at 9; a first Left starts from 21 and so finds the highest stamp.
    for (n += step; n >= 1 && n <= Stamps; n += step)
        if (LabelStamp[static_cast<std::size_t>(n - 1)]->isVisibleTo(this))
            break;
    // There is no wrapping: past the last stamp the frame stays where it is and no answer is
    // given.
    if (n < 1 || n > Stamps)
        return;
    Framed = n;
    PlaceKeyFrame(StampFrame, LabelFrame[static_cast<std::size_t>(n - 1)]->geometry());
    // Moving the frame answers at once, as a click on that stamp would, without waiting for Enter.
    Answer(n);
}

} // namespace kestrum
