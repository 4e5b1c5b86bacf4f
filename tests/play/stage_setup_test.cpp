/*
 * Sets stages up through SetUpStage and FillStageShops and compares the game state, the labels and
 * the shop cells they leave with the values expected. StageProgram lays the map files into a
 * folder of its own, so a stage number without a file there shows the failing path. Answers to the
 * map dialog and to yes/no questions must be queued on the host before the call, because set-up
 * takes them while it runs; the messages, captions and buttons the host recorded are read
 * afterwards. The shop tests run FillStageShops alone, one with a table of stages and pack
 * releases, one with many repeated fillings.
 */
#include "play/stage_setup.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <ostream>
#include <set>
#include <tuple>

#include "board/board_view.h"
#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "effects/card_gifts.h"
#include "play/stage_fixture.h"
#include "play/stage_program.h"
#include "playerdata/progress_slots.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

using test::StageFixture;

class SetUpTest : public StageFixture {
  protected:
    SetUpTest() {
        // The numbers 1 to 30 all differ, so a card lost or doubled during the deal shows when the
        // sorted piles are compared with the deck list.
        for (int i = 0; i < 30; ++i)
            g.Play.PlayDeckList[i] = static_cast<std::int16_t>(i + 1);
        g.Play.PlayDeckName = "テストデッキ";
    }
    // Every card of the deck list is somewhere in the stage, and only there.
    std::vector<std::int16_t> CardsInPlay() const {
        // The dice slots are not collected, so the comparison holds only while no dice card is
        // set, as right after set-up. Sorting takes the shuffle out of it.
        std::vector<std::int16_t> all = Deck();
        for (std::int16_t c : HandCards())
            all.push_back(c);
        for (std::int16_t c : Trash())
            all.push_back(c);
        return Sorted(all);
    }
    // Built before the constructor body runs. With its default names the folder holds maps for
    // stages 1 and 12 and four tower floors; the tests for other stages rely on their maps being
    // absent or give their own.
    test::StageProgram program{g};
};

TEST_F(SetUpTest, AFreshStageHasFiveCardsTwoSpAndTurnOne) {
    // What a stage before may have left behind.
    g.Play.SP = 40;
    g.Play.TurnNo = 17;
    g.Play.DiceCard = Card::CherryDice;
    g.Play.DiceNum = 3;
    g.Play.Confused = true;
    g.Play.ShieldKind = 3; // outlasts a stage ended in the middle of a turn
    g.Play.RecycleLeft = 0;
    // The pick mode is switched on through its own function and not by the flag alone, so that
    // set-up also has a dice button and a cursor to bring back.
    SetBoardPickMode(g, true);

    ASSERT_TRUE(SetUpStage(g));

    const PlayState& p = g.Play;
    EXPECT_EQ(HandCards().size(), 5u);
    EXPECT_EQ(p.SP, 2);
    EXPECT_EQ(p.TurnNo, 1);
    // DeckTop is the index of the top card, not a count: thirty cards less five in the hand leave
    // 25, and the last of those has index 24. The label below shows the count, 25.
    EXPECT_EQ(p.DeckTop, 30 - 5 - 1);
    EXPECT_EQ(CardsInPlay(), Sorted({p.PlayDeckList.begin(), p.PlayDeckList.begin() + 30}));
    EXPECT_EQ(p.TrashTop, -1);
    EXPECT_EQ(p.DiceCard, 0);
    EXPECT_EQ(p.DiceNum, 1);
    EXPECT_EQ(p.DiceMax, 6);
    EXPECT_FALSE(p.Confused);
    EXPECT_EQ(p.ShieldKind, 0) << "cleared by the first turn start";
    EXPECT_EQ(p.Floor, 1);
    EXPECT_EQ((std::pair{p.KomaX, p.KomaY}), (std::pair<std::int16_t, std::int16_t>{1, 1}));
    EXPECT_EQ((std::pair{p.MarkX, p.MarkY}), (std::pair{p.StartX, p.StartY}));
    EXPECT_EQ(p.MapBase, (program.Folder / "map" / "1").string());
    EXPECT_EQ(host.PlayCaption, "まっすぐの島");

    EXPECT_EQ(Label("LabelTurn"), "Turn  1");
    EXPECT_EQ(Label("LabelSP"), " 2SP");
    EXPECT_EQ(Label("LabelDeckNum"), " 25");
    EXPECT_EQ(Label("LabelTrashNum"), " 0");
    EXPECT_EQ(Label("LabelHand", 4), g.Cards[p.Hand[4]].Name);
    EXPECT_EQ(Label("LabelDiceStatus"), "D6");
    EXPECT_FALSE(host.Buttons["CommandRein"].Visible);
    EXPECT_FALSE(p.BoardPickMode);
    EXPECT_TRUE(host.Buttons["CommandDice"].Enabled) << "a board pick of the last stage is over";
    EXPECT_FALSE(host.PickCursor);
    // A search backwards from position 0 can match only at the very start, so the picture drawn on
    // the start square must have a name beginning with "koma".
    EXPECT_EQ((host.BoardPixels[{MasuPixelAt(1), MasuPixelAt(1)}]).rfind("koma", 0), 0u)
        << "the piece is drawn";
}

TEST_F(SetUpTest, StageTwelvePaysFiveAtTheFirstTurn) {
    g.Play.StageNo = 12;
    ASSERT_TRUE(SetUpStage(g));
    EXPECT_EQ(g.Play.SP, 5);
}

TEST_F(SetUpTest, TheTowersBringTheRecycleButton) {
    g.Play.StageNo = 16;
    g.Stages[16].StageDeckClass = 0; // the fixture deck has thirty cards
    ASSERT_TRUE(SetUpStage(g));
    EXPECT_EQ(g.Play.RecycleLeft, 1);
    EXPECT_TRUE(host.Buttons["CommandRein"].Visible);
    EXPECT_EQ(host.Buttons["CommandRein"].Caption, "再生(&R) 1");

    g.Play.StageNo = 20;
    ASSERT_TRUE(SetUpStage(g));
    EXPECT_EQ(g.Play.RecycleLeft, 2);
    EXPECT_EQ(host.Buttons["CommandRein"].Caption, "再生(&R) 2");
    EXPECT_EQ(g.DeckSize[3], 20);
    EXPECT_EQ(g.Play.DungeonDeckMax, 40);
    EXPECT_EQ(Label("LabelDeckNum"), " 15");
    // Stage 20 is not played with the list of thirty different cards but with twenty normal dice.
    // Five are dealt, which leaves the 15 of the deck label.
    EXPECT_EQ(CardsInPlay(), std::vector<std::int16_t>(20, Card::NormalDice));
}

TEST_F(SetUpTest, AStageWithoutItsMapGoesBackToTheCentre) {
    // The program folder has no 14.map, so set-up must return false, switch to mode 2 and name the
    // file it missed in a single message.
    g.Play.StageNo = 14;
    EXPECT_FALSE(SetUpStage(g));
    EXPECT_EQ(g.GameMode, 2);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("14.map"), std::string::npos);
}

TEST_F(SetUpTest, TheOwnMapDialogAsksUntilAFileLoads) {
    g.Play.StageNo = 17;
    test::TempFolder mine("kestrum_own");
    const std::string broken = (mine / "broken.map").string();
    {
        // The inner block closes the stream, and so writes the text out, before set-up opens the
        // file.
        std::ofstream out(broken);
        out << "S G\r\n*END\r\n";
    }
    const std::string good = (mine / "good.map").string();
    std::filesystem::copy_file(test::LineMap, good);
    // Three dialogs in a row: the first is closed without a file and the question to give up
    // answered with no, the second returns a file that is refused, the third one that loads. That
    // makes two messages, the question and the report on the broken file.
    host.MapFileAnswers = {std::nullopt, broken, good};
    host.YesNoAnswers = {ResultNo}; // closed without a file: not given up

    ASSERT_TRUE(SetUpStage(g));

    ASSERT_EQ(host.MapFilesAsked.size(), 3u);
    EXPECT_EQ(host.MapFilesAsked[0].Folder, g.Dirs.Program.string());
    EXPECT_EQ(host.MapFilesAsked[0].Filter, "すごろくマップファイル(*.map)|*.map");
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Text, "すごろくを放棄しますか？");
    EXPECT_NE(host.Messages[1].Text.find("broken.map"), std::string::npos) << "the problems name the file";
    // MapBase keeps the path without ".map", as it does for the shipped maps.
    EXPECT_EQ(g.Play.MapBase, (mine / "good").string());
    EXPECT_EQ(HandCards().size(), 5u);
}

TEST_F(SetUpTest, TheOwnMapDialogClosedCanGiveTheStageUp) {
    g.Play.StageNo = 18;
    host.MapFileAnswers = {std::nullopt};
    // The same closed dialog as in the test before, but yes to the question ends the set-up at
    // once: mode 2, and the play count stays at 0.
    host.YesNoAnswers = {ResultYes};
    EXPECT_FALSE(SetUpStage(g));
    EXPECT_EQ(g.GameMode, 2);
    EXPECT_EQ(g.Prog.PlayCount, 0) << "nothing is counted";
}

// ---- the single cards of the stages' shops

struct ShopCase {
    const char* What;
    std::int16_t Stage;
    std::int16_t Release; // the release stage of the expansion packs
    // Filled cells as (entry, shop) with the set their rare card comes from,
    // or the card itself when it is fixed.
    std::vector<std::tuple<int, int, int>> Rares;
    std::vector<std::tuple<int, int, std::int16_t>> Fixed;
};
// GoogleTest finds this by the type of its argument and prints the case's name instead of the
// bytes of the struct. It has to stay in the same namespace as ShopCase.
void PrintTo(const ShopCase& c, std::ostream* os) {
    *os << c.What;
}

class ShopStockTest : public StageFixture, public ::testing::WithParamInterface<ShopCase> {};

// The rare cards are drawn at random, so a cell is tested for belonging to its set and not for one
// number.
bool InRarePool(std::int16_t card, int set) {
    for (int slot = 0; slot < CardPoolSlots; ++slot)
        if (CardPool(slot, 2, set) == card)
            return true;
    return false;
}

TEST_P(ShopStockTest, FillsExactlyTheStagesShops) {
    const ShopCase& c = GetParam();
    g.Play.StageNo = c.Stage;
    g.Prog.Progress[ProgressSlot::PackRelease] = c.Release;
    // With 99 in each cell beforehand, a cell that was cleared can be told from one that was never
    // touched: unused cells of shops 1 to 4 must become 0, while column 0 must still hold 99.
    for (auto& entry : g.Play.ShopSingles)
        entry.fill(99); // whatever the last stage left
    FillStageShops(g);

    // Gathers the cells the case names, so that the loop at the end can demand 0 in the others of
    // shops 1 to 4.
    std::set<std::pair<int, int>> expected;
    for (const auto& [entry, shop, set] : c.Rares) {
        expected.insert({entry, shop});
        EXPECT_NE(g.Play.ShopSingles[entry][shop], 0) << entry << "," << shop;
        EXPECT_TRUE(InRarePool(g.Play.ShopSingles[entry][shop], set)) << entry << "," << shop;
    }
    for (const auto& [entry, shop, card] : c.Fixed) {
        expected.insert({entry, shop});
        EXPECT_EQ(g.Play.ShopSingles[entry][shop], card) << entry << "," << shop;
    }
    for (int entry = 0; entry < 8; ++entry) {
        EXPECT_EQ(g.Play.ShopSingles[entry][0], 99) << "the centre's column is not the stage's";
        for (int shop = 1; shop <= 4; ++shop)
            if (!expected.count({entry, shop}))
                EXPECT_EQ(g.Play.ShopSingles[entry][shop], 0) << entry << "," << shop;
    }
}

// Each set has two entries of its own: set 0 has 0 and 1, set 1 has 2 and 3, set 2 has 4 and 5.
// Set 1 comes in at release 1 and set 2 at release 3, so release 2 gives 3 shops x 2 sets x 2 = 12
// cells and release 6 gives 18.
std::vector<std::tuple<int, int, int>> TenSixteen(int release) {
    std::vector<std::tuple<int, int, int>> cells;
    for (int shop = 1; shop <= 3; ++shop)
        for (int set = 0; set < 3; ++set)
            if (set == 0 || (set == 1 && release > 0) || (set == 2 && release > 2))
                for (int k = 0; k < 2; ++k)
                    cells.emplace_back(set * 2 + k, shop, set);
    return cells;
}

std::vector<std::tuple<int, int, std::int16_t>> ShopTwoOfFifteen() {
    std::vector<std::tuple<int, int, std::int16_t>> cells;
    for (int entry = 0; entry < 8; ++entry)
        cells.emplace_back(entry, 2, Card::NormalDice);
    return cells;
}

// The cases lie on both sides of the steps: stage 7 at releases 0 and 1, stage 8 at 2 and 3. Stage
// 16 stays at release 2 because at 3 its entry 6 may hold a special card by chance, and the check
// for empty cells would then fail now and then.
INSTANTIATE_TEST_SUITE_P(
    Stages, ShopStockTest,
    ::testing::Values(
        ShopCase{"One", 1, 6, {}, {}}, ShopCase{"Five", 5, 6, {{0, 1, 0}}, {}},
        ShopCase{"Six", 6, 0, {{0, 1, 0}}, {}}, ShopCase{"SevenFirst", 7, 0, {{0, 1, 0}, {0, 2, 0}}, {}},
        ShopCase{"SevenLater", 7, 1, {{0, 1, 0}, {1, 1, 1}, {0, 2, 0}, {1, 2, 1}}, {}},
        ShopCase{"EightAtTwo",
                 8,
                 2,
                 {{0, 1, 0}, {1, 1, 1}, {0, 2, 0}, {1, 2, 1}, {0, 3, 0}, {1, 3, 1}, {0, 4, 0}, {1, 4, 1}},
                 {}},
        ShopCase{"EightAtThree",
                 8,
                 3,
                 {{0, 1, 0},
                  {1, 1, 1},
                  {2, 1, 2},
                  {0, 2, 0},
                  {1, 2, 1},
                  {2, 2, 2},
                  {0, 3, 0},
                  {1, 3, 1},
                  {2, 3, 2},
                  {0, 4, 0},
                  {1, 4, 1},
                  {2, 4, 2}},
                 {}},
        ShopCase{"TenFirst", 10, 0, TenSixteen(0), {}}, ShopCase{"TenLast", 10, 6, TenSixteen(6), {}},
        ShopCase{"SixteenAtTwo", 16, 2, TenSixteen(2), {}},
        ShopCase{"FifteenFirst", 15, 0, {}, ShopTwoOfFifteen()},
        ShopCase{"FifteenAtOne",
                 15,
                 1,
                 {},
                 [] {
                     // Shop 2 is the same at every release tried; the lambda, called on the spot,
                     // adds what release 1 brings to shop 1.
                     auto cells = ShopTwoOfFifteen();
                     cells.emplace_back(0, 1, Card::WantZero);
                     cells.emplace_back(1, 1, Card::BackToStart);
                     cells.emplace_back(2, 1, Card::AboutFace);
                     return cells;
                 }()},
        ShopCase{"FifteenAtThree", 15, 3, {}, [] {
                     auto cells = ShopTwoOfFifteen();
                     // The first three are those of release 1, in the same entries; release 3
                     // fills the other five.
                     const std::int16_t shop1[] = {
                         Card::WantZero,    Card::BackToStart, Card::AboutFace, Card::DiceMinusOneCursed,
                         Card::IrodoriDice, Card::OwnGrave,    Card::Headwind,  Card::FailedExperiment};
                     for (int entry = 0; entry < 8; ++entry)
                         cells.emplace_back(entry, 1, shop1[entry]);
                     return cells;
                 }()}));

TEST_F(StageFixture, TheDeepTowerShopsOfferOnlyCardsOnceGot) {
    g.Play.StageNo = 16;
    g.Prog.Progress[ProgressSlot::PackRelease] = 3;
    std::set<std::int16_t> offered;
    // What entry 6 offers is left to chance and may be nothing, so the cards of 200 fillings are
    // gathered. The comparison then asks both that no other card appears and that each expected
    // one turned up at least once.
    for (int run = 0; run < 200; ++run) {
        FillStageShops(g);
        for (int shop = 1; shop <= 3; ++shop)
            if (g.Play.ShopSingles[6][shop] != 0)
                offered.insert(g.Play.ShopSingles[6][shop]);
    }
    EXPECT_EQ(offered, (std::set<std::int16_t>{Card::Rapids})) << "急流 needs no earlier gift";

    g.Prog.SpecialCardGot[SpecialCardIndex(Card::Joker)] = true;
    g.Prog.SpecialCardGot[SpecialCardIndex(Card::DicePanic)] = true;
    std::set<std::int16_t> shop3;
    offered.clear();
    for (int run = 0; run < 200; ++run) {
        FillStageShops(g);
        for (int shop = 1; shop <= 2; ++shop)
            if (g.Play.ShopSingles[6][shop] != 0)
                offered.insert(g.Play.ShopSingles[6][shop]);
        // Shop 3 is gathered apart and with its empty fillings, since its choice is narrower: the
        // Joker or nothing, even when the other two shops offer three different cards.
        shop3.insert(g.Play.ShopSingles[6][3]);
    }
    EXPECT_EQ(offered, (std::set<std::int16_t>{Card::Joker, Card::Rapids, Card::DicePanic}));
    EXPECT_EQ(shop3, (std::set<std::int16_t>{0, Card::Joker}));
}

} // namespace
} // namespace kestrum
