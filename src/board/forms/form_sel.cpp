/*
 * Runs one modal question at a time over a list and four buttons. Show loads the texts, the
 * selection and the Escape answer, then blocks in exec. Buttons, a double click, the filtered
 * right click and menu keys, and Escape all meet in Answer, which stores the result in Given and
 * accepts, so Show can return it.
 */
#include "board/forms/form_sel.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormSel::FormSel(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSel");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle("プレイヤー選択");

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setMinimumSize(260, 220);
    // Mouse presses arrive at the viewport and keys at the list itself, so the filter is needed on
    // both.
    List1->viewport()->installEventFilter(this);
    List1->installEventFilter(this);
    const char* captions[] = {"OK", "削除(&D)", "終了(&Q)", "引継ぎ(&C)"};
    auto* grid = new QGridLayout(this);
    grid->addWidget(List1, 0, 0, 4, 1);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("Command%1").arg(i + 1));
        b->setMinimumWidth(110);
        // An auto-default button would become the default on taking focus; this keeps Enter in the
        // list with the first button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { Answer(i + 1); });
        grid->addWidget(b, i, 1);
        Command[static_cast<std::size_t>(i)] = b;
    }
    Command[0]->setDefault(true);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Answer(SelCommand1); });
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

bool FormSel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Answering before the list sees the press keeps the selection as it was; the click does
        // not select the line under it.
        Answer(SelListRightClick);
        return true;
    }
    // The menu key (or Shift+F10) is the right click of the keyboard.
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier))) {
            Answer(SelListRightClick);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormSel::Answer(int button) {
    Given.Button = button;
    Given.Selected = List1->currentRow();
    // A list can have a current line that is not selected, for instance after merely taking focus.
    // That counts as no choice, -1.
    if (List1->currentItem() && !List1->currentItem()->isSelected())
        Given.Selected = -1;
    accept();
}

// Button numbers start at 1 and the array at 0, so an EscapeAnswer of 3 checks Command[2]. A
// number out of range or a hidden button leaves the window open.
void FormSel::reject() {
    if (EscapeAnswer >= SelCommand1 && EscapeAnswer <= SelCommand4 &&
        Command[static_cast<std::size_t>(EscapeAnswer - 1)]->isVisible())
        Answer(EscapeAnswer);
}

SelAnswer FormSel::Show(const SelWindow& window) {
    setWindowTitle(QStr(window.Caption));
    List1->clear();
    for (const std::string& item : window.Items)
        List1->addItem(QStr(item));
    if (window.Selected >= 0 && window.Selected < List1->count())
        List1->setCurrentRow(window.Selected);
    for (std::size_t i = 0; i < 4; ++i) {
        Command[i]->setText(QStr(window.Buttons[i]));
        Command[i]->setVisible(window.Shown[i]);
    }
    // Clears the last answer so that it cannot be returned for this window.
    Given = {};
    EscapeAnswer = window.EscapeAnswer;
    List1->setFocus();
    adjustSize();
    PlaceCentred(this);
    exec();
    return Given;
}

} // namespace kestrum
