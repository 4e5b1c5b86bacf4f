// FormLogo: the logo window. During start-up it is the splash screen (caption
// "Kestrum", short enough to hide the OK row); afterwards it is the version
// window (caption "Kestrumのバージョン情報", OK visible), created once and only
// shown and hidden.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace kestrum {

class FormLogo : public QDialog {
    Q_OBJECT
  public:
    explicit FormLogo(QWidget* parent = nullptr);

    QLabel* Picture1;      // the logo picture
    QLabel* Label1;        // the version text
    QLabel* Label2;        // the notice line
    QPushButton* Command1; // "OK": hides the window

    // Client heights of the two looks: the splash ends above the OK row.
    static constexpr int WindowWidth = 400;
    static constexpr int SplashHeight = 354;
    static constexpr int VersionHeight = 391;

    void SetSplashLook();
    void SetVersionLook();

    // The logo picture, drawn here: a sugoroku path of squares, two cards and a
    // die under the game's name.
    static QPixmap DrawLogo(int width, int height);
};

} // namespace kestrum
