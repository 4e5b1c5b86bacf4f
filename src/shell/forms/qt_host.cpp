/*
 * Carries out the rules' requests for dialogs, pauses, label changes, documents, sound and music
 * as Qt calls on the calling thread. Label requests go by control name through one map that the
 * windows fill beforehand. Pauses and sounds share the start time of the current frame, which the
 * event dispatcher's signal resets to 0. The sound player and the music control are made on
 * demand, and the music control needs a bound game first.
 */
#include "shell/forms/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QtGlobal>

#include <algorithm>
#include <stdexcept>

#include "shell/forms/media/music_control.h"
#include "shell/forms/media/wave_player.h"
#include "shell/game.h"
#include "shell/music.h"

namespace kestrum {

namespace {

// The modal window comes first, so that a box opened from it belongs to it. With no window active
// the result is null and the box has no parent.
QWidget* DialogParent() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

} // namespace

QtHost::QtHost() {
    // Events are handled: the rules did not go straight on from the last wait.
    if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance())
        Awake =
            QObject::connect(events, &QAbstractEventDispatcher::awake, events, [this] { FrameStartNs = 0; });
}

// The connection's context object is the dispatcher, which can outlive this host. Without the
// disconnect, its next signal would write through a dangling pointer.
QtHost::~QtHost() {
    QObject::disconnect(Awake);
}

Game& QtHost::game() const {
    if (!G)
        throw std::logic_error("QtHost used before Bind");
    return *G;
}

// A null label is stored too: the name then counts as known, and writes to it are dropped without
// a report.
void QtHost::RegisterLabel(const ControlId& id, QLabel* label) {
    if (label)
        label->setTextFormat(Qt::PlainText);
    Labels[id.ToString()] = label;
}

QLabel* QtHost::Label(const ControlId& id) const {
    auto it = Labels.find(id.ToString());
    return it == Labels.end() ? nullptr : it->second.data();
}

// Null has two meanings here: the name was never registered, which is reported, or its label has
// been destroyed, which is passed over in silence.
QLabel* QtHost::Known(const ControlId& id) const {
    auto it = Labels.find(id.ToString());
    if (it == Labels.end()) {
        const std::string name = id.ToString();
        if (OnUnknownControl) {
            OnUnknownControl(name);
            return nullptr;
        }
        Q_ASSERT_X(false, "QtHost", ("no window registered the control " + name).c_str());
        qWarning("Kestrum: no window registered the control %s", name.c_str());
        return nullptr;
    }
    // A label whose window is gone (the program is ending) takes nothing.
    return it->second.data();
}

// ---- dialog services

std::int16_t QtHost::ShowMessage(const std::string& text, int style, const std::string& caption) {
    // One number holds several choices: bits 0 to 2 the buttons, bits 4 to 6 the icon. For
    // example, 0x34 splits into 4 and 0x30. A button set other than MsgYesNo gets a lone OK.
    const bool yesNo = (style & 7) == MsgYesNo;
    const bool secondDefault = (style & MsgDefaultButton2) != 0;
    QMessageBox box(DialogParent());
    box.setWindowTitle(QStr(caption));
    box.setText(LineBreaks(text));
    switch (style & 0x70) {
    case MsgError:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (!yesNo) {
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return ResultOk;
    }
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(secondDefault ? no : yes);
    // Esc or the close box answers No, even when Yes is the default button.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? ResultYes : ResultNo;
}

int QtHost::AskChoice(const std::string& text, const std::string& caption,
                      const std::vector<std::string>& buttons) {
    QMessageBox box(DialogParent());
    box.setWindowTitle(QStr(caption));
    box.setText(LineBreaks(text));
    box.setIcon(QMessageBox::Question);
    std::vector<QPushButton*> pressed;
    for (const std::string& b : buttons)
        pressed.push_back(box.addButton(QStr(b), QMessageBox::ActionRole));
    // Must come before front() and back(), which are undefined on an empty vector.
    if (pressed.empty())
        return -1;
    // The first is the default; closing the box (Esc, the close box) is the last.
    box.setDefaultButton(pressed.front());
    box.setEscapeButton(pressed.back());
    box.exec();
    const auto it = std::find(pressed.begin(), pressed.end(), box.clickedButton());
    // The result is a zero-based index into `buttons`; if no button matches, the last one counts,
    // so 2 of three.
    return static_cast<int>(it == pressed.end() ? pressed.size() - 1 : it - pressed.begin());
}

std::optional<std::string> QtHost::AskText(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) {
    QInputDialog dialog(DialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QStr(title));
    dialog.setLabelText(LineBreaks(prompt));
    dialog.setTextValue(QStr(defaultText));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    // Cancelling gives no value, whereas accepting an empty field gives an empty string; callers
    // can tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Utf8(dialog.textValue());
}

void QtHost::Wait(int units, int unitMs) {
    if (units <= 0 || unitMs <= 0)
        return;
    const long long now = Clock.Now();
    // Say the last wait ended at 1000 ms, painting took 30 ms and the wait is 10 units of 5 ms:
    // the deadline is 1050, so 20 ms are slept. Had painting taken 80 ms, the deadline would be
    // past and the next frame would start at 1080. A start of 0 or one later than now is replaced
    // by now.
    const long long start = FrameStartNs > 0 && FrameStartNs <= now ? FrameStartNs : now;
    // The cast makes the whole product 64-bit; in int, the nanoseconds would overflow after about
    // two seconds.
    const long long deadline = start + static_cast<long long>(units) * unitMs * 1'000'000LL;
    Clock.SleepUntil(deadline);
    // A frame that painted past its time ends now; the next one is not cut
    // short to make up for it.
    FrameStartNs = std::max(deadline, now);
}

void QtHost::SetLabel(const ControlId& id, const std::string& text, std::optional<Color> fore,
                      std::optional<Color> back) {
    QLabel* label = Known(id);
    if (!label)
        return;
    label->setText(LineBreaks(text));
    // Reads the text back from the label, so the spoken form has the same converted line breaks.
    SpeakLabel(label, label->text());
    // A colour not given keeps its present value in the palette.
    if (fore || back) {
        QPalette palette = label->palette();
        if (fore)
            palette.setColor(QPalette::WindowText, QColor(fore->R, fore->G, fore->B));
        if (back) {
            palette.setColor(QPalette::Window, QColor(back->R, back->G, back->B));
            // Without this the label would not fill its own background and the new colour would
            // not show.
            label->setAutoFillBackground(true);
        }
        label->setPalette(palette);
    }
    // Paints at once instead of queueing an update, because a following Wait blocks without
    // handling events.
    label->repaint();
}

void QtHost::SetLabelFontSize(const ControlId& id, int points) {
    QLabel* label = Known(id);
    if (!label || points <= 0)
        return;
    SetDesignedPointSize(label, points); // at the window's scale
    label->repaint();
}

void QtHost::SetToolTip(const ControlId& id, const std::string& text) {
    if (QLabel* label = Known(id))
        label->setToolTip(QStr(text));
}

bool QtHost::OpenDocument(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QStr(path)));
}

// ---- sound and music

void QtHost::PlaySound(int number, const std::string& path, int lengthMs) {
    if (path.empty())
        return;
    if (!Waves)
        Waves = std::make_unique<media::WavePlayer>();
    Waves->Play(path, lengthMs);
    // The sound paced the game; the next frame starts after it.
    FrameStartNs = Clock.Now();
}

media::MediaMusicControl& QtHost::MusicDevice() {
    if (!Music) {
        // Throws before Music is assigned, so a call made too early leaves nothing half set up.
        // The handlers below rely on this check when they dereference G.
        Game& g = game();
        Music = std::make_unique<media::MediaMusicControl>();
        Music->SetProgramFolder(g.Dirs.Program.string());
        // The control is its own context object, so the connections end with it; the host owns it,
        // so `this` stays valid in the handlers.
        QObject::connect(Music.get(), &media::MediaMusicControl::Done, Music.get(),
                         [this](int notifyCode) { MMControl1Done(*G, notifyCode); });
        QObject::connect(Music.get(), &media::MediaMusicControl::StatusUpdate, Music.get(),
                         [this] { MMControl1StatusUpdate(*G); });
    }
    return *Music;
}

MusicControl& QtHost::MMControl1() {
    return MusicDevice();
}

} // namespace kestrum
