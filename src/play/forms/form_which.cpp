/*
 * Asks the player to choose between two captions and returns 1 or 2. Each button stores its number
 * in Tag and accepts, which ends the exec() in AskWhich; keys go to ChoiceKey first and to QDialog
 * only if it does not take them.
 */
#include "play/forms/form_which.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "play/forms/card_widgets.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormWhich::FormWhich(QWidget* parent) : QDialog(parent) {
    setObjectName("FormWhich");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle("２択");

    Command1 = new QPushButton("Command1", this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("Command2", this);
    Command2->setObjectName("Command2");
    for (QPushButton* b : {Command1, Command2}) {
        b->setMinimumSize(220, 36);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // click the focused one.
        b->setAutoDefault(false);
    }
    connect(Command1, &QPushButton::clicked, this, [this] {
        Tag = 1;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        Tag = 2;
        accept();
    });

    NameChoiceKeys({Command1, Command2});

    auto* all = new QVBoxLayout(this);
    all->setSpacing(8);
    all->addWidget(Command1);
    all->addWidget(Command2);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

std::int16_t FormWhich::AskWhich(const std::string& title, const std::string& first,
                                 const std::string& second) {
    setWindowTitle(QString::fromStdString(title));
    Command1->setText(QString::fromStdString(first));
    Command2->setText(QString::fromStdString(second));
    // The window can be asked again, so the focus is put back on the first button rather than left
    // on the one pressed last.
    Command1->setFocus();
    adjustSize();
    PlaceCentred(this);
    exec();
    return Tag;
}

void FormWhich::keyPressEvent(QKeyEvent* event) {
    if (!ChoiceKey(event, {Command1, Command2}))
        QDialog::keyPressEvent(event);
}

} // namespace kestrum
