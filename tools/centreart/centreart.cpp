// Draws the map of the centre (Kestrumセンター): a small town square of 324 x 260
// pixels with its twelve places, each drawn inside the rectangle the game's hit
// test gives it and labelled with its name. Writes it as a 24-bit Windows
// bitmap centre.bmp into the folder given on the command line.
//
// The rectangles come from the rules (centre/centre.h), so the picture and the
// hit test cannot drift apart.

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <utility>

#include "centre/centre.h"

namespace {

using kestrum::PlaceRect;
namespace Place = kestrum::Place;

// Turns a place's corner pixels into a drawing rectangle. X2 and Y2 still belong to the place,
// hence the + 1: corners 10 and 19 give a width of 10, with right() at 20, one past the last
// pixel. The drawers below measure from these edges.
QRectF Rect(int place) {
    const PlaceRect r = kestrum::PlaceRectOf(place);
    return QRectF(r.X1, r.Y1, r.X2 - r.X1 + 1, r.Y2 - r.Y1 + 1);
}

// Sized in pixels rather than points, so the lettering keeps its proportion to the fixed map
// whatever the screen's resolution. setPixelSize takes an int, so the size is rounded first.
QFont PixelFont(double px, bool bold = true) {
    QFont f("IPAGothic");
    f.setPixelSize(static_cast<int>(std::lround(px)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A name on a small plate, so it reads on any ground.
// The place being drawn and every caption that strays out of it: a caption
// stands inside the place the player clicks, or the picture is not written.
int Drawing = 0;
// Filled by NamePlate while Draw runs and read by main afterwards. One entry is enough to keep the
// bitmap from being written.
QStringList Strays;

// Centres `text` on `area` and makes the plate as large as the letters need. `area` only supplies
// the middle: the plate may be larger than it, and the check is against the place in Drawing, so
// Drawing has to be set before a drawer is called. A line break in `text` starts a new line of the
// caption.
void NamePlate(QPainter& p, const QRectF& area, const QString& text, double px,
               QColor plate = QColor(255, 252, 235), QColor ink = QColor(60, 40, 20)) {
    p.save();
    const QFont font = PixelFont(px);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const QStringList lines = text.split('\n');
    double w = 0;
    // The widest line sets the width of the plate, since the lines share one box.
    for (const QString& l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    const double h = fm.height() * lines.size();
    // The margins are split between opposite sides by the centring. A widest line of 40 and two
    // lines of 12 give a box of 44 x 25.
    QRectF box(0, 0, w + 4, h + 1);
    box.moveCenter(area.center());
    // A box that just touches the edge still counts as inside. A stray is noted and drawn anyway,
    // so one run reports all the plates that need moving, not just the first. The line break is
    // taken out to keep each report on one line.
    if (!Rect(Drawing).contains(box))
        Strays << QString("%1 (%2 x %3 at %4, %5)")
                      .arg(QString(text).replace('\n', ""))
                      .arg(box.width())
                      .arg(box.height())
                      .arg(box.left())
                      .arg(box.top());
    if (plate.alpha() > 0) { // a see-through plate: the text stands on the wall itself
        p.setPen(QPen(QColor(120, 90, 50), 1));
        p.setBrush(plate);
        p.drawRoundedRect(box, 2, 2);
    }
    // drawText letters in the current pen, so the ink has to replace the pen of the plate's
    // outline first.
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// A building seen from above and a little from the front: a roof band and a
// front wall with a door.
void Building(QPainter& p, const QRectF& r, QColor wall, QColor roof, double roofShare = 0.45) {
    // The painter's state is put back at the end, so a drawer must set its own pen and brush for
    // whatever it adds to the building.
    p.save();
    p.setPen(QPen(roof.darker(160), 1));
    // Drawn one pixel in from the edge, so that the outline stays inside the rectangle the player
    // clicks.
    const QRectF body = r.adjusted(1, 1, -1, -1);
    p.setBrush(wall);
    p.drawRect(body);
    // The roof covers the top of the wall already painted. Its share is taken from the inset body:
    // a place 50 high has a body of 48, and a share of 0.25 makes the roof 12 high.
    const QRectF top(body.left(), body.top(), body.width(), body.height() * roofShare);
    QLinearGradient shade(top.topLeft(), top.bottomLeft());
    shade.setColorAt(0, roof.lighter(125));
    shade.setColorAt(1, roof);
    p.setBrush(shade);
    p.drawRect(top);
    // Roof tiles.
    p.setPen(QPen(roof.darker(130), 1));
    // One line every 4 pixels, leaving out the roof's own edges: a roof 12 high gets lines at 4
    // and 8.
    for (double y = top.top() + 4; y < top.bottom(); y += 4)
        p.drawLine(QPointF(top.left() + 1, y), QPointF(top.right() - 1, y));
    p.restore();
}

// Stands the door in the middle of the wall's bottom edge, one pixel above it. Unlike Building it
// leaves its pen and brush set on the painter, so later drawing has to choose its own.
void Door(QPainter& p, const QRectF& wall, QColor colour = QColor(130, 80, 40)) {
    // A quarter of the wall, up to 10 pixels: a wall 32 wide gets a door of 8, one 60 wide a door
    // of 10.
    const double w = std::min(10.0, wall.width() / 4);
    const QRectF door(wall.center().x() - w / 2, wall.bottom() - 11, w, 10);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawRect(door);
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(door.right() - 2, door.center().y()), 0.9, 0.9);
}

// Stripes alternate from `a` at the left. The scallops hang 2 pixels below `r`, so leave that much
// room under the awning.
void Awning(QPainter& p, const QRectF& r, QColor a, QColor b) {
    p.save();
    const double stripe = 6;
    for (int i = 0; r.left() + i * stripe < r.right(); ++i) {
        // The last stripe is cut off at the right edge: a width of 20 gives stripes of 6, 6, 6 and
        // 2.
        QRectF s(r.left() + i * stripe, r.top(), std::min(stripe, r.right() - (r.left() + i * stripe)),
                 r.height());
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? b : a);
        p.drawRect(s);
        // Scalloped edge.
        p.drawEllipse(QRectF(s.left(), s.bottom() - 2, s.width(), 4));
    }
    p.restore();
}

void Tree(QPainter& p, QPointF at, double size) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QRectF(at.x() - size * 0.6, at.y() + size * 0.35, size * 1.4, size * 0.5));
    p.setBrush(QColor(110, 70, 35));
    p.drawRect(QRectF(at.x() - 1.5, at.y(), 3, size * 0.6));
    // The light spot sits up and to the left of the crown, opposite the shadow, which falls to the
    // right.
    QRadialGradient leaves(at + QPointF(-size * 0.2, -size * 0.5), size);
    leaves.setColorAt(0, QColor(120, 200, 90));
    leaves.setColorAt(1, QColor(40, 130, 50));
    p.setBrush(leaves);
    p.drawEllipse(QRectF(at.x() - size * 0.55, at.y() - size * 0.9, size * 1.1, size));
    p.restore();
}

// Four petals a quarter turn apart (1.5708 radians), with the heart painted last over the point
// where they meet. The painter is left without a pen.
void Flower(QPainter& p, QPointF at, QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(at + QPointF(std::cos(i * 1.5708) * 1.4, std::sin(i * 1.5708) * 1.4), 1.2, 1.2);
    p.setBrush(QColor(255, 230, 80));
    p.drawEllipse(at, 0.9, 0.9);
}

// One pip pattern of a die face at the given square.
void Die(QPainter& p, const QRectF& r, int face) {
    p.save();
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(face == 1 ? QColor(210, 30, 30) : QColor(30, 30, 30));
    // Pips scale with the die: one 11 pixels wide has s = 2.75 and pips of radius 1.25.
    const double s = r.width() / 4;
    auto pip = [&](double fx, double fy) {
        p.drawEllipse(QPointF(r.left() + fx * r.width(), r.top() + fy * r.height()), s / 2.2, s / 2.2);
    };
    // The faces are built up from shared parts: odd ones have the middle pip, 2 and up add one
    // diagonal, 4 and up the other, and 6 the middle row. Face 5 is thus 1 + 2 + 2 and face 6 is 2
    // + 2 + 2. `face` is expected to be 1 to 6.
    if (face % 2 == 1)
        pip(0.5, 0.5);
    if (face >= 2) {
        pip(0.25, 0.25);
        pip(0.75, 0.75);
    }
    if (face >= 4) {
        pip(0.75, 0.25);
        pip(0.25, 0.75);
    }
    if (face == 6) {
        pip(0.25, 0.5);
        pip(0.75, 0.5);
    }
    p.restore();
}

// Has to be painted first: it covers the whole image, whose pixels start out uninitialised, and
// the places then go on top.
void Ground(QPainter& p) {
    // Grass with a soft pattern.
    p.fillRect(QRect(0, 0, kestrum::MapWidth, kestrum::MapHeight), QColor(150, 205, 110));
    p.setPen(QPen(QColor(135, 190, 95), 1));
    // Each row starts 2 pixels further along than the one above, wrapping at 11, so the dots do
    // not form columns: y = 3 starts at x = 4, y = 10 at 6 and y = 17 at 8.
    for (int y = 3; y < kestrum::MapHeight; y += 7)
        for (int x = (y * 5) % 11; x < kestrum::MapWidth; x += 11)
            p.drawPoint(x, y);
    // The paved walks: one along the left, one along the right and the square
    // in the middle, joined by cross walks.
    const QColor paving(226, 214, 186);
    p.setPen(Qt::NoPen);
    p.setBrush(paving);
    // The walks are fixed map pixels and are not worked out from the place rectangles. If the
    // rectangles or the map size change, these numbers have to be adjusted by hand. The avenues
    // span x 66 to 94 and 226 to 254, and the joints below repeat those edges.
    p.drawRect(QRectF(66, 0, 28, kestrum::MapHeight));  // left avenue
    p.drawRect(QRectF(226, 0, 28, kestrum::MapHeight)); // right avenue
    p.drawRect(QRectF(66, 146, 188, 6));                // in front of the plaza
    p.drawRect(QRectF(66, 224, 188, 36));               // the forecourt at the bottom
    p.drawRect(QRectF(0, 48, 66, 8));
    p.drawRect(QRectF(0, 96, 66, 8));
    p.drawRect(QRectF(0, 146, 66, 4));
    p.drawRect(QRectF(254, 64, 70, 16));
    p.drawRect(QRectF(254, 144, 70, 8));
    // Paving joints.
    p.setPen(QPen(QColor(205, 192, 160), 1));
    for (int y = 4; y < kestrum::MapHeight; y += 8) {
        p.drawLine(QPointF(66, y), QPointF(94, y));
        p.drawLine(QPointF(226, y), QPointF(254, y));
    }
    for (int x = 70; x < 254; x += 8)
        p.drawLine(QPointF(x, 224), QPointF(x, 260));
    // Flowers on the grass.
    const QColor colours[3] = {QColor(240, 90, 120), QColor(250, 250, 250), QColor(255, 180, 60)};
    // Steps through the three colours in turn, so the nine flowers come out as three of each.
    int k = 0;
    for (QPointF at : {QPointF(70, 20), QPointF(90, 60), QPointF(236, 40), QPointF(250, 120), QPointF(4, 250),
                       QPointF(316, 70), QPointF(318, 252), QPointF(318, 14), QPointF(3, 100)})
        Flower(p, at, colours[k++ % 3]);
}

void Lottery(QPainter& p, const QRectF& r) {
    Building(p, r, QColor(255, 240, 220), QColor(220, 60, 60), 0.3);
    Awning(p, QRectF(r.left() + 1, r.top() + r.height() * 0.3, r.width() - 2, 5), QColor(230, 50, 50),
           Qt::white);
    // The drum on its stand.
    const QPointF c(r.left() + 14, r.bottom() - 11);
    // Six corners 60 degrees apart (1.0472 radians), 7 pixels from the centre.
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i)
        hexagon << c + QPointF(std::cos(i * 1.0472) * 7, std::sin(i * 1.0472) * 7);
    p.setPen(QPen(QColor(120, 60, 20), 1));
    p.setBrush(QColor(250, 200, 60));
    p.drawPolygon(hexagon);
    p.drawLine(c, c + QPointF(9, -5));
    p.setBrush(QColor(230, 40, 40));
    p.drawEllipse(c + QPointF(10, 6), 1.6, 1.6); // a ball that just came out
    // The plate's area begins 21 pixels in, where the drum ends: its centre is at 14 and its
    // radius is 7.
    NamePlate(p, QRectF(r.left() + 21, r.top() + 18, r.width() - 21, 20), "福引所", 10);
}

void PointExchange(QPainter& p, const QRectF& r) {
    Building(p, r, QColor(235, 250, 255), QColor(60, 150, 210), 0.3);
    Awning(p, QRectF(r.left() + 1, r.top() + r.height() * 0.3, r.width() - 2, 5), QColor(60, 160, 230),
           Qt::white);
    // A "P" badge.
    p.setPen(QPen(QColor(20, 90, 160), 1));
    p.setBrush(QColor(128, 255, 255));
    p.drawEllipse(QRectF(r.left() + 3, r.top() + 2, 10, 10));
    p.setFont(PixelFont(8));
    p.setPen(QColor(20, 70, 140));
    p.drawText(QRectF(r.left() + 3, r.top() + 2, 10, 10), Qt::AlignCenter, "P");
    NamePlate(p, QRectF(r.left(), r.top() + 16, r.width(), 24), "ポイント\n交換所", 9);
}

void BuyBack(QPainter& p, const QRectF& r) {
    Building(p, r, QColor(250, 245, 225), QColor(150, 110, 60), 0.3);
    // The counter with a coin on it.
    const QRectF counter(r.left() + 4, r.bottom() - 9, r.width() - 8, 6);
    p.setPen(QPen(QColor(100, 70, 30), 1));
    p.setBrush(QColor(190, 140, 80));
    p.drawRect(counter);
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QPointF(counter.right() - 6, counter.top() - 3), 3.5, 3.5);
    NamePlate(p, QRectF(r.left(), r.top() + 3, r.width(), 26), "買取\nカウンター", 10);
}

void Shop(QPainter& p, const QRectF& r) {
    Building(p, r, QColor(255, 248, 230), QColor(240, 150, 40), 0.22);
    Awning(p, QRectF(r.left() + 1, r.top() + r.height() * 0.22, r.width() - 2, 7), QColor(250, 160, 30),
           QColor(255, 250, 240));
    // The shop window with card packs in it.
    const QRectF window(r.left() + 5, r.top() + 40, r.width() - 10, 26);
    p.setPen(QPen(QColor(120, 90, 50), 1));
    p.setBrush(QColor(200, 235, 255));
    p.drawRect(window);
    const QColor packs[4] = {QColor(230, 60, 60), QColor(60, 120, 230), QColor(140, 60, 200),
                             QColor(250, 200, 40)};
    // Packs are 8 wide and 11 apart, so the fourth ends 45 pixels from the window's left edge. The
    // brown pen is set again after each white band, or the next pack would be outlined in white.
    for (int i = 0; i < 4; ++i) {
        QRectF pack(window.left() + 4 + i * 11, window.top() + 5, 8, 14);
        p.setBrush(packs[i]);
        p.drawRect(pack);
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(pack.topLeft() + QPointF(1, 4), pack.topRight() + QPointF(-1, 4));
        p.setPen(QPen(QColor(120, 90, 50), 1));
    }
    // The wall is passed one pixel shorter so that the door stands clear of the building's bottom
    // outline.
    Door(p, r.adjusted(0, 0, 0, -1));
    NamePlate(p, QRectF(r.left(), r.top() + 2, r.width(), 16), "ショップ", 11);
}

void Plaza(QPainter& p, const QRectF& r) {
    // Paved circle with a fountain, trees and benches.
    p.setPen(QPen(QColor(190, 175, 140), 1));
    p.setBrush(QColor(234, 224, 198));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 10, 10);
    // The circle is moved 6 pixels down from the middle to leave room for the caption at the top.
    const QPointF c = r.center() + QPointF(0, 6);
    p.setBrush(QColor(215, 200, 165));
    p.drawEllipse(c, 44, 40);
    p.setPen(QPen(QColor(205, 190, 155), 1));
    for (int rad = 12; rad < 44; rad += 8)
        p.drawEllipse(c, rad, rad * 0.9);
    // Fountain.
    p.setPen(QPen(QColor(110, 110, 120), 1));
    p.setBrush(QColor(170, 170, 180));
    p.drawEllipse(c, 17, 14);
    QRadialGradient water(c, 15);
    water.setColorAt(0, QColor(200, 240, 255));
    water.setColorAt(1, QColor(70, 160, 230));
    p.setBrush(water);
    // The water is 3 pixels smaller than the basin on each side, which leaves a stone rim showing.
    p.drawEllipse(c, 14, 11);
    p.setBrush(QColor(230, 250, 255));
    p.setPen(Qt::NoPen);
    // Eight drops an eighth of a turn apart (0.785 radians), on a flattened ring raised 2 pixels
    // above the centre of the water.
    for (int i = 0; i < 8; ++i)
        p.drawEllipse(c + QPointF(std::cos(i * 0.785) * 5, std::sin(i * 0.785) * 4 - 2), 1.3, 1.3);
    // Benches.
    p.setBrush(QColor(160, 100, 50));
    p.setPen(QPen(QColor(100, 60, 30), 1));
    p.drawRect(QRectF(r.left() + 12, c.y() - 3, 6, 16));
    p.drawRect(QRectF(r.right() - 18, c.y() - 3, 6, 16));
    p.drawRect(QRectF(c.x() - 8, r.bottom() - 14, 16, 5));
    // Trees in the corners.
    for (QPointF at : {QPointF(r.left() + 12, r.top() + 30), QPointF(r.right() - 12, r.top() + 30),
                       QPointF(r.left() + 14, r.bottom() - 12), QPointF(r.right() - 14, r.bottom() - 12)})
        Tree(p, at, 12);
    NamePlate(p, QRectF(r.left(), r.top() + 4, r.width(), 16), "みんなの広場", 11);
}

void StageEntrance(QPainter& p, const QRectF& r) {
    // A big gate with a dice emblem; the information desk stands in front of it.
    const QRectF gate = r.adjusted(2, 1, -2, -14);
    p.setPen(QPen(QColor(110, 30, 30), 1));
    p.setBrush(QColor(200, 60, 60));
    p.drawRect(QRectF(gate.left(), gate.top() + 6, 10, gate.height() - 6));
    p.drawRect(QRectF(gate.right() - 10, gate.top() + 6, 10, gate.height() - 6));
    QPainterPath arch;
    // A quadratic curve passes halfway between its control point and the middle of its ends. The
    // upper edge, from 12 with its control at -6, therefore peaks 3 below the gate's top, inside
    // the place. The lower edge peaks at 11, so the band stays 8 thick.
    arch.moveTo(gate.left(), gate.top() + 12);
    arch.quadTo(gate.center().x(), gate.top() - 6, gate.right(), gate.top() + 12);
    arch.lineTo(gate.right(), gate.top() + 20);
    arch.quadTo(gate.center().x(), gate.top() + 2, gate.left(), gate.top() + 20);
    arch.closeSubpath();
    p.setBrush(QColor(220, 80, 70));
    p.drawPath(arch);
    // The way in: a dark passage with a board path of squares.
    const QRectF passage(gate.left() + 11, gate.top() + 18, gate.width() - 22, gate.height() - 18);
    p.setBrush(QColor(60, 50, 70));
    p.drawRect(passage);
    const QColor squares[4] = {QColor(90, 180, 250), QColor(250, 210, 60), QColor(120, 210, 110),
                               QColor(250, 120, 140)};
    // Six squares from four colours, so the first two come round again. At 15 apart and 10 wide,
    // the row ends 89 pixels into the passage.
    for (int i = 0; i < 6; ++i) {
        p.setBrush(squares[i % 4]);
        p.drawRect(QRectF(passage.left() + 4 + i * 15, passage.bottom() - 8, 10, 6));
    }
    Die(p, QRectF(gate.left() + 14, gate.top() + 22, 11, 11), 5);
    Die(p, QRectF(gate.right() - 25, gate.top() + 22, 11, 11), 3);
    NamePlate(p, QRectF(r.left(), gate.top() + 5, r.width(), 14), "すごろく場入口", 10, QColor(255, 240, 200),
              QColor(120, 20, 20));
}

void Information(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(40, 90, 60), 1));
    p.setBrush(QColor(90, 180, 120));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    p.setBrush(QColor(60, 140, 230));
    p.drawEllipse(QRectF(r.left() + 2, r.top() + 7, 9, 9));
    p.setPen(Qt::white);
    p.setFont(PixelFont(8));
    p.drawText(QRectF(r.left() + 2, r.top() + 7, 9, 9), Qt::AlignCenter, "i");
    // Centred on the part to the right of the badge, though the plate is still checked against the
    // whole place. The transparent plate colour makes NamePlate leave out the box and letter
    // straight onto the green desk.
    NamePlate(p, QRectF(r.left() + 10, r.top(), r.width() - 10, r.height()), "インフォ\nメーション", 10,
              Qt::transparent, Qt::white);
}

void Board(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.setBrush(QColor(110, 75, 40));
    // The posts start where the board ends, 4 pixels above the bottom of the place, so they show
    // beneath it as legs.
    p.drawRect(QRectF(r.left() + 4, r.bottom() - 4, 3, 4));
    p.drawRect(QRectF(r.right() - 7, r.bottom() - 4, 3, 4));
    p.setBrush(QColor(160, 110, 60));
    p.drawRect(QRectF(r.left() + 1, r.top(), r.width() - 2, r.height() - 4));
    p.setBrush(QColor(240, 230, 200));
    p.drawRect(QRectF(r.left() + 3, r.top() + 2, r.width() - 6, r.height() - 8));
    p.setPen(QColor(40, 30, 20));
    p.setFont(PixelFont(10));
    p.drawText(QRectF(r.left() + 3, r.top() + 2, r.width() - 6, r.height() - 8), Qt::AlignCenter, "掲示板");
}

void Exit(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(40, 80, 40), 1));
    p.setBrush(QColor(60, 170, 80));
    p.drawRect(r.adjusted(1, 1, -1, -1));
    NamePlate(p, r, "出口\n（ゲーム中断）", 10, Qt::transparent, Qt::white);
}

void Toilet(QPainter& p, const QRectF& r) {
    Building(p, r, QColor(240, 245, 250), QColor(120, 140, 170), 0.35);
    Door(p, r.adjusted(0, 0, 0, -1), QColor(100, 130, 200));
    // Drops the outline pen that Door left set, so the figures are plain shapes.
    p.setPen(Qt::NoPen);
    // The two little figures of the sign.
    p.setBrush(QColor(40, 90, 200));
    p.drawEllipse(QPointF(r.left() + 9, r.top() + 27), 2, 2);
    p.drawRect(QRectF(r.left() + 7, r.top() + 30, 4, 7));
    p.setBrush(QColor(220, 50, 60));
    p.drawEllipse(QPointF(r.right() - 9, r.top() + 27), 2, 2);
    QPolygonF skirt;
    skirt << QPointF(r.right() - 9, r.top() + 29.5) << QPointF(r.right() - 12, r.top() + 37)
          << QPointF(r.right() - 6, r.top() + 37);
    p.drawPolygon(skirt);
    NamePlate(p, QRectF(r.left(), r.top() + 4, r.width(), 14), "トイレ", 10);
}

void Question(QPainter& p, const QRectF& r) {
    // A striped tent that gives nothing away.
    const QRectF t = r.adjusted(4, 6, -4, -2);
    QPolygonF tent;
    tent << QPointF(t.center().x(), t.top()) << QPointF(t.right(), t.bottom())
         << QPointF(t.left(), t.bottom());
    p.setPen(QPen(QColor(60, 20, 80), 1));
    p.setBrush(QColor(130, 70, 170));
    p.drawPolygon(tent);
    p.setBrush(QColor(90, 40, 130));
    QPolygonF flap;
    flap << QPointF(t.center().x(), t.top() + 20) << QPointF(t.center().x() + 9, t.bottom())
         << QPointF(t.center().x() - 9, t.bottom());
    p.drawPolygon(flap);
    p.setPen(QColor(255, 230, 90));
    p.setFont(PixelFont(22));
    // The mark stands in place of a name plate here. It is lettered after the flap so that it lies
    // over it.
    p.drawText(QRectF(t.left(), t.top() + 8, t.width(), 28), Qt::AlignCenter, "？");
    p.setBrush(QColor(255, 230, 90));
    p.setPen(Qt::NoPen);
    for (QPointF star : {QPointF(r.left() + 6, r.top() + 8), QPointF(r.right() - 6, r.top() + 16)})
        p.drawEllipse(star, 1.5, 1.5);
}

void PcRoom(QPainter& p, const QRectF& r) {
    Building(p, r, QColor(235, 240, 245), QColor(90, 100, 120), 0.22);
    // Two monitors at the window.
    for (int i = 0; i < 2; ++i) {
        // The screens are 19 wide and 24 apart, so the second ends 49 pixels from the left edge of
        // the place.
        const QRectF screen(r.left() + 6 + i * 24, r.top() + 40, 19, 14);
        p.setPen(QPen(QColor(50, 50, 60), 1));
        p.setBrush(QColor(60, 60, 70));
        p.drawRect(screen);
        p.setBrush(QColor(120, 220, 255));
        p.drawRect(screen.adjusted(2, 2, -2, -2));
        p.setBrush(QColor(60, 60, 70));
        p.drawRect(QRectF(screen.center().x() - 2, screen.bottom(), 4, 3));
    }
    Door(p, r.adjusted(0, 0, 0, -1), QColor(90, 100, 130));
    NamePlate(p, QRectF(r.left(), r.top() + 2, r.width(), 22), "パソコン\nルーム", 9);
}

// Paints from back to front: the ground, the places, then the avenue trees. Strays is filled as a
// side effect, so the caller should look at it before using the picture.
QImage Draw() {
    QImage img(kestrum::MapWidth, kestrum::MapHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Ground(p);
    using Drawer = void (*)(QPainter&, const QRectF&);
    // The order is the painting order: where two places meet, the later one lies on top, which
    // keeps the information desk in front of the stage entrance. A new place needs a drawer of
    // this signature and a row here.
    const std::pair<int, Drawer> places[] = {
        {Place::Lottery, Lottery},
        {Place::PointExchange, PointExchange},
        {Place::BuyBack, BuyBack},
        {Place::Shop, Shop},
        {Place::Plaza, Plaza},
        {Place::StageEntrance, StageEntrance},
        {Place::Information, Information},
        {Place::Board, Board},
        {Place::Exit, Exit},
        {Place::Toilet, Toilet},
        {Place::Question, Question},
        {Place::PcRoom, PcRoom},
    };
    for (const auto& [place, draw] : places) {
        // Must come before the drawer runs, because NamePlate checks its plate against this place.
        Drawing = place;
        draw(p, Rect(place));
    }
    // Trees along the avenues.
    for (int y : {20, 120, 200})
        Tree(p, QPointF(80, y), 9);
    // x = 240 is the middle of the right avenue (226 to 254), as 80 is of the left one (66 to 94).
    for (int y : {40, 110, 190})
        Tree(p, QPointF(240, y), 9);
    // The painter would otherwise still be at work on the image while the next line reads it.
    p.end();
    // RGB888 holds 24 bits a pixel, the depth wanted for the bitmap. The painting itself is done
    // in 32 bits.
    return img.convertToFormat(QImage::Format_RGB888);
}

} // namespace

// Returns 0 when the bitmap is written, 2 for a wrong command line, and 1 when a caption strays or
// the file cannot be saved.
int main(int argc, char** argv) {
    // No window is opened, but Qt needs the application object before fonts can be used.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrum-centreart <folder>\n");
        return 2;
    }
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath("centre.bmp");
    const QImage map = Draw();
    // Checked before saving, so a picture with a stray caption does not replace a bitmap already
    // in the folder.
    if (!Strays.empty()) {
        for (const QString& stray : Strays)
            std::fprintf(stderr, "a caption strays out of its place: %s\n", stray.toUtf8().constData());
        return 1;
    }
    // The folder is not created here; if it does not exist, save returns false and the run ends
    // with 1.
    if (!map.save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
