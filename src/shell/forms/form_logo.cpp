/*
 * Paints the title picture in code and shows it in a window that serves as both splash screen and
 * version box. DrawLogo works from back to front (sky, path, piece, cards, dice, name), so each
 * layer covers the one before and the order of the blocks matters. The constructor places the
 * widgets at fixed coordinates without a layout. SetSplashLook and SetVersionLook then change just
 * the title and the height, which decides whether the OK button is in view.
 */
#include "shell/forms/form_logo.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>

#include <cmath>

namespace kestrum {

namespace {

// Draws around the origin after moving and turning the painter, so body and pips rotate together.
// `face` indexes the pip table unchecked and must be 0 to 6, where 0 gives a blank die. save and
// restore keep the turn, pen and brush from leaking into the next drawing.
void DrawDie(QPainter& p, QPointF centre, double size, double angle, int face) {
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const QRectF body(-size / 2, -size / 2, size, size);
    QLinearGradient shade(body.topLeft(), body.bottomRight());
    shade.setColorAt(0, QColor(255, 255, 255));
    shade.setColorAt(1, QColor(214, 220, 232));
    p.setPen(QPen(QColor(60, 60, 80), 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(body, size * 0.18, size * 0.18);
    // Each row is a 3 x 3 grid read left to right and top to bottom; the row index is the face.
    static const int pips[7][9] = {
        {},
        {0, 0, 0, 0, 1, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 1, 0, 0, 0, 1},
        {1, 0, 1, 0, 0, 0, 1, 0, 1},
        {1, 0, 1, 0, 1, 0, 1, 0, 1},
        {1, 0, 1, 1, 0, 1, 1, 0, 1},
    };
    p.setPen(Qt::NoPen);
    // The single pip of face 1 is red and half as large again as the others.
    p.setBrush(face == 1 ? QColor(210, 30, 40) : QColor(30, 30, 50));
    // The pips lie a quarter of the size apart: on a die of size 40 the step is 10, so i = 2 falls
    // at (10, -10), the upper right corner.
    const double step = size / 4, r = face == 1 ? size * 0.12 : size * 0.08;
    for (int i = 0; i < 9; ++i)
        if (pips[face][i])
            p.drawEllipse(QPointF((i % 3 - 1) * step, (i / 3 - 1) * step), r, r);
    p.restore();
}

// Uses the same move-and-turn scheme as DrawDie, with a fixed card of 56 x 80 centred on the
// origin.
void DrawCard(QPainter& p, QPointF centre, double angle, QColor frame, const QString& mark) {
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const QRectF card(-28, -40, 56, 80);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow goes down before the card. Its offset is turned along with the card, so it falls
    // in a slightly different direction for each angle.
    p.drawRoundedRect(card.translated(3, 4), 6, 6);
    p.setBrush(QColor(252, 250, 240));
    p.setPen(QPen(frame, 3));
    p.drawRoundedRect(card, 6, 6);
    QLinearGradient art(card.topLeft(), card.bottomRight());
    art.setColorAt(0, frame.lighter(160));
    art.setColorAt(1, frame);
    p.setPen(Qt::NoPen);
    p.setBrush(art);
    p.drawRect(QRectF(-22, -33, 44, 40));
    QFont f;
    // Qt takes the first family that is installed, so the second is a fallback.
    f.setFamilies({"IPAPGothic", "IPAGothic"});
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(-22, -33, 44, 40), Qt::AlignCenter, mark);
    p.setPen(QPen(frame.darker(130), 2));
    // Three strokes stand in for text at y = 15, 22 and 29; the last one stops at x = 4, like the
    // end of a paragraph.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(-20, 15 + i * 7), QPointF(i == 2 ? 4 : 20, 15 + i * 7));
    p.restore();
}

} // namespace

QPixmap FormLogo::DrawLogo(int width, int height) {
    // A new pixmap has undefined contents, so the sky has to fill the whole rectangle before
    // anything else is drawn.
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Evening sky over the board.
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(24, 34, 96));
    sky.setColorAt(0.6, QColor(40, 110, 170));
    sky.setColorAt(1, QColor(96, 180, 140));
    p.fillRect(pixmap.rect(), sky);
    p.setPen(Qt::NoPen);
    // Stars come from fixed multiples wrapped into the area, not from random numbers, so the
    // picture is the same on each run. For height 288 they stay above y = 129.6: i = 5 gives
    // 268.5, wrapped to 9.3, with radius 2 and opacity 90 + 35 = 125.
    for (int i = 0; i < 40; ++i) {
        const double x = std::fmod(i * 97.3, width), y = std::fmod(i * 53.7, height * 0.45);
        p.setBrush(QColor(255, 255, 230, 90 + (i * 37) % 150));
        p.drawEllipse(QPointF(x, y), 1.0 + (i % 3) * 0.5, 1.0 + (i % 3) * 0.5);
    }

    // The path of squares from the start to the goal.
    const QColor squareColours[] = {QColor(230, 70, 70), QColor(240, 200, 50), QColor(80, 190, 90),
                                    QColor(70, 130, 230), QColor(170, 90, 210)};
    const int squares = 12;
    QPointF centres[squares];
    for (int i = 0; i < squares; ++i) {
        // t runs from 0 at the start to 1 at the goal, so the centres go from x = 34 to width -
        // 34. They swing up to 22 pixels around height - 62, through 1.2 waves.
        const double t = i / double(squares - 1);
        centres[i] = QPointF(34 + t * (width - 68), height - 62 + 22 * std::sin(t * 2 * M_PI * 1.2));
    }
    p.setPen(QPen(QColor(255, 255, 255, 150), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The connecting line comes before the squares, which then cover its joints.
    for (int i = 1; i < squares; ++i)
        p.drawLine(centres[i - 1], centres[i]);
    for (int i = 0; i < squares; ++i) {
        const bool end = i == 0 || i == squares - 1;
        const double s = end ? 30 : 24;
        QRectF r(centres[i].x() - s / 2, centres[i].y() - s / 2, s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(r.translated(2, 3), 5, 5);
        p.setPen(QPen(Qt::white, 2));
        // The five colours repeat along the path: square 6 takes colour 1. Both ends are near
        // white and larger, which leaves room for their letters.
        p.setBrush(end ? QColor(250, 250, 250) : squareColours[i % 5]);
        p.drawRoundedRect(r, 5, 5);
    }
    QFont small;
    small.setFamilies({"IPAPGothic", "IPAGothic"});
    small.setPixelSize(11);
    small.setBold(true);
    p.setFont(small);
    p.setPen(QColor(40, 40, 60));
    p.drawText(QRectF(centres[0].x() - 15, centres[0].y() - 15, 30, 30), Qt::AlignCenter, "S");
    p.drawText(QRectF(centres[squares - 1].x() - 15, centres[squares - 1].y() - 15, 30, 30), Qt::AlignCenter,
               "G");
    p.setPen(Qt::white);
    // The start's caption goes above its square and the goal's below, each just clear of the
    // 30-pixel square.
    p.drawText(QRectF(centres[0].x() - 30, centres[0].y() - 33, 60, 16), Qt::AlignCenter, "ふりだし");
    p.drawText(QRectF(centres[squares - 1].x() - 30, centres[squares - 1].y() + 16, 60, 16), Qt::AlignCenter,
               "あがり");

    // The piece on the fifth square.
    const QPointF koma = centres[4] + QPointF(0, -14);
    QRadialGradient komaShade(koma + QPointF(-3, -6), 14);
    komaShade.setColorAt(0, QColor(255, 240, 200));
    komaShade.setColorAt(1, QColor(230, 120, 30));
    QPainterPath piece;
    piece.moveTo(koma + QPointF(-9, 10));
    piece.lineTo(koma + QPointF(9, 10));
    piece.lineTo(koma + QPointF(3, -6));
    piece.lineTo(koma + QPointF(-3, -6));
    piece.closeSubpath();
    piece.addEllipse(koma + QPointF(0, -10), 6, 6);
    p.setPen(QPen(QColor(90, 40, 10), 1.2));
    p.setBrush(komaShade);
    p.drawPath(piece);

    // Cards and dice.
    DrawCard(p, QPointF(width - 92, 150), -14, QColor(60, 120, 220), "★");
    DrawCard(p, QPointF(width - 52, 146), 10, QColor(220, 70, 90), "魔");
    DrawDie(p, QPointF(58, 150), 40, -18, 5);
    DrawDie(p, QPointF(100, 162), 30, 12, 1);

    // The name.
    QFont title;
    title.setFamilies({"DejaVu Serif", "IPAPGothic"});
    title.setPixelSize(56);
    title.setBold(true);
    title.setItalic(true);
    // The name is built as a path because a path can be filled with a gradient and outlined in one
    // call, and the shadow can reuse it. The 70 is the baseline of the letters, not their top.
    QPainterPath name;
    const QFontMetricsF fm(title);
    const QString text = "Kestrum";
    name.addText((width - fm.horizontalAdvance(text)) / 2, 70, title, text);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawPath(name.translated(3, 4));
    QLinearGradient gold(0, 20, 0, 75);
    gold.setColorAt(0, QColor(255, 250, 200));
    gold.setColorAt(0.5, QColor(250, 200, 60));
    gold.setColorAt(1, QColor(200, 120, 20));
    p.setPen(QPen(QColor(90, 50, 10), 1.5));
    p.setBrush(gold);
    p.drawPath(name);

    QFont sub;
    sub.setFamilies({"IPAPGothic", "IPAGothic"});
    sub.setPixelSize(16);
    sub.setBold(true);
    p.setFont(sub);
    p.setPen(QColor(255, 255, 255, 235));
    p.drawText(QRectF(0, 80, width, 24), Qt::AlignCenter, "カードとサイコロのすごろく");
    return pixmap;
}

FormLogo::FormLogo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("FormLogo");
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    // The rows are stacked by hand: the picture ends at 296, Label1 takes 300 to 322 and Label2
    // 324 to 348. Changing one height means moving everything below it.
    Picture1->setGeometry(8, 8, WindowWidth - 16, 288);
    Picture1->setPixmap(DrawLogo(WindowWidth - 16, 288));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Label1 = new QLabel("Ver. 1.xx", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 300, WindowWidth - 16, 22);
    Label1->setAlignment(Qt::AlignCenter);
    QFont versionFont = Label1->font();
    versionFont.setPointSize(11);
    versionFont.setBold(true);
    Label1->setFont(versionFont);

    Label2 = new QLabel("© Kestrum 制作チーム ― ようこそ、カードとすごろくの世界へ", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(8, 324, WindowWidth - 16, 24);
    Label2->setAlignment(Qt::AlignCenter);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    // Placed just below SplashHeight, so the splash look cuts the button off without hiding it.
    Command1->setGeometry((WindowWidth - 96) / 2, SplashHeight + 2, 96, 28);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // The window starts as a splash; a caller that wants the version box calls SetVersionLook
    // afterwards.
    SetSplashLook();
}

void FormLogo::SetSplashLook() {
    setWindowTitle("Kestrum");
    // setFixedSize replaces both the minimum and the maximum size, so the two looks can be
    // switched in either direction.
    setFixedSize(WindowWidth, SplashHeight);
}

void FormLogo::SetVersionLook() {
    setWindowTitle("Kestrumのバージョン情報");
    setFixedSize(WindowWidth, VersionHeight);
}

} // namespace kestrum
