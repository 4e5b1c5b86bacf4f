/*
 * Asks for one of four directions and returns only when a direction button has been clicked.
 * Mouse, arrow keys and close box all end in a click on an enabled button, whose handler stores
 * its index in BranchChoice and accepts the dialog. Ask sets the buttons, the placement and the
 * reference window before exec, because showEvent reads them to position the window.
 */
#include "play/forms/form_branch.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

#include "play/moving.h"

namespace kestrum {

FormBranch::FormBranch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("FormBranch");
    setWindowTitle("分岐点");
    setModal(true);

    Label1 = new QLabel("進行方向を選んで下さい", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);

    static constexpr const char* Arrows[4] = {"↑", "↓", "←", "→"};
    // The buttons stand as a cross: up above, down below, left and right.
    static constexpr int Row[4] = {0, 2, 1, 1};
    // Read together with Row: direction 2, the left arrow, stands at row 1, column 0, and
    // direction 3 at row 1, column 2.
    static constexpr int Col[4] = {1, 1, 0, 2};
    auto* cross = new QGridLayout;
    cross->setSpacing(4);
    QFont big = font();
    big.setPointSize(22);
    big.setBold(true);
    for (int d = 0; d < 4; ++d) {
        auto* button = new QPushButton(Arrows[d], this);
        button->setObjectName(QString("CommandDir%1").arg(d));
        button->setFont(big);
        button->setFixedSize(56, 56);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, d] {
            BranchChoice = d;
            accept(); // hides the window
        });
        // Key presses go to the focused button first, so the dialog has to filter them there; its
        // own keyPressEvent would come too late.
        button->installEventFilter(this);
        CommandDir[static_cast<std::size_t>(d)] = button;
        cross->addWidget(button, Row[d], Col[d]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(cross);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// At least one direction must be allowed. With none, no button can be clicked and the loop below
// does not end.
int FormBranch::Ask(const std::array<bool, 4>& allowed, int placement, const QWidget* over) {
    for (int d = 0; d < 4; ++d)
        CommandDir[static_cast<std::size_t>(d)]->setEnabled(allowed[static_cast<std::size_t>(d)]);
    for (int d = 0; d < 4; ++d)
        if (allowed[static_cast<std::size_t>(d)]) {
            // For allowed = {false, true, false, true} the focus goes to button 1, the down arrow.
            CommandDir[static_cast<std::size_t>(d)]->setFocus();
            break;
        }
    Placement = placement;
    Over = over;
    // Cleared first, or the choice of the previous call would end the loop before the window is
    // shown.
    BranchChoice = -1;
    while (BranchChoice < 0)
        exec();
    return BranchChoice;
}

void FormBranch::showEvent(QShowEvent* event) {
    // Placed once its size is final, just before it appears.
    QDialog::showEvent(event);
    const QRect form = Over ? Over->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = frameGeometry().size();
    const auto [left, top] = BranchWindowPosition(form.left(), form.top(), form.width(), form.height(),
                                                  size.width(), size.height(), Placement);
    move(left, top);
}

// Returns true for a barred direction too: the key is used up without effect, so it does not move
// the focus instead.
bool FormBranch::PressArrow(int key) {
    int d;
    switch (key) {
    case Qt::Key_Up:
        d = 0;
        break;
    case Qt::Key_Down:
        d = 1;
        break;
    case Qt::Key_Left:
        d = 2;
        break;
    case Qt::Key_Right:
        d = 3;
        break;
    default:
        return false;
    }
    QPushButton* button = CommandDir[static_cast<std::size_t>(d)];
    if (button->isEnabled())
        button->click();
    return true;
}

bool FormBranch::eventFilter(QObject* watched, QEvent* event) {
    // A focused button would take the arrow keys to move the focus; here they
    // press the arrow buttons.
    if (event->type() == QEvent::KeyPress && PressArrow(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void FormBranch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        return; // there is no way out but a direction
    if (!PressArrow(event->key()))
        QDialog::keyPressEvent(event);
}

// The event is refused, and the window is hidden by the click's accept instead. If the focus is
// not on an enabled arrow, the first enabled one in index order is pressed.
void FormBranch::closeEvent(QCloseEvent* event) {
    event->ignore();
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (!focused || !focused->isEnabled() ||
        std::find(CommandDir.begin(), CommandDir.end(), focused) == CommandDir.end())
        focused = nullptr;
    for (QPushButton* button : CommandDir)
        if (!focused && button->isEnabled())
            focused = button;
    if (focused)
        focused->click();
}

// Empty, so that no path through QDialog's reject can end exec without a direction.
void FormBranch::reject() {}

} // namespace kestrum
