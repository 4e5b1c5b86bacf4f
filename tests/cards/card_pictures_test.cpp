// The card pictures shipped in img/: one Windows bitmap per card number, each
// found by its catalogue picture name the way the game looks pictures up.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "cards/catalogue.h"
#include "shell/folders.h"
#include "shell/textfile.h"

namespace kestrum {
namespace {

const std::filesystem::path ImgDir = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data" / "img";

constexpr int Width = 160, Height = 224;

std::uint32_t U32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

std::string PictureFile(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "card%03d.bmp", n);
    return name;
}

TEST(CardPictures, EveryCardHasAUncompressed24BitBitmap) {
    constexpr std::uint32_t rowBytes = (Width * 3 + 3) / 4 * 4;
    for (int n = 0; n <= LastCardNo; ++n) {
        SCOPED_TRACE(PictureFile(n));
        const auto bytes = ReadFileBytes(ImgDir / PictureFile(n));
        ASSERT_TRUE(bytes.has_value());
        const std::string& b = *bytes;
        ASSERT_GE(b.size(), 54u);
        EXPECT_EQ(b.substr(0, 2), "BM");
        EXPECT_EQ(U32(b, 2), b.size()); // the file size the header gives
        EXPECT_EQ(U32(b, 10), 54u);     // pixels right after the two headers
        EXPECT_EQ(U32(b, 14), 40u);     // BITMAPINFOHEADER
        EXPECT_EQ(U32(b, 18), std::uint32_t(Width));
        EXPECT_EQ(U32(b, 22), std::uint32_t(Height)); // positive: rows bottom-up
        EXPECT_EQ(U16(b, 26), 1u);                    // planes
        EXPECT_EQ(U16(b, 28), 24u);                   // bits per pixel
        EXPECT_EQ(U32(b, 30), 0u);                    // no compression
        EXPECT_EQ(b.size(), 54u + rowBytes * Height);
    }
}

TEST(CardPictures, NoTwoCardsShareAPicture) {
    std::set<std::string> seen;
    for (int n = 0; n <= LastCardNo; ++n) {
        const auto bytes = ReadFileBytes(ImgDir / PictureFile(n));
        ASSERT_TRUE(bytes.has_value()) << n;
        EXPECT_TRUE(seen.insert(*bytes).second) << PictureFile(n) << " is a copy of another picture";
    }
}

// The game opens img/ + Image + ".bmp" without regard to letter case, so the
// catalogue's "CARD115" finds card115.bmp.
TEST(CardPictures, CatalogueNamesFindTheirFiles) {
    CardCatalogue cards;
    LoadCards(cards);
    for (int n = 0; n <= LastCardNo; ++n) {
        const std::filesystem::path found = FindFileNoCase(ImgDir, cards[n].Image + ".bmp");
        ASSERT_FALSE(found.empty()) << cards[n].Image;
        EXPECT_EQ(found.filename().string(), PictureFile(n));
    }
}

} // namespace
} // namespace kestrum
