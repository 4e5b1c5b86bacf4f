// The display the collection windows share: a window that stays on screen
// while the rules answer each of the player's actions and then show it again
// with new contents. The first display shows it modally (centred unless the
// window keeps its own place); each action ends one wait; the last one hides it.
#pragma once

#include <QEventLoop>
#include <QWidget>

namespace kestrum {

class AskingWindow {
  public:
    explicit AskingWindow(QWidget* window) : Window(window) {}

    // Shows the window when it is not on screen yet and waits for Answered.
    void Wait(bool centre = true);
    // Ends the wait; `close` hides the window. Returns false when nothing waits.
    bool Answered(bool close);
    bool Waiting() const { return IsWaiting; }

  private:
    QWidget* Window;
    QEventLoop Loop;
    bool IsWaiting = false;
};

} // namespace kestrum
