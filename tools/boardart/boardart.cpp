// Draws the pictures of the board: the 51 square pictures (24 x 24, index =
// picture number of a square) and the 10 pieces (32 x 32, drawn in the top-left
// 24 x 24; every pixel of the colour key 255,0,255 is transparent on the board).
// Writes them as 24-bit Windows bitmaps masu00.bmp .. masu50.bmp and
// koma01.bmp .. koma10.bmp into the folder given on the command line.
//
// Picture 0 is "no square" and is never painted by the game; it is written as
// the board's grey so that a tool showing all pictures has something to show.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Turns picture numbers into bitmap files in stages: main counts through the numbers, SquareImage
// or PieceImage sets up an image and a painter for one of them, DrawSquare or DrawPiece picks the
// drawing steps, and Save writes the result. The drawing helpers share one painter and leave its
// pen, brush and hints changed, so the order of calls matters, both for the state the next step
// finds and because later shapes cover earlier ones. Squares are painted straight on to an opaque
// grey ground. Pieces are painted on a transparent one first, so that the coverage of a pixel can
// decide whether it is kept.
constexpr int TileSize = 24;
// Larger than TileSize by 8, so a piece picture has 8 columns on the right and 8 rows at the
// bottom that PieceImage fills with the colour key.
constexpr int PieceSize = 32;
const QColor ColourKey(255, 0, 255);

// The size is in pixels, not points, so the text does not grow or shrink with the screen's
// resolution. If the named font is not installed, Qt substitutes another one, and the glyphs then
// differ in shape and width.
QFont PixelFont(int px, bool bold = true) {
    QFont f("IPAGothic");
    f.setPixelSize(px);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Text with a one-pixel dark outline, so it reads on any tile colour.
void OutlinedText(QPainter& p, const QRectF& r, const QString& text, int px, QColor fill,
                  QColor edge = QColor(0, 0, 0, 170), int flags = Qt::AlignCenter) {
    p.setFont(PixelFont(px));
    p.setPen(edge);
    // Eight shifted copies make the outline; the unshifted position is left out because the fill
    // goes there. The default edge colour is partly transparent, 170 of 255, so the copies add up
    // where they overlap: one gives about 67 percent cover, two about 89.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                p.drawText(r.translated(dx, dy), flags, text);
    // The fill has to come last, since the shifted copies also run across the inside of the
    // letters and would darken them.
    p.setPen(fill);
    p.drawText(r, flags, text);
}

// The common body of a square: a rounded tile with a darker rim and a light
// upper edge, so neighbouring squares stay apart on the board.
void Tile(QPainter& p, QColor fill) {
    // Has to be the first step of a square, because it paints over nearly the whole 24 x 24 area.
    // It leaves antialiasing on, no pen, and the brush set to the tile's colour.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // The dark shape spans 0.5 to 23.5 and the lighter one above it 1.5 to 22.5, which leaves a
    // rim one pixel wide. A factor of 170 divides the brightness by 1.7, so a fill with brightness
    // 238 gets a rim of 140.
    p.setBrush(fill.darker(170));
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 3.5, 3.5);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 2.5, 2.5);
    p.setPen(QPen(fill.lighter(135), 1));
    p.drawLine(QPointF(3, 2.5), QPointF(21, 2.5));
    p.drawLine(QPointF(2.5, 3), QPointF(2.5, 20));
    p.setPen(Qt::NoPen);
}

// Fills the box r with an arrow pointing right or left. The tip touches the middle of one side,
// the tail the opposite side, and the head uses the full height.
void Arrow(QPainter& p, QRectF r, bool right, QColor fill) {
    const double midY = r.center().y();
    QPolygonF poly;
    // This is half the thickness of the shaft, as it is applied both above and below midY. The box
    // (13, 7, 9, 10) gives midY 12 and shaft 2.2, so the shaft runs from y 9.8 to 14.2, and a
    // right-hand head begins at x 22 - 4.95 = 17.05.
    const double shaft = r.height() * 0.22;
    const double headX = right ? r.right() - r.width() * 0.55 : r.left() + r.width() * 0.55;
    // Both branches list the same seven corners, from the upper tail round the tip to the lower
    // tail, mirrored left to right. A change to one shape needs the same change in the other.
    // drawPolygon joins the last corner to the first.
    if (right) {
        poly << QPointF(r.left(), midY - shaft) << QPointF(headX, midY - shaft) << QPointF(headX, r.top())
             << QPointF(r.right(), midY) << QPointF(headX, r.bottom()) << QPointF(headX, midY + shaft)
             << QPointF(r.left(), midY + shaft);
    } else {
        poly << QPointF(r.right(), midY - shaft) << QPointF(headX, midY - shaft) << QPointF(headX, r.top())
             << QPointF(r.left(), midY) << QPointF(headX, r.bottom()) << QPointF(headX, midY + shaft)
             << QPointF(r.right(), midY + shaft);
    }
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(fill);
    p.drawPolygon(poly);
    p.setPen(Qt::NoPen);
}

// Forward (blue, arrow right) and back (red, arrow left) with their number;
// number 0 draws the double arrow of "many".
void StepSquare(QPainter& p, bool forward, int n) {
    Tile(p, forward ? QColor(40, 110, 230) : QColor(220, 50, 50));
    // The two boxes overlap between x 11 and 13, so the second arrow covers an edge of the first
    // and the pair reads as one sign.
    if (n == 0) {
        Arrow(p, QRectF(3, 6, 10, 12), forward, Qt::white);
        Arrow(p, QRectF(11, 6, 10, 12), forward, Qt::white);
        return;
    }
    // The two layouts mirror each other: the number sits in x 1 to 14 with the arrow in 13 to 22,
    // or the arrow in 2 to 11 with the number in 10 to 23. The number box is 13 pixels wide at a
    // text size of 17, which suits the single digits 1 to 6 that DrawSquare passes.
    if (forward) {
        OutlinedText(p, QRectF(1, 2, 13, 20), QString::number(n), 17, Qt::white);
        Arrow(p, QRectF(13, 7, 9, 10), true, QColor(255, 240, 120));
    } else {
        Arrow(p, QRectF(2, 7, 9, 10), false, QColor(255, 240, 120));
        OutlinedText(p, QRectF(10, 2, 13, 20), QString::number(n), 17, Qt::white);
    }
}

// The parts scale with r, except for the lock's width of 4. The lid takes the upper 42 percent and
// the body the lower 58. For the box (4, 6, 16, 13) the seam lies at y 11.46.
void Chest(QPainter& p, QRectF r, QColor wood, QColor band) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(60, 30, 0), 1));
    p.setBrush(wood.lighter(115));
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.42), 3, 3); // lid
    p.setBrush(wood);
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.42, r.width(), r.height() * 0.58));
    // The lock starts at 30 percent of the height and is 30 percent high, so it lies across the
    // seam at 42 percent. It is drawn after the lid and the body, which would otherwise hide it.
    p.setBrush(band);
    p.drawRect(QRectF(r.center().x() - 2, r.top() + r.height() * 0.3, 4, r.height() * 0.3)); // lock
    p.setPen(QPen(band, 1.4));
    p.drawLine(QPointF(r.left() + 1, r.top() + r.height() * 0.42),
               QPointF(r.right() - 1, r.top() + r.height() * 0.42));
    p.setPen(Qt::NoPen);
}

// Draws a five-pointed star round c; inner sets how deep the notches between the points are.
void Star(QPainter& p, QPointF c, double outer, double inner, QColor fill) {
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the two radii. The start at -90 degrees
        // is straight up, because y grows downwards. With c (12, 5), outer 4.2 and inner 1.8,
        // corner 0 is (12, 0.8) and corner 1 about (13.06, 3.54).
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2) ? inner : outer;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    p.setPen(QPen(QColor(90, 60, 0), 0.8));
    p.setBrush(fill);
    p.drawPolygon(poly);
    p.setPen(Qt::NoPen);
}

void Die(QPainter& p, QRectF r, int pips, QColor body) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(body);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The pip radius follows from the die's width: a die 10 wide has s 2.5 and pips of radius
    // about 1.04. The pip positions are fractions of the box, so they scale with it too.
    const double s = r.width() / 4;
    auto pip = [&](double fx, double fy) {
        p.drawEllipse(QPointF(r.left() + fx * r.width(), r.top() + fy * r.height()), s / 2.4, s / 2.4);
    };
    // The three tests add up rather than exclude each other. 5 passes all of them and gets the
    // centre and both diagonals, 3 gets the centre and one diagonal, and 2 just the one diagonal.
    if (pips == 1 || pips == 3 || pips == 5)
        pip(0.5, 0.5);
    if (pips >= 2) {
        pip(0.27, 0.27);
        pip(0.73, 0.73);
    }
    if (pips >= 4) {
        pip(0.73, 0.27);
        pip(0.27, 0.73);
    }
}

void Card(QPainter& p, QRectF r, QColor back, QColor mark) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setBrush(back);
    // Pulls each side in by 2, which leaves a white border: a card of 12 x 18 gets a coloured area
    // of 8 x 14. The star is sized from the card's width, here with radii 3.84 and 1.68.
    p.drawRect(r.adjusted(2, 2, -2, -2));
    p.setPen(Qt::NoPen);
    Star(p, r.center(), r.width() * 0.32, r.width() * 0.14, mark);
}

void Face(QPainter& p, QColor skin, bool happy) {
    p.setPen(QPen(QColor(60, 40, 0), 1));
    p.setBrush(skin);
    p.drawEllipse(QRectF(4, 4, 16, 16));
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(9, 10), 1.3, 1.6);
    p.drawEllipse(QPointF(15, 10), 1.3, 1.6);
    p.setPen(QPen(Qt::black, 1.3));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. From 200 over
    // 140 degrees follows the bottom of the box and gives a smile; from 20 over 140 follows the
    // top and gives a frown. The frown's box starts 5 pixels lower to keep the mouth at a similar
    // height.
    if (happy) {
        p.drawArc(QRectF(7.5, 9.5, 9, 7), 200 * 16, 140 * 16);
    } else {
        p.drawArc(QRectF(7.5, 14.5, 9, 6), 20 * 16, 140 * 16);
        p.setPen(QPen(QColor(80, 140, 255), 1.2));
        p.drawLine(QPointF(15.5, 12), QPointF(15.5, 14.5)); // a tear
    }
    p.setPen(Qt::NoPen);
}

void Swirl(QPainter& p, QColor ring) {
    p.setPen(Qt::NoPen);
    // The largest disc must come first, as each smaller one is laid on top and leaves a ring of
    // the one below. The radii are 9.5, 7.1, 4.7 and 2.3, in turns plain and lighter.
    for (int i = 0; i < 4; ++i) {
        const double r = 9.5 - i * 2.4;
        p.setBrush(i % 2 ? ring.lighter(160) : ring);
        p.drawEllipse(QPointF(12, 12), r, r);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 1.6, 1.6);
}

// SP squares: "SP" over the change they make.
void SpSquare(QPainter& p, QColor fill, const QString& change, QColor changeColour) {
    // The two text boxes overlap between y 10 and 13, so the change is painted over whatever part
    // of the upper line reaches there.
    Tile(p, fill);
    OutlinedText(p, QRectF(0, 0, 24, 13), "SP", 11, Qt::white);
    OutlinedText(p, QRectF(0, 10, 24, 14), change, 12, changeColour);
}

// Expects a fresh painter on a 24 x 24 image. Some cases return with antialiasing switched off or
// a pen still set, so a second picture should not be drawn with the same painter without resetting
// it.
void DrawSquare(QPainter& p, int ptn) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Most pictures return from inside the switch. The numbered step squares have no case, so they
    // reach the range tests below it. A number outside 0 to 50 matches nothing and leaves the
    // image as it was.
    switch (ptn) {
    case 0: // no square: the board's grey
        p.fillRect(0, 0, TileSize, TileSize, QColor(192, 192, 192));
        return;
    case 1: // plain
        Tile(p, QColor(238, 226, 190));
        return;
    case 2: // start
        Tile(p, QColor(30, 160, 60));
        OutlinedText(p, QRectF(0, 0, 24, 24), QString::fromUtf8("始"), 16, Qt::white);
        return;
    case 3: { // goal: a chequered flag field
        Tile(p, QColor(230, 40, 40));
        // Without antialiasing the frame below falls on whole pixels. The chequers cover pixels 4
        // to 19 and the 17 x 17 rectangle outlines pixels 3 to 20, so the yellow line goes round
        // them without covering any.
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                p.fillRect(4 + x * 4, 4 + y * 4, 4, 4, (x + y) % 2 ? Qt::black : Qt::white);
        p.setPen(QPen(QColor(255, 220, 0), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(3, 3, 17, 17);
        return;
    }
    case 10:
        StepSquare(p, true, 0);
        return;
    case 17:
        StepSquare(p, false, 0);
        return;
    case 18: { // back to the start
        Tile(p, QColor(150, 20, 20));
        OutlinedText(p, QRectF(5, 1, 18, 22), QString::fromUtf8("始"), 13, QColor(140, 255, 140));
        Arrow(p, QRectF(1, 13, 10, 8), false, Qt::white);
        return;
    }
    case 19: { // lucky: a four-leaf clover
        Tile(p, QColor(255, 236, 110));
        p.setPen(QPen(QColor(0, 90, 0), 0.8));
        p.setBrush(QColor(40, 170, 60));
        // The centres are 6 apart and the leaves 7.6 wide, so neighbours overlap and the clover
        // holds together. The stem is drawn afterwards and starts at the common centre.
        for (auto c : {QPointF(9, 9), QPointF(15, 9), QPointF(9, 15), QPointF(15, 15)})
            p.drawEllipse(c, 3.8, 3.8);
        p.setPen(QPen(QColor(0, 90, 0), 1.4));
        p.drawLine(QPointF(12, 12), QPointF(17, 21));
        return;
    }
    case 20:
    case 21: { // trash the draw pile: a bin, with one or more cards over it
        Tile(p, QColor(150, 150, 160));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(90, 90, 100));
        p.drawRect(QRectF(7, 10, 10, 11));
        p.drawRect(QRectF(5.5, 8, 13, 2.5));
        p.setPen(QPen(QColor(200, 200, 210), 1));
        for (double x : {9.5, 12.0, 14.5})
            p.drawLine(QPointF(x, 12), QPointF(x, 19));
        p.setPen(QPen(Qt::black, 0.8));
        p.setBrush(Qt::white);
        // Picture 20 has one card near the middle, at x 10. Picture 21 has two side by side, at 7
        // and 12. They reach down to y 8.5, over the top of the lid at 8, and so have to follow
        // the bin.
        p.drawRect(QRectF(ptn == 20 ? 10 : 7, 2.5, 5, 6));
        if (ptn == 21)
            p.drawRect(QRectF(12, 2.5, 5, 6));
        return;
    }
    case 22:
        SpSquare(p, QColor(40, 170, 70), "+2", QColor(255, 255, 140));
        return;
    case 23:
        SpSquare(p, QColor(160, 60, 180), "-2", QColor(255, 200, 255));
        return;
    case 24:
        SpSquare(p, QColor(80, 20, 100), "0", QColor(255, 120, 120));
        return;
    case 25: { // seal: a padlock
        Tile(p, QColor(250, 150, 40));
        p.setPen(QPen(QColor(70, 70, 80), 2));
        p.setBrush(Qt::NoBrush);
        // The half ellipse ends at y 9, the middle of its box. The two short lines carry the
        // shackle on to y 11, where the body of the lock begins.
        p.drawArc(QRectF(8, 4, 8, 10), 0, 180 * 16);
        p.drawLine(QPointF(8, 9), QPointF(8, 11));
        p.drawLine(QPointF(16, 9), QPointF(16, 11));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(220, 190, 40));
        p.drawRect(QRectF(6, 11, 12, 9));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(12, 15), 1.2, 1.2);
        return;
    }
    case 26: { // mine: a bomb with a lit fuse
        Tile(p, QColor(200, 200, 180));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(11, 14), 7, 7);
        p.setBrush(QColor(120, 120, 120));
        p.drawEllipse(QPointF(8.5, 11.5), 1.8, 1.8);
        p.setPen(QPen(QColor(120, 80, 30), 1.5));
        p.drawLine(QPointF(15, 9), QPointF(18, 5));
        Star(p, QPointF(19, 4.5), 3.5, 1.5, QColor(255, 140, 0));
        return;
    }
    case 27: { // pit: a dark hole in the ground
        Tile(p, QColor(170, 120, 70));
        p.setPen(QPen(QColor(90, 50, 10), 1));
        p.setBrush(QColor(15, 5, 0));
        p.drawEllipse(QRectF(3, 8, 18, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 30, 10));
        p.drawEllipse(QRectF(5, 9, 14, 4));
        return;
    }
    case 28: { // turntable: two arrows round a disc
        Tile(p, QColor(60, 200, 220));
        p.setPen(QPen(Qt::white, 2.2));
        p.setBrush(Qt::NoBrush);
        // Each arc covers 130 degrees, from 30 to 160 and from 210 to 340, which leaves two gaps
        // of 50 degrees for the arrow heads.
        p.drawArc(QRectF(5, 5, 14, 14), 30 * 16, 130 * 16);
        p.drawArc(QRectF(5, 5, 14, 14), 210 * 16, 130 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The second head is the first one turned by half a turn about the centre (12, 12): each
        // corner (x, y) becomes (24 - x, 24 - y), so (17, 3) becomes (7, 21). Move them together
        // to keep the sign symmetrical.
        p.drawPolygon(QPolygonF() << QPointF(17, 3) << QPointF(20.5, 8.5) << QPointF(14.5, 9));
        p.drawPolygon(QPolygonF() << QPointF(7, 21) << QPointF(3.5, 15.5) << QPointF(9.5, 15));
        p.setBrush(QColor(255, 80, 80));
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
        return;
    }
    case 29: { // about face: a U-turn arrow
        Tile(p, QColor(240, 120, 200));
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(7, 20);
        path.lineTo(7, 11);
        // The negative sweep goes clockwise, from the left of the box over the top to the right.
        // The arc begins at (7, 10), and arcTo joins it to the current point (7, 11) with a line.
        // It ends at (17, 10), from where the right leg runs down to the arrow head's base at y
        // 14.
        path.arcTo(QRectF(7, 5, 10, 10), 180, -180);
        path.lineTo(17, 14);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF() << QPointF(12.5, 14) << QPointF(21.5, 14) << QPointF(17, 20.5));
        return;
    }
    case 30: { // caltrops: spikes on the floor
        Tile(p, QColor(215, 195, 150));
        p.setPen(QPen(QColor(40, 40, 40), 0.8));
        p.setBrush(QColor(110, 110, 120));
        for (auto c : {QPointF(7, 9), QPointF(16, 7), QPointF(11, 17), QPointF(19, 17)}) {
            // Each spike is a triangle placed relative to c, reaching 4.5 above it and 2.5 below.
            p.drawPolygon(QPolygonF() << QPointF(c.x(), c.y() - 4.5) << QPointF(c.x() + 3.5, c.y() + 2.5)
                                      << QPointF(c.x() - 3.5, c.y() + 2.5));
        }
        return;
    }
    case 31: // treasure
        Tile(p, QColor(120, 200, 255));
        Chest(p, QRectF(4, 6, 16, 13), QColor(160, 90, 30), QColor(250, 210, 40));
        return;
    case 32: { // shop: a striped awning over a counter
        Tile(p, QColor(255, 250, 235));
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < 4; ++i)
            p.fillRect(3 + i * 5, 4, 5, 6, i % 2 ? Qt::white : QColor(220, 40, 40));
        p.fillRect(4, 10, 16, 10, QColor(170, 110, 50));
        p.setRenderHint(QPainter::Antialiasing, true);
        OutlinedText(p, QRectF(4, 9, 16, 12), QString::fromUtf8("店"), 10, Qt::white);
        return;
    }
    case 33:
    case 34:
    case 35:
    case 36:
    case 37: { // warps in five colours
        // Indexed by picture number less 33, so 33 takes the first colour and 37 the fifth.
        // Another case label in this group needs another entry here, or the index runs past the
        // end.
        static const QColor rings[] = {QColor(40, 90, 240), QColor(230, 40, 40), QColor(30, 170, 60),
                                       QColor(240, 190, 0), QColor(150, 50, 200)};
        Tile(p, QColor(30, 30, 50));
        Swirl(p, rings[ptn - 33]);
        return;
    }
    case 38: { // gate: two posts, two beams
        Tile(p, QColor(190, 190, 200));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 20));
        p.drawRect(QRectF(6, 7, 3, 14));
        p.drawRect(QRectF(15, 7, 3, 14));
        p.drawRect(QRectF(3, 4, 18, 3));
        p.drawRect(QRectF(5, 9.5, 14, 2));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(2, 3, 20, 1.5));
        return;
    }
    case 39: // big treasure: a golden chest with sparkles
        Tile(p, QColor(40, 60, 160));
        Chest(p, QRectF(3, 8, 18, 13), QColor(230, 170, 20), QColor(255, 60, 60));
        Star(p, QPointF(6, 5), 3.5, 1.4, QColor(255, 255, 150));
        Star(p, QPointF(18.5, 4.5), 3, 1.2, QColor(255, 255, 150));
        return;
    case 40: // mystery
        Tile(p, QColor(70, 30, 110));
        OutlinedText(p, QRectF(0, 0, 24, 24), "?", 18, QColor(255, 230, 80));
        return;
    case 41: { // secret: a small door set into an ordinary floor
        // The same fill as picture 1, which makes the floor look ordinary. If the plain square's
        // colour changes, this one has to follow to keep matching it.
        Tile(p, QColor(238, 226, 190));
        p.setPen(QPen(QColor(70, 40, 10), 1));
        p.setBrush(QColor(150, 95, 45));
        QPainterPath door;
        door.moveTo(7, 21);
        door.lineTo(7, 9);
        // The arc's box has its middle at y 9, exactly where the left side of the door ends, so
        // the curve carries on without a step. closeSubpath then draws the sill.
        door.arcTo(QRectF(7, 4, 10, 10), 180, -180);
        door.lineTo(17, 21);
        door.closeSubpath();
        p.drawPath(door);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 60));
        p.drawEllipse(QPointF(14.5, 15), 1.2, 1.2);
        return;
    }
    case 42: // room treasure: a red chest crowned by a star
        Tile(p, QColor(250, 200, 230));
        Chest(p, QRectF(4, 9, 16, 12), QColor(190, 30, 60), QColor(255, 220, 60));
        Star(p, QPointF(12, 5), 4.2, 1.8, QColor(255, 230, 40));
        return;
    case 43: // one more: the same again, forwards
        Tile(p, QColor(30, 170, 170));
        OutlinedText(p, QRectF(0, 0, 24, 15), QString::fromUtf8("再"), 12, Qt::white);
        Arrow(p, QRectF(5, 14, 14, 7), true, QColor(255, 240, 120));
        return;
    case 44: // return: the same again, backwards
        Tile(p, QColor(200, 90, 40));
        OutlinedText(p, QRectF(0, 0, 24, 15), QString::fromUtf8("戻"), 12, Qt::white);
        Arrow(p, QRectF(5, 14, 14, 7), false, QColor(255, 240, 120));
        return;
    case 45: // dash board: two dice
        Tile(p, QColor(255, 170, 40));
        Die(p, QRectF(3, 4, 10, 10), 5, Qt::white);
        // The boxes overlap between 11 and 13 in both directions, so this die lies over the lower
        // right corner of the first.
        Die(p, QRectF(11, 11, 10, 10), 2, Qt::white);
        return;
    case 46: // paranoia: two dice under a swirl of confusion
        Tile(p, QColor(120, 40, 140));
        Die(p, QRectF(3, 10, 9, 9), 3, Qt::white);
        Die(p, QRectF(12, 10, 9, 9), 6, Qt::white);
        p.setPen(QPen(QColor(255, 255, 120), 1.3));
        p.setBrush(Qt::NoBrush);
        // Two nested arcs of 300 degrees, each left open by 60, so they read as a curl and not as
        // closed rings.
        p.drawArc(QRectF(8, 2, 8, 7), 0, 300 * 16);
        p.drawArc(QRectF(10, 4, 4, 3), 0, 300 * 16);
        p.setPen(Qt::NoPen);
        return;
    case 47: // card get
        Tile(p, QColor(200, 230, 255));
        Card(p, QRectF(6, 3, 12, 18), QColor(40, 90, 200), Qt::white);
        return;
    case 48: // nice card get: a golden card
        Tile(p, QColor(255, 240, 190));
        Card(p, QRectF(6, 3, 12, 18), QColor(220, 150, 0), QColor(255, 60, 60));
        Star(p, QPointF(19, 4.5), 3, 1.2, QColor(255, 255, 255));
        return;
    case 49: // happy
        Tile(p, QColor(255, 160, 200));
        Face(p, QColor(255, 230, 60), true);
        return;
    case 50: // unhappy
        Tile(p, QColor(90, 100, 130));
        Face(p, QColor(170, 200, 170), false);
        return;
    default:
        break;
    }
    // Turns the picture number into a step count: 4 to 9 become 1 to 6 forward, and 11 to 16
    // become 1 to 6 back. The double-arrow pictures 10 and 17 have been dealt with in the switch.
    if (ptn >= 4 && ptn <= 9)
        StepSquare(p, true, ptn - 3);
    else if (ptn >= 11 && ptn <= 16)
        StepSquare(p, false, ptn - 10);
}

// ---- the pieces

void Body(QPainter& p, QColor c, QRectF r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(c);
    p.drawRoundedRect(r, 3, 3);
}

// Eyes are slightly taller than wide: r 1.0 gives 2 by 2.4 pixels. The pen is left off afterwards,
// so shapes that follow have no outline until a pen is set again, as with the dog's nose and the
// penguin's beak.
void Eyes(QPainter& p, double y, double x1, double x2, double r = 1.3) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(x1, y), r, r * 1.2);
    p.drawEllipse(QPointF(x2, y), r, r * 1.2);
}

// Leaves the black pen set, and the girl's hair relies on that: it changes the brush but not the
// pen.
void Head(QPainter& p, QPointF c, double r, QColor skin) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(skin);
    p.drawEllipse(c, r, r);
}

const QColor Skin(255, 220, 185);

// Shapes are painted from back to front and have to stay inside the top-left 24 x 24 pixels,
// because PieceImage replaces what lies beyond with the colour key. An unknown number draws
// nothing and so ends up as a picture of pure key colour.
void DrawPiece(QPainter& p, int n) {
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (n) {
    case 1: { // a girl: red dress, dark pigtails
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(220, 30, 60));
        p.drawPolygon(QPolygonF() << QPointF(12, 11) << QPointF(20, 23) << QPointF(4, 23));
        p.setBrush(QColor(90, 50, 20));
        // The pigtails come before the head, which covers their inner edges.
        p.drawEllipse(QPointF(5.5, 8), 2.6, 3.2);
        p.drawEllipse(QPointF(18.5, 8), 2.6, 3.2);
        Head(p, QPointF(12, 7.5), 5.5, Skin);
        p.setBrush(QColor(90, 50, 20));
        // A chord from 0 over 180 degrees fills the upper half of its box, here y 2 to 6, so the
        // hair stops above the eyes at 8.5.
        p.drawChord(QRectF(6.5, 2, 11, 8), 0, 180 * 16);
        Eyes(p, 8.5, 10, 14, 1.0);
        return;
    }
    case 2: { // a boy: blue shirt, cap
        Body(p, QColor(40, 90, 220), QRectF(5, 13, 14, 10));
        Head(p, QPointF(12, 8), 5.5, Skin);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(30, 60, 170));
        p.drawChord(QRectF(6.5, 1.5, 11, 9), 0, 180 * 16);
        p.drawRect(QRectF(12, 5, 7, 1.5));
        Eyes(p, 9, 10, 14, 1.0);
        return;
    }
    case 3: { // a cat
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(250, 160, 50));
        p.drawPolygon(QPolygonF() << QPointF(3, 2) << QPointF(10, 7) << QPointF(4, 11));
        p.drawPolygon(QPolygonF() << QPointF(21, 2) << QPointF(14, 7) << QPointF(20, 11));
        p.drawEllipse(QRectF(2.5, 4.5, 19, 17));
        Eyes(p, 11.5, 8.5, 15.5, 1.4);
        p.setPen(QPen(Qt::black, 0.8));
        p.drawLine(QPointF(2, 14), QPointF(7, 15));
        p.drawLine(QPointF(22, 14), QPointF(17, 15));
        p.setBrush(QColor(255, 120, 140));
        p.drawEllipse(QPointF(12, 15), 1.3, 1);
        return;
    }
    case 4: { // a dog with floppy ears
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(240, 240, 235));
        p.drawEllipse(QRectF(3.5, 3.5, 17, 17));
        p.setBrush(QColor(120, 70, 30));
        // The ears follow the head so that they hang over its sides; the cat's ears come before
        // its head and are partly hidden by it.
        p.drawEllipse(QRectF(0.5, 4, 6, 12));
        p.drawEllipse(QRectF(17.5, 4, 6, 12));
        Eyes(p, 10.5, 9, 15, 1.3);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(12, 15), 2.2, 1.6);
        return;
    }
    case 5: { // a robot
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(170, 180, 195));
        p.drawRect(QRectF(4, 5, 16, 12));
        p.drawRect(QRectF(7, 17, 10, 6));
        p.drawLine(QPointF(12, 5), QPointF(12, 1.5));
        p.setBrush(QColor(255, 60, 60));
        p.drawEllipse(QPointF(12, 1.8), 1.5, 1.5);
        p.setBrush(QColor(60, 220, 255));
        p.drawRect(QRectF(6.5, 8, 4, 3));
        p.drawRect(QRectF(13.5, 8, 4, 3));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(8, 13, 8, 1.5));
        return;
    }
    case 6: { // a ghost
        p.setPen(QPen(QColor(60, 60, 90), 1));
        p.setBrush(QColor(245, 245, 255));
        QPainterPath path;
        path.moveTo(3, 22);
        path.lineTo(3, 11);
        // Clockwise half circle from (3, 11) over the top to (21, 11). The hem then zigzags
        // between y 22 and 19, and closeSubpath draws its last edge from (6, 19) back to (3, 22).
        path.arcTo(QRectF(3, 2, 18, 18), 180, -180);
        path.lineTo(21, 22);
        path.lineTo(18, 19);
        path.lineTo(15, 22);
        path.lineTo(12, 19);
        path.lineTo(9, 22);
        path.lineTo(6, 19);
        path.closeSubpath();
        p.drawPath(path);
        Eyes(p, 10, 9, 15, 1.6);
        p.setBrush(QColor(60, 60, 90));
        p.drawEllipse(QPointF(12, 15), 1.5, 2);
        return;
    }
    case 7: { // a green slime
        p.setPen(QPen(QColor(0, 80, 20), 1));
        p.setBrush(QColor(70, 210, 90));
        QPainterPath path;
        path.moveTo(2, 22);
        // The two curves mirror each other about x 12 and meet at (12, 2). Their control points
        // approach it from different sides, which makes a pointed tip instead of a round one.
        path.cubicTo(2, 12, 8, 10, 12, 2);
        path.cubicTo(16, 10, 22, 12, 22, 22);
        path.closeSubpath();
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 255, 220));
        p.drawEllipse(QPointF(8, 14), 1.5, 2.5);
        Eyes(p, 16, 9.5, 14.5, 1.4);
        return;
    }
    case 8: { // a knight's helmet
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(150, 150, 165));
        p.drawRoundedRect(QRectF(4, 4, 16, 19), 7, 7);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(7, 11, 10, 2));
        p.drawRect(QRectF(11.2, 13, 1.6, 7));
        p.setBrush(QColor(230, 30, 30));
        p.drawPolygon(QPolygonF() << QPointF(10, 4) << QPointF(12, 0.5) << QPointF(18, 2)
                                  << QPointF(14, 4.5));
        return;
    }
    case 9: { // a penguin
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(30, 30, 50));
        p.drawEllipse(QRectF(4, 1.5, 16, 21.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(7, 7, 10, 15));
        Eyes(p, 6.5, 9.5, 14.5, 1.0);
        p.setBrush(QColor(255, 160, 0));
        p.drawPolygon(QPolygonF() << QPointF(10, 9) << QPointF(14, 9) << QPointF(12, 12));
        return;
    }
    case 10: { // a star with a face
        // With radius 11.5 the points span about x 1.1 to 22.9 and y 1 to 21.8, which nearly fills
        // the usable 24 pixels. A much larger star would be cut off by PieceImage.
        Star(p, QPointF(12, 12.5), 11.5, 5, QColor(255, 215, 0));
        Eyes(p, 11.5, 10, 14, 1.1);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(9.5, 11.5, 5, 4), 200 * 16, 140 * 16);
        return;
    }
    default:
        return;
    }
}

// Draws a piece on transparent ground and turns it into an opaque picture on
// the colour key: pixels at least half covered keep their colour, the rest are
// the key. The key colour itself never occurs inside a piece.
QImage PieceImage(int n) {
    // This format keeps colour and alpha apart, so a half-covered edge pixel still reports its
    // full colour, and dropping the alpha later does not darken it.
    QImage art(PieceSize, PieceSize, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&art);
        DrawPiece(p, n);
    }
    QImage out(PieceSize, PieceSize, QImage::Format_RGB888);
    for (int y = 0; y < PieceSize; ++y) {
        for (int x = 0; x < PieceSize; ++x) {
            const QColor c = art.pixelColor(x, y);
            // An alpha of 127 becomes key and 128 is kept. The bitmap has no partial transparency,
            // so soft edges have to go one way or the other; blending them with the key would
            // leave a pink fringe.
            if (c.alpha() < 128 || x >= TileSize || y >= TileSize) {
                out.setPixelColor(x, y, ColourKey);
            } else {
                // Built anew to make it fully opaque. Comparing QColors includes the alpha, so a
                // partly covered pixel in the key's colour would otherwise not be recognised on
                // the next line.
                QColor solid(c.red(), c.green(), c.blue());
                if (solid == ColourKey)
                    solid = QColor(254, 0, 254);
                out.setPixelColor(x, y, solid);
            }
        }
    }
    return out;
}

QImage SquareImage(int ptn) {
    QImage img(TileSize, TileSize, QImage::Format_RGB32);
    // This grey stays visible at the corners, which the rounded tile does not cover. It is the
    // same grey as picture 0.
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    DrawSquare(p, ptn);
    // Ends the painting before the image is converted; the painter would otherwise still be active
    // when the return expression is evaluated.
    p.end();
    return img.convertToFormat(QImage::Format_RGB888);
}

// Reports a failure on stderr and returns false, leaving it to main to carry on. The format is
// named explicitly and does not depend on the file's suffix. An existing file of that name is
// replaced.
bool Save(const QImage& img, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!img.save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Has to exist before any text is drawn, as Qt's fonts depend on it. It also removes Qt's own
    // options from argc and argv, so the count is checked afterwards: with "-platform offscreen
    // out" argc falls from 4 to 2.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrum-boardart OUTPUT-FOLDER\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parent folders. It fails if the path names an ordinary file, and
    // the program then ends with 1; a wrong argument count gives 2.
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The &= below does not short-circuit, so one failed file does not stop the rest from being
    // written, while the exit code still becomes 1.
    bool ok = true;
    // Both ends are included. The number is padded with zeros to two digits, so 7 gives
    // masu07.bmp. A new picture needs this limit raised as well as a case in DrawSquare.
    for (int ptn = 0; ptn <= 50; ++ptn)
        ok &= Save(SquareImage(ptn), dir, QString("masu%1.bmp").arg(ptn, 2, 10, QChar('0')));
    for (int n = 1; n <= 10; ++n)
        ok &= Save(PieceImage(n), dir, QString("koma%1.bmp").arg(n, 2, 10, QChar('0')));
    return ok ? 0 : 1;
}
