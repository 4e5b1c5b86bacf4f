#include "centre/forms/form_shop.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormShop::FormShop(QWidget* parent) : QDialog(parent) {
    setObjectName("FormShop");
    // A fixed dialog without a control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("ショップ");

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAutoFillBackground(true);
    QPalette white = Label1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(white);
    Label1->setMinimumHeight(28);
    Label1->setMargin(4);

    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setMinimumSize(380, 200);

    Command1 = new QPushButton("買う(&B)", this);
    Command1->setObjectName("Command1");
    // No button is the default: Enter on the list buys nothing, so that two
    // stray Enters never spend money. 買う is pressed by itself (Alt+B, or
    // Tab to it and Enter), and its question comes next.
    Command3 = new QPushButton("見る(&V)", this);
    Command3->setObjectName("Command3");
    Command2 = new QPushButton("やめる(&Q)", this);
    Command2->setObjectName("Command2");
    // None is drawn as the default either, since Enter presses none of them
    // until it has the focus.
    for (QPushButton* button : {Command1, Command3, Command2})
        button->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Press(ShopButton::Buy); });
    connect(Command3, &QPushButton::clicked, this, [this] { Press(ShopButton::View); });
    connect(Command2, &QPushButton::clicked, this, [this] { Press(ShopButton::Quit); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Press(ShopButton::Buy); });
    GreyUntilChosen(List1, {Command1, Command3});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label1);
    all->addWidget(Label2);
    all->addWidget(List1);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

ShopAnswer FormShop::Ask(const ShopWindow& shop) {
    setWindowTitle(QStr(shop.Caption));
    Label1->setText(QStr(shop.Label1));
    Label2->setText(QStr(shop.Label2));
    // Whether the window is already up must be known before Wait, because the list helper is told
    // whether this is a repeated display.
    ShowListItems(List1, shop.List1, isVisible());
    // Clears what the last press left, so an old button or line cannot be returned again.
    Answer = {};
    Shown.Wait();
    return Answer;
}

void FormShop::Press(ShopButton button) {
    // The window can stay on screen while the caller works on the last answer; presses made then
    // are ignored.
    if (!Shown.Waiting())
        return;
    Answer.Button = button;
    // Answers -1 when nothing is selected, even if the list still has a current item, so the
    // caller has to check it before using it as an index.
    Answer.Selected = List1->currentItem() && List1->currentItem()->isSelected() ? List1->currentRow() : -1;
    // Only Quit is passed on as the final answer; Buy and View leave the window up for the next
    // Ask.
    Shown.Answered(button == ShopButton::Quit);
}

void FormShop::reject() {
    Press(ShopButton::Quit);
}

void FormShop::keyPressEvent(QKeyEvent* event) {
    // Enter presses the button that has the focus, and no other.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormShop::closeEvent(QCloseEvent* event) {
    // Without this Qt would hide the window itself, apart from the answer that Press gives.
    event->ignore();
    Press(ShopButton::Quit);
}

} // namespace kestrum
