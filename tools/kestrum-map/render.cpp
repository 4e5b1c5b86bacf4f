/*
 * Paints a loaded board into an image held in memory and hands it to the disk as a PNG in one
 * write at the end. The grey box comes first, then the background if it can be read, then the
 * squares in reading order, so later steps paint over earlier ones. A square takes its picture
 * from a cache keyed by MasuPtn; where no picture can be loaded it becomes a coloured box with a
 * letter. Failing to encode or write is reported through `error`, while a missing picture is not
 * an error.
 */
#include "render.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "board/masu.h"
#include "shell/folders.h"
#include "shell/textfile.h"

namespace kestrum::maptool {

namespace {

constexpr int BoxWidth = 609, BoxHeight = 417, Cell = 24;

// Colours for squares whose picture file is not there: one per kind.
QColor KindColour(std::int16_t kind) {
    // The position in the table is the kind itself, so the order must follow the numbering in
    // MasuKind. If Last grows without a new entry here, the tail is filled with default QColors,
    // which are invalid colours.
    static const std::array<QColor, MasuKind::Last + 1> colours{
        QColor(0, 0, 0),       QColor(235, 235, 225), QColor(80, 160, 255),  QColor(255, 210, 40),
        QColor(120, 200, 120), QColor(230, 120, 120), QColor(180, 40, 40),   QColor(250, 170, 220),
        QColor(150, 110, 80),  QColor(120, 220, 255), QColor(90, 90, 160),   QColor(130, 130, 130),
        QColor(60, 60, 60),    QColor(40, 30, 20),    QColor(200, 120, 255), QColor(255, 150, 60),
        QColor(160, 160, 110), QColor(210, 160, 40),  QColor(60, 180, 160),  QColor(150, 60, 220),
        QColor(170, 80, 30),   QColor(240, 190, 0),   QColor(100, 100, 100), QColor(20, 20, 60),
        QColor(240, 220, 120), QColor(100, 230, 180), QColor(230, 100, 180), QColor(255, 120, 0),
        QColor(180, 0, 120),   QColor(80, 200, 80),   QColor(0, 160, 80),    QColor(255, 180, 200),
        QColor(90, 60, 120)};
    // A kind outside 0..Last gets magenta, which stands out on the board, instead of an index past
    // the table.
    return kind >= 0 && kind <= MasuKind::Last ? colours[static_cast<std::size_t>(kind)]
                                               : QColor(255, 0, 255);
}

} // namespace

bool RenderBoard(const LoadedMap& map, const std::string& outPng, std::string& error) {
    // Drawing text needs a GUI application; no screen is needed.
    std::unique_ptr<QGuiApplication> app;
    // An application that already exists is reused. One made here lives in `app`, declared before
    // the image and painter so that it is destroyed after them.
    if (!QGuiApplication::instance()) {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt keeps references to argc and argv for as long as the application lives, hence the
        // static storage.
        static int argc = 1;
        static char name[] = "kestrum-map";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const Game& g = *map.G;
    QImage box(BoxWidth, BoxHeight, QImage::Format_RGB32);
    box.fill(QColor(192, 192, 192));
    QPainter painter(&box);
    if (!g.BoardBackground.empty()) {
        QImage bg(QString::fromStdString(g.BoardBackground));
        if (!bg.isNull())
            painter.drawImage(0, 0, bg);
    }

    std::map<int, QImage> pictures;
    // Returning a reference is sound because std::map does not move its elements on insertion. A
    // null image is cached too, so a missing file is looked up once per number; number 7 gives
    // "masu07.bmp".
    auto picture = [&](int ptn) -> const QImage& {
        auto it = pictures.find(ptn);
        if (it != pictures.end())
            return it->second;
        char name[32];
        std::snprintf(name, sizeof name, "masu%02d.bmp", ptn);
        std::filesystem::path file = FindFileNoCase(g.Dirs.Data("img"), name);
        QImage image;
        if (!file.empty())
            image.load(QString::fromStdString(file.string()));
        return pictures.emplace(ptn, image).first->second;
    };

    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x) {
            const Masu& m = g.Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (!m.Exists())
                continue;
            // Squares count from 1 and the grid starts 16 pixels in: x = 1 gives left = 16, x = 2
            // gives 40.
            int left = Cell * x - 8, top = Cell * y - 8;
            const QImage& image = picture(m.MasuPtn);
            if (!image.isNull()) {
                painter.drawImage(left, top, image);
                continue;
            }
            // No picture file: a coloured square with the map letter of its kind.
            QColor colour = KindColour(m.Kind());
            painter.fillRect(left, top, Cell, Cell, colour);
            painter.setPen(colour.darker(160));
            // A one-pixel outline covers one pixel more than the size given, so Cell - 1 keeps it
            // inside the 24-pixel square.
            painter.drawRect(left, top, Cell - 1, Cell - 1);
            painter.setPen(colour.lightness() > 120 ? Qt::black : Qt::white);
            // Kind 1 is the first letter, hence the - 1; kind 0 and unknown kinds show '?'.
            char letter = m.Kind() >= 1 && m.Kind() <= MasuKind::Last ? MapKindLetters[m.Kind() - 1] : '?';
            QString label = QString(QChar(letter));
            if (m.Value() != 0)
                label += QString::number(m.Value());
            painter.drawText(QRect(left, top, Cell, Cell), Qt::AlignCenter, label);
        }
    // Painting has to be finished before the image is encoded below.
    painter.end();
    // Made in memory first, then written whole and checked, so that a full
    // disk never leaves a cut picture that looks like a finished one.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !box.save(&buffer, "PNG") ||
        !WriteFileBytes(outPng, std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
        error = "画像を書き込めません: " + outPng;
        return false;
    }
    return true;
}

} // namespace kestrum::maptool
