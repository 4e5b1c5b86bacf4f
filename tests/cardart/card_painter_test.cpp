// Each shipped card picture shows its own card's name: the name plate of the
// bitmap in img/ is compared pixel for pixel with the plate painted afresh from
// the catalogue's name, and a plate painted with another card's name must not
// match. The whole picture is also compared with what the painter makes now,
// so a changed name, cost or text cannot ship with a stale picture.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "card_painter.h"
#include "cards/catalogue.h"

namespace kestrum {
namespace {

using cardart::NameTextArea;

QString PicturePath(int n) {
    return QStringLiteral(KESTRUM_SOURCE_DIR "/data/img/card%1.bmp").arg(n, 3, 10, QLatin1Char('0'));
}

QImage Region(const QImage& img, const QRect& r) {
    return img.copy(r).convertToFormat(QImage::Format_RGB888);
}

class CardPictureFaces : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        LoadCards(cards);
        fontLoaded = cardart::LoadCardFont();
    }
    static inline CardCatalogue cards;
    static inline bool fontLoaded = false;
};

TEST_F(CardPictureFaces, TheLetteringFontIsInstalled) {
    EXPECT_TRUE(fontLoaded);
}

TEST_F(CardPictureFaces, EachPictureShowsItsOwnName) {
    ASSERT_TRUE(fontLoaded);
    for (int n = 1; n <= LastCardNo; ++n) {
        const QImage shipped(PicturePath(n));
        ASSERT_FALSE(shipped.isNull()) << n;
        ASSERT_EQ(shipped.size(), QSize(cardart::CardWidth, cardart::CardHeight)) << n;
        const QString name = QString::fromStdString(cards[n].Name);
        const QImage own = Region(cardart::PaintNamePlateOnly(name), NameTextArea());
        const QImage plate = Region(shipped, NameTextArea());
        EXPECT_TRUE(plate == own) << "card " << n << " does not show " << cards[n].Name;

        // The plate tells names apart: the next card's name does not match.
        const int other = n % LastCardNo + 1;
        const QImage wrong =
            Region(cardart::PaintNamePlateOnly(QString::fromStdString(cards[other].Name)), NameTextArea());
        EXPECT_FALSE(plate == wrong) << "card " << n << " also matches the name of card " << other;
    }
}

TEST_F(CardPictureFaces, TheNameIsLetteredNotBlank) {
    ASSERT_TRUE(fontLoaded);
    const QImage blank = Region(cardart::PaintNamePlateOnly(QString()), NameTextArea());
    for (int n = 1; n <= LastCardNo; ++n) {
        const QImage plate = Region(QImage(PicturePath(n)), NameTextArea());
        int dark = 0;
        for (int y = 0; y < plate.height(); ++y)
            for (int x = 0; x < plate.width(); ++x)
                if (qGray(plate.pixel(x, y)) < 96)
                    ++dark;
        EXPECT_GT(dark, 20) << "card " << n;
        EXPECT_FALSE(plate == blank) << "card " << n;
    }
}

TEST_F(CardPictureFaces, ShippedPicturesAreWhatThePainterMakesNow) {
    ASSERT_TRUE(fontLoaded);
    const QRect whole(0, 0, cardart::CardWidth, cardart::CardHeight);
    for (int n = 0; n <= LastCardNo; ++n) {
        const QImage shipped(PicturePath(n));
        ASSERT_FALSE(shipped.isNull()) << n;
        EXPECT_TRUE(Region(shipped, whole) == Region(cardart::PaintCard(cards[n], n), whole))
            << "card " << n << " is stale: build the card_pictures target";
    }
}

} // namespace
} // namespace kestrum

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
