// Picture1: the board box of the play window. It keeps its own image, as a
// picture box that keeps its drawing: the map's background, then the square
// pictures, then the piece, each painted into the image at a pixel position;
// the screen shows the image. Mouse presses and moves over it go to the rules.
#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <filesystem>

namespace kestrum {

struct Game;

class Picture1 : public QWidget {
    Q_OBJECT
  public:
    // 612 x 420 pixels: the play window sets the box to this size when it loads.
    static constexpr int Width = 612;
    static constexpr int Height = 420;
    // The light grey of the box where no picture covers it.
    static constexpr QRgb Grey = qRgb(192, 192, 192);

    Picture1(Game& g, QWidget* parent);

    // Loads the square pictures masu01..masu50.bmp (PictureMasu) and the pieces
    // koma01..koma10.bmp (PictureKoma) from the folder. A piece's colour key
    // (255, 0, 255) becomes transparent. A missing picture paints nothing.
    void LoadPictures(const std::filesystem::path& imgDir);

    // The plain grey box with the picture file under the squares; an empty
    // path, a missing file or a file that is no picture leaves it grey.
    void SetBackground(const std::string& path);
    void DrawMasuPicture(int ptn, int px, int py);
    void DrawKomaPicture(int komaNo, int px, int py);
    // Shows the image on the screen at once.
    void Refresh();

    // The image is shown at `zoom` (logical pixels per picture pixel, a whole
    // number of device pixels each: PixelZoom); the box takes that size and
    // the rules keep working in picture pixels.
    void SetZoom(double zoom);
    double Zoom() const { return ZoomFactor; }

    const QImage& Image() const { return Canvas; }
    bool HasMasuPicture(int ptn) const;
    bool HasKomaPicture(int komaNo) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    Game& G;
    QImage Canvas;
    double ZoomFactor = 1.0;
    // A rectangle of picture pixels on the screen, and a point back.
    QRect OnScreen(int px, int py, int w, int h) const;
    QPointF InPicture(QPointF at) const { return at / ZoomFactor; }
    std::array<QImage, 51> PictureMasu;
    std::array<QImage, 11> PictureKoma;
};

} // namespace kestrum
