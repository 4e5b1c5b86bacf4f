/*
 * Builds a modal dialog once and refills its labels for each result it shows. ShowResult calls
 * Fill, centres the window, then blocks in exec until the OK button accepts. Captions that stay
 * the same are set in the constructor, while Fill sets the rest and shows or hides the two
 * optional rows. The close event ends in a click of the same button, so accept is the one way out
 * of the dialog.
 */
#include "board/forms/form_result.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {

// Plain text format keeps a name containing markup characters from being drawn as rich text. With
// amount true the label gets the narrower column, 120 instead of 150, and right alignment so the
// figures line up.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, bool amount) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumHeight(20);
    label->setMinimumWidth(amount ? 120 : 150);
    if (amount)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

} // namespace

FormResult::FormResult(QWidget* parent) : QDialog(parent) {
    setObjectName("FormResult");
    // CustomizeWindowHint with just the title hint leaves out the system's default close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle("クリアおめでとう！");

    Label1 = MakeLabel(this, "Label1", "", false);
    Label1->setAlignment(Qt::AlignCenter);
    QFont title = Label1->font();
    title.setPointSize(12);
    title.setBold(true);
    Label1->setFont(title);

    Label3 = MakeLabel(this, "Label3", "クリアボーナス", false);
    Label4 = MakeLabel(this, "Label4", "", true);
    Label5 = MakeLabel(this, "Label5", "", false);
    Label6 = MakeLabel(this, "Label6", "", true);
    Label10 = MakeLabel(this, "Label10", "幸運の星", false);
    Label11 = MakeLabel(this, "Label11", "×2", true);
    Label12 = MakeLabel(this, "Label12", "ぶらっくろ～たす", false);
    Label13 = MakeLabel(this, "Label13", "÷2", true);
    Label2 = MakeLabel(this, "Label2", "賞金トータル", false);
    Label7 = MakeLabel(this, "Label7", "", true);
    for (QLabel* total : {Label2, Label7}) {
        QPalette palette = total->palette();
        palette.setColor(QPalette::Window, QColor(255, 255, 192));
        total->setPalette(palette);
        // Without this a label does not paint its Window colour, and the yellow would not show.
        total->setAutoFillBackground(true);
    }
    Label8 = MakeLabel(this, "Label8", "所持金", false);
    Label9 = MakeLabel(this, "Label9", "", true);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { accept(); });

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(0); // the total's yellow runs across the row
    int row = 0;
    // The order of the pairs is the order on screen, not that of the label numbers: Label2 and
    // Label7 come fifth, below both optional rows.
    for (auto [left, right] :
         {std::pair{Label3, Label4}, std::pair{Label5, Label6}, std::pair{Label10, Label11},
          std::pair{Label12, Label13}, std::pair{Label2, Label7}, std::pair{Label8, Label9}}) {
        rows->addWidget(left, row, 0);
        rows->addWidget(right, row, 1);
        ++row;
    }
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label1);
    all->addLayout(rows);
    all->addWidget(Command1, 0, Qt::AlignHCenter);
    // The dialog follows its layout's size hint, so the player cannot resize it and hidden rows
    // take no height.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void FormResult::Fill(const StageResult& result) {
    Label1->setText(QStr(result.Title));
    Label4->setText(QStr(result.Bonus));
    Label5->setText(QStr(result.TurnText));
    Label6->setText(QStr(result.TurnBonus));
    Label10->setText(QStr(result.LuckName));
    Label11->setText(QStr(result.LuckFactor));
    // Visibility is set both ways on each call, so a row hidden for one result can return for the
    // next.
    Label10->setVisible(result.LuckShown);
    Label11->setVisible(result.LuckShown);
    Label12->setText(QStr(result.LotusName));
    Label13->setText(QStr(result.LotusDivisor));
    Label12->setVisible(result.LotusShown);
    Label13->setVisible(result.LotusShown);
    Label7->setText(QStr(result.Total));
    Label9->setText(QStr(result.Money));
    // The size must settle here, since ShowResult centres the window right after.
    adjustSize();
}

void FormResult::ShowResult(const StageResult& result) {
    Fill(result);
    PlaceCentred(this);
    Command1->setFocus();
    exec();
}

void FormResult::closeEvent(QCloseEvent* event) {
    // Ignoring the event leaves the closing to the button's click, which ends exec through accept.
    event->ignore();
    Command1->click();
}

} // namespace kestrum
