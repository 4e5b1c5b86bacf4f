/*
 * Checks the page that PutCard builds for a card number and the two ways ShowCardInfo presents it,
 * as a single window or, with its last argument true, as an album. The page is made from the
 * catalogue entry and from HaveCount, where -1 means never seen and 0 means seen but not owned;
 * number 0 is the card back. The host records each window, and in the album it also supplies the
 * next page to turn to until an empty answer closes it.
 */
#include "centre/card_info.h"

#include <gtest/gtest.h>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

class CardInfoTest : public ::testing::Test {
  protected:
    // A count of 0 makes every card one that has been seen, so pages are shown in full unless a
    // test sets -1.
    CardInfoTest() {
        LoadCards(g);
        g.Dirs.Program = KESTRUM_PROGRAM_DIR;
        g.Prog.HaveCount.fill(0);
    }
    // Must stay above `g`, which takes it in its initialiser; members are built in the order they
    // are declared.
    test::ScriptedHost host;
    Game g{host};
};

TEST_F(CardInfoTest, ASeenCardShowsItselfWhole) {
    g.Prog.HaveCount[Card::FourSidedDice] = 3;
    const CardInfo info = PutCard(g, Card::FourSidedDice);
    EXPECT_EQ(info.Number, "No.002");
    EXPECT_FALSE(info.Back);
    EXPECT_EQ(info.Name, "四面体ダイス");
    EXPECT_FALSE(info.SmallName);
    EXPECT_EQ(info.Exp, g.Cards[2].Exp);
    EXPECT_TRUE(info.CostVisible);
    EXPECT_EQ(info.Cost, "1");
    EXPECT_TRUE(info.LeftVisible);
    EXPECT_EQ(info.Left, "3回");
    EXPECT_EQ(info.KindName, "サイコロカード");
    EXPECT_EQ(info.Face, KindColor(KindDice));
    EXPECT_EQ(info.Foot, "No.002 ●");
    EXPECT_EQ(info.FootFore, (Color{0, 0, 0}));
    EXPECT_EQ(info.Have, " 3");
    // Only the file name is looked for, since the folder in front of it depends on where the
    // program directory is.
    EXPECT_NE(info.Picture.find("card002.bmp"), std::string::npos) << info.Picture;
}

// Each row differs in what the page leaves out or colours: the Joker has neither kind, cost nor
// uses, only dice cards show uses, and FickleDice gives "D6" there in place of a number of times.
// The colour of the foot line changes with the rarity.
TEST_F(CardInfoTest, TheWayEachKindAndRarityIsShown) {
    struct Case {
        std::int16_t Card;
        const char* Kind;
        bool Cost, Left;
        const char* LeftText;
        Color Foot;
    };
    const Case cases[] = {
        {Card::FickleDice, "サイコロカード", true, true, "D6", {0, 0, 0}},
        {Card::Shield, "魔法カード", true, false, "", {0, 0, 0}},
        {Card::LimitedExpress, "強化魔法カード", true, false, "", {0, 0, 0}},
        {Card::Joker, "", false, false, "", {255, 0, 0}},
        {Card::Rapids, "魔法カード", true, false, "", {0, 0, 255}},
        {Card::Pororoca, "強化魔法カード", true, false, "", {220, 20, 60}},
    };
    for (const Case& c : cases) {
        const CardInfo info = PutCard(g, c.Card);
        EXPECT_EQ(info.KindName, c.Kind) << c.Card;
        EXPECT_EQ(info.CostVisible, c.Cost) << c.Card;
        EXPECT_EQ(info.LeftVisible, c.Left) << c.Card;
        EXPECT_EQ(info.Left, c.LeftText) << c.Card;
        EXPECT_EQ(info.FootFore, c.Foot) << c.Card;
    }
    EXPECT_TRUE(PutCard(g, Card::SparklingDice).SmallName) << "a dice card name wider than 17 bytes";
    EXPECT_FALSE(PutCard(g, Card::CherryDice).SmallName) << "16 bytes";
    // Three digits give way to a single character on the page. The changed cost ends with this
    // test's own Game.
    g.Cards[Card::Shield].Cost = 100;
    EXPECT_EQ(PutCard(g, Card::Shield).Cost, "百");
}

// The number is still given, but name, text and picture are replaced and the foot line is empty.
// The count reads "0" without the leading space that a seen card's count has.
TEST_F(CardInfoTest, ANeverSeenCardShowsOnlyThatItIsUnknown) {
    g.Prog.HaveCount[Card::Trinity] = -1;
    const CardInfo info = PutCard(g, Card::Trinity);
    EXPECT_EQ(info.Number, "No.151");
    EXPECT_EQ(info.Name, "？？？");
    EXPECT_EQ(info.Exp, "まだ見たことのないカード");
    EXPECT_EQ(info.Have, "0");
    EXPECT_FALSE(info.CostVisible || info.LeftVisible);
    EXPECT_EQ(info.KindName, "");
    EXPECT_EQ(info.Foot, "");
    EXPECT_EQ(info.Face, (Color{255, 255, 255}));
    EXPECT_NE(info.Picture.find("card000.bmp"), std::string::npos) << info.Picture;
}

// 4 + 2 = 6: the -1 of card 51 is a mark and not a quantity, and adding it as it stands would give
// 5.
TEST_F(CardInfoTest, TheBackPageCountsEveryCopyOwned) {
    g.Prog.HaveCount[1] = 4;
    g.Prog.HaveCount[50] = 2;
    g.Prog.HaveCount[51] = -1;
    const CardInfo info = PutCard(g, 0);
    EXPECT_TRUE(info.Back);
    EXPECT_EQ(info.Number, "裏面");
    EXPECT_EQ(info.Have, " 6");
}

TEST_F(CardInfoTest, OnlyCardNumbersOpenTheWindow) {
    // Number 0 is refused here although PutCard can build the back page for it; 152 is the first
    // number past the last card.
    for (std::int16_t n : {0, -1, 152, 400})
        ShowCardInfo(g, n);
    EXPECT_TRUE(host.CardInfosShown.empty());
    ShowCardInfo(g, Card::Joker);
    ASSERT_EQ(host.CardInfosShown.size(), 1u);
    EXPECT_EQ(host.CardInfosShown[0], PutCard(g, Card::Joker));
    EXPECT_EQ(host.CardInfosShown[0].Caption, "カード情報");
}

// The album leafs from the card back page to the highest card ever seen.
class CardAlbumTest : public CardInfoTest {
  protected:
    // Runs after the base constructor and replaces its zeros. Card 10 counts as seen although no
    // copy is left, and card 40 sets how far the album goes.
    CardAlbumTest() {
        g.Prog.HaveCount.fill(-1);
        g.Prog.HaveCount[3] = 2;
        g.Prog.HaveCount[10] = 0;
        g.Prog.HaveCount[40] = 5; // the highest card seen
    }
};

TEST_F(CardAlbumTest, LeafsFromTheBackPageToTheHighestCardSeen) {
    // Three pages to turn to and one empty answer to close make four windows, the first being the
    // card asked for.
    host.AlbumAnswers = {std::int16_t{0}, std::int16_t{40}, std::int16_t{5}, std::nullopt};
    ShowCardInfo(g, Card::NormalDice, true);
    ASSERT_EQ(host.AlbumsShown.size(), 4u);
    for (const CardAlbum& a : host.AlbumsShown) {
        EXPECT_EQ(a.Max, 40);
        EXPECT_EQ(a.Page.Caption, "カードアルバム");
    }
    EXPECT_EQ(host.AlbumsShown[0].Value, 1);
    EXPECT_EQ(host.AlbumsShown[0].Page.Name, "？？？") << "card 1 was never seen";
    const CardAlbum& back = host.AlbumsShown[1];
    EXPECT_EQ(back.Value, 0);
    EXPECT_TRUE(back.Page.Back);
    EXPECT_EQ(back.Page.Number, "裏面");
    // 2 + 0 + 5 copies; the cards marked -1 add nothing.
    EXPECT_EQ(back.Page.Have, " 7") << "the total of all copies owned";
    // The whole page is compared, so the album may differ from the single window's page in nothing
    // but the caption.
    EXPECT_EQ(host.AlbumsShown[2].Page, [&] {
        CardInfo page = PutCard(g, 40);
        page.Caption = "カードアルバム";
        return page;
    }());
    EXPECT_EQ(host.AlbumsShown[3].Page.Number, "No.005");
    EXPECT_EQ(host.AlbumsShown[3].Page.Exp, "まだ見たことのないカード");
    EXPECT_EQ(host.AlbumsShown[3].Page.Have, "0");
    EXPECT_TRUE(host.CardInfosShown.empty()) << "the album is no single-card window";
}

// 40 is the limit and still opens its own page, while 41 and 151 fall back to page 0. Card 10
// shows that having been seen is enough, even with no copies owned.
TEST_F(CardAlbumTest, ACardAboveTheHighestSeenOpensTheBackPage) {
    struct Case {
        std::int16_t Asked, Opens;
    };
    for (const Case c : {Case{40, 40}, Case{41, 0}, Case{151, 0}, Case{10, 10}}) {
        host.AlbumsShown.clear();
        host.AlbumAnswers = {std::nullopt};
        ShowCardInfo(g, c.Asked, true);
        ASSERT_EQ(host.AlbumsShown.size(), 1u) << c.Asked;
        EXPECT_EQ(host.AlbumsShown[0].Value, c.Opens) << c.Asked;
        EXPECT_EQ(host.AlbumsShown[0].Page.Back, c.Opens == 0) << c.Asked;
    }
}

// With no card seen the range shrinks to page 0, so even card 1 opens the back. The answer 3 lies
// past the maximum of 0 and leaves the page where it was.
TEST_F(CardAlbumTest, WithNothingSeenTheAlbumIsOnlyTheBackPage) {
    g.Prog.HaveCount.fill(-1);
    host.AlbumAnswers = {std::int16_t{3}, std::nullopt};
    ShowCardInfo(g, Card::NormalDice, true);
    ASSERT_EQ(host.AlbumsShown.size(), 2u);
    EXPECT_EQ(host.AlbumsShown[0].Max, 0);
    EXPECT_EQ(host.AlbumsShown[0].Value, 0);
    EXPECT_EQ(host.AlbumsShown[0].Page.Have, " 0");
    EXPECT_EQ(host.AlbumsShown[1].Value, 0) << "no leafing past the end of the scroll bar";
}

// These numbers open nothing at all, unlike 41 to 151 above, which are real cards and lead to the
// back page. The back can be reached by leafing but not asked for directly.
TEST_F(CardAlbumTest, OnlyCardNumbersOpenTheAlbum) {
    for (std::int16_t n : {0, -1, 152})
        ShowCardInfo(g, n, true);
    EXPECT_TRUE(host.AlbumsShown.empty());
}

} // namespace
} // namespace kestrum
