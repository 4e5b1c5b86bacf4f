/*
 * Builds the settings dialog once and runs it modally for each call of Show, which fills the
 * controls from a ConfigWindow and returns an edited copy on OK. The upper music row edits slot 0,
 * while the lower row edits the stage chosen in Combo1, translated to its slot through ComboSlots.
 * What is typed in the lower row goes straight into Working, so it survives a change of stage; the
 * other controls are read only when the dialog is accepted. Filling tells texts set by the code
 * from texts typed by the player.
 */
#include "shell/forms/form_config.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormConfig::FormConfig(QWidget* parent) : QDialog(parent) {
    setObjectName("FormConfig");
    // The hints leave out the close button, so the dialog is left by its two buttons or the
    // keyboard; Escape counts as a cancel in QDialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle("環境設定");

    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    Label1 = new QLabel("ウェイト（数値が大きいほど動きの間が長い）", this);
    named(Label1, "Label1");
    Text1 = new QLineEdit(this);
    named(Text1, "Text1");
    Label1->setBuddy(Text1);
    Check1 = new QCheckBox("効果音", this);
    named(Check1, "Check1");
    Check2 = new QCheckBox("すごろく場のマスをドラッグで説明表示", this);
    named(Check2, "Check2");
    Check3 = new QCheckBox("デッキ枚数制限", this);
    named(Check3, "Check3");
    LabelZoom = new QLabel("画面の大きさ(&Z)", this);
    named(LabelZoom, "LabelZoom");
    ComboZoom = new QComboBox(this);
    named(ComboZoom, "ComboZoom");
    // Each entry carries its percentage as item data, with 0 for the automatic size. Show and the
    // answer work with that value, so the order of the choices can change without altering what a
    // setting means.
    for (const int percent : WindowZoomChoices)
        ComboZoom->addItem(percent == 0 ? QString("自動") : QString("%1 %").arg(percent), percent);
    LabelZoom->setBuddy(ComboZoom);
    Frame1 = new QGroupBox("BGM", this);
    named(Frame1, "Frame1");
    // The three options exclude each other because they share Frame1 as their parent.
    Option1 = new QRadioButton("OFF", Frame1);
    named(Option1, "Option1");
    Option2 = new QRadioButton("Midi優先", Frame1);
    named(Option2, "Option2");
    Option3 = new QRadioButton("CD優先", Frame1);
    named(Option3, "Option3");
    auto* options = new QHBoxLayout(Frame1);
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addWidget(Option3);

    Label2 = new QLabel("センター内", this);
    named(Label2, "Label2");
    Combo1 = new QComboBox(this);
    named(Combo1, "Combo1");
    for (int i = 0; i < 2; ++i) {
        LabelMidiTop[static_cast<std::size_t>(i)] = new QLabel("Midiファイル名", this);
        TextMidi[static_cast<std::size_t>(i)] = new QLineEdit(this);
        TextMidi[static_cast<std::size_t>(i)]->setMinimumWidth(260);
        LabelCDTop[static_cast<std::size_t>(i)] = new QLabel("CDトラック番号", this);
        TextCD[static_cast<std::size_t>(i)] = new QLineEdit(this);
        TextCD[static_cast<std::size_t>(i)]->setMaximumWidth(60);
        LabelMidiTop[static_cast<std::size_t>(i)]->setBuddy(TextMidi[static_cast<std::size_t>(i)]);
        LabelCDTop[static_cast<std::size_t>(i)]->setBuddy(TextCD[static_cast<std::size_t>(i)]);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 LabelMidiTop[static_cast<std::size_t>(i)], TextMidi[static_cast<std::size_t>(i)],
                 LabelCDTop[static_cast<std::size_t>(i)], TextCD[static_cast<std::size_t>(i)]})
            w->setProperty("index", i);
    }
    LabelMidiTop[0]->setObjectName("LabelMidiTop0");
    LabelMidiTop[1]->setObjectName("LabelMidiTop1");
    TextMidi[0]->setObjectName("TextMidi0");
    TextMidi[1]->setObjectName("TextMidi1");
    LabelCDTop[0]->setObjectName("LabelCDTop0");
    LabelCDTop[1]->setObjectName("LabelCDTop1");
    TextCD[0]->setObjectName("TextCD0");
    TextCD[1]->setObjectName("TextCD1");

    Command1 = new QPushButton("OK", this);
    named(Command1, "Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton("キャンセル", this);
    named(Command2, "Command2");
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The stage boxes show and keep the working copy of the stage chosen.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        // Runs on each change of the list's index, including a change made by Show. Slot 0 means
        // that no stage is shown, and both boxes are then emptied.
        const int slot = ShownSlot();
        Filling = true;
        TextMidi[1]->setText(slot > 0 ? QStr(Working.Midi[static_cast<std::size_t>(slot)]) : QString());
        TextCD[1]->setText(slot > 0 ? QStr(Working.Cd[static_cast<std::size_t>(slot)]) : QString());
        Filling = false;
    });
    // Each keystroke is stored at once under the shown slot, so nothing needs saving when the
    // stage changes. Slot 0 is refused here because it belongs to the upper row.
    connect(TextMidi[1], &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const int slot = ShownSlot(); !Filling && slot > 0)
            Working.Midi[static_cast<std::size_t>(slot)] = Utf8(text);
    });
    connect(TextCD[1], &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const int slot = ShownSlot(); !Filling && slot > 0)
            Working.Cd[static_cast<std::size_t>(slot)] = Utf8(text);
    });

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(LabelMidiTop[0], 0, 1);
    grid->addWidget(TextMidi[0], 0, 2);
    grid->addWidget(LabelCDTop[0], 0, 3);
    grid->addWidget(TextCD[0], 0, 4);
    grid->addWidget(Combo1, 1, 0);
    grid->addWidget(LabelMidiTop[1], 1, 1);
    grid->addWidget(TextMidi[1], 1, 2);
    grid->addWidget(LabelCDTop[1], 1, 3);
    grid->addWidget(TextCD[1], 1, 4);

    auto* wait = new QHBoxLayout;
    wait->addWidget(Label1);
    wait->addWidget(Text1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(wait);
    all->addWidget(Check1);
    all->addWidget(Check2);
    all->addWidget(Check3);
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(LabelZoom);
    zoom->addWidget(ComboZoom);
    zoom->addStretch();
    all->addLayout(zoom);
    all->addWidget(Frame1);
    all->addLayout(grid);
    all->addLayout(buttons);
    // The window follows its layout's size hint and cannot be resized by hand, so it also shrinks
    // when Check3 is hidden.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

// Turns a list position into a slot: with ComboSlots {3, 5}, position 1 gives slot 5. No
// selection, or a position beyond ComboSlots, gives 0. The callers index Midi and Cd with the
// result without another check, so the slots given must fit those arrays.
int FormConfig::ShownSlot() const {
    const int i = Combo1->currentIndex();
    if (i < 0 || i >= static_cast<int>(Working.ComboSlots.size()))
        return 0;
    return Working.ComboSlots[static_cast<std::size_t>(i)];
}

std::optional<ConfigWindow> FormConfig::Show(const ConfigWindow& window) {
    // Must come before the list is filled, because the index handler reads ComboSlots and the
    // stage texts from Working. It also drops edits left from a cancelled run.
    Working = window;
    Filling = true;
    Text1->setText(QStr(window.WaitText));
    Check1->setChecked(window.SoundOn);
    Check2->setChecked(window.DragInfo);
    // A hidden Check3 is still filled and read back, so the deck limit returns as it was given.
    Check3->setVisible(window.DeckLimitShown);
    Check3->setChecked(window.DeckLimitOn);
    // A zoom that is not among the choices selects the first entry, and OK then returns that
    // entry's percentage.
    const int zoom = ComboZoom->findData(window.WindowZoom);
    ComboZoom->setCurrentIndex(zoom < 0 ? 0 : zoom);
    (window.MusicMode == 0 ? Option1 : window.MusicMode == 1 ? Option2 : Option3)->setChecked(true);
    TextMidi[0]->setText(QStr(window.Midi[0]));
    TextCD[0]->setText(QStr(window.Cd[0]));
    Combo1->clear();
    for (const std::string& name : window.StageNames)
        Combo1->addItem(QStr(name));
    Filling = false;
    // Adding the first item to an empty list already selects it, and selecting the same index
    // again emits no signal. Going through -1 makes the next line a real change, so the handler
    // loads the first stage's texts.
    Combo1->setCurrentIndex(-1);
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    Text1->setFocus();
    adjustSize();
    PlaceCentred(this);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Working already holds the texts of every stage edited, so only the fixed controls are read
    // here. Fields without a control, such as StageNames and ComboSlots, go back unchanged.
    ConfigWindow answer = Working;
    answer.WaitText = Utf8(Text1->text());
    answer.SoundOn = Check1->isChecked();
    answer.DragInfo = Check2->isChecked();
    answer.DeckLimitOn = Check3->isChecked();
    answer.WindowZoom = ComboZoom->currentData().toInt();
    answer.MusicMode = Option1->isChecked() ? 0 : Option2->isChecked() ? 1 : 2;
    answer.Midi[0] = Utf8(TextMidi[0]->text());
    answer.Cd[0] = Utf8(TextCD[0]->text());
    return answer;
}

} // namespace kestrum
