/*
 * Builds a modal dialog of ten radio options with pictures and returns the index of the chosen
 * one. The constructor lays out the widgets once; LoadPictures can then fill the picture labels
 * from bitmap files. Each Ask clears the last choice, applies the window's Shown and Selected
 * values, runs the dialog and reads the answer straight from the buttons. OK is the one way out,
 * since the close box is turned into a click on it.
 */
#include "centre/forms/form_set_koma.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "centre/desk.h"
#include "shell/folders.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

FormSetKoma::FormSetKoma(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSetKoma");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("コマの変更");

    auto* group = new QButtonGroup(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < PieceCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        Picture1[k] = new QLabel(this);
        Picture1[k]->setObjectName(QString("Picture1_%1").arg(i));
        Picture1[k]->setFixedSize(25, 25);
        Picture1[k]->setAutoFillBackground(true);
        QPalette white = Picture1[k]->palette();
        white.setColor(QPalette::Window, Qt::white);
        Picture1[k]->setPalette(white);
        Picture1[k]->setAlignment(Qt::AlignCenter);
        Option1[k] = new QRadioButton(QStr(PieceCaption(i + 1)), this);
        Option1[k]->setObjectName(QString("Option1_%1").arg(i));
        group->addButton(Option1[k], i);
        // Indices 0 to 4 go to grid columns 0 and 1, the rest to 2 and 3. For example, i = 7 gives
        // column 2, row 2, with its option in column 3.
        const int column = i < 5 ? 0 : 2, row = i % 5;
        grid->addWidget(Picture1[k], row, column);
        grid->addWidget(Option1[k], row, column + 1);
    }
    grid->setColumnMinimumWidth(1, 110);
    grid->setColumnMinimumWidth(3, 110);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(Command1, 0, Qt::AlignCenter);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void FormSetKoma::LoadPictures(const std::filesystem::path& imgDir) {
    for (int i = 0; i < PieceCount; ++i) {
        const auto file =
            FindFileNoCase(imgDir, QString("koma%1.bmp").arg(i + 1, 2, 10, QChar('0')).toStdString());
        QImage picture = file.empty() ? QImage() : QImage(QString::fromStdString(file.string()));
        // A file that is absent or can't be read leaves its label as it was, and the loop goes on
        // with the next piece.
        if (picture.isNull())
            continue;
        // The loop below reads each scan line as 32-bit QRgb values, so a bitmap of another depth
        // must be converted first.
        picture = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((line[x] & 0xffffff) == 0xff00ff)
                    line[x] = qRgb(255, 255, 255);
        }
        Picture1[static_cast<std::size_t>(i)]->setPixmap(QPixmap::fromImage(picture));
    }
}

int FormSetKoma::Ask(const PieceChangeWindow& window) {
    // No option stays selected from the last display unless the rules say so.
    QButtonGroup* group = Option1[0]->group();
    // An exclusive group won't let its checked button be unchecked, so exclusivity is lifted while
    // all are cleared and restored before one is selected.
    group->setExclusive(false);
    for (QRadioButton* option : Option1)
        option->setChecked(false);
    group->setExclusive(true);
    for (int i = 0; i < PieceCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        Option1[k]->setVisible(window.Shown[k]);
        Picture1[k]->setVisible(window.Shown[k]);
        if (i == window.Selected)
            Option1[k]->setChecked(true);
    }
    // Hidden options take no room in the layout, so the size must be settled before the window is
    // centred by it.
    adjustSize();
    PlaceCentred(this);
    exec();
    for (int i = 0; i < PieceCount; ++i)
        if (Option1[static_cast<std::size_t>(i)]->isChecked())
            return i;
    return -1;
}

void FormSetKoma::closeEvent(QCloseEvent* event) {
    // The event is refused and the click closes the dialog through accept, so the selected option
    // is returned just as with OK.
    event->ignore();
    Command1->click();
}

} // namespace kestrum
