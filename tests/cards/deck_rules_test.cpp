/*
 * Runs decks through the deck check and the editor's add step and compares the refusal texts in
 * full. The fixture owns ten copies of cards 1 to 151, and a test then changes the counts its rule
 * depends on. The tables share one game and one host, so a pass sets its own rule slot and empties
 * the message list before it looks at new messages.
 */
#include "cards/deck_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "playerdata/progress_slots.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum::test {
namespace {

class DeckRulesTest : public ::testing::Test {
  protected:
    DeckRulesTest() {
        LoadCards(g);
        for (int c = 1; c <= 151; ++c)
            g.Prog.HaveCount[static_cast<std::size_t>(c)] = 10;
    }
    // n cells: the given cards first, then ordinary dice.
    static std::vector<std::int16_t> Deck(int n, std::vector<std::int16_t> first) {
        // Cells past the given cards are filled with dice; a list longer than n would be cut.
        first.resize(static_cast<std::size_t>(n), Card::NormalDice);
        return first;
    }
    // Stands before g because members are built in order of declaration and g is built on this
    // host.
    ScriptedHost host;
    Game g{host};
};

TEST_F(DeckRulesTest, TheFirstRuleBrokenIsNamedAsTheMessageSaysIt) {
    using V = std::vector<std::int16_t>;
    struct Case {
        const char* What;
        int RuleSet;
        V Cards;
        int Length;
        int Owned1; // copies of card 1 owned
        int Rule12;
        std::string Problem;
    };
    const V fourExpress{Card::Express, Card::Express, Card::Express, Card::Express};
    const V tenExpress(10, Card::Express);
    V thirtyDice(30, Card::NormalDice);
    V noDice(10, Card::Express);
    // resize fills only the new cells: 0 to 9 stay 急行, 10 to 19 become シールド and 20 to 29 the third
    // card, so no dice card is left.
    noDice.resize(20, Card::Shield);
    noDice.resize(30, Card::RerollChance);
    V emptyCell(60, Card::NormalDice);
    emptyCell[59] = 0;
    const V stars{Card::NormalDice, Card::LuckyStar, Card::Express, Card::LuckyStar};
    // Rule slot 4 lets ten copies of 急行 pass. The deck without dice uses it too, so that the
    // missing dice are the first rule broken and not the copies.
    const Case cases[] = {
        {"four 急行 in 40", 1, fourExpress, 40, 60, 0, "「急行」が 4枚以上入っています。"},
        {"30 dice owned 30", 0, thirtyDice, 30, 30, 0, ""},
        {"30 dice owned 29", 0, thirtyDice, 30, 29, 0,
         "「普通のサイコロ」をデッキに必要な枚数だけ持っていません。"},
        {"no dice card", 0, noDice, 30, 60, 4, "サイコロカードが１枚も入っていません。"},
        {"one copy each",
         RuleSetOneCopy,
         {Card::Shield, Card::Express, Card::Shield},
         30,
         60,
         0,
         "「シールド」が 2枚以上入っています。"},
        {"two lucky stars", 0, stars, 30, 60, 0,
         "デッキに１枚制限のカード「幸運の星」が２枚以上入っています。"},
        {"ten 急行, limit off", 0, tenExpress, 30, 60, 4, ""},
        {"an empty cell of 60", 2, emptyCell, 60, 60, 0, " 60枚のカードが必要です。"},
        {"a card beyond the catalogue", 0, {152}, 30, 60, 0, "ゲームに使用できないカードが入っています。"},
        {"a negative card", 0, {-3}, 30, 60, 0, "ゲームに使用できないカードが入っています。"},
    };
    for (const Case& c : cases) {
        g.Prog.HaveCount[Card::NormalDice] = static_cast<std::int16_t>(c.Owned1);
        g.Prog.Progress[ProgressSlot::DeckSizeRule] = static_cast<std::int16_t>(c.Rule12);
        const auto deck = Deck(c.Length, c.Cards);
        EXPECT_EQ(DeckProblem(g, c.RuleSet, deck), c.Problem) << c.What;
        host.Messages.clear();
        // CheckDeck must agree with DeckProblem: true and silent when the text is empty, otherwise
        // false with one message.
        EXPECT_EQ(CheckDeck(g, c.RuleSet, deck), c.Problem.empty()) << c.What;
        if (!c.Problem.empty()) {
            ASSERT_EQ(host.Messages.size(), 1u) << c.What;
            EXPECT_EQ(host.Messages[0].Caption, "ＮＧデッキ");
            EXPECT_EQ(host.Messages[0].Style, MsgInformation);
        } else {
            EXPECT_TRUE(host.Messages.empty()) << c.What;
        }
    }
}

TEST_F(DeckRulesTest, ACardNeverSeenOrNotOwnedCannotGoInAtAll) {
    for (std::int16_t owned : {-1, 0}) {
        g.Prog.HaveCount[Card::Express] = owned;
        // The 29 dice behind it also exceed the ten owned, yet 急行 is named: it stands in cell 0.
        EXPECT_EQ(DeckProblem(g, 0, Deck(30, {Card::Express})),
                  "「急行」をデッキに必要な枚数だけ持っていません。")
            << owned;
    }
    g.Prog.HaveCount[Card::Express] = 2;
    EXPECT_EQ(DeckProblem(g, 0, Deck(30, {Card::Express, Card::Express, Card::Express})),
              "「急行」をデッキに必要な枚数だけ持っていません。");
}

TEST_F(DeckRulesTest, TheEditorRefusesPastItsLimits) {
    struct Case {
        int Cls;
        std::int16_t Card;
        int InDeck, Rule12;
        bool Added;
        std::string Message;
    };
    // InDeck is passed in, not counted from the deck: the deck below holds no 急行, yet 3 refuses it
    // in class 0. Class 2 still takes a fourth copy, and rule slot 4 lets in the second 幸運の星 that
    // 3 refuses.
    const Case cases[] = {
        {0, Card::Express, 2, 0, true, ""},
        {0, Card::Express, 3, 0, false, "そのカードは既にデッキに 3枚入っているのでこれ以上入れられません。"},
        {2, Card::Express, 3, 0, true, ""},
        {2, Card::Express, 4, 0, false, "そのカードは既にデッキに 4枚入っているのでこれ以上入れられません。"},
        {0, Card::NormalDice, 40, 0, true, ""},
        {0, Card::Express, 7, 4, true, ""},
        {0, Card::LuckyStar, 1, 3, false,
         "そのカードはデッキに１枚制限のカードなので\r\nこれ以上入れられません。"},
        // Two copies already (put in while the limit was off) still refuse a third.
        {0, Card::LuckyStar, 2, 3, false,
         "そのカードはデッキに１枚制限のカードなので\r\nこれ以上入れられません。"},
        {0, Card::LuckyStar, 1, 4, true, ""},
    };
    for (const Case& c : cases) {
        g.Prog.Progress[ProgressSlot::DeckSizeRule] = static_cast<std::int16_t>(c.Rule12);
        std::vector<std::int16_t> deck(60, Card::Shield);
        const int n = g.DeckSize[static_cast<std::size_t>(c.Cls)];
        // The empty cell lies one before the end of the deck, so the card must go where the 0 is
        // and not simply into the last cell.
        deck[static_cast<std::size_t>(n - 2)] = 0;
        host.Messages.clear();
        EXPECT_EQ(AddCardToEditDeck(g, deck, c.Cls, c.Card, c.InDeck), c.Added) << c.Card << " " << c.InDeck;
        EXPECT_EQ(deck[static_cast<std::size_t>(n - 2)], c.Added ? c.Card : 0);
        EXPECT_EQ(host.Messages.empty() ? "" : host.Messages[0].Text, c.Message);
    }
    // No cell is 0, so nothing can go in although the copy count is 0. The last pass above added
    // its card silently, so the message list is empty at this point.
    std::vector<std::int16_t> full(60, Card::Shield);
    EXPECT_FALSE(AddCardToEditDeck(g, full, 0, Card::Express, 0));
    EXPECT_TRUE(host.Messages.size() <= 1);
}

} // namespace
} // namespace kestrum::test
