/*
 * Asks one question and returns the index of the answer pressed. Ask fills the labels, resets Tag
 * and blocks in ShowModalUntilHidden; an answer button writes its index to Tag and hides the
 * window, which ends the wait. Escape and the close box are swallowed, so the player leaves by an
 * answer.
 */
#include "centre/forms/form_quiz.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormQuiz::FormQuiz(QWidget* parent) : QDialog(parent) {
    setObjectName("FormQuiz");
    // A fixed dialog without a control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    LabelQ = new QLabel(this);
    LabelQ->setObjectName("LabelQ");
    QFont bold = LabelQ->font();
    bold.setPointSizeF(14.25);
    bold.setBold(true);
    LabelQ->setFont(bold);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAutoFillBackground(true);
    QPalette white = Label1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(white);
    Label1->setFrameShape(QFrame::Box);
    Label1->setWordWrap(true);
    Label1->setMargin(6);
    Label1->setFixedWidth(420);
    Label1->setMinimumHeight(72);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setToolTip("ヒントはありそうでありません^^;");

    auto* all = new QVBoxLayout(this);
    all->addWidget(LabelQ);
    all->addWidget(Label1);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("Command1_%1").arg(i));
        // Otherwise QDialog would let Enter press one of the answers.
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        connect(b, &QPushButton::clicked, this, [this, i] {
            // Tag is set before hiding, because Ask reads it once the window is gone.
            Tag = i;
            hide();
        });
        Command1[static_cast<std::size_t>(i)] = b;
        all->addWidget(b);
    }
    NameChoiceKeys({Command1.begin(), Command1.end()});
    all->setSizeConstraint(QLayout::SetFixedSize);
}

std::int16_t FormQuiz::Ask(const QuizWindow& quiz) {
    setWindowTitle(QStr(quiz.Caption));
    LabelQ->setText(QStr(quiz.LabelQ));
    Label1->setText(LineBreaks(quiz.Question));
    // A single & would mark a shortcut letter and not be drawn, so A&B is set as A&&B.
    for (std::size_t i = 0; i < 4; ++i)
        Command1[i]->setText(QStr(quiz.Choices[i]).replace('&', "&&"));
    Tag = -1;
    adjustSize();
    PlaceCentred(this);
    ShowModalUntilHidden(this);
    // If the window was hidden without an answer, Tag is still -1 and 0, the first choice, is
    // returned.
    return static_cast<std::int16_t>(Tag < 0 ? 0 : Tag);
}

void FormQuiz::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void FormQuiz::keyPressEvent(QKeyEvent* event) {
    if (!ChoiceKey(event, {Command1.begin(), Command1.end()}))
        QDialog::keyPressEvent(event);
}

} // namespace kestrum
