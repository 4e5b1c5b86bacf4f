#include "play/forms/form_log.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "play/resume_file.h"
#include "shell/forms/qt_helpers.h"
#include "shell/game.h"

namespace kestrum {

namespace {

// One line of the log as a paragraph: a turn's heading in bold, every other
// line under it, indented, in the colour it was shown in.
void AddLine(QTextCursor& at, const LogLine& line, bool first) {
    QTextBlockFormat block;
    QTextCharFormat chars;
    if (line.Kind == LogKind::Turn) {
        block.setTopMargin(first ? 0 : 6);
        chars.setFontWeight(QFont::Bold);
    } else {
        block.setLeftMargin(12);
        chars.setForeground(QColor(line.Fore.R, line.Fore.G, line.Fore.B));
    }
    if (first)
        at.setBlockFormat(block);
    else
        at.insertBlock(block);
    at.insertText(QStr(line.Text).replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator)), chars);
}

} // namespace

FormLog::FormLog(Game& g, QWidget* parent) : QWidget(parent, Qt::Window), G(g) {
    setWindowTitle(QStringLiteral("ログ"));
    ComboStage = new QComboBox(this);
    TextLog = new QTextEdit(this);
    TextLog->setReadOnly(true);
    CommandSave = new QPushButton(QStringLiteral("保存(&S)..."), this);
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(ComboStage, 1);
    top->addWidget(CommandSave);
    top->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(TextLog, 1);
    resize(420, 520);
    Timer = new QTimer(this);
    Timer->setInterval(250);
    connect(Timer, &QTimer::timeout, this, &FormLog::Follow);
    connect(ComboStage, &QComboBox::currentIndexChanged, this, [this] { ShowChosen(); });
    connect(CommandSave, &QPushButton::clicked, this, &FormLog::Save);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void FormLog::Open() {
    FillList();
    show();
    raise();
    activateWindow();
    Timer->start();
    // At the newest line once the window has its size.
    QTimer::singleShot(
        0, this, [this] { TextLog->verticalScrollBar()->setValue(TextLog->verticalScrollBar()->maximum()); });
}

void FormLog::FillList() {
    History = ReadLogHistory(G);
    Logs.clear();
    // During a stage its own log comes first; the last stages' follow, the
    // newest first (in the centre the stage just played is the first of them).
    if (G.GameMode == 1)
        Logs.push_back(&G.Log);
    for (auto it = History.rbegin(); it != History.rend(); ++it)
        Logs.push_back(&*it);
    const QSignalBlocker block(ComboStage);
    ComboStage->clear();
    for (const StageLog* log : Logs)
        ComboStage->addItem((log == &G.Log ? QStringLiteral("このすごろく: ") : QString()) +
                            QStr(log->Title));
    ComboStage->setCurrentIndex(0);
    ShowChosen();
}

const StageLog* FormLog::Chosen() const {
    const int i = ComboStage->currentIndex();
    return i >= 0 && i < static_cast<int>(Logs.size()) ? Logs[static_cast<std::size_t>(i)] : nullptr;
}

bool FormLog::Following() const {
    return Chosen() == &G.Log;
}

void FormLog::ShowChosen() {
    TextLog->clear();
    LinesShown = 0;
    Shown = G.Log.Version;
    ShownBegun = G.Log.Begun;
    if (const StageLog* log = Chosen()) {
        QTextCursor end(TextLog->document());
        for (const LogLine& line : log->Lines)
            AddLine(end, line, LinesShown++ == 0);
    }
    TextLog->verticalScrollBar()->setValue(TextLog->verticalScrollBar()->maximum());
}

// The current stage's log grows while the window is open: the new lines are
// added at the end and the view follows them.
void FormLog::Follow() {
    if (!isVisible()) {
        Timer->stop();
        return;
    }
    if (!Following() || G.Log.Version == Shown)
        return;
    Shown = G.Log.Version;
    if (G.Log.Begun != ShownBegun || G.Log.Lines.size() < LinesShown) {
        ComboStage->setItemText(0, QStringLiteral("このすごろく: ") + QStr(G.Log.Title));
        ShowChosen();
        return;
    }
    // The new lines at the end, each a paragraph of its own, and the view
    // follows them (unless the player scrolled up to read).
    QScrollBar* bar = TextLog->verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum() - 4;
    QTextCursor end(TextLog->document());
    end.movePosition(QTextCursor::End);
    for (std::size_t i = LinesShown; i < G.Log.Lines.size(); ++i)
        AddLine(end, G.Log.Lines[i], i == 0);
    LinesShown = G.Log.Lines.size();
    if (atEnd)
        bar->setValue(bar->maximum());
}

void FormLog::Save() {
    const StageLog* log = Chosen();
    if (!log)
        return;
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("ログを保存"), QDir::home().filePath(QStringLiteral("kestrum-log.txt")),
        QStringLiteral("テキストファイル (*.txt)"));
    if (file.isEmpty())
        return;
    if (!SaveLogText(*log, Utf8(file).c_str()))
        QMessageBox::warning(this, QStringLiteral("ログを保存"),
                             QStringLiteral("ログを保存できませんでした: ") + file);
}

} // namespace kestrum
