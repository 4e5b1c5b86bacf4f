/*
 * Checks the ways cards reach the player: adding a copy silently, giving a card with its window
 * and announcement, letting the player name a free card, and reading secret cards. The tests call
 * these functions on a fixture game, then compare the counts, money and unlock bits in the
 * progress with what the scripted host recorded. The host replaces the player's dialogs: queued
 * answers are taken one per prompt, and the messages are kept in order, so an unexpected extra
 * message shifts the ones after it.
 */
#include "effects/card_gifts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "play/stage_fixture.h"
#include "playerdata/progress_slots.h"

namespace kestrum {
namespace {

class CardGifts : public test::StageFixture {};

TEST_F(CardGifts, ACopyMoreSellsTheSurplusBackPastNineThousandNineHundredNinetyNine) {
    const std::int32_t price = BuyBackPrice(g.Cards[Card::Shield].PriceRank);
    // With a price of zero the selling cases would pass without proving that anything was paid.
    ASSERT_GT(price, 0);
    struct Case {
        // Paid is the money gained on top of the 100 set before each case.
        std::int16_t Before, After;
        std::int32_t Paid;
    };
    // A count of -1 is treated like 0, so the first copy makes 1. From 9999 the count may still
    // reach 10000 unpaid. Above that it falls back to 9999, and the pay follows the count before
    // the gift: 10000 - 9999 = 1 price, 12000 - 9999 = 2001 prices.
    for (const Case& c : {Case{-1, 1, 0}, Case{0, 1, 0}, Case{5, 6, 0}, Case{9999, 10000, 0},
                          Case{10000, 9999, price}, Case{12000, 9999, 2001 * price}}) {
        SCOPED_TRACE(c.Before);
        g.Prog.Money = 100;
        g.Prog.HaveCount[Card::Shield] = c.Before;
        AddCardCopy(g, Card::Shield);
        EXPECT_EQ(g.Prog.HaveCount[Card::Shield], c.After);
        EXPECT_EQ(g.Prog.Money, 100 + c.Paid);
    }
    EXPECT_TRUE(host.Messages.empty()) << "without a word";
}

TEST_F(CardGifts, AGiftIsAnnouncedAndMarksTheSpecialCards) {
    // Starting from -1 shows that GetCard brings the count to 1 just as the silent copy does.
    g.Prog.HaveCount[Card::Trinity] = -1;
    GetCard(g, Card::Trinity);
    EXPECT_EQ(g.Prog.HaveCount[Card::Trinity], 1);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "三位一体をゲットしました");
    EXPECT_EQ(host.Messages[0].Style, MsgInformation);
    EXPECT_TRUE(g.Prog.SpecialCardGot[17]);
    // The card's window comes before the announcement.
    ASSERT_EQ(host.CardInfosShown.size(), 1u);
    // The log holds windows and messages in one sequence, which the separate records cannot show.
    // If the window were missing, the search would give end(), which is not before the
    // announcement, and the check would fail.
    const auto window =
        std::find(host.Log.begin(), host.Log.end(), "card window: " + host.CardInfosShown[0].Number);
    const auto told = std::find_if(host.Log.begin(), host.Log.end(), [](const std::string& l) {
        return l.find("ゲットしました") != std::string::npos;
    });
    EXPECT_LT(window, told);

    // Run after the Trinity, so exactly one mark must remain: the Trinity's own.
    GetCard(g, Card::Shield);
    int marked = 0;
    for (bool got : g.Prog.SpecialCardGot)
        marked += got;
    EXPECT_EQ(marked, 1) << "an ordinary card marks nothing";
}

TEST_F(CardGifts, TheSeventeenSpecialCardsHaveTheirPlaces) {
    // Places count from 1, which leaves 0 free to mean that a card is not special: card 32 gives 1
    // and card 151 gives 17.
    const std::vector<std::int16_t> special{32,  63,  64,  96,  97,  98,  99,  100, 101,
                                            102, 145, 146, 147, 148, 149, 150, 151};
    for (std::size_t i = 0; i < special.size(); ++i) {
        EXPECT_EQ(SpecialCardIndex(special[i]), static_cast<int>(i) + 1) << special[i];
    }
    EXPECT_EQ(SpecialCardIndex(Card::NormalDice), 0);
    EXPECT_EQ(SpecialCardIndex(0), 0);
}

TEST_F(CardGifts, AFreeCardIsAskedForUntilOneThatMayBeGivenIsNamed) {
    // One answer for each turn of the asking loop. The last five each bring a message; the first
    // two only bring the prompt again. The loop ends at the first card that may be given, so the
    // queue must run empty exactly there.
    host.TextAnswers = {"",         std::nullopt, "スパークリングシールド", "カード",
                        "三位一体", "ジョーカー", "普通のサイコロ"};
    g.Prog.HaveCount[Card::NormalDice] = 2;
    ChooseFreeCard(g);
    EXPECT_TRUE(host.TextAnswers.empty());
    EXPECT_EQ(host.Prompts.size(), 7u);
    EXPECT_EQ(host.Prompts[0].Prompt, "欲しいカードの名前を入れてください。");
    EXPECT_EQ(host.Prompts[0].Title, "好きなカードをゲット！");
    ASSERT_EQ(host.Messages.size(), 5u);
    // Three different refusals: SparklingShield and Trinity are barred as added cards, カード is no
    // card's full name, and the Joker exists but may not be given. Only the last answer changes a
    // count.
    const std::vector<std::pair<std::string, std::string>> said{
        {"ver.2の追加カードはダメです。", "好きなカードをゲット！？"},
        {"そのような名前のカードはありません（漢字も正確に入れるように）。", "好きなカードをゲット！"},
        {"ver.2の追加カードはダメです。", "好きなカードをゲット！？"},
        {"そのカードはダメです。", "好きなカードをゲット！？"},
        {"普通のサイコロをゲットしました", "Kestrum"},
    };
    for (std::size_t i = 0; i < said.size(); ++i) {
        EXPECT_EQ(host.Messages[i].Text, said[i].first) << i;
        EXPECT_EQ(host.Messages[i].Caption, said[i].second) << i;
        EXPECT_EQ(host.Messages[i].Style, MsgInformation) << i;
    }
    EXPECT_EQ(g.Prog.HaveCount[Card::NormalDice], 3);
    EXPECT_EQ(g.Prog.HaveCount[Card::Joker], 0);
}

// The card may be named by its reading (in hiragana or katakana) as well as
// by its name, and a reading is refused as its name would be.
TEST_F(CardGifts, AFreeCardMayBeNamedByItsReading) {
    // The second answer is merely the beginning of the third, so a reading has to match as a
    // whole.
    host.TextAnswers = {"すぱーくりんぐしーるど", "きゅう", "きゅうこう"};
    // Remembered to show that the refused card was not added all the same.
    const std::int16_t shields = g.Prog.HaveCount[Card::SparklingShield];
    g.Prog.HaveCount[Card::Express] = 2;
    ChooseFreeCard(g);
    EXPECT_TRUE(host.TextAnswers.empty());
    ASSERT_EQ(host.Messages.size(), 3u);
    EXPECT_EQ(host.Messages[0].Text, "ver.2の追加カードはダメです。");
    EXPECT_EQ(host.Messages[1].Text, "そのような名前のカードはありません（漢字も正確に入れるように）。");
    EXPECT_EQ(host.Messages[2].Text, "急行をゲットしました");
    EXPECT_EQ(g.Prog.HaveCount[Card::Express], 3);
    EXPECT_EQ(g.Prog.HaveCount[Card::SparklingShield], shields);

    // Both spellings must lead to the same card, so the count goes on from 3 to 4.
    host.TextAnswers = {"キュウコウ"}; // the reading in katakana, as an input method may leave it
    ChooseFreeCard(g);
    EXPECT_TRUE(host.TextAnswers.empty());
    EXPECT_EQ(host.Messages.back().Text, "急行をゲットしました");
    EXPECT_EQ(g.Prog.HaveCount[Card::Express], 4);
}

TEST_F(CardGifts, SecretCardsAreCountedUpToNinetyNineAndUnlockTheirMenu) {
    // Another bit is set beforehand, so the result 2 + 1 = 3 shows that the menu's bit is added
    // without wiping the rest.
    g.Prog.Progress[ProgressSlot::Unlocks] = 2;
    // The numbers just outside the range 1 to 50 must not unlock the menu.
    for (std::int16_t n : {0, 51})
        ReadSecretCard(g, n);
    EXPECT_FALSE(host.SecretMenuShown);
    for (int i = 0; i < 120; ++i)
        ReadSecretCard(g, 7);
    // 120 readings pass the limit, and the count stops at 99 instead of growing on.
    EXPECT_EQ(g.Prog.SecretFound[7], 99);
    EXPECT_TRUE(host.SecretMenuShown) << "the menus of the centre and the play field show it at once";
    EXPECT_EQ(g.Prog.Progress[ProgressSlot::Unlocks], 3) << "the menu's bit is set once, the others kept";
    ASSERT_GE(host.Messages.size(), 2u);
    // The first reading gives two messages, an introduction and then the card's own text with its
    // number in the caption.
    EXPECT_EQ(host.Messages[0].Text, "Kestrumの秘密カードには、こう書かれていた。");
    EXPECT_EQ(host.Messages[0].Caption, "Kestrumの秘密カード");
    EXPECT_EQ(host.Messages[1].Text,
              "「Ｇｏ！　Ｇｏ！　７」は、惜しまれつつも解散した有名アーティストの曲名をもじったものらしい。");
    EXPECT_EQ(host.Messages[1].Caption, "Kestrumの秘密カード No.7");

    // Old records are dropped first, so any message found now comes from a number out of range.
    // The negative one matters too, as the number serves as an index.
    host.ClearRecords();
    for (std::int16_t n : {0, 51, -3}) {
        ReadSecretCard(g, n);
        EXPECT_TRUE(host.Messages.empty()) << n;
    }
}

TEST_F(CardGifts, ThereAreFiftyDifferentSecretTexts) {
    // Texts are indexed by card number, so place 0 belongs to no card and the loop starts at 1.
    const auto& texts = SecretTexts();
    EXPECT_TRUE(texts[0].empty());
    std::set<std::string> distinct;
    for (int n = 1; n <= SecretCardCount; ++n) {
        EXPECT_FALSE(texts[static_cast<std::size_t>(n)].empty()) << n;
        distinct.insert(texts[static_cast<std::size_t>(n)]);
    }
    // The set drops repeats, so a size of 50 means no text occurs twice.
    EXPECT_EQ(distinct.size(), 50u);
    // The first and last texts are compared in full to catch a list shifted by one place.
    EXPECT_EQ(texts[1], "「Kestrumの秘密カード」は、全部で50枚あるらしい。");
    EXPECT_EQ(
        texts[50],
        "作者はKestrumを多人数対戦型にするととても面白いと考えているが、作るのが非常に難しいということで"
        "実現には至ってないらしい。");
}

} // namespace
} // namespace kestrum
