// FormSetKoma: the piece change (コマの変更). Ten options with the pieces'
// pictures beside them, pieces 1 to 5 in the left column and 6 to 10 in the
// right one; the rules say which are shown and which is selected, and take
// the one selected at OK.
#pragma once

#include <QDialog>

#include <array>
#include <filesystem>

#include "shell/host.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace kestrum {

class FormSetKoma : public QDialog {
    Q_OBJECT
  public:
    explicit FormSetKoma(QWidget* parent = nullptr);

    // The piece pictures koma01..koma10.bmp of the folder (the colour key
    // (255, 0, 255) shows the white behind it); a missing one stays white.
    void LoadPictures(const std::filesystem::path& imgDir);

    // Shows the window modally, centred; returns the option selected at OK
    // (0..9), -1 for none.
    int Ask(const PieceChangeWindow& window);

    std::array<QRadioButton*, 10> Option1{};
    std::array<QLabel*, 10> Picture1{};
    QPushButton* Command1 = nullptr; // OK

  protected:
    void reject() override {}                     // Escape does nothing: only OK closes it
    void closeEvent(QCloseEvent* event) override; // the close box is OK
};

} // namespace kestrum
