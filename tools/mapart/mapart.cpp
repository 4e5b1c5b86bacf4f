// Paints the backgrounds of the boards: one picture for every stage with a map,
// the upper floors that have a picture of their own, the player's own maps
// (stages 17 to 19) and the top of the deeper tower (stage 20). The towers
// borrow the stages' pictures at random, so every picture must stay quiet
// enough under any board: soft colours, low contrast, nothing that looks like
// a square. Every picture is 609 x 417 (the board box) and is written as a
// 24-bit Windows bitmap "map<name>bg.bmp" into the folder given.
//
// The pictures are drawn from a fixed seed each (from the name), so a run gives the same files.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Every picture takes the same path: main hashes its name into a seed, the Paint function draws on
// a fresh canvas of this size, Calm blends the result towards one colour, and main saves it. The
// paint functions share no state beyond the painter and the random source handed to them. Both
// carry over from one step to the next, so the order of calls inside a picture matters. Many
// coordinates are plain numbers that suit this size, so changing W or H does not rescale the
// pictures.
constexpr int W = 609, H = 417;
constexpr double Pi = 3.14159265358979;

// A new distribution is built for each draw, so the generator is the only state. An extra draw, or
// one left out, shifts all later draws of the same picture. lo must not exceed hi.
struct Rng {
    std::mt19937 gen;
    explicit Rng(unsigned seed) : gen(seed) {}
    double operator()(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); }
};

// The gradient is tied to r, not to the canvas: a strip 60 high, as in Speedway, runs through both
// colours within those 60 pixels.
void VerticalGradient(QPainter& p, QColor top, QColor bottom, QRectF r = QRectF(0, 0, W, H)) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// A band of land or water whose top edge is a sum of two waves.
void Band(QPainter& p, double base, double amp, double waves, double phase, QColor fill, double amp2 = 0,
          double waves2 = 0) {
    QPainterPath path;
    // The outline starts and ends at the bottom corners, so a band covers everything below its
    // wavy edge. Callers therefore paint bands from the farthest to the nearest, each with a
    // larger base than the one before.
    path.moveTo(0, H);
    // The step of 3 divides W exactly (609 = 203 * 3), so the last point falls on the right edge.
    // With a step that does not, the edge would slope from the last point to the corner.
    for (int x = 0; x <= W; x += 3) {
        double t = static_cast<double>(x) / W;
        // y grows downwards, so base is the mean height of the edge and amp the swing to each
        // side: base 300 with amp 8 stays between 292 and 308. The second wave vanishes with the
        // default amp2 of 0.
        double y = base + amp * std::sin(2 * Pi * waves * t + phase) +
                   amp2 * std::sin(2 * Pi * waves2 * t + 1.3 * phase);
        path.lineTo(x, y);
    }
    path.lineTo(W, H);
    path.closeSubpath();
    // fillPath leaves the painter's pen and brush alone, so a band can be put between other steps
    // without setting them again.
    p.fillPath(path, fill);
}

// Only the centres are kept inside area; a dot can reach past its border by up to rmax. The
// painter is left without a pen and with the last dot's brush, so callers that stroke shapes
// afterwards set both again.
void Dots(QPainter& p, Rng& r, int n, QColor c, double rmin, double rmax, QRectF area = QRectF(0, 0, W, H)) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        QColor k = c;
        // Scales the caller's alpha instead of replacing it: a colour with alpha 90 gives dots
        // between 36 and 90.
        k.setAlphaF(c.alphaF() * r(0.4, 1.0));
        p.setBrush(k);
        double rad = r(rmin, rmax);
        p.drawEllipse(QPointF(r(area.left(), area.right()), r(area.top(), area.bottom())), rad, rad);
    }
}

void Stars(QPainter& p, Rng& r, int n, QColor c) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        QPointF at(r(0, W), r(0, H));
        double s = r(1.0, 3.2);
        QColor k = c;
        k.setAlphaF(c.alphaF() * r(0.3, 1.0));
        p.setBrush(k);
        QPolygonF star;
        for (int j = 0; j < 8; ++j) {
            // Eight corners, 45 degrees apart, alternate between a long and a short radius, which
            // makes a star of four points. With s = 2 the tips lie 3.2 from the centre and the
            // notches 0.7.
            double a = j * Pi / 4, len = j % 2 ? s * 0.35 : s * 1.6;
            star << at + QPointF(len * std::cos(a), len * std::sin(a));
        }
        p.drawPolygon(star);
    }
}

// The three ellipses overlap, so a translucent colour comes out denser in the middle than at the
// rim. The cloud reaches 1.3 * size to the left of the point and 1.4 * size to the right.
void Cloud(QPainter& p, QPointF at, double size, QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at, size, size * 0.55);
    p.drawEllipse(at + QPointF(-size * 0.7, size * 0.15), size * 0.6, size * 0.4);
    p.drawEllipse(at + QPointF(size * 0.75, size * 0.12), size * 0.65, size * 0.42);
}

// Palm tree seen from afar.
void Palm(QPainter& p, QPointF foot, double h, QColor c) {
    QPainterPath trunk;
    trunk.moveTo(foot);
    trunk.quadTo(foot + QPointF(h * 0.15, -h * 0.5), foot + QPointF(h * 0.05, -h));
    p.setPen(QPen(c, h * 0.07, Qt::SolidLine, Qt::RoundCap));
    // drawPath also fills with the current brush, and Island calls this with one set; without this
    // line the curved trunk and leaves would be filled as areas.
    p.setBrush(Qt::NoBrush);
    p.drawPath(trunk);
    QPointF top = foot + QPointF(h * 0.05, -h);
    p.setPen(QPen(c, h * 0.05, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        // The angles run from Pi to 2 * Pi, and y points down, so the leaves fan from left (i = 0)
        // over straight up (i = 2) to right (i = 4). The 0.12 * h added at the tip makes them
        // droop.
        double a = Pi + i * Pi / 4;
        QPainterPath leaf;
        leaf.moveTo(top);
        leaf.quadTo(top + QPointF(h * 0.35 * std::cos(a), h * 0.35 * std::sin(a) - h * 0.1),
                    top + QPointF(h * 0.5 * std::cos(a), h * 0.5 * std::sin(a) + h * 0.12));
        p.drawPath(leaf);
    }
}

// Blends the whole picture towards one colour: the last step of every picture,
// which keeps the squares on top readable.
void Calm(QImage& img, QColor towards, double amount) {
    for (int y = 0; y < img.height(); ++y) {
        // Reading a row as QRgb needs a 32-bit image, which main provides with Format_RGB32.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QColor c = QColor::fromRgb(line[x]);
            // An amount of 0 keeps the pixel and 1 replaces it with the target: red 100 towards
            // 200 by 0.25 becomes 125. Values between 0 and 1 keep each channel in range.
            line[x] = qRgb(static_cast<int>(c.red() + (towards.red() - c.red()) * amount),
                           static_cast<int>(c.green() + (towards.green() - c.green()) * amount),
                           static_cast<int>(c.blue() + (towards.blue() - c.blue()) * amount));
        }
    }
}

// --- the pictures -----------------------------------------------------------

void Island(QPainter& p, Rng& r) { // 1: KM island
    VerticalGradient(p, QColor(150, 205, 235), QColor(90, 160, 210));
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    for (int i = 0; i < 70; ++i) {
        double x = r(0, W), y = r(0, H);
        // Qt counts arc angles in sixteenths of a degree: this starts at 20 degrees and spans 140,
        // leaving just the crest of a flat ellipse. The ripples come before the island so that it
        // hides those beneath it.
        p.drawArc(QRectF(x, y, r(14, 30), 8), 20 * 16, 140 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 220, 170));
    // This overload takes a centre and two radii, so the sand is 500 wide and 330 high. The
    // smaller ellipses that follow leave a rim of it showing.
    p.drawEllipse(QPointF(W / 2.0, H / 2.0 + 8), 250, 165);
    p.setBrush(QColor(150, 195, 120));
    p.drawEllipse(QPointF(W / 2.0, H / 2.0 + 5), 228, 146);
    p.setBrush(QColor(125, 175, 100));
    p.drawEllipse(QPointF(W / 2.0 - 30, H / 2.0), 110, 70);
    p.setBrush(QColor(110, 155, 90));
    p.drawEllipse(QPointF(W / 2.0 - 40, H / 2.0 - 5), 45, 28);
    for (QPointF at : {QPointF(120, 300), QPointF(480, 120), QPointF(500, 310), QPointF(150, 130)})
        Palm(p, at, 46, QColor(90, 120, 70, 150));
}

void DualRing(QPainter& p, Rng& r) { // 2
    VerticalGradient(p, QColor(20, 30, 75), QColor(35, 50, 100));
    Stars(p, r, 80, QColor(200, 255, 200, 90));
    for (QPointF c : {QPointF(160, 208), QPointF(450, 208)}) {
        for (int k = 0; k < 4; ++k) {
            // The four strokes go from wide and faint to narrow and strong while the radius
            // shrinks by 3 each time. Horizontally the first covers 125 to 135 from the centre and
            // the last 119 to 123, so the ring is brightest at its inner edge.
            p.setPen(QPen(QColor(90, 220, 120, 40 + 15 * k), 10 - 2 * k));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 130.0 - k * 3, 150.0 - k * 3);
        }
    }
}

void Speedway(QPainter& p, Rng& r) { // 3
    VerticalGradient(p, QColor(150, 200, 240), QColor(120, 170, 215), QRectF(0, 0, W, 60));
    p.fillRect(QRectF(0, 60, W, H - 60), QColor(120, 125, 130));
    Dots(p, r, 900, QColor(160, 165, 170, 90), 0.6, 1.4, QRectF(0, 60, W, H - 60));
    // W / 12 is 50 in whole numbers; the extra column starts at 600 and carries the pattern to the
    // right edge. The squares are 6 wide on a pitch of 12, so the ground shows between them.
    for (int i = 0; i < W / 12 + 1; ++i)
        for (int j = 0; j < 2; ++j)
            p.fillRect(QRectF(i * 12, 60 + j * 6, 6, 6),
                       (i + j) % 2 ? QColor(235, 235, 235) : QColor(60, 60, 60));
    p.setPen(QPen(QColor(230, 230, 230, 120), 4, Qt::DashLine));
    // Dots has left its grey brush set, which would fill the rounded rectangles below.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(60, 110, W - 120, H - 160), 90, 90);
    p.setPen(QPen(QColor(200, 60, 60, 90), 8));
    p.drawRoundedRect(QRectF(20, 80, W - 40, H - 100), 120, 120);
}

void WarpSquare(QPainter& p, Rng& r) { // 4
    p.fillRect(QRectF(0, 0, W, H), QColor(238, 238, 250));
    for (int k = 0; k < 9; ++k) {
        p.setPen(QPen(QColor(90, 110, 230, 30 + 4 * k), 3));
        p.setBrush(Qt::NoBrush);
        double s = 30 + k * 34;
        // Saving and restoring keeps the moves from adding up: each rectangle turns by k * 7
        // degrees from upright, 0 for the first and 56 for the last, about the middle of the
        // picture.
        p.save();
        p.translate(W / 2.0, H / 2.0);
        p.rotate(k * 7);
        p.drawRect(QRectF(-s, -s * 0.7, 2 * s, 1.4 * s));
        p.restore();
    }
    for (QPointF c : {QPointF(70, 60), QPointF(540, 70), QPointF(80, 350), QPointF(530, 350)}) {
        QRadialGradient g(c, 60);
        g.setColorAt(0, QColor(150, 110, 240, 90));
        // The outer stop is the same colour with alpha 0, so the glow fades out at radius 60 and
        // the corners of the square filled below stay invisible.
        g.setColorAt(1, QColor(150, 110, 240, 0));
        p.fillRect(QRectF(c.x() - 60, c.y() - 60, 120, 120), g);
    }
    Dots(p, r, 60, QColor(120, 120, 220, 60), 1, 3);
}

void Ravine(QPainter& p, Rng& r) { // 5: the rope bridge
    VerticalGradient(p, QColor(235, 205, 150), QColor(120, 80, 50));
    QPainterPath gorge;
    // Runs down the left wall and back up the right one, so the gorge narrows from 270 at the top
    // to 130 at the bottom.
    gorge.moveTo(170, 0);
    gorge.cubicTo(230, 140, 190, 280, 250, H);
    gorge.lineTo(380, H);
    gorge.cubicTo(420, 280, 380, 140, 440, 0);
    gorge.closeSubpath();
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(110, 80, 60));
    g.setColorAt(1, QColor(40, 30, 30));
    p.fillPath(gorge, g);
    p.setPen(QPen(QColor(90, 60, 40, 70), 2));
    for (int i = 0; i < 40; ++i) {
        double x = r(0, W), y = r(0, H);
        p.drawLine(QPointF(x, y), QPointF(x + r(-20, 20), y + r(8, 26)));
    }
    // The ropes of the bridge, on both sides of the row of squares that crosses the gorge.
    p.setPen(QPen(QColor(200, 170, 110, 150), 3));
    p.setBrush(Qt::NoBrush);
    for (double y : {131.0, 165.0}) {
        QPainterPath rope;
        rope.moveTo(100, y - 6);
        // A quadratic curve passes halfway between its control point and the middle of its ends:
        // the rope at 131 starts and ends at 125 and hangs to 132 in the middle.
        rope.quadTo(305, y + 8, 510, y - 6);
        p.drawPath(rope);
    }
    // The planks run from 128 to 168, across both ropes, so a change to the rope heights has to be
    // made here too.
    p.setPen(QPen(QColor(170, 140, 90, 110), 2));
    for (double x = 130; x < 500; x += 24)
        p.drawLine(QPointF(x, 128), QPointF(x, 168));
}

void FarBank(QPainter& p, Rng& r) { // 5_2: the far side of the ravine
    VerticalGradient(p, QColor(200, 225, 235), QColor(225, 215, 180));
    Band(p, 120, 30, 1.2, 0.5, QColor(160, 170, 150), 10, 3);
    Band(p, 190, 25, 1.7, 2.0, QColor(175, 160, 120), 8, 4);
    // This blue band is covered again from about 330 by the next one, which leaves a strip of
    // water 12 to 48 high, depending on how the two waves meet.
    Band(p, 300, 8, 2.5, 1.0, QColor(110, 150, 180));
    Band(p, 330, 10, 1.5, 3.0, QColor(165, 145, 105));
    Dots(p, r, 120, QColor(110, 140, 90, 80), 2, 5, QRectF(0, 200, W, 90));
}

void Palace(QPainter& p, Rng& r) { // 6: the ancient palace
    p.fillRect(QRectF(0, 0, W, H), QColor(238, 228, 195));
    p.setPen(QPen(QColor(190, 175, 135, 110), 1));
    // Odd rows start half a brick to the left, outside the picture, which gives the staggered
    // joints and still fills the row from the edge.
    for (int y = 0; y < H; y += 20)
        for (int x = (y / 20) % 2 ? -20 : 0; x < W; x += 40)
            p.drawRect(QRectF(x, y, 40, 20));
    for (int i = 0; i < 6; ++i) {
        // The sixth column starts at 580 and is 26 wide, so it ends at 606, just inside the
        // picture; its wider base and capital are cut off at the edge.
        double x = 30 + i * 110;
        QLinearGradient g(x, 0, x + 26, 0);
        g.setColorAt(0, QColor(215, 200, 160, 120));
        g.setColorAt(0.5, QColor(250, 245, 225, 120));
        g.setColorAt(1, QColor(200, 185, 145, 120));
        p.fillRect(QRectF(x, 30, 26, H - 60), g);
        p.fillRect(QRectF(x - 6, 22, 38, 10), QColor(200, 185, 140, 130));
        p.fillRect(QRectF(x - 6, H - 32, 38, 10), QColor(200, 185, 140, 130));
    }
    Dots(p, r, 200, QColor(170, 150, 110, 50), 1, 2.5);
}

void ThroneHall(QPainter& p, Rng& r) { // 6_2
    p.fillRect(QRectF(0, 0, W, H), QColor(225, 205, 170));
    p.fillRect(QRectF(W / 2.0 - 60, 0, 120, H), QColor(190, 110, 100));
    p.fillRect(QRectF(W / 2.0 - 52, 0, 104, H), QColor(175, 95, 90));
    p.setPen(QPen(QColor(230, 200, 110, 140), 3));
    p.drawLine(QPointF(W / 2.0 - 48, 0), QPointF(W / 2.0 - 48, H));
    p.drawLine(QPointF(W / 2.0 + 48, 0), QPointF(W / 2.0 + 48, H));
    QRadialGradient g(QPointF(W / 2.0, 40), 160);
    g.setColorAt(0, QColor(255, 235, 150, 150));
    g.setColorAt(1, QColor(255, 235, 150, 0));
    // The whole picture can be filled because the gradient is fully transparent beyond its radius
    // of 160.
    p.fillRect(QRectF(0, 0, W, H), g);
    Dots(p, r, 120, QColor(240, 210, 120, 70), 1, 2.5);
}

void Sweat(QPainter& p, Rng& r) { // 7: ^_^;
    p.fillRect(QRectF(0, 0, W, H), QColor(252, 240, 150));
    p.setPen(QPen(QColor(200, 170, 60, 80), 3));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 14; ++i) {
        QPointF c(r(20, W - 20), r(20, H - 20));
        double s = r(12, 22);
        // Two strokes for each eye and one for the mouth. The face spans -s to 1.4 * s around c,
        // and the mouth is centred on the middle of that span, 0.2 * s, not on c itself.
        p.drawLine(c + QPointF(-s, 0), c + QPointF(-s / 2, -s / 2));
        p.drawLine(c + QPointF(-s / 2, -s / 2), c + QPointF(0, 0));
        p.drawLine(c + QPointF(s * 0.4, 0), c + QPointF(s * 0.9, -s / 2));
        p.drawLine(c + QPointF(s * 0.9, -s / 2), c + QPointF(s * 1.4, 0));
        p.drawLine(c + QPointF(-s * 0.3, s * 0.6), c + QPointF(s * 0.7, s * 0.6));
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 24; ++i) {
        QPointF c(r(0, W), r(0, H));
        double s = r(5, 9);
        QPainterPath drop;
        // Both curves meet in the point at the top, 1.6 * s above c, and in the round bottom, s
        // below it.
        drop.moveTo(c + QPointF(0, -s * 1.6));
        drop.cubicTo(c + QPointF(s, -s * 0.2), c + QPointF(s, s), c + QPointF(0, s));
        drop.cubicTo(c + QPointF(-s, s), c + QPointF(-s, -s * 0.2), c + QPointF(0, -s * 1.6));
        p.fillPath(drop, QColor(120, 180, 230, 90));
    }
}

// Rows of arches, half a scale apart and every second row shifted by half a scale. scale must be
// above 0, or the loops would never pass their limits.
void Waves(QPainter& p, QColor line, double scale) {
    p.setPen(QPen(line, 1.5));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row * scale * 0.5 < H + scale; ++row)
        for (int col = -1; col * scale < W + scale; ++col) {
            // col starts at -1 and both loops run past the far edges, so arches that are only
            // partly inside are drawn as well.
            QPointF c(col * scale + (row % 2 ? scale / 2 : 0), row * scale * 0.5);
            // The radii are k * scale / 6: 10, 20 and 30 for a scale of 60. The largest arch is as
            // wide as the spacing, so neighbours in a row touch. Only the upper half is drawn.
            for (int k = 1; k <= 3; ++k)
                p.drawArc(QRectF(c.x() - scale * k / 6, c.y() - scale * k / 6, scale * k / 3, scale * k / 3),
                          0, 180 * 16);
        }
}

// Draws nothing at random; the unnamed parameter is there to fit the signature of Picture::Paint.
void Nippon(QPainter& p, Rng&) { // 8
    p.fillRect(QRectF(0, 0, W, H), QColor(248, 246, 240));
    Waves(p, QColor(120, 150, 200, 45), 60);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 90, 90, 70));
    p.drawEllipse(QPointF(W / 2.0, H / 2.0), 120, 120);
}

void Fuji(QPainter& p, Rng& r) { // 8_2
    VerticalGradient(p, QColor(215, 230, 245), QColor(245, 240, 230));
    QPainterPath m;
    m.moveTo(90, H - 60);
    m.lineTo(270, 120);
    m.lineTo(340, 120);
    m.lineTo(520, H - 60);
    m.closeSubpath();
    p.fillPath(m, QColor(140, 160, 195, 150));
    QPainterPath cap;
    // The snow shares the summit edge (270 to 340 at height 120) with the mountain above, so both
    // paths have to move together. Its lower edge zigzags between 155 and 172.
    cap.moveTo(230, 165);
    cap.lineTo(270, 120);
    cap.lineTo(340, 120);
    cap.lineTo(380, 165);
    cap.lineTo(350, 155);
    cap.lineTo(325, 172);
    cap.lineTo(300, 155);
    cap.lineTo(275, 172);
    cap.closeSubpath();
    p.fillPath(cap, QColor(250, 250, 255, 200));
    p.setBrush(QColor(225, 110, 100, 80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(470, 80), 40, 40);
    // Painted after the mountain, so its wavy edge lies over the straight foot at H - 60.
    Band(p, H - 60, 6, 3, 0.3, QColor(160, 185, 150, 160));
    Cloud(p, QPointF(120, 90), 40, QColor(255, 255, 255, 110));
    Cloud(p, QPointF(460, 200), 34, QColor(255, 255, 255, 100));
    Dots(p, r, 30, QColor(255, 200, 210, 90), 2, 4, QRectF(0, H - 80, W, 80));
}

void Snowland(QPainter& p, Rng& r) { // 8_3: Hokkaido
    VerticalGradient(p, QColor(200, 220, 240), QColor(235, 242, 250));
    Band(p, 250, 20, 1.5, 0.2, QColor(225, 235, 245), 8, 4);
    Band(p, 320, 14, 2.2, 1.7, QColor(240, 245, 252));
    for (int i = 0; i < 9; ++i) {
        // The trees stand 70 apart with up to 10 of shift each way, enough to break the row
        // without letting shapes 28 wide overlap.
        double x = 30 + i * 70 + r(-10, 10), y = 250 + r(-10, 20);
        QPolygonF tree;
        tree << QPointF(x, y - 40) << QPointF(x - 14, y) << QPointF(x + 14, y);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 150, 150, 90));
        p.drawPolygon(tree);
    }
    // Comes last so that the flakes also fall in front of the trees.
    Dots(p, r, 260, QColor(255, 255, 255, 200), 1, 2.6);
}

void Waterfall(QPainter& p, Rng& r) { // 9
    p.fillRect(QRectF(0, 0, W, H), QColor(120, 130, 125));
    Dots(p, r, 300, QColor(90, 100, 95, 110), 3, 9);
    // The stops are measured over the full width, while the fill below begins at x = 40. That is
    // 0.066 of the way, so the water starts there at a little over half its opacity and is solid
    // from about x = 73.
    QLinearGradient g(0, 0, W, 0);
    g.setColorAt(0.0, QColor(120, 130, 125, 0));
    g.setColorAt(0.12, QColor(120, 170, 220));
    g.setColorAt(0.88, QColor(120, 170, 220));
    g.setColorAt(1.0, QColor(120, 130, 125, 0));
    p.fillRect(QRectF(40, 0, W - 80, H), g);
    p.setPen(QPen(QColor(235, 245, 255, 80), 2));
    for (int i = 0; i < 140; ++i) {
        // Starting as high as -40 lets some streaks enter through the top edge instead of all
        // beginning inside.
        double x = r(70, W - 70), y = r(-40, H), len = r(20, 70);
        p.drawLine(QPointF(x, y), QPointF(x, y + len));
    }
    Dots(p, r, 160, QColor(255, 255, 255, 120), 3, 10, QRectF(40, H - 40, W - 80, 40));
}

void DreamPalace(QPainter& p, Rng& r) { // 10
    VerticalGradient(p, QColor(30, 30, 110), QColor(90, 60, 140));
    Stars(p, r, 140, QColor(180, 255, 255, 140));
    for (int i = 0; i < 8; ++i)
        Cloud(p, QPointF(r(0, W), r(60, H)), r(30, 55), QColor(190, 170, 230, 50));
    // Cloud has changed the brush, so the colour of the towers can only be set after the clouds.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 180, 240, 45));
    for (int i = 0; i < 5; ++i) {
        // The heights come out as 120, 180, 180, 180 and 120: the odd towers gain 60 from the
        // first term, the middle one from the second.
        double x = 90 + i * 110, h = 120 + (i % 2) * 60 + (i == 2) * 60;
        p.drawRect(QRectF(x, H - h, 46, h));
        QPolygonF roof;
        roof << QPointF(x - 6, H - h) << QPointF(x + 23, H - h - 40) << QPointF(x + 52, H - h);
        p.drawPolygon(roof);
    }
    p.setBrush(QColor(255, 250, 200, 90));
    p.drawEllipse(QPointF(500, 70), 34, 34);
    // A second disc in the top colour of the sky cuts the moon to a crescent. It is opaque, so a
    // change of the gradient's top colour has to be repeated here.
    p.setBrush(QColor(30, 30, 110));
    p.drawEllipse(QPointF(515, 62), 30, 30);
}

void CloudGarden(QPainter& p, Rng& r) { // 10_2: above the clouds
    VerticalGradient(p, QColor(120, 110, 200), QColor(210, 180, 230));
    Stars(p, r, 70, QColor(255, 255, 230, 150));
    // Cloud centres start at 90, leaving the top clearer for the glow, which is painted over the
    // clouds afterwards.
    for (int i = 0; i < 14; ++i)
        Cloud(p, QPointF(r(0, W), r(90, H + 20)), r(35, 70), QColor(255, 240, 255, 60));
    QRadialGradient g(QPointF(W / 2.0, 30), 180);
    g.setColorAt(0, QColor(255, 240, 190, 120));
    g.setColorAt(1, QColor(255, 240, 190, 0));
    p.fillRect(QRectF(0, 0, W, H), g);
}

void MoaiHead(QPainter& p, QPointF foot, double h, QColor c) {
    QPainterPath m;
    // Every point is a fraction of h measured from the foot, so the head scales as a whole. The
    // right side carries the profile: with h = 80 the nose stands 24 to the right, 44 above the
    // foot.
    m.moveTo(foot + QPointF(-h * 0.22, 0));
    m.lineTo(foot + QPointF(-h * 0.25, -h * 0.75));
    m.quadTo(foot + QPointF(-h * 0.22, -h), foot + QPointF(0, -h));
    m.quadTo(foot + QPointF(h * 0.22, -h), foot + QPointF(h * 0.2, -h * 0.75));
    m.lineTo(foot + QPointF(h * 0.3, -h * 0.55));
    m.lineTo(foot + QPointF(h * 0.2, -h * 0.45));
    m.lineTo(foot + QPointF(h * 0.22, 0));
    m.closeSubpath();
    p.fillPath(m, c);
}

void Moai(QPainter& p, Rng& r) { // 11
    // The sky stops at 280. The first band's edge lies between 248 and 272, so it hides that
    // border and covers the rest of the canvas.
    VerticalGradient(p, QColor(240, 200, 150), QColor(200, 150, 110), QRectF(0, 0, W, 280));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 170, 160));
    // Drawn before the bands, which cover its lower part so that it seems to sit on the horizon.
    p.drawEllipse(QPointF(300, 250), 60, 60);
    Band(p, 260, 12, 1.3, 0.4, QColor(160, 150, 100));
    Band(p, 300, 8, 2.1, 2.2, QColor(140, 140, 95));
    for (int i = 0; i < 6; ++i)
        MoaiHead(p, QPointF(60 + i * 100, 300 + r(-5, 5)), 80 + r(-10, 15), QColor(110, 85, 70, 120));
    Dots(p, r, 200, QColor(110, 120, 80, 70), 1, 3, QRectF(0, 300, W, H - 300));
}

void Hills(QPainter& p, Rng& r) { // 12: Wizard's hills
    VerticalGradient(p, QColor(170, 215, 240), QColor(225, 240, 215));
    // The stars are scattered over the whole height, but the opaque hills painted next hide the
    // low ones.
    Stars(p, r, 40, QColor(255, 255, 200, 160));
    Band(p, 150, 40, 1.5, 0.2, QColor(150, 200, 130), 14, 3.5);
    Band(p, 210, 36, 2.0, 1.9, QColor(130, 190, 110), 10, 5);
    Band(p, 290, 30, 1.2, 3.4, QColor(115, 175, 95), 8, 4);
    Band(p, 350, 18, 2.6, 0.9, QColor(105, 160, 90));
    p.setPen(QPen(QColor(200, 160, 230, 110), 2));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 10; ++i) {
        QPointF c(r(0, W), r(0, H));
        double s = r(6, 12);
        p.drawLine(c + QPointF(-s, 0), c + QPointF(s, 0));
        p.drawLine(c + QPointF(0, -s), c + QPointF(0, s));
    }
}

void Mansion(QPainter& p, Rng& r, bool upper) { // 13: the house of trials
    p.fillRect(QRectF(0, 0, W, H), upper ? QColor(70, 35, 60) : QColor(105, 45, 85));
    p.setPen(QPen(QColor(0, 0, 0, 50), 2));
    for (int y = 0; y < H; y += 18)
        for (int x = (y / 18) % 2 ? -22 : 0; x < W; x += 44)
            p.drawRect(QRectF(x, y, 44, 18));
    Dots(p, r, 160, QColor(255, 200, 240, 25), 2, 6);
    for (int i = 0; i < (upper ? 6 : 4); ++i) {
        // The spacing follows the number of lamps: six at 98 run from 60 to 550, four at 160 from
        // 60 to 540.
        QPointF c(60 + i * (upper ? 98 : 160), upper ? 60 : 50);
        QRadialGradient g(c, 70);
        g.setColorAt(0, QColor(255, 200, 120, 90));
        g.setColorAt(1, QColor(255, 200, 120, 0));
        p.fillRect(QRectF(c.x() - 70, c.y() - 70, 140, 140), g);
        p.fillRect(QRectF(c.x() - 2, c.y(), 4, 12), QColor(230, 220, 200, 120));
    }
}

// 15: the panic zone; its upper floors turn the same whirl in other colours.
void Panic(QPainter& p, Rng& r, QColor base) {
    p.fillRect(QRectF(0, 0, W, H), base);
    p.save();
    p.translate(W / 2.0, H / 2.0);
    for (int k = 0; k < 24; ++k) {
        // The turns add up on purpose: 24 steps of 15 degrees make a full circle. A ray is about
        // 11 degrees wide, so a gap of base colour stays between neighbours, and its length of 420
        // passes the corners, which are about 369 from the centre.
        p.rotate(15);
        QPolygonF ray;
        ray << QPointF(0, 0) << QPointF(420, -40) << QPointF(420, 40);
        p.setPen(Qt::NoPen);
        QColor dark = base.darker(125), light = base.lighter(112);
        dark.setAlpha(70);
        light.setAlpha(60);
        p.setBrush(k % 2 ? dark : light);
        p.drawPolygon(ray);
    }
    // The spiral below uses picture coordinates, so the shift and rotation have to be undone
    // first.
    p.restore();
    QColor swirl = base.darker(220);
    swirl.setAlpha(60);
    p.setPen(QPen(swirl, 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath spiral;
    for (int i = 0; i < 600; ++i) {
        // The angle grows by 0.05 radians and the radius by 0.38 per point: nearly five turns,
        // about 48 apart, ending at a radius of about 232.
        double a = i * 0.05, rad = 4 + i * 0.38;
        QPointF at(W / 2.0 + rad * std::cos(a), H / 2.0 + rad * std::sin(a));
        if (i == 0)
            spiral.moveTo(at);
        else
            spiral.lineTo(at);
    }
    p.drawPath(spiral);
    Dots(p, r, 40, QColor(255, 255, 255, 90), 2, 6);
}

void GridPaper(QPainter& p, QColor paper, QColor line) { // 17..19: the player's own maps
    p.fillRect(QRectF(0, 0, W, H), paper);
    p.setPen(QPen(line, 1));
    for (int x = 4; x < W; x += 12)
        p.drawLine(QPointF(x, 0), QPointF(x, H));
    for (int y = 4; y < H; y += 12)
        p.drawLine(QPointF(0, y), QPointF(W, y));
    QColor strong = line;
    // Doubles the alpha, 50 to 100 for the maps listed below, capped at 255, the highest value
    // setAlpha takes.
    strong.setAlpha(std::min(255, line.alpha() * 2));
    p.setPen(QPen(strong, 1));
    // Starts at the same offset as the fine lines and steps by 48 = 4 * 12, so each strong line
    // falls exactly on every fourth fine one.
    for (int x = 4; x < W; x += 48)
        p.drawLine(QPointF(x, 0), QPointF(x, H));
    for (int y = 4; y < H; y += 48)
        p.drawLine(QPointF(0, y), QPointF(W, y));
}

void TowerTop(QPainter& p, Rng& r) { // 20: the top of the deeper tower
    VerticalGradient(p, QColor(60, 10, 20), QColor(120, 30, 30));
    Stars(p, r, 120, QColor(255, 220, 180, 120));
    QRadialGradient g(QPointF(W / 2.0, H / 2.0), 230);
    g.setColorAt(0, QColor(255, 200, 120, 70));
    g.setColorAt(1, QColor(255, 200, 120, 0));
    p.fillRect(QRectF(0, 0, W, H), g);
    p.setPen(QPen(QColor(255, 210, 150, 50), 2));
    p.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 5; ++k)
        p.drawEllipse(QPointF(W / 2.0, H / 2.0), 40.0 * k, 28.0 * k);
}

// Name goes into both the file name and the seed, so it must be unique: two equal names would
// write the same file. Renaming a picture also changes its random details. CalmTo and CalmBy are
// handed to Calm, and a CalmBy of 0 leaves the picture as painted.
struct Picture {
    const char* Name;
    std::function<void(QPainter&, Rng&)> Paint;
    QColor CalmTo;
    double CalmBy;
};

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. The lambdas fix the extra arguments of painters that serve several pictures. The order of
// the entries does not affect what is drawn.
const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> all = {
        {"1", Island, QColor(220, 235, 230), 0.30},
        {"2", DualRing, QColor(60, 70, 110), 0.15},
        {"3", Speedway, QColor(170, 175, 180), 0.30},
        {"4", WarpSquare, QColor(240, 240, 250), 0.15},
        {"5", Ravine, QColor(190, 160, 120), 0.30},
        {"5_2", FarBank, QColor(220, 215, 195), 0.25},
        {"6", Palace, QColor(240, 232, 205), 0.20},
        {"6_2", ThroneHall, QColor(230, 210, 180), 0.25},
        {"7", Sweat, QColor(250, 240, 170), 0.20},
        {"8", Nippon, QColor(245, 243, 238), 0.10},
        {"8_2", Fuji, QColor(235, 238, 240), 0.20},
        {"8_3", Snowland, QColor(230, 238, 248), 0.15},
        {"9", Waterfall, QColor(160, 180, 190), 0.30},
        {"10", DreamPalace, QColor(70, 60, 130), 0.15},
        {"10_2", CloudGarden, QColor(200, 190, 235), 0.20},
        {"11", Moai, QColor(200, 170, 130), 0.25},
        {"12", Hills, QColor(200, 225, 200), 0.25},
        {"13", [](QPainter& p, Rng& r) { Mansion(p, r, false); }, QColor(110, 60, 95), 0.15},
        {"13_2", [](QPainter& p, Rng& r) { Mansion(p, r, true); }, QColor(80, 45, 70), 0.15},
        {"15", [](QPainter& p, Rng& r) { Panic(p, r, QColor(245, 170, 210)); }, QColor(245, 190, 220), 0.25},
        {"15_2", [](QPainter& p, Rng& r) { Panic(p, r, QColor(200, 170, 245)); }, QColor(215, 195, 245),
         0.25},
        {"15_3", [](QPainter& p, Rng& r) { Panic(p, r, QColor(250, 190, 150)); }, QColor(250, 210, 185),
         0.25},
        {"17", [](QPainter& p, Rng&) { GridPaper(p, QColor(245, 248, 240), QColor(120, 170, 140, 50)); },
         QColor(245, 245, 245), 0.0},
        {"18", [](QPainter& p, Rng&) { GridPaper(p, QColor(240, 245, 250), QColor(110, 140, 200, 50)); },
         QColor(245, 245, 245), 0.0},
        {"19", [](QPainter& p, Rng&) { GridPaper(p, QColor(250, 244, 240), QColor(200, 130, 120, 50)); },
         QColor(245, 245, 245), 0.0},
        {"20", TowerTop, QColor(90, 30, 35), 0.15},
    };
    return all;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Checked after the application object is built, because Qt takes the options it knows, such
    // as -platform, out of argc and argv. Exit codes are 2 for wrong usage, 1 for a folder or file
    // that could not be written and 0 for success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrum-mapart OUTPUT-FOLDER\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath creates missing parent folders too.
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (const Picture& pic : Pictures()) {
        // Each picture's seed comes from its name, so adding a picture leaves the others as they were.
        unsigned seed = 2166136261u;
        // An FNV-1a hash: each byte is mixed in by xor and then multiplied, with unsigned
        // arithmetic wrapping around. The order of the characters counts, and names such as "5"
        // and "5_2" get seeds of their own.
        for (const char* c = pic.Name; *c; ++c)
            seed = (seed ^ static_cast<unsigned char>(*c)) * 16777619u;
        QImage img(W, H, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the canvas needs a defined colour wherever a
        // painter leaves a spot open.
        img.fill(QColor(192, 192, 192));
        {
            // The painter lives only in this block, so it has finished with the image before Calm
            // changes the pixels directly. Each picture also starts with a default pen and brush,
            // whatever the one before left set.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, true);
            Rng r(seed);
            pic.Paint(p, r);
        }
        Calm(img, pic.CalmTo, pic.CalmBy);
        const QString path = dir.filePath(QString("map%1bg.bmp").arg(pic.Name));
        if (!img.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            // A failed file is only noted: the remaining pictures are still written, and the exit
            // code reports the failure at the end.
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
