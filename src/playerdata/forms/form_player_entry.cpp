/*
 * Builds the modal dialog that asks for a new player's name and gender and hands the answer back
 * as a PlayerEntry. The constructor creates the widgets once; Show can then run repeatedly, each
 * time filling the fields, blocking in exec and reading the fields back. The member Ok carries the
 * button choice from the click handler to Show.
 */
#include "playerdata/forms/form_player_entry.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormPlayerEntry::FormPlayerEntry(QWidget* parent) : QDialog(parent) {
    setObjectName("FormPlayerEntry");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle("プレイヤーの登録");

    Label1 = new QLabel("名前", this);
    Label1->setObjectName("Label1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setMinimumWidth(220);
    Label1->setBuddy(Text1);
    Label2 = new QLabel("性別", this);
    Label2->setObjectName("Label2");
    Option1 = new QRadioButton("女", this);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("男", this);
    Option2->setObjectName("Option2");
    // Show reaches this group again through Option1->group() to switch its exclusivity off and on.
    auto* genders = new QButtonGroup(this);
    genders->addButton(Option1);
    genders->addButton(Option2);
    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton("キャンセル", this);
    Command2->setObjectName("Command2");
    connect(Command1, &QPushButton::clicked, this, [this] {
        Ok = true;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Option1, 1, 1);
    grid->addWidget(Option2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, 2, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

PlayerEntry FormPlayerEntry::Show(const PlayerEntry& shown) {
    Text1->setText(QStr(shown.Name));
    // An exclusive group cannot be cleared while one of its buttons is checked.
    Option1->group()->setExclusive(false);
    Option1->setChecked(shown.Gender == 1);
    Option2->setChecked(shown.Gender == 2);
    Option1->group()->setExclusive(true);
    // Only the OK handler sets this, so it is cleared before exec: Cancel or Esc then leaves it
    // false even when an earlier call ended with OK.
    Ok = false;
    Text1->setFocus();
    adjustSize();
    PlaceCentred(this);
    exec();
    PlayerEntry answer;
    answer.Ok = Ok;
    answer.Name = Utf8(Text1->text());
    // 0 means that neither button is checked. Name and gender are filled in after a cancel too, so
    // the caller has to look at Ok first.
    answer.Gender = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 0;
    return answer;
}

} // namespace kestrum
