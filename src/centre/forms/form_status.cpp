/*
 * Lays out a fixed-size status dialog by hand and fills its labels from a StatusWindow. The
 * constructor walks down the window with a running y, placing the name, a table of captioned
 * values, the item box and the OK button, and takes the window's height from where y ends.
 * ShowStatus calls Fill, centres the window and runs it modally.
 */
#include "centre/forms/form_status.h"

#include <QLabel>
#include <QPushButton>

#include "play/forms/card_widgets.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {

// The value column follows from these: it starts at 16 + 140 = 156 and is 300 - 16 - 156 = 128
// wide, which leaves the same margin on the right as on the left.
constexpr int Width = 300, Left = 16, RowHeight = 26, CaptionWidth = 140;

QLabel* Make(QWidget* parent, const char* name, const QString& text, QRect at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(at);
    return label;
}

} // namespace

FormStatus::FormStatus(QWidget* parent) : QDialog(parent) {
    setObjectName("FormStatus");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("ステータス");

    LabelName = Make(this, "LabelName", "", {Left, 12, Width - 2 * Left, 28});
    LabelName->setAlignment(Qt::AlignCenter);
    QFont name = LabelName->font();
    name.setPointSizeF(14.25);
    name.setBold(true);
    LabelName->setFont(name);

    // Value points to the member that is to receive the new label, so one loop can both build the
    // rows and set the members that Fill uses later.
    struct Row {
        const char* Caption;
        QLabel** Value;
        const char* Name;
    };
    const Row rows[] = {
        {"性別", &LabelSeibetu, "LabelSeibetu"}, {"所持金", &LabelYen, "LabelYen"},
        {"ポイント", &LabelPoint, "LabelPoint"}, {"福引券", &LabelFuku, "LabelFuku"},
        {"プレイ日数", &LabelDay, "LabelDay"},   {"すごろくプレイ回数", &LabelPlayCount, "LabelPlayCount"},
    };
    int y = 52;
    const int valueLeft = Left + CaptionWidth, valueWidth = Width - Left - valueLeft;
    for (const Row& row : rows) {
        Make(this, "", row.Caption, {Left, y, CaptionWidth, RowHeight - 4});
        QLabel* value = Make(this, row.Name, "", {valueLeft, y, valueWidth, RowHeight - 4});
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setIndent(4);
        PaintLabel(value, Qt::black, Qt::white);
        // Comparing the member's address picks out the one row that is aligned left; the others
        // are aligned right.
        value->setAlignment((row.Value == &LabelSeibetu ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        *row.Value = value;
        y += RowHeight;
    }

    y += 6;
    Make(this, "", "アイテム", {Left, y, CaptionWidth, RowHeight - 4});
    y += RowHeight - 4;
    // The sunken box is created before the three item labels because later siblings are stacked
    // above earlier ones; made after them, its white background would cover them.
    auto* items = new QLabel(this);
    items->setGeometry(Left, y, Width - 2 * Left, 3 * (RowHeight - 4) + 8);
    items->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PaintLabel(items, Qt::black, Qt::white);
    LabelRAM = Make(this, "LabelRAM", "", {Left + 8, y + 4, Width - 2 * Left - 16, RowHeight - 4});
    LabelBook =
        Make(this, "LabelBook", "資格の書", {Left + 8, y + RowHeight, Width - 2 * Left - 16, RowHeight - 4});
    // The item lines start at y + 4, y + 26 and y + 48, a step of 22 (RowHeight - 4) each.
    LabelMeyaCD = Make(this, "LabelMeyaCD", "vidirozのＣＤ",
                       {Left + 8, y + 2 * RowHeight - 4, Width - 2 * Left - 16, RowHeight - 4});
    // The box is 3 * 22 + 8 = 74 high and y moves on by 82, which leaves a gap of 8 above the
    // button.
    y += 3 * (RowHeight - 4) + 16;

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry((Width - 120) / 2, y, 120, 30);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(Width, y + 42);
}

void FormStatus::Fill(const StatusWindow& w) {
    LabelName->setText(QStr(w.Name));
    LabelSeibetu->setText(QStr(w.Seibetu));
    LabelYen->setText(QStr(w.Yen));
    LabelPoint->setText(QStr(w.Point));
    LabelFuku->setText(QStr(w.Fuku));
    LabelDay->setText(QStr(w.Day));
    LabelPlayCount->setText(QStr(w.PlayCount));
    LabelRAM->setText(QStr(w.Ram));
    // These two labels have fixed texts from the constructor, so only their visibility changes;
    // LabelRAM gets its text here instead.
    LabelBook->setVisible(w.BookVisible);
    LabelMeyaCD->setVisible(w.MeyaCdVisible);
}

void FormStatus::ShowStatus(const StatusWindow& w) {
    Fill(w);
    PlaceCentred(this);
    exec();
}

} // namespace kestrum
