/*
 * Shows the deck editor and hands back what the player does, one action at a time; what an action
 * does to the deck is decided by the caller. Ask fills the widgets from a DeckEditWindow, waits in
 * a nested event loop and returns a DeckEditAnswer, and the caller asks again with the new state
 * until it calls End. Buttons, clicks and keys meet in Press, which drops them while Ask is
 * filling, queues them while the caller is busy and otherwise ends the wait. The form itself keeps
 * the deck cursor and the text of its two boxes.
 */
#include "cards/forms/form_deck_edit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <functional>

#include "cards/deck_edit.h"
#include "play/forms/card_widgets.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {

// The deck's cells: four columns of fifteen, a little more room after every
// fifth row.
constexpr int CellLeft = 16, CellPitch = 136, CellWidth = 130, CellHeight = 17;
// The row pitch is one less than the cell height, so neighbouring cells share a border line. The
// last row starts at 40 + 16 * 14 + 8 * 2 = 280 and ends at 297, clear of the list at 312.
constexpr int CellTop = 40, RowPitch = 16, GroupGap = 8;
// The card list: three blocks of six rows under the deck.
constexpr int ListTop = 312, BlockLeft = 8, BlockPitch = 184;
// The lower rows are placed from both ends: the search row ends at 438 + 24 = 462, and the bottom
// buttons start at 500 - 34 = 466. A change to the list's height has to keep that gap.
constexpr int ClientWidth = 563, ClientHeight = 500;

// These are the button numbers a DeckEditAnswer carries; DeckKey and ListKey pass the same 1 and 2
// when a key stands for a click.
int ButtonOf(MouseButton b) {
    return b == MouseButton::Left ? 1 : b == MouseButton::Right ? 2 : 4;
}

// QLineEdit::setText moves the cursor to the end and clears the undo history, so a box that
// already holds the text is left alone.
void SetTextIfChanged(QLineEdit* box, const std::string& text) {
    const QString t = QStr(text);
    if (box->text() != t)
        box->setText(t);
}

// A button that Enter presses while it has the keys (elsewhere Enter is
// 作成終了, the default).
QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect at, const char* tip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->setAutoDefault(true);
    b->setToolTip(tip);
    return b;
}

// A part of the window that takes the keys and hands them to the window;
// the labels over it keep the mouse.
class KeyArea : public QWidget {
  public:
    KeyArea(QWidget* parent, const char* name, const char* accessible, const char* keys, QRect at)
        : QWidget(parent) {
        setObjectName(name);
        setGeometry(at);
        // Mouse events pass through this widget, so a click does not give it the focus; the click
        // handlers of the labels call setFocus themselves.
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(accessible);
        setAccessibleDescription(keys);
        lower();
    }
    std::function<bool(const QKeyEvent*)> OnKey;
    std::function<void()> OnFocus;

  protected:
    // A key that OnKey refuses goes to QWidget, which ignores it, and so it travels up to the
    // window: that is how F3, Ctrl+F and Esc work from here.
    void keyPressEvent(QKeyEvent* event) override {
        if (OnKey && OnKey(event))
            event->accept();
        else
            QWidget::keyPressEvent(event);
    }
    // OnFocus runs on gaining and on losing the keys, so one function both draws the frame and
    // takes it away.
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        if (OnFocus)
            OnFocus();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        if (OnFocus)
            OnFocus();
    }
};

// Return is the main key and Enter the one on the number pad. Modifiers are not looked at, so
// Shift+Enter matches too and has to be tested for earlier.
bool IsEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

bool TakesOut(const QKeyEvent* e) {
    return e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Minus;
}

} // namespace

// Places the widgets at fixed pixel positions, which is why the window has a fixed size. They are
// children of the window, so Qt deletes them with it.
FormDeckEdit::FormDeckEdit(QWidget* parent) : QDialog(parent) {
    setObjectName("FormDeckEdit");
    // CustomizeWindowHint with just the title hint leaves out the close button; a close that comes
    // another way is turned into a cancel by closeEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("デッキ作成");
    setFixedSize(ClientWidth, ClientHeight);

    LabelDeckNameTop = new QLabel("デッキ名", this);
    LabelDeckNameTop->setObjectName("LabelDeckNameTop");
    LabelDeckNameTop->setGeometry(16, 10, 60, 20);
    TextDeckName = new QLineEdit(this);
    TextDeckName->setObjectName("TextDeckName");
    TextDeckName->setGeometry(76, 8, 210, 24);
    LabelDeckNameTop->setBuddy(TextDeckName);
    LabelCount = new QLabel(this);
    LabelCount->setObjectName("LabelCount");
    LabelCount->setGeometry(292, 10, 80, 20);
    Command3 = Button(this, "Command3", "整列(&S)", QRect(380, 6, 82, 28),
                      "デッキのカードを種類と番号の順に並べます");
    Command4 = Button(this, "Command4", "チェック(&C)", QRect(466, 6, 82, 28),
                      "このデッキですごろく場に入れるかを確かめます");

    // Made before the cells, so the cells lie over it. It reaches from 36 to 300 and encloses the
    // cells, which run from 40 to 297.
    DeckKeys = new KeyArea(
        this, "DeckKeys", "デッキ",
        "矢印キーでカードを選び、Enter・Delete・－でデッキから外します。Shift+Enterでカードの説明",
        QRect(CellLeft - 4, CellTop - 4, CellPitch * 4, RowPitch * 15 + GroupGap * 2 + 8));
    ListKeys = new KeyArea(
        this, "ListKeys", "カードの一覧",
        "矢印キーでカードを選び、Enter・Insert・＋でデッキに入れ、Delete・－でデッキから外します。"
        "Page Up・Page Downでページをめくり、Shift+Enterでカードの説明",
        QRect(BlockLeft - 4, ListTop - 4, BlockPitch * 3 + 4, RowPitch * 6 + 8));

    for (int i = 0; i < 60; ++i) {
        auto* cell = new FitLabel(this);
        cell->setObjectName(QString("Label1_%1").arg(i));
        cell->setFrameShape(QFrame::Box);
        cell->setIndent(2);
        const int row = i % 15;
        // Cells run down a column first: cell 37 is column 2, row 7, so it stands at x = 16 + 136
        // * 2 = 288 and y = 40 + 16 * 7 + 8 = 160.
        cell->setGeometry(CellLeft + CellPitch * (i / 15), CellTop + RowPitch * row + GroupGap * (row / 5),
                          CellWidth, CellHeight);
        PaintLabel(cell, Qt::black, Qt::white);
        connect(cell, &ClickLabel::pressed, this, [this, i](MouseButton b) {
            // The keys go on from the cell clicked.
            Cursor = i;
            DeckKeys->setFocus(Qt::MouseFocusReason);
            // Needed besides setFocus: when the area already has the keys no focus event comes,
            // and the frame would stay on the old cell.
            ShowFrames();
            Press(DeckEditAction::CellPress, i, ButtonOf(b));
        });
        Label1[static_cast<std::size_t>(i)] = cell;
    }

    for (int r = 0; r < 18; ++r) {
        const int left = BlockLeft + BlockPitch * (r / 6), top = ListTop + RowPitch * (r % 6);
        auto* no = new ClickLabel(this);
        no->setObjectName(QString("LabelNo_%1").arg(r));
        no->setGeometry(left, top, 23, CellHeight);
        no->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* name = new FitLabel(this);
        name->setObjectName(QString("LabelName_%1").arg(r));
        name->setGeometry(left + 24, top, 119, CellHeight);
        name->setIndent(2);
        auto* have = new ClickLabel(this);
        have->setObjectName(QString("LabelHave_%1").arg(r));
        have->setGeometry(left + 144, top, 34, CellHeight);
        have->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The cast gives the list one element type. All three labels report the same row, so a
        // click anywhere on it counts.
        for (ClickLabel* label : {no, static_cast<ClickLabel*>(name), have}) {
            label->setFrameShape(QFrame::Box);
            connect(label, &ClickLabel::pressed, this, [this, r](MouseButton b) {
                ListKeys->setFocus(Qt::MouseFocusReason);
                // No frame is moved here: the selected row belongs to the caller and comes back in
                // the next Ask.
                Press(DeckEditAction::RowPress, r, ButtonOf(b));
            });
        }
        LabelNo[static_cast<std::size_t>(r)] = no;
        LabelName[static_cast<std::size_t>(r)] = name;
        LabelHave[static_cast<std::size_t>(r)] = have;
    }

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setGeometry(8, ListTop + 6 * RowPitch + 6, 546, 17);
    // The bar's value is a page number, not a row, so a click beside the slider turns one page.
    HScroll1->setPageStep(1);
    HScroll1->setFocusPolicy(Qt::NoFocus); // the card list turns its pages by Page Up and Down
    // This signal also fires when Ask sets the range or value; Press drops it then because Filling
    // is set.
    connect(HScroll1, &QScrollBar::valueChanged, this,
            [this](int page) { Press(DeckEditAction::Page, page); });

    const int extras = ListTop + 6 * RowPitch + 30;
    auto* orderTop = new QLabel("並び順", this);
    orderTop->setObjectName("LabelOrderTop");
    orderTop->setGeometry(8, extras + 2, 44, 20);
    ComboOrder = new QComboBox(this);
    ComboOrder->setObjectName("ComboOrder");
    ComboOrder->setGeometry(54, extras, 140, 24);
    orderTop->setBuddy(ComboOrder);
    // Qt sends activated for a choice by the player, not for setCurrentIndex, so filling the box
    // causes no action.
    connect(ComboOrder, &QComboBox::activated, this,
            [this](int order) { Press(DeckEditAction::Order, order); });
    auto* findTop = new QLabel("カードを探す", this);
    findTop->setObjectName("LabelFindTop");
    findTop->setGeometry(204, extras + 2, 76, 20);
    TextFind = new QLineEdit(this);
    TextFind->setObjectName("TextFind");
    TextFind->setGeometry(282, extras, 130, 24);
    TextFind->setPlaceholderText("名前か番号");
    TextFind->installEventFilter(this);
    findTop->setBuddy(TextFind);
    // textEdited comes from typing and not from setText, so giving the box its first text starts
    // no search.
    connect(TextFind, &QLineEdit::textEdited, this, [this] { Press(DeckEditAction::Find); });
    TextFind->setToolTip("名前か読みか番号を入れるとそのカードに移ります（Ctrl+F）");
    CommandFind =
        Button(this, "CommandFind", "次(&N)", QRect(416, extras, 50, 24), "次の候補に移ります（F3）");
    connect(CommandFind, &QPushButton::clicked, this, [this] { Press(DeckEditAction::FindNext); });
    LabelFind = new QLabel(this);
    LabelFind->setObjectName("LabelFind");
    LabelFind->setGeometry(470, extras + 2, 90, 20);

    CommandRemove = Button(this, "CommandRemove", "外す(&R)", QRect(192, ClientHeight - 34, 84, 28),
                           "選んだカードをデッキから１枚外します（カードの一覧で Delete・－）");
    connect(CommandRemove, &QPushButton::clicked, this, [this] { Press(DeckEditAction::RemoveSelected); });
    CommandAdd = Button(this, "CommandAdd", "入れる(&A)", QRect(282, ClientHeight - 34, 84, 28),
                        "選んだカードをデッキに１枚入れます（カードの一覧で Enter・Insert・＋）");
    connect(CommandAdd, &QPushButton::clicked, this, [this] { Press(DeckEditAction::AddSelected); });
    Command1 = Button(this, "Command1", "作成終了", QRect(376, ClientHeight - 34, 84, 28),
                      "デッキを保存して閉じます（デッキ名の欄で Enter）");
    Command1->setDefault(true);
    Command2 = Button(this, "Command2", "キャンセル", QRect(466, ClientHeight - 34, 84, 28),
                      "デッキを保存せずに閉じます（Esc）");

    DeckFrame = KeyFrame(this, "DeckFrame");
    ListFrame = KeyFrame(this, "ListFrame");
    // The casts hold because both members were created as KeyArea above; a change of class there
    // must be made here too.
    auto* deckKeys = static_cast<KeyArea*>(DeckKeys);
    deckKeys->OnKey = [this](const QKeyEvent* e) { return DeckKey(e); };
    deckKeys->OnFocus = [this] { ShowFrames(); };
    auto* listKeys = static_cast<KeyArea*>(ListKeys);
    listKeys->OnKey = [this](const QKeyEvent* e) { return ListKey(e); };
    listKeys->OnFocus = [this] { ShowFrames(); };
    // Tab in the order the window reads, top to bottom.
    QWidget* const order[] = {TextDeckName, Command3,    Command4,      DeckKeys,   ListKeys, ComboOrder,
                              TextFind,     CommandFind, CommandRemove, CommandAdd, Command1, Command2};
    // Chains neighbours in pairs, stopping one short of the end so that k + 1 stays inside the
    // array.
    for (std::size_t k = 0; k + 1 < std::size(order); ++k)
        setTabOrder(order[k], order[k + 1]);

    connect(Command3, &QPushButton::clicked, this, [this] { Press(DeckEditAction::Sort); });
    connect(Command4, &QPushButton::clicked, this, [this] { Press(DeckEditAction::Check); });
    connect(Command1, &QPushButton::clicked, this, [this] { Press(DeckEditAction::Finish); });
    connect(Command2, &QPushButton::clicked, this, [this] { Press(DeckEditAction::Cancel); });
}

// Blocks the caller until there is one answer, while Qt goes on handling events. It is called once
// per display, and the window stays open between calls until End.
DeckEditAnswer FormDeckEdit::Ask(const DeckEditWindow& w) {
    // Changing widgets below can send signals that lead to Press; while this is set they are not
    // taken for the player's actions.
    Filling = true;
    setWindowTitle(QStr(w.Caption));
    // The two boxes are the player's: the rules only give them their first
    // text (what they hear back is what was typed, perhaps a key behind).
    const bool opening = !isVisible();
    if (opening) {
        // Nothing left over from an earlier opening may answer for this one.
        Pending.clear();
        SetTextIfChanged(TextDeckName, w.DeckName);
        SetTextIfChanged(TextFind, w.FindText);
    }
    LabelCount->setText(QStr(w.Count));
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        FitLabel* cell = Label1[i];
        // A place the caller did not supply gets an empty default, so no text from the previous
        // display stays behind.
        const CardPlace place = i < w.Cells.size() ? w.Cells[i] : CardPlace{};
        cell->setText(QStr(place.Name));
        PaintLabel(cell, Qt::black, ToQColor(place.Back));
        // Cells beyond the deck's size are hidden: with 30 shown, the two right-hand columns
        // disappear.
        cell->setVisible(static_cast<int>(i) < w.CellsShown);
    }
    for (std::size_t r = 0; r < LabelNo.size(); ++r) {
        // The same default for a missing row, so that old text and colours are overwritten here as
        // well.
        const DeckEditRow row = r < w.Rows.size() ? w.Rows[r] : DeckEditRow{};
        const std::array<QLabel*, 3> labels{LabelNo[r], LabelName[r], LabelHave[r]};
        const std::array<const std::string*, 3> texts{&row.No, &row.Name, &row.Have};
        for (std::size_t k = 0; k < 3; ++k) {
            labels[k]->setText(QStr(*texts[k]));
            PaintLabel(labels[k], ToQColor(row.Fore), ToQColor(row.Back[k]));
            labels[k]->setVisible(row.Visible);
        }
    }
    // The range has to come first, because setValue is cut to the current range: going from a
    // maximum of 0 to page 3 would otherwise end on page 0.
    HScroll1->setRange(0, w.PageMax);
    HScroll1->setValue(w.Page);
    QStringList orders;
    for (const std::string& o : w.Orders)
        orders << QStr(o);
    QStringList shown;
    for (int i = 0; i < ComboOrder->count(); ++i)
        shown << ComboOrder->itemText(i);
    // The entries are rebuilt only when they differ from those in the box, not at each display.
    if (orders != shown) {
        ComboOrder->clear();
        ComboOrder->addItems(orders);
    }
    ComboOrder->setCurrentIndex(w.Order);
    LabelFind->setText(QStr(w.FindResult));
    CellsShown = w.CellsShown;
    // The deck may be smaller than the one shown before: with 30 cells, a cursor at 45 moves to
    // 29. The inner max keeps the upper bound from becoming -1 with no cells, which std::clamp
    // does not allow.
    Cursor = std::clamp(Cursor, 0, std::max(CellsShown - 1, 0));
    SelectedRow = w.SelectedRow;
    ShowFrames();
    Filling = false;

    if (opening) {
        PlaceCentred(this);
        // Set before show(), because Qt does not apply a change of modality to a window that is
        // already visible.
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
        TextDeckName->setFocus();
    }
    // What the player did while the rules were busy comes first, in order.
    if (!Pending.empty()) {
        // Returned without entering the loop, one per call, so queued actions reach the caller in
        // the order they were made, with the display refreshed in between.
        const DeckEditAnswer next = Pending.front();
        Pending.pop_front();
        return next;
    }
    // Reset so that a loop ended by something other than Press returns an empty answer and not the
    // previous one.
    Answer = {};
    Waiting = true;
    emit Asking();
    Loop.exec();
    // Press has already cleared this; the line covers a loop that ended another way.
    Waiting = false;
    return Answer;
}

// Hiding is also what makes the next Ask count as an opening, which gives the two boxes their
// first text again. Actions still queued are dropped.
void FormDeckEdit::End() {
    Pending.clear();
    hide();
    setWindowModality(Qt::NonModal);
}

// A frame shows only in the area that has the keys; an empty rectangle stands for no frame. It
// must run after any change of focus, Cursor, CellsShown or SelectedRow.
void FormDeckEdit::ShowFrames() {
    const bool deck = DeckKeys->hasFocus() && Cursor >= 0 && Cursor < CellsShown;
    PlaceKeyFrame(DeckFrame, deck ? Label1[static_cast<std::size_t>(Cursor)]->geometry() : QRect());
    const bool list = ListKeys->hasFocus() && SelectedRow >= 0 && SelectedRow < DeckEditRows;
    // A selection of -1 would become a huge index as a size_t; it is raised to 0 here, and `list`
    // keeps that row from being framed.
    const auto r = static_cast<std::size_t>(std::max(SelectedRow, 0));
    // The union of the first and last label's rectangles covers the whole row, the name between
    // them included.
    PlaceKeyFrame(ListFrame, list ? LabelNo[r]->geometry().united(LabelHave[r]->geometry()) : QRect());
}

// Returns false for a key it has no use for, which lets the key go on to the window. Moving the
// cursor stays inside the form; taking a card out or asking about it goes through Press like a
// click on the cell.
bool FormDeckEdit::DeckKey(const QKeyEvent* e) {
    // The cells stand in columns of fifteen; the frame stops at the edges.
    constexpr int Rows = 15;
    if (CellsShown <= 0)
        return false;
    // Comes before the Enter test, since IsEnter ignores modifiers and would take Shift+Enter for
    // a plain Enter.
    if (IsRightClickKey(e)) {
        Press(DeckEditAction::CellPress, Cursor, 2);
        return true;
    }
    if (IsEnter(e) || TakesOut(e)) {
        Press(DeckEditAction::CellPress, Cursor, 1);
        return true;
    }
    const std::optional<int> to = GridMove(Cursor, e->key(), Rows, CellsShown);
    if (!to)
        return false;
    Cursor = *to;
    ShowFrames();
    return true;
}

bool FormDeckEdit::ListKey(const QKeyEvent* e) {
    if (IsRightClickKey(e)) {
        // With no row selected nothing is sent, but the key still counts as handled; passed on, it
        // could press the window's default button.
        if (SelectedRow >= 0)
            Press(DeckEditAction::RowPress, SelectedRow, 2);
        return true;
    }
    if (IsEnter(e) || e->key() == Qt::Key_Insert || e->key() == Qt::Key_Plus) {
        // No row is sent with this or with the removal below: the caller holds the selection, and
        // the form just shows it.
        Press(DeckEditAction::AddSelected);
        return true;
    }
    if (TakesOut(e)) {
        Press(DeckEditAction::RemoveSelected);
        return true;
    }
    // The list runs down each block of six rows, then on to the next block;
    // Home and End step past either end.
    constexpr int Far = CardCount;
    // Pairs a key with the number of places it moves the selection. The signs give the direction,
    // and Home and End differ from the arrows only in distance.
    constexpr std::array<std::pair<int, int>, 8> Steps{{{Qt::Key_Up, -1},
                                                        {Qt::Key_Down, 1},
                                                        {Qt::Key_Left, -DeckEditPageStep},
                                                        {Qt::Key_Right, DeckEditPageStep},
                                                        {Qt::Key_PageUp, -DeckEditRows},
                                                        {Qt::Key_PageDown, DeckEditRows},
                                                        {Qt::Key_Home, -Far},
                                                        {Qt::Key_End, Far}}};
    const auto step =
        std::find_if(Steps.begin(), Steps.end(), [e](const auto& s) { return s.first == e->key(); });
    if (step == Steps.end())
        return false;
    // The distance travels in the answer's Index. SelectedRow stays as it is until the next Ask
    // brings the new one.
    Press(DeckEditAction::MoveSelection, step->second);
    return true;
}

// Receives the keys the focused widget did not take. What is not a search key goes on to QDialog,
// where Enter presses the default button and Esc leads to reject.
void FormDeckEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Find)) {
        TextFind->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, typing replaces it at once.
        TextFind->selectAll();
        return;
    }
    if (event->matches(QKeySequence::FindNext)) {
        Press(DeckEditAction::FindNext);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Each answer carries the text of both boxes, so a changed deck name reaches the caller with the
// next action of whatever kind.
void FormDeckEdit::Press(DeckEditAction action, int index, int button) {
    // Drops the signals caused by Ask's own filling, and anything that comes before the window is
    // shown or after End.
    if (Filling || !isVisible())
        return;
    DeckEditAnswer a;
    a.Action = action;
    a.Index = index;
    a.Button = button;
    a.DeckName = Utf8(TextDeckName->text());
    a.FindText = Utf8(TextFind->text());
    // The caller is still working on the last answer. Of two quick clicks, the first ends the wait
    // and the second is queued here for the next Ask to return at once.
    if (!Waiting) {
        Pending.push_back(a);
        return;
    }
    Answer = a;
    Waiting = false; // one answer per display
    Loop.quit();
}

bool FormDeckEdit::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the search box looks for the next card, instead of finishing
    // the deck with the default button.
    if (watched == TextFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Press(DeckEditAction::FindNext);
            // Returning true stops the key here, so neither the box nor the dialog's default
            // button sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog calls this for Esc. The base version is not called, so the window stays up until the
// caller, told of the cancel, calls End.
void FormDeckEdit::reject() {
    Press(DeckEditAction::Cancel);
}

void FormDeckEdit::closeEvent(QCloseEvent* event) {
    // An accepted close would hide the window while Ask is still waiting in its loop; ignored, it
    // becomes the same cancel as the button.
    event->ignore();
    Press(DeckEditAction::Cancel);
}

} // namespace kestrum
