/*
 * Paints a board-game card into an image with Qt drawing calls: card 0 as the shared back, any
 * other number as a face built from its record. A face goes on in layers, from the body, name
 * plate and picture window to the emblem, cost, uses, foot line and two lines of text, and later
 * layers overlap earlier ones. The emblem is looked up by card number in a table whose entry names
 * a motif and its parameters, and one large switch turns that into small parametric shapes. The
 * font family is the one piece of shared mutable state, so the font must be loaded before the
 * first picture is painted.
 */
#include "card_painter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace kestrum::cardart {

namespace {

// The family CardFont asks for, replaced by LoadCardFont when that succeeds. Until then the name
// here must match an installed font, or Qt picks a substitute with other glyph widths, which
// changes the name plate's size search, the chip widths and the place where the card text breaks.
QString g_family = QStringLiteral("IPAPGothic");

// Bridges the game's own colour type to Qt's. No alpha is passed, so the result is opaque; a
// component outside 0 to 255 would give an invalid QColor.
QColor Qc(Color c) {
    return QColor(c.R, c.G, c.B);
}

// Large glyphs are filled as outlines by Qt's painter, and those do not come
// out the same pixel for pixel each time; glyphs up to this size are drawn
// from the glyph cache, so a picture painted again is the same picture.
constexpr int LargestLetter = 56;

// Takes the size in pixels, not points, so the layout doesn't depend on the screen's resolution.
// Requests above LargestLetter are cut down without notice: a glyph asked for at 76 pixels comes
// out at 56. Many callers truncate a computed size to int, so very small shapes must still leave
// at least 1 pixel.
QFont CardFont(int pixelSize, bool bold = true, bool italic = false) {
    QFont f(g_family);
    f.setPixelSize(std::min(pixelSize, LargestLetter));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// ---------------------------------------------------------------- layout

constexpr QRect PlateRect(8, 9, 144, 26);
// Integer edges differ from floating ones here: QRect::right() is 13 + 134 - 1 = 146 and bottom()
// is 158, while QRectF(ArtRect) ends at 147 and 159. PaintFace places the uses tag and the text
// from the integer edges, and DrawEmblem works with the floating rectangle.
constexpr QRect ArtRect(13, 41, 134, 118);
// The top edge also bounds the card text: PaintFace gives it 195 - 158 - 7 = 30 pixels, two lines
// of 15. Moving this rectangle or ArtRect changes that room.
constexpr QRect FootRect(10, 195, 140, 20);

// ---------------------------------------------------------------- small shapes

void DrawCentredText(QPainter& p, const QRectF& r, const QString& text, const QFont& f, const QColor& c) {
    // There is no save and restore here, so the font and pen stay changed on return. Callers that
    // go on drawing lines either restore the painter themselves or set a new pen first.
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// Text with a dark outline, for numbers drawn over pictures. The outline is
// the text drawn around itself in twelve directions: glyphs drawn as text come
// out the same every time, where text turned into paths does not.
void DrawOutlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& f, const QColor& fill,
                      const QColor& outline, qreal width = 3) {
    p.save();
    p.setFont(f);
    p.setPen(outline);
    // Each copy is shifted by half the outline width plus a quarter pixel: 1.75 pixels for the
    // default width of 3.
    const qreal d = width / 2 + 0.25;
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(30.0 * i);
        p.drawText(r.translated(d * std::cos(a), d * std::sin(a)), Qt::AlignCenter, text);
    }
    // The filled text has to come last. The twelve shifted copies cover the middle as well, and
    // this pass hides them there so that they show just as a rim.
    p.setPen(fill);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

// Pip positions of a six-sided face, in units of the face (0..1).
QList<QPointF> Pips(int n) {
    // Columns and rows sit at a quarter, half and three quarters of the face, with y growing
    // downward. DrawDieFace scales these by the face's width and height, so the pattern follows a
    // face that isn't square. A count outside 1 to 6 gives an empty list and so a blank face.
    const qreal a = 0.25, m = 0.5, b = 0.75;
    switch (n) {
    case 1:
        return {{m, m}};
    case 2:
        return {{a, a}, {b, b}};
    case 3:
        return {{a, a}, {m, m}, {b, b}};
    case 4:
        return {{a, a}, {b, a}, {a, b}, {b, b}};
    case 5:
        return {{a, a}, {b, a}, {m, m}, {a, b}, {b, b}};
    case 6:
        return {{a, a}, {b, a}, {a, m}, {b, m}, {a, b}, {b, b}};
    default:
        return {};
    }
}

// A die face seen from the front: white rounded square with pips (faces 1..6)
// or with its number (any other face text).
void DrawDieFace(QPainter& p, const QRectF& r, const QString& face, const QColor& body = Qt::white,
                 const QColor& pip = QColor(30, 30, 30)) {
    // An empty string gives a blank face, which other code uses to put its own lettering or a
    // ghost on the die. Pen, brush and font changes are undone at the end, so calls can be chained
    // freely.
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, body.lighter(108));
    g.setColorAt(1, body.darker(112));
    p.setPen(QPen(QColor(40, 40, 40), std::max<qreal>(1.2, r.width() / 28)));
    p.setBrush(g);
    p.drawRoundedRect(r, r.width() * 0.18, r.width() * 0.18);
    // Pips are for a single digit from 1 to 6. The length test keeps a text such as "06" from
    // turning into pips although it parses as 6; "8", "1/8" and "?" go to the lettering branch.
    bool ok = false;
    const int n = face.toInt(&ok);
    if (ok && n >= 1 && n <= 6 && face.size() == 1) {
        const qreal rad = r.width() * (n == 1 ? 0.12 : 0.09);
        p.setPen(Qt::NoPen);
        // The single pip is larger and red, as on Japanese dice, but just while the caller keeps
        // the default pip colour. A die with its own pip colour, such as the purple one of a
        // cursed die, keeps it for the 1 too.
        p.setBrush(n == 1 && pip == QColor(30, 30, 30) ? QColor(200, 20, 30) : pip);
        for (const QPointF& q : Pips(n))
            p.drawEllipse(QPointF(r.left() + q.x() * r.width(), r.top() + q.y() * r.height()), rad, rad);
    } else if (!face.isEmpty()) {
        // Longer texts get smaller letters so that they fit the face. On the 62 pixel face "?" is
        // 62 * 0.62 = 38 pixels high, and "1/8" is 62 * 0.36 = 22. Three characters or more share
        // the last factor, and nothing is measured.
        const int px = int(r.height() * (face.size() <= 1 ? 0.62 : face.size() == 2 ? 0.5 : 0.36));
        DrawCentredText(p, r, face, CardFont(px), pip);
    }
    p.restore();
}

// A die drawn as a little cube in perspective, the front face showing `face`.
void DrawCube(QPainter& p, const QPointF& c, qreal size, const QString& face, const QColor& body = Qt::white,
              const QColor& pip = QColor(30, 30, 30)) {
    // The depth of the cube is 0.22 of its edge. The front square is moved half of that left and
    // down, so front, top and side together are centred on c: for size 58 the depth is 12.76 and
    // the drawing reaches 35.38 pixels to each side.
    const qreal d = size * 0.22;
    const QRectF front(c.x() - size / 2 - d / 2, c.y() - size / 2 + d / 2, size, size);
    p.save();
    p.setPen(QPen(QColor(40, 40, 40), std::max<qreal>(1.2, size / 28)));
    QPolygonF top{front.topLeft(), front.topLeft() + QPointF(d, -d), front.topRight() + QPointF(d, -d),
                  front.topRight()};
    QPolygonF side{front.topRight(), front.topRight() + QPointF(d, -d), front.bottomRight() + QPointF(d, -d),
                   front.bottomRight()};
    p.setBrush(body.darker(118));
    p.drawPolygon(top);
    p.setBrush(body.darker(140));
    p.drawPolygon(side);
    p.restore();
    // The front goes on after the two slanted faces, so its rounded border lies over the shared
    // edges. The top is darkened less than the side, which suggests light from above.
    DrawDieFace(p, front, face, body, pip);
}

// Angles are turned into screen coordinates where y grows downward, so corners run clockwise as
// drawn. A start of -90 puts the first corner at the top: n = 3 gives corners at -90, 30 and 150
// degrees. DrawTrinity relies on that order when it pairs corners with colours.
QPolygonF RegularPolygon(const QPointF& c, qreal radius, int n, qreal startDeg) {
    QPolygonF poly;
    for (int i = 0; i < n; ++i) {
        const qreal a = qDegreesToRadians(startDeg + 360.0 * i / n);
        poly << QPointF(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
    }
    return poly;
}

// A filled arrow with its tip exactly at `to`. The shaft is `width` across, the head 3 times that
// across and 2.2 times that long. The distance must exceed the head's length, or the head's base
// falls behind `from`: at width 12 the head takes 26.4 pixels, so the 28 pixel arrow of the U-turn
// has barely any shaft left.
void DrawArrow(QPainter& p, const QPointF& from, const QPointF& to, qreal width, const QColor& c) {
    const qreal head = width * 2.2;
    // The line runs from the tip backwards, so cutting it to the head's length makes its far end
    // the point where shaft and head meet.
    QLineF back(to, from);
    back.setLength(head);
    const QPointF base = back.p2();
    QLineF n = back.normalVector();
    n.setLength(width * 1.5);
    const QPointF off = n.p2() - n.p1();
    p.save();
    p.setPen(QPen(c.darker(160), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF poly;
    QLineF nn = QLineF(from, to).normalVector();
    nn.setLength(width / 2);
    const QPointF w = nn.p2() - nn.p1();
    poly << from + w << base + w << base + off << to << base - off << base - w << from - w;
    p.setBrush(c);
    p.drawPolygon(poly);
    p.restore();
}

// An arc arrow around c from angle a0 sweeping `sweep` degrees (Qt's angles: counter-clockwise).
void DrawArcArrow(QPainter& p, const QPointF& c, qreal r, qreal a0, qreal sweep, qreal width,
                  const QColor& col) {
    // The head is added beyond the end of the sweep, by 1.92 times the line width, so the whole
    // arrow covers a little more than the angle asked for. Arrows that follow each other round a
    // circle need a gap for it.
    p.save();
    QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.setPen(QPen(col, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree.
    p.drawArc(box, int(a0 * 16), int(sweep * 16));
    const qreal a1 = qDegreesToRadians(a0 + sweep);
    // The y term is subtracted because Qt's arc angles run counter-clockwise while screen y grows
    // downward. With a start of 120 and a sweep of -280 the arc ends at -160 degrees, to the left
    // and slightly below the centre.
    const QPointF end(c.x() + r * std::cos(a1), c.y() - r * std::sin(a1));
    // tangent direction of travel
    const qreal dir = sweep >= 0 ? 1 : -1;
    // The derivative of the point on the circle gives the direction of growing angles; a negative
    // sweep flips it, so the head points the way the arc was drawn.
    const QPointF t(-std::sin(a1) * dir, -std::cos(a1) * dir);
    const QPointF nrm(std::cos(a1), -std::sin(a1));
    const qreal h = width * 1.6;
    QPolygonF head{end + t * h * 1.2, end + nrm * h, end - nrm * h};
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawPolygon(head);
    p.restore();
}

// A shield `h` high and 0.82 times as wide. The right half is traced downward and the left half
// back up with mirrored control points, so a change to one side needs the same change on the
// other.
void DrawShield(QPainter& p, const QPointF& c, qreal h, const QColor& col, const QString& text = {}) {
    const qreal w = h * 0.82;
    QPainterPath path;
    path.moveTo(c.x(), c.y() - h / 2);
    path.cubicTo(c.x() + w * 0.25, c.y() - h * 0.42, c.x() + w * 0.4, c.y() - h * 0.42, c.x() + w / 2,
                 c.y() - h * 0.38);
    path.cubicTo(c.x() + w / 2, c.y() + h * 0.05, c.x() + w * 0.3, c.y() + h * 0.35, c.x(), c.y() + h / 2);
    path.cubicTo(c.x() - w * 0.3, c.y() + h * 0.35, c.x() - w / 2, c.y() + h * 0.05, c.x() - w / 2,
                 c.y() - h * 0.38);
    path.cubicTo(c.x() - w * 0.4, c.y() - h * 0.42, c.x() - w * 0.25, c.y() - h * 0.42, c.x(), c.y() - h / 2);
    p.save();
    QLinearGradient g(c.x() - w / 2, c.y() - h / 2, c.x() + w / 2, c.y() + h / 2);
    g.setColorAt(0, col.lighter(150));
    g.setColorAt(1, col.darker(130));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(g);
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.5));
    p.setBrush(Qt::NoBrush);
    // The inner pale line is the same outline shrunk to 80 percent about c. QTransform applies the
    // call written last to a point first: the shield is moved to the origin, scaled, then moved
    // back. Swapping the two moves would shift the line off the shield.
    p.drawPath(QTransform().translate(c.x(), c.y()).scale(0.8, 0.8).translate(-c.x(), -c.y()).map(path));
    p.restore();
    // The lettering comes after the restore and manages its own state. Its size follows the
    // height: 29 pixels for the 82 pixel emblem, while the small badge passes no text.
    if (!text.isEmpty())
        DrawOutlinedText(p, QRectF(c.x() - w / 2, c.y() - h / 2, w, h), text, CardFont(int(h * 0.36)),
                         Qt::white, QColor(30, 30, 30));
}

// A playing card seen from the front, tilted by `deg` around its centre.
void DrawMiniCard(QPainter& p, const QPointF& c, qreal h, qreal deg, const QColor& face,
                  const QString& text = {}) {
    // Width is 0.7 of the height. After the translate and rotate the card is drawn around the
    // origin, so the text turns with the card: a card at 90 degrees shows its number lying on its
    // side.
    const qreal w = h * 0.7;
    p.save();
    p.translate(c);
    p.rotate(deg);
    QRectF r(-w / 2, -h / 2, w, h);
    p.setPen(QPen(QColor(50, 50, 50), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    // Insetting the coloured face by 3 pixels leaves the white rectangle below it visible as the
    // card's margin.
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 3, 3);
    if (!text.isEmpty())
        DrawCentredText(p, r, text, CardFont(int(h * 0.38)), QColor(40, 40, 40));
    p.restore();
}

// Spreads n cards evenly from -30 to 30 degrees: five cards stand at -30, -15, 0, 15 and 30. A
// single card is upright, and the test on n also keeps the division by n - 1 away from zero. With
// n = 0 nothing is drawn.
void DrawCardFan(QPainter& p, const QPointF& c, int n, qreal h, const QColor& face) {
    const qreal spread = n > 1 ? 60.0 / (n - 1) : 0;
    for (int i = 0; i < n; ++i) {
        const qreal deg = n > 1 ? -30 + spread * i : 0;
        const qreal a = qDegreesToRadians(deg);
        // Each card turns about its own centre, so the centres are moved along a flat curve as
        // well. At height 44 the outermost cards sit 9.9 pixels to the side and 0.7 pixels lower
        // than the middle one. Later cards cover earlier ones, so the rightmost lies on top.
        DrawMiniCard(p, c + QPointF(std::sin(a) * h * 0.45, h * 0.12 - std::cos(a) * h * 0.12), h, deg, face);
    }
}

// Counts down so that the card at c is painted last and ends up in front. Each deeper layer is 3
// pixels further right and up, so the pile grows away from c and isn't centred on it.
void DrawStack(QPainter& p, const QPointF& c, qreal h, int layers, const QColor& face) {
    for (int i = layers - 1; i >= 0; --i)
        DrawMiniCard(p, c + QPointF(i * 3, -i * 3), h, 0, face);
}

// Outer and inner corners alternate, the inner at 0.45 of the radius, starting with a point
// straight up. The step is 180 / points degrees, 36 for the usual five. The same shape serves as
// sparkle with four points and as burst with eight or ten.
void DrawStar(QPainter& p, const QPointF& c, qreal r, const QColor& col, int points = 5) {
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const qreal rr = (i % 2 == 0) ? r : r * 0.45;
        const qreal a = qDegreesToRadians(-90 + 180.0 * i / points);
        poly << QPointF(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    }
    p.save();
    QRadialGradient g(c, r);
    g.setColorAt(0, col.lighter(160));
    g.setColorAt(1, col);
    p.setPen(QPen(col.darker(170), 1.5));
    p.setBrush(g);
    p.drawPolygon(poly);
    p.restore();
}

void DrawLightning(QPainter& p, const QPointF& c, qreal h, const QColor& col) {
    // The zigzag is laid out on a grid ten units high, so s is one unit and the bolt reaches from
    // -5 to 5 around c.
    const qreal s = h / 10;
    QPolygonF poly{c + QPointF(1 * s, -5 * s),   c + QPointF(-3 * s, 0.8 * s), c + QPointF(-0.2 * s, 0.8 * s),
                   c + QPointF(-1.5 * s, 5 * s), c + QPointF(3 * s, -1.2 * s), c + QPointF(0.3 * s, -1.2 * s),
                   c + QPointF(2 * s, -5 * s)};
    p.save();
    p.setPen(QPen(col.darker(170), 1.5));
    p.setBrush(col);
    p.drawPolygon(poly);
    p.restore();
}

void DrawFlame(QPainter& p, const QPointF& c, qreal h, const QColor& outer, const QColor& inner) {
    // Builds the outline for one size, so the outer flame and its core share one shape. The core
    // is 0.55 as large and moved down by 0.16 of the height, which puts it in the broad lower
    // part: for a height of 80 it is 44 high and 12.8 lower.
    auto flame = [&](qreal scale) {
        const qreal s = h * scale / 2;
        QPainterPath path;
        path.moveTo(c.x(), c.y() - s);
        path.cubicTo(c.x() + s * 0.2, c.y() - s * 0.4, c.x() + s * 0.85, c.y() - s * 0.1, c.x() + s * 0.7,
                     c.y() + s * 0.45);
        path.cubicTo(c.x() + s * 0.6, c.y() + s * 0.9, c.x() - s * 0.6, c.y() + s * 0.9, c.x() - s * 0.7,
                     c.y() + s * 0.45);
        path.cubicTo(c.x() - s * 0.85, c.y() - s * 0.1, c.x() - s * 0.1, c.y() - s * 0.3, c.x(), c.y() - s);
        return path;
    };
    p.save();
    p.setPen(QPen(outer.darker(150), 1.5));
    p.setBrush(outer);
    p.drawPath(flame(1.0));
    p.setPen(Qt::NoPen);
    p.setBrush(inner);
    p.drawPath(flame(0.55).translated(0, h * 0.16));
    p.restore();
}

// Three rows of four humps at 30, 52 and 74 percent of the rectangle's height, each row darker
// than the one above. The humps have a fixed height: control points 10 pixels up give a crest of
// 7.5 whatever the rectangle, so a low rectangle squeezes the rows together.
void DrawWaves(QPainter& p, const QRectF& r, const QColor& col, bool reversed = false) {
    p.save();
    for (int row = 0; row < 3; ++row) {
        QPainterPath path;
        const qreal y = r.top() + r.height() * (0.3 + row * 0.22);
        path.moveTo(r.left(), y);
        const qreal step = r.width() / 4;
        for (int i = 0; i < 4; ++i) {
            const qreal x = r.left() + i * step;
            path.cubicTo(x + step * 0.3, y - 10, x + step * 0.7, y - 10, x + step, y);
        }
        p.setPen(QPen(col.darker(100 + row * 25), 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    if (reversed)
        DrawArrow(p, r.center() + QPointF(30, 28), r.center() + QPointF(-30, 28), 8, QColor(230, 80, 40));
    p.restore();
}

void DrawMagnifier(QPainter& p, const QPointF& c, qreal r, const QColor& lens) {
    p.save();
    p.setPen(QPen(QColor(90, 60, 30), r * 0.35, Qt::SolidLine, Qt::RoundCap));
    // The handle goes on first. It starts at 0.7 of the radius on both axes, almost exactly on the
    // rim (0.7 times the root of 2 is 0.99), and the thick ring then hides its rounded end.
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.6, r * 1.6));
    p.setPen(QPen(QColor(60, 60, 70), r * 0.22));
    p.setBrush(lens);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.drawArc(QRectF(c.x() - r * 0.6, c.y() - r * 0.6, r * 1.2, r * 1.2), 100 * 16, 60 * 16);
    p.restore();
}

void DrawEye(QPainter& p, const QPointF& c, qreal w, const QColor& iris) {
    QPainterPath path;
    path.moveTo(c.x() - w / 2, c.y());
    // A quadratic curve reaches half way to its control point, so 0.55 of the width here makes
    // each lid 0.275 high and the open eye a little over half as tall as it is wide. The iris,
    // with a radius of 0.17, fits inside.
    path.quadTo(c.x(), c.y() - w * 0.55, c.x() + w / 2, c.y());
    path.quadTo(c.x(), c.y() + w * 0.55, c.x() - w / 2, c.y());
    p.save();
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.setBrush(iris);
    p.drawEllipse(c, w * 0.17, w * 0.17);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(c, w * 0.07, w * 0.07);
    p.restore();
}

void DrawClock(QPainter& p, const QPointF& c, qreal r) {
    p.save();
    p.setPen(QPen(QColor(80, 60, 20), 3));
    p.setBrush(QColor(255, 250, 230));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    // Twelve hour marks, 30 degrees apart, run from 0.8 to 0.92 of the radius and stop short of
    // the rim. The hands are fixed and show no real time.
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(30.0 * i);
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.8,
                   c + QPointF(std::cos(a), std::sin(a)) * r * 0.92);
    }
    p.setPen(QPen(QColor(30, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -r * 0.6));
    p.drawLine(c, c + QPointF(r * 0.45, r * 0.2));
    p.restore();
}

void DrawTrash(QPainter& p, const QPointF& c, qreal h) {
    const qreal w = h * 0.7;
    p.save();
    p.setPen(QPen(QColor(50, 50, 50), 2));
    // Both ends of the gradient have the same y, so it shades from left to right alone, like light
    // on a round can. Lid and handle use the same brush and stay in tone with the body.
    QLinearGradient g(c.x() - w / 2, 0, c.x() + w / 2, 0);
    g.setColorAt(0, QColor(170, 170, 180));
    g.setColorAt(1, QColor(110, 110, 120));
    p.setBrush(g);
    QPolygonF body{c + QPointF(-w / 2, -h * 0.3), c + QPointF(w / 2, -h * 0.3), c + QPointF(w * 0.4, h / 2),
                   c + QPointF(-w * 0.4, h / 2)};
    p.drawPolygon(body);
    p.drawRoundedRect(QRectF(c.x() - w * 0.6, c.y() - h * 0.42, w * 1.2, h * 0.12), 2, 2);
    p.drawRect(QRectF(c.x() - w * 0.15, c.y() - h / 2, w * 0.3, h * 0.08));
    for (int i = -1; i <= 1; ++i)
        p.drawLine(c + QPointF(i * w * 0.2, -h * 0.18), c + QPointF(i * w * 0.17, h * 0.4));
    p.restore();
}

void DrawBomb(QPainter& p, const QPointF& c, qreal r) {
    p.save();
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
    g.setColorAt(0, QColor(110, 110, 120));
    g.setColorAt(1, QColor(20, 20, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(c.x() + r * 0.4, c.y() - r * 1.05, r * 0.4, r * 0.35));
    p.setPen(QPen(QColor(150, 110, 60), 2.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath fuse;
    fuse.moveTo(c + QPointF(r * 0.6, -r * 1.05));
    fuse.quadTo(c + QPointF(r * 0.9, -r * 1.6), c + QPointF(r * 1.3, -r * 1.3));
    p.drawPath(fuse);
    p.restore();
    // The spark sits at the end of the fuse, near (1.3 r, -1.3 r). The drawing therefore reaches
    // well above and to the right of the circle of radius r, and callers place the centre a little
    // low and left to make up for it.
    DrawStar(p, c + QPointF(r * 1.35, -r * 1.35), r * 0.38, QColor(255, 200, 0), 8);
}

void DrawPit(QPainter& p, const QPointF& c, qreal w) {
    p.save();
    // The gradient is round but the ellipse is flat. Its vertical radius of 0.22 w is 0.44 of the
    // gradient's radius, so the pale rim colour appears at the left and right ends, while top and
    // bottom stay dark.
    QRadialGradient g(c, w / 2);
    g.setColorAt(0, QColor(10, 5, 0));
    g.setColorAt(0.7, QColor(60, 35, 10));
    g.setColorAt(1, QColor(140, 100, 50));
    p.setPen(QPen(QColor(90, 60, 20), 2));
    p.setBrush(g);
    p.drawEllipse(c, w / 2, w * 0.22);
    p.restore();
}

void DrawMountain(QPainter& p, const QPointF& c, qreal w) {
    p.save();
    p.setPen(QPen(QColor(60, 50, 40), 2));
    p.setBrush(QColor(140, 120, 100));
    p.drawPolygon(QPolygonF{c + QPointF(-w / 2, w * 0.3), c + QPointF(-w * 0.1, -w * 0.35),
                            c + QPointF(w * 0.12, -w * 0.05), c + QPointF(w * 0.25, -w * 0.2),
                            c + QPointF(w / 2, w * 0.3)});
    // The second polygon shares the main peak and stays inside the outline of the first. It serves
    // as the shaded flank, so a change to the peak must be made in both.
    p.setBrush(QColor(110, 95, 80));
    p.drawPolygon(QPolygonF{c + QPointF(-w * 0.1, -w * 0.35), c + QPointF(-w * 0.02, w * 0.3),
                            c + QPointF(-w * 0.3, w * 0.3)});
    p.restore();
}

void DrawFolder(QPainter& p, const QPointF& c, qreal w, const QString& text) {
    const qreal h = w * 0.7;
    p.save();
    p.setPen(QPen(QColor(120, 90, 20), 2));
    p.setBrush(QColor(240, 200, 90));
    // The tab is painted before the body: it starts 8 pixels above it and is 14 high, so the body
    // hides its lower 6 pixels and its rounded bottom corners.
    p.drawRoundedRect(QRectF(c.x() - w / 2, c.y() - h / 2 - 8, w * 0.4, 14), 3, 3);
    p.drawRoundedRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), 4, 4);
    p.restore();
    DrawOutlinedText(p, QRectF(c.x() - w / 2, c.y() - h / 2, w, h), text, CardFont(int(h * 0.5)), Qt::white,
                     QColor(150, 90, 0));
}

void DrawDoor(QPainter& p, const QPointF& c, qreal h) {
    const qreal w = h * 0.55;
    p.save();
    p.setPen(QPen(QColor(60, 40, 20), 2));
    p.setBrush(QColor(20, 20, 30));
    // The dark opening is drawn in full first; the leaf then covers part of it with its free edge
    // longer than the hinge side, which makes it look swung open. The strip left dark on the right
    // is where the arrow starts.
    p.drawRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h));
    p.setBrush(QColor(160, 100, 50));
    p.drawPolygon(QPolygonF{c + QPointF(-w / 2, -h / 2), c + QPointF(w * 0.1, -h * 0.4),
                            c + QPointF(w * 0.1, h * 0.55), c + QPointF(-w / 2, h / 2)});
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(c + QPointF(-w * 0.05, 0), 2.5, 2.5);
    p.restore();
    DrawArrow(p, c + QPointF(w * 0.1, h * 0.1), c + QPointF(w * 1.25, h * 0.1), 7, QColor(40, 170, 60));
}

void DrawCoin(QPainter& p, const QPointF& c, qreal r, const QString& text) {
    p.save();
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    g.setColorAt(0, QColor(255, 245, 170));
    g.setColorAt(1, QColor(200, 150, 20));
    p.setPen(QPen(QColor(140, 100, 10), 2));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.8, r * 0.8);
    p.restore();
    // The letter's height equals the coin's radius, which keeps it inside the inner ring at 0.8 of
    // the radius.
    DrawCentredText(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), text, CardFont(int(r * 1.0)),
                    QColor(140, 90, 0));
}

void DrawFlask(QPainter& p, const QPointF& c, qreal h, const QColor& liquid, bool cracked) {
    const qreal w = h * 0.8;
    QPainterPath path;
    path.moveTo(c.x() - w * 0.12, c.y() - h / 2);
    path.lineTo(c.x() - w * 0.12, c.y() - h * 0.1);
    path.lineTo(c.x() - w / 2, c.y() + h * 0.42);
    path.quadTo(c.x() - w / 2, c.y() + h / 2, c.x() - w * 0.42, c.y() + h / 2);
    path.lineTo(c.x() + w * 0.42, c.y() + h / 2);
    path.quadTo(c.x() + w / 2, c.y() + h / 2, c.x() + w / 2, c.y() + h * 0.42);
    path.lineTo(c.x() + w * 0.12, c.y() - h * 0.1);
    path.lineTo(c.x() + w * 0.12, c.y() - h / 2);
    // The outline has to be closed, since it is used twice: as the glass that is filled and as the
    // clip for the liquid.
    path.closeSubpath();
    p.save();
    p.setPen(QPen(QColor(60, 60, 80), 2));
    p.setBrush(QColor(235, 245, 255));
    p.drawPath(path);
    // Clipping lets a plain rectangle stand for the liquid: it reaches past the flask and is cut
    // to the glass. This clip replaces the one already set on the painter, so the picture window's
    // own clip is in force again only after the restore at the end.
    p.setClipPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(liquid);
    p.drawRect(QRectF(c.x() - w / 2, c.y() + h * 0.12, w, h));
    // The crack is drawn with clipping off, and its points lie inside the glass. It must come
    // after the liquid, which would otherwise cover its lower part.
    p.setClipping(false);
    if (cracked) {
        p.setPen(QPen(QColor(30, 30, 30), 1.8));
        p.drawPolyline(QPolygonF{c + QPointF(-w * 0.3, h * 0.05), c + QPointF(-w * 0.1, h * 0.2),
                                 c + QPointF(-w * 0.2, h * 0.3), c + QPointF(w * 0.05, h * 0.45)});
    }
    p.restore();
}

void DrawTicket(QPainter& p, const QPointF& c, qreal w, const QString& text, const QColor& col) {
    const qreal h = w * 0.5;
    QPainterPath path;
    path.addRoundedRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), 4, 4);
    QPainterPath notch;
    notch.addEllipse(QPointF(c.x() - w / 2, c.y()), h * 0.18, h * 0.18);
    notch.addEllipse(QPointF(c.x() + w / 2, c.y()), h * 0.18, h * 0.18);
    // The half circles are cut out of the outline itself instead of being painted over, so the
    // background shows through them and the border follows the notches.
    path = path.subtracted(notch);
    p.save();
    p.setPen(QPen(col.darker(160), 2));
    p.setBrush(col);
    p.drawPath(path);
    p.setPen(QPen(col.darker(160), 1, Qt::DashLine));
    p.drawLine(QPointF(c.x() + w * 0.22, c.y() - h / 2 + 3), QPointF(c.x() + w * 0.22, c.y() + h / 2 - 3));
    p.restore();
    // The text is centred on the larger part of the ticket. That part runs from the left edge to
    // the dashed line, 0.5 + 0.22 = 0.72 of the width, so the two numbers have to change together.
    DrawCentredText(p, QRectF(c.x() - w / 2, c.y() - h / 2, w * 0.72, h), text, CardFont(int(h * 0.45)),
                    col.darker(220));
}

void DrawRadar(QPainter& p, const QPointF& c, qreal r) {
    p.save();
    p.setPen(QPen(QColor(0, 120, 0), 1.5));
    p.setBrush(QColor(10, 40, 10));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.66, r * 0.66);
    p.drawEllipse(c, r * 0.33, r * 0.33);
    p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
    p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
    // A conical gradient runs counter-clockwise from its start angle. It fades from green to
    // nothing over the first quarter turn, from 45 to 135 degrees, and is clear for the rest;
    // without the stop at 0.25 the trail would fade around the whole circle.
    QConicalGradient sweep(c, 45);
    sweep.setColorAt(0, QColor(80, 255, 80, 200));
    sweep.setColorAt(0.25, QColor(80, 255, 80, 0));
    sweep.setColorAt(1, QColor(80, 255, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sweep);
    p.drawEllipse(c, r, r);
    p.restore();
}

// Laid out on a grid of ten units to the height, with the fingers up. For a hand pointing down the
// whole grid is turned by 180 degrees rather than flipped, so the thumb changes sides.
void DrawHand(QPainter& p, const QPointF& c, qreal h, const QColor& col, bool down) {
    p.save();
    p.translate(c);
    if (down)
        p.rotate(180);
    const qreal s = h / 10;
    p.setPen(QPen(col.darker(170), 1.5));
    p.setBrush(col);
    // palm
    p.drawRoundedRect(QRectF(-2.6 * s, -0.5 * s, 5.2 * s, 5 * s), 1.5 * s, 1.5 * s);
    // fingers
    const qreal fx[4] = {-2.6, -1.3, 0.0, 1.3};
    const qreal fl[4] = {3.4, 4.4, 4.6, 3.8};
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(fx[i] * s, (-0.5 - fl[i]) * s, 1.3 * s, (fl[i] + 1) * s), 0.6 * s, 0.6 * s);
    // thumb
    p.save();
    p.translate(2.6 * s, 1.5 * s);
    p.rotate(-35);
    p.drawRoundedRect(QRectF(-0.6 * s, -3.2 * s, 1.4 * s, 3.6 * s), 0.7 * s, 0.7 * s);
    p.restore();
    p.restore();
}

// Starts at the lower point and goes up the left side and down the right with mirrored control
// points, so the two curves must be changed together.
void DrawHeart(QPainter& p, const QPointF& c, qreal w, const QColor& col) {
    QPainterPath path;
    path.moveTo(c.x(), c.y() + w * 0.4);
    path.cubicTo(c.x() - w * 0.6, c.y(), c.x() - w * 0.45, c.y() - w * 0.5, c.x(), c.y() - w * 0.2);
    path.cubicTo(c.x() + w * 0.45, c.y() - w * 0.5, c.x() + w * 0.6, c.y(), c.x(), c.y() + w * 0.4);
    p.save();
    QRadialGradient g(c - QPointF(w * 0.15, w * 0.15), w * 0.6);
    g.setColorAt(0, col.lighter(150));
    g.setColorAt(1, col);
    p.setPen(QPen(col.darker(160), 1.5));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

void DrawDrops(QPainter& p, const QPointF& c, qreal h) {
    // Draws one drop with the pen and brush current at the time of the call, so the blue has to be
    // set again after the shower head is painted.
    auto drop = [&](QPointF at, qreal s) {
        QPainterPath path;
        path.moveTo(at.x(), at.y() - s);
        path.cubicTo(at.x() + s * 0.2, at.y() - s * 0.5, at.x() + s * 0.6, at.y(), at.x() + s * 0.6,
                     at.y() + s * 0.3);
        path.cubicTo(at.x() + s * 0.6, at.y() + s * 0.7, at.x() - s * 0.6, at.y() + s * 0.7, at.x() - s * 0.6,
                     at.y() + s * 0.3);
        path.cubicTo(at.x() - s * 0.6, at.y(), at.x() - s * 0.2, at.y() - s * 0.5, at.x(), at.y() - s);
        p.drawPath(path);
    };
    p.save();
    p.setPen(QPen(QColor(20, 80, 160), 1.5));
    p.setBrush(QColor(100, 180, 255));
    // the shower head
    p.setBrush(QColor(180, 180, 190));
    // A chord from 0 to 180 degrees is the upper half of the ellipse, so the head is a dome 0.2 h
    // high with its flat side facing the drops.
    p.drawChord(QRectF(c.x() - h * 0.35, c.y() - h * 0.62, h * 0.7, h * 0.4), 0, 180 * 16);
    p.setBrush(QColor(100, 180, 255));
    drop(c + QPointF(-h * 0.25, h * 0.0), h * 0.16);
    drop(c + QPointF(0, h * 0.15), h * 0.16);
    drop(c + QPointF(h * 0.25, h * 0.0), h * 0.16);
    drop(c + QPointF(-h * 0.12, h * 0.38), h * 0.14);
    drop(c + QPointF(h * 0.14, h * 0.38), h * 0.14);
    p.restore();
}

void DrawLotus(QPainter& p, const QPointF& c, qreal w, const QColor& col) {
    p.save();
    p.setPen(QPen(col.darker(200), 1.2));
    // Five petals turn about a common foot at -56, -28, 0, 28 and 56 degrees. Each is painted in
    // its own rotated frame, upright from the origin, so its gradient runs from foot to tip along
    // the petal. Later petals overlap those to their left.
    for (int i = -2; i <= 2; ++i) {
        p.save();
        p.translate(c + QPointF(0, w * 0.2));
        p.rotate(i * 28);
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.quadTo(w * 0.16, -w * 0.3, 0, -w * 0.55);
        petal.quadTo(-w * 0.16, -w * 0.3, 0, 0);
        QLinearGradient g(0, 0, 0, -w * 0.55);
        g.setColorAt(0, col.darker(130));
        g.setColorAt(1, col.lighter(170));
        p.setBrush(g);
        p.drawPath(petal);
        p.restore();
    }
    // The leaf goes on after the petals and covers the point where their feet meet.
    p.setBrush(QColor(40, 90, 40));
    p.drawEllipse(c + QPointF(0, w * 0.26), w * 0.42, w * 0.09);
    p.restore();
}

void DrawCake(QPainter& p, const QPointF& c, qreal w) {
    p.save();
    p.setPen(QPen(QColor(120, 70, 40), 1.5));
    p.setBrush(QColor(250, 230, 200));
    p.drawRect(QRectF(c.x() - w / 2, c.y() - w * 0.1, w, w * 0.42));
    p.setBrush(QColor(255, 170, 190));
    p.drawRect(QRectF(c.x() - w / 2, c.y() + w * 0.05, w, w * 0.08));
    p.setBrush(Qt::white);
    // The icing is 2 pixels wider than the cake on each side and overlaps its top edge, so it has
    // to follow the sponge and the pink layer.
    p.drawRoundedRect(QRectF(c.x() - w / 2 - 2, c.y() - w * 0.18, w + 4, w * 0.12), 4, 4);
    p.setBrush(QColor(220, 30, 50));
    p.drawEllipse(c + QPointF(0, -w * 0.28), w * 0.1, w * 0.1);
    p.setPen(QPen(QColor(40, 120, 40), 1.5));
    p.drawLine(c + QPointF(0, -w * 0.36), c + QPointF(w * 0.06, -w * 0.46));
    p.restore();
}

// Sizes the letter from the rectangle's height and takes a dark shade of the same colour as its
// outline. CardFont's limit applies: a height of 80 at scale 0.95 asks for 76 pixels and gets 56,
// so enlarging the rectangle further has no effect.
void DrawGlyph(QPainter& p, const QRectF& r, const QString& glyph, const QColor& col, qreal scale = 0.62) {
    DrawOutlinedText(p, r, glyph, CardFont(int(r.height() * scale)), col, col.darker(250), 3);
}

// `tip` is the point that touches the ground; the round head is centred 0.68 h above it.
void DrawPin(QPainter& p, const QPointF& tip, qreal h, const QColor& col) {
    QPainterPath path;
    const qreal r = h * 0.28;
    const QPointF c = tip - QPointF(0, h * 0.68);
    path.moveTo(tip);
    path.lineTo(c + QPointF(-r * 0.85, r * 0.5));
    // The arc starts at 210 degrees, lower left, close to where the straight side arrives, and
    // sweeps 240 degrees clockwise over the top to -30, lower right. Closing the path then draws
    // the other side back to the tip.
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 210, -240);
    path.closeSubpath();
    p.save();
    p.setPen(QPen(col.darker(170), 1.5));
    p.setBrush(col);
    p.drawPath(path);
    p.setBrush(Qt::white);
    p.drawEllipse(c, r * 0.4, r * 0.4);
    p.restore();
}

// `base` is the foot of the pole and the cloth flies to the right, so callers start left of the
// centre to balance the picture.
void DrawFlag(QPainter& p, const QPointF& base, qreal h) {
    p.save();
    p.setPen(QPen(QColor(70, 50, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, base - QPointF(0, h));
    p.setPen(QPen(QColor(150, 0, 0), 1.5));
    p.setBrush(QColor(230, 40, 40));
    QPainterPath flag;
    flag.moveTo(base - QPointF(0, h));
    flag.cubicTo(base + QPointF(h * 0.25, -h * 1.05), base + QPointF(h * 0.35, -h * 0.75),
                 base + QPointF(h * 0.6, -h * 0.85));
    flag.lineTo(base + QPointF(h * 0.6, -h * 0.5));
    flag.cubicTo(base + QPointF(h * 0.35, -h * 0.4), base + QPointF(h * 0.25, -h * 0.7),
                 base - QPointF(0, h * 0.55));
    flag.closeSubpath();
    p.drawPath(flag);
    p.restore();
}

// The inside holds four cells, so `filled` should stay between 0 and 4; a fifth would be drawn
// past the case. At width 86 each cell takes (86 - 8) / 4 = 19.5 pixels, 2 of them gap.
void DrawBattery(QPainter& p, const QPointF& c, qreal w, int filled) {
    const qreal h = w * 0.5;
    p.save();
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), 4, 4);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(c.x() + w / 2, c.y() - h * 0.2, w * 0.08, h * 0.4));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < filled; ++i) {
        // The hue falls from 100 for the first cell to 40 for the fourth, from green towards
        // orange.
        p.setBrush(QColor::fromHsv(100 - i * 20, 220, 230));
        p.drawRect(QRectF(c.x() - w / 2 + 4 + i * (w - 8) / 4, c.y() - h / 2 + 4, (w - 8) / 4 - 2, h - 8));
    }
    p.restore();
    DrawLightning(p, c, h * 0.9, QColor(255, 220, 0));
}

void DrawSPOrb(QPainter& p, const QPointF& c, qreal r, const QString& text) {
    p.save();
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    g.setColorAt(0, QColor(220, 250, 255));
    g.setColorAt(0.5, QColor(60, 160, 255));
    g.setColorAt(1, QColor(10, 40, 150));
    p.setPen(QPen(QColor(10, 30, 100), 1.5));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.restore();
    // "SP" keeps its place in the upper half even without a second text, so the small orb drawn
    // with an empty string shows the same lettering as the large one. Both sizes follow the
    // radius: 28 and 23 pixels at r = 38.
    DrawOutlinedText(p, QRectF(c.x() - r, c.y() - r * 0.9, 2 * r, r * 1.1), QStringLiteral("SP"),
                     CardFont(int(r * 0.75)), Qt::white, QColor(10, 30, 100));
    if (!text.isEmpty())
        DrawOutlinedText(p, QRectF(c.x() - r, c.y() + r * 0.05, 2 * r, r * 0.8), text,
                         CardFont(int(r * 0.62)), QColor(255, 240, 120), QColor(10, 30, 100));
}

void DrawBan(QPainter& p, const QPointF& c, qreal r) {
    p.save();
    p.setPen(QPen(QColor(220, 20, 30, 220), r * 0.18));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    // The bar ends at 0.7 of the radius on both axes, which is 0.99 of it along the diagonal, so
    // its ends meet the ring.
    p.drawLine(c + QPointF(-r * 0.7, -r * 0.7), c + QPointF(r * 0.7, r * 0.7));
    p.restore();
}

void DrawTrinity(QPainter& p, const QPointF& c, qreal r) {
    p.save();
    // The corners come back as top, lower right, lower left, and the loop below gives them red,
    // blue and yellow in that order.
    const QPolygonF tri = RegularPolygon(c, r, 3, -90);
    p.setPen(QPen(QColor(180, 140, 20), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(tri);
    const QColor cols[3] = {QColor(255, 80, 80), QColor(80, 160, 255), QColor(255, 210, 40)};
    for (int i = 0; i < 3; ++i) {
        QRadialGradient g(tri[i], r * 0.32);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, cols[i]);
        p.setPen(QPen(cols[i].darker(170), 1.5));
        p.setBrush(g);
        p.drawEllipse(tri[i], r * 0.3, r * 0.3);
    }
    p.restore();
    DrawGlyph(p, QRectF(c.x() - 20, c.y() - 14, 40, 36), QStringLiteral("神"), QColor(255, 230, 120), 0.7);
}

void DrawJoker(QPainter& p, const QPointF& c, qreal h) {
    p.save();
    // the jester's hat: three points with bells
    const QColor cols[3] = {QColor(220, 40, 60), QColor(40, 100, 220), QColor(240, 190, 20)};
    const QPointF tips[3] = {c + QPointF(-h * 0.45, -h * 0.2), c + QPointF(0, -h * 0.5),
                             c + QPointF(h * 0.45, -h * 0.2)};
    for (int i = 0; i < 3; ++i) {
        QPainterPath path;
        // The three horns stand side by side on a base 0.6 h wide, each 0.2 h of it. The second
        // control point bends less than the first, which gives each horn its thickness.
        path.moveTo(c + QPointF(-h * 0.3 + i * h * 0.2, h * 0.05));
        path.quadTo(c + QPointF((i - 1) * h * 0.15, -h * 0.2), tips[i]);
        path.quadTo(c + QPointF((i - 1) * h * 0.05, -h * 0.1), c + QPointF(-h * 0.1 + i * h * 0.2, h * 0.05));
        path.closeSubpath();
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(cols[i]);
        p.drawPath(path);
        p.setBrush(QColor(255, 230, 90));
        p.drawEllipse(tips[i], h * 0.06, h * 0.06);
    }
    // The face follows the hat and reaches slightly above the hat's lower edge, so it covers the
    // seam.
    p.setBrush(QColor(255, 225, 200));
    p.drawEllipse(c + QPointF(0, h * 0.22), h * 0.2, h * 0.2);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(c + QPointF(-h * 0.07, h * 0.18), h * 0.025, h * 0.025);
    p.drawEllipse(c + QPointF(h * 0.07, h * 0.18), h * 0.025, h * 0.025);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(180, 20, 40), 2));
    p.drawArc(QRectF(c.x() - h * 0.1, c.y() + h * 0.18, h * 0.2, h * 0.12), 200 * 16, 140 * 16);
    p.restore();
}

void DrawBulb(QPainter& p, const QPointF& c, qreal h) {
    p.save();
    for (int i = 0; i < 8; ++i) {
        // The eight rays run from -169 to -11.5 degrees, which is the upper half on a screen with
        // y growing downward, so none of them crosses the socket.
        const qreal a = qDegreesToRadians(-180 + 22.5 * i + 11);
        p.setPen(QPen(QColor(255, 200, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * h * 0.42 - QPointF(0, h * 0.1),
                   c + QPointF(std::cos(a), std::sin(a)) * h * 0.55 - QPointF(0, h * 0.1));
    }
    QRadialGradient g(c - QPointF(0, h * 0.15), h * 0.35);
    g.setColorAt(0, QColor(255, 255, 220));
    g.setColorAt(1, QColor(255, 220, 60));
    p.setPen(QPen(QColor(150, 120, 0), 1.5));
    p.setBrush(g);
    p.drawEllipse(c - QPointF(0, h * 0.12), h * 0.3, h * 0.3);
    p.setBrush(QColor(150, 150, 160));
    p.drawRect(QRectF(c.x() - h * 0.12, c.y() + h * 0.15, h * 0.24, h * 0.18));
    p.restore();
}

void DrawShop(QPainter& p, const QPointF& c, qreal w) {
    p.save();
    p.setPen(QPen(QColor(80, 50, 20), 1.5));
    p.setBrush(QColor(230, 210, 170));
    p.drawRect(QRectF(c.x() - w / 2, c.y() - w * 0.05, w, w * 0.4));
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i % 2 ? Qt::white : QColor(230, 50, 50));
        QPainterPath s;
        const qreal x = c.x() - w / 2 + i * w / 5;
        s.moveTo(x, c.y() - w * 0.3);
        s.lineTo(x + w / 5, c.y() - w * 0.3);
        s.lineTo(x + w / 5, c.y() - w * 0.05);
        // From the lower right corner of the stripe the arc runs clockwise under it to the left,
        // which makes the rounded edge of the awning. Its box is centred on the stripe's lower
        // edge, so arc and straight side join without a step. Five stripes starting with red put
        // red at both ends.
        s.arcTo(QRectF(x, c.y() - w * 0.12, w / 5, w * 0.14), 0, -180);
        s.closeSubpath();
        p.drawPath(s);
    }
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(c.x() - w * 0.1, c.y() + w * 0.12, w * 0.2, w * 0.23));
    p.restore();
}

void DrawScroll(QPainter& p, const QPointF& c, qreal w) {
    const qreal h = w * 1.1;
    p.save();
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(240, 225, 190));
    p.drawRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h));
    p.setBrush(QColor(200, 170, 120));
    // The two rollers overlap the ends of the sheet and stick out 4 pixels on each side, so the
    // sheet has to be there first.
    p.drawRoundedRect(QRectF(c.x() - w / 2 - 4, c.y() - h / 2 - 5, w + 8, 10), 5, 5);
    p.drawRoundedRect(QRectF(c.x() - w / 2 - 4, c.y() + h / 2 - 5, w + 8, 10), 5, 5);
    p.setPen(QPen(QColor(120, 20, 20), 1.2));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(c.x() - w * 0.35, c.y() - h * 0.28 + i * h * 0.14),
                   QPointF(c.x() + w * 0.35, c.y() - h * 0.28 + i * h * 0.14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(c + QPointF(w * 0.22, h * 0.3), w * 0.12, w * 0.12);
    p.restore();
}

void DrawTreasure(QPainter& p, const QPointF& c, qreal w) {
    const qreal h = w * 0.6;
    p.save();
    p.setPen(QPen(QColor(70, 40, 10), 2));
    p.setBrush(QColor(150, 80, 30));
    p.drawRect(QRectF(c.x() - w / 2, c.y() - h * 0.1, w, h * 0.6));
    p.setBrush(QColor(170, 95, 40));
    // The lid is the upper half of an ellipse centred at -0.1 h, the top edge of the box, so its
    // flat side closes exactly on it. Moving one requires moving the other.
    p.drawChord(QRectF(c.x() - w / 2, c.y() - h * 0.6, w, h), 0, 180 * 16);
    p.setBrush(QColor(240, 200, 40));
    p.drawRect(QRectF(c.x() - w * 0.08, c.y() - h * 0.2, w * 0.16, h * 0.25));
    p.restore();
    DrawStar(p, c + QPointF(-w * 0.35, -h * 0.55), w * 0.1, QColor(255, 240, 120), 4);
    DrawStar(p, c + QPointF(w * 0.4, -h * 0.7), w * 0.08, QColor(255, 240, 120), 4);
}

// ---------------------------------------------------------------- the emblems

// What the picture in the middle of a card shows. Each card number picks one
// of these with its own parameters in the table below.
enum class Art {
    // PaintCard sends card 0 to PaintBack, so this motif draws nothing when DrawEmblem meets it.
    Back,      // card 0
    Die,       // a six-sided die; faces in `text`, overlay in `badge`
    Poly,      // a polyhedral die with `sides` corners and its highest face in `mid`
    Hundred,   // the hundred-sided die
    Pair,      // two dice as one
    Ghost,     // a see-through die without faces
    Dice,      // `n` dice (more dice for the next roll)
    Face,      // the next roll fixed on one face (`mid`)
    Arrow,     // the piece moves forward (`mid` on the arrow)
    BackArrow, // the piece moves back
    UTurn,
    TwoWay,
    // `mid` chooses the label: "2" reads ×2, anything else ×1.
    Reroll,
    Seal,   // a face that cannot come up (`mid`)
    Repair, // the set die mended
    // With `mid` empty the two dice differ; with a text both show the same face and the text
    // stands between them.
    Swap,
    Cancel, // standby die back to the hand
    Remove,
    Shuffle,
    Fan, // `n` cards into the hand
    Radar,
    Search,
    Eye,
    Clock,
    Refresh,
    ToBottom, // a card under the pile
    RecycleCard,
    SP, // SP orb with `mid`
    Start,
    Pin,
    PinJump,
    // `n` + 1 cells of the battery are filled, so 2 gives three and 3 gives a full one.
    Charge,
    Half,
    Parity, // odd or even (`mid`)
    Mine,
    Pit,
    PitEscape,
    Exchange,
    Reverse,
    Shower,
    Bolt,
    Shield, // `mid` written on it, `tint` its colour
    Flame,
    Ticket, // `mid` on a ticket
    Zorome,
    // `n` = 2 draws the wide blue beam, any other value the narrow red one.
    Beam,
    Wind, // `mid` +1 or -1 on a gust
    Wrench,
    Heart,
    Chohan,
    Spiral, // paranoia
    Flask,
    Alchemy,
    Mystery,
    Pray,
    Torrent,
    Lotus,
    Panic,
    Star,
    Bore, // the tidal bore running back
    Inspect,
    Blue,
    Carnival,
    Rock,
    Purify,
    Bulb,
    Guts,
    Teacher,
    Folder, // `mid` on a folder
    Collect,
    Call,
    Exit,
    Music,
    Sweets,
    MysteryDraw,
    Shop,
    Rest,
    Used,
    DevilHand,
    GodHand,
    LuckyGod,
    Treasure,
    Contract,
    Trinity,
    Joker,
    Thousand,
};

// A small mark at the upper right of the picture. Just the Die and Face motifs draw it; in other
// motifs a badge set in the table has no effect. Curse and Spark also change the colour of the die
// itself.
enum class Badge {
    None,
    Shield,
    Recycle,
    Question,
    Jewel,
    Critical,
    Curse,
    Spark,
    Hourglass,
    Taper,
    Same,
    Choose,
    Coin,
    Ban,
    Tilde
};

// One row of the table. Rows are written as positional initialisers, so reordering the fields
// would silently change the meaning of existing rows, and new ones belong at the end. The strings
// are pointers to literals with static life, so an Emblem can be copied and returned freely; they
// must not be null, because DrawEmblem reads the first character of `faces`.
struct Emblem {
    Art art;
    const char* mid = "";   // a face, a number or a word drawn on the emblem
    const char* faces = ""; // dice cards: the faces that can come up, as chips
    Badge badge = Badge::None;
    int n = 0;     // a count (dice, cards, sides)
    QRgb tint = 0; // a colour the emblem is drawn in, 0 for its own
};

// Maps a card number to its emblem. An unlisted number gets the question mark star instead of
// failing, so a newly added card looks like card 93 until it has a row here. In `faces`, spaces
// separate the chips: "1 2 3 4" makes four, "1～8" a single one. For Poly, `n` is the number of
// corners drawn, 3 to 6, and not the number on the die.
Emblem EmblemOf(int no) {
    switch (no) {
    case 0:
        return {Art::Back};
    case 1:
        return {Art::Die, "5", "1 2 3 4 5 6"};
    case 2:
        return {Art::Poly, "4", "1 2 3 4", Badge::None, 3};
    case 3:
        return {Art::Poly, "8", "1～8", Badge::None, 4};
    case 4:
        return {Art::Poly, "10", "1～10", Badge::None, 5};
    case 5:
        return {Art::Die, "6", "4 4 5 5 6 6"};
    case 6:
        return {Art::Shield, "", "", Badge::None, 0, qRgb(70, 130, 220)};
    case 7:
        return {Art::Reroll, "1"};
    case 8:
        return {Art::Dice, "", "", Badge::None, 2};
    case 9:
        return {Art::Dice, "", "", Badge::None, 3};
    case 10:
        return {Art::Seal, "?"};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16: {
        // Static, because the Emblem returned keeps the pointer. Cards 11 to 16 pick the faces 1
        // to 6 by no - 11.
        static const char* f[] = {"1", "2", "3", "4", "5", "6"};
        return {Art::Face, f[no - 11]};
    }
    case 17:
        return {Art::Arrow, "7"};
    case 18:
        return {Art::Face, "1/8"};
    case 19:
        return {Art::Repair, "+1"};
    case 20:
        return {Art::Swap};
    case 21:
        return {Art::Cancel};
    case 22:
        return {Art::Shuffle};
    case 23:
        return {Art::Fan, "", "", Badge::None, 6};
    case 24:
        return {Art::Radar, "4+"};
    case 25:
        return {Art::Search};
    case 26:
        return {Art::Eye, "5"};
    case 27:
        return {Art::Clock};
    case 28:
        return {Art::Refresh, "5"};
    case 29:
        return {Art::ToBottom};
    case 30:
        return {Art::RecycleCard};
    case 31:
        return {Art::SP, "+1"};
    case 32:
        return {Art::Joker};
    case 33:
        return {Art::Die, "6", "1 2 3 4 5 6", Badge::Shield};
    case 34:
        return {Art::Die, "1", "1 2 3 4 5 6", Badge::Tilde};
    case 35:
        return {Art::Die, "3", "1 2 3 4 5 6", Badge::Question};
    case 36:
        return {Art::Die, "2", "1 2 3 4 5 6", Badge::Recycle};
    case 37:
        return {Art::Die, "1", "0 1"};
    case 38:
        return {Art::Die, "8", "1 8"};
    case 39:
        return {Art::Die, "7", "2～7"};
    case 40:
        return {Art::Face, "0"};
    case 41:
        return {Art::Wind, "+1", "", Badge::None, 0, qRgb(60, 170, 90)};
    case 42:
        return {Art::Start};
    case 43:
        return {Art::UTurn};
    case 44:
        return {Art::Dice, "", "", Badge::None, 4};
    case 45:
        return {Art::Pin};
    case 46:
        return {Art::PinJump};
    case 47:
        return {Art::Charge, "", "", Badge::None, 2};
    case 48:
        return {Art::Half};
    case 49:
        return {Art::Parity, "奇"};
    case 50:
        return {Art::Parity, "偶"};
    case 51:
        return {Art::Repair, "MAX"};
    case 52:
        return {Art::Remove};
    case 53:
        return {Art::Mine};
    case 54:
        return {Art::Exchange};
    case 55:
        return {Art::Reverse};
    case 56:
        return {Art::Shower};
    case 57:
        return {Art::Reroll, "2"};
    case 58:
        return {Art::PitEscape};
    case 59:
        return {Art::Bolt};
    case 60:
        return {Art::Shield, "？", "", Badge::None, 0, qRgb(150, 80, 220)};
    case 61:
        return {Art::Shield, "3", "", Badge::None, 0, qRgb(40, 90, 200)};
    case 62:
        return {Art::Flame, "×2"};
    case 63:
        return {Art::Dice, "", "", Badge::None, 5};
    case 64:
        return {Art::Face, "?", "", Badge::Choose};
    case 65:
        return {Art::Ghost};
    case 66:
        return {Art::Die, "0", "0～5", Badge::Curse};
    case 67:
        return {Art::Die, "8", "3～8"};
    case 68:
        return {Art::Die, "6", "1 2 3 4 5 6", Badge::Choose};
    case 69:
        return {Art::Die, "9", "1 3 5 7 9"};
    case 70:
        return {Art::Die, "10", "0 2 4 6 8 10"};
    case 71:
        return {Art::Die, "4", "1 2 3 4 5 6", Badge::Shield};
    case 72:
        return {Art::Die, "±2", "-2 -1 0 +1 +2"};
    case 73:
        return {Art::Die, "π", "π ｅ Ｒ ｇ"};
    case 74:
        return {Art::Pit};
    case 75:
        return {Art::Ticket, "予約", "", Badge::None, 0, qRgb(250, 220, 120)};
    case 76:
        return {Art::Ticket, "×3", "", Badge::None, 0, qRgb(180, 230, 250)};
    case 77:
        return {Art::Zorome};
    case 78:
        return {Art::Beam, "", "", Badge::None, 1};
    case 79:
        return {Art::Beam, "", "", Badge::None, 2};
    case 80:
        return {Art::Ticket, "通行", "", Badge::None, 0, qRgb(240, 200, 160)};
    case 81:
        return {Art::Wind, "-1", "", Badge::None, 0, qRgb(120, 120, 140)};
    case 82:
        return {Art::Radar, "2D6"};
    case 83:
        return {Art::Wrench};
    case 84:
        return {Art::ToBottom, "", "", Badge::None, 1};
    case 85:
        return {Art::Flame, "4"};
    case 86:
        return {Art::Swap, "回"};
    case 87:
        return {Art::Heart, "+3"};
    case 88:
        return {Art::SP, "-1"};
    case 89:
        return {Art::Chohan};
    case 90:
        return {Art::Spiral};
    case 91:
        return {Art::Flask, "", "", Badge::None, 1};
    case 92:
        return {Art::Alchemy};
    case 93:
        return {Art::Mystery};
    case 94:
        return {Art::Pray};
    case 95:
        return {Art::Torrent};
    case 96:
        return {Art::Die, "9", "4～9", Badge::Spark};
    case 97:
        return {Art::Die, "3", "1 2 3", Badge::Choose};
    case 98:
        return {Art::Lotus, "+3", "", Badge::None, 0, qRgb(60, 40, 90)};
    case 99:
        return {Art::Panic};
    case 100:
        return {Art::Star, "×2"};
    case 101:
        return {Art::Bore};
    case 102:
        return {Art::Pair, "", "2～12"};
    case 103:
        return {Art::Die, "6", "1 2 3 4 5 6", Badge::Hourglass};
    case 104:
        return {Art::Die, "3", "1 2 3 4 5 6", Badge::Ban};
    case 105:
        return {Art::Die, "6", "1 2 3 4 5 6", Badge::Critical};
    case 106:
        return {Art::Die, "6", "6 6 6", Badge::Curse};
    case 107:
        return {Art::Die, "？", "1～2D6", Badge::Question};
    case 108:
        return {Art::Die, "3", "1 2 3 4 5 6", Badge::Coin};
    case 109:
        return {Art::Die, "5", "1～使用回数×2", Badge::Taper};
    case 110:
        return {Art::Die, "6", "1 2 3 4 5 6", Badge::Curse};
    case 111:
        return {Art::Die, "2", "1 2 3 4 5 6", Badge::Same};
    case 112:
        return {Art::Poly, "12", "1～12", Badge::None, 6};
    case 113:
        return {Art::Charge, "", "", Badge::None, 3};
    case 114:
        return {Art::Inspect};
    case 115:
        return {Art::Blue};
    case 116:
        return {Art::TwoWay};
    case 117:
        return {Art::Carnival};
    case 118:
        return {Art::Rock};
    case 119:
        return {Art::Purify};
    case 120:
        return {Art::Bulb};
    case 121:
        return {Art::Guts};
    case 122:
        return {Art::Teacher};
    case 123:
        return {Art::Dice, "+1", "", Badge::None, 2};
    case 124:
        return {Art::Dice, "+MAX", "", Badge::None, 2};
    case 125:
        return {Art::Folder, "+1"};
    case 126:
        return {Art::Collect};
    case 127:
        return {Art::Call};
    case 128:
        return {Art::Exit};
    case 129:
        return {Art::Music};
    case 130:
        return {Art::Sweets};
    case 131:
        return {Art::MysteryDraw};
    case 132:
        return {Art::Shop};
    case 133:
        return {Art::Rest};
    case 134:
        return {Art::Die, "4", "1 2 3 4 5 6", Badge::Jewel};
    case 135:
        return {Art::Spiral, "MAX"};
    case 136:
        return {Art::Seal, "?", "", Badge::None, 1};
    case 137:
        return {Art::Ticket, "IC", "", Badge::None, 0, qRgb(120, 230, 160)};
    case 138:
        return {Art::Shield, "⇔", "", Badge::None, 0, qRgb(240, 180, 40)};
    case 139:
        return {Art::Thousand};
    case 140:
        return {Art::Lotus, "+4", "", Badge::None, 0, qRgb(30, 30, 40)};
    case 141:
        return {Art::Used};
    case 142:
        return {Art::DevilHand};
    case 143:
        return {Art::GodHand};
    case 144:
        return {Art::LuckyGod};
    case 145:
        return {Art::Folder, "+5"};
    case 146:
        return {Art::Treasure};
    case 147:
        return {Art::Die, "7", "3～9", Badge::Choose};
    case 148:
        return {Art::Die, "5", "1 2 3 4 5 6", Badge::Spark};
    case 149:
        return {Art::Contract};
    case 150:
        return {Art::Hundred, "100", "1～100"};
    case 151:
        return {Art::Trinity};
    default:
        return {Art::Mystery};
    }
}

// ---------------------------------------------------------------- badges

void DrawBadge(QPainter& p, Badge b, const QPointF& c) {
    // The badges fit roughly into a box of 26 by 26 pixels around c, with r as half its side; the
    // critical star reaches slightly further.
    const qreal r = 13;
    switch (b) {
    case Badge::None:
        return;
    case Badge::Shield:
        DrawShield(p, c, 26, QColor(70, 130, 220));
        return;
    case Badge::Recycle:
        DrawArcArrow(p, c, r * 0.7, 90, 250, 4, QColor(30, 160, 60));
        return;
    case Badge::Question:
        DrawGlyph(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), "？", QColor(255, 150, 0), 0.95);
        return;
    case Badge::Jewel: {
        p.save();
        p.setPen(QPen(QColor(0, 90, 120), 1.5));
        p.setBrush(QColor(90, 220, 255));
        p.drawPolygon(QPolygonF{c + QPointF(-r, -r * 0.3), c + QPointF(-r * 0.5, -r * 0.8),
                                c + QPointF(r * 0.5, -r * 0.8), c + QPointF(r, -r * 0.3), c + QPointF(0, r)});
        p.drawLine(c + QPointF(-r, -r * 0.3), c + QPointF(r, -r * 0.3));
        p.restore();
        return;
    }
    case Badge::Critical:
        DrawStar(p, c, r * 1.1, QColor(255, 200, 0), 8);
        DrawOutlinedText(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), "×2", CardFont(11), Qt::white,
                         QColor(160, 60, 0), 2.5);
        return;
    case Badge::Curse: {
        p.save();
        QRadialGradient g(c, r);
        g.setColorAt(0, QColor(200, 120, 255));
        g.setColorAt(1, QColor(90, 0, 130));
        p.setPen(QPen(QColor(50, 0, 70), 1.5));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        p.restore();
        DrawCentredText(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), "呪", CardFont(16), Qt::white);
        return;
    }
    case Badge::Spark:
        DrawStar(p, c + QPointF(-4, 2), 9, QColor(255, 240, 100), 4);
        DrawStar(p, c + QPointF(7, -6), 6, QColor(255, 255, 200), 4);
        return;
    case Badge::Hourglass: {
        p.save();
        p.setPen(QPen(QColor(90, 60, 30), 2));
        p.setBrush(QColor(250, 230, 170));
        // The outline passes through the centre twice, which turns the one polygon into two
        // triangles meeting at the waist.
        p.drawPolygon(QPolygonF{c + QPointF(-8, -12), c + QPointF(8, -12), c + QPointF(0, 0),
                                c + QPointF(8, 12), c + QPointF(-8, 12), c + QPointF(0, 0)});
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 170, 60));
        p.drawPolygon(QPolygonF{c + QPointF(-6, 11), c + QPointF(6, 11), c + QPointF(0, 4)});
        p.restore();
        return;
    }
    case Badge::Taper:
        // y grows downward, so this arrow points to the lower right, for something that falls off.
        DrawArrow(p, c + QPointF(-10, -10), c + QPointF(10, 10), 6, QColor(220, 80, 40));
        return;
    case Badge::Same:
        DrawGlyph(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), "＝", QColor(255, 120, 0), 0.9);
        return;
    case Badge::Choose:
        DrawHand(p, c + QPointF(0, 2), 22, QColor(255, 220, 180), false);
        return;
    case Badge::Coin:
        DrawSPOrb(p, c, r, "+");
        return;
    case Badge::Ban:
        DrawBan(p, c, r * 0.85);
        return;
    case Badge::Tilde:
        DrawGlyph(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), "×1", QColor(255, 255, 255), 0.6);
        return;
    }
}

// The chips under a dice card's picture: the faces that can come up.
void DrawFaceChips(QPainter& p, const QRectF& area, const QString& faces, const QColor& kindColor) {
    // Lays the chips out in one centred row. The widths are needed before the first chip can be
    // placed, so the loop below measures them all and a second one draws. There is no shrinking: a
    // row wider than the area spills over equally on both sides, up to the clip of the picture
    // window.
    if (faces.isEmpty())
        return;
    const QStringList list = faces.split(' ', Qt::SkipEmptyParts);
    const QFont f = CardFont(11);
    QFontMetricsF fm(f);
    QList<qreal> widths;
    qreal total = 0;
    for (const QString& s : list) {
        // A chip is its text plus 7 pixels, but at least 15, so single digits get chips of equal
        // size. Six chips at that minimum take 6 * 15 + 5 * 2 = 100 of the 126 pixels available.
        const qreal w = std::max<qreal>(15, fm.horizontalAdvance(s) + 7);
        widths << w;
        total += w;
    }
    const qreal gap = 2;
    total += gap * (list.size() - 1);
    qreal x = area.center().x() - total / 2;
    p.save();
    for (int i = 0; i < list.size(); ++i) {
        QRectF chip(x, area.top(), widths[i], area.height());
        p.setPen(QPen(kindColor.darker(220), 1));
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawRoundedRect(chip, 3, 3);
        DrawCentredText(p, chip, list[i], f, QColor(30, 30, 30));
        x += widths[i] + gap;
    }
    p.restore();
}

// Draws one table row into the picture window. Cases that declare variables have their own braces,
// since C++ does not allow a jump to a later label past an initialisation. Cases that change the
// painter directly save and restore it, so the chips and PaintFace's later layers aren't affected
// by a leftover rotation, opacity or clip.
void DrawEmblem(QPainter& p, const Emblem& e, const QRectF& art, const QColor& kindColor) {
    // With chips below, the motif moves up by 8 pixels to make room. For the card's window the
    // centre is then (80, 92) instead of (80, 100).
    const QPointF c = art.center() - QPointF(0, e.faces[0] ? 8 : 0);
    const QString mid = QString::fromUtf8(e.mid);
    // The grey is a fallback for a row without a tint. Testing against 0 works even for black,
    // because qRgb sets the alpha bits. Shield, Ticket, Wind and Lotus are the motifs that read
    // this colour.
    const QColor tint = e.tint ? QColor::fromRgb(e.tint) : QColor(200, 200, 200);
    auto rectAround = [](const QPointF& at, qreal w, qreal h) {
        return QRectF(at.x() - w / 2, at.y() - h / 2, w, h);
    };
    switch (e.art) {
    case Art::Back:
        break;
    case Art::Die: {
        const bool cursed = e.badge == Badge::Curse;
        const QColor body = cursed                    ? QColor(200, 170, 230)
                            : e.badge == Badge::Spark ? QColor(255, 240, 170)
                                                      : Qt::white;
        DrawCube(p, c, 58, mid, body, cursed ? QColor(70, 0, 90) : QColor(30, 30, 30));
        // The badge's centre lies 20 pixels from the right edge and 42 below the top. On a card
        // that is (127, 83), which leaves it below the uses tag, whose lower edge is at y = 55.
        DrawBadge(p, e.badge, art.topLeft() + QPointF(art.width() - 20, 42));
        break;
    }
    case Art::Poly: {
        // A flat outline with `n` corners and spokes to the centre stands for the solid: 3 corners
        // for the die marked 4, 6 for the one marked 12. The number is drawn over the spokes
        // afterwards.
        const QPolygonF poly = RegularPolygon(c, 34, e.n, -90);
        QLinearGradient g(c - QPointF(30, 30), c + QPointF(30, 30));
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(200, 215, 235));
        p.save();
        p.setPen(QPen(QColor(40, 40, 60), 2));
        p.setBrush(g);
        p.drawPolygon(poly);
        p.setPen(QPen(QColor(120, 120, 150), 1));
        for (const QPointF& q : poly)
            p.drawLine(c, q);
        p.restore();
        DrawOutlinedText(p, rectAround(c, 60, 40), mid, CardFont(mid.size() > 1 ? 22 : 26),
                         QColor(220, 30, 40), Qt::white, 4);
        break;
    }
    case Art::Hundred: {
        p.save();
        QRadialGradient g(c - QPointF(12, 12), 46);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(190, 160, 230));
        p.setPen(QPen(QColor(60, 30, 90), 2));
        p.setBrush(g);
        p.drawEllipse(c, 36, 36);
        p.setPen(QPen(QColor(120, 90, 160), 0.8));
        for (int i = 0; i < 12; ++i) {
            const qreal a = qDegreesToRadians(30.0 * i);
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 14,
                       c + QPointF(std::cos(a), std::sin(a)) * 36);
        }
        p.drawEllipse(c, 14, 14);
        p.restore();
        DrawOutlinedText(p, rectAround(c, 70, 30), mid, CardFont(22), QColor(200, 20, 60), Qt::white, 4);
        break;
    }
    case Art::Pair: {
        DrawCube(p, c + QPointF(-22, 4), 40, "6");
        DrawCube(p, c + QPointF(24, 0), 40, "6");
        p.save();
        p.setPen(QPen(QColor(40, 120, 30), 2.5));
        p.setBrush(Qt::NoBrush);
        QPainterPath stem;
        stem.moveTo(c + QPointF(-20, -18));
        stem.quadTo(c + QPointF(0, -48), c + QPointF(4, -44));
        stem.moveTo(c + QPointF(24, -22));
        stem.quadTo(c + QPointF(10, -48), c + QPointF(4, -44));
        p.drawPath(stem);
        p.setBrush(QColor(80, 170, 60));
        p.drawEllipse(c + QPointF(12, -44), 8, 4);
        p.restore();
        break;
    }
    case Art::Ghost: {
        p.save();
        // Opacity belongs to the painter's state, so it also holds inside DrawCube, which saves
        // and restores around its own changes. It must go back to 1 before the ghost is drawn, or
        // the ghost would fade as well.
        p.setOpacity(0.45);
        DrawCube(p, c, 58, "");
        p.setOpacity(1);
        QPainterPath ghost;
        ghost.moveTo(c + QPointF(-16, 20));
        ghost.lineTo(c + QPointF(-16, -6));
        // The arc runs from the left over the top to the right. Its box is centred at y - 6, where
        // the left side ends, so side and arc join smoothly.
        ghost.arcTo(QRectF(c.x() - 16, c.y() - 22, 32, 32), 180, -180);
        ghost.lineTo(c + QPointF(16, 20));
        for (int i = 0; i < 4; ++i)
            ghost.lineTo(c + QPointF(16 - 8 * i - 4, i % 2 ? 20 : 14));
        ghost.closeSubpath();
        p.setPen(QPen(QColor(90, 90, 120), 1.5));
        p.setBrush(QColor(250, 250, 255, 220));
        p.drawPath(ghost);
        p.setBrush(QColor(30, 30, 50));
        p.drawEllipse(c + QPointF(-6, -6), 3, 4);
        p.drawEllipse(c + QPointF(6, -6), 3, 4);
        p.restore();
        break;
    }
    case Art::Dice: {
        const int n = e.n;
        // More dice are drawn smaller. The literal list of faces below has five entries, so `n`
        // may not exceed 5; a larger count would read past it.
        const qreal size = n <= 2 ? 40 : n == 3 ? 34 : 28;
        static const char* faces[] = {"6", "5", "4", "6", "3"};
        for (int i = 0; i < n; ++i) {
            // t spreads the dice from -0.5 to 0.5 of the free width. Two dice of 40 pixels in a
            // window of 134 have 134 - 40 - 22 = 72 to share, so they stand 36 to either side. Odd
            // and even ones are also shifted down and up.
            const qreal t = n > 1 ? qreal(i) / (n - 1) - 0.5 : 0;
            const QPointF at = c + QPointF(t * (art.width() - size - 22), (i % 2 ? 10 : -8));
            DrawCube(p, at, size, faces[i]);
        }
        // Without a text of its own the label is the count, such as ×3; cards that add something
        // to the roll pass "+1" or "+MAX" instead.
        const QString label = mid.isEmpty() ? QStringLiteral("×%1").arg(n) : mid;
        DrawOutlinedText(p, QRectF(art.left(), art.bottom() - 34, art.width(), 30), label, CardFont(20),
                         QColor(255, 230, 60), QColor(90, 50, 0), 4);
        break;
    }
    case Art::Face: {
        // A "0" has no pips and would come out as ordinary dark lettering, so the die is drawn
        // blank and a blue 0 with a white rim is put on it.
        DrawDieFace(p, rectAround(c, 62, 62), mid == "0" ? QString() : mid, Qt::white);
        if (mid == "0")
            DrawOutlinedText(p, rectAround(c, 62, 62), "0", CardFont(40), QColor(40, 120, 220), Qt::white, 3);
        DrawBadge(p, e.badge, art.topLeft() + QPointF(art.width() - 20, 42));
        p.save();
        p.setPen(QPen(QColor(255, 220, 0), 3));
        for (int i = 0; i < 8; ++i) {
            // The eight rays start at 22 degrees, so they pass beside the corners of the square
            // and not through them. At that angle the face ends about 33 pixels from the centre,
            // and the rays begin at 40.
            const qreal a = qDegreesToRadians(45.0 * i + 22);
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 40,
                       c + QPointF(std::cos(a), std::sin(a)) * 48);
        }
        p.restore();
        break;
    }
    case Art::Arrow:
        DrawArrow(p, c + QPointF(-48, 0), c + QPointF(50, 0), 26, QColor(240, 120, 30));
        DrawOutlinedText(p, rectAround(c - QPointF(6, 0), 40, 30), mid, CardFont(24), Qt::white,
                         QColor(150, 60, 0), 3);
        break;
    case Art::BackArrow:
        DrawArrow(p, c + QPointF(48, 0), c + QPointF(-50, 0), 26, QColor(90, 90, 200));
        break;
    case Art::UTurn: {
        p.save();
        p.setPen(QPen(QColor(220, 60, 60), 12, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath u;
        u.moveTo(c + QPointF(22, 30));
        u.lineTo(c + QPointF(22, -4));
        // The arc's box is 44 wide and centred at y - 4, where the right leg ends; half a turn
        // counter-clockwise brings the path over the top to the left leg.
        u.arcTo(QRectF(c.x() - 22, c.y() - 26, 44, 44), 0, 180);
        u.lineTo(c + QPointF(-22, 16));
        p.drawPath(u);
        p.restore();
        // Starts 6 pixels above the end of the left leg, so the overlap hides the flat end of the
        // thick line.
        DrawArrow(p, c + QPointF(-22, 10), c + QPointF(-22, 38), 12, QColor(220, 60, 60));
        break;
    }
    case Art::TwoWay:
        DrawArrow(p, c + QPointF(-4, -14), c + QPointF(50, -14), 16, QColor(240, 120, 30));
        DrawArrow(p, c + QPointF(4, 16), c + QPointF(-50, 16), 16, QColor(90, 90, 200));
        break;
    case Art::Reroll:
        DrawCube(p, c, 42, "3");
        // Goes clockwise from 120 to -160 degrees, leaving a gap of 80 degrees on the left for the
        // arrow head.
        DrawArcArrow(p, c, 44, 120, -280, 6, QColor(40, 160, 70));
        DrawOutlinedText(p, QRectF(art.right() - 40, art.top() + 2, 36, 26), mid == "2" ? "×2" : "×1",
                         CardFont(18), Qt::white, QColor(20, 100, 40), 3);
        break;
    case Art::Seal:
        DrawDieFace(p, rectAround(c, 60, 60), mid, Qt::white, QColor(60, 60, 60));
        DrawBan(p, c, 38);
        if (e.n)
            DrawOutlinedText(p, QRectF(art.left(), art.bottom() - 26, art.width(), 24), "∞", CardFont(24),
                             QColor(255, 80, 80), QColor(90, 0, 0), 3);
        break;
    case Art::Repair: {
        DrawCube(p, c + QPointF(-10, 6), 48, "4");
        p.save();
        // The wrench is drawn upright at the origin and placed by the translate and rotate. The
        // small rectangle in a light shade of the card's kind colour covers part of the round head
        // and so looks like the opening of the jaw.
        p.translate(c + QPointF(28, -18));
        p.rotate(45);
        p.setPen(QPen(QColor(60, 60, 70), 1.5));
        p.setBrush(QColor(180, 185, 195));
        p.drawRoundedRect(QRectF(-4, -4, 8, 40), 3, 3);
        p.drawEllipse(QPointF(0, -6), 9, 9);
        p.setBrush(kindColor.lighter(120));
        p.drawRect(QRectF(-3.5, -16, 7, 10));
        p.restore();
        DrawOutlinedText(p, QRectF(art.left(), art.bottom() - 30, art.width(), 28), mid, CardFont(20),
                         QColor(60, 220, 90), QColor(0, 70, 20), 4);
        break;
    }
    case Art::Swap:
        DrawCube(p, c + QPointF(-34, 6), 36, mid.isEmpty() ? "2" : "3");
        DrawCube(p, c + QPointF(34, 6), 36, mid.isEmpty() ? "5" : "3");
        // The first arc runs from 150 over the top to 30 degrees and the second from -30
        // underneath to -150. Both go clockwise, so together they read as one exchange. The
        // Exchange motif uses the same pair.
        DrawArcArrow(p, c + QPointF(0, 6), 34, 150, -120, 5, QColor(230, 100, 30));
        DrawArcArrow(p, c + QPointF(0, 6), 34, -30, -120, 5, QColor(40, 120, 210));
        if (!mid.isEmpty())
            DrawOutlinedText(p, rectAround(c + QPointF(0, 6), 30, 30), mid, CardFont(20), Qt::white,
                             QColor(40, 40, 40), 3);
        break;
    case Art::Cancel:
        DrawCube(p, c + QPointF(-26, -10), 38, "5");
        DrawCardFan(p, c + QPointF(26, 22), 3, 34, QColor(200, 220, 255));
        DrawArrow(p, c + QPointF(-10, 10), c + QPointF(14, 24), 8, QColor(40, 160, 70));
        break;
    case Art::Remove:
        DrawTrash(p, c + QPointF(22, 10), 56);
        DrawCube(p, c + QPointF(-28, -14), 28, "4");
        DrawCube(p, c + QPointF(-36, 20), 26, "1");
        break;
    case Art::Shuffle:
        DrawStack(p, c + QPointF(0, 6), 56, 3, QColor(170, 190, 255));
        DrawArrow(p, c + QPointF(-48, -24), c + QPointF(48, 28), 7, QColor(230, 110, 30));
        DrawArrow(p, c + QPointF(-48, 28), c + QPointF(48, -24), 7, QColor(40, 150, 80));
        break;
    case Art::Fan:
        DrawCardFan(p, c + QPointF(0, 10), e.n, 50, QColor(200, 215, 255));
        DrawOutlinedText(p, QRectF(art.left(), art.bottom() - 30, art.width(), 28),
                         QString::number(e.n) + "枚", CardFont(18), QColor(255, 240, 120), QColor(60, 40, 0),
                         3);
        break;
    case Art::Radar:
        DrawRadar(p, c, 40);
        DrawCube(p, c + QPointF(14, -12), 18, "6");
        DrawOutlinedText(p, QRectF(art.left(), art.bottom() - 28, art.width(), 26), mid, CardFont(18),
                         QColor(120, 255, 120), QColor(0, 60, 0), 3);
        break;
    case Art::Search:
        DrawStack(p, c + QPointF(-18, 6), 60, 3, QColor(190, 200, 255));
        DrawMagnifier(p, c + QPointF(8, -6), 22, QColor(200, 240, 255, 180));
        break;
    case Art::Eye:
        DrawStack(p, c + QPointF(0, 14), 50, 4, QColor(190, 200, 255));
        DrawEye(p, c + QPointF(0, -22), 70, QColor(60, 120, 200));
        break;
    case Art::Clock:
        DrawStack(p, c + QPointF(-28, 10), 46, 3, QColor(190, 200, 255));
        DrawClock(p, c + QPointF(20, -4), 30);
        break;
    case Art::Refresh:
        DrawCardFan(p, c + QPointF(0, 8), 5, 44, QColor(200, 235, 255));
        DrawArcArrow(p, c + QPointF(0, 4), 50, 160, -140, 5, QColor(40, 160, 70));
        break;
    case Art::ToBottom:
        DrawStack(p, c + QPointF(-16, 0), 56, 4, QColor(190, 200, 255));
        // `n` turns the meaning round: 0 sends an arrow from the upper right down to the foot of
        // the pile, any other value leads it from under the pile out to the right.
        if (e.n)
            DrawArrow(p, c + QPointF(-10, 34), c + QPointF(46, 12), 8, QColor(40, 160, 70));
        else
            DrawArrow(p, c + QPointF(46, -26), c + QPointF(0, 38), 8, QColor(230, 110, 30));
        break;
    case Art::RecycleCard:
        DrawMiniCard(p, c, 60, 0, QColor(210, 230, 210));
        for (int i = 0; i < 3; ++i) {
            // Three arcs of 90 degrees start at 100, 220 and 340, which leaves gaps of 30. The
            // heads need 5 * 1.92 = 9.6 pixels, about 14 degrees at this radius, so they don't run
            // into the next arc.
            const qreal a0 = 90 + i * 120;
            DrawArcArrow(p, c, 40, a0 + 10, 90, 5, QColor(30, 150, 60));
        }
        break;
    case Art::SP:
        DrawSPOrb(p, c, 38, mid);
        break;
    case Art::Start:
        DrawFlag(p, c + QPointF(-16, 36), 66);
        DrawOutlinedText(p, QRectF(c.x() - 10, c.y() + 4, 60, 30), "START", CardFont(13), Qt::white,
                         QColor(150, 0, 0), 3);
        break;
    case Art::Pin:
        DrawPin(p, c + QPointF(0, 34), 72, QColor(230, 60, 60));
        break;
    case Art::PinJump:
        DrawPin(p, c + QPointF(24, 30), 56, QColor(230, 60, 60));
        p.save();
        p.setPen(QPen(QColor(40, 120, 220), 4, Qt::DashLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        {
            QPainterPath arc;
            arc.moveTo(c + QPointF(-46, 30));
            arc.quadTo(c + QPointF(-20, -50), c + QPointF(14, -10));
            p.drawPath(arc);
        }
        p.restore();
        DrawArrow(p, c + QPointF(4, -18), c + QPointF(16, -6), 6, QColor(40, 120, 220));
        break;
    case Art::Charge:
        DrawBattery(p, c, 86, e.n + 1);
        break;
    case Art::Half:
        DrawArrow(p, c + QPointF(-48, 0), c + QPointF(48, 0), 22, QColor(150, 200, 150));
        DrawOutlinedText(p, rectAround(c, 60, 40), "½", CardFont(34), Qt::white, QColor(20, 90, 20), 4);
        break;
    case Art::Parity: {
        // Anything other than this exact character counts as even. The faces, the colour and the
        // label follow from the one test, so the table's text and this comparison must stay the
        // same.
        const bool odd = mid == "奇";
        DrawDieFace(p, rectAround(c + QPointF(-26, -4), 42, 42), odd ? "3" : "2");
        DrawDieFace(p, rectAround(c + QPointF(26, -4), 42, 42), odd ? "5" : "4");
        DrawOutlinedText(p, QRectF(art.left(), art.bottom() - 36, art.width(), 34), mid + "数", CardFont(24),
                         odd ? QColor(255, 150, 50) : QColor(80, 170, 255), Qt::white, 4);
        break;
    }
    case Art::Mine:
        DrawBomb(p, c + QPointF(-4, 8), 28);
        break;
    case Art::Pit:
        DrawPit(p, c + QPointF(0, 20), 100);
        DrawArrow(p, c + QPointF(0, -40), c + QPointF(0, 12), 14, QColor(200, 60, 40));
        break;
    case Art::PitEscape: {
        DrawPit(p, c + QPointF(0, 26), 100);
        p.save();
        p.setPen(QPen(QColor(140, 90, 40), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-14, 32), c + QPointF(-14, -38));
        p.drawLine(c + QPointF(14, 32), c + QPointF(14, -38));
        for (int i = 0; i < 6; ++i)
            p.drawLine(c + QPointF(-14, 26 - i * 12), c + QPointF(14, 26 - i * 12));
        p.restore();
        break;
    }
    case Art::Exchange:
        DrawTrash(p, c + QPointF(-32, 6), 50);
        DrawStack(p, c + QPointF(32, 6), 48, 3, QColor(190, 200, 255));
        DrawArcArrow(p, c + QPointF(0, 6), 30, 150, -120, 5, QColor(230, 100, 30));
        DrawArcArrow(p, c + QPointF(0, 6), 30, -30, -120, 5, QColor(40, 120, 210));
        break;
    case Art::Reverse:
        for (int i = 0; i < 4; ++i)
            DrawMiniCard(p, c + QPointF(-20, -24 + i * 16), 34, 90, QColor::fromHsv(40 + i * 60, 120, 255),
                         QString::number(i + 1));
        DrawArrow(p, c + QPointF(32, -30), c + QPointF(32, 34), 8, QColor(230, 100, 30));
        DrawArrow(p, c + QPointF(48, 34), c + QPointF(48, -30), 8, QColor(40, 120, 210));
        break;
    case Art::Shower:
        DrawDrops(p, c + QPointF(0, 6), 90);
        break;
    case Art::Bolt:
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 90, 110));
        p.drawEllipse(c + QPointF(-20, -34), 26, 14);
        p.drawEllipse(c + QPointF(14, -36), 30, 16);
        p.restore();
        DrawLightning(p, c + QPointF(0, 8), 70, QColor(255, 230, 0));
        break;
    case Art::Shield:
        DrawShield(p, c, 82, tint, mid);
        break;
    case Art::Flame:
        DrawFlame(p, c + QPointF(0, 4), 80, QColor(240, 90, 20), QColor(255, 220, 60));
        // For "4" a small card burns in the flame; any other text is written on it.
        if (mid == "4") {
            DrawMiniCard(p, c + QPointF(0, 12), 40, 0, QColor(255, 200, 150));
        } else {
            DrawOutlinedText(p, rectAround(c + QPointF(0, 16), 60, 30), mid, CardFont(22), Qt::white,
                             QColor(150, 30, 0), 3);
        }
        break;
    case Art::Ticket:
        DrawTicket(p, c, 104, mid, tint);
        break;
    case Art::Zorome:
        DrawCube(p, c + QPointF(-28, 4), 40, "4");
        DrawCube(p, c + QPointF(28, 4), 40, "4");
        DrawOutlinedText(p, rectAround(c + QPointF(0, 4), 24, 24), "＝", CardFont(20), QColor(255, 200, 0),
                         QColor(100, 50, 0), 3);
        break;
    case Art::Beam: {
        p.save();
        const QPointF from = c + QPointF(-56, -26);
        const QPointF to = c + QPointF(50, 28);
        // Strokes from wide to narrow on the same line build a glow. For `n` = 2 the widths are
        // 22, 17, 12, 7 and 2, and the saturation 255 - 8 w rises from 79 to 239 towards the core.
        // A width above 31 would make the saturation negative.
        for (int w = e.n == 2 ? 22 : 14; w > 0; w -= 5) {
            p.setPen(
                QPen(QColor::fromHsv(e.n == 2 ? 190 : 10, 255 - w * 8, 255), w, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(from, to);
        }
        p.restore();
        DrawStar(p, to, 16, QColor(255, 240, 120), 8);
        break;
    }
    case Art::Wind: {
        p.save();
        p.setPen(QPen(tint, 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            QPainterPath w;
            const qreal y = c.y() - 26 + i * 20;
            // The sign in the text decides the direction, so it has to be an ASCII minus. Start,
            // end and curl are multiplied by dir, which mirrors the gust for a negative value.
            const bool back = mid.startsWith('-');
            const qreal dir = back ? -1 : 1;
            const qreal x0 = c.x() - 50 * dir, x1 = c.x() + 30 * dir;
            w.moveTo(x0, y);
            w.lineTo(x1, y);
            // the curl at the gust's end
            w.cubicTo(x1 + 14 * dir, y, x1 + 14 * dir, y - 14, x1 + 4 * dir, y - 14);
            p.drawPath(w);
        }
        p.restore();
        DrawOutlinedText(p, QRectF(art.left(), art.bottom() - 32, art.width(), 30), mid, CardFont(22),
                         Qt::white, tint.darker(180), 3);
        break;
    }
    case Art::Wrench:
        DrawStack(p, c + QPointF(-20, 6), 54, 3, QColor(190, 200, 255));
        DrawCube(p, c + QPointF(26, 18), 30, "2");
        p.save();
        p.translate(c + QPointF(22, -22));
        p.rotate(-40);
        p.setPen(QPen(QColor(60, 60, 70), 1.5));
        p.setBrush(QColor(180, 185, 195));
        p.drawRoundedRect(QRectF(-4, -4, 8, 36), 3, 3);
        p.drawEllipse(QPointF(0, -6), 9, 9);
        p.restore();
        break;
    case Art::Heart:
        DrawHeart(p, c + QPointF(0, -4), 76, QColor(240, 80, 120));
        DrawOutlinedText(p, rectAround(c + QPointF(0, -6), 50, 30), "1→SP" + mid, CardFont(13), Qt::white,
                         QColor(140, 0, 40), 3);
        break;
    case Art::Chohan: {
        DrawCube(p, c + QPointF(-24, 14), 32, "2");
        DrawCube(p, c + QPointF(20, 18), 32, "5");
        p.save();
        p.setPen(QPen(QColor(80, 50, 20), 2));
        p.setBrush(QColor(150, 100, 50));
        QPolygonF cup{c + QPointF(-22, -40), c + QPointF(22, -40), c + QPointF(30, -6), c + QPointF(-30, -6)};
        p.drawPolygon(cup);
        p.restore();
        DrawCentredText(p, rectAround(c + QPointF(0, -24), 60, 30), "丁半", CardFont(16),
                        QColor(255, 240, 200));
        break;
    }
    case Art::Spiral: {
        p.save();
        QPainterPath s;
        // Two full turns in steps of 10 degrees, while the radius grows from 3 to 41. The end
        // value 720 is included so that the last point lands on the full radius.
        for (int i = 0; i <= 720; i += 10) {
            const qreal a = qDegreesToRadians(qreal(i));
            const qreal r = 3 + i / 720.0 * 38;
            const QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
            if (i == 0)
                s.moveTo(q);
            else
                s.lineTo(q);
        }
        // A text on the emblem also changes the spiral from purple to red.
        p.setPen(
            QPen(mid.isEmpty() ? QColor(160, 60, 200) : QColor(220, 30, 60), 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
        p.restore();
        DrawCube(p, c + QPointF(34, 30), 24, "6");
        if (!mid.isEmpty())
            DrawOutlinedText(p, QRectF(art.left(), art.top() + 2, art.width(), 26), mid, CardFont(18),
                             Qt::white, QColor(160, 0, 30), 3);
        break;
    }
    case Art::Flask:
        DrawFlask(p, c, 76, QColor(160, 220, 80), true);
        break;
    case Art::Alchemy:
        DrawFlask(p, c + QPointF(-18, 4), 70, QColor(240, 120, 220), false);
        DrawCoin(p, c + QPointF(30, 20), 18, "金");
        DrawStar(p, c + QPointF(26, -24), 10, QColor(255, 240, 120), 4);
        break;
    case Art::Mystery:
        DrawStar(p, c, 44, QColor(140, 60, 200), 6);
        DrawGlyph(p, rectAround(c, 50, 50), "？", QColor(255, 240, 120), 0.8);
        break;
    case Art::Pray: {
        p.save();
        p.setPen(QPen(QColor(150, 20, 20), 2));
        p.setBrush(QColor(220, 40, 40));
        p.drawRect(QRectF(c.x() - 44, c.y() - 36, 88, 9));
        p.drawRect(QRectF(c.x() - 36, c.y() - 22, 72, 6));
        p.drawRect(QRectF(c.x() - 30, c.y() - 30, 8, 68));
        p.drawRect(QRectF(c.x() + 22, c.y() - 30, 8, 68));
        p.restore();
        DrawCube(p, c + QPointF(0, 18), 28, "1");
        break;
    }
    case Art::Torrent:
        // The lower 30 pixels of the window are left out of the waves for the label.
        DrawWaves(p, art.adjusted(10, 10, -10, -30), QColor(40, 130, 230));
        DrawOutlinedText(p, QRectF(art.left(), art.bottom() - 34, art.width(), 30), "MAX", CardFont(22),
                         QColor(255, 240, 100), QColor(0, 60, 140), 4);
        break;
    case Art::Lotus:
        DrawLotus(p, c + QPointF(0, -6), 86, tint);
        DrawOutlinedText(p, QRectF(art.left(), art.bottom() - 32, art.width(), 30), "SP" + mid, CardFont(18),
                         QColor(255, 240, 160), QColor(40, 20, 60), 3);
        break;
    case Art::Panic: {
        const QPointF at[5] = {{-40, -24}, {30, -28}, {-6, 2}, {-36, 26}, {36, 22}};
        static const char* f[] = {"1", "3", "5", "3", "1"};
        for (int i = 0; i < 5; ++i)
            DrawCube(p, c + at[i], 26, f[i]);
        DrawGlyph(p, QRectF(art.right() - 30, art.top() + 4, 26, 26), "！", QColor(255, 60, 60), 0.95);
        break;
    }
    case Art::Star:
        DrawStar(p, c + QPointF(0, -6), 44, QColor(255, 210, 30));
        DrawOutlinedText(p, rectAround(c + QPointF(0, -2), 50, 30), mid, CardFont(18), QColor(200, 60, 0),
                         Qt::white, 3);
        break;
    case Art::Bore:
        DrawWaves(p, art.adjusted(10, 6, -10, -34), QColor(60, 100, 200), true);
        break;
    case Art::Inspect:
        p.save();
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(i == 1 ? QColor(255, 240, 140) : QColor(235, 235, 235));
            p.drawRect(QRectF(c.x() - 54 + i * 36, c.y() + 4, 34, 30));
        }
        p.restore();
        DrawMagnifier(p, c + QPointF(-6, -10), 20, QColor(200, 240, 255, 160));
        break;
    case Art::Blue:
        DrawWaves(p, art.adjusted(8, 30, -8, -10), QColor(20, 60, 200));
        DrawCardFan(p, c + QPointF(0, -10), 4, 36, QColor(160, 160, 255));
        break;
    case Art::Carnival: {
        const QPointF at[4] = {{-38, -20}, {34, -22}, {-30, 24}, {36, 22}};
        static const char* f[] = {"2", "6", "4", "1"};
        for (int i = 0; i < 4; ++i)
            DrawCube(p, c + at[i], 26, f[i]);
        // The star goes behind the orb in the middle: its points reach 18 pixels and the orb
        // covers the inner 12.
        DrawStar(p, c, 18, QColor(255, 120, 40), 10);
        DrawSPOrb(p, c + QPointF(0, 2), 12, "");
        break;
    }
    case Art::Rock:
        DrawMountain(p, c + QPointF(0, 6), 110);
        break;
    case Art::Purify: {
        p.save();
        p.setPen(QPen(QColor(120, 80, 30), 3));
        p.drawLine(c + QPointF(-6, -40), c + QPointF(10, 40));
        p.setPen(QPen(QColor(160, 160, 160), 1));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(Qt::white);
            // The upper ends of the strips follow the slanted staff, which moves 16 pixels to the
            // right over a height of 80. Going down 6 therefore means 1.2 to the right for each
            // strip; a change to the staff needs a new factor here. The second strip mirrors this
            // one on the other side.
            QPolygonF zig{c + QPointF(-6 + i * 1.2, -36 + i * 6), c + QPointF(-26, -28 + i * 12),
                          c + QPointF(-20, -20 + i * 12), c + QPointF(-30, -12 + i * 12)};
            p.drawPolyline(zig);
            QPolygonF zig2{c + QPointF(-4 + i * 1.2, -36 + i * 6), c + QPointF(16, -28 + i * 12),
                           c + QPointF(10, -20 + i * 12), c + QPointF(20, -12 + i * 12)};
            p.drawPolyline(zig2);
        }
        p.restore();
        DrawCube(p, c + QPointF(34, 28), 22, "呪");
        DrawBan(p, c + QPointF(32, 30), 16);
        break;
    }
    case Art::Bulb:
        DrawBulb(p, c + QPointF(0, -4), 70);
        DrawMiniCard(p, c + QPointF(-44, 22), 26, -12, QColor(200, 215, 255));
        DrawMiniCard(p, c + QPointF(44, 22), 26, 12, QColor(200, 215, 255));
        break;
    case Art::Guts:
        DrawFlame(p, c + QPointF(0, -2), 84, QColor(230, 50, 30), QColor(255, 170, 40));
        DrawCentredText(p, rectAround(c + QPointF(0, 10), 60, 40), "根性", CardFont(20), Qt::white);
        break;
    case Art::Teacher: {
        p.save();
        p.setPen(QPen(QColor(60, 40, 20), 1.5));
        p.setBrush(QColor(120, 60, 40));
        // Two slanted quadrilaterals share the spine as their common edge and form the cover. The
        // paler pages are the same shapes drawn in slightly, so a brown border is left around
        // them.
        QPolygonF left{c + QPointF(0, -16), c + QPointF(-48, -26), c + QPointF(-48, 24), c + QPointF(0, 34)};
        QPolygonF right{c + QPointF(0, -16), c + QPointF(48, -26), c + QPointF(48, 24), c + QPointF(0, 34)};
        p.drawPolygon(left);
        p.drawPolygon(right);
        p.setBrush(QColor(250, 245, 230));
        p.drawPolygon(
            QPolygonF{c + QPointF(0, -12), c + QPointF(-42, -22), c + QPointF(-42, 20), c + QPointF(0, 30)});
        p.drawPolygon(
            QPolygonF{c + QPointF(0, -12), c + QPointF(42, -22), c + QPointF(42, 20), c + QPointF(0, 30)});
        p.restore();
        DrawGlyph(p, QRectF(c.x() - 40, c.y() - 50, 40, 36), "？", QColor(255, 160, 0), 0.9);
        DrawGlyph(p, QRectF(c.x() + 4, c.y() - 50, 40, 36), "！", QColor(60, 160, 255), 0.9);
        break;
    }
    case Art::Folder:
        DrawFolder(p, c + QPointF(0, 4), 96, mid);
        break;
    case Art::Collect:
        DrawFolder(p, c + QPointF(14, 12), 76, "");
        DrawMiniCard(p, c + QPointF(-28, -16), 40, -14, QColor(200, 215, 255));
        DrawArrow(p, c + QPointF(-14, -4), c + QPointF(6, 10), 7, QColor(40, 160, 70));
        break;
    case Art::Call:
        DrawGlyph(p, rectAround(c + QPointF(-14, -6), 70, 70), "☎", QColor(230, 70, 70), 0.9);
        DrawMiniCard(p, c + QPointF(36, 18), 38, 12, QColor(200, 215, 255));
        break;
    case Art::Exit:
        DrawDoor(p, c + QPointF(-14, 0), 76);
        break;
    case Art::Music:
        DrawGlyph(p, rectAround(c + QPointF(-18, -4), 60, 70), "♪", QColor(255, 120, 200), 0.9);
        DrawGlyph(p, rectAround(c + QPointF(24, 4), 50, 60), "？", QColor(120, 200, 255), 0.8);
        break;
    case Art::Sweets:
        DrawCake(p, c + QPointF(0, 4), 80);
        break;
    case Art::MysteryDraw:
        DrawCardFan(p, c + QPointF(0, 10), 6, 44, QColor(220, 200, 255));
        DrawGlyph(p, QRectF(art.right() - 36, art.top() + 2, 32, 32), "？", QColor(200, 100, 255), 0.9);
        break;
    case Art::Shop:
        DrawShop(p, c + QPointF(0, 4), 100);
        break;
    case Art::Rest:
        DrawGlyph(p, rectAround(c + QPointF(0, -4), 80, 80), "♨", QColor(240, 100, 60), 0.95);
        DrawOutlinedText(p, QRectF(art.left(), art.bottom() - 30, art.width(), 28), "SP+4", CardFont(18),
                         QColor(120, 200, 255), QColor(0, 40, 100), 3);
        break;
    case Art::Used: {
        DrawMiniCard(p, c, 76, -8, QColor(200, 200, 200));
        p.save();
        // Stamp frame and lettering are drawn in the same turned coordinates, so they stay
        // aligned. DrawCentredText changes the pen, which the restore afterwards undoes.
        p.translate(c);
        p.rotate(-20);
        p.setPen(QPen(QColor(200, 30, 30), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(-40, -14, 80, 28), 6, 6);
        DrawCentredText(p, QRectF(-40, -14, 80, 28), "使用済", CardFont(18), QColor(200, 30, 30));
        p.restore();
        break;
    }
    case Art::DevilHand:
        DrawHand(p, c + QPointF(-8, -2), 80, QColor(90, 50, 120), true);
        DrawOutlinedText(p, QRectF(art.right() - 48, art.top() + 6, 44, 26), "1～6", CardFont(14),
                         QColor(255, 120, 120), QColor(60, 0, 40), 3);
        DrawArrow(p, c + QPointF(40, -6), c + QPointF(40, 30), 8, QColor(160, 60, 200));
        break;
    case Art::GodHand:
        DrawHand(p, c + QPointF(-8, 4), 80, QColor(255, 215, 110), false);
        DrawOutlinedText(p, QRectF(art.right() - 48, art.top() + 6, 44, 26), "1～6", CardFont(14),
                         QColor(255, 240, 120), QColor(120, 70, 0), 3);
        DrawArrow(p, c + QPointF(40, 30), c + QPointF(40, -6), 8, QColor(240, 150, 20));
        break;
    case Art::LuckyGod:
        DrawCoin(p, c + QPointF(-16, 4), 32, "福");
        DrawOutlinedText(p, QRectF(c.x() + 8, c.y() - 20, 50, 40), "×4", CardFont(22), QColor(255, 230, 80),
                         QColor(120, 60, 0), 3);
        break;
    case Art::Treasure:
        DrawTreasure(p, c + QPointF(0, 10), 92);
        break;
    case Art::Contract:
        DrawScroll(p, c + QPointF(-8, 0), 60);
        DrawFlame(p, c + QPointF(38, 22), 34, QColor(120, 30, 160), QColor(230, 120, 255));
        break;
    case Art::Trinity:
        DrawTrinity(p, c + QPointF(0, 6), 40);
        break;
    case Art::Joker:
        DrawJoker(p, c + QPointF(0, 8), 100);
        break;
    case Art::Thousand:
        // The face is wider than high. Four characters take the smallest lettering, 0.36 of the
        // height of 56, which is 20 pixels.
        DrawDieFace(p, rectAround(c, 72, 56), "1000", Qt::white, QColor(60, 60, 60));
        DrawBan(p, c, 40);
        break;
    }
    // The chips come last and lie over the lower edge of the motif: 17 pixels high, from 21 to 4
    // pixels above the window's bottom.
    if (e.art != Art::Back && e.faces[0])
        DrawFaceChips(p, QRectF(art.left() + 4, art.bottom() - 21, art.width() - 8, 17),
                      QString::fromUtf8(e.faces), kindColor);
}

// ---------------------------------------------------------------- the back

void PaintBack(QPainter& p) {
    const QRectF card(0, 0, CardWidth, CardHeight);
    // The image has no transparency, so the corners outside the rounded outline keep this dark
    // colour.
    p.fillRect(card, QColor(20, 20, 30));
    QPainterPath outline;
    outline.addRoundedRect(card.adjusted(1, 1, -1, -1), 10, 10);
    QLinearGradient g(0, 0, CardWidth, CardHeight);
    g.setColorAt(0, QColor(30, 40, 110));
    g.setColorAt(0.5, QColor(60, 30, 120));
    g.setColorAt(1, QColor(20, 30, 80));
    p.setPen(QPen(QColor(10, 10, 30), 2));
    p.setBrush(g);
    p.drawPath(outline);

    // a lattice of little diamonds
    p.save();
    p.setClipPath(outline);
    p.setPen(QPen(QColor(230, 190, 90, 70), 1));
    // Each k gives two lines from the top edge, one slanting right and one left, both dropping the
    // full height. Starting a whole card height left of the card and ending as far beyond its
    // right edge lets both directions fill the lower corners as well; the clip cuts off what lies
    // outside.
    for (int k = -CardHeight; k < CardWidth + CardHeight; k += 14) {
        p.drawLine(QPointF(k, 0), QPointF(k + CardHeight, CardHeight));
        p.drawLine(QPointF(k, 0), QPointF(k - CardHeight, CardHeight));
    }
    p.restore();

    // gold double frame
    const QColor gold(230, 190, 80);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 3));
    p.drawRoundedRect(card.adjusted(7, 7, -7, -7), 7, 7);
    p.setPen(QPen(gold.darker(130), 1));
    p.drawRoundedRect(card.adjusted(12, 12, -12, -12), 5, 5);
    // The stars are centred on the corners of the thin inner frame, which is inset by the same 12
    // pixels, and hide its rounded corners.
    for (const QPointF& q : {QPointF(12, 12), QPointF(CardWidth - 12, 12), QPointF(12, CardHeight - 12),
                             QPointF(CardWidth - 12, CardHeight - 12)})
        DrawStar(p, q, 6, gold, 4);

    // the medallion
    const QPointF c(CardWidth / 2.0, CardHeight / 2.0 - 12);
    QRadialGradient rg(c - QPointF(10, 10), 56);
    rg.setColorAt(0, QColor(90, 80, 170));
    rg.setColorAt(1, QColor(25, 20, 70));
    p.setPen(QPen(gold, 3));
    p.setBrush(rg);
    p.drawEllipse(c, 50, 50);
    p.setPen(QPen(gold.darker(120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 44, 44);
    for (int i = 0; i < 16; ++i) {
        const qreal a = qDegreesToRadians(22.5 * i);
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 44, c + QPointF(std::cos(a), std::sin(a)) * 50);
    }
    // two dice in the medallion
    p.save();
    // The cube is drawn at the origin of a moved and turned frame, so front, top and side lean
    // together. The smaller die follows and overlaps the larger one.
    p.translate(c + QPointF(-12, 2));
    p.rotate(-14);
    DrawCube(p, QPointF(0, 0), 34, "5", QColor(255, 250, 235));
    p.restore();
    p.save();
    p.translate(c + QPointF(18, 10));
    p.rotate(12);
    DrawCube(p, QPointF(0, 0), 24, "3", QColor(255, 250, 235));
    p.restore();

    // the word mark
    const QRectF mark(10, CardHeight - 74, CardWidth - 20, 30);
    DrawOutlinedText(p, mark, QStringLiteral("Kestrum"), CardFont(24), gold.lighter(115), QColor(40, 20, 10),
                     3);
    DrawCentredText(p, QRectF(10, CardHeight - 46, CardWidth - 20, 18), QStringLiteral("すごろくカード"),
                    CardFont(11, false), gold);
}

// ---------------------------------------------------------------- the face

QString CostText(const CardRecord& c) {
    // A cost of 100 is written with the one character for hundred. That keeps the text at a single
    // character, so PaintFace gives it the larger font and it still fits the round badge.
    return c.Cost == 100 ? QStringLiteral("百") : QString::number(c.Cost);
}

// Another kind yields an empty label; the foot line then shows just the number and the rarity
// mark.
QString KindLabel(std::int16_t kind) {
    switch (kind) {
    case KindDice:
        return QStringLiteral("サイコロカード");
    case KindMagic:
        return QStringLiteral("魔法カード");
    case KindEnhanced:
        return QStringLiteral("強化魔法カード");
    default:
        return {};
    }
}

// Shared by the full card and PaintNamePlateOnly, so a plate painted alone uses exactly the same
// gradient, font size and position as one on a finished card.
void PaintNamePlate(QPainter& p, const QString& name) {
    p.save();
    QLinearGradient g(PlateRect.topLeft(), PlateRect.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(236, 236, 228));
    p.setPen(QPen(QColor(70, 70, 60), 1.5));
    p.setBrush(g);
    // The half pixel inset puts the centre of the border line in the middle of the pixels instead
    // of on their edges.
    p.drawRoundedRect(QRectF(PlateRect).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const QRect text = NameTextArea();
    int px = 16;
    QFont f = CardFont(px);
    // Shrinks the font from 16 pixels until the name fits, with 2 pixels to spare on each side:
    // 138 - 4 = 134. It stops at 8 even if the name is still too wide; since the text is centred,
    // the clip then cuts both ends alike.
    while (px > 8 && QFontMetrics(f).horizontalAdvance(name) > text.width() - 4)
        f = CardFont(--px);
    p.setClipRect(text);
    DrawCentredText(p, text, name, f, QColor(20, 20, 20));
    p.restore();
}

// The record supplies the name, kind, cost, uses, rarity and text, while `no` chooses the emblem
// and the printed number. Nothing compares the two, so the caller must pass a number that belongs
// to the record. The layers depend on their order: cost badge and uses tag overlap the window's
// border and must follow it.
void PaintFace(QPainter& p, const CardRecord& card, int no) {
    const QColor kc = Qc(KindColor(card.Kind));
    const QRectF whole(0, 0, CardWidth, CardHeight);
    p.fillRect(whole, QColor(30, 30, 30));
    QPainterPath outline;
    outline.addRoundedRect(whole.adjusted(1, 1, -1, -1), 10, 10);
    QLinearGradient body(0, 0, 0, CardHeight);
    body.setColorAt(0, kc.lighter(112));
    body.setColorAt(1, kc.darker(118));
    p.setPen(QPen(kc.darker(260), 2));
    p.setBrush(body);
    p.drawPath(outline);
    // the olive frame of the card face
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(192, 192, 0), 3));
    p.drawRoundedRect(whole.adjusted(4.5, 4.5, -4.5, -4.5), 8, 8);

    PaintNamePlate(p, QString::fromStdString(card.Name));

    // the picture window
    QPainterPath window;
    window.addRoundedRect(QRectF(ArtRect), 6, 6);
    // A radius of three quarters of the window's width, about 100 pixels, is larger than the
    // distance to the corners, so even there the background is still a blend and not the full kind
    // colour.
    QRadialGradient bg(QRectF(ArtRect).center(), ArtRect.width() * 0.75);
    bg.setColorAt(0, QColor(255, 255, 255));
    bg.setColorAt(1, kc.lighter(104));
    p.setPen(QPen(kc.darker(200), 1.5));
    p.setBrush(bg);
    p.drawPath(window);
    p.save();
    // Motifs may reach past the window; the clip cuts them at its rounded edge. It covers the
    // emblem alone, and the restore removes it before the badges that stick out of the window are
    // drawn.
    p.setClipPath(window);
    DrawEmblem(p, EmblemOf(no), QRectF(ArtRect), kc);
    p.restore();

    // cost: white bold italic on blue, at the picture's top left
    if (card.Kind == KindDice || card.Kind == KindMagic || card.Kind == KindEnhanced) {
        // The badge is centred at (23, 51) with a diameter of 30, so it covers the window's upper
        // left corner and extends 5 pixels beyond it to the left and above.
        const QPointF at(ArtRect.left() + 3, ArtRect.top() + 3);
        const QRectF badge(at.x() - 8, at.y() - 8, 30, 30);
        QRadialGradient cg(badge.center() - QPointF(4, 4), 20);
        cg.setColorAt(0, QColor(90, 130, 255));
        cg.setColorAt(1, QColor(0, 30, 170));
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(cg);
        p.drawEllipse(badge);
        const QString cost = CostText(card);
        DrawCentredText(p, badge.adjusted(0, 0, -1, 0), cost, CardFont(cost.size() > 1 ? 14 : 17, true, true),
                        Qt::white);
        DrawCentredText(p, QRectF(badge.left(), badge.bottom() - 2, badge.width(), 11), QStringLiteral("SP"),
                        CardFont(9), QColor(0, 20, 120));
    }

    // uses of a dice card: black bold on green, at the picture's top right
    if (card.Kind == KindDice) {
        // Card 35 shows "D6" in place of the count in its record; other dice cards print Uses.
        const QString uses =
            no == 35 ? QStringLiteral("D6") : QString::number(card.Uses) + QStringLiteral("回");
        const QRectF tag(ArtRect.right() - 34, ArtRect.top() - 6, 40, 20);
        p.setPen(QPen(QColor(0, 70, 0), 1.5));
        p.setBrush(QColor(60, 200, 60));
        p.drawRoundedRect(tag, 5, 5);
        DrawCentredText(p, tag, uses, CardFont(13), Qt::black);
    }

    // under the picture: the kind, and the number with the rarity mark
    p.setPen(QPen(kc.darker(200), 1));
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(FootRect), 4, 4);
    // Kind, number and mark share this font. The metrics below are built from the same size, so a
    // change here must be made there too, or the number and the mark will overlap or drift apart.
    p.setFont(CardFont(11));
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRectF(FootRect).adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, KindLabel(card.Kind));
    // Padded with zeros to three digits: card 7 reads No.007.
    const QString number = QStringLiteral("No.%1 ").arg(no, 3, 10, QLatin1Char('0'));
    const QString mark =
        QString::fromUtf8(RarityMark(card.Rarity).data(), int(RarityMark(card.Rarity).size()));
    QFontMetrics fm(CardFont(11));
    const int markW = fm.horizontalAdvance(mark);
    // The number is pushed left by the measured width of the mark, and the mark is then drawn
    // separately at the right edge because it has its own colour.
    p.drawText(QRectF(FootRect).adjusted(0, 0, -6 - markW, 0), Qt::AlignRight | Qt::AlignVCenter, number);
    p.setPen(Qc(RarityColor(card.Rarity)));
    p.drawText(QRectF(FootRect).adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter, mark);

    // between the picture and the foot: the first words of the card's text
    const QRectF blurb(12, ArtRect.bottom() + 4, CardWidth - 24, FootRect.top() - ArtRect.bottom() - 7);
    QString exp = QString::fromStdString(card.Exp);
    // Line breaks in the record are removed so that the text fills both lines. Just the pair of
    // carriage return and line feed is matched; a lone one stays in the text.
    exp.replace(QStringLiteral("\r\n"), QString());
    p.setFont(CardFont(9, false));
    p.setPen(QColor(25, 25, 25));
    // Must come after the font is set, as it measures with the painter's current font.
    QFontMetrics bm(p.font());
    // two lines at most, the second cut off with an ellipsis
    QString line1, rest = exp;
    int cut = 0;
    // Finds the longest beginning that fits the first line, one character at a time, without
    // regard to words, as suits Japanese text. An empty text leaves both lines empty. The
    // remainder goes to the second line, where elidedText adds the ellipsis just when it is too
    // long.
    while (cut < rest.size() && bm.horizontalAdvance(rest.left(cut + 1)) <= blurb.width())
        ++cut;
    line1 = rest.left(cut);
    rest = rest.mid(cut);
    const QString line2 = bm.elidedText(rest, Qt::ElideRight, int(blurb.width()));
    p.drawText(QRectF(blurb.left(), blurb.top(), blurb.width(), blurb.height() / 2),
               Qt::AlignLeft | Qt::AlignVCenter, line1);
    p.drawText(QRectF(blurb.left(), blurb.top() + blurb.height() / 2, blurb.width(), blurb.height() / 2),
               Qt::AlignLeft | Qt::AlignVCenter, line2);
}

} // namespace

// Registers the font file and makes its family the one CardFont uses. On either failure it returns
// false and leaves the previous name in place, so painting still works but may use another font.
// Qt needs its GUI application object to exist first. The font is never unregistered here, and
// calling this after some cards are painted affects just the later ones.
bool LoadCardFont() {
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"));
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return false;
    g_family = families.front();
    return true;
}

// Area of the whole name plate in card pixels, from the same constant the painting uses, so code
// that looks at finished pictures doesn't need its own copy of the numbers.
QRect NamePlateRect() {
    return PlateRect;
}

QRect NameTextArea() {
    // Three pixels in from the plate on each side gives 138 by 20 pixels at (11, 12), clear of the
    // border line. PaintNamePlate both fits and clips the name to this area.
    return PlateRect.adjusted(3, 3, -3, -3);
}

// Returns an opaque picture of one card at its fixed size. For number 0 the record isn't read at
// all, so any record will do.
QImage PaintCard(const CardRecord& card, int no) {
    QImage img(CardWidth, CardHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (no == 0)
        PaintBack(p);
    else
        PaintFace(p, card, no);
    // Ends painting before the image is handed out, so that no painter is still attached to it
    // when it is returned.
    p.end();
    return img;
}

// The image has the full card size and the plate sits in its usual place, with black around it.
// Coordinates from NameTextArea therefore apply to this picture and to a full card alike, and the
// two can be compared there directly.
QImage PaintNamePlateOnly(const QString& name) {
    QImage img(CardWidth, CardHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintNamePlate(p, name);
    p.end();
    return img;
}

} // namespace kestrum::cardart
