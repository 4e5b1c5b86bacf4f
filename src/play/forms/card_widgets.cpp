/*
 * Provides the widgets and helpers the card windows share: labels that report presses, key-driven
 * frames, captions that shrink to fit and the drawn face of a card. ClickLabel turns Qt mouse
 * events into its own signals, and FitLabel adds only its own painting, with the font found by
 * FittingFont. GridMove computes where a frame goes, and PlaceKeyFrame puts it there. CardFace
 * keeps the place it was last given and its loaded picture, and paints from these two.
 */
#include "play/forms/card_widgets.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

QColor ToQColor(Color c) {
    return QColor(c.R, c.G, c.B);
}

void PaintLabel(QLabel* label, QColor fore, QColor back) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Window, back);
    label->setPalette(pal);
    // Without the automatic fill, a child label would not paint its Window colour, and the back
    // colour would not show.
    label->setAutoFillBackground(true);
}

MouseButton ToMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    // Any further button, such as a side button, counts as the middle one.
    default:
        return MouseButton::Middle;
    }
}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}
ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!IsSecondPressOfDoubleClick(event))
        emit pressed(ToMouseButton(event->button()));
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept(); // its first press acted
}

void ClickLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit entered();
}

// rows must be above 0, as Up and Down divide by it. The result is a valid place whenever count is
// above 0.
std::optional<int> GridMove(int place, int key, int rows, int count) {
    int to = place;
    switch (key) {
    case Qt::Key_Up:
        // The remainder is the position within the column: with 5 rows, place 5 heads the second
        // column, so Up stays at 5 and does not jump to 4.
        to = place % rows > 0 ? place - 1 : place;
        break;
    case Qt::Key_Down:
        to = place % rows < rows - 1 ? place + 1 : place;
        break;
    case Qt::Key_Left:
        to = place - rows;
        break;
    case Qt::Key_Right:
        to = place + rows;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = count - 1;
        break;
    default:
        return std::nullopt;
    }
    // Checked after the switch, so that an unrelated key still gives nullopt when nothing is
    // framed. With no places at all the answer stays -1.
    if (place < 0 || place >= count)
        return count > 0 ? 0 : -1;
    // A step off the grid is dropped, also into a short last column: with 5 rows and 12 places,
    // Right from 8 would reach 13, so the frame stays at 8.
    return to >= 0 && to < count ? to : place;
}

bool IsRightClickKey(const QKeyEvent* event) {
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const int key = event->key();
    return key == Qt::Key_Menu ||
           (shift && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F10));
}

QFrame* KeyFrame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setLineWidth(2);
    QPalette p = f->palette();
    p.setColor(QPalette::WindowText,
               QColor(255, 96, 0)); // seen on white, on the kinds' colours and on dark blue
    f->setPalette(p);
    // The frame lies over the labels, so without this it would take the presses meant for them.
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->hide();
    return f;
}

void PlaceKeyFrame(QFrame* frame, QRect around) {
    if (around.isEmpty()) {
        frame->hide();
        return;
    }
    frame->setGeometry(around.adjusted(-1, -1, 1, 1));
    frame->show();
    frame->raise();
}

QFont FittingFont(QFont font, const QString& text, QSize room, int points, int smallest) {
    const QStringList lines = text.split('\n');
    // Tries each size downwards and stops at the first that fits. If none does, the font ends at
    // the smallest size and the text may overrun. When points is already below smallest, the loop
    // does not run and the font comes back unchanged.
    for (int pt = points; pt >= smallest; --pt) {
        font.setPointSize(pt);
        const QFontMetrics m(font);
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, m.horizontalAdvance(line));
        if (widest <= room.width() && m.height() * lines.size() <= room.height() + m.leading())
            break;
    }
    return font;
}

QRect FitLabel::TextRect() const {
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // A negative indent is QLabel's default: with a frame, it means half the width of an x.
    // Repeating that rule keeps the caption where QLabel itself would draw it.
    int indent = this->indent();
    if (indent < 0 && frameWidth() > 0)
        indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        if (alignment() & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        else if (alignment() & Qt::AlignRight)
            r.setRight(r.right() - indent);
    }
    return r;
}

QFont FitLabel::ShownFont() const {
    // A pixel to spare at the end, so that the last character never touches
    // the frame.
    const QRect r = TextRect();
    return FittingFont(font(), text(), QSize(r.width() - 1, r.height()), font().pointSize(), 6);
}

void FitLabel::paintEvent(QPaintEvent* event) {
    // Calls QFrame and not QLabel, which would draw the caption a second time in the unshrunk
    // font.
    QFrame::paintEvent(event); // the frame; the background is the palette's
    QPainter p(this);
    p.setFont(ShownFont());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(TextRect(), static_cast<int>(alignment()), text());
}

CardFace::CardFace(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 168);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CardFace::ShowCard(const CardPlace& place) {
    // The same place is skipped only if it names no picture or the picture is loaded. A picture
    // that failed to load is tried again on the next call.
    if (place == Place && (place.Picture.empty() || !Picture.isNull()))
        return;
    Place = place;
    // Cleared first, so that a card without a picture, or with one that fails to load, does not
    // keep the previous card's image.
    Picture = QPixmap();
    if (!place.Picture.empty())
        Picture.load(QString::fromStdString(place.Picture));
    update();
}

void CardFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The card at the proportions of a playing card, centred.
    const QSizeF card = QSizeF(5, 7).scaled(QSizeF(size()) - QSizeF(4, 4), Qt::KeepAspectRatio);
    // At the size hint of 164 by 228, two pixels stay free on each side and the card is 160 by
    // 224, exactly 5 to 7.
    const QRectF r(QPointF((width() - card.width()) / 2, (height() - card.height()) / 2), card);

    if (!Picture.isNull()) {
        const QPixmap scaled =
            Picture.scaled(r.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap(QPointF(r.center().x() - scaled.width() / 2.0, r.center().y() - scaled.height() / 2.0),
                     scaled);
        return;
    }

    QPainterPath outline;
    outline.addRoundedRect(r, 8, 8);
    if (Place.Card == 0) {
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
        p.drawPath(outline);
        return;
    }
    p.fillPath(outline, ToQColor(Place.Back));
    p.setPen(QPen(ToQColor(Place.Back).darker(160), 2));
    p.drawPath(outline);

    // The name, as large as it fits in the upper part of the face.
    QFont f = font();
    f.setBold(true);
    const QRectF text = r.adjusted(8, 12, -8, -r.height() / 3);
    const QString name = QString::fromStdString(Place.Name);
    // Measures the wrapped name from 16 points down; a name that never fits is drawn at 7.
    for (int pt = 16; pt >= 7; --pt) {
        f.setPointSize(pt);
        const QRectF need = QFontMetricsF(f).boundingRect(text, Qt::TextWordWrap | Qt::AlignHCenter, name);
        if (need.height() <= text.height() && need.width() <= text.width())
            break;
    }
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(text, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, name);
}

} // namespace kestrum
