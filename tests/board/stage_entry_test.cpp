/*
 * These tests play the stage entrance through a scripted dialog: button answers are queued first,
 * then EnterStage runs through them and the recorded windows, messages and game state are
 * compared. An In answer that succeeds returns true with GameMode at 1, while leaving or failing
 * must put StageNo back to what it was before the arrows moved it. The answers have to be queued
 * before the call. Records pile up in the host between calls, so tests that enter more than once
 * clear them where a count matters.
 */
#include "board/stage_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "cards/card_numbers.h"
#include "cards/deck_storage.h"
#include "playerdata/player_fixture.h"

namespace kestrum {
namespace {

class StageEntryTest : public test::PlayerFixture {
  protected:
    // The starting state lets a plain In answer succeed on stage 1: each size class has one full
    // deck of ordinary dice, and every stage points at deck 1, the first of its class.
    StageEntryTest() {
        g.Prog.HaveCount.fill(0);
        // Entry fails when a deck needs more copies than the player owns, so this count has to
        // cover the largest of the three decks.
        g.Prog.HaveCount[Card::NormalDice] = 60;
        for (int cls = 0; cls < 3; ++cls) {
            std::vector<std::int16_t> dice(
                static_cast<std::size_t>(g.DeckSize[static_cast<std::size_t>(cls)]), Card::NormalDice);
            AddDeck(g, cls, "さいころ" + std::to_string(cls), dice);
        }
        g.StageDeckNo.fill(1);
        Open({1});
        g.Play.StageNo = 1;
    }
    // Replaces the whole set of open stages, so stages opened earlier, by the constructor too, are
    // closed unless listed again.
    void Open(std::initializer_list<int> stages) {
        g.Prog.StageOpen.fill(false);
        for (int s : stages)
            g.Prog.StageOpen[static_cast<std::size_t>(s)] = true;
    }
    // Queues one dialog answer. Answers are used in the order pressed, and each one belongs to one
    // showing of the window, so Next followed by Quit shows it twice.
    void Press(StageSelAction a, const std::string& deck = "", const std::string& ram = "") {
        host.StageSelAnswers.push_back({a, deck, ram});
    }
    // Counts messages, not occurrences: a message holding the text twice adds one. Everything
    // since the records were last cleared is included.
    int MessagesWith(const std::string& part) const {
        return static_cast<int>(std::count_if(host.Messages.begin(), host.Messages.end(), [&](const auto& m) {
            return m.Text.find(part) != std::string::npos;
        }));
    }
};

TEST_F(StageEntryTest, Stage16OpensWithSeventyKindsOfCardsNotSixtyNine) {
    struct Case {
        int kinds;
        bool cleared10, cleared13;
        bool opens;
    };
    for (const Case c : {Case{70, true, true, true}, Case{69, true, true, false},
                         Case{101, false, true, false}, Case{101, true, false, false}}) {
        g.Prog.HaveCount.fill(0);
        for (int n = 1; n <= c.kinds; ++n)
            g.Prog.HaveCount[static_cast<std::size_t>(n)] = 1;
        // Copies beyond the first and the second series count nothing more.
        g.Prog.HaveCount[1] = 50;
        // With 69 kinds, these fifty numbers would raise the count to 119 if they counted, and the
        // stage would wrongly open.
        for (int n = 102; n <= 151; ++n)
            g.Prog.HaveCount[static_cast<std::size_t>(n)] = 3;
        g.Prog.StageCleared[10] = c.cleared10;
        g.Prog.StageCleared[13] = c.cleared13;
        // The first case opens the stage, so without this reset the second would find it open
        // already.
        g.Prog.StageOpen[16] = false;
        Press(StageSelAction::Quit);
        EnterStage(g);
        EXPECT_EQ(g.Prog.StageOpen[16], c.opens) << c.kinds << " kinds";
    }
}

TEST_F(StageEntryTest, ArrowsStepThroughTheOpenStagesRoundTheTable) {
    struct Case {
        std::vector<int> open;
        int from;
        bool next;
        int to;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3, 17, 18, 19}, 1, false, 19}, // "←" from stage 1: the highest open stage
        {{1, 2, 3, 17, 18, 19}, 19, true, 1},
        {{1, 2, 3, 17, 18, 19}, 3, true, 17},
        {{1, 5, 16}, 16, false, 5},
        {{1, 5, 16}, 16, true, 1},
        {{4}, 4, true, 4}, // alone: stays
        {{4}, 4, false, 4},
    };
    for (const Case& c : cases) {
        g.Prog.StageOpen.fill(false);
        for (int s : c.open)
            g.Prog.StageOpen[static_cast<std::size_t>(s)] = true;
        g.Play.StageNo = static_cast<std::int16_t>(c.from);
        // Each case checks for exactly two windows, so those of the case before must go.
        host.StageSelsShown.clear();
        Press(c.next ? StageSelAction::Next : StageSelAction::Prev);
        Press(StageSelAction::Quit);
        EnterStage(g);
        ASSERT_EQ(host.StageSelsShown.size(), 2u);
        // Window 0 shows the starting stage and window 1 the stage the arrow led to.
        EXPECT_EQ(host.StageSelsShown[1].StageName, g.Stages[static_cast<std::size_t>(c.to)].StageName)
            << c.from << (c.next ? " →" : " ←");
        EXPECT_EQ(g.Play.StageNo, c.from) << "leaving puts the stage back";
    }
    // A record with no stage open at all opens no entrance and cannot hang.
    g.Prog.StageOpen.fill(false);
    // No answer is queued here: the entrance must give up before it asks for one.
    host.StageSelsShown.clear();
    EXPECT_FALSE(EnterStage(g));
    EXPECT_TRUE(host.StageSelsShown.empty());
}

TEST_F(StageEntryTest, EnteringSetsTheStageTheModeAndTheCaption) {
    struct Case {
        int stage;
        std::int16_t machine;
        std::string ram;
        std::int16_t mode;
        std::string caption;
    };
    const std::vector<Case> cases = {
        {3, 0, "", 0, "SPEEDWAY"},
        {3, 1, "RAM", 1, "SPEEDWAY(RAM)"},
        {3, 2, "RAM 2nd", 2, "SPEEDWAY(RAM 2nd)"},
        {15, 2, "RAM 2nd", 0, "ぱにっくぞ～ん"},
        {16, 2, "RAM", 0, "不思議のすごろく場（ 1階 ）"},
        {10, 2, "NORMAL", 0, "dream palace"},
    };
    for (const Case& c : cases) {
        Open({1, c.stage});
        g.Play.StageNo = static_cast<std::int16_t>(c.stage);
        g.Prog.RamMachine = c.machine;
        g.GameMode = 0;
        // No case expects 5, so a mode left unset by the entry shows up, even where 0 is expected.
        g.RamMode = 5;
        host.StageSelsShown.clear();
        Press(StageSelAction::In, "", c.ram);
        EXPECT_TRUE(EnterStage(g)) << c.stage;
        EXPECT_EQ(g.GameMode, 1);
        EXPECT_EQ(g.Play.StageNo, c.stage);
        EXPECT_EQ(g.RamMode, c.mode) << c.caption;
        EXPECT_EQ(host.PlayCaption, c.caption);
        ASSERT_EQ(host.StageSelsShown.size(), 1u);
        const StageSelWindow& w = host.StageSelsShown[0];
        EXPECT_EQ(w.Combo2Visible, c.machine != 0);
        // The choices grow with the machine owned: none for 0, two for 1, three for 2. They do so
        // even on stages 10, 15 and 16, where the mode ends up 0.
        const std::vector<std::string> ram = c.machine == 0 ? std::vector<std::string>{}
                                             : c.machine == 1
                                                 ? std::vector<std::string>{"NORMAL", "RAM"}
                                                 : std::vector<std::string>{"NORMAL", "RAM", "RAM 2nd"};
        EXPECT_EQ(w.Combo2, ram);
    }
}

TEST_F(StageEntryTest, TheDialogShowsTheStageAndItsDecks) {
    AddDeck(g, 1, "もうひとつ", std::vector<std::int16_t>(40, Card::NormalDice));
    Open({1, 6});
    g.Prog.StageCleared[6] = true;
    g.Play.StageNo = 6;
    // Deck numbers count from 1 and the list from 0, so deck 2 is expected as selection 1.
    g.StageDeckNo[6] = 2;
    Press(StageSelAction::Quit);
    EnterStage(g);
    ASSERT_EQ(host.StageSelsShown.size(), 1u);
    const StageSelWindow& w = host.StageSelsShown[0];
    EXPECT_EQ(w.StageName, "古の宮殿");
    EXPECT_EQ(w.Back, (Color{255, 255, 192}));
    EXPECT_EQ(w.DeckSize, "(40枚デッキ)");
    EXPECT_EQ(w.Combo1, (std::vector<std::string>{"さいころ1", "もうひとつ"}));
    EXPECT_EQ(w.Combo1Selected, 1);
    EXPECT_TRUE(w.Cleared);
    EXPECT_FALSE(w.Combo2Visible);

    // A number that names no deck of the class selects nothing.
    for (std::int16_t no : {0, 3, -2}) {
        // The class holds two decks, so 0 is just below the range, 3 just above it and -2
        // negative.
        g.StageDeckNo[6] = no;
        EXPECT_EQ(ShowStage(g).Combo1Selected, -1) << no;
    }
}

TEST_F(StageEntryTest, ChoosingADeckTakesTheLastOfThatNameAndIsSaved) {
    AddDeck(g, 0, "同じ名前", std::vector<std::int16_t>(30, Card::NormalDice));
    std::vector<std::int16_t> last(30, Card::NormalDice);
    // One differing card sets the third deck apart from its namesake, so the later comparison of
    // cards shows which was dealt.
    last[0] = Card::Express;
    // The deck now needs an Express, and entry would fail if the player owned none.
    g.Prog.HaveCount[Card::Express] = 1;
    AddDeck(g, 0, "同じ名前", last);
    Press(StageSelAction::ChooseDeck, "同じ名前");
    Press(StageSelAction::ViewDeck, "同じ名前");
    host.PileClicks = {{-1}, {-1}};
    Press(StageSelAction::In, "同じ名前");
    EXPECT_TRUE(EnterStage(g));
    // The class holds さいころ0 as deck 1 and the two namesakes as 2 and 3, so the last match is 3.
    EXPECT_EQ(g.StageDeckNo[1], 3);
    EXPECT_EQ(g.Play.PlayDeckList, g.Decks.Deck(0, 3)->Cards) << "the stage deals from the chosen deck";
    EXPECT_EQ(g.Play.PlayDeckName, "同じ名前");
    EXPECT_EQ(host.PilesShown.size(), 2u); // both decks of that name are shown
    EXPECT_EQ(host.StageSelsShown[1].Combo1Selected, 2);
    const auto lines = Lines(g.PlayerPath / "deck.dat");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(0, 2), "3,");
}

TEST_F(StageEntryTest, AFailingDeckLeavesThePlayerInTheCentre) {
    Open({1, 4, 8});
    g.Play.StageNo = 4;
    g.Prog.HaveCount[Card::NormalDice] = 10; // the deck holds 30
    // Moving on to stage 8 first makes the later check of StageNo meaningful: it must return to 4,
    // not stay on the stage shown.
    Press(StageSelAction::Next);
    Press(StageSelAction::In);
    EXPECT_FALSE(EnterStage(g));
    EXPECT_EQ(g.Play.StageNo, 4);
    EXPECT_EQ(g.GameMode, 0);
    EXPECT_EQ(MessagesWith("持っていません"), 1);

    // A deck number outside the class is no deck at all.
    g.Prog.HaveCount[Card::NormalDice] = 60;
    // The fixture gives each class a single deck, so 7 names none.
    g.StageDeckNo[8] = 7;
    // Drops the message of the first failure so that the count below covers the second entry
    // alone.
    host.ClearRecords();
    Press(StageSelAction::Next);
    Press(StageSelAction::In);
    EXPECT_FALSE(EnterStage(g));
    EXPECT_EQ(g.Play.StageNo, 4);
    EXPECT_EQ(MessagesWith(" 40枚のカードが必要です。"), 1);
}

TEST_F(StageEntryTest, AfterTheTowerTheEntranceOpensOnAnOpenStage) {
    // Stage 20 was played last: the entrance shows stage 16 when it is open,
    // the next open stage otherwise.
    Open({1, 2, 16});
    g.Play.StageNo = 20;
    Press(StageSelAction::Quit);
    EnterStage(g);
    EXPECT_EQ(host.StageSelsShown.back().StageName, "不思議のすごろく場");
    Open({1, 2});
    g.Play.StageNo = 20;
    Press(StageSelAction::In);
    EXPECT_TRUE(EnterStage(g));
    // Counting on from 20 wraps round the table, so stage 1 comes before stage 2.
    EXPECT_EQ(g.Play.StageNo, 1);
}

TEST_F(StageEntryTest, TheRecycleRuleIsExplainedOnEveryEntryUntilCleared) {
    Open({1, 16});
    for (int entry = 1; entry <= 3; ++entry) {
        g.Play.StageNo = 16;
        // The first two entries are uncleared and must both explain the rule, which shows it is
        // not a one-time notice; the third is cleared and must stay silent.
        g.Prog.StageCleared[16] = entry == 3;
        host.ClearRecords();
        Press(StageSelAction::In);
        EXPECT_TRUE(EnterStage(g));
        EXPECT_EQ(MessagesWith("「再生」というルール"), entry == 3 ? 0 : 1) << entry;
    }
}

} // namespace
} // namespace kestrum
