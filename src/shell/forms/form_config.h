// The settings window FormConfig (環境設定). It shows what the rules give it,
// keeps what is typed for each stage while the player switches the stage
// list, and hands everything back on OK; the rules read the values.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <optional>

#include "shell/host.h"

namespace kestrum {

class FormConfig : public QDialog {
    Q_OBJECT
  public:
    explicit FormConfig(QWidget* parent = nullptr);

    // Shows the window modally, centred; the window as the player left it with
    // OK, or nullopt for キャンセル.
    std::optional<ConfigWindow> Show(const ConfigWindow& window);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QLabel* LabelZoom = nullptr;
    QComboBox* ComboZoom = nullptr; // the size of the play field and the centre
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QLabel*, 2> LabelMidiTop{};
    std::array<QLineEdit*, 2> TextMidi{};
    std::array<QLabel*, 2> LabelCDTop{};
    std::array<QLineEdit*, 2> TextCD{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

  private:
    // The slot of the stage shown in Combo1 (0 when none).
    int ShownSlot() const;
    ConfigWindow Working;
    bool Filling = false;
};

} // namespace kestrum
