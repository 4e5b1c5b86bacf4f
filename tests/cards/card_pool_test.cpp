#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cards/card_pool.h"
#include "cards/catalogue.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

// What the design says of the shop's prices, apart from the table itself: the
// sums of its two rows (ranks 0 to 15 and 16 to 30), a price ladder in which
// every rank is dearer than the one below it, and the shop's own example of a
// single card, サイコロレーダー (card 24) for 30 yen.
TEST(CardPrice, TheDesignsSumsAndTheShopsExample) {
    int lower = 0, upper = 0;
    for (int r = 0; r <= 15; ++r)
        lower += CardPrice(r);
    for (int r = 16; r <= 30; ++r)
        upper += CardPrice(r);
    EXPECT_EQ(lower, 3570);
    EXPECT_EQ(upper, 55400);
    EXPECT_EQ(CardPrice(0), 0) << "rank 0 has no price";
    for (int r = 1; r <= 30; ++r)
        EXPECT_GT(CardPrice(r), CardPrice(r - 1)) << r;
    test::ScriptedHost host;
    Game g{host};
    LoadCards(g);
    EXPECT_EQ(g.Cards[24].Name, "サイコロレーダー");
    EXPECT_EQ(CardPrice(g.Cards[24].PriceRank), 30);
    // The second series costs what the first does, thirty ranks down.
    for (int r = 31; r <= 60; ++r)
        EXPECT_EQ(CardPrice(r), CardPrice(r - 30)) << r;
    EXPECT_EQ(CardPrice(-1), 0);
    EXPECT_EQ(CardPrice(61), 0);
}

TEST(BuyBackPrice, TableAndNothingForTheUpperHalf) {
    int sum = 0;
    for (int r = 0; r <= 30; ++r)
        sum += BuyBackPrice(r);
    EXPECT_EQ(sum, 12345);
    EXPECT_EQ(BuyBackPrice(1), 5);
    EXPECT_EQ(BuyBackPrice(12), 75);
    EXPECT_EQ(BuyBackPrice(30), 2000);
    for (int r = 31; r <= 60; ++r)
        EXPECT_EQ(BuyBackPrice(r), 0) << r;
    // Buying back never pays more than the shop asks.
    for (int r = 0; r <= 60; ++r)
        EXPECT_LE(BuyBackPrice(r), CardPrice(r)) << r;
}

TEST(CardPool, OutOfRangeGivesNoCard) {
    EXPECT_EQ(CardPool(10, 0, 0), 0);
    EXPECT_EQ(CardPool(0, 3, 0), 0);
    EXPECT_EQ(CardPool(0, 0, 8), 0);
    EXPECT_EQ(CardPool(-1, 0, 0), 0);
}

TEST(CardPool, EveryEntryIsACardNumber) {
    for (int s = 0; s < CardPoolSets; ++s)
        for (int c = 0; c < CardPoolClasses; ++c)
            for (int i = 0; i < CardPoolSlots; ++i) {
                EXPECT_GE(CardPool(i, c, s), 1);
                EXPECT_LE(CardPool(i, c, s), 151);
            }
    EXPECT_EQ(CardPool(0, 0, 0), 2);
    EXPECT_EQ(CardPool(9, 2, 7), 140);
    EXPECT_EQ(CardPool(7, 0, 5), 8);
}

// The three packs hold the cards of their rarity: ● in class 0, ◆ in 1, ★ in 2,
// each card once, and together every card up to 94 of rarity 1 to 3.
TEST(CardPool, PacksHoldTheirRarityEachCardOnce) {
    test::ScriptedHost host;
    Game g(host);
    LoadCards(g);
    std::set<int> seen;
    for (int s = 0; s <= 2; ++s)
        for (int c = 0; c < CardPoolClasses; ++c)
            for (int i = 0; i < CardPoolSlots; ++i) {
                const int n = CardPool(i, c, s);
                EXPECT_EQ(g.Cards[n].Rarity, c + 1) << "set " << s << " class " << c << " slot " << i;
                EXPECT_TRUE(seen.insert(n).second) << n << " twice";
            }
    EXPECT_EQ(seen.size(), 90u);
    std::set<int> packable;
    for (int n = 1; n <= 94; ++n)
        if (g.Cards[n].Rarity >= 1 && g.Cards[n].Rarity <= 3)
            packable.insert(n);
    EXPECT_EQ(seen, packable);
}

// The second-series pools 3 and 4 share their common and uncommon classes.
TEST(CardPool, SecondSeriesPools) {
    for (int c = 0; c <= 1; ++c)
        for (int i = 0; i < CardPoolSlots; ++i)
            EXPECT_EQ(CardPool(i, c, 3), CardPool(i, c, 4));
    int sum = 0;
    for (int s = 0; s < CardPoolSets; ++s)
        for (int c = 0; c < CardPoolClasses; ++c)
            for (int i = 0; i < CardPoolSlots; ++i)
                sum += CardPool(i, c, s);
    EXPECT_EQ(sum, 17004);
    std::map<int, int> doubled; // cards twice in one class are twice as likely
    for (int i = 0; i < CardPoolSlots; ++i)
        ++doubled[CardPool(i, 2, 5)];
    EXPECT_EQ(doubled[44], 2);
}

// Each prebuilt deck fills exactly its size, with the ordinary dice the list
// opens with and nothing but first-pack cards after them.
TEST(PrebuiltDecks, FillTheirSizeWithTheirDice) {
    const int sizes[3] = {30, 40, 60};
    const int dice[PrebuiltDeckCount] = {20, 11, 12, 14, 19};
    const int classes[PrebuiltDeckCount] = {0, 0, 0, 1, 2};
    for (int d = 0; d < PrebuiltDeckCount; ++d) {
        const PrebuiltDeck& deck = PrebuiltDeckOf(d);
        ASSERT_EQ(deck.SizeClass, classes[d]) << d;
        const int size = sizes[deck.SizeClass];
        int ones = 0;
        for (int i = 0; i < 60; ++i) {
            const int card = deck.Cards[static_cast<std::size_t>(i)];
            if (i >= size) {
                EXPECT_EQ(card, 0) << deck.Name << " cell " << i;
                continue;
            }
            EXPECT_GE(card, 1) << deck.Name << " cell " << i;
            EXPECT_LE(card, 31) << deck.Name << " cell " << i;
            ones += card == 1;
            if (i < dice[d])
                EXPECT_EQ(card, 1) << deck.Name << " cell " << i;
        }
        EXPECT_EQ(ones, dice[d]) << deck.Name;
    }
    EXPECT_STREQ(PrebuiltDeckOf(0).Name, "旅立ちのデッキ");
    EXPECT_STREQ(PrebuiltDeckOf(4).Name, "スタンダード６０");
    EXPECT_EQ(&PrebuiltDeckOf(7), &PrebuiltDeckOf(0));
}

} // namespace
} // namespace kestrum
