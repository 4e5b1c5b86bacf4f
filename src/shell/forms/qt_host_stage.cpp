// The host's calls for the play field: showing Form1 during the set-up, its
// buttons, the board pick's cursor, the open-file dialog of a player's own
// map, and the card window.
#include <QFileDialog>
#include <QPushButton>

#include "board/forms/picture1.h"
#include "centre/forms/form_card_info.h"
#include "play/forms/form1.h"
#include "shell/forms/qt_host.h"

namespace kestrum {

// The form and board are made ready before show, so a hidden stage does not come up with the
// board's earlier picture.
void QtHost::ShowStage() {
    Stage->PrepareToShow();
    BoardBox()->SetBackground("");
    BoardBox()->Refresh();
    Stage->show();
    Stage->raise();
}

void QtHost::HideStage() {
    Stage->hide();
}

void QtHost::SetButton(const ControlId& button, const std::optional<std::string>& caption,
                       std::optional<bool> visible, std::optional<bool> enabled) {
    // Looked up by Qt object name on each call, so a button must carry the control's name; only
    // Name takes part in the search. Unlike an unregistered label, an unknown button is passed
    // over without a report.
    auto* b = Stage->findChild<QPushButton*>(QStr(button.Name));
    if (!b)
        return;
    if (caption)
        b->setText(QStr(*caption));
    if (visible)
        b->setVisible(*visible);
    if (enabled)
        b->setEnabled(*enabled);
}

void QtHost::SetBoardPickCursor(bool picking) {
    if (picking)
        BoardBox()->setCursor(Qt::CrossCursor);
    else
        BoardBox()->unsetCursor();
}

std::optional<std::string> QtHost::AskMapFile(const std::string& folder, const std::string& filter) {
    // "text|pattern" becomes Qt's "text (pattern)".
    const QString f = QStr(filter);
    // "Maps|*.map" becomes "Maps (*.map)". Only the first bar splits the text, and a filter
    // without one is passed on unchanged.
    const int bar = f.indexOf('|');
    const QString qtFilter = bar < 0 ? f : f.left(bar) + " (" + f.mid(bar + 1) + ")";
    QFileDialog dialog(Stage.get(), QString(), QStr(folder), qtFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Utf8(dialog.selectedFiles().front());
}

// Made at first use and then kept for later cards. The host owns the window, so callers must not
// delete the pointer.
FormCardInfo* QtHost::CardInfoWindow() {
    if (!CardInfoForm)
        CardInfoForm = std::make_unique<FormCardInfo>();
    return CardInfoForm.get();
}

void QtHost::ShowCardInfo(const CardInfo& card) {
    // While Reporting holds, the card goes out as a line of text and the window is not even
    // created.
    if (Reporting()) {
        Report("card window: " + card.Number + " " + card.Name);
        return;
    }
    CardInfoWindow()->ShowCard(card);
}

} // namespace kestrum
