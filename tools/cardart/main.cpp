// Writes the card pictures card000.bmp .. card151.bmp from the catalogue.
//
//   kestrum_cardart <folder>     (run with QT_QPA_PLATFORM=offscreen on a machine without a screen)
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

#include "card_painter.h"
#include "cards/catalogue.h"

// Checks the argument and the lettering font before it touches the disk, then loads the catalogue
// and paints and saves one picture per record, from 0 to LastCardNo. It stops at the first file
// that cannot be written, leaving the earlier pictures in place. Exit codes are 2 for wrong usage,
// 1 for a failure and 0 for success.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrum_cardart <output folder>\n");
        return 2;
    }
    if (!kestrum::cardart::LoadCardFont()) {
        std::fprintf(stderr,
                     "kestrum_cardart: the IPA P Gothic font is not installed (fonts-ipafont-gothic)\n");
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "kestrum_cardart: cannot create %s\n", argv[1]);
        return 1;
    }
    kestrum::CardCatalogue cards;
    kestrum::LoadCards(cards);
    for (int no = 0; no <= kestrum::LastCardNo; ++no) {
        const QImage img = kestrum::cardart::PaintCard(cards[static_cast<std::size_t>(no)], no);
        // The number is padded to three digits with zeros, so card 7 becomes card007.bmp.
        const QString file = out.filePath(QStringLiteral("card%1.bmp").arg(no, 3, 10, QLatin1Char('0')));
        if (!img.save(file, "BMP")) {
            std::fprintf(stderr, "kestrum_cardart: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    std::printf("152 card pictures written to %s\n", qPrintable(out.path()));
    return 0;
}
