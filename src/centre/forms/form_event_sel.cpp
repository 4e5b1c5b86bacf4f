/*
 * Puts one set of choices on screen and returns what was pressed, for whichever place fills the
 * window. Ask copies the texts in, clears Answer and blocks in Shown.Wait; the action button, a
 * double click, the quit button, Escape and the close box all go through Press, which records the
 * answer and releases the wait. Acting keeps the window up for the next Ask, while quitting takes
 * it down.
 */
#include "centre/forms/form_event_sel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormEventSel::FormEventSel(QWidget* parent) : QDialog(parent) {
    setObjectName("FormEventSel");
    // A fixed dialog without a control box, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    LabelMsg = new QLabel(this);
    LabelMsg->setObjectName("LabelMsg");
    LabelMsg->setAutoFillBackground(true);
    QPalette white = LabelMsg->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    LabelMsg->setPalette(white);
    LabelMsg->setMinimumHeight(28);
    LabelMsg->setMargin(4);

    LabelInfo = new QLabel(this);
    LabelInfo->setObjectName("LabelInfo");
    LabelInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setMinimumSize(360, 220);

    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton("やめる(&Q)", this);
    Command2->setObjectName("Command2");
    connect(Command1, &QPushButton::clicked, this, [this] { Press(true); });
    connect(Command2, &QPushButton::clicked, this, [this] { Press(false); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Press(true); });
    GreyUntilChosen(List1, {Command1});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* all = new QVBoxLayout(this);
    all->addWidget(LabelMsg);
    all->addWidget(LabelInfo);
    all->addWidget(List1);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

EventSelAnswer FormEventSel::Ask(const EventSelWindow& window) {
    setWindowTitle(QStr(window.Caption));
    LabelMsg->setText(QStr(window.LabelMsg));
    LabelInfo->setText(QStr(window.LabelInfo));
    Command1->setText(QStr(window.Command1));
    ShowListItems(List1, window.List1, isVisible());
    Answer = {};
    Shown.Wait();
    return Answer;
}

void FormEventSel::Press(bool act) {
    if (!Shown.Waiting())
        return;
    Answer.Act = act;
    // A list can have a current item that is not selected, so both are checked; otherwise the
    // answer is -1, no choice.
    Answer.Selected = List1->currentItem() && List1->currentItem()->isSelected() ? List1->currentRow() : -1;
    // Released only once Answer is complete, since Ask returns it next.
    Shown.Answered(!act);
}

void FormEventSel::reject() {
    Press(false);
}

void FormEventSel::closeEvent(QCloseEvent* event) {
    // Refused so that Qt does not close the window itself; Press ends the wait and Shown takes the
    // window down.
    event->ignore();
    Press(false);
}

} // namespace kestrum
