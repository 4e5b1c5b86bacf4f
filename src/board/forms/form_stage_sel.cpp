/*
 * Shows a stage entrance and gives back one player action per call of Ask. Ask refills the widgets
 * and waits; clicks, the deck list, the turning keys, Escape and the close event all lead to
 * Press, which records the action with both combo texts and releases the wait. The window stays up
 * between calls except after In and Quit, so paging through stages is a series of Ask calls on the
 * same window. Filling and the waiting state decide whether a press counts.
 */
#include "board/forms/form_stage_sel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {

QColor QtColor(const Color& c) {
    return QColor(c.R, c.G, c.B);
}

} // namespace

FormStageSel::FormStageSel(QWidget* parent) : QDialog(parent) {
    setObjectName("FormStageSel");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("すごろく場入口");

    LabelStageName = new QLabel(this);
    LabelStageName->setObjectName("LabelStageName");
    LabelStageName->setAlignment(Qt::AlignCenter);
    LabelStageName->setAutoFillBackground(true);
    LabelStageName->setMinimumSize(300, 44);
    QFont plate = LabelStageName->font();
    plate.setPointSizeF(15.75);
    plate.setBold(true);
    LabelStageName->setFont(plate);

    CommandPrev = new QPushButton("←", this);
    CommandPrev->setObjectName("CommandPrev");
    CommandNext = new QPushButton("→", this);
    CommandNext->setObjectName("CommandNext");
    for (QPushButton* b : {CommandPrev, CommandNext}) {
        b->setFixedSize(36, 44);
        // Without auto-default, focus on one of these does not take Enter away from CommandIn, the
        // default button.
        b->setAutoDefault(false);
    }

    LabelCleard = new QLabel("Cleared!", this);
    LabelCleard->setObjectName("LabelCleard");
    LabelCleard->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette red = LabelCleard->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LabelCleard->setPalette(red);

    Combo2 = new QComboBox(this);
    Combo2->setObjectName("Combo2");

    LabelDeckTop = new QLabel("使用デッキ", this);
    LabelDeckTop->setObjectName("LabelDeckTop");
    LabelDeckSize = new QLabel("(30枚デッキ)", this);
    LabelDeckSize->setObjectName("LabelDeckSize");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setMinimumWidth(240);

    CommandViewDeck = new QPushButton("使用デッキを見る(&D)", this);
    CommandViewDeck->setObjectName("CommandViewDeck");
    CommandViewDeck->setAutoDefault(false);
    CommandIn = new QPushButton("すごろく場に入る(&I)", this);
    CommandIn->setObjectName("CommandIn");
    CommandIn->setDefault(true);
    CommandQuit = new QPushButton("やめる(&Q)", this);
    CommandQuit->setObjectName("CommandQuit");
    CommandQuit->setAutoDefault(false);

    // A button handles arrow keys itself, so the dialog's keyPressEvent alone would come too late
    // for them.
    for (QPushButton* b : {CommandPrev, CommandNext, CommandViewDeck, CommandIn, CommandQuit})
        b->installEventFilter(this);
    connect(CommandPrev, &QPushButton::clicked, this, [this] { Press(StageSelAction::Prev); });
    connect(CommandNext, &QPushButton::clicked, this, [this] { Press(StageSelAction::Next); });
    connect(CommandViewDeck, &QPushButton::clicked, this, [this] { Press(StageSelAction::ViewDeck); });
    connect(CommandIn, &QPushButton::clicked, this, [this] { Press(StageSelAction::In); });
    connect(CommandQuit, &QPushButton::clicked, this, [this] { Press(StageSelAction::Quit); });
    // The activated signal comes from the player's choice, not from setCurrentIndex, so refilling
    // the list does not report a deck change.
    connect(Combo1, &QComboBox::activated, this, [this] { Press(StageSelAction::ChooseDeck); });

    auto* plateRow = new QHBoxLayout;
    plateRow->addWidget(CommandPrev);
    plateRow->addWidget(LabelStageName, 1);
    plateRow->addWidget(CommandNext);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(Combo2);
    modeRow->addStretch();
    modeRow->addWidget(LabelCleard);
    auto* deckTop = new QHBoxLayout;
    deckTop->addWidget(LabelDeckTop);
    deckTop->addWidget(LabelDeckSize);
    deckTop->addStretch();
    auto* deckRow = new QHBoxLayout;
    deckRow->addWidget(Combo1, 1);
    deckRow->addWidget(CommandViewDeck);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandIn);
    buttons->addWidget(CommandQuit);
    auto* all = new QVBoxLayout(this);
    all->addLayout(plateRow);
    all->addLayout(modeRow);
    all->addLayout(deckTop);
    all->addLayout(deckRow);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

StageSelAnswer FormStageSel::Ask(const StageSelWindow& w) {
    // Until this is cleared, Press drops whatever the refilling might set off.
    Filling = true;
    LabelStageName->setText(QStr(w.StageName));
    QPalette plate = LabelStageName->palette();
    plate.setColor(QPalette::Window, QtColor(w.Back));
    plate.setColor(QPalette::WindowText, QtColor(w.Fore));
    LabelStageName->setPalette(plate);
    LabelDeckSize->setText(QStr(w.DeckSize));
    Combo1->clear();
    for (const std::string& name : w.Combo1)
        Combo1->addItem(QStr(name));
    Combo1->setCurrentIndex(w.Combo1Selected);
    QStringList ram;
    for (const std::string& item : w.Combo2)
        ram << QStr(item);
    // What the second list holds now is compared with what is wanted, because clearing it would
    // lose the player's choice.
    QStringList shown;
    for (int i = 0; i < Combo2->count(); ++i)
        shown << Combo2->itemText(i);
    if (ram != shown) {
        Combo2->clear();
        Combo2->addItems(ram);
    }
    // While the window stays open and the items are the same, the player's choice is kept: with
    // the second item chosen, Next still shows the second item even if Combo2Selected is 0. A
    // newly opened window or a changed list takes the given index, or -1 for an empty list.
    if (!isVisible() || ram != shown)
        Combo2->setCurrentIndex(w.Combo2.empty() ? -1 : w.Combo2Selected);
    Combo2->setVisible(w.Combo2Visible);
    LabelCleard->setVisible(w.Cleared);
    Filling = false;

    // The old action and texts must go before the wait, so that nothing from the previous press is
    // returned.
    Answer = {};
    Shown.Wait();
    return Answer;
}

// Presses outside a wait, or during a refill, are dropped rather than kept for the next Ask.
void FormStageSel::Press(StageSelAction action) {
    if (!Shown.Waiting() || Filling)
        return;
    Answer.Action = action;
    Answer.Combo1Text = Utf8(Combo1->currentText());
    // isHidden looks at the combo's own state, whatever the window's is. A hidden list gives an
    // empty text even though it still holds items.
    Answer.Combo2Text = !Combo2->isHidden() ? Utf8(Combo2->currentText()) : std::string();
    // The flag is true for In and Quit, the two actions that end the visit; the others leave the
    // window up for the next Ask.
    Shown.Answered(action == StageSelAction::In || action == StageSelAction::Quit);
}

void FormStageSel::reject() {
    Press(StageSelAction::Quit);
}

// Returns whether the key was used up. Left with inList false picks CommandPrev; with inList true
// it is declined and left to the normal handling. Page Up and Page Down turn in both cases.
bool FormStageSel::TurnByKey(const QKeyEvent& key, bool inList) {
    // Keypad arrows carry KeypadModifier and still count; a key held with Shift, Ctrl or Alt does
    // not.
    if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::KeypadModifier)
        return false;
    QPushButton* turn = nullptr;
    if (key.key() == Qt::Key_PageUp || (key.key() == Qt::Key_Left && !inList))
        turn = CommandPrev;
    else if (key.key() == Qt::Key_PageDown || (key.key() == Qt::Key_Right && !inList))
        turn = CommandNext;
    if (turn == nullptr)
        return false;
    // A disabled or hidden button is not clicked, but the key is still reported as used, so the
    // arrow does not move the focus instead.
    if (turn->isEnabled() && turn->isVisible())
        turn->click();
    return true;
}

void FormStageSel::keyPressEvent(QKeyEvent* event) {
    if (TurnByKey(*event, qobject_cast<QComboBox*>(focusWidget()) != nullptr))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

bool FormStageSel::eventFilter(QObject* watched, QEvent* event) {
    // A watched button is never a list, hence false. Keys that TurnByKey declines, such as Space,
    // go on to the button.
    if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched) != nullptr)
        return TurnByKey(*static_cast<QKeyEvent*>(event), false);
    return QDialog::eventFilter(watched, event);
}

void FormStageSel::closeEvent(QCloseEvent* event) {
    // The window is not closed by the event itself; hiding it is left to the Quit answer.
    event->ignore();
    Press(StageSelAction::Quit);
}

} // namespace kestrum
