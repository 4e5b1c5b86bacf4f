/*
 * Plays a dice roll that is already settled: the DiceRoll brings the frames of faces and the
 * result, and nothing is drawn by lot here. ShowRoll prepares the window, sizes and centres it,
 * then runs it modally. Command1 has two jobs told apart by its caption: RollCaption starts
 * Animate, and the "OK" that Animate leaves behind closes the window.
 */
#include "play/forms/form_dice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <algorithm>

#include "play/forms/card_widgets.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {
// Serves as state as well as text, because Command1Click compares the button's caption with it.
const QString RollCaption = QStringLiteral("サイコロを振る");

QString Lines(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// Sets a face's caption at `points`, or smaller when a long face (100, -2,
// a pair of two-digit faces) would not fit the label.
void SetFace(QLabel* label, const QString& text, int points) {
    // The room inside the frame, with 2 more pixels off the width. The faces' 2-pixel box frame
    // thus costs 6 pixels across and 4 down.
    const QSize room(label->width() - 2 * label->frameWidth() - 2, label->height() - 2 * label->frameWidth());
    const QFont f = FittingFont(label->font(), text, room, points, 8);
    if (f != label->font())
        label->setFont(f);
    label->setText(text);
}
} // namespace

// The row is nine places, each FaceStep wide, with the face centred in its place. Five faces start
// at place (9 - 5) / 2 = 2 and fill 2 to 6. Four also start at 2 and fill 2 to 5, half a place
// left of the middle, so Prepare adds EvenShift for even numbers.
int FormDice::FaceLeft(int j, int num) {
    const int first = (9 - num) / 2; // the place of face 0
    return (first + j) * FaceStep + (FaceStep - FaceWidth) / 2;
}

FormDice::FormDice(WaitFunction wait, QWidget* parent) : QDialog(parent), Wait(std::move(wait)) {
    setObjectName("FormDice");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle(RollCaption);

    LabelDiceStatus = new QLabel(this);
    LabelDiceStatus->setObjectName("LabelDiceStatus");
    LabelDiceStatus->setAlignment(Qt::AlignCenter);
    QFont status = font();
    status.setPointSize(12);
    status.setBold(true);
    LabelDiceStatus->setFont(status);
    LabelDiceStatus->setMinimumHeight(24);

    FaceRow = new QWidget(this);
    FaceRow->setObjectName("FaceRow");
    // The row has no layout; faces are placed by coordinates, so that Prepare can move them for
    // each number of faces.
    FaceRow->setFixedSize(RowWidth, FaceHeight);
    QFont face = font();
    face.setFamilies({"IPAGothic", "IPAPGothic"});
    face.setPointSize(36);
    for (int j = 0; j < 9; ++j) {
        auto* label = new QLabel(QString::number(j + 1), FaceRow);
        label->setObjectName(QString("LabelDice_%1").arg(j));
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(2);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(face);
        label->setGeometry(FaceLeft(j, 9), 0, FaceWidth, FaceHeight);
        PaintLabel(label, Qt::black, Qt::white);
        LabelDice[j] = label;
    }

    LabelResult = new QLabel(this);
    LabelResult->setObjectName("LabelResult");
    LabelResult->setAlignment(Qt::AlignCenter);
    LabelResult->setFrameShape(QFrame::Panel);
    LabelResult->setFrameShadow(QFrame::Sunken);
    QFont result = font();
    result.setPointSize(24);
    result.setBold(true);
    LabelResult->setFont(result);
    LabelResult->setFixedSize(140, 44);
    PaintLabel(LabelResult, Qt::black, QColor(255, 160, 0));

    Command1 = new QPushButton(RollCaption, this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command1->setMinimumSize(180, 34);
    connect(Command1, &QPushButton::clicked, this, &FormDice::Command1Click);

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(12, 10, 12, 12);
    all->setSpacing(10);
    all->addWidget(LabelDiceStatus);
    all->addWidget(FaceRow, 0, Qt::AlignHCenter);
    all->addWidget(LabelResult, 0, Qt::AlignHCenter);
    all->addWidget(Command1, 0, Qt::AlignHCenter);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void FormDice::Prepare(const DiceRoll& roll) {
    Roll = roll;
    // There are nine labels, so 0 becomes 1 and 12 becomes 9. Animate limits the number in the
    // same way and so writes to just the visible faces.
    const int num = std::clamp<int>(roll.Num, 1, 9);
    const int shift = num % 2 == 0 ? EvenShift : 0;
    for (int j = 0; j < 9; ++j) {
        LabelDice[j]->setVisible(j < num);
        LabelDice[j]->move(j < num ? FaceLeft(j, num) + shift : FaceLeft(j, 9), 0);
    }
    LabelDiceStatus->setText(QString::fromStdString(roll.StatusText));
    LabelResult->setText("");
    Command1->setText(RollCaption);
    Command1->setEnabled(true);
    Command1->setFocus();
}

void FormDice::ShowRoll(const DiceRoll& roll) {
    Prepare(roll);
    // The status text can change the width, so the size must be settled before the window is
    // centred.
    adjustSize();
    PlaceCentred(this);
    exec();
}

// Closing acts as the button does: it starts the roll, or closes after the result. While the dice
// roll the button is disabled and the request is dropped.
void FormDice::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (Command1->isEnabled())
        Command1Click();
}

void FormDice::Command1Click() {
    if (Command1->text() != RollCaption) {
        // Put back before closing, so the caption again means that a roll is to come.
        Command1->setText(RollCaption);
        accept();
        return;
    }
    Animate();
}

void FormDice::Animate() {
    Command1->setEnabled(false);
    const int num = std::clamp<int>(Roll.Num, 1, 9);
    for (const auto& frame : Roll.Frames) {
        // A frame with fewer entries than faces leaves the remaining faces as they were.
        for (int j = 0; j < num && j < static_cast<int>(frame.size()); ++j) {
            SetFace(LabelDice[j], Lines(frame[j]), Roll.FaceFontSize);
            // Paints at once, as this loop runs inside the click handler and an ordinary update
            // would wait for the event loop.
            LabelDice[j]->repaint();
        }
        // Without a wait function the frames run through with no pause and the last one stays.
        if (Wait)
            Wait(Roll.FrameWait, Roll.WaitUnitMs);
    }
    LabelResult->setText(QString::fromStdString(Roll.Result));
    LabelResult->repaint();
    // Clicks made while the dice rolled reach the still disabled button and
    // are dropped, so that a second press does not close the window before
    // the player has seen the result.
    QApplication::processEvents();
    Command1->setText("OK");
    Command1->setEnabled(true);
    // Disabling the button took its focus away; with it back, the keyboard can close the window.
    Command1->setFocus();
}

} // namespace kestrum
