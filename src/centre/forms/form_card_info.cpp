/*
 * Shows a card in a dialog, either alone or as a page of the album. A single card runs modally
 * until it is closed; the album shows one page and waits, then returns the position the player
 * leafed to, or nothing when the player closed it. Both ways fill the same labels through PutCard.
 * Leafed carries the answer out of the wait, and the visible scroll bar is what marks album mode
 * for the keyboard. Leafing itself changes no card: the page for the new position has to come with
 * the next call of AskAlbum.
 */
#include "centre/forms/form_card_info.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

#include "play/forms/card_widgets.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {

// The card picture is a whole card (its name, cost badge, art and text drawn
// in), shown at its own size in a frame; the window's own labels stand beside
// it, never over it.
constexpr int CardLeft = 12, CardTop = 36, Frame = 4;
constexpr QSize PictureSize(160, 224);
// The columns follow from the picture size: the panel starts at 12 + 160 + 8 + 8 = 188 and is 224
// + 8 = 232 high, and the right column starts at 188 + 248 + 12 = 448. A change of PictureSize
// moves them all.
constexpr int PanelLeft = CardLeft + PictureSize.width() + 2 * Frame + 8;
constexpr int PanelWidth = 248, PanelHeight = PictureSize.height() + 2 * Frame;
constexpr int RightLeft = PanelLeft + PanelWidth + 12, RightWidth = 140;

QLabel* MakeLabel(QWidget* parent, const char* name, QRect at) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(at);
    return label;
}

// The card window's labels take their back colour first.
void Paint(QLabel* label, const QColor& back, const QColor& fore) {
    PaintLabel(label, fore, back);
}

// Starts from the label's own font, so the family stays and just size, weight and slant change.
QFont Font(const QLabel* label, double points, bool bold, bool italic = false) {
    QFont f = label->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The back of every card: a navy lattice in a gold frame, the game's name in
// an oval at its middle.
QPixmap CardBack(QSize size, const QFont& font) {
    const QColor navy(0, 0, 128), lattice(40, 40, 170), gold(255, 255, 128);
    QPixmap back(size);
    back.fill(navy);
    QPainter p(&back);
    p.setRenderHint(QPainter::Antialiasing);
    // drawRect with a pen reaches one pixel past the rectangle's right and bottom, hence 11 there
    // against 10: on a back 160 wide the outline runs from x = 10 to 149, with 10 pixels free on
    // either side.
    const QRect frame = back.rect().adjusted(10, 10, -11, -11);
    p.setClipRect(frame);
    p.setPen(QPen(lattice, 1));
    constexpr int Step = 16;
    // Each step draws one line slanting right and one slanting left. The first kind needs starts
    // from -height to reach the lower left corner, the second starts up to width + height to reach
    // the lower right; the clip cuts off the rest.
    for (int d = -size.height(); d < size.width() + size.height(); d += Step) {
        p.drawLine(d, 0, d + size.height(), size.height());
        p.drawLine(d, 0, d - size.height(), size.height());
    }
    // The clip has to go before the gold frame, or the outer half of its 3 pixel pen would be cut
    // away.
    p.setClipping(false);
    p.setPen(QPen(gold, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    const QRect oval(frame.left() + 24, frame.center().y() - 40, frame.width() - 48, 80);
    // The filled oval covers the lattice, so the name stands on plain navy; it must be drawn after
    // the lattice and before the text.
    p.setBrush(navy);
    p.setPen(QPen(gold, 2));
    p.drawEllipse(oval);
    p.setFont(font);
    p.setPen(gold);
    p.drawText(oval, Qt::AlignCenter, "Kestrum");
    return back;
}

} // namespace

FormCardInfo::FormCardInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("FormCardInfo");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle("カード情報");
    // Comes to 448 + 140 + 12 = 600 by 36 + 232 + 12 = 280.
    setFixedSize(RightLeft + RightWidth + 12, CardTop + PanelHeight + 12);

    Label1 = MakeLabel(this, "Label1", {CardLeft, 8, 120, 22});
    Label1->setFont(Font(Label1, 11, true));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setGeometry(CardLeft + 100, 9, RightLeft + RightWidth - CardLeft - 100, 20);
    HScroll1->setMinimum(0);
    HScroll1->setPageStep(10);
    HScroll1->setAccessibleName("カードアルバムをめくる");
    HScroll1->hide();
    // Dragging, clicking and the keys of keyPressEvent all end up here. The position is stored
    // before the wait is answered, so AskAlbum finds it when it goes on. Pushing against either
    // end changes no value and therefore answers nothing.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        Leafed = static_cast<std::int16_t>(value);
        Album.Answered(false);
    });

    Shape2 =
        MakeLabel(this, "Shape2",
                  {CardLeft, CardTop, PictureSize.width() + 2 * Frame, PictureSize.height() + 2 * Frame});
    Shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    const QRect picture({CardLeft + Frame, CardTop + Frame}, PictureSize);
    Picture1 = MakeLabel(this, "Picture1", picture);
    Picture1->setAlignment(Qt::AlignCenter);
    Paint(Picture1, Qt::white, Qt::black);
    // Lies on the same rectangle as Picture1; PutCard shows one of the two. The back is the same
    // for each card, so it is drawn once here.
    Picture2 = MakeLabel(this, "Picture2", picture);
    Picture2->setPixmap(CardBack(PictureSize, Font(Picture2, 18, true, true)));
    Picture2->setAccessibleName("カードの裏面");

    // Created before the labels that stand on it, because later siblings are stacked above earlier
    // ones.
    Shape1 = MakeLabel(this, "Shape1", {PanelLeft, CardTop, PanelWidth, PanelHeight});
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(3);
    Paint(Shape1, Qt::white, QColor(192, 192, 0));
    const int inner = PanelLeft + 8;
    const int innerWidth = PanelWidth - 16;
    // The name is 232 - 34 = 198 wide, which leaves 4 pixels before the 30 pixel cost badge at the
    // panel's right.
    LabelName = MakeLabel(this, "LabelName", {inner, CardTop + 8, innerWidth - 34, 26});
    LabelCost = MakeLabel(this, "LabelCost", {inner + innerWidth - 30, CardTop + 8, 30, 26});
    LabelCost->setAlignment(Qt::AlignCenter);
    LabelCost->setFont(Font(LabelCost, 12, true, true));
    Paint(LabelCost, QColor(0, 0, 255), Qt::white);
    LabelLeft = MakeLabel(this, "LabelLeft", {inner, CardTop + 38, 44, 20});
    LabelLeft->setAlignment(Qt::AlignCenter);
    LabelLeft->setFont(Font(LabelLeft, 10, true));
    Paint(LabelLeft, QColor(0, 255, 0), Qt::black);
    LabelExp = MakeLabel(this, "LabelExp", {inner, CardTop + 62, innerWidth, PanelHeight - 62 - 34});
    LabelExp->setWordWrap(true);
    LabelExp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelExp->setFrameStyle(QFrame::Box | QFrame::Plain);
    LabelExp->setMargin(4);
    Paint(LabelExp, QColor(255, 255, 192), Qt::black);
    LabelKind = MakeLabel(this, "LabelKind", {inner, CardTop + PanelHeight - 28, innerWidth / 2, 20});
    LabelFoot = MakeLabel(this, "LabelFoot",
                          {inner + innerWidth / 2, CardTop + PanelHeight - 28, innerWidth / 2, 20});
    LabelFoot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const int right = RightLeft;
    LabelHaveTop = MakeLabel(this, "LabelHaveTop", {right, CardTop, RightWidth, 22});
    LabelHaveTop->setText("持っている枚数");
    Paint(LabelHaveTop, QColor(192, 255, 192), Qt::black);
    LabelHave = MakeLabel(this, "LabelHave", {right, CardTop + 22, RightWidth, 44});
    LabelHave->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelHave->setFont(Font(LabelHave, 24, false));
    Paint(LabelHave, QColor(192, 255, 192), Qt::black);

    Command1 = new QPushButton("閉じる(&C)", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(right, CardTop + PanelHeight - 32, RightWidth, 32);
    // Enter closes the window.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Close(); });
}

void FormCardInfo::PutCard(const CardInfo& card) {
    setWindowTitle(QStr(card.Caption));
    Label1->setText(QStr(card.Number));
    Picture2->setVisible(card.Back);
    Picture1->setVisible(!card.Back);
    LabelName->setText(QStr(card.Name));
    LabelName->setFont(Font(LabelName, card.SmallName ? 12 : 14.25, true));
    LabelName->move(LabelName->x(), CardTop + (card.SmallName ? 10 : 8));
    QPixmap picture;
    // When there is no path or the file does not load, the label is cleared; otherwise the
    // previous card's picture would stay under the new name.
    if (!card.Picture.empty() && picture.load(QStr(card.Picture))) {
        // A picture of another size is fitted whole, never cut.
        if (picture.size() != PictureSize)
            picture = picture.scaled(PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        Picture1->setPixmap(picture);
    } else
        Picture1->clear();
    LabelExp->setText(QStr(card.Exp));
    LabelCost->setText(QStr(card.Cost));
    LabelCost->setVisible(card.CostVisible);
    LabelLeft->setText(QStr(card.Left));
    LabelLeft->setVisible(card.LeftVisible);
    // Only the back colour follows the card; the fore colour given in the constructor stays, which
    // is why Paint, taking both, is not used.
    QPalette face = Shape1->palette();
    face.setColor(QPalette::Window, ToQColor(card.Face));
    Shape1->setPalette(face);
    Paint(LabelKind, ToQColor(card.Face), Qt::black);
    LabelKind->setText(QStr(card.KindName));
    Paint(LabelFoot, ToQColor(card.Face), ToQColor(card.FootFore));
    LabelFoot->setText(QStr(card.Foot));
    LabelHave->setText(QStr(card.Have));
}

void FormCardInfo::ShowCard(const CardInfo& card) {
    // Hidden first, so that the arrow keys do not leaf while a single card is shown.
    HScroll1->hide();
    PutCard(card);
    PlaceCentred(this);
    exec();
}

// Returns the position leafed to, or empty when the album was closed.
std::optional<std::int16_t> FormCardInfo::AskAlbum(const CardAlbum& album) {
    {
        const QSignalBlocker quiet(HScroll1); // what the rules set is no leafing
        // The maximum goes first because setValue clamps to the current range: with an old maximum
        // of 10, a value of 40 would end up as 10. setMaximum can change the value too, so both
        // calls are under the blocker.
        HScroll1->setMaximum(album.Max);
        HScroll1->setValue(album.Value);
    }
    HScroll1->show();
    PutCard(album.Page);
    // Must be cleared before the wait, or closing could return the position of an earlier page.
    Leafed.reset();
    Album.Wait();
    return Leafed;
}

void FormCardInfo::keyPressEvent(QKeyEvent* event) {
    if (HScroll1->isVisible()) {
        const int step = event->key() == Qt::Key_Left || event->key() == Qt::Key_Up      ? -1
                         : event->key() == Qt::Key_Right || event->key() == Qt::Key_Down ? 1
                         : event->key() == Qt::Key_PageUp   ? -HScroll1->pageStep()
                         : event->key() == Qt::Key_PageDown ? HScroll1->pageStep()
                                                            : 0;
        if (step != 0) {
            // The bar clamps the sum: PageUp at 3 asks for -7 and gets 0. At an end the key is
            // still used up and does not reach the dialog.
            HScroll1->setValue(HScroll1->value() + step);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// The button serves both modes. During an album wait it ends the wait with an empty answer, and
// the dialog is not accepted here; otherwise accept ends the exec of ShowCard.
void FormCardInfo::Close() {
    if (Album.Waiting()) {
        // Drops a leafing that came in the same wait just before, so that closing wins.
        Leafed.reset();
        Album.Answered(true);
        HScroll1->hide();
    } else {
        accept();
    }
}

} // namespace kestrum
