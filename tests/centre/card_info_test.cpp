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
    CardInfoTest() {
        LoadCards(g);
        g.Dirs.Program = KESTRUM_PROGRAM_DIR;
        g.Prog.HaveCount.fill(0);
    }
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
    EXPECT_NE(info.Picture.find("card002.bmp"), std::string::npos) << info.Picture;
}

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
    g.Cards[Card::Shield].Cost = 100;
    EXPECT_EQ(PutCard(g, Card::Shield).Cost, "百");
}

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
    for (std::int16_t n : {0, -1, 152, 400})
        ShowCardInfo(g, n);
    EXPECT_TRUE(host.CardInfosShown.empty());
    ShowCardInfo(g, Card::Joker);
    ASSERT_EQ(host.CardInfosShown.size(), 1u);
    EXPECT_EQ(host.CardInfosShown[0], PutCard(g, Card::Joker));
    EXPECT_EQ(host.CardInfosShown[0].Caption, "カード情報");
}

} // namespace
} // namespace kestrum
