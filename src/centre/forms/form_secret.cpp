/*
 * Shows a list of texts with a two-part box above it, and returns the line chosen or -1 for OK and
 * Escape. The caller is expected to loop: Ask returns a line, and the next Ask brings the labels
 * that belong to it while the window stays up. Filling keeps list updates made by Ask itself from
 * being taken for choices.
 */
#include "centre/forms/form_secret.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "play/forms/card_widgets.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormSecret::FormSecret(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSecret");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Kestrumの秘密カード");
    constexpr int Width = 520;
    setFixedSize(Width, 400);

    Label0 = new QLabel(this);
    Label0->setObjectName("Label0");
    Label0->setGeometry(8, 8, Width - 16, 100);
    Label0->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label0->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label0->setMargin(4);
    PaintLabel(Label0, Qt::black, QColor(255, 192, 255));
    // Label1 is a sibling of Label0, not its child; it lies inside that box by its coordinates and
    // on top because it is created later.
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(20, 32, Width - 40, 70);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    QFont bold = Label1->font();
    bold.setPointSize(12);
    bold.setBold(true);
    Label1->setFont(bold);

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setGeometry(8, 116, Width - 16, 232);
    // The signal follows the current row, so the arrow keys answer as a click does, while a click
    // on the row that is already current sends nothing. Clearing the list reports row -1, which is
    // no choice.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!Filling && row >= 0)
            Answer(row);
    });

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry((Width - 120) / 2, 358, 120, 32);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Answer(-1); });
}

int FormSecret::Ask(const SecretListWindow& window) {
    QStringList items;
    for (const std::string& item : window.Items)
        items << QStr(item);
    QStringList shown;
    for (int i = 0; i < List1->count(); ++i)
        shown << List1->item(i)->text();
    // An unchanged list on screen is left alone, which keeps its current row and scroll position
    // between calls. When the window comes back after being hidden, refilling drops the old
    // current row.
    if (items != shown || !isVisible()) {
        Filling = true;
        List1->clear();
        List1->addItems(items);
        Filling = false;
    }
    Label0->setText(QStr(window.Label0));
    Label1->setText(QStr(window.Label1));
    Answered = -1;
    Asking.Wait();
    return Answered;
}

void FormSecret::Answer(int line) {
    if (!Asking.Waiting())
        return;
    Answered = line;
    // A negative line marks the final answer; a chosen line is reported as one after which the
    // dialogue goes on.
    Asking.Answered(line < 0);
}

void FormSecret::reject() {
    Answer(-1);
}

} // namespace kestrum
