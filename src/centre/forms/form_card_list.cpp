/*
 * Lays out every card's row once, hidden, and then serves as a question that is asked again and
 * again: Ask fills the labels from the rules' data, blocks in Asking.Wait and returns one action.
 * Row clicks, buttons and keys all end in Answer, which stores the action and releases that wait.
 * Fill also rebuilds PlaceCard and PlacesShown, the map from a place on the page to the card shown
 * there. The key frame is held as a place, not a card, so it carries over a page switch.
 */
#include "centre/forms/form_card_list.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "play/forms/card_widgets.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {

constexpr int Left = 8, Top = 32;
constexpr int NoWidth = 32, NameWidth = 156, HaveWidth = 44, ColumnGap = 8;
// The gap belongs to each column, 32 + 156 + 44 + 8 = 240 pixels, and ListWidth takes the last one
// off again: 4 * 240 - 8 = 952.
constexpr int ColumnWidth = NoWidth + NameWidth + HaveWidth + ColumnGap;
constexpr int Columns = 4;
constexpr int ListWidth = Columns * ColumnWidth - ColumnGap;
constexpr int ListHeight = FormCardList::RowsPerColumn * FormCardList::RowHeight;

// Builds one label and leaves it hidden, because Fill decides which rows show. The index ends up
// in the object name, as in LabelNo_7, and counts from 0.
ClickLabel* RowLabel(QWidget* parent, const char* name, int index, QRect at, Qt::Alignment align) {
    auto* label = new ClickLabel(parent);
    label->setObjectName(QString("%1_%2").arg(name).arg(index));
    label->setGeometry(at);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setIndent(2);
    QFont small = label->font();
    small.setPointSize(9);
    label->setFont(small);
    label->hide();
    return label;
}

} // namespace

FormCardList::FormCardList(QWidget* parent) : QDialog(parent) {
    setObjectName("FormCardList");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("カードリスト");
    const int bottom = Top + ListHeight + 8;
    setFixedSize(Left * 2 + ListWidth, bottom + 64);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(Left, 6, ListWidth / 2, 20);
    Label2 = new QLabel("右クリックでカードの説明", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(Left + ListWidth / 2, 6, ListWidth / 2, 20);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Cards 1..100 on the first page, 101..151 on the second at the same
    // places: the place of card i is (i - 1) modulo 100.
    for (int i = 0; i < Cards; ++i) {
        const int place = i % 100;
        // Places run down a column before going on to the next. Index 130 has place 30, so column
        // 1 and row 5: x = 8 + 240 = 248, y = 32 + 80 = 112.
        const int x = Left + place / RowsPerColumn * ColumnWidth;
        const int y = Top + place % RowsPerColumn * RowHeight;
        LabelNo[i] = RowLabel(this, "LabelNo", i, {x, y, NoWidth, RowHeight}, Qt::AlignRight);
        PaintLabel(LabelNo[i], Qt::black, Qt::white);
        LabelName[i] = RowLabel(this, "LabelName", i, {x + NoWidth, y, NameWidth, RowHeight}, Qt::AlignLeft);
        LabelHave[i] = RowLabel(this, "LabelHave", i, {x + NoWidth + NameWidth, y, HaveWidth, RowHeight},
                                Qt::AlignRight);
        for (ClickLabel* label : {LabelNo[i], LabelName[i], LabelHave[i]})
            connect(label, &ClickLabel::pressed, this, [this, i](MouseButton button) {
                Framed = i % 100; // the keys go on from the row clicked
                ShowFrame();
                Answer({CardListAction::Click, static_cast<std::int16_t>(i), button == MouseButton::Left});
            });
    }

    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setGeometry(Left, bottom, ListWidth, 20);
    Label3->setAlignment(Qt::AlignCenter);
    const int buttons = bottom + 24, buttonWidth = 140;
    Command2 = new QPushButton(this);
    Command2->setObjectName("Command2");
    Command2->setGeometry(Left, buttons, buttonWidth, 30);
    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(Left + (ListWidth - buttonWidth) / 2, buttons, buttonWidth, 30);
    Command1->setDefault(true);
    Command3 = new QPushButton("ページ切替(&K)", this);
    Command3->setObjectName("Command3");
    Command3->setGeometry(Left + ListWidth - buttonWidth, buttons, buttonWidth, 30);
    // The window takes the keys itself (the buttons answer their letters,
    // Enter and Escape), so that the arrows always move the frame.
    setFocusPolicy(Qt::StrongFocus);
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setFocusPolicy(Qt::NoFocus);
    RowFrame = KeyFrame(this, "RowFrame");
    connect(Command1, &QPushButton::clicked, this, [this] { Answer({CardListAction::Close}); });
    connect(Command2, &QPushButton::clicked, this, [this] { Answer({CardListAction::PriceToggle}); });
    connect(Command3, &QPushButton::clicked, this, [this] { Answer({CardListAction::PageSwitch}); });
}

void FormCardList::Fill(const CardListWindow& w) {
    setWindowTitle(QStr(w.Caption));
    Label1->setText(QStr(w.Label1));
    Label3->setText(QStr(w.Label3));
    Label3->setVisible(w.Label3Visible);
    Command1->setText(QStr(w.Command1));
    Command2->setText(QStr(w.Command2));
    Command2->setVisible(w.Command2Visible);
    Command3->setVisible(w.Command3Visible);
    for (int i = 0; i < Cards && i < static_cast<int>(w.Rows.size()); ++i) {
        const CardListRow& row = w.Rows[static_cast<std::size_t>(i)];
        LabelNo[i]->setText(QStr(row.No));
        LabelName[i]->setText(QStr(row.Name));
        PaintLabel(LabelName[i], Qt::black, ToQColor(row.NameBack));
        LabelHave[i]->setText(QStr(row.Have));
        PaintLabel(LabelHave[i], Qt::black, ToQColor(row.HaveBack));
        for (QLabel* label : {static_cast<QLabel*>(LabelNo[i]), static_cast<QLabel*>(LabelName[i]),
                              static_cast<QLabel*>(LabelHave[i])})
            label->setVisible(row.Visible);
    }
    // A page shows its cards from the first place on.
    PlaceCard.fill(-1);
    PlacesShown = 0;
    // Both pages share the places, so index 5 and index 105 compete for place 5; the lower visible
    // index takes it and the place is counted once. The places shown must run from 0 without a
    // gap, because FramedCard and the clamp below treat PlacesShown as the end of the range.
    for (int i = 0; i < Cards && i < static_cast<int>(w.Rows.size()); ++i)
        if (w.Rows[static_cast<std::size_t>(i)].Visible && PlaceCard[static_cast<std::size_t>(i % 100)] < 0) {
            PlaceCard[static_cast<std::size_t>(i % 100)] = i;
            ++PlacesShown;
        }
    // A shorter page pulls the frame back to its last row: from place 70 to a page of 51 cards it
    // goes to 50. With nothing shown it becomes -1, which means no frame.
    if (Framed >= PlacesShown)
        Framed = PlacesShown - 1;
    ShowFrame();
}

int FormCardList::FramedCard() const {
    return Framed >= 0 && Framed < PlacesShown ? PlaceCard[static_cast<std::size_t>(Framed)] : -1;
}

// The number and the count are the outer two labels of a row, so uniting them covers the name in
// between. An empty rectangle stands for no framed row.
void FormCardList::ShowFrame() {
    const int card = FramedCard();
    PlaceKeyFrame(RowFrame,
                  card < 0 ? QRect() : LabelNo[card]->geometry().united(LabelHave[card]->geometry()));
}

void FormCardList::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<int> place = GridMove(Framed, event->key(), RowsPerColumn, PlacesShown)) {
        Framed = *place;
        ShowFrame();
        return;
    }
    const int key = event->key();
    const bool right = IsRightClickKey(event);
    if (const int card = FramedCard();
        card >= 0 && (right || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Answer({CardListAction::Click, static_cast<std::int16_t>(card), !right});
        return;
    }
    // Enter with no framed row gets here and presses the default button, Command1; Escape gets
    // here and ends in reject.
    QDialog::keyPressEvent(event);
}

CardListAnswer FormCardList::Ask(const CardListWindow& window) {
    if (!isVisible()) {
        Framed = -1; // a list opened again starts with no row framed
        // The window holds the keys itself: the window system activating a
        // window without a focusable control does not always give it them.
        setFocus();
    }
    Fill(window);
    Answered = {};
    Asking.Wait();
    return Answered;
}

// Drops presses that come while no Ask is waiting. The action is stored before Asking is released,
// because Ask reads it as soon as Wait returns. Only Close passes true; after the other actions
// the window stays up for the next Ask.
void FormCardList::Answer(CardListAnswer answer) {
    if (!Asking.Waiting())
        return;
    Answered = answer;
    Asking.Answered(answer.Action == CardListAction::Close);
}

// Replaces QDialog's own hiding, so that Escape takes the same path as Command1 and the waiting
// Ask gets its answer.
void FormCardList::reject() {
    Answer({CardListAction::Close});
}

} // namespace kestrum
