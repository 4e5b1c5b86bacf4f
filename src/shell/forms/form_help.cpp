/*
 * Building the dialog wires its buttons once; each ShowDocument call then loads a page, sizes the
 * window and blocks in exec until it closes. The browser's current source links the two:
 * ShowDocument sets it, followed links move it, and the open button reads it when clicked.
 */
#include "shell/forms/form_help.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormHelp::FormHelp(QWidget* parent) : QDialog(parent) {
    setObjectName("FormHelp");
    setWindowTitle("Kestrumヘルプ");
    setSizeGripEnabled(true);

    Browser = new QTextBrowser(this);
    Browser->setObjectName("Browser");
    Browser->setOpenExternalLinks(true); // a web address goes to the browser
    Browser->setOpenLinks(true);

    CommandBrowser = new QPushButton("ブラウザで開く(&B)", this);
    CommandBrowser->setObjectName("CommandBrowser");
    // Push buttons in a dialog are auto-default, so with focus this one would otherwise take Enter
    // from 閉じる.
    CommandBrowser->setAutoDefault(false);
    CommandClose = new QPushButton("閉じる", this);
    CommandClose->setObjectName("CommandClose");
    CommandClose->setDefault(true);
    // Looked up at each click, so a replacement assigned later takes effect; it must not be empty.
    OpenInBrowser = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    connect(CommandBrowser, &QPushButton::clicked, this, [this] {
        const QUrl page = Browser->source();
        if (!OpenInBrowser(page))
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("ブラウザを開けませんでした。ヘルプはこのウインドウで読めます"
                                                "（ファイル：%1）。")
                                     .arg(page.toLocalFile()));
    });
    connect(CommandClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CommandBrowser);
    buttons->addStretch();
    buttons->addWidget(CommandClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Browser, 1);
    all->addLayout(buttons);
}

bool FormHelp::ShowDocument(const QString& file) {
    const QFileInfo info(file);
    // Tested before the browser is touched, so a folder or unreadable file leaves the previous
    // page loaded.
    if (!info.isFile() || !info.isReadable())
        return false;
    Browser->setSource(QUrl::fromLocalFile(file));
    // About two thirds of the screen, and inside it.
    const QSize room = AvailableScreenSize(this);
    // Multiplying first keeps the integer division from giving zero: 1920 x 1080 becomes 1280 x
    // 720.
    resize(room.width() * 2 / 3, room.height() * 2 / 3);
    PlaceCentred(this);
    CommandClose->setFocus();
    exec();
    return true;
}

} // namespace kestrum
