/*
 * Shows a table of six rows and two columns and blocks until OK is pressed, leaving the table on
 * screen. Ask fills and colours the twelve labels, shows the window if it is hidden and runs its
 * own event loop, which the handler of Command1 quits. HideTable is a separate call, so the caller
 * can put something over the table before taking it away.
 */
#include "centre/forms/form_fuku.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {

// The font size of each row, from the top prize down to nothing.
constexpr std::array<double, 6> RowPoints{24, 20.25, 20.25, 20.25, 18, 12};

void Paint(QLabel* label, const QColor& back) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
}

} // namespace

FormFuku::FormFuku(QWidget* parent) : QDialog(parent) {
    setObjectName("FormFuku");
    // A fixed dialog without a control box, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("福引所");

    auto* table = new QGridLayout;
    table->setSpacing(0);
    for (int i = 0; i < 12; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("Label0_%1").arg(i));
        label->setAutoFillBackground(true);
        label->setMargin(6);
        QFont f = label->font();
        // Labels are numbered row by row: label 7 is in row 7 / 2 = 3, column 7 % 2 = 1.
        f.setPointSizeF(RowPoints[static_cast<std::size_t>(i / 2)]);
        label->setFont(f);
        label->setAlignment((i % 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        Paint(label, Qt::white);
        table->addWidget(label, i / 2, i % 2);
        Label0[static_cast<std::size_t>(i)] = label;
    }
    table->setColumnMinimumWidth(0, 260);
    table->setColumnMinimumWidth(1, 110);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Outside Ask the loop is not running, so a press has nothing to end.
        if (Waiting)
            Loop.quit();
    });

    auto* all = new QVBoxLayout(this);
    all->addLayout(table);
    all->addWidget(Command1, 0, Qt::AlignHCenter);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void FormFuku::Ask(const PrizeTableWindow& window) {
    for (std::size_t i = 0; i < Label0.size(); ++i) {
        Label0[i]->setText(QStr(window.Rows[i / 2][i % 2]));
        // Every call repaints all the rows, which clears the previous mark; a Marked outside 0..5
        // leaves the whole table white.
        Paint(Label0[i], static_cast<int>(i / 2) == window.Marked ? QColor(255, 255, 0) : QColor(Qt::white));
    }
    if (!isVisible()) {
        adjustSize();
        PlaceCentred(this);
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
    }
    Command1->setFocus();
    Waiting = true;
    Loop.exec();
    Waiting = false;
}

// Hides first, because Qt does not apply a change of modality to a window that is visible.
void FormFuku::HideTable() {
    hide();
    setWindowModality(Qt::NonModal);
}

void FormFuku::closeEvent(QCloseEvent* event) {
    event->ignore();
    Command1->click(); // the close box is OK
}

} // namespace kestrum
