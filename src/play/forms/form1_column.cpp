/*
 * Builds every widget of the column once, in the constructor, and keeps a table that maps control
 * ids to labels. Each label goes through the lambda add, which names it and enters it in
 * Registered in the same step; RegisterLabels, RegisterWith and FindLabel afterwards only read
 * that table. Buttons, lines and the scroll box get an object name but no entry, so they cannot be
 * reached by id. The constructor first creates and styles the widgets, then sets the spoken
 * captions, then lays everything out from top to bottom. The table holds plain pointers, since
 * Qt's parent and child tree owns the labels.
 */
#include "play/forms/form1_column.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "shell/control_names.h"
#include "shell/forms/qt_helpers.h"
#include "shell/forms/qt_host.h"

namespace kestrum {

namespace {

// Takes the font by value, so the caller's base font stays as it was and can be used again for the
// next label. Bold is written in both cases, so a bold base does not carry over.
QFont Sized(QFont f, int points, bool bold = false) {
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The parent owns the line. The name serves only as the object name, as lines are not registered.
QFrame* Line(QWidget* parent, const QString& name) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// A widget can hold only one layout, so the column fills its parent only when that has none yet.
// With a layout already there it becomes a plain child and is not added to that layout.
Form1Column::Form1Column(QWidget* column) : QWidget(column) {
    setObjectName("Form1Column");
    if (column && !column->layout()) {
        auto* fill = new QVBoxLayout(column);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(this);
    }
    const QFont base = font();
    QFont fixed("IPAGothic");
    // The hint asks Qt for a monospaced substitute when the named font is not installed, so that
    // the digits of SP and the pile counts keep equal widths.
    fixed.setStyleHint(QFont::Monospace);

    // Takes and returns the label in its own pointer type, so the result can go straight into a
    // ClickLabel or FitLabel member. An index below 0 marks a single control, whose object name is
    // the bare name; index 2 appends "_2" to it.
    auto add = [this](auto* label, const char* name, int index = -1) {
        label->setObjectName(index < 0 ? QString(name) : QString("%1_%2").arg(name).arg(index));
        Registered.emplace_back(ControlId{name, index}, label);
        return label;
    };
    auto heading = [&](const char* name, const QString& text) {
        auto* label = add(new ClickLabel(text, this), name);
        label->setFont(Sized(base, 9, true));
        return label;
    };

    // Turn and SP.
    LabelTurn = add(new ClickLabel("Turn", this), Control::LabelTurn);
    LabelSP = add(new ClickLabel("SP", this), Control::LabelSP);
    // Turn and SP share font, height and frame, so the two halves of the first row match; only
    // alignment and colour differ.
    for (QLabel* l : {static_cast<QLabel*>(LabelTurn), static_cast<QLabel*>(LabelSP)}) {
        l->setFont(Sized(fixed, 12, true));
        l->setFixedHeight(24);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setIndent(4);
    }
    PaintLabel(LabelTurn, Qt::black, QColor(255, 128, 128));
    LabelSP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PaintLabel(LabelSP, Qt::black, QColor(128, 128, 255));

    // Facing and the recycle button.
    LabelPlayerDir = add(new QLabel("向き", this), Control::LabelPlayerDir);
    LabelPlayerDir->setFont(Sized(base, 11, true));
    LabelPlayerDir->setAlignment(Qt::AlignCenter);
    LabelPlayerDir->setFixedHeight(24);
    LabelPlayerDir->setFrameShape(QFrame::Panel);
    LabelPlayerDir->setFrameShadow(QFrame::Sunken);
    PaintLabel(LabelPlayerDir, Qt::black, QColor(255, 255, 128));
    CommandRein = new QPushButton("再生(&R)10", this);
    CommandRein->setObjectName("CommandRein");
    CommandRein->setFixedHeight(24);
    // Without a focus policy a click leaves the keyboard focus where it was. The mnemonic in the
    // caption still works.
    CommandRein->setFocusPolicy(Qt::NoFocus);

    // The dice slots.
    LabelDiceTop = heading(Control::LabelDiceTop, "サイコロ");
    LabelSubDiceCardTop = heading(Control::LabelSubDiceCardTop, "スタンバイ");
    LabelDiceCard = add(new FitLabel(this), Control::LabelDiceCard);
    LabelDiceLeft = add(new QLabel(this), Control::LabelDiceLeft);
    LabelSubDiceCard = add(new FitLabel(this), Control::LabelSubDiceCard);
    LabelSubDiceLeft = add(new QLabel(this), Control::LabelSubDiceLeft);
    for (QLabel* l : {static_cast<QLabel*>(LabelDiceCard), static_cast<QLabel*>(LabelSubDiceCard)}) {
        l->setFrameShape(QFrame::Box);
        l->setFixedHeight(22);
        l->setIndent(4);
        PaintLabel(l, Qt::black, QColor(192, 192, 192));
    }
    for (QLabel* l : {LabelDiceLeft, LabelSubDiceLeft}) {
        l->setFrameShape(QFrame::Box);
        // As high as the card slot beside it, so the two boxes of a row line up.
        l->setFixedSize(30, 22);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(Sized(base, 10, true));
        PaintLabel(l, Qt::white, QColor(160, 160, 160));
    }
    LabelDiceStatus = add(new QLabel(this), Control::LabelDiceStatus);
    LabelDiceStatus->setAlignment(Qt::AlignCenter);
    LabelDiceStatus->setWordWrap(true);
    // The height is fixed although the text wraps, so a longer dice text cannot push the button
    // and the hand down; what does not fit is cut off.
    LabelDiceStatus->setFixedHeight(32);
    LabelDiceStatus->setFont(Sized(base, 10, true));
    LabelDiceStatus->setFrameShape(QFrame::Box);
    PaintLabel(LabelDiceStatus, Qt::black, QColor(255, 128, 255));
    CommandDice = new QPushButton("サイコロを振る(&D)", this);
    CommandDice->setObjectName("CommandDice");
    CommandDice->setFont(Sized(base, 11, true));
    CommandDice->setFixedHeight(30);

    // The hand.
    LabelHandTop = heading(Control::LabelHandTop, "手札");
    // The grid has no parent yet; col takes it over further down, where its place in the column is
    // decided.
    auto* hand = new QGridLayout;
    hand->setHorizontalSpacing(2);
    hand->setVerticalSpacing(2);
    // The index i is the array slot, the registered index and the grid row at once, so all three
    // must stay in step. HandSlots may not exceed 6, the size of LabelHand and LabelCost.
    for (int i = 0; i < Control::HandSlots; ++i) {
        LabelHand[i] = add(new ClickLabel(this), Control::LabelHand, i);
        LabelHand[i]->setFrameShape(QFrame::Box);
        LabelHand[i]->setFixedHeight(21);
        LabelHand[i]->setIndent(4);
        PaintLabel(LabelHand[i], Qt::black, QColor(192, 192, 192));
        LabelCost[i] = add(new QLabel(this), Control::LabelCost, i);
        LabelCost[i]->setFixedSize(26, 21);
        LabelCost[i]->setAlignment(Qt::AlignCenter);
        // A copy of its own, because Sized sets only size and weight and the italic has to be
        // added.
        QFont cost = Sized(base, 11, true);
        cost.setItalic(true);
        LabelCost[i]->setFont(cost);
        PaintLabel(LabelCost[i], Qt::white, QColor(0, 0, 255));
        hand->addWidget(LabelHand[i], i, 0);
        hand->addWidget(LabelCost[i], i, 1);
    }

    // The piles.
    LabelDeckTop = add(new ClickLabel("山札", this), Control::LabelDeckTop);
    LabelDeckNum = add(new QLabel(this), Control::LabelDeckNum);
    LabelTrashTop = add(new QLabel("トラッシュ", this), Control::LabelTrashTop);
    LabelTrashNum = add(new QLabel(this), Control::LabelTrashNum);
    // The cast is required: a braced list takes a single element type, and a ClickLabel pointer
    // stands here beside a QLabel pointer.
    for (QLabel* l : {static_cast<QLabel*>(LabelDeckTop), LabelTrashTop})
        l->setFont(Sized(base, 9, true));
    for (QLabel* l : {LabelDeckNum, LabelTrashNum}) {
        l->setFont(Sized(fixed, 12, true));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(36);
    }
    // The two pile rows are alike, so that their headings and counts stand in
    // columns: the row of the trash button's height for both.
    for (QLabel* l : {static_cast<QLabel*>(LabelDeckTop), LabelDeckNum, LabelTrashTop, LabelTrashNum}) {
        l->setFixedHeight(PileRowHeight);
        // Only the two headings are aligned here; the counts keep the right alignment they got
        // above.
        if (l == LabelDeckTop || l == LabelTrashTop)
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    CommandViewTrash = new QPushButton("見る(&T)", this);
    CommandViewTrash->setObjectName("CommandViewTrash");
    CommandViewTrash->setFixedHeight(PileRowHeight);
    CommandViewTrash->setFocusPolicy(Qt::NoFocus);

    // The status list, in a box that scrolls when the list is longer than it.
    StatusScroll = new QScrollArea(this);
    StatusScroll->setObjectName("StatusScroll");
    StatusScroll->setFrameShape(QFrame::Box);
    StatusScroll->setMinimumHeight(60);
    StatusScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label is resized with the viewport, so its text wraps at the visible width and a long
    // list grows downwards only. That is why the horizontal bar can be off.
    StatusScroll->setWidgetResizable(true);
    // Made without a parent, since setWidget below hands the label to the scroll area, which then
    // owns it.
    LabelStatus = add(new QLabel, Control::LabelStatus);
    LabelStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelStatus->setWordWrap(true);
    LabelStatus->setIndent(4);
    LabelStatus->setFont(Sized(base, 9));
    PaintLabel(LabelStatus, Qt::black, QColor(192, 255, 192));
    StatusScroll->setWidget(LabelStatus);

    Line1 = Line(this, "Line1");
    Line2 = Line(this, "Line2");
    for (int i = 0; i < 4; ++i)
        Line3[i] = Line(this, QString("Line3_%1").arg(i));

    // What a screen reader says before each label's text.
    for (const auto& [label, caption] :
         std::initializer_list<std::pair<QLabel*, const char*>>{{LabelTurn, "ターン"},
                                                                {LabelSP, "SP"},
                                                                {LabelPlayerDir, "向き"},
                                                                {LabelDiceCard, "サイコロ"},
                                                                {LabelDiceLeft, "サイコロの残り回数"},
                                                                {LabelSubDiceCard, "スタンバイ"},
                                                                {LabelSubDiceLeft, "スタンバイの残り回数"},
                                                                {LabelDiceStatus, "出る目"},
                                                                {LabelDeckNum, "山札の枚数"},
                                                                {LabelTrashNum, "トラッシュの枚数"},
                                                                {LabelStatus, "ステータス"}})
        SetSpokenCaption(label, caption);
    // Spoken numbers count from 1, so slot 0 is announced as "手札 1".
    for (int i = 0; i < Control::HandSlots; ++i) {
        SetSpokenCaption(LabelHand[i], QString("手札 %1").arg(i + 1));
        SetSpokenCaption(LabelCost[i], QString("手札 %1 のコスト").arg(i + 1));
    }

    // Layout, top to bottom.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);

    // The variable row is used again for each line: addLayout gives the finished row to col, after
    // which the pointer is free for the next one.
    auto* row = new QHBoxLayout;
    row->addWidget(LabelTurn, 1);
    row->addWidget(LabelSP, 1);
    col->addLayout(row);
    row = new QHBoxLayout;
    row->addWidget(LabelPlayerDir, 1);
    row->addWidget(CommandRein, 1);
    col->addLayout(row);
    col->addWidget(Line1);

    // The headings of the slots are as wide as the wider of them and a gap,
    // whatever the font makes of them.
    const int headingWidth =
        std::max(LabelDiceTop->fontMetrics().horizontalAdvance(LabelDiceTop->text()),
                 LabelSubDiceCardTop->fontMetrics().horizontalAdvance(LabelSubDiceCardTop->text())) +
        HeadingGap;
    // With headings measured at 52 and 60 pixels both are set to 66, so the two card slots begin
    // at the same x. The card has the only stretch and takes the width that the heading and the
    // count leave.
    for (auto [top, card, left] :
         {std::tuple<QLabel*, QLabel*, QLabel*>{LabelDiceTop, LabelDiceCard, LabelDiceLeft},
          std::tuple<QLabel*, QLabel*, QLabel*>{LabelSubDiceCardTop, LabelSubDiceCard, LabelSubDiceLeft}}) {
        top->setFixedWidth(headingWidth);
        row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(top);
        row->addWidget(card, 1);
        row->addWidget(left);
        col->addLayout(row);
    }
    col->addWidget(Line3[0]);
    col->addWidget(LabelDiceStatus);
    col->addWidget(CommandDice);
    col->addWidget(Line2);

    col->addWidget(LabelHandTop);
    col->addLayout(hand);
    col->addWidget(Line3[1]);

    auto* piles = new QGridLayout;
    piles->setHorizontalSpacing(4);
    piles->setVerticalSpacing(1);
    piles->addWidget(LabelDeckTop, 0, 0);
    piles->addWidget(LabelDeckNum, 0, 1);
    piles->addWidget(LabelTrashTop, 1, 0);
    piles->addWidget(LabelTrashNum, 1, 1);
    piles->addWidget(CommandViewTrash, 1, 2);
    // Spare width goes to the headings, which keeps the counts and the trash button at the right
    // edge. The deck row has no button, so its third cell stays empty.
    piles->setColumnStretch(0, 1);
    col->addLayout(piles);
    col->addWidget(Line3[2]);

    // The only item with a vertical stretch: when the window gives more height, the status list
    // grows and the parts above keep theirs.
    col->addWidget(StatusScroll, 1);
    col->addWidget(Line3[3]);
}

// Calls add in the order of creation, before returning; in the hand, each card's label is followed
// at once by that of its cost.
void Form1Column::RegisterLabels(const std::function<void(const ControlId&, QLabel*)>& add) const {
    for (const auto& [id, label] : Registered)
        add(id, label);
}

// The host receives pointers to labels that the column goes on owning.
void Form1Column::RegisterWith(QtHost& host) const {
    RegisterLabels([&host](const ControlId& id, QLabel* label) { host.RegisterLabel(id, label); });
}

// Searches from the front and returns the first match, so if an id were entered twice the earlier
// label would win. Callers have to expect nullptr, which is also the answer for the buttons.
QLabel* Form1Column::FindLabel(const ControlId& id) const {
    for (const auto& [known, label] : Registered)
        if (known == id)
            return label;
    return nullptr;
}

} // namespace kestrum
