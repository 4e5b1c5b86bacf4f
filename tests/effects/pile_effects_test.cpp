/*
 * Plays single cards that rework the deck, the trash, the hand or the collection, and checks the
 * piles, texts and stamps they leave. A test lays out the piles, queues the player's answers on
 * the scripted host, calls Use, then reads the game state `g` and what the host recorded. Answers
 * have to be queued before Use, because the effect asks for them while it runs. Piles are written
 * and read from the bottom card to the top. State carries over between two uses in one test.
 * TowerPileEffects repeats the scheme on stage 20, where the deck grows during play.
 */
#include <gtest/gtest.h>

#include "board/laid_board.h"
#include "cards/card_numbers.h"
#include "effects/card_effects.h"
#include "play/stage_fixture.h"
#include "playerdata/progress.h"

namespace kestrum {
namespace {

// The effect of a card, run as UseCard runs it: the card in holding cell 0.
class PileEffects : public test::StageFixture {
  protected:
    // Puts the card in cell 0 before the call because an effect may rewrite that cell, as
    // BlackCarrotus and Alchemy do below. A failed ASSERT leaves this helper but not the test,
    // which then goes on with the state unchanged.
    void Use(std::int16_t card) {
        const CardEffect effect = FindCardEffect(card);
        ASSERT_NE(effect, nullptr) << "card " << card << " has no effect";
        g.Play.CardInUse[0] = card;
        effect(g);
    }
    // Searches the text kept in the play state. Message boxes are recorded apart from it, in
    // host.Messages, so a test has to look in the right one of the two.
    bool Said(const std::string& text) const { return g.Play.MessageText.find(text) != std::string::npos; }
    int RollsShown() const { return static_cast<int>(host.DiceRolls.size()); }
};

TEST_F(PileEffects, DafumayaReversesThePileOrSaysWhyNot) {
    DeckOf({1, 2, 3, 4});
    Use(Card::Dafumaya);
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{4, 3, 2, 1}));
    DeckOf({1, 2, 3, 4, 5, 6, 7, 8});
    Use(Card::Dafumaya);
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{8, 7, 6, 5, 4, 3, 2, 1}));

    // One card and no card have nothing to reverse and get a text each. The stamp for the single
    // card is checked before the empty deck is tried, so it can only come from the first of the
    // two.
    DeckOf({9});
    Use(Card::Dafumaya);
    EXPECT_TRUE(Said("山札が１枚しかないから意味無かったりして(^_^;"));
    EXPECT_TRUE(HasStamp(g.Prog, 8));
    DeckOf({});
    Use(Card::Dafumaya);
    EXPECT_TRUE(Said("山札が１枚も無かったりして(^_^;"));
}

TEST_F(PileEffects, PororocaReturnsHalfTheTrashRoundedToEvenAndWalksBackAsFar) {
    struct Case {
        int Trash, Returned;
    };
    // Half of an odd trash lies between two whole numbers and goes to the even one: 3 gives 1.5
    // and returns 2, 5 gives 2.5 and returns 2 as well, 7 gives 3.5 and returns 4. Rounding halves
    // up would return 3 of 5 and fail here.
    for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{5, 2}, Case{7, 4}, Case{9, 4}, Case{4, 2}}) {
        test::LayBoard(g, {"[[[[[[[[[[[[[[[[[[[["});
        // Column 15 leaves room for the walk to the left; the longest one in the table is 4
        // squares, to column 11.
        g.Play.KomaX = 15;
        g.Play.KomaY = 1;
        g.Play.StepDX = 1; // walking right: backwards is to the left
        DeckOf({1, 1});
        g.Play.TrashTop = -1;
        for (int i = 0; i < c.Trash; ++i)
            g.Play.TrashPile[static_cast<std::size_t>(++g.Play.TrashTop)] = Card::Shield;
        Use(Card::Pororoca);
        EXPECT_EQ(static_cast<int>(Trash().size()), c.Trash - c.Returned) << c.Trash;
        // The deck held two cards before. With 7 in the trash, 4 come back: 3 stay in the trash,
        // the deck has 6 and the piece stands on 15 - 4 = 11.
        EXPECT_EQ(static_cast<int>(Deck().size()), 2 + c.Returned) << c.Trash;
        EXPECT_EQ(g.Play.KomaX, 15 - c.Returned) << c.Trash;
    }
}

TEST_F(PileEffects, PororocaInAPitClimbsOutOnlyWithFiveOrMore) {
    // Half of 9 is 4.5 and rounds to 4, one short of the 5 a pit asks for. Half of 11 is 5.5 and
    // rounds to 6, which is enough.
    for (int trash : {9, 11}) {
        test::LayBoard(g, {"[[[[[[[[[[[[[[[[[[[["});
        g.Play.KomaX = 15;
        g.Play.KomaY = 1;
        g.Play.StepDX = 1;
        g.Play.InPit = true;
        DeckOf({});
        g.Play.TrashTop = -1;
        for (int i = 0; i < trash; ++i)
            g.Play.TrashPile[static_cast<std::size_t>(++g.Play.TrashTop)] = Card::Shield;
        Use(Card::Pororoca);
        const int returned = trash == 9 ? 4 : 6;
        EXPECT_EQ(static_cast<int>(Deck().size()), returned);
        EXPECT_EQ(g.Play.InPit, returned < 5) << trash;
        // Climbing out uses up 4 of the move and the rest is walked: 6 returned cards leave 2
        // squares, so the piece ends on column 13. With 4 it stays on 15.
        EXPECT_EQ(g.Play.KomaX, returned < 5 ? 15 : 15 - (returned - 4)) << trash;
    }
}

TEST_F(PileEffects, IntuitionTakesThreePicksOrFailsBelowThree) {
    DeckOf({Card::Shield, Card::Express, Card::Return});
    HandOf({Card::NormalDice});
    // One answer for each of the three picks; place 0 is the card on top of the pile.
    host.PileClicks = {{0}, {0}, {0}};
    Use(Card::Intuition);
    EXPECT_TRUE(Deck().empty());
    // The dice card keeps place 0 of the hand and one picked card joins it in place 1. The ASSERT
    // guards the read of HandCards()[1] further down.
    ASSERT_EQ(HandCards().size(), 2u);
    EXPECT_EQ(Trash().size(), 2u);
    // Every pick ends in the hand or the trash, none twice.
    std::vector<std::int16_t> all = Trash();
    all.push_back(HandCards()[1]);
    EXPECT_EQ(Sorted(all), (std::vector<std::int16_t>{Card::Shield, Card::Express, Card::Return}));
    EXPECT_EQ(host.PilesShown[0].Prompt, "カードを選んでください（あと3枚）");
    EXPECT_EQ(host.PilesShown[2].Prompt, "カードを選んでください（あと1枚）");

    // Only the deck is laid anew; hand and trash keep what the first use left. Two cards are one
    // too few, and the refused card must leave both of them in place.
    DeckOf({Card::Shield, Card::Express});
    Use(Card::Intuition);
    EXPECT_TRUE(Said("残念。山札が３枚以上無ければ使えませんToT"));
    EXPECT_TRUE(HasStamp(g.Prog, 16));
    EXPECT_EQ(Deck().size(), 2u);
}

TEST_F(PileEffects, GrandBlueTrashesOnlyRealCardsAndDrawsMagicCards) {
    // Two dice cards and an enhanced card go; the empty slots trash nothing.
    HandOf({Card::NormalDice, Card::Shield, Card::LimitedExpress, Card::FourSidedDice});
    // Counted from the top, the magic cards are Shuffle, Return, Blind and Express. With Shield
    // already held they make five, so here the search ends because the deck runs out and not
    // because the hand is full.
    DeckOf({Card::Express, Card::NormalDice, Card::Blind, Card::Return, Card::NormalDice, Card::Shuffle,
            Card::NormalDice});
    Use(Card::GrandBlue);
    EXPECT_EQ(Sorted(Trash()), Sorted({Card::NormalDice, Card::LimitedExpress, Card::FourSidedDice}));
    // The search from the top draws magic cards until the hand holds six.
    EXPECT_EQ(Sorted(HandCards()),
              Sorted({Card::Shield, Card::Shuffle, Card::Return, Card::Blind, Card::Express}));
    EXPECT_EQ(Sorted(Deck()), Sorted({Card::NormalDice, Card::NormalDice, Card::NormalDice}));
}

TEST_F(PileEffects, GrandBlueWithSixMagicCardsSaysSoAndStillShuffles) {
    // Six magic cards already fill the hand to the count the search aims at, so nothing is trashed
    // and nothing drawn. The shuffle is the one change to the piles.
    HandOf({6, 7, 8, 10, 11, 12});
    DeckOf({1, 2, 3, 4, 5, 33, 34, 35, 36, 37});
    const auto before = Deck();
    Use(Card::GrandBlue);
    EXPECT_TRUE(Said("すでにグランブルー状態だったりして（ばきゅ"));
    EXPECT_TRUE(HasStamp(g.Prog, 15));
    EXPECT_TRUE(Trash().empty());
    EXPECT_EQ(Sorted(Deck()), Sorted(before));
    // Ten different cards make it very unlikely that a fair shuffle gives the old order back: 1
    // chance in 3,628,800. A deck of equal cards could not show the shuffle at all.
    EXPECT_NE(Deck(), before);
}

TEST_F(PileEffects, DiceRadarShufflesAfterARollOfFourOrMoreEvenWhenNothingIsDrawn) {
    bool low = false, high = false;
    // Tries seeds until a roll below 4 and one of 4 or more have both come up, at most 40 of them.
    // Piles, hand and records are laid anew for each seed, so the counts below belong to a single
    // use.
    for (int seed = 1; seed <= 40 && !(low && high); ++seed) {
        g.Rng.Seed(static_cast<std::uint64_t>(seed));
        host.PilesShown.clear();
        host.DiceRolls.clear();
        DeckOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        HandOf({});
        const auto before = Deck();
        host.PileClicks = {{-1}}; // 引かない
        Use(Card::DiceRadar);
        ASSERT_EQ(RollsShown(), 1);
        if (host.DiceRolls[0].ResultValue < 4) {
            low = true;
            EXPECT_TRUE(host.PilesShown.empty());
            EXPECT_EQ(Deck(), before) << "no shuffle after a roll below 4";
            // A low roll opens no pile, so the queued answer was not used and is dropped.
            host.PileClicks.clear();
        } else {
            high = true;
            EXPECT_EQ(host.PilesShown.size(), 1u);
            EXPECT_EQ(Sorted(Deck()), Sorted(before));
            EXPECT_NE(Deck(), before) << "shuffled though nothing was drawn";
        }
        EXPECT_TRUE(HandCards().empty());
    }
    // Without this check a run of seeds on one side would pass with the other branch untested.
    EXPECT_TRUE(low && high);
}

TEST_F(PileEffects, TheRadarsTakeOnlyADiceCard) {
    DeckOf({Card::Shield, Card::NormalDice});
    // A fixed seed makes the random draws the same in each run.
    g.Rng.Seed(3);
    host.PileClicks = {{1}, {0}}; // 1 is the shield (below the top), then the dice card on top
    Use(Card::DiceRadarTwo);
    // The wrong pick brings one box and the pile is offered again; the second answer is then
    // accepted. Two boxes would mean that the dice card was refused too.
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "それはサイコロカードではありません");
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::NormalDice}));
}

TEST_F(PileEffects, TrashExchangeTrashesAsManyAsTheTrashHeld) {
    DeckOfCopies(10, Card::NormalDice);
    TrashOf({Card::Shield, Card::Express, Card::Return});
    Use(Card::TrashExchange);
    // The three trashed cards go back and three others leave the deck: 10 + 3 - 3 = 10, with 3 in
    // the trash again. Equal copies in the deck make the result independent of the order.
    EXPECT_EQ(Deck().size(), 10u);
    EXPECT_EQ(Trash().size(), 3u);
}

TEST_F(PileEffects, TheBottomCardComesWithoutTheDeckOutWarning) {
    DeckOf({Card::Shield});
    Use(Card::LastTileDraw);
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Shield}));
    // A top index of -1 is the empty deck. Taking the last card brings it there, yet no box may
    // appear.
    EXPECT_EQ(g.Play.DeckTop, -1);
    EXPECT_TRUE(host.Messages.empty());

    DeckOf({Card::Shield, Card::Express, Card::Return});
    // The Shield won by the first use is still in the hand and would hide which card the second
    // use brings.
    HandOf({});
    Use(Card::LastTileDraw);
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Shield}));
    // Shield is listed first and so lies at the bottom. The other two move down one place and keep
    // their order.
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{Card::Express, Card::Return}));
}

TEST_F(PileEffects, CardOfFireKeepsOneOfTheTopFourAndTrashesTheRest) {
    DeckOf({1, 2, Card::Shield, Card::Express, Card::Return, Card::Blind});
    // Counted from the top, place 0 is Blind, 1 Return, 2 Express and 3 Shield. The cards 1 and 2
    // lie below these four and must stay untouched.
    host.PileClicks = {{-1}, {2}}; // a refusal is asked again; place 2 is the third from the top
    Use(Card::CardOfFire);
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Express}));
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{1, 2}));
    EXPECT_EQ(Sorted(Trash()), Sorted({Card::Shield, Card::Return, Card::Blind}));
}

TEST_F(PileEffects, ReorderingMovesEachChosenCardToTheTop) {
    DeckOf({1, 2, 3, 4, 5, 6});
    host.PileClicks = {{4}, {4}, {-1}}; // the fifth from the top, twice
    // From the top the places hold 6, 5, 4, 3, 2, so place 4 is 2 and the deck becomes 1, 3, 4, 5,
    // 6, 2. Now place 4 is 3, which goes on top of 2. The -1 ends the card.
    Use(Card::TimeControl);
    // 2 goes to the top, then 3.
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{1, 4, 5, 6, 2, 3}));
}

TEST_F(PileEffects, RefreshTrashesTheHandAndDrawsFive) {
    HandOf({Card::Shield, Card::Express, Card::Return});
    DeckOf({1, 2, 3, 4, 5, 6, 7});
    Use(Card::Refresh);
    EXPECT_EQ(Sorted(Trash()), Sorted({Card::Shield, Card::Express, Card::Return}));
    EXPECT_EQ(HandCards().size(), 5u);
    // Cards 7 down to 3 are drawn, and the old hand stays in the trash.
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{1, 2}));
}

TEST_F(PileEffects, BlackCarrotusTurnsIntoAUsedCardForGoodOutsideTheTower) {
    g.Play.SP = 3;
    g.Play.PlayDeckList[4] = Card::BlackCarrotus;
    g.Prog.HaveCount[Card::BlackCarrotus] = 2;
    // A count of -1 marks a card not seen so far. Its first copy takes the count to 1, not to 0,
    // as the check below expects.
    g.Prog.HaveCount[Card::UsedCard] = -1;
    Use(Card::BlackCarrotus);
    EXPECT_EQ(g.Play.SP, 7);
    EXPECT_EQ(g.Play.PlayDeckList[4], Card::UsedCard);
    EXPECT_EQ(g.Play.CardInUse[0], Card::UsedCard);
    EXPECT_EQ(g.Prog.HaveCount[Card::BlackCarrotus], 1);
    EXPECT_EQ(g.Prog.HaveCount[Card::UsedCard], 1);

    g.Play.StageNo = 20;
    g.Play.PlayDeckList[7] = Card::BlackCarrotus;
    // Use puts BlackCarrotus back into cell 0, which the first use had turned into UsedCard.
    Use(Card::BlackCarrotus);
    EXPECT_EQ(g.Prog.HaveCount[Card::BlackCarrotus], 1) << "the tower changes only the stage's deck";
    EXPECT_EQ(g.Play.PlayDeckList[7], Card::UsedCard);
}

TEST_F(PileEffects, AlchemyNamingItselfGoesBackIntoTheDeckAndIsTrashed) {
    // Builds a deck of thirty with Alchemy in the last place, so the place that changes is known.
    for (int i = 0; i < 29; ++i)
        g.Play.PlayDeckList[static_cast<std::size_t>(i)] = Card::NormalDice;
    g.Play.PlayDeckList[29] = Card::Alchemy;
    g.Prog.HaveCount[Card::NormalDice] = 29;
    g.Prog.HaveCount[Card::Alchemy] = 1;
    host.TextAnswers = {std::string("錬金術")};
    Use(Card::Alchemy);
    EXPECT_EQ(g.Play.PlayDeckList[29], Card::Alchemy);
    EXPECT_EQ(g.Play.CardInUse[0], Card::Alchemy);

    // A card the rules refuse is asked again; a cancel leaves the deck as it was.
    g.Prog.HaveCount[Card::Shield] = 5;
    // The cancel is needed to end the card after the refusal. Had the dice been accepted, place 29
    // would hold NormalDice, so the unchanged place shows that it was refused.
    host.TextAnswers = {std::string("普通のサイコロ"), std::nullopt};
    Use(Card::Alchemy);
    EXPECT_EQ(g.Play.PlayDeckList[29], Card::Alchemy);
    host.TextAnswers = {std::string("しーるど")}; // the reading names the card as the name does
    Use(Card::Alchemy);
    EXPECT_EQ(g.Play.PlayDeckList[29], Card::Shield);
    EXPECT_EQ(g.Play.CardInUse[0], Card::Shield);
    EXPECT_EQ(g.Prog.HaveCount[Card::Shield], 5) << "outside the tower the collection keeps its copies";
}

class TowerPileEffects : public PileEffects {
  protected:
    TowerPileEffects() {
        g.Play.StageNo = 20;
        g.Play.DungeonDeckMax = 20;
        for (int i = 0; i < 5; ++i)
            g.Play.PlayDeckList[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
        // This count has to match the filled part of PlayDeckList: five cards in places 0 to 4, so
        // a card gained next belongs in place 5.
        g.DeckSize[3] = 5;
        DeckOf({1, 2, 3});
        for (auto& h : g.Prog.HaveCount)
            h = 0;
    }
};

TEST_F(TowerPileEffects, CallTakesTheSpellingOfThePlayerAndACancelEndsIt) {
    g.Prog.HaveCount[Card::SparklingShield] = 1;
    // Three answers for one use: the empty one is asked again without a box, the unknown name
    // brings a box, and the third is a card of which one copy is owned.
    host.TextAnswers = {std::string(""), std::string("ない名前"), std::string("スパークリングシールド")};
    Use(Card::Call);
    EXPECT_EQ(host.Messages.size(), 1u) << "the unknown name is told once, the empty answer asked again";
    EXPECT_EQ(g.Prog.HaveCount[Card::SparklingShield], 0);
    // The called card leaves the collection for the top of the pile in play and also makes the
    // stage's deck one larger.
    EXPECT_EQ(Deck().back(), Card::SparklingShield);
    EXPECT_EQ(g.DeckSize[3], 6);

    host.TextAnswers = {std::nullopt};
    Use(Card::Call);
    EXPECT_EQ(g.DeckSize[3], 6);
}

// The card is named by its name or by its whole reading, in either kana; a
// text that names no card is told and asked again, and a cancel then ends
// the card with the deck as it was.
TEST_F(TowerPileEffects, CallTakesTheNameOrTheReadingInEitherKana) {
    struct Case {
        const char* Answer;
        std::int16_t Card; // 0: no card of that name, asked again
    };
    // The rows fix how a name is matched. Hiragana and full-width katakana readings count,
    // half-width kana and part of a reading do not. Spaces around the text are ignored but one
    // inside it is not. A lone space brings the box, unlike the empty answer in the test above.
    const Case cases[] = {
        {"急行", Card::Express},
        {"きゅうこう", Card::Express},
        {"キュウコウ", Card::Express},
        {"みらいよち", Card::Foresight},
        {"ミライヨチ", Card::Foresight},
        {"しーるど", Card::Shield},
        {"きゅう", 0},
        {"ｷｭｳｺｳ", 0},
        {"急行 ", Card::Express},
        {"\u3000きゅうこう\u3000", Card::Express},
        {"急 行", 0},
        {" ", 0},
    };
    // Express is called five times in the table, so nine copies keep the supply from deciding a
    // row. The deck grows from 5 to 13 and stays below its limit of 20.
    g.Prog.HaveCount[Card::Express] = 9;
    g.Prog.HaveCount[Card::Foresight] = 9;
    g.Prog.HaveCount[Card::Shield] = 9;
    for (const Case& c : cases) {
        const int size = g.DeckSize[3];
        host.Messages.clear();
        host.Prompts.clear();
        host.TextAnswers = {std::string(c.Answer)};
        if (c.Card == 0)
            host.TextAnswers.push_back(std::nullopt);
        Use(Card::Call);
        // An empty queue shows that the unknown names were asked about twice and the known ones
        // once.
        EXPECT_TRUE(host.TextAnswers.empty()) << c.Answer;
        ASSERT_FALSE(host.Prompts.empty()) << c.Answer;
        EXPECT_EQ(host.Prompts[0].Title, "コール");
        if (c.Card == 0) {
            EXPECT_EQ(host.Prompts.size(), 2u) << c.Answer << ": asked again";
            ASSERT_EQ(host.Messages.size(), 1u) << c.Answer;
            EXPECT_EQ(host.Messages[0].Text,
                      "そのような名前のカードはありません（漢字も正確に入れるように）。");
            EXPECT_EQ(g.DeckSize[3], size) << c.Answer;
        } else {
            EXPECT_EQ(host.Prompts.size(), 1u) << c.Answer;
            EXPECT_EQ(g.DeckSize[3], size + 1) << c.Answer;
            EXPECT_EQ(Deck().back(), c.Card) << c.Answer;
        }
    }
}

TEST_F(TowerPileEffects, ACalledCardGivenUpAtAFullDeckStaysInTheCollection) {
    // The limit equals the five cards already in the deck, so there is no room for the called one.
    g.Play.DungeonDeckMax = 5;
    g.Prog.HaveCount[Card::Shield] = 1;
    HandOf({Card::Express});
    host.TextAnswers = {std::string("シールド")};
    host.HandClicks = {{6}}; // the offered card: given up
    Use(Card::Call);
    EXPECT_EQ(g.Prog.HaveCount[Card::Shield], 1);
    EXPECT_EQ(g.DeckSize[3], 5);
    EXPECT_EQ(Deck().size(), 3u);
}

TEST_F(TowerPileEffects, CollectAndTheFoldersWorkOnlyInTheTower) {
    HandOf({Card::Shield, Card::Express});
    // Adds Express to the stage's deck as well as to the hand, because collecting it takes it out
    // of both.
    g.Play.PlayDeckList[5] = Card::Express;
    g.DeckSize[3] = 6;
    host.HandClicks = {{1}};
    Use(Card::Collect);
    EXPECT_EQ(HandCards(), (std::vector<std::int16_t>{Card::Shield}));
    EXPECT_EQ(g.Prog.HaveCount[Card::Express], 1);
    EXPECT_EQ(g.DeckSize[3], 5);

    Use(Card::FolderPlusFive);
    EXPECT_EQ(g.Play.DungeonDeckMax, 25);
    EXPECT_TRUE(Said("デッキ最大枚数が25になった！"));
    // Two below the limit: 58 + 5 would be 63, and the size stops at 60. The next folder finds it
    // there and earns a stamp in place of a card more.
    g.Play.DungeonDeckMax = 58;
    Use(Card::FolderPlusFive);
    EXPECT_EQ(g.Play.DungeonDeckMax, 60);
    Use(Card::FolderPlusOne);
    EXPECT_TRUE(HasStamp(g.Prog, 17));
    EXPECT_EQ(g.Play.DungeonDeckMax, 60);

    g.Play.StageNo = 3;
    Use(Card::FolderPlusOne);
    EXPECT_TRUE(Said("もっと不思議のすごろく場でないので何にも起こりません（ぉ"));
    EXPECT_EQ(g.Play.DungeonDeckMax, 60);
}

TEST_F(TowerPileEffects, WithdrawingPutsTheDeckBackIntoTheCollectionButTheNormalDice) {
    const std::int16_t plays = g.Prog.PlayCount;
    Use(Card::Withdrawal);
    // The deck holds cards 1 to 5 and the collection started at zero, so 2 to 5 come back once
    // each. Card 1, the normal dice, is not returned.
    EXPECT_EQ(g.Prog.HaveCount[1], 0);
    for (int c = 2; c <= 5; ++c)
        EXPECT_EQ(g.Prog.HaveCount[c], 1) << c;
    EXPECT_EQ(g.GameMode, 2);
    EXPECT_EQ(g.Play.StageNo, 1);
    EXPECT_EQ(g.Prog.PlayCount, plays + 1);
}

} // namespace
} // namespace kestrum
