/*
 * Paints the board into an off-screen image of fixed size and shows that image scaled by the zoom.
 * The drawing methods work in picture pixels on Canvas and mark the matching screen area for
 * repainting; paintEvent just copies Canvas. SetBackground wipes the whole image, so it has to
 * come before the squares, and the squares before the piece. Mouse positions go the other way,
 * divided by the zoom before the rules get them.
 */
#include "board/forms/picture1.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "board/board_view.h"
#include "shell/folders.h"
#include "shell/forms/qt_helpers.h"
#include "shell/game.h"

namespace kestrum {

namespace {

const QRgb ColourKey = qRgb(255, 0, 255);

// A file that is missing or cannot be read gives a null image, which the Has methods report as no
// picture.
QImage LoadBitmap(const std::filesystem::path& dir, const QString& name) {
    const std::filesystem::path file = FindFileNoCase(dir, name.toStdString());
    if (file.empty())
        return {};
    QImage image(QString::fromStdString(file.string()));
    return image;
}

// Every pixel of the colour key becomes transparent.
QImage KeyedOut(const QImage& picture) {
    // The conversion gives each pixel 32 bits with alpha, which the QRgb access below and the
    // transparency both need.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xffffff) == (ColourKey & 0xffffff))
                line[x] = qRgba(0, 0, 0, 0);
    }
    return out;
}

} // namespace

Picture1::Picture1(Game& g, QWidget* parent)
    : QWidget(parent), G(g), Canvas(Width, Height, QImage::Format_RGB32) {
    setObjectName("Picture1");
    setFixedSize(Width, Height);
    setProperty(OwnSize, true); // its zoom sizes it
    // Without tracking, moves would arrive only while a button is held down.
    setMouseTracking(true);
    // paintEvent covers the whole widget with Canvas, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Canvas.fill(QColor(Grey));
}

void Picture1::LoadPictures(const std::filesystem::path& imgDir) {
    // Slot 0 stays empty, as numbers start at 1; number 7 loads masu07.bmp.
    for (int ptn = 1; ptn < static_cast<int>(PictureMasu.size()); ++ptn)
        PictureMasu[static_cast<std::size_t>(ptn)] =
            LoadBitmap(imgDir, QString("masu%1.bmp").arg(ptn, 2, 10, QChar('0')));
    for (int n = 1; n < static_cast<int>(PictureKoma.size()); ++n) {
        const QImage picture = LoadBitmap(imgDir, QString("koma%1.bmp").arg(n, 2, 10, QChar('0')));
        PictureKoma[static_cast<std::size_t>(n)] = picture.isNull() ? QImage() : KeyedOut(picture);
    }
}

bool Picture1::HasMasuPicture(int ptn) const {
    return ptn > 0 && ptn < static_cast<int>(PictureMasu.size()) &&
           !PictureMasu[static_cast<std::size_t>(ptn)].isNull();
}

bool Picture1::HasKomaPicture(int komaNo) const {
    return komaNo > 0 && komaNo < static_cast<int>(PictureKoma.size()) &&
           !PictureKoma[static_cast<std::size_t>(komaNo)].isNull();
}

void Picture1::SetBackground(const std::string& path) {
    Canvas.fill(QColor(Grey));
    if (!path.empty()) {
        const QImage picture(QString::fromStdString(path));
        if (!picture.isNull()) {
            QPainter p(&Canvas);
            p.drawImage(0, 0, picture);
        }
    }
    update();
}

void Picture1::DrawMasuPicture(int ptn, int px, int py) {
    if (!HasMasuPicture(ptn))
        return;
    QPainter p(&Canvas);
    p.drawImage(px, py, PictureMasu[static_cast<std::size_t>(ptn)]);
    update(OnScreen(px, py, MasuPixel, MasuPixel));
}

void Picture1::DrawKomaPicture(int komaNo, int px, int py) {
    if (!HasKomaPicture(komaNo))
        return;
    // Nothing under the piece is saved. To take it away, the squares it covers must be drawn
    // again.
    const QImage& piece = PictureKoma[static_cast<std::size_t>(komaNo)];
    QPainter p(&Canvas);
    p.drawImage(px, py, piece);
    update(OnScreen(px, py, piece.width(), piece.height()));
}

void Picture1::Refresh() {
    repaint();
}

void Picture1::SetZoom(double zoom) {
    // Zero would make InPicture divide by zero, so such a zoom is ignored and the old one stays.
    if (zoom <= 0)
        return;
    ZoomFactor = zoom;
    // A zoom of 1.5 makes the box 918 by 630, while Canvas keeps its 612 by 420.
    setFixedSize(static_cast<int>(std::lround(Width * zoom)), static_cast<int>(std::lround(Height * zoom)));
    update();
}

// At zoom 1.5 a pixel at px 1 covers 1.5 to 3 on screen; aligning gives 1 to 3 and the margin 0 to
// 4.
QRect Picture1::OnScreen(int px, int py, int w, int h) const {
    // A pixel more at each side: a zoom of half a logical pixel rounds.
    return QRectF(px * ZoomFactor, py * ZoomFactor, w * ZoomFactor, h * ZoomFactor)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void Picture1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Each picture pixel a block of whole device pixels: no smoothing.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.scale(ZoomFactor, ZoomFactor);
    p.drawImage(0, 0, Canvas);
}

void Picture1::mousePressEvent(QMouseEvent* event) {
    if (IsSecondPressOfDoubleClick(event))
        return;
    // At zoom 1.5 a press at (300, 150) reaches the rules as (200, 100).
    const QPointF at = InPicture(event->position());
    Picture1MouseDown(G, at.x(), at.y());
}

void Picture1::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept(); // its first press acted
}

void Picture1::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = InPicture(event->position());
    Picture1MouseMove(G, at.x(), at.y());
}

} // namespace kestrum
