/*
 * Drives StageClear(g) with hand-made states of a finished stage and checks the result window, the
 * messages and the progress record that come out. The fixture supplies the game g and a host that
 * records what would have been shown, so a check reads host.Results or host.Messages after the
 * call. The table tests run all their cases on one fixture object; g and the recordings carry over
 * from case to case, so their loops set or clear what the checks depend on before each call. The
 * checks go from the prize money through prizes in cards, pieces, tickets and points to the play
 * count and the story level.
 */
#include "effects/stage_clear.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_numbers.h"
#include "effects/card_gifts.h"
#include "play/stage_fixture.h"
#include "playerdata/progress_slots.h"

namespace kestrum {
namespace {

// GoogleTest builds a new object for each test, so the constructor's values are the start of a
// test, not of each case in a table.
class StageClearTest : public test::StageFixture {
  protected:
    StageClearTest() {
        g.Prog.Money = 1000;
        g.Prog.Progress[ProgressSlot::StoryLevel] = 5; // nothing opens
        // The flag matters for a goal in turn 1: true gives the hole-in-one prize, false the
        // zero-turn prize.
        g.Play.TurnEnding = true;
    }
    // Expects one result since the last clearing, so a loop has to clear host.Results before each
    // call. The reference points into host.Results and must be read before the next clearing.
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    const StageResult& Shown() const {
        EXPECT_EQ(host.Results.size(), 1u);
        return host.Results.front();
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const test::MessageSeen& m : host.Messages)
            texts.push_back(m.Text);
        return texts;
    }
};

// ---- the prize

struct PrizeCase {
    const char* Name;
    // Ram is copied to g.RamMode and raises both bonuses: on stage 3 in turn 10 they are 250 and
    // 300 with 1, but 400 and 375 with 2.
    std::int16_t Stage, Floor, Ram, Turn;
    // LuckyStar doubles the prize. LuckyGod makes it fourfold, but needs DeckEmpty as well; it
    // then replaces the star's factor instead of multiplying with it.
    bool LuckyStar, LuckyGod, DeckEmpty;
    // The divisor is two to the power of this count: 1 gives ÷2, 2 gives ÷4 and 3 gives ÷8.
    std::int16_t Lotus;
    // Amounts are compared as the text shown, including the leading space and the 円 sign.
    std::string Bonus, TurnBonus, Total;
    std::string Luck, Factor; // "" when the row is hidden
    std::string Divisor;      // "" when the row is hidden
};

// For example, stage 1 in turn 20 with a lucky star and two lotuses gives (100 + 25) × 2 ÷ 4 =
// 62.5, paid as 62. In turn 10 it is (100 + 75) × 2 ÷ 4 = 87.5, paid as 88: a half goes to the
// even neighbour.
TEST_F(StageClearTest, ThePrizeIsTheBonusAndTheTurnBonusTimesTheLuckOverTheLotus) {
    // The first four cases fix the turn bonus of stage 1 at 5 for each turn short of 25: turn 20
    // gives 25, turn 24 gives 5, and turns 25 and 40 both give 0, so a late goal takes nothing
    // away.
    const std::vector<PrizeCase> cases = {
        {"stage 1 in turn 20", 1, 1, 0, 20, false, false, false, 0, " 100円", " 25円", " 125円", "", "", ""},
        {"stage 1 in turn 24", 1, 1, 0, 24, false, false, false, 0, " 100円", " 5円", " 105円", "", "", ""},
        {"stage 1 in turn 25", 1, 1, 0, 25, false, false, false, 0, " 100円", " 0円", " 100円", "", "", ""},
        {"stage 1 in turn 40", 1, 1, 0, 40, false, false, false, 0, " 100円", " 0円", " 100円", "", "", ""},
        {"RAM on stage 3", 3, 1, 1, 10, false, false, false, 0, " 250円", " 300円", " 550円", "", "", ""},
        {"RAM 2nd on stage 3", 3, 1, 2, 10, false, false, false, 0, " 400円", " 375円", " 775円", "", "", ""},
        {"a 40-card stage", 6, 1, 0, 20, false, false, false, 0, " 150円", " 75円", " 225円", "", "", ""},
        {"a 60-card stage", 10, 1, 0, 40, false, false, false, 0, " 300円", " 150円", " 450円", "", "", ""},
        {"the tower's fifth floor", 16, 5, 0, 50, false, false, false, 0, " 200円", " 100円", " 300円", "",
         "", ""},
        {"the tower's tenth floor", 16, 10, 0, 100, false, false, false, 0, " 400円", " 750円", " 1150円", "",
         "", ""},
        {"the tower's twentieth floor", 16, 20, 0, 395, false, false, false, 0, " 1000円", " 0円", " 1000円",
         "", "", ""},
        {"a tower goal on another floor", 16, 7, 0, 10, false, false, false, 0, " 0円", " 0円", " 0円", "",
         "", ""},
        {"the deep tower", 20, 20, 2, 100, false, false, false, 0, " 2000円", " 11850円", " 13850円", "", "",
         ""},
        {"lucky star", 1, 1, 0, 20, true, false, false, 0, " 100円", " 25円", " 250円", "幸運の星", "×2", ""},
        {"god of fortune with an empty deck", 1, 1, 0, 20, true, true, true, 0, " 100円", " 25円", " 500円",
         "福の神", "×4", ""},
        {"god of fortune with cards left", 1, 1, 0, 20, false, true, false, 0, " 100円", " 25円", " 125円",
         "", "", ""},
        {"god of fortune with cards left and a lucky star", 1, 1, 0, 20, true, true, false, 0, " 100円",
         " 25円", " 250円", "幸運の星", "×2", ""},
        {"lucky star and two lotuses: 62.5 to even", 1, 1, 0, 20, true, false, false, 2, " 100円", " 25円",
         " 62円", "幸運の星", "×2", "÷4"},
        {"lucky star and two lotuses: 87.5 to even", 1, 1, 0, 10, true, false, false, 2, " 100円", " 75円",
         " 88円", "幸運の星", "×2", "÷4"},
        {"one lotus: 52.5 to even", 1, 1, 0, 24, false, false, false, 1, " 100円", " 5円", " 52円", "", "",
         "÷2"},
        {"three lotuses: 12.5 to even", 1, 1, 0, 25, false, false, false, 3, " 100円", " 0円", " 12円", "",
         "", "÷8"},
        {"three lotuses: 13.125", 1, 1, 0, 24, false, false, false, 3, " 100円", " 5円", " 13円", "", "",
         "÷8"},
        {"fifteen lotuses", 20, 20, 0, 1, false, false, false, 15, " 2000円", " 14820円", " 1円", "", "",
         "÷32768"},
        {"sixteen lotuses", 20, 20, 0, 1, true, false, false, 16, " 2000円", " 14820円", " 0円", "幸運の星",
         "×2", "÷65536"},
    };
    for (const PrizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this, the second case would find two results and Shown() would return the first
        // case's.
        host.Results.clear();
        // No prize of the stage asks for a card: the tower's is the card
        // never got before.
        g.Prog.SpecialCardGot.fill(false);
        g.Prog.Money = 1000;
        g.Play.StageNo = c.Stage;
        g.Play.Floor = c.Floor;
        g.RamMode = c.Ram;
        g.Play.TurnNo = c.Turn;
        g.Play.LuckyStar = c.LuckyStar;
        g.Play.LuckyGod = c.LuckyGod;
        // A DeckTop of -1 stands for an empty deck; 3 leaves cards in it, which withholds the god
        // of fortune's factor.
        g.Play.DeckTop = c.DeckEmpty ? -1 : 3;
        g.Play.BlackLotusCount = c.Lotus;
        g.Prog.KomaOwned[7] = 1;
        StageClear(g);
        const StageResult& r = Shown();
        EXPECT_EQ(r.Title, g.Stages[static_cast<std::size_t>(c.Stage)].StageName + " クリア！");
        EXPECT_EQ(r.Bonus, c.Bonus);
        EXPECT_EQ(r.TurnText, "経過ターン数=" + std::to_string(c.Turn));
        EXPECT_EQ(r.TurnBonus, c.TurnBonus);
        EXPECT_EQ(r.Total, c.Total);
        EXPECT_EQ(r.LuckShown, !c.Luck.empty());
        EXPECT_EQ(r.LuckName, c.Luck);
        EXPECT_EQ(r.LuckFactor, c.Factor);
        EXPECT_EQ(r.LotusShown, !c.Divisor.empty());
        EXPECT_EQ(r.LotusName, c.Divisor.empty() ? "" : "ぶらっくろ～たす");
        EXPECT_EQ(r.LotusDivisor, c.Divisor);
        // substr(1) drops the leading space, and stoi stops at the 円 sign, so " 125円" becomes 125.
        const int paid = std::stoi(c.Total.substr(1));
        EXPECT_GE(g.Prog.Money, 1000 + paid) << "the prize is paid (and a prize of the stage may add to it)";
        // The 円 sign takes three bytes in UTF-8, so cutting three bytes leaves the space and the
        // number: " 1125円" becomes " 1125" for a prize of 125.
        EXPECT_EQ(r.Money.substr(0, r.Money.size() - 3), " " + std::to_string(1000 + paid))
            << "the money shown is that after the payment";
    }
}

TEST_F(StageClearTest, UserMapsGiveNothingAtAll) {
    for (std::int16_t stage : {17, 18, 19}) {
        g.Play.StageNo = stage;
        // Turn 1 would bring the first-turn prize on another stage, so this also shows that user
        // maps are passed over before that check. Nothing is recorded, hence no clearing between
        // the stages.
        g.Play.TurnNo = 1;
        StageClear(g);
        EXPECT_TRUE(host.Results.empty());
        EXPECT_TRUE(host.Messages.empty());
        EXPECT_EQ(g.Prog.Money, 1000);
        EXPECT_EQ(g.Prog.PlayCount, 0);
        EXPECT_FALSE(g.Prog.StageCleared[static_cast<std::size_t>(stage)]);
    }
}

// ---- the special prizes

TEST_F(StageClearTest, AGoalInTheFirstTurnWinsAHoleInOneOrTheZeroTurnPrize) {
    g.Play.StageNo = 2;
    g.Play.TurnNo = 1;
    // A count of -1 marks a card never owned. Winning it must lead to 1, not to the 0 that adding
    // one would give.
    g.Prog.HaveCount[Card::LuckyStar] = -1;
    StageClear(g);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Caption, "ホールインワン！");
    EXPECT_EQ(host.Messages[0].Text, "ホールインワンしたので、ホールインワン賞としてカードがもらえます！");
    EXPECT_EQ(host.Messages[0].Style, MsgInformation);
    EXPECT_EQ(host.Messages[1].Text, "幸運の星をゲットしました");
    EXPECT_EQ(g.Prog.HaveCount[Card::LuckyStar], 1);
    EXPECT_TRUE(g.Prog.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::LuckyStar))]);

    host.ClearRecords();
    g.Play.TurnEnding = false; // reached by cards before any roll
    StageClear(g);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Caption, "通称「０ターン上がり賞」(^^;");
    EXPECT_EQ(host.Messages[1].Text, "百面体ダイスをゲットしました");

    host.ClearRecords();
    // TurnEnding is still false here, so the turn number alone is what withholds the prize.
    g.Play.TurnNo = 2;
    StageClear(g);
    EXPECT_TRUE(host.Messages.empty());
}

struct StagePrizeCase {
    const char* Name;
    std::int16_t Stage, Floor;
    // Runs after the loop's own resets, so a case can override them; nullptr leaves the state as
    // reset.
    std::function<void(ProgressRecord&, PlayState&)> Before;
    std::string Caption; // of the prize's first message; "" for no prize
    std::function<void(const ProgressRecord&)> Check;
    // Queued in host.TextAnswers before the call. The loop then expects that queue to be empty,
    // which proves that the player was asked.
    const char* Named = nullptr; // the card the player names, when asked for one
};

TEST_F(StageClearTest, EachStageHasItsPrize) {
    const std::vector<StagePrizeCase> cases = {
        {"stage 7", 7, 1, nullptr, "^_^;クリア",
         [](const ProgressRecord& r) { EXPECT_EQ(r.KomaOwned[7], 1); }},
        {"stage 7 with the piece", 7, 1, [](ProgressRecord& r, PlayState&) { r.KomaOwned[7] = 1; }, "",
         nullptr},
        {"tower floor 5", 16, 5, nullptr, "不思議のすごろく場５階クリア",
         [](const ProgressRecord& r) { EXPECT_EQ(r.FukuTickets, 1); }},
        {"tower floor 10", 16, 10, nullptr, "不思議のすごろく場10階クリア",
         [](const ProgressRecord& r) {
             // The piece is given once. When KomaOwned[9] is already 1, the next case expects 50
             // points in its place.
             EXPECT_EQ(r.KomaOwned[9], 1);
             EXPECT_EQ(r.Points, 0);
         }},
        {"tower floor 10 with the piece", 16, 10, [](ProgressRecord& r, PlayState&) { r.KomaOwned[9] = 1; },
         "不思議のすごろく場10階クリア", [](const ProgressRecord& r) { EXPECT_EQ(r.Points, 50); }},
        {"tower floor 20", 16, 20, nullptr, "不思議のすごろく場20階クリア",
         [](const ProgressRecord& r) { EXPECT_EQ(r.HaveCount[Card::DicePlusThree], 1); }},
        {"tower floor 20 with the card once got but recycles left", 16, 20,
         [](ProgressRecord& r, PlayState& p) {
             // Index 4 is the flag for DicePlusThree. Once it is set, the card is given again only
             // while a recycle is left; with none left the player names a card instead.
             r.SpecialCardGot[4] = true;
             p.RecycleLeft = 1;
         },
         "不思議のすごろく場20階クリア",
         [](const ProgressRecord& r) { EXPECT_EQ(r.HaveCount[Card::DicePlusThree], 1); }},
        {"tower floor 20 with the card once got and no recycle left", 16, 20,
         [](ProgressRecord& r, PlayState&) { r.SpecialCardGot[4] = true; }, "不思議のすごろく場20階クリア",
         [](const ProgressRecord& r) {
             EXPECT_EQ(r.HaveCount[Card::DicePlusThree], 0);
             EXPECT_EQ(r.HaveCount[Card::NormalDice], 1) << "the card named";
         },
         "普通のサイコロ"},
        {"the deep tower", 20, 20, nullptr, "もっと不思議のすごろく場クリア",
         [](const ProgressRecord& r) {
             EXPECT_EQ(r.FukuTickets, 5);
             EXPECT_EQ(r.Points, 100);
         }},
        {"stage 3", 3, 1, nullptr, "", nullptr},
    };
    for (const StagePrizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        host.ClearRecords();
        // A fresh record also wipes what the constructor set, so the story level has to be put
        // back to 5 to keep stage openings out of the way.
        g.Prog = ProgressRecord{};
        g.Prog.Progress[ProgressSlot::StoryLevel] = 5;
        g.Play = PlayState{};
        g.Play.StageNo = c.Stage;
        g.Play.Floor = c.Floor;
        g.Play.TurnNo = 30;
        // DeckSize belongs to neither record reset above. Size 0 keeps the deep tower's copying of
        // deck 3 from adding cards to the counts checked.
        g.DeckSize[3] = 0;
        if (c.Before)
            c.Before(g.Prog, g.Play);
        if (c.Named)
            host.TextAnswers = {c.Named};
        StageClear(g);
        EXPECT_TRUE(host.TextAnswers.empty());
        if (c.Caption.empty()) {
            EXPECT_TRUE(host.Messages.empty());
        } else {
            ASSERT_FALSE(host.Messages.empty());
            EXPECT_EQ(host.Messages[0].Caption, c.Caption);
            EXPECT_EQ(host.Messages[0].Style, MsgInformation);
        }
        if (c.Check)
            c.Check(g.Prog);
        EXPECT_EQ(g.Prog.PlayCount, 1);
        EXPECT_TRUE(g.Prog.StageCleared[static_cast<std::size_t>(c.Stage)]);
    }
}

TEST_F(StageClearTest, TheDeepTowerLeavesACopyOfEveryCardButThePlainDice) {
    g.Play.StageNo = 20;
    g.Play.Floor = 20;
    g.Play.TurnNo = 300;
    g.DeckSize[3] = 45;
    // Of the 45 places filled with Shield, three are overwritten with NormalDice and one with
    // CherryDice, which leaves 41 Shields to be copied.
    for (int i = 0; i < 45; ++i)
        g.Play.PlayDeckList[static_cast<std::size_t>(i)] = Card::Shield;
    for (int i : {3, 17, 44})
        g.Play.PlayDeckList[static_cast<std::size_t>(i)] = Card::NormalDice;
    g.Play.PlayDeckList[10] = Card::CherryDice;
    // A leftover entry beyond DeckSize[3] must not be copied, so the count of Express stays 0.
    g.Play.PlayDeckList[45] = Card::Express; // past the deck's size
    g.Prog.HaveCount[Card::Shield] = 2;
    g.Prog.HaveCount[Card::NormalDice] = 4;
    g.Prog.HaveCount[Card::CherryDice] = -1; // found in the tower, never owned
    g.Prog.HaveCount[Card::Express] = 0;
    StageClear(g);
    EXPECT_EQ(g.Prog.HaveCount[Card::Shield], 2 + 41);
    EXPECT_EQ(g.Prog.HaveCount[Card::CherryDice], 1) << "a card never owned is owned once";
    EXPECT_EQ(g.Prog.HaveCount[Card::NormalDice], 4);
    EXPECT_EQ(g.Prog.HaveCount[Card::Express], 0);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "福引券５枚と100ポイントを手に入れました。");
}

// ---- the play count, the cleared stage and the story level

struct LevelCase {
    const char* Name;
    // ClearsLeft is the countdown used at level 4. It is set to 4 on reaching level 3 and does not
    // move until level 4 is reached.
    std::int16_t Level, ClearsLeft, Stage;
    std::vector<int> Cleared; // before this clear
    std::int16_t LevelAfter, ClearsLeftAfter;
    std::vector<int> Opened;
};

TEST_F(StageClearTest, ClearsAdvanceTheStoryLevel) {
    // Levels 2 and 3 rise when all their stages are cleared: 1 to 5, then 6 to 9. Level 4 counts
    // any clear, even of a stage cleared before. The last clear there raises the level and leaves
    // the counter at 1, not 0.
    const std::vector<LevelCase> cases = {
        {"the first clear", 1, 0, 1, {}, 2, 0, {2, 3, 4, 5}},
        {"level 2 with a stage left", 2, 0, 4, {1, 2, 3}, 2, 0, {}},
        {"level 2, all five", 2, 0, 5, {1, 2, 3, 4}, 3, 4, {6, 7, 8, 9}},
        {"level 3 with a stage left", 3, 4, 8, {6, 7}, 3, 4, {}},
        {"level 3, all four", 3, 4, 9, {6, 7, 8}, 4, 4, {10, 11, 12}},
        {"level 4 counts down", 4, 4, 1, {}, 4, 3, {}},
        {"level 4, a stage cleared before", 4, 2, 1, {1}, 4, 1, {}},
        {"level 4, the last clear", 4, 1, 11, {}, 5, 1, {}},
        {"level 5", 5, 1, 2, {}, 5, 1, {}},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        host.ClearRecords();
        g.Prog = ProgressRecord{};
        g.Prog.KomaOwned[7] = 1;
        g.Prog.Progress[ProgressSlot::StoryLevel] = c.Level;
        g.Prog.Progress[ProgressSlot::ClearsToLevelFive] = c.ClearsLeft;
        g.Prog.PlayCount = 7;
        for (int s : c.Cleared)
            g.Prog.StageCleared[static_cast<std::size_t>(s)] = true;
        g.Play.StageNo = c.Stage;
        g.Play.TurnNo = 30;
        StageClear(g);
        EXPECT_EQ(g.Prog.PlayCount, 8);
        EXPECT_TRUE(g.Prog.StageCleared[static_cast<std::size_t>(c.Stage)]);
        EXPECT_EQ(g.Prog.Progress[ProgressSlot::StoryLevel], c.LevelAfter);
        EXPECT_EQ(g.Prog.Progress[ProgressSlot::ClearsToLevelFive], c.ClearsLeftAfter);
        // The record started fresh with no stage open, so the stages found open are those this one
        // clear opened.
        std::vector<int> opened;
        for (int s = 1; s <= 20; ++s)
            if (g.Prog.StageOpen[static_cast<std::size_t>(s)])
                opened.push_back(s);
        EXPECT_EQ(opened, c.Opened);
        // The news flag is set by the clear that leaves level 1 and by no other case here.
        EXPECT_EQ(g.Prog.Progress[ProgressSlot::FirstClearNews], c.Level == 1 ? 1 : 0);
    }
}

// 32767 is the largest signed 16-bit value, so the count has to stay there instead of being raised
// once more.
TEST_F(StageClearTest, ThePlayCountStopsAtItsLargestValue) {
    g.Prog.PlayCount = 32767;
    g.Play.StageNo = 2;
    g.Play.TurnNo = 30;
    StageClear(g);
    EXPECT_EQ(g.Prog.PlayCount, 32767);
}

} // namespace
} // namespace kestrum
