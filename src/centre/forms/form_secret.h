// FormSecret, the secret cards (Kestrumの秘密カード): the list of the texts
// found so far, and a pink box at the top that shows the one clicked. The
// rules fill both; the window hands each click back to them.
#pragma once

#include <QDialog>

#include "shell/forms/asking_window.h"
#include "shell/host.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kestrum {

class FormSecret : public QDialog {
    Q_OBJECT
  public:
    explicit FormSecret(QWidget* parent = nullptr);

    // Shows the list (centred and modal when not on screen yet) and waits for
    // a click in it (its line) or OK (-1).
    int Ask(const SecretListWindow& window);

    QLabel* Label0 = nullptr; // the pink box: "No." and the number
    QLabel* Label1 = nullptr; // inside it: the text
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    void reject() override;

  private:
    void Answer(int line);
    AskingWindow Asking{this};
    bool Filling = false;
    int Answered = -1;
};

} // namespace kestrum
