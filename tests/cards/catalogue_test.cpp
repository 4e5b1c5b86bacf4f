/*
 * Loads the card table into a fresh Game and compares it with fixed expectations. Counts and sums
 * over the columns catch a change in the table at large, loops over the card numbers tie one field
 * to another, and a sample of records is compared field by field. Further tests send names and
 * readings through the two search functions, one exact and one more lenient. The last two tests
 * need no table and pin the colours and marks that belong to a kind or a rarity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "cards/card_readings.h"
#include "cards/catalogue.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/textfile.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

class Catalogue : public ::testing::Test {
  protected:
    // The framework builds a new fixture for each test, so the table is loaded anew and nothing a
    // test does to g reaches the next one.
    void SetUp() override { LoadCards(g); }
    // The number is cast, not checked: n must lie between 0 and LastCardNo, and a negative n would
    // turn into a huge index.
    const CardRecord& Card(int n) const { return g.Cards[static_cast<std::size_t>(n)]; }
    // host must stay above g. Members are built in the order they are declared, and g is
    // constructed from host.
    test::ScriptedHost host;
    Game g{host};
};

TEST_F(Catalogue, KindCounts) {
    std::map<int, int> count;
    for (const CardRecord& c : g.Cards)
        ++count[c.Kind];
    // Comparing whole maps also fails on a kind that is not listed. The counts add up to the whole
    // table: 1 + 38 + 94 + 18 + 1 = 152 records, card 0 included.
    EXPECT_EQ(count, (std::map<int, int>{{0, 1}, {1, 38}, {2, 94}, {3, 18}, {4, 1}}));
    EXPECT_EQ(Card(0).Kind, KindNone);
    EXPECT_EQ(Card(32).Kind, KindJoker);
}

// The enhanced magic cards are exactly those that name a base card to play with.
TEST_F(Catalogue, EnhancedCardsAreTheOnesWithABaseCard) {
    std::set<int> enhanced;
    for (int n = 1; n <= LastCardNo; ++n)
        if (Card(n).Kind == KindEnhanced)
            enhanced.insert(n);
    EXPECT_EQ(enhanced,
              (std::set<int>{9, 27, 44, 51, 57, 61, 64, 79, 92, 99, 101, 124, 127, 135, 136, 137, 145, 149}));
    // The eighteen numbers match the eighteen enhanced cards in count. A base must itself be plain
    // magic, so an enhanced card cannot serve as the base of another.
    for (int base : {8, 123, 26, 19, 7, 6, 11, 16, 78, 91, 49, 95, 126, 90, 10, 76, 125, 142})
        EXPECT_EQ(Card(base).Kind, KindMagic) << base;
}

TEST_F(Catalogue, RarityCounts) {
    std::map<int, int> count;
    for (const CardRecord& c : g.Cards)
        ++count[c.Rarity];
    // Weighted by rarity these counts give 40 + 80 + 150 + 8 + 75 + 18 = 371, the rarity total
    // checked further down. An intended change of one card's rarity must therefore be entered in
    // both places.
    EXPECT_EQ(count, (std::map<int, int>{{0, 2}, {1, 40}, {2, 40}, {3, 50}, {4, 2}, {5, 15}, {6, 3}}));
    EXPECT_EQ(Card(1).Rarity, 0);
}

TEST_F(Catalogue, TwelveCardsBesidesCardZeroHaveNoPrice) {
    std::set<int> unpriced;
    // Card 0 also has rank 0 and would join the set, so the loop starts at 1 and card 0 is checked
    // on its own afterwards.
    for (int n = 1; n <= LastCardNo; ++n) {
        EXPECT_GE(Card(n).PriceRank, 0) << n;
        EXPECT_LE(Card(n).PriceRank, 60) << n;
        if (Card(n).PriceRank == 0)
            unpriced.insert(n);
    }
    EXPECT_EQ(unpriced, (std::set<int>{100, 101, 102, 139, 141, 145, 146, 147, 148, 149, 150, 151}));
    EXPECT_EQ(Card(0).PriceRank, 0);
}

TEST_F(Catalogue, UsesFollowTheDiceRule) {
    // Dice whose number of uses differs from the usual 3. The map is consulted for dice alone; a
    // card of another kind is expected to have 0 uses unless it is in the second set, where it has
    // 1.
    const std::map<int, int> special = {{33, 6}, {34, 1}, {150, 1}, {35, 0},
                                        {36, 2}, {71, 2}, {134, 4}, {109, 5}};
    const std::set<int> nonDiceWithOne = {80, 125, 145};
    for (int n = 0; n <= LastCardNo; ++n) {
        int expected = 0;
        if (Card(n).Kind == KindDice)
            expected = special.count(n) ? special.at(n) : 3;
        else if (nonDiceWithOne.count(n))
            expected = 1;
        EXPECT_EQ(Card(n).Uses, expected) << "card " << n;
    }
}

TEST_F(Catalogue, CostsAreWithinZeroToAHundred) {
    for (int n = 0; n <= LastCardNo; ++n) {
        EXPECT_GE(Card(n).Cost, 0) << n;
        EXPECT_LE(Card(n).Cost, 100) << n;
    }
    EXPECT_EQ(Card(150).Cost, 100);
}

// Column totals of the printed table: a slipped digit anywhere changes one of them.
TEST_F(Catalogue, ColumnTotalsOfTheTable) {
    int cost = 0, rarity = 0, rank = 0, uses = 0;
    for (const CardRecord& c : g.Cards) {
        cost += c.Cost;
        rarity += c.Rarity;
        rank += c.PriceRank;
        uses += c.Uses;
    }
    EXPECT_EQ(cost, 710);
    EXPECT_EQ(rarity, 371);
    EXPECT_EQ(rank, 2587);
    // Follows from the dice rule above: thirty ordinary dice with 3 uses make 90, the eight
    // exceptions add 21 and the three other cards 1 each, 114 in all.
    EXPECT_EQ(uses, 114);
}

TEST_F(Catalogue, PictureNamesWithTheCapitalException) {
    for (int n = 0; n <= LastCardNo; ++n) {
        char expected[16];
        // The number is padded to three digits, so card 7 gives card007. Seven characters and the
        // terminator fit the buffer, and snprintf would cut a longer name instead of writing past
        // the end.
        std::snprintf(expected, sizeof expected, n == 115 ? "CARD%03d" : "card%03d", n);
        EXPECT_EQ(Card(n).Image, expected);
    }
}

TEST_F(Catalogue, CardZeroIsTheEmptyRecord) {
    EXPECT_EQ(Card(0).Name, "");
    EXPECT_EQ(Card(0).Exp, "");
    EXPECT_EQ(Card(0).Cost, 0);
    EXPECT_EQ(Card(0).Uses, 0);
}

TEST_F(Catalogue, EveryCardHasANameAndAText) {
    int twoLineTexts = 0;
    for (int n = 1; n <= LastCardNo; ++n) {
        EXPECT_FALSE(Card(n).Name.empty()) << n;
        EXPECT_FALSE(Card(n).Exp.empty()) << n;
        const std::string& e = Card(n).Exp;
        // Counts texts, not breaks: a text with several line breaks still adds one.
        if (e.find("\r\n") != std::string::npos)
            ++twoLineTexts;
        // A line break is always CR LF, never a lone LF or CR.
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), std::count(e.begin(), e.end(), '\r')) << n;
    }
    EXPECT_EQ(twoLineTexts, 9); // 32, 62, 68, 92, 101, 123, 128, 149, 151
}

// Names and texts go into CP932 files and CP932 widths: every character must
// survive the code page.
TEST_F(Catalogue, EveryNameAndTextSurvivesTheCodePage) {
    for (int n = 1; n <= LastCardNo; ++n) {
        for (const std::string* s : {&Card(n).Name, &Card(n).Exp}) {
            std::string cp, back;
            // A failed conversion leaves nothing worth comparing, so it ends the test here. The
            // comparison after the way back is needed as well, because a conversion can succeed
            // and still yield a similar but different character.
            ASSERT_TRUE(Utf8ToCp932(*s, cp)) << n << " " << *s;
            ASSERT_TRUE(Cp932ToUtf8(cp, back)) << n;
            EXPECT_EQ(back, *s) << n;
        }
    }
}

// Expected values for one card, filled in by position. The five numbers in the middle are kind,
// cost, uses, rarity and price rank; two of them swapped would still compile. For card 101 the run
// 3, 12, 0, 6, 0 means kind 3, cost 12, no uses, rarity 6 and rank 0.
struct SpotRecord {
    int No;
    const char* Name;
    int Kind, Cost, Uses, Rarity, PriceRank;
    const char* Exp;
};

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// SpotRecord. Without it a failing record would be printed as raw bytes.
void PrintTo(const SpotRecord& r, std::ostream* os) {
    *os << "card " << r.No;
}

class CatalogueSpot : public Catalogue, public ::testing::WithParamInterface<SpotRecord> {};

TEST_P(CatalogueSpot, RecordIsAsTabled) {
    const SpotRecord& r = GetParam();
    const CardRecord& c = Card(r.No);
    EXPECT_EQ(c.Name, r.Name);
    EXPECT_EQ(c.Kind, r.Kind);
    EXPECT_EQ(c.Cost, r.Cost);
    EXPECT_EQ(c.Uses, r.Uses);
    EXPECT_EQ(c.Rarity, r.Rarity);
    EXPECT_EQ(c.PriceRank, r.PriceRank);
    EXPECT_EQ(c.Exp, r.Exp);
}

// Each record becomes a test of its own with a freshly loaded table. Neighbouring string pieces
// are joined by the compiler, so a break in the source adds nothing to the text; only a written CR
// LF does.
INSTANTIATE_TEST_SUITE_P(
    Cards, CatalogueSpot,
    ::testing::Values(
        SpotRecord{1, "普通のサイコロ", 1, 0, 3, 0, 1,
                   "１～６が出る、ふつうの六面体のサイコロ。デッキに何枚でも入れられる"},
        SpotRecord{15, "５出るぅ～", 2, 3, 0, 2, 7, "次の移動のサイコロの出目が５になる"},
        SpotRecord{17, "Ｇｏ！　Ｇｏ！　７", 2, 7, 0, 3, 13,
                   "７マス進む。止まったマスの指示には従わない（あがりに止まってもあがれない）"},
        SpotRecord{32, "ジョーカー", 4, 0, 0, 5, 24,
                   "強化魔法カードを使う時、その元となる魔法カードの代わりに使うことができる。"
                   "ただしこの時、コストは１余分に必要となる。\r\nこのカードを単独で使うことはできない"},
        SpotRecord{35, "きまぐれダイス", 1, 1, 0, 2, 4,
                   "六面体サイコロ。使った時、六面体サイコロを振って使用回数を決める。"
                   "「サイコロ完全回復」を使った場合、再び六面体サイコロを振って使用回数を決める"},
        SpotRecord{66, "サイコロ－１呪", 1, 0, 3, 2, 3,
                   "六面体のサイコロに呪いがかかったもの。０～５が出る。呪いのため、チェンジ、キャンセル、"
                   "リムーブが効かない"},
        SpotRecord{72, "±２ダイス", 1, 1, 3, 1, 2, "－２～＋２の目が出るサイコロ"},
        SpotRecord{73, "変なダイス「彩頃」", 1, 3, 3, 3, 13,
                   "このダイスの出目は、π(円周率3.14)、ｅ(自然対数の底2.72)、Ｒ(気体定数0.08)、"
                   "ｇ(重力加速度9.80)。移動量は、小数点以下を切り捨てる"},
        SpotRecord{
            101, "ポロロッカ", 3, 12, 0, 6, 0,
            "【急流を強化】トラッシュにあるカードのうち半分（切り上げ）がランダムに選ばれ、山札に戻る。"
            "その後、山札をシャッフルし、山札に戻ったカードの枚数と同じ数だけ戻る。\r\n"
            "このカードはデッキに１枚しか入れられない"},
        SpotRecord{129, "迷Ｑ組曲", 2, 9, 0, 3, 48,
                   "【不思議・もっと不思議専用】今いるフロアの地形・マスの指示を変化させる "
                   "（コマは新しい地形のスタート地点に移動する）"},
        SpotRecord{138, "スパ-クリングシ-ルド", 2, 3, 0, 3, 51,
                   "次に止まったマスの指示を、望むなら反転することができる"},
        SpotRecord{
            145, "フォルダー＋５", 3, 45, 1, 5, 0,
            "【もっと不思議専用】【フォルダー＋１を強化】デッキのカード最大枚数を５増やす（最大６０枚まで）"},
        SpotRecord{150, "百面体ダイス", 1, 100, 1, 6, 0,
                   "なんと１～１００が出る、百面体のサイコロ（ぐぇ　使用回数を増やしても、１回振ったらトラッ"
                   "シュされる"},
        SpotRecord{151, "三位一体", 2, 30, 0, 6, 0,
                   "すごろく３大神カードが手札に揃っていないとき、この魔法は効果を発揮せずに終わる。\r\n"
                   "手札のすごろく３大神カードを１枚ずつトラッシュする。すごろく３大神の御加護により、"
                   "いくつかの魔法の効果を得る"}));

TEST_F(Catalogue, EveryNameFindsItsOwnCard) {
    // Names are unique, so a typed name always means one card.
    for (int n = 1; n <= LastCardNo; ++n)
        EXPECT_EQ(FindCardByName(g, Card(n).Name), n) << Card(n).Name;
}

TEST_F(Catalogue, FindCardByNameMatchesCharacterForCharacter) {
    EXPECT_EQ(FindCardByName(g, "スパークリングシールド"), NoCardFound); // stored with ASCII hyphens
    EXPECT_EQ(FindCardByName(g, "スパ-クリングシ-ルド"), 138);
    EXPECT_EQ(FindCardByName(g, "Go!　Go!　7"), NoCardFound);      // half-width letters
    EXPECT_EQ(FindCardByName(g, "５出るぅ~"), NoCardFound);        // ASCII tilde for ～
    EXPECT_EQ(FindCardByName(g, "ふつうのサイコロ"), NoCardFound); // kana for kanji
    EXPECT_EQ(FindCardByName(g, "普通のサイコロ "), NoCardFound);  // trailing blank
    EXPECT_EQ(FindCardByName(g, ""), NoCardFound);                 // card 0 is never found
    EXPECT_EQ(FindCardByName(g, "錬金術"), 92);
}

// Each character of a reading as a code point; readings are kana only, so
// every character takes three bytes in UTF-8, and anything else is refused.
std::vector<char32_t> KanaOf(std::string_view text) {
    // Decodes three bytes at a time: あ is E3 81 82, which gives 0x3000 + 0x40 + 0x02 = 0x3042.
    // Past the end the helper yields 0, which is no continuation byte, so a text cut short is
    // refused without reading outside it. A refusal returns a single 0, which fails the caller's
    // range check.
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const auto byte = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
        };
        if ((byte(0) & 0xF0) != 0xE0 || (byte(1) & 0xC0) != 0x80 || (byte(2) & 0xC0) != 0x80)
            return {0};
        out.push_back(((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu));
    }
    return out;
}

TEST_F(Catalogue, EveryCardHasAReadingInHiragana) {
    std::set<std::string_view> seen;
    for (std::int16_t n = 1; n <= LastCardNo; ++n) {
        const std::string_view reading = CardReading(n);
        EXPECT_FALSE(reading.empty()) << n;
        // Accepts the hiragana letters and, apart from them, the long vowel mark ー at 0x30FC,
        // which Unicode places in the katakana block.
        for (char32_t c : KanaOf(reading))
            EXPECT_TRUE((c >= 0x3041 && c <= 0x3096) || c == 0x30FC) << n << " " << reading;
        // insert reports false when the reading is already in the set, so two cards with the same
        // reading fail at the second one.
        EXPECT_TRUE(seen.insert(reading).second) << n << ": the reading " << reading << " is taken";
    }
    EXPECT_EQ(CardReading(0), "");
    EXPECT_EQ(CardReading(CardCount), "");
}

TEST_F(Catalogue, AReadingNamesItsCardWhereTheNameWouldNot) {
    EXPECT_EQ(FindCardByNameOrReading(g, "きゅうこう"), 8);
    EXPECT_EQ(FindCardByNameOrReading(g, "急行"), 8);
    EXPECT_EQ(FindCardByNameOrReading(g, "みらいよち"), 26);
    EXPECT_EQ(FindCardByNameOrReading(g, "すぱーくりんぐしーるど"), 138);
    EXPECT_EQ(FindCardByNameOrReading(g, "きゅう"), NoCardFound); // a reading is matched whole
    EXPECT_EQ(FindCardByNameOrReading(g, "キュウコウ"), 8);       // the reading in katakana
    // FindCardByName refuses this spelling because the stored name has ASCII hyphens. Here it
    // matches as the katakana form of the reading すぱーくりんぐしーるど.
    EXPECT_EQ(FindCardByNameOrReading(g, "スパークリングシールド"), 138);
    // Folding covers full-width katakana; the half-width form is not matched.
    EXPECT_EQ(FindCardByNameOrReading(g, "ｷｭｳｺｳ"), NoCardFound);
    EXPECT_EQ(FindCardByNameOrReading(g, ""), NoCardFound);
    for (std::int16_t n = 1; n <= LastCardNo; ++n)
        EXPECT_EQ(FindCardByNameOrReading(g, CardReading(n)), n) << CardReading(n);
}

TEST_F(Catalogue, SecondSeriesStartsAtCard102) {
    EXPECT_EQ(Card(FirstSecondSeriesCard).Name, "さくらんぼダイス");
    EXPECT_EQ(Card(FirstSecondSeriesCard - 1).Name, "ポロロッカ");
}

TEST(KindColor, TableOfTheLabels) {
    EXPECT_EQ(KindColor(0), (Color{192, 192, 192}));
    EXPECT_EQ(KindColor(1), (Color{160, 255, 160}));
    EXPECT_EQ(KindColor(2), (Color{160, 160, 255}));
    EXPECT_EQ(KindColor(3), (Color{255, 160, 192}));
    EXPECT_EQ(KindColor(4), (Color{255, 255, 160}));
    // 7 is not a kind found in the table, so this pins the fallback colour, a lighter grey than
    // that of kind 0.
    EXPECT_EQ(KindColor(7), (Color{224, 224, 224}));
}

TEST(RarityMark, MarksAndColours) {
    EXPECT_EQ(RarityMark(0), "○");
    EXPECT_EQ(RarityMark(1), "●");
    EXPECT_EQ(RarityMark(2), "◆");
    // Rarities 3 to 6 share the star, so the colour has to tell them apart: black for 3, blue for
    // 4 and two different reds for 5 and 6.
    for (int r = 3; r <= 6; ++r)
        EXPECT_EQ(RarityMark(static_cast<std::int16_t>(r)), "★") << r;
    for (int r = 0; r <= 3; ++r)
        EXPECT_EQ(RarityColor(static_cast<std::int16_t>(r)), (Color{0, 0, 0})) << r;
    EXPECT_EQ(RarityColor(4), (Color{0, 0, 255}));
    EXPECT_EQ(RarityColor(5), (Color{255, 0, 0}));
    EXPECT_EQ(RarityColor(6), (Color{220, 20, 60}));
}

} // namespace
} // namespace kestrum
