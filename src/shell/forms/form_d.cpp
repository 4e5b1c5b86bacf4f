/*
 * Shows the dice settings used in development and reports each button press to the caller as an
 * action together with the window's contents. Ask fills the controls and waits; Press records the
 * answer and ends that wait, after which Ask returns it. Only OK asks for the window to be hidden.
 * The other actions leave it up, so the caller can work out new values and call Ask again; no
 * value is calculated here.
 */
#include "shell/forms/form_d.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "play/dice_setting.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {

QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

} // namespace

FormD::FormD(QWidget* parent) : QDialog(parent) {
    setObjectName("FormD");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("サイコロ設定（開発用）");

    auto* fields = new QGridLayout;
    // Makes one row of the grid, the label in column 0 and its box in column 1, and hands both
    // back through the reference parameters. Column 2 is left for the buttons that act on rows 4
    // and 5.
    const auto field = [this, fields](int row, const char* labelName, const char* caption,
                                      const char* textName, QLabel*& label, QLineEdit*& text) {
        label = new QLabel(caption, this);
        label->setObjectName(labelName);
        text = new QLineEdit(this);
        text->setObjectName(textName);
        text->setFixedWidth(80);
        fields->addWidget(label, row, 0);
        fields->addWidget(text, row, 1);
    };
    field(0, "Label1", "サイコロの数(1-9) DiceNum", "Text1", Label1, Text1);
    field(1, "Label2", "最小出目 DiceMin", "Text2", Label2, Text2);
    field(2, "Label3", "最大出目 DiceMax", "Text3", Label3, Text3);
    field(3, "Label4", "±修正 DicePlus", "Text4", Label4, Text4);
    field(4, "Label5", "倍率 DiceRate", "Text5", Label5, Text5);
    field(5, "Label6", "封印 DiceSeal", "Text6", Label6, Text6);
    // The rate cannot be typed, but Contents still reads it, so the caller gets back the text it
    // put there.
    Text5->setEnabled(false);

    Command2 = new QPushButton("半分", this);
    Command2->setObjectName("Command2");
    Command3 = new QPushButton("２倍", this);
    Command3->setObjectName("Command3");
    Command4 = new QPushButton("戻る", this);
    Command4->setObjectName("Command4");
    auto* rate = new QHBoxLayout;
    rate->addWidget(Command2);
    rate->addWidget(Command3);
    rate->addWidget(Command4);
    fields->addLayout(rate, 4, 2);
    Command5 = new QPushButton("封印なし", this);
    Command5->setObjectName("Command5");
    fields->addWidget(Command5, 5, 2, Qt::AlignLeft);

    Check1 = new QCheckBox("ゾロ目", this);
    Check1->setObjectName("Check1");

    Frame1 = new QGroupBox("ダイスの種類", this);
    Frame1->setObjectName("Frame1");
    auto* kinds = new QGridLayout(Frame1);
    // The position in this list is the Kind value and must match the order of DiceSettingKinds();
    // the number in the name is not the value. Option6 is left out because the parity buttons use
    // it. Position 5, for example, is Option7 and lands in row 2, column 1. A further kind needs a
    // name here as well as room in KindOptions.
    const char* kindNames[] = {"Option1", "Option2", "Option3", "Option4", "Option5", "Option7", "Option8"};
    for (int i = 0; i < DiceSettingKindCount; ++i) {
        KindOptions[static_cast<std::size_t>(i)] =
            Option(Frame1, kindNames[i], QStr(DiceSettingKinds()[static_cast<std::size_t>(i)].Caption));
        kinds->addWidget(KindOptions[static_cast<std::size_t>(i)], i / 2, i % 2);
    }

    // Radio buttons exclude each other within one parent, so a separate box lets a parity be
    // chosen independently of the kind.
    Frame3 = new QGroupBox("奇数・偶数", this);
    Frame3->setObjectName("Frame3");
    auto* parities = new QVBoxLayout(Frame3);
    const char* parityCaptions[] = {"ノーマル", "奇数", "偶数", "？？？"};
    for (int i = 0; i < 4; ++i) {
        Option6[static_cast<std::size_t>(i)] =
            Option(Frame3, QString("Option6_%1").arg(i), parityCaptions[i]);
        parities->addWidget(Option6[static_cast<std::size_t>(i)]);
    }

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);

    connect(Command1, &QPushButton::clicked, this, [this] { Press(DiceSettingAction::Ok); });
    connect(Command2, &QPushButton::clicked, this, [this] { Press(DiceSettingAction::Halve); });
    connect(Command3, &QPushButton::clicked, this, [this] { Press(DiceSettingAction::Double); });
    connect(Command4, &QPushButton::clicked, this, [this] { Press(DiceSettingAction::Negate); });
    connect(Command5, &QPushButton::clicked, this, [this] { Press(DiceSettingAction::NoSeal); });

    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame1);
    frames->addWidget(Frame3);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(Check1);
    all->addLayout(frames);
    all->addWidget(Command1, 0, Qt::AlignRight);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

DiceSettingAnswer FormD::Ask(const DiceSettingWindow& window) {
    Text1->setText(QStr(window.Text1));
    Text2->setText(QStr(window.Text2));
    Text3->setText(QStr(window.Text3));
    Text4->setText(QStr(window.Text4));
    Text5->setText(QStr(window.Text5));
    Text6->setText(QStr(window.Text6));
    Check1->setChecked(window.Check1);
    // A Kind or Parity out of range checks nothing, and the group keeps the choice it had from the
    // previous call.
    if (window.Kind >= 0 && window.Kind < static_cast<int>(KindOptions.size()))
        KindOptions[static_cast<std::size_t>(window.Kind)]->setChecked(true);
    if (window.Parity >= 0 && window.Parity < static_cast<int>(Option6.size()))
        Option6[static_cast<std::size_t>(window.Parity)]->setChecked(true);
    // Cleared before the wait, so an answer from an earlier round cannot be returned again.
    Answer = {};
    Shown.Wait();
    return Answer;
}

// The texts are passed on as typed, without any check of numbers or ranges; that is left to the
// caller. Kind and Parity keep their defaults when no button of their group is checked.
DiceSettingWindow FormD::Contents() const {
    DiceSettingWindow w;
    w.Text1 = Utf8(Text1->text());
    w.Text2 = Utf8(Text2->text());
    w.Text3 = Utf8(Text3->text());
    w.Text4 = Utf8(Text4->text());
    w.Text5 = Utf8(Text5->text());
    w.Text6 = Utf8(Text6->text());
    w.Check1 = Check1->isChecked();
    for (std::size_t i = 0; i < KindOptions.size(); ++i)
        if (KindOptions[i]->isChecked())
            w.Kind = static_cast<int>(i);
    for (std::size_t i = 0; i < Option6.size(); ++i)
        if (Option6[i]->isChecked())
            w.Parity = static_cast<int>(i);
    return w;
}

void FormD::Press(DiceSettingAction action) {
    // A press while no Ask is waiting is dropped, since nobody would collect its answer.
    if (!Shown.Waiting())
        return;
    // Stored before the wait ends, because Ask returns Answer as soon as it resumes.
    Answer = {action, Contents()};
    Shown.Answered(action == DiceSettingAction::Ok);
}

void FormD::closeEvent(QCloseEvent* event) {
    // Qt must not close the window itself: the click takes the same path as the OK button, so the
    // waiting Ask gets its answer and the window is hidden there. When nothing waits, the request
    // has no effect.
    event->ignore();
    Command1->click(); // the close box is OK
}

} // namespace kestrum
