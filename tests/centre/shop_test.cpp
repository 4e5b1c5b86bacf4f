/*
 * Checks what the shops put on sale and what a purchase does to money, points, cards, decks and
 * pieces. FillShop builds the list in g.Shop from the player's record and the singles in
 * g.Play.ShopSingles, and ShopBuy or ShopView then acts on a row of that list, so the list must be
 * filled first. OpenCentreShop and OpenShopSquare run the window itself from queued button
 * presses. The host supplies the queued answers and records the messages, prompts and piles that
 * the tests read back. Draws are made repeatable by seeding g.Rng.
 */
#include "centre/shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "cards/deck_storage.h"
#include "playerdata/player_fixture.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"

namespace kestrum {
namespace {

class ShopTest : public test::PlayerFixture {
  protected:
    // The money covers any single purchase below. Counts of -1 mean cards never seen, and floor 0
    // means outside a stage, where a bought deck may be registered.
    ShopTest() {
        g.PlayerName = "ゆう";
        g.Prog.Money = 10000;
        g.Prog.HaveCount.fill(-1);
        g.Play.Floor = 0;
    }

    // Presses "買う(&B)" on the item with this text in the filled window.
    void Buy(const std::string& item) { ShopBuy(g, Row(item)); }
    // Rows shift as items sell out, so the row is looked up by text at the moment of buying. A
    // missing item is reported as a failure and gives -1, which no test takes for a real row.
    int Row(const std::string& item) const {
        const auto& list = g.Shop.List1;
        const auto it = std::find(list.begin(), list.end(), item);
        EXPECT_NE(it, list.end()) << item << " is not on sale";
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
    bool Listed(const std::string& item) const {
        return std::find(g.Shop.List1.begin(), g.Shop.List1.end(), item) != g.Shop.List1.end();
    }
    // Counts messages that contain the text, not those equal to it, so a test can name the telling
    // part of a long line. The count covers what was recorded since the last ClearRecords.
    int MessagesWith(const std::string& part) const {
        return static_cast<int>(std::count_if(host.Messages.begin(), host.Messages.end(), [&](const auto& m) {
            return m.Text.find(part) != std::string::npos;
        }));
    }
    // The first starter of a player: the pile window closed, the name taken.
    void ScriptFirstStarter(const std::string& name = "ゆうのデッキ") {
        // The three queues are separate, so the answers reach the purchase question, the pile
        // window and the name prompt whatever the order of these lines.
        host.YesNoAnswers.push_back(ResultYes); // スターターを買うのかな？
        host.PileClicks.push_back({-1});
        host.TextAnswers.push_back(name);
    }
};

TEST_F(ShopTest, CentreShopListsWhatTheRecordAllows) {
    struct Case {
        std::int16_t release, story, booklet, koma3, koma4, days;
        std::vector<std::string> list;
    };
    // The rows sit on the edges of the conditions. Release 0 sells one pack, 1 two, 3 three, and 5
    // adds the mixed pack. The booklet is listed at story level 2 but not at 1, nor once owned.
    // The car piece is listed at 5 days but not at 4, and an owned piece is gone, as the third row
    // shows with both pieces owned.
    const std::vector<Case> cases = {
        {0,
         0,
         0,
         0,
         0,
         0,
         {"拡張パック第1弾 Departure(100円)", "スターター(800円)", "構築済みデッキ 旅立ちのデッキ(800円)",
          "普通のコマ(50円)"}},
        {5,
         2,
         0,
         1,
         0,
         5,
         {"拡張パック第1弾 Departure(100円)", "拡張パック第2弾 Ex-Stream(100円)",
          "拡張パック第3弾 MYSTERiA(100円)", "第1～3弾MIX TRINITY(300円)", "スターター(800円)",
          "構築済みデッキ 旅立ちのデッキ(800円)", "デッキ集 vol.1(50円)", "車のコマ(100円)"}},
        {3,
         1,
         0,
         1,
         1,
         9,
         {"拡張パック第1弾 Departure(100円)", "拡張パック第2弾 Ex-Stream(100円)",
          "拡張パック第3弾 MYSTERiA(100円)", "スターター(800円)", "構築済みデッキ 旅立ちのデッキ(800円)"}},
        {1,
         4,
         1,
         0,
         0,
         4,
         {"拡張パック第1弾 Departure(100円)", "拡張パック第2弾 Ex-Stream(100円)", "スターター(800円)",
          "構築済みデッキ 旅立ちのデッキ(800円)", "普通のコマ(50円)"}},
    };
    for (const Case& c : cases) {
        g.Prog.Progress[ProgressSlot::PackRelease] = c.release;
        g.Prog.Progress[ProgressSlot::StoryLevel] = c.story;
        g.Prog.ShopItemOwned[1] = c.booklet;
        g.Prog.KomaOwned[3] = c.koma3;
        g.Prog.KomaOwned[4] = c.koma4;
        g.Prog.PlayDays = c.days;
        FillShop(g, CentreShop);
        EXPECT_EQ(g.Shop.List1, c.list) << "release " << c.release;
        EXPECT_EQ(g.Shop.Label1, "店主「いらっしゃい。何を買うのかな？」");
        EXPECT_EQ(g.Shop.Tag, CentreShop);
    }
    // The singles of the day follow the fixed products, in slot order, gaps skipped.
    g.Play.ShopSingles[2][0] = 24;
    // The first index is the slot and the second the shop's column, 0 being the centre. Slots 3
    // and 4 stay empty between the two cards, so the singles must close up in the list.
    g.Play.ShopSingles[5][0] = 112;
    g.Prog.Money = -5;
    FillShop(g, CentreShop);
    // Without this check, size() - 2 on a shorter list would wrap round to a huge index.
    ASSERT_GE(g.Shop.List1.size(), 2u);
    EXPECT_EQ(g.Shop.List1[g.Shop.List1.size() - 2], "シングルカード No.024 サイコロレーダー(30円)");
    EXPECT_EQ(g.Shop.List1.back().substr(0, std::string("シングルカード No.112 ").size()),
              "シングルカード No.112 ");
    // The sign takes the place of the space: a negative sum follows the word directly, while 1200
    // below has a space before it.
    EXPECT_EQ(g.Shop.Label2, "所持金-5円");
    g.Prog.Money = 1200;
    FillShop(g, CentreShop);
    EXPECT_EQ(g.Shop.Label2, "所持金 1200円");
}

// A shop square sells only its own column; a value that names no column is a
// shop with nothing on sale, never the centre's products.
TEST_F(ShopTest, ShopSquaresSellTheirColumnAndOtherValuesNothing) {
    // The columns get the cards 20 to 24, a different one in each, so finding card 23 alone proves
    // that square 3 reads column 3 and no other.
    for (std::size_t col = 0; col <= 4; ++col)
        g.Play.ShopSingles[1][col] = static_cast<std::int16_t>(20 + col);
    host.ShopAnswers.push_back({ShopButton::Quit});
    OpenShopSquare(g, 3);
    ASSERT_EQ(host.ShopsShown.size(), 1u);
    EXPECT_EQ(host.ShopsShown[0].List1, std::vector<std::string>{SingleCardItem(g, 23)});
    EXPECT_EQ(host.ShopsShown[0].Tag, 3);

    // Value 0 matters most: column 0 does hold a card here, yet it belongs to the centre and a
    // square must not sell it.
    for (std::int16_t v : {0, 5, 7, 10, 35, 100, 999, -1}) {
        host.ClearRecords();
        // The windows are emptied along with the records, so the check below sees this value
        // alone.
        host.ShopsShown.clear();
        OpenShopSquare(g, v);
        EXPECT_TRUE(host.ShopsShown.empty()) << v;
        ASSERT_EQ(host.Messages.size(), 1u) << v;
        EXPECT_EQ(host.Messages[0].Text, "店主「残念、商品全部売り切れだよ」");
        EXPECT_EQ(host.Messages[0].Caption, "ショップ");
    }
    // A proper column with no cards left ends the same way as a value without a column: the
    // sold-out message and no window.
    g.Play.ShopSingles[1][4] = 0;
    host.ClearRecords();
    OpenShopSquare(g, 4);
    EXPECT_TRUE(host.ShopsShown.empty());
    EXPECT_EQ(MessagesWith("売り切れ"), 1);
}

TEST_F(ShopTest, EveryPurchasePaysAPointForEachFull100Yen) {
    // The player says Yes to every question (a pack asks of each of its three
    // or seven cards whether to show it) and closes each pile window.
    struct Case {
        std::string item;
        std::int32_t price;
        std::int16_t points;
        std::size_t questions, piles;
    };
    // Points are the price divided by 100 with the rest dropped: 50 yen gives 0, 130 gives 1, 300
    // gives 3. The question counts start with the purchase itself; packs add one for each card, 3
    // or 7, and the prebuilt deck adds the offer to look inside.
    const std::vector<Case> cases = {
        {"拡張パック第1弾 Departure(100円)", 100, 1, 1 + 3, 0},
        {"スターター(800円)", 800, 8, 1, 1},
        {"構築済みデッキ 旅立ちのデッキ(800円)", 800, 8, 2, 1}, // a look at its contents first
        {"普通のコマ(50円)", 50, 0, 1, 0},
        {"シングルカード No.012 ２出るだに(130円)", 130, 1, 1, 0},
        {"第1～3弾MIX TRINITY(300円)", 300, 3, 1 + 7, 0},
    };
    for (const Case& c : cases) {
        g.Prog.Money = 1000;
        g.Prog.Points = 10;
        // A die must be owned or the packs are refused, story level 1 keeps the first-deck steps
        // out, and release 5 puts the mixed pack on sale.
        g.Prog.HaveCount[Card::NormalDice] = 5;
        g.Prog.Progress[ProgressSlot::StoryLevel] = 1;
        g.Prog.Progress[ProgressSlot::PackRelease] = 5;
        g.Prog.KomaOwned[3] = 0;
        // Decks under the two names the purchases look for already exist, so no registration
        // question comes up to upset the number of answers.
        g.Decks = {};
        AddDeck(g, 0, "ゆうのスターターデッキ", g.Play.PlayDeckList);
        AddDeck(g, 0, "旅立ちのデッキ", g.Play.PlayDeckList);
        g.Play.ShopSingles[0][0] = 12;
        FillShop(g, CentreShop);
        host.YesNoAnswers.assign(c.questions, ResultYes);
        host.PileClicks.assign(c.piles, {-1});
        host.ClearRecords();
        Buy(c.item);
        // The queues hold exactly the expected number of answers, so one left over means a
        // question was not asked.
        EXPECT_TRUE(host.YesNoAnswers.empty()) << c.item;
        EXPECT_TRUE(host.PileClicks.empty()) << c.item;
        EXPECT_EQ(g.Prog.Money, 1000 - c.price) << c.item;
        EXPECT_EQ(g.Prog.Points, 10 + c.points) << c.item;
        EXPECT_EQ(host.Label({"LabelYen"}), " " + std::to_string(1000 - c.price)) << c.item;
        EXPECT_EQ(host.Label({"LabelPoint"}), " " + std::to_string(10 + c.points)) << c.item;
        EXPECT_EQ(g.Shop.Label2, "所持金 " + std::to_string(1000 - c.price) + "円") << c.item;
    }
}

TEST_F(ShopTest, TooLittleMoneyBuysNothing) {
    // Some dice are owned, so that a pack is refused for its price and not for the lack of a die.
    g.Prog.HaveCount[Card::NormalDice] = 3;
    g.Prog.Progress[ProgressSlot::PackRelease] = 5;
    g.Prog.Progress[ProgressSlot::StoryLevel] = 2;
    g.Play.ShopSingles[0][0] = 12;
    // One yen short of the cheapest items, the piece and the booklet at 50 yen.
    g.Prog.Money = 49;
    FillShop(g, CentreShop);
    const auto before = g.Prog;
    // The loop runs over a copy, because a purchase may change g.Shop.List1 and would leave the
    // iterators dangling.
    for (const std::string& item : std::vector<std::string>(g.Shop.List1)) {
        host.ClearRecords();
        Buy(item);
        ASSERT_EQ(host.Messages.size(), 1u) << item;
        EXPECT_EQ(host.Messages[0].Text, "店主「お金が足りないねぇ」") << item;
        EXPECT_EQ(host.Messages[0].Style, MsgWarning) << item;
    }
    EXPECT_EQ(g.Prog.Money, 49);
    EXPECT_EQ(g.Prog.HaveCount, before.HaveCount);
    EXPECT_EQ(g.Prog.KomaOwned, before.KomaOwned);

    // The travelling shop says it its own way.
    FillShop(g, TravellingShop);
    // With no money at all, the first single is too dear whichever card the draw put there.
    g.Prog.Money = 0;
    host.ClearRecords();
    ShopBuy(g, 0);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "店主「お金が足らへんなぁ」");
}

// The counts are all -1 here, so no die is owned. The refusal comes before the purchase question,
// and the pack stays unpaid although there is money enough.
TEST_F(ShopTest, NoPackBeforeTheFirstDie) {
    FillShop(g, CentreShop);
    Buy("拡張パック第1弾 Departure(100円)");
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("まだサイコロカードを持ってないみたいだね。\r\n"),
              std::string::npos);
    EXPECT_EQ(g.Prog.Money, 10000);
}

// The starter's 30 cards over many draws: one rare and three uncommon cards of
// the first pack, eight commons with no card more than three times, and
// eighteen ordinary dice.
TEST_F(ShopTest, StarterHoldsAtMostThreeOfACommonAndEighteenDice) {
    // With the first deck behind the player and a deck of the starter's name present, the loop
    // needs no answer except the closing of the pile.
    g.Prog.Progress[ProgressSlot::StoryLevel] = 1;
    AddDeck(g, 0, "ゆうのスターターデッキ", g.Play.PlayDeckList);
    bool sawThree = false;
    for (int seed = 1; seed <= 300; ++seed) {
        g.Rng.Seed(static_cast<std::uint64_t>(seed));
        host.PileClicks.push_back({-1});
        const auto before = g.Prog.HaveCount;
        BuyStarter(g);
        // The list has a fixed layout: the rare at 0, uncommons at 1 to 3, commons at 4 to 11 and
        // dice at 12 to 29, which makes 1 + 3 + 8 + 18 = 30. The remaining 30 places are 0.
        const auto& d = g.Play.PlayDeckList;
        std::map<int, int> copies;
        for (std::size_t i = 0; i < 30; ++i)
            ++copies[d[i]];
        EXPECT_EQ(copies[Card::NormalDice], 18) << seed;
        EXPECT_EQ(g.Cards[d[0]].Rarity, 3) << seed;
        for (std::size_t i = 1; i <= 3; ++i)
            EXPECT_EQ(g.Cards[d[i]].Rarity, 2) << seed;
        for (std::size_t i = 4; i <= 11; ++i) {
            EXPECT_EQ(g.Cards[d[i]].Rarity, 1) << seed;
            EXPECT_LE(copies[d[i]], 3) << seed << " card " << d[i];
            sawThree = sawThree || copies[d[i]] == 3;
        }
        for (std::size_t i = 30; i < 60; ++i)
            EXPECT_EQ(d[i], 0);
        // A card never seen counts from 0, not from -1: the first 18 dice must give 18, not 17.
        // Counts are not reset between seeds, so later draws check the adding to cards already
        // owned.
        for (const auto& [card, n] : copies)
            EXPECT_EQ(g.Prog.HaveCount[card], std::max<int>(before[card], 0) + n) << card;
    }
    // The limit above would also hold if two copies were the most ever drawn; this shows that the
    // third is really allowed.
    EXPECT_TRUE(sawThree) << "three copies of a common must be possible";
    // A second starter while a deck of that name exists asks nothing and registers nothing.
    EXPECT_TRUE(host.Prompts.empty());
    EXPECT_EQ(MessagesWith("デッキとして使"), 0);
    EXPECT_EQ(g.Decks.Count(0), 1);
}

TEST_F(ShopTest, FirstStarterRegistersItsDeckAndExplainsThePoints) {
    FillShop(g, CentreShop);
    // Together with the two answers queued next, the name prompt gets an empty text, a cancel and
    // at last a name. That makes three prompts and two reminders.
    ScriptFirstStarter("");
    host.TextAnswers.push_back(std::nullopt); // a cancel asks again too
    host.TextAnswers.push_back("ゆうのデッキ");
    Buy("スターター(800円)");

    ASSERT_EQ(host.Prompts.size(), 3u);
    EXPECT_EQ(host.Prompts[0].Prompt, "デッキの名前は？");
    EXPECT_EQ(host.Prompts[0].Default, "ゆうのスターターデッキ");
    EXPECT_EQ(MessagesWith("ちゃんと名前を付けてくださいね"), 2);
    EXPECT_EQ(MessagesWith("スターターに入っていたカード30枚を、このままデッキとして使います。"), 1);
    EXPECT_EQ(MessagesWith("100円ごとに1ポイントがもらえるよ。"), 1);
    ASSERT_EQ(host.PilesShown.size(), 1u);
    EXPECT_EQ(host.PilesShown[0].Prompt, "スターターに入っていたカード");

    ASSERT_EQ(g.Decks.Count(0), 1);
    EXPECT_EQ(g.Decks.Deck(0, 1)->Name, "ゆうのデッキ");
    // The first 30 places are compared because that is all a starter fills.
    EXPECT_TRUE(std::equal(g.Decks.Deck(0, 1)->Cards.begin(), g.Decks.Deck(0, 1)->Cards.begin() + 30,
                           g.Play.PlayDeckList.begin()));
    EXPECT_EQ(g.Prog.Progress[ProgressSlot::StoryLevel], 1);
    EXPECT_TRUE(g.Prog.StageOpen[1]);
    // The first deck registered becomes the chosen deck of stages 1 to 20, not just of the stage
    // it opens.
    for (int s = 1; s <= 20; ++s)
        EXPECT_EQ(g.StageDeckNo[static_cast<std::size_t>(s)], 1) << s;
    EXPECT_TRUE(std::filesystem::exists(g.PlayerPath / "deck.dat"));
    EXPECT_EQ(g.Prog.Money, 9200);

    // The second starter: the deck of the player's starter name does not exist,
    // so the player is asked; No registers nothing, and no point message again.
    host.ClearRecords();
    // The Yes is for the purchase and the No for the use of the cards as a deck.
    host.YesNoAnswers = {ResultYes, ResultNo};
    host.PileClicks.push_back({-1});
    Buy("スターター(800円)");
    EXPECT_EQ(MessagesWith("使いますか？"), 1);
    EXPECT_EQ(MessagesWith("ポイント"), 0);
    EXPECT_EQ(g.Decks.Count(0), 1);
}

TEST_F(ShopTest, PrebuiltDeckShownThenBoughtAndRegistered) {
    FillShop(g, CentreShop);
    // The first Yes looks at the contents, which opens the one pile window, and the second buys
    // the deck.
    host.YesNoAnswers = {ResultYes, ResultYes};
    host.PileClicks.push_back({-1});
    host.TextAnswers.push_back("旅立ちのデッキ");
    Buy("構築済みデッキ 旅立ちのデッキ(800円)");
    ASSERT_EQ(host.PilesShown.size(), 1u);
    EXPECT_EQ(host.PilesShown[0].Caption, "構築済みデッキ");
    EXPECT_EQ(host.PilesShown[0].Prompt, "旅立ちのデッキ");
    EXPECT_EQ(g.Prog.HaveCount[Card::NormalDice], 20);
    EXPECT_EQ(g.Prog.HaveCount[Card::Express], 2);
    EXPECT_EQ(g.Prog.HaveCount[28], 1);
    EXPECT_EQ(g.Prog.HaveCount[2], -1); // not in the deck: still never seen
    EXPECT_EQ(MessagesWith("構築済みデッキを買いました。"), 1);
    EXPECT_EQ(MessagesWith("このデッキを、使うデッキとして登録します"), 1);
    EXPECT_EQ(MessagesWith("100円ごとに1ポイント"), 1);
    ASSERT_EQ(g.Decks.Count(0), 1);
    // The registered deck is compared whole, including any empty places after its cards.
    EXPECT_EQ(g.Decks.Deck(0, 1)->Cards, PrebuiltDeckOf(0).Cards);
    EXPECT_EQ(g.Prog.Progress[ProgressSlot::StoryLevel], 1);

    // "見る(&V)": the deck with its note; its cards count as seen.
    host.ClearRecords();
    host.PilesShown.clear();
    host.PileClicks.push_back({-1});
    // Back to never seen, so that the 0 expected below can come from the view alone: seen, but not
    // owned.
    g.Prog.HaveCount[28] = -1;
    ShopView(g, Row("構築済みデッキ 旅立ちのデッキ(800円)"));
    ASSERT_EQ(host.PilesShown.size(), 1u);
    EXPECT_EQ(host.PilesShown[0].Note, PrebuiltDeckOf(0).Note);
    EXPECT_EQ(g.Prog.HaveCount[28], 0);
}

// The deck purchases add without the packs' limit, but a count holds at the
// largest the progress file can keep.
TEST_F(ShopTest, DeckPurchasesHoldCountsWithin16Bits) {
    g.Prog.Progress[ProgressSlot::StoryLevel] = 1;
    AddDeck(g, 0, "ゆうのスターターデッキ", g.Play.PlayDeckList);
    // 32760 + 18 dice would be 32778, which 16 bits turn into -32758, so the count must stop at
    // 32767. The prebuilt deck's 20 dice meet the same limit from 32766.
    g.Prog.HaveCount[Card::NormalDice] = 32760;
    // Above the 9999 at which packs stop adding, yet the deck's two copies must still count,
    // giving 10007. The check is for at least that many, leaving room for what the random starter
    // may bring.
    g.Prog.HaveCount[Card::Express] = 10005;
    host.PileClicks.push_back({-1});
    BuyStarter(g);
    EXPECT_EQ(g.Prog.HaveCount[Card::NormalDice], 32767);
    g.Prog.HaveCount[Card::NormalDice] = 32766;
    g.Play.Floor = 3; // in a stage: no registration question
    BuyPrebuiltDeck(g, 0);
    EXPECT_EQ(g.Prog.HaveCount[Card::NormalDice], 32767);
    EXPECT_GE(g.Prog.HaveCount[Card::Express], 10007);
}

TEST_F(ShopTest, PackRevealsEachCardAndCountsIt) {
    struct Case {
        std::int16_t before, after;
        std::string note;
        bool yesDefault;
    };
    // Packs stop adding at 9999, but a count already above it, such as 20000, is left alone and
    // not cut down. Yes is the default answer for a card never seen; for the others it is No.
    const std::vector<Case> cases = {
        {-1, 1, "まだ見たことのないカードです。\r\n", true},
        {0, 1, "まだ持っていないカードです。", false},
        {4, 5, "", false},
        {9999, 9999, "", false},
        {20000, 20000, "", false},
    };
    for (const Case& c : cases) {
        // A seed whose pack holds three different cards.
        std::vector<std::int16_t> drawn;
        // Two copies of one card in a pack would give the second a different note and count, so
        // seeds are tried until three counts have changed. When the count cannot change, the first
        // seed has to do, as the draw cannot be read from the counts.
        for (std::uint64_t seed = 1;; ++seed) {
            g.Rng.Seed(seed);
            g.Prog.HaveCount.fill(c.before);
            host.ClearRecords();
            host.YesNoAnswers.assign(3, ResultNo);
            OpenPack(g, 0);
            drawn.clear();
            for (int n = 1; n <= LastCardNo; ++n)
                if (g.Prog.HaveCount[static_cast<std::size_t>(n)] != c.before || c.before == c.after)
                    drawn.push_back(static_cast<std::int16_t>(n));
            if (c.before == c.after || drawn.size() == 3)
                break;
        }
        ASSERT_EQ(host.Messages.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const auto& m = host.Messages[static_cast<std::size_t>(i)];
            EXPECT_EQ(m.Caption, "拡張パック");
            // Searching backwards from position 0 can match at the very start alone, so this tests
            // how the message begins.
            EXPECT_EQ(m.Text.rfind(std::to_string(i + 1) + "枚目のカードは、　", 0), 0u) << m.Text;
            // The never-seen note brings its own line break, so a blank line follows it. An empty
            // note leaves its line blank.
            const std::string tail = "でした。\r\n" + c.note + "\r\nカードの説明を見ますか？";
            EXPECT_EQ(m.Text.substr(m.Text.size() - tail.size()), tail) << c.before;
            EXPECT_EQ((m.Style & MsgDefaultButton2) == 0, c.yesDefault) << c.before;
        }
        if (c.before != c.after)
            for (std::int16_t n : drawn)
                EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(n)], c.after);
    }
}

// The rarity patterns of the packs come in their stated proportions.
TEST_F(ShopTest, PacksDrawTheirClasses) {
    g.Rng.Seed(11);
    std::map<std::string, int> patterns;
    const int packs = 9000;
    std::vector<int> rapids(4);
    for (int pack = 0; pack <= 3; ++pack) {
        // The first pack is opened more often because its proportions are measured; the others
        // need fewer draws for their patterns and the Rapids counts.
        for (int k = 0; k < (pack == 0 ? packs : 3000); ++k) {
            // The counts are reset for each pack, so thousands of openings cannot drive them to
            // the limit.
            g.Prog.HaveCount.fill(1);
            host.ClearRecords();
            // Seven answers suit the largest pack. A pack of three leaves four over, and the next
            // round's assign replaces them.
            host.YesNoAnswers.assign(7, ResultNo);
            OpenPack(g, static_cast<std::int16_t>(pack));
            std::string rarities;
            for (const auto& m : host.Messages) {
                // The drawn card is known from its message alone, so its name is cut out between
                // the two fixed pieces of text and looked up.
                const std::string name =
                    m.Text.substr(m.Text.find("、　") + std::string("、　").size(),
                                  m.Text.find("　でした") - m.Text.find("、　") - std::string("、　").size());
                const std::int16_t card = FindCardByName(g, name);
                ASSERT_NE(card, NoCardFound) << name;
                // Rapids is marked R instead of by its rarity and skips the set check. Packs of
                // three accept the mark in the last place only.
                if (card == Card::Rapids) {
                    ++rapids[static_cast<std::size_t>(pack)];
                    rarities += "R";
                    continue;
                }
                rarities += std::to_string(g.Cards[static_cast<std::size_t>(card)].Rarity);
                // Pack 3 mixes the sets, so its cards are not tied to one; the other packs must
                // draw from the pool of their own number.
                const int set = pack == 3 ? -1 : pack;
                if (set >= 0) {
                    bool inSet = false;
                    for (int c = 0; c < 3; ++c)
                        for (int s = 0; s < 10; ++s)
                            inSet = inSet || CardPool(s, c, set) == card;
                    EXPECT_TRUE(inSet) << card << " in pack " << pack;
                }
            }
            if (pack == 0)
                ++patterns[rarities];
            else if (pack == 3 && rarities.back() != 'R')
                EXPECT_EQ(rarities, "2112113");
            else if (pack != 3)
                EXPECT_TRUE(rarities == "112" || rarities == "122" || rarities == "113" ||
                            rarities == "123" || rarities.back() == 'R')
                    << rarities;
        }
    }
    ASSERT_EQ(patterns.size(), 4u);
    // The shares 4, 2, 2 and 1 in 9 are what two separate draws at 2 to 1 give, one for the second
    // card and one for the third. In 9000 packs that is 4000, 2000, 2000 and 1000. The allowances
    // are about three standard deviations, for instance 47 x 3.2 = 150 for the first.
    EXPECT_NEAR(patterns["112"], packs * 4 / 9, 150);
    EXPECT_NEAR(patterns["122"], packs * 2 / 9, 120);
    EXPECT_NEAR(patterns["113"], packs * 2 / 9, 120);
    EXPECT_NEAR(patterns["123"], packs * 1 / 9, 90);
    EXPECT_EQ(rapids[0], 0);
    EXPECT_EQ(rapids[1], 0);
    EXPECT_LE(rapids[2], 40); // about 10 in 3000
    EXPECT_GE(rapids[3], 10); // about 30 in 3000
    EXPECT_LE(rapids[3], 60);
}

TEST_F(ShopTest, SingleCardsLeaveTheirShop) {
    // A shop square: the slot empties and the list is built again.
    g.Play.ShopSingles[0][2] = 24;
    // Card 24 lies in slots 0 and 4. The purchase takes the first of the two rows, so slot 0
    // empties, the other copy stays, and the new list reads 12 then 24.
    g.Play.ShopSingles[3][2] = 12;
    g.Play.ShopSingles[4][2] = 24;
    FillShop(g, 2);
    host.YesNoAnswers.push_back(ResultYes);
    Buy(SingleCardItem(g, 24));
    EXPECT_EQ(g.Play.ShopSingles[0][2], 0);
    EXPECT_EQ(g.Play.ShopSingles[4][2], 24);
    EXPECT_EQ(g.Shop.List1, (std::vector<std::string>{SingleCardItem(g, 12), SingleCardItem(g, 24)}));
    EXPECT_EQ(g.Prog.HaveCount[24], 1);
    EXPECT_EQ(g.Prog.Money, 10000 - 30);
    EXPECT_EQ(host.Messages[0].Text, "店主「シングルカード サイコロレーダー を買うのかな？」");

    // The travelling shop: the item is taken off and nothing comes in its place.
    g.Rng.Seed(5);
    FillShop(g, TravellingShop);
    EXPECT_EQ(g.Shop.Label1, "店主「は～い、なんか買うてってや～(^o^)」");
    ASSERT_GE(g.Shop.List1.size(), 3u);
    ASSERT_LE(g.Shop.List1.size(), 7u);
    // The expected list is the old one without row 1. Comparing the whole list shows that the
    // other items are neither drawn again nor moved.
    auto expected = g.Shop.List1;
    expected.erase(expected.begin() + 1);
    host.ClearRecords();
    host.YesNoAnswers.push_back(ResultYes);
    ShopBuy(g, 1);
    EXPECT_NE(host.Messages[0].Text.find(" を買うんやね。」"), std::string::npos);
    EXPECT_EQ(g.Shop.List1, expected);
}

// In stage 20 a bought card joins the growing deck; when the deck is full and
// the player gives the new card up, nothing is paid and the item stays.
TEST_F(ShopTest, StageTwentyPaysOnlyForACardTheDeckTakes) {
    g.GameMode = 1;
    g.Play.StageNo = 20;
    g.Play.DungeonDeckMax = 40;
    // The deck is at its maximum of 40, so the new card fits only if another is given up.
    g.DeckSize[3] = 40;
    g.Play.Hand = {2, 3, 0, 0, 0, 0};
    g.Rng.Seed(3);
    FillShop(g, TravellingShop);
    const auto items = g.Shop.List1;
    host.YesNoAnswers.push_back(ResultYes);
    // The hand has places 0 to 5, so 6 means the new card itself.
    host.HandClicks.push_back({6}); // the new card given up
    ShopBuy(g, 0);
    EXPECT_EQ(g.Prog.Money, 10000);
    EXPECT_EQ(g.Shop.List1, items);

    // With room in the deck it joins the draw pile and is paid for; the
    // collection gets nothing.
    g.DeckSize[3] = 30;
    // The card was drawn at random, so its number is read from the item's text: the three digits
    // after the prefix.
    const std::int16_t card = ReadNumber(items[0].substr(std::string("シングルカード No.").size(), 3));
    host.YesNoAnswers.push_back(ResultYes);
    ShopBuy(g, 0);
    EXPECT_EQ(g.DeckSize[3], 31);
    // The deck held 30 cards at places 0 to 29, so the new one goes to place 30.
    EXPECT_EQ(g.Play.PlayDeckList[30], card);
    EXPECT_EQ(g.Play.DeckPile[static_cast<std::size_t>(g.Play.DeckTop)], card);
    EXPECT_EQ(g.Prog.Money, 10000 - SingleCardPrice(g, card));
    // 0 and not -1: the card now counts as seen, but no copy is owned.
    EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(card)], 0);

    // Back in the centre the last stage may still read 20: a card bought there
    // goes into the collection.
    g.GameMode = 0;
    g.Play.ShopSingles[0][0] = 24;
    FillShop(g, CentreShop);
    host.YesNoAnswers.push_back(ResultYes);
    Buy(SingleCardItem(g, 24));
    EXPECT_EQ(g.Prog.HaveCount[24], 1);
    // The stage deck keeps its 31 cards, which shows that the game mode decides where a card goes
    // and not the stage number alone.
    EXPECT_EQ(g.DeckSize[3], 31);
}

// What is owned after a purchase is not on sale any more.
TEST_F(ShopTest, PiecesAndTheBookletCannotBePaidForTwice) {
    // Story level 2 puts the booklet on sale and the fifth day the car piece. The three purchases
    // come to 50 + 100 + 50 = 200 yen.
    g.Prog.Progress[ProgressSlot::StoryLevel] = 2;
    g.Prog.PlayDays = 5;
    FillShop(g, CentreShop);
    host.YesNoAnswers = {ResultYes, ResultYes, ResultYes};
    Buy("普通のコマ(50円)");
    Buy("車のコマ(100円)");
    Buy("デッキ集 vol.1(50円)");
    EXPECT_EQ(g.Prog.KomaOwned[3], 1);
    EXPECT_EQ(g.Prog.KomaOwned[4], 1);
    EXPECT_EQ(g.Prog.ShopItemOwned[1], 1);
    EXPECT_EQ(g.Prog.Money, 10000 - 200);
    EXPECT_EQ(MessagesWith("普通のコマを買いました。"), 1);
    EXPECT_FALSE(Listed("普通のコマ(50円)"));
    EXPECT_FALSE(Listed("車のコマ(100円)"));
    EXPECT_FALSE(Listed("デッキ集 vol.1(50円)"));
}

TEST_F(ShopTest, TheWindowRunsUntilThePlayerLeaves) {
    g.Prog.Progress[ProgressSlot::StoryLevel] = 1;
    // Viewing row 0, a pack, gets the refusal to tell its contents, and viewing with no row chosen
    // gets no such message. Row 3 is the plain piece, after the pack, the starter and the prebuilt
    // deck. The window is shown once for each answer, four times in all.
    host.ShopAnswers = {
        {ShopButton::View, 0}, {ShopButton::View, -1}, {ShopButton::Buy, 3}, {ShopButton::Quit, 0}};
    host.YesNoAnswers.push_back(ResultYes);
    OpenCentreShop(g);
    EXPECT_EQ(host.ShopsShown.size(), 4u);
    EXPECT_EQ(g.Prog.KomaOwned[3], 1);
    ASSERT_EQ(MessagesWith("店主「その商品の中身は買ってみるまで分からないよ」"), 1);
    EXPECT_EQ(host.Messages[0].Caption, "秘密");
    EXPECT_EQ(host.ShopsShown.back().List1.size(), 3u); // the piece is gone
}

} // namespace
} // namespace kestrum
