// FormLog (ログ): the log of the stage being played, in the colours the
// message panel showed, and the logs of the player's last stages. It stays
// open beside the play field and follows the stage; 保存 writes the log shown
// as a text file.
#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

#include "shell/stage_log.h"

class QComboBox;
class QPushButton;
class QTextEdit;
class QTimer;

namespace kestrum {

struct Game;

class FormLog : public QWidget {
    Q_OBJECT
  public:
    explicit FormLog(Game& g, QWidget* parent = nullptr);
    // Shows the window (on the current stage's log, in the centre on the last
    // stage's) and brings it to the front.
    void Open();

    // Adds the lines the stage's log gained since the last look (a timer
    // looks four times a second while the window is open).
    void Follow();

    QComboBox* ComboStage;
    QTextEdit* TextLog;
    QPushButton* CommandSave;

  private:
    // The list of logs: this stage first, then the last stages, newest first.
    void FillList();
    void ShowChosen();
    void Save();
    const StageLog* Chosen() const;
    // Whether the log shown is the stage's, which grows.
    bool Following() const;

    Game& G;
    QTimer* Timer;
    std::vector<StageLog> History;
    std::vector<const StageLog*> Logs; // the list's entries, in its order
    std::uint64_t Shown = 0, ShownBegun = 0;
    std::size_t LinesShown = 0;
};

} // namespace kestrum
