// FormStart: the start window. It owns the program's life and stays loaded and
// shown, but out of sight: 1 x 1 pixel at the screen's bottom-right corner,
// without taskbar button, frame or focus.
#pragma once

#include <QWidget>

namespace kestrum {

class FormStart : public QWidget {
    Q_OBJECT
  public:
    explicit FormStart(QWidget* parent = nullptr);

    // Left = screen width, top = screen height, 1 by 1.
    void MoveOutOfSight();

  signals:
    // The system is closing the window (the program's own end does not pass
    // here): the music goes off with it.
    void Unloading();

  protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace kestrum
