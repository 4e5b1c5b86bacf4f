// The invariants of a stage: a stage as the set-up leaves it holds them, and
// each kind of fault a rule could leave behind is named.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/laid_board.h"
#include "cards/card_numbers.h"
#include "play/stage_fixture.h"
#include "play/stage_invariants.h"

namespace kestrum {
namespace {

// Arrange runs in the constructor and again before each row of the fault table, so a fault is
// always put into a stage known to be in order.
class StageInvariantsTest : public test::StageFixture {
  protected:
    StageInvariantsTest() { Arrange(); }

    // The places add up to the deck list. Express: 3 in the hand, 1 in the trash, 6 in the draw
    // pile, 10 in all; NormalDice: 2, 1 and 16, with 1 as the dice card, 20 in all. Moving a card
    // here means taking it from another place. A field that a case breaks has to be put right
    // again here, or the next case starts broken.
    void Arrange() {
        test::LayBoard(g, {"S[[[G"});
        // Thirty cards: five in the hand, a dice card set, two in the trash,
        // the rest in the draw pile.
        for (int i = 0; i < 30; ++i)
            g.Play.PlayDeckList[i] = i < 10 ? Card::Express : Card::NormalDice;
        HandOf({Card::Express, Card::Express, Card::NormalDice, Card::Express, Card::NormalDice});
        g.Play.DiceCard = Card::NormalDice;
        g.Play.SubDiceCard = 0;
        g.DeckSize[3] = 0;
        TrashOf({Card::Express, Card::NormalDice});
        std::vector<std::int16_t> rest;
        for (int i = 0; i < 6; ++i)
            rest.push_back(Card::Express);
        for (int i = 0; i < 16; ++i)
            rest.push_back(Card::NormalDice);
        for (std::size_t i = 0; i < rest.size(); ++i)
            g.Play.DeckPile[i] = rest[i];
        // The top is an index, not a count: 22 cards give 21.
        g.Play.DeckTop = static_cast<std::int16_t>(rest.size() - 1);
        g.Play.SP = 3;
    }
};

TEST_F(StageInvariantsTest, AStageInOrderHoldsThem) {
    EXPECT_EQ(CheckStageInvariants(g, 1), "");
}

TEST_F(StageInvariantsTest, EachFaultIsNamed) {
    // Fault only labels a failure. Named is a part of the report, so a break that upsets several
    // rules may be reported with more text around it.
    struct Case {
        const char* Fault;
        std::function<void(Game&)> Break;
        const char* Named;
    };
    // The swap in the hand keeps the card counts right and breaks the packing alone.
    const Case cases[] = {
        {"a card in two places",
         [](Game& g) {
             // The cell lies past the top until TrashTop rises to 2; then it is the eleventh
             // Express. Arrange sets the top back to 1, which takes the stale cell out of the pile
             // again.
             g.Play.TrashPile[2] = Card::Express;
             g.Play.TrashTop = 2;
         },
         "card 8 is 11 times"},
        {"a card lost", [](Game& g) { g.Play.Hand[4] = 0; }, "card 1 is 19 times"},
        {"a card changed", [](Game& g) { g.Play.Hand[4] = Card::Shield; }, "card 1 is 19 times"},
        {"the draw pile's top past the pile", [](Game& g) { g.Play.DeckTop = 60; }, "DeckTop 60"},
        {"the trash's top below -1", [](Game& g) { g.Play.TrashTop = -2; }, "TrashTop -2"},
        {"a hole in the hand", [](Game& g) { std::swap(g.Play.Hand[1], g.Play.Hand[5]); }, "hand not packed"},
        {"a hole in the draw pile", [](Game& g) { g.Play.DeckPile[3] = 0; }, "draw pile cell 3 holds 0"},
        {"a number that is no card", [](Game& g) { g.Play.SubDiceCard = 152; }, "holds 152"},
        {"SP below 0", [](Game& g) { g.Play.SP = -1; }, "SP -1"},
        {"the piece off the board", [](Game& g) { g.Play.KomaY = 2; }, "on no square"},
        {"the piece outside the playing area", [](Game& g) { g.Play.KomaX = 0; }, "outside the board"},
    };
    for (const Case& c : cases) {
        Arrange();
        ASSERT_EQ(CheckStageInvariants(g, 1), "");
        c.Break(g);
        const std::string named = CheckStageInvariants(g, 1);
        EXPECT_NE(named.find(c.Named), std::string::npos) << c.Fault << ": " << named;
    }
}

TEST_F(StageInvariantsTest, TheGrowingDeckOfStageTwentyCountsItsOwnSize) {
    // The list now has a 31st card that lies nowhere in the stage, so it is reported as missing
    // until it goes into slot 5, the first free one, which keeps the hand packed.
    g.DeckSize[3] = 31;
    g.Play.PlayDeckList[30] = Card::Shield;
    EXPECT_NE(CheckStageInvariants(g, 20).find("card 6 is 0 times"), std::string::npos);
    g.Play.Hand[5] = Card::Shield;
    EXPECT_EQ(CheckStageInvariants(g, 20), "");
    EXPECT_NE(CheckStageInvariants(g, 1), "") << "a thirty-card stage";
}

} // namespace
} // namespace kestrum
