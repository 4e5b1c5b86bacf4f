/*
 * Keeps one window on screen across several questions: Wait runs a nested event loop until a
 * handler calls Answered.
 */
#include "shell/forms/asking_window.h"

#include "shell/forms/qt_helpers.h"

namespace kestrum {

void AskingWindow::Wait(bool centre) {
    if (!Window->isVisible()) {
        Window->adjustSize();
        if (centre)
            PlaceCentred(Window);
        // Qt applies a changed modality only to a hidden window, so this comes before show.
        Window->setWindowModality(Qt::ApplicationModal);
        Window->show();
        Window->raise();
        Window->activateWindow();
    }
    IsWaiting = true;
    Loop.exec();
    IsWaiting = false;
}

bool AskingWindow::Answered(bool close) {
    if (!IsWaiting)
        return false;
    if (close) {
        Window->hide();
        Window->setWindowModality(Qt::NonModal);
    }
    Loop.quit();
    return true;
}

} // namespace kestrum
