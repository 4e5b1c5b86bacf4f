/*
 * Shows up to sixty cards in a grid and hands back the place the player picks, or -1. ShowPile
 * calls Fill, which copies the given PileWindow into Shown; the hover, mouse and key handlers then
 * read that copy until accept() ends exec(). Mouse presses and Enter on a framed place meet in
 * PlacePressed, where PileClick decides whether a press is an answer. The answer travels in Tag,
 * which ShowPile returns once the window has closed.
 */
#include "play/forms/form_dt_select.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {
constexpr int Rows = 15;
constexpr int Columns = 4;
} // namespace

FormDTSelect::FormDTSelect(QWidget* parent) : QDialog(parent) {
    setObjectName("FormDTSelect");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The window takes the keys itself, so that the arrows and Enter reach
    // the places whichever button the mouse pressed last.
    setFocusPolicy(Qt::StrongFocus);

    auto* top = new QHBoxLayout;
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label4 = new QLabel(this);
    Label4->setObjectName("Label4");
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(Label2, 1);
    top->addWidget(Label4);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // The index i is shared by Label1 and Shown.Places. Places run down one column before the next
    // begins: 16 goes to row 1, column 1, and 59 to row 14, column 3.
    for (int i = 0; i < 60; ++i) {
        auto* place = new ClickLabel(this);
        place->setObjectName(QString("Label1_%1").arg(i));
        place->setFrameShape(QFrame::Box);
        place->setFixedSize(156, 20);
        place->setIndent(3);
        PaintLabel(place, Qt::black, Qt::white);
        connect(place, &ClickLabel::pressed, this, [this, i](MouseButton b) { PlacePressed(i, b); });
        connect(place, &ClickLabel::entered, this, [this, i] {
            if (Shown.Places[i].Card != 0)
                Preview->ShowCard(Shown.Places[i]);
        });
        grid->addWidget(place, i % Rows, i / Rows);
        Label1[i] = place;
    }

    Preview = new CardFace(this);
    Preview->setFixedSize(164, 228); // a card picture at its own size
    auto* middle = new QHBoxLayout;
    middle->addLayout(grid);
    middle->addSpacing(10);
    middle->addWidget(Preview, 0, Qt::AlignTop);

    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command1->setMinimumWidth(110);
    Command2 = new QPushButton("キャンセル", this);
    Command2->setObjectName("Command2");
    // Without focus neither button can take over as the default, so an Enter passed on to QDialog
    // clicks Command1.
    for (QPushButton* b : {Command1, Command2})
        b->setFocusPolicy(Qt::NoFocus);
    Command2->hide();
    connect(Command1, &QPushButton::clicked, this, [this] {
        Tag = -1;
        accept();
    });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label3, 1);
    bottom->addStretch(0);
    bottom->addWidget(Command2, 0, Qt::AlignRight | Qt::AlignBottom);
    bottom->addWidget(Command1, 0, Qt::AlignRight | Qt::AlignBottom);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle);
    all->addLayout(bottom);
    // The window's size follows the layout, so it shrinks when Fill hides the note, and the player
    // cannot resize it.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void FormDTSelect::Fill(const PileWindow& window) {
    Shown = window;
    // Later lookups run over 0..59 without checking the length, so the copy is brought to exactly
    // sixty: a shorter list is padded with default places, a longer one is cut.
    Shown.Places.resize(60);
    Tag = -1;
    setWindowTitle(QString::fromStdString(window.Caption));
    Label2->setText(QString::fromStdString(window.Prompt));
    Label3->setText(QString::fromStdString(window.Note));
    Label3->setVisible(!window.Note.empty());
    Label4->setText(QString::fromStdString(window.TopRight));
    Command1->setText(QString::fromStdString(window.ButtonCaption));
    Command2->hide();
    // Takes the thick line off a place still framed from the previous display. With -1 it returns
    // before it reaches the preview.
    SetFocusPlace(-1);
    for (int i = 0; i < 60; ++i) {
        const CardPlace& place = Shown.Places[i];
        Label1[i]->setText(QString::fromStdString(place.Name));
        PaintLabel(Label1[i], Qt::black, ToQColor(place.Back));
        Label1[i]->setCursor(!window.ViewOnly && place.Card != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // The preview starts on the first card shown.
    CardPlace first;
    for (const CardPlace& place : Shown.Places)
        if (place.Card != 0) {
            first = place;
            break;
        }
    Preview->ShowCard(first);
}

std::int16_t FormDTSelect::ShowPile(const PileWindow& window) {
    Fill(window);
    // Fill has just changed the texts, so the size must be settled before the window is centred by
    // it.
    adjustSize();
    PlaceCentred(this);
    setFocus();
    exec();
    return Tag;
}

// Moves the thick frame to the given place; a number outside 0..59 leaves none framed. The labels
// have a fixed size, so the wider line does not shift the grid. An empty place can be framed too,
// but the preview then keeps its last card.
void FormDTSelect::SetFocusPlace(int place) {
    if (Focused >= 0)
        Label1[Focused]->setLineWidth(1);
    Focused = place >= 0 && place < 60 ? place : -1;
    if (Focused < 0)
        return;
    Label1[Focused]->setLineWidth(3);
    if (Shown.Places[Focused].Card != 0)
        Preview->ShowCard(Shown.Places[Focused]);
}

void FormDTSelect::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The first arrow frames the first place; then the frame moves by one
    // place within a column and by a column sideways, stopping at the edges.
    if (const std::optional<int> place = GridMove(Focused, key, Rows, Rows * Columns)) {
        SetFocusPlace(*place);
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Focused >= 0 && !Shown.ViewOnly) {
        PlacePressed(Focused, MouseButton::Left);
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormDTSelect::PlacePressed(int place, MouseButton button) {
    // Every left click clears the answer, as the window's rule says; only a
    // click that closes the window gives one.
    if (button == MouseButton::Left)
        Tag = -1;
    // When PileClick gives no answer the window stays open, and after a left click Tag is still -1
    // from the reset above.
    if (auto answer = PileClick(Shown, place, button)) {
        Tag = *answer;
        accept();
    }
}

void FormDTSelect::reject() {
    // Escape and the desktop's close answer as the button does.
    Tag = -1;
    accept();
}

} // namespace kestrum
