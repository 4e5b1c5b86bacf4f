// The help window (Kestrumヘルプ): the shipped help pages in a text browser of
// the game, their links and pictures working, so that help shows on any
// desktop, with or without a web browser; "ブラウザで開く" hands the page
// shown to the desktop's browser for those who like it there.
#pragma once

#include <QDialog>

#include <functional>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace kestrum {

class FormHelp : public QDialog {
    Q_OBJECT
  public:
    explicit FormHelp(QWidget* parent = nullptr);

    // Shows the page of the file modally, over the window in front; returns
    // when the player closes it (閉じる, Escape or the close box). False, and
    // nothing shown, when the file cannot be read.
    bool ShowDocument(const QString& file);

    QTextBrowser* Browser = nullptr;
    QPushButton* CommandBrowser = nullptr; // ブラウザで開く(&B)
    QPushButton* CommandClose = nullptr;   // 閉じる

    // Hands a page to the desktop's browser; false when none took it (the
    // player is then told so). The desktop's own by default.
    std::function<bool(const QUrl&)> OpenInBrowser;
};

} // namespace kestrum
