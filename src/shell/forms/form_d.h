// FormD: the developer dice dialog (サイコロ設定（開発用）). It shows the dice
// parameters the rules filled in and hands every button back to them with
// what the player typed and chose; it decides nothing.
#pragma once

#include <QDialog>

#include <array>

#include "shell/forms/asking_window.h"
#include "shell/host.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kestrum {

class FormD : public QDialog {
    Q_OBJECT
  public:
    explicit FormD(QWidget* parent = nullptr);

    // Shows `window` (modal and centred when the dialog is not on screen yet,
    // otherwise with the new contents) and waits for a button. OK hides it.
    DiceSettingAnswer Ask(const DiceSettingWindow& window);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    QPushButton* Command1; // OK
    QPushButton* Command2; // 半分
    QPushButton* Command3; // ２倍
    QPushButton* Command4; // 戻る
    QPushButton* Command5; // 封印なし
    QCheckBox* Check1;     // ゾロ目
    QGroupBox* Frame1;     // ダイスの種類
    // Option1, Option2, Option3, Option4, Option5, Option7, Option8 in order.
    std::array<QRadioButton*, 7> KindOptions{};
    QGroupBox* Frame3; // 奇数・偶数
    std::array<QRadioButton*, 4> Option6{};

  protected:
    void reject() override {} // no control box
    void closeEvent(QCloseEvent* event) override;

  private:
    void Press(DiceSettingAction action);
    DiceSettingWindow Contents() const;
    AskingWindow Shown{this};
    DiceSettingAnswer Answer;
};

} // namespace kestrum
