/*
 * Sets up a tool window that takes neither focus nor input, parks it just past the primary
 * screen's far corner and signals when it is being closed.
 */
#include "shell/forms/form_start.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace kestrum {

FormStart::FormStart(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput) {
    setObjectName("FormStart");
    setWindowTitle("Kestrum");
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(120, 40);
}

void FormStart::MoveOutOfSight() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the rectangle is empty, so the window goes to 0, 0.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 0, 0);
    setFixedSize(1, 1);
    move(area.x() + area.width(), area.y() + area.height());
}

void FormStart::closeEvent(QCloseEvent* event) {
    emit Unloading();
    QWidget::closeEvent(event);
}

} // namespace kestrum
