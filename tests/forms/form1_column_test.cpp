// The right-hand column of the play field: every label the rules write is
// registered with the host under its name, starts with its design look and
// shows what SetLabel sets, inside the column.
#include <QApplication>
#include <QHelpEvent>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "play/forms/card_widgets.h"
#include "play/forms/form1.h"
#include "play/forms/form1_column.h"
#include "shell/game.h"

namespace kestrum {
namespace {

// The host is bound to the game before Form1 is made from both. The form is declared last of the
// owners, so it is destroyed while the game and host it was given still exist. `column` is a plain
// pointer to a child of the form and may be null if the search fails.
class Form1ColumnTest : public ::testing::Test {
  protected:
    Form1ColumnTest() {
        host.Bind(g);
        form = std::make_unique<Form1>(g, host);
        column = form->Column->findChild<Form1Column*>();
    }

    GameHost host;
    Game g{host};
    std::unique_ptr<Form1> form;
    Form1Column* column = nullptr;
};

// Sixteen single labels and two groups of six give 28 ids. A label added to the rules must be
// added here too, or the tests for SetLabel and for overlap pass without looking at it.
std::vector<ControlId> RulesLabels() {
    std::vector<ControlId> ids;
    for (const char* name :
         {"LabelTurn", "LabelSP", "LabelPlayerDir", "LabelDiceTop", "LabelDiceCard", "LabelDiceLeft",
          "LabelDiceStatus", "LabelSubDiceCardTop", "LabelSubDiceCard", "LabelSubDiceLeft", "LabelHandTop",
          "LabelDeckTop", "LabelDeckNum", "LabelTrashTop", "LabelTrashNum", "LabelStatus"})
        ids.push_back({name});
    // Labels of a group share one name and differ by index, 0 to 5, for the six places in the
    // hand.
    for (int i = 0; i < 6; ++i) {
        ids.push_back({"LabelHand", i});
        ids.push_back({"LabelCost", i});
    }
    return ids;
}

TEST_F(Form1ColumnTest, EveryLabelShowsWhatSetLabelSets) {
    ASSERT_NE(column, nullptr) << "Form1 puts the column into its right-hand area";
    // Without the column the loop below would go through a null pointer, so the test stops here.
    for (const ControlId& id : RulesLabels()) {
        QLabel* label = column->FindLabel(id);
        ASSERT_NE(label, nullptr) << id.ToString();
        // The id is part of the text, so a label still holding another id's text cannot pass.
        // Writing goes through the host and reading through the column, which also shows that both
        // find the same widget under that id.
        const std::string text = "テキスト " + id.ToString();
        host.SetLabel(id, text, Color{1, 2, 3}, Color{200, 100, 50});
        EXPECT_EQ(label->text().toStdString(), text) << id.ToString();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(1, 2, 3)) << id.ToString();
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(200, 100, 50)) << id.ToString();
    }
}

TEST_F(Form1ColumnTest, HandLabelsAreAddressedByTheirIndex) {
    // An empty colour means "leave it as it is": the hand label gets a back colour without a text
    // colour, the cost label the reverse.
    host.SetLabel({"LabelHand", 3}, "シールド", std::nullopt, Color{160, 160, 255});
    host.SetLabel({"LabelCost", 3}, "1", Color{255, 255, 255}, std::nullopt);
    EXPECT_EQ(column->LabelHand[3]->text(), "シールド");
    EXPECT_EQ(column->LabelCost[3]->text(), "1");
    // The other five places must stay empty, which would fail if the index were ignored or shifted
    // by one.
    for (int i : {0, 1, 2, 4, 5}) {
        EXPECT_EQ(column->LabelHand[i]->text(), "") << i;
        EXPECT_EQ(column->LabelCost[i]->text(), "") << i;
    }
    EXPECT_EQ(column->LabelCost[3]->palette().color(QPalette::Window), QColor(0, 0, 255))
        << "back colour kept";
}

TEST_F(Form1ColumnTest, DesignTextsAndColours) {
    // One row of the table below: a label with the caption and back colour it must have before any
    // rule has written to it.
    struct Look {
        QLabel* Label;
        const char* Text;
        QColor Back;
    };
    for (const Look& l : {
             Look{column->LabelTurn, "Turn", QColor(255, 128, 128)},
             Look{column->LabelSP, "SP", QColor(128, 128, 255)},
             Look{column->LabelPlayerDir, "向き", QColor(255, 255, 128)},
             Look{column->LabelDiceStatus, "", QColor(255, 128, 255)},
             Look{column->LabelStatus, "", QColor(192, 255, 192)},
             Look{column->LabelCost[0], "", QColor(0, 0, 255)},
         }) {
        EXPECT_EQ(l.Label->text(), QString::fromUtf8(l.Text)) << l.Label->objectName().toStdString();
        EXPECT_EQ(l.Label->palette().color(QPalette::Window), l.Back) << l.Label->objectName().toStdString();
        // A child label lets its parent show through unless it fills its own background, so the
        // right palette colour alone would not prove that the colour is seen.
        EXPECT_TRUE(l.Label->autoFillBackground());
    }
    EXPECT_EQ(column->LabelDiceTop->text(), "サイコロ");
    EXPECT_EQ(column->LabelSubDiceCardTop->text(), "スタンバイ");
    EXPECT_EQ(column->LabelHandTop->text(), "手札");
    EXPECT_EQ(column->LabelDeckTop->text(), "山札");
    EXPECT_EQ(column->LabelTrashTop->text(), "トラッシュ");
    EXPECT_EQ(column->CommandRein->text(), "再生(&R)10");
    EXPECT_EQ(column->CommandDice->text(), "サイコロを振る(&D)");
    EXPECT_EQ(column->CommandViewTrash->text(), "見る(&T)");
    // Alignment is a set of flags that may also hold a vertical part, so the single flag is masked
    // out instead of comparing the whole value.
    EXPECT_TRUE(column->LabelSP->alignment() & Qt::AlignRight);
    EXPECT_TRUE(column->LabelDiceStatus->alignment() & Qt::AlignHCenter);
    const QFont cost = column->LabelCost[0]->font();
    EXPECT_TRUE(cost.bold() && cost.italic());
    EXPECT_EQ(column->LabelCost[0]->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(Form1ColumnTest, EverythingFitsInTheColumnWithoutOverlapping) {
    // Positions and visibility mean something once the form has been shown and its layouts have
    // run, which the event processing completes.
    form->show();
    QApplication::processEvents();
    const QRect area = form->Column->rect();
    std::vector<QWidget*> parts;
    for (const ControlId& id : RulesLabels())
        parts.push_back(column->FindLabel(id));
    // The three buttons share the space with the labels, so they join the list and are checked
    // against them: 31 parts in all.
    for (QWidget* b : {static_cast<QWidget*>(column->CommandRein), static_cast<QWidget*>(column->CommandDice),
                       static_cast<QWidget*>(column->CommandViewTrash)})
        parts.push_back(b);
    for (QWidget* w : parts) {
        // The parts do not all have the same parent; the status label, for one, sits inside a
        // scrolling box. Mapping each corner to the column's area puts the rectangles into one
        // coordinate system, where they can be compared.
        const QRect r(w->mapTo(form->Column, QPoint(0, 0)), w->size());
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_TRUE(area.contains(r)) << w->objectName().toStdString() << " lies outside the column";
        // A label lower than its font would pass the position checks and still show clipped
        // characters.
        EXPECT_GE(r.height(), w->fontMetrics().height()) << w->objectName().toStdString() << " cuts its text";
        // Each part is held against the 30 others, so a pair that overlaps is reported twice, once
        // from either side.
        for (QWidget* other : parts) {
            if (other == w)
                continue;
            const QRect o(other->mapTo(form->Column, QPoint(0, 0)), other->size());
            EXPECT_FALSE(r.intersects(o))
                << w->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
        }
    }
    // The status list keeps room for several lines.
    EXPECT_GE(column->LabelStatus->height(), 4 * column->LabelStatus->fontMetrics().height());
    form->hide();
}

// The box around the dark pixels of a label's caption, inside its frame.
QRect Ink(QWidget* label) {
    // Grabbing renders the label alone, so pixels are counted from the label's own corner and
    // contentsRect can be applied to the picture directly.
    const QImage image = label->grab().toImage();
    const QRect inside = label->contentsRect();
    // A default QRect is null, and uniting it with a first pixel gives just that pixel. A label
    // with no dark pixel returns the null rectangle, whose width is 0. Grey values under 128, the
    // darker half of the scale, count as text, so a light background stays out.
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST_F(Form1ColumnTest, ADiceSlotShrinksALongNameToFitAndLeavesAShortOneAlone) {
    form->show();
    QApplication::processEvents();
    // Both slots must behave alike, and each goes through the long name first and the short one
    // second; the second half depends on the colour the first half set.
    for (FitLabel* slot : {column->LabelDiceCard, column->LabelSubDiceCard}) {
        const ControlId id{slot == column->LabelDiceCard ? "LabelDiceCard" : "LabelSubDiceCard"};
        const QString name = QStringLiteral("スパークリングダイス");
        // This is a precondition, not the result: with a font in which the name fits anyway,
        // nothing would have to shrink and the checks below would prove nothing.
        ASSERT_GT(slot->fontMetrics().horizontalAdvance(name), slot->contentsRect().width() - slot->indent())
            << "the name is too long for the slot at its own font";
        host.SetLabel(id, Utf8(name), std::nullopt, Color{160, 255, 160});
        const QRect ink = Ink(slot);
        // The last dark pixel must lie strictly left of the inner edge. Text that was clipped
        // would normally run right up to that edge.
        EXPECT_LT(ink.right(), slot->contentsRect().right()) << id.Name << ": the end of the name is cut off";
        // font() keeps the slot's design size while ShownFont() gives the size actually drawn.
        // Keeping them apart is what lets a later short name return to full size.
        EXPECT_LT(slot->ShownFont().pointSize(), slot->font().pointSize()) << id.Name;

        // The whole name is there: as wide as it is drawn with room to spare.
        QLabel whole(name);
        // The same name is drawn at the same reduced font into a label 400 pixels wide, where
        // nothing is cut. Equal ink widths then mean that no character is missing in the slot.
        // Only widths are compared, because this label has neither the slot's frame nor its
        // indent.
        whole.setFont(slot->ShownFont());
        whole.resize(400, slot->height());
        PaintLabel(&whole, Qt::black, QColor(160, 255, 160));
        EXPECT_EQ(ink.width(), Ink(&whole).width()) << id.Name;

        // A name that fits keeps the slot's font, drawn as a plain label would.
        host.SetLabel(id, "普通のサイコロ", std::nullopt, std::nullopt);
        QLabel plain("普通のサイコロ");
        // Font, indent, frame and size are all copied because the whole ink rectangles are
        // compared this time, position included. A difference in any of them could move the text
        // and fail the test for the wrong reason.
        plain.setFont(slot->font());
        plain.setIndent(slot->indent());
        plain.setFrameShape(slot->frameShape());
        plain.resize(slot->size());
        PaintLabel(&plain, Qt::black, QColor(160, 255, 160));
        EXPECT_EQ(Ink(slot), Ink(&plain)) << id.Name;
    }
}

TEST_F(Form1ColumnTest, TheStatusListScrollsToItsLastLine) {
    form->show();
    QApplication::processEvents();
    std::string list;
    // Fifteen lines need fourteen breaks. None follows the last line, so the bottom of the list is
    // a line of text and not an empty one.
    for (int i = 1; i <= 15; ++i)
        list += "状態" + std::to_string(i) + (i < 15 ? "\r\n" : "");
    host.SetLabel({"LabelStatus"}, list, std::nullopt, std::nullopt);
    QApplication::processEvents();

    // A widget inside a QScrollArea has the viewport as its parent, and the scroll area comes one
    // step above that. The cast gives null if the label sits anywhere else.
    auto* scroll = qobject_cast<QScrollArea*>(column->LabelStatus->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr) << "the status list is not in a scrolling box";
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "fifteen lines fit where nine did not";
    // The label itself must grow to hold the list; a scroll bar over a label of fixed height would
    // move, but the last lines would still be missing.
    EXPECT_GE(column->LabelStatus->height(), 15 * column->LabelStatus->fontMetrics().lineSpacing());
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    // The last line is in sight: the list's bottom at the box's bottom.
    const QPoint bottom =
        column->LabelStatus->mapTo(scroll->viewport(), QPoint(0, column->LabelStatus->height()));
    // The mapped point lies one pixel below the label's last row, just as the viewport's height is
    // one past its last row, so equality means the two bottoms meet exactly.
    EXPECT_EQ(bottom.y(), scroll->viewport()->height());

    // A short list again needs no scrolling.
    host.SetLabel({"LabelStatus"}, "シールド[1]", std::nullopt, std::nullopt);
    QApplication::processEvents();
    // A range of 0 shows that the label has shrunk back and did not keep the height of the long
    // list.
    EXPECT_EQ(bar->maximum(), 0);
    form->hide();
}

// The column's look with the application's font in each of the two Gothic
// families (the proportional one is the game's; the fixed one is wider).
class ColumnFontTest : public ::testing::TestWithParam<const char*> {
  protected:
    // The application font has to be changed before the column is made, so that the column is
    // built and measured with it. Copying the saved font first keeps its size and style and
    // replaces the family alone.
    void SetUp() override {
        QFont font = saved;
        font.setFamilies({GetParam()});
        QApplication::setFont(font);
        column = std::make_unique<Form1Column>();
        // This column has no parent and is not shown, so nothing lays it out by itself. It is
        // given its preferred size and the layout is run by hand; otherwise the tests would read
        // unset positions.
        column->resize(column->sizeHint());
        column->layout()->activate();
    }
    // The font belongs to the whole application, so leaving it changed would alter the
    // measurements of tests that run afterwards.
    void TearDown() override { QApplication::setFont(saved); }
    // Read while the fixture is being constructed, which is before SetUp replaces the font.
    const QFont saved = QApplication::font();
    std::unique_ptr<Form1Column> column;
};

TEST_P(ColumnFontTest, TheSlotHeadingsKeepClearOfTheirSlots) {
    for (auto [top, slot] :
         {std::pair<QLabel*, QLabel*>{column->LabelDiceTop, column->LabelDiceCard},
          std::pair<QLabel*, QLabel*>{column->LabelSubDiceCardTop, column->LabelSubDiceCard}}) {
        // The heading's box may be wider than its caption, so the end of the text is worked out
        // instead of using the box. With the label at 6, an inner offset of 1 and a text 48 wide,
        // the text ends at 55, and the slot may start at 59 or later.
        const int textEnd =
            top->x() + top->contentsRect().left() + top->fontMetrics().horizontalAdvance(top->text());
        EXPECT_GE(slot->x() - textEnd, 4) << top->text().toStdString() << " touches its slot";
    }
}

TEST_P(ColumnFontTest, ThePileCountsLineUp) {
    QLabel* deck = column->LabelDeckNum;
    QLabel* trash = column->LabelTrashNum;
    // Equal right edges together with equal widths also fix the left edges, so the two counts form
    // one column.
    EXPECT_EQ(deck->geometry().right(), trash->geometry().right());
    EXPECT_EQ(deck->width(), trash->width());
    EXPECT_EQ(deck->height(), trash->height()) << "the two rows differ";
    // The step from the first row to the second must be the same for the counts as for their
    // headings, or one row would drift against its caption.
    EXPECT_EQ(trash->y() - deck->y(), column->LabelTrashTop->y() - column->LabelDeckTop->y());
    // Each heading stands level with its count.
    EXPECT_EQ(column->LabelDeckTop->geometry().center().y(), deck->geometry().center().y());
    EXPECT_EQ(column->LabelTrashTop->geometry().center().y(), trash->geometry().center().y());
    // The button stands in the trash row as well, so heading, count and button share one centre
    // line even though their heights may differ.
    EXPECT_EQ(column->CommandViewTrash->geometry().center().y(), trash->geometry().center().y());
}

// Each TEST_P of this fixture runs once per family, so the two tests above give four runs.
INSTANTIATE_TEST_SUITE_P(Families, ColumnFontTest, ::testing::Values("IPAPGothic", "IPAGothic"));

TEST_F(Form1ColumnTest, TheDiceTextAndItsToolTip) {
    // Text and tool tip are set by separate calls, and neither is derived from the other here; the
    // test checks that both reach the same label.
    host.SetLabel({"LabelDiceStatus"}, "(2D6+1)×2ゾロ", std::nullopt, std::nullopt);
    host.SetToolTip({"LabelDiceStatus"}, "(2D6+1)×2ゾロ");
    EXPECT_EQ(column->LabelDiceStatus->text(), "(2D6+1)×2ゾロ");
    form->show();
    // A tool tip normally appears after the mouse has rested for a while. Sending the help event
    // directly skips that delay, and sendEvent handles it before returning, so the text can be
    // read at once.
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), column->LabelDiceStatus->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(column->LabelDiceStatus, &tip);
    EXPECT_EQ(QToolTip::text(), "(2D6+1)×2ゾロ");
    // The tool tip is shared by the whole application, so it is dismissed here and not left for
    // the next test.
    QToolTip::hideText();
    form->hide();
}

} // namespace
} // namespace kestrum
