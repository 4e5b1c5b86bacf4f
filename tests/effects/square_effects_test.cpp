/*
 * Puts the piece on a chosen square, runs CheckMasu and compares the game state with what the
 * scripted host recorded. LandOn lays a fresh row and sets the square under the piece, the test
 * adds state and queued answers, and CheckMasu follows the chain of squares from there. A square
 * that ran carries the turn number in Inst, which ties TurnNo to many checks. Tables of cases
 * reset the play state and the records between rows, and the reset has to come before LandOn,
 * which writes the piece's position into that state. FloorTest adds map files for squares that
 * change the floor.
 */
#include "effects/square_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/change_floor.h"
#include "board/laid_board.h"
#include "board/masu.h"
#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "cards/catalogue.h"
#include "effects/card_effects.h"
#include "effects/card_gifts.h"
#include "play/play_field.h"
#include "playerdata/progress_slots.h"
#include "shell/sound_numbers.h"

namespace kestrum {
namespace {

using namespace MasuKind;

// A stage in play on a board laid out on the spot (maps written to a fresh
// program folder where a floor change needs them).
class SquareTest : public test::BoardTest {
  protected:
    // The base set-up runs first and the values here are laid over it. The fixed seed makes a test
    // that does not choose its own draw repeat the same way.
    void SetUp() override {
        BoardTest::SetUp();
        LoadCards(g);
        g.Rng.Seed(12345);
        g.GameMode = 1;
        g.DebugMode = true; // the maps written here have no built-in check values
        g.PlayerName = "ゆう";
        g.Play.StageNo = 1;
        g.Play.TurnNo = 3;
        // True stands for the time after the dice roll, when effects are put off to the next turn.
        // Cases for a square reached by a card set it to false.
        g.Play.TurnEnding = true;
    }

    // One row of plain squares from column 1 to 20, the piece on column `at`,
    // walking right; the square at `at` becomes (kind, value).
    Masu& LandOn(std::int16_t kind, std::int16_t value, int at = 5) {
        // The whole board is laid anew, so other squares have to be set after this call. The
        // piece's row is 1 and a step goes one column to the right.
        test::LayBoard(g, {"[[[[[[[[[[[[[[[[[[[["});
        g.Play.KomaX = static_cast<std::int16_t>(at);
        g.Play.KomaY = 1;
        g.Play.StepDX = 1;
        Masu& s = g.Board[1][static_cast<std::size_t>(at)];
        s.SetMasu(kind, value);
        return s;
    }
    // The board is indexed by row and then by column, the reverse of the arguments. Row 1 is the
    // one LandOn fills.
    Masu& Square(int x, int y = 1) {
        return g.Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    }

    // Lists the cards from the bottom up and sets DeckTop to the index of the last one, or to -1
    // for an empty list. Slots above the top keep their old numbers, so a reader of the pile has
    // to stop at DeckTop.
    void DeckOf(std::initializer_list<std::int16_t> cards) {
        int i = 0;
        for (std::int16_t c : cards)
            g.Play.DeckPile[static_cast<std::size_t>(i++)] = c;
        g.Play.DeckTop = static_cast<std::int16_t>(i - 1);
    }
    // Fills the trash in the same way: three cards give a top of 2 and no card gives -1.
    void TrashOf(std::initializer_list<std::int16_t> cards) {
        int i = 0;
        for (std::int16_t c : cards)
            g.Play.TrashPile[static_cast<std::size_t>(i++)] = c;
        g.Play.TrashTop = static_cast<std::int16_t>(i - 1);
    }
    // Every text the message panel showed, in order.
    std::vector<std::string> PanelTexts() const {
        std::vector<std::string> texts;
        // The log has an entry for a new colour as well as for a new text, so a text equal to the
        // last one kept is skipped. Cleared panels are left out too, which means the same text
        // shown, cleared and shown again counts once.
        for (const auto& [id, look] : host.LabelLog)
            if (id.Name == "LabelMsg" && !look.Text.empty() && (texts.empty() || texts.back() != look.Text))
                texts.push_back(look.Text);
        return texts;
    }
    // Matches any part of any text the panel showed, so a case can name only the words that matter
    // to it.
    bool Showed(const std::string& text) const {
        for (const std::string& t : PanelTexts())
            if (t.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The sounds heard, without the footsteps of the walk and the cards
    // falling on the trash.
    std::vector<int> SquareSounds() const {
        std::vector<int> sounds;
        // The filter keeps the lists in the tables free of the length of a walk: moving 2 squares
        // or 10 gives the same sounds for the square itself.
        for (int n : host.Sounds)
            if (n != Sound::Go && n != Sound::Back && n != Sound::Trash)
                sounds.push_back(n);
        return sounds;
    }
    std::pair<int, int> Koma() const { return {g.Play.KomaX, g.Play.KomaY}; }

    // Seeds the generator so that its next draw of 0..n-1 is r.
    void NextDrawIs(int r, int n = 100) {
        // Tries seeds 1, 2, 3 and so on with a separate generator until one gives r first, then
        // puts that seed into the game. The same r and n give the same seed and so the same later
        // draws. Call it right before CheckMasu, since a draw in between would use up the chosen
        // one.
        for (std::uint64_t seed = 1; seed < 1000000; ++seed) {
            RandomSource probe;
            probe.Seed(seed);
            if (probe.Below(n) == r) {
                g.Rng.Seed(seed);
                return;
            }
        }
        FAIL() << "no seed draws " << r;
    }
    // Whether the card is in a pool of that class and one of the sets.
    static bool InPool(std::int16_t card, int rarity, int firstSet, int lastSet) {
        // Looks through the slots of each set from firstSet to lastSet, both included, for the
        // given class.
        for (int set = firstSet; set <= lastSet; ++set)
            for (int slot = 0; slot < CardPoolSlots; ++slot)
                if (CardPool(slot, rarity, set) == card)
                    return true;
        return false;
    }
};

// ---- the goal

TEST_F(SquareTest, TheGoalOfStageTwentyGivesTheTreasureBeforeThePrize) {
    LandOn(Goal, 0);
    g.Play.StageNo = 20;
    g.Play.Floor = 20;
    g.Play.TurnNo = 100;
    // With no cards in the stage's deck and the treasure at -1, not seen so far, the count of 1
    // further down can only come from this goal.
    g.DeckSize[3] = 0;
    g.Prog.HaveCount[Card::ElgizaTreasure] = -1;
    CheckMasu(g);
    EXPECT_EQ(g.GameMode, 2);
    EXPECT_EQ(g.Prog.HaveCount[Card::ElgizaTreasure], 1);
    const std::vector<std::string> panel = PanelTexts();
    EXPECT_NE(std::find(panel.begin(), panel.end(),
                        "よくぞここまでたどりついた\r\nその証として、我々の秘宝を授けよう"),
              panel.end());
    // The first entry of the log is the colour alone, before a text appears. Labels holds the last
    // look of the panel, which has to be white again.
    EXPECT_EQ(host.LabelLog.front().second.Back, (Color{160, 160, 0})) << "the panel turns olive first";
    EXPECT_EQ(host.Labels.at("LabelMsg").Back, (Color{255, 255, 255}));
    EXPECT_EQ(host.Waits.front().Units, 500);
    const auto gift =
        std::find(host.Log.begin(), host.Log.end(), "message: エルギーザの秘宝をゲットしました");
    const auto result = std::find_if(host.Log.begin(), host.Log.end(),
                                     [](const std::string& line) { return line.rfind("result: ", 0) == 0; });
    ASSERT_NE(gift, host.Log.end());
    ASSERT_NE(result, host.Log.end());
    // Both lines stand in one log kept in the order of the calls, so the smaller iterator is the
    // earlier event: the treasure is told before the result opens.
    EXPECT_LT(gift, result);
    ASSERT_EQ(host.Results.size(), 1u);
    EXPECT_EQ(host.Results[0].Total, " 13850円"); // 2000 + (500 - 100 - 5) x 30
    // This goal has no chorus, while the goal of stage 1 further down ends with it.
    EXPECT_TRUE(std::find(host.Sounds.begin(), host.Sounds.end(), Sound::Chorus1) == host.Sounds.end());
}

// ---- the chain of moving squares

TEST_F(SquareTest, ForwardOntoBackLeadsBackToTheFirstSquareAndStops) {
    // The two squares point at each other: 5 leads to 8 and 8 back to 5. The turn's mark on square
    // 5 ends the chain; without it the piece would go back and forth without end.
    LandOn(Forward, 3, 5);
    Square(8).SetMasu(Back, 3);
    CheckMasu(g);
    EXPECT_EQ(Koma(), std::make_pair(5, 1)) << "3 forward, then 3 back onto the square that already ran";
    // The last move is kept with its sign, and the 3 back came after the 3 forward.
    EXPECT_EQ(g.Play.LastMove, -3);
    EXPECT_EQ(SquareSounds(), (std::vector<int>{Sound::PickUp, Sound::Down1})) << "each square ran once";
    EXPECT_TRUE(Showed(" 3進む"));
    EXPECT_TRUE(Showed(" 3戻る"));
    EXPECT_EQ(Square(5).Inst, 3);
    EXPECT_EQ(Square(8).Inst, 3);
    EXPECT_EQ(host.Label({"LabelMsg"}), "") << "the panel is cleared after each instruction";
}

TEST_F(SquareTest, ASquareRunInAnEarlierTurnRunsAgain) {
    LandOn(Forward, 2, 5);
    Square(7).SetMasu(Forward, 3);
    // The turn is 3 here, so the mark 2 does not stop the square: the piece goes from 5 to 7 and
    // on to 10.
    Square(7).Inst = 2; // ran in the turn before
    CheckMasu(g);
    EXPECT_EQ(Koma(), std::make_pair(10, 1));
    EXPECT_EQ(g.Play.LastMove, 3);
}

TEST_F(SquareTest, PlainSquareDoesNothingButMarkTheTurn) {
    LandOn(Plain, 0);
    CheckMasu(g);
    EXPECT_EQ(Koma(), std::make_pair(5, 1));
    EXPECT_TRUE(host.Sounds.empty());
    EXPECT_TRUE(host.Messages.empty());
    // A square without an instruction is marked as well, with the turn number set in SetUp.
    EXPECT_EQ(Square(5).Inst, 3);
}

TEST_F(SquareTest, TheStartAnnouncesItself) {
    LandOn(Start, 0);
    CheckMasu(g);
    EXPECT_EQ(host.Sounds, std::vector<int>{Sound::ToStart});
    EXPECT_TRUE(Showed("ふりだし"));
}

TEST_F(SquareTest, ForwardOntoTheGoalClearsTheStage) {
    LandOn(Forward, 2, 5);
    Square(7).SetMasu(Goal, 0);
    // Turn 20 leaves a bonus: 30 - 20 - 5 = 5, times 5 is 25, and with the base of 100 the prize
    // is 125. Added to the 1000 owned it makes 1125.
    g.Play.TurnNo = 20;
    g.Prog.Money = 1000;
    CheckMasu(g);
    EXPECT_EQ(g.GameMode, 2);
    ASSERT_EQ(host.Results.size(), 1u);
    EXPECT_EQ(host.Results[0].Total, " 125円"); // 100 + (30 - 20 - 5) x 5
    EXPECT_EQ(g.Prog.Money, 1125);
    EXPECT_TRUE(g.Prog.StageCleared[1]);
    EXPECT_TRUE(Showed("あがり"));
    EXPECT_EQ(host.Sounds.back(), Sound::Chorus1);
    const test::LabelSeen& panel = host.Labels.at("LabelMsg");
    EXPECT_EQ(panel.Back, (Color{255, 255, 255})) << "the panel is white again";
}

// ---- every instruction as it runs unchanged

// A square landed on without any protection: what it shows first, the sounds
// of the square, and what it changes.
struct InstructionCase {
    const char* Name;
    std::int16_t Kind, Value;
    // Runs after the board is laid and before the square runs. It may be null when the reset state
    // is enough, and so may the check after it.
    std::function<void()> Before;
    std::function<void()> Check;
    std::string Shown; // a text of the panel ("" for none at all)
    std::vector<int> Sounds;
};

class InstructionTest : public SquareTest {
  protected:
    // Keeps one order for each row: lay the square, prepare the state, run it, check the state,
    // then the panel and the sounds. The square is always number 5 of row 1, so its mark can be
    // read there at the end.
    void Run(const InstructionCase& c) {
        SCOPED_TRACE(c.Name);
        LandOn(c.Kind, c.Value);
        if (c.Before)
            c.Before();
        CheckMasu(g);
        if (c.Check)
            c.Check();
        if (c.Shown.empty()) {
            // The front() in the message is evaluated only when the check fails, and then the list
            // has an entry.
            EXPECT_TRUE(PanelTexts().empty()) << PanelTexts().front();
        } else {
            EXPECT_TRUE(Showed(c.Shown)) << c.Shown;
        }
        EXPECT_EQ(SquareSounds(), c.Sounds);
        EXPECT_EQ(Square(5).Inst, 3);
    }
    // Copies the filled part of the pile, bottom first. DeckTop + 1 is the number of cards, so a
    // top of -1 gives an empty list.
    std::vector<std::int16_t> Deck() const {
        return {g.Play.DeckPile.begin(), g.Play.DeckPile.begin() + (g.Play.DeckTop + 1)};
    }
};

TEST_F(InstructionTest, EveryKindDoesWhatItSays) {
    // A value of 0 is not the same for each kind in these rows: for lucky it means two cards, for
    // SP plus 2 SP, and for SP minus the whole SP. SP is also kept within its range: 32766 + 2
    // stops at 32767, and 1 - 2 stops at 0.
    const std::vector<InstructionCase> cases = {
        {"gate", Gate, 3, nullptr, [this] { EXPECT_EQ(g.Play.SP, 0); }, "", {}},
        {"back to the start",
         ToStart,
         10,
         [this] {
             // The reset state knows no start, so the case sets it to column 1 and the piece has
             // to arrive there from column 5.
             g.Play.StartX = 1;
             g.Play.StartY = 1;
         },
         [this] { EXPECT_EQ(Koma(), std::make_pair(1, 1)); },
         "ふりだしに戻る",
         {Sound::Warp, Sound::ToStart}},
        {"lucky",
         Lucky,
         0,
         [this] {
             // Two cards come back for the value 0, so two answers are queued. The deck grows from
             // one card to three and the trash ends at -1, empty.
             DeckOf({Card::NormalDice});
             TrashOf({Card::Shield, Card::Express});
             host.PileClicks = {{0}, {0}};
         },
         [this] {
             EXPECT_EQ(g.Play.TrashTop, -1);
             EXPECT_EQ(Deck().size(), 3u);
             EXPECT_EQ(host.PilesShown.size(), 2u);
         },
         "ラッキー！　トラッシュから2枚選んで山札に戻す",
         {Sound::Fanfare1}},
        {"lucky, one card in the trash",
         Lucky,
         0,
         [this] {
             DeckOf({});
             TrashOf({Card::Shield});
             // One answer is enough, since the second pick is not offered once the trash is empty.
             host.PileClicks = {{0}};
         },
         [this] {
             EXPECT_EQ(Deck(), std::vector<std::int16_t>{Card::Shield});
             EXPECT_EQ(host.PilesShown.size(), 1u) << "an empty trash offers nothing more";
         },
         "ラッキー！",
         {Sound::Fanfare1}},
        {"lucky, empty trash",
         Lucky,
         0,
         [this] { TrashOf({}); },
         nullptr,
         "残念、トラッシュにカードが無い～",
         {Sound::Fanfare1, Sound::Down1}},
        {"trash the deck",
         TrashDeck,
         3,
         [this] {
             DeckOf({1, 2, 3, 4, 5});
         },
         [this] {
             // The three cards on top, 5, 4 and 3, are gone. A trash top of 2 means three cards.
             EXPECT_EQ(Deck(), (std::vector<std::int16_t>{1, 2}));
             EXPECT_EQ(g.Play.TrashTop, 2);
         },
         "山札から 3枚トラッシュ",
         {Sound::Bomb}},
        {"trash more than the deck holds",
         TrashDeck,
         5,
         [this] {
             // The panel names the square's 5 cards, but only the two that exist move, and the
             // deck stops at -1.
             DeckOf({1, 2});
         },
         [this] {
             EXPECT_EQ(g.Play.DeckTop, -1);
             EXPECT_EQ(g.Play.TrashTop, 1);
         },
         "山札から 5枚トラッシュ",
         {Sound::Bomb}},
        {"trash an empty deck",
         TrashDeck,
         2,
         [this] { DeckOf({}); },
         [this] { EXPECT_EQ(g.Play.TrashTop, -1); },
         "って、山札にカードが無かったりして(^^;",
         {Sound::Bomb, Sound::Chance}},
        {"SP plus",
         SpPlus,
         0,
         [this] { g.Play.SP = 3; },
         [this] { EXPECT_EQ(g.Play.SP, 5); },
         "SPに2ボーナス",
         {Sound::Piyo}},
        {"SP plus at the most SP",
         SpPlus,
         0,
         [this] { g.Play.SP = 32766; },
         [this] { EXPECT_EQ(g.Play.SP, 32767); },
         "SPに2ボーナス",
         {Sound::Piyo}},
        {"SP to nothing",
         SpMinus,
         0,
         [this] { g.Play.SP = 7; },
         [this] {
             EXPECT_EQ(g.Play.SP, 0);
             // Losing the whole SP also blocks a gain. The case from 0 below checks that a square
             // of value 2 sets no such block.
             EXPECT_TRUE(g.Play.NoSpGain);
         },
         "SPが0になるT_T",
         {Sound::Down2}},
        {"SP minus",
         SpMinus,
         2,
         [this] { g.Play.SP = 5; },
         [this] { EXPECT_EQ(g.Play.SP, 3); },
         "SPマイナス2",
         {Sound::Down2}},
        {"SP minus from 1",
         SpMinus,
         2,
         [this] { g.Play.SP = 1; },
         [this] { EXPECT_EQ(g.Play.SP, 0); },
         "SPマイナス2",
         {Sound::Down2}},
        {"SP minus from 0",
         SpMinus,
         2,
         nullptr,
         [this] {
             EXPECT_EQ(g.Play.SP, 0);
             EXPECT_FALSE(g.Play.NoSpGain);
         },
         "って、SPが無かったりして(^^;",
         {Sound::Down2, Sound::Chance}},
        {"seal",
         Seal,
         0,
         nullptr,
         [this] { EXPECT_EQ(g.Play.MagicSealTurns, 2); },
         "次のターン魔法カード＆強化魔法カードが使えない",
         {Sound::Down1}},
        {"mine",
         Mine,
         0,
         [this] {
             DeckOf({1, 2, 3});
         },
         [this] {
             // The mine trashes two cards, here 3 and 2, and is used up: its square turns plain.
             EXPECT_EQ(Deck(), std::vector<std::int16_t>{1});
             EXPECT_EQ(Square(5).Kind(), Plain);
             EXPECT_NE(std::find(host.BoardPaints.begin(), host.BoardPaints.end(), "masu 1 at 112,16"),
                       host.BoardPaints.end())
                 << "the square shows plain at once";
             // The pixel map keeps what was drawn last at a place. The plain square has to be
             // painted first and the piece over it, or the piece would vanish from the board.
             EXPECT_EQ((host.BoardPixels[{112, 16}]), "koma 1") << "with the piece on it";
         },
         "地雷が爆発した！",
         {Sound::Bomb}},
        {"pit",
         Pitfall,
         0,
         nullptr,
         [this] { EXPECT_TRUE(g.Play.InPit); },
         "脱出には移動量５が必要です。",
         {Sound::Down1}},
        {"pit while escaping",
         Pitfall,
         0,
         [this] { g.Play.PitEscape = true; },
         [this] { EXPECT_FALSE(g.Play.InPit); },
         "",
         {}},
        {"turntable",
         Turntable,
         0,
         nullptr,
         [this] { EXPECT_TRUE(g.Play.Confused); },
         "ゆうは混乱した。",
         {Sound::Down1}},
        {"about face",
         AboutFace,
         0,
         nullptr,
         [this] { EXPECT_EQ(g.Play.DiceRate, -1.0f); },
         "回れ右！　次のターンは逆方向に進みます。",
         {Sound::Down1}},
        {"caltrops",
         Caltrops,
         0,
         nullptr,
         [this] { EXPECT_EQ(g.Play.DiceRate, 0.5f); },
         "次のターンは移動量が半分になっちゃいます。",
         {Sound::Down1}},
        {"mystery with the quest at the CD",
         Mystery,
         0,
         [this] { g.Prog.Progress[ProgressSlot::GirlsQuest] = 2; },
         [this] { EXPECT_EQ(g.Prog.Progress[ProgressSlot::GirlsQuest], 3); },
         "なんと、vidirozのＣＤを見つけた！",
         {Sound::Fanfare5}},
        {"mystery",
         Mystery,
         0,
         [this] { g.Prog.Progress[ProgressSlot::GirlsQuest] = 3; },
         [this] { EXPECT_EQ(g.Prog.Progress[ProgressSlot::GirlsQuest], 3); },
         "なんにもありませんでした^^;",
         {Sound::Chance}},
        {"one more",
         OneMore,
         0,
         [this] { g.Play.LastMove = 2; },
         [this] {
             // Repeats the last move of 2, from 5 to 7. With a last move of -2 the same square
             // leads back to 3.
             EXPECT_EQ(Koma(), std::make_pair(7, 1));
             EXPECT_EQ(g.Play.LastMove, 2);
         },
         "今進んだ分（2マス）だけもう一度進む",
         {Sound::PickUp}},
        {"one more after a move back",
         OneMore,
         0,
         [this] { g.Play.LastMove = -2; },
         [this] { EXPECT_EQ(Koma(), std::make_pair(3, 1)); },
         "すなわち、 2戻る;_;",
         {Sound::Down1}},
        {"return",
         Return,
         0,
         [this] { g.Play.LastMove = 3; },
         [this] {
             // Undoes the last move of 3, from 5 to 2, and stores it as -3, so that a later square
             // which repeats or undoes a move knows its direction.
             EXPECT_EQ(Koma(), std::make_pair(2, 1));
             EXPECT_EQ(g.Play.LastMove, -3);
         },
         "今進んだ分（3マス）だけ戻る",
         {Sound::Down1}},
        {"return after a move back",
         Return,
         0,
         [this] { g.Play.LastMove = -2; },
         [this] {
             // Undoing a move back is a move forward: -2 turns into 2 and the piece goes from 5 to
             // 7.
             EXPECT_EQ(Koma(), std::make_pair(7, 1));
             EXPECT_EQ(g.Play.LastMove, 2);
         },
         "すなわち、 2進む^_^;",
         {Sound::PickUp}},
        {"dash board",
         DashBoard,
         0,
         nullptr,
         [this] { EXPECT_EQ(g.Play.DiceNum, 2); },
         "次の移動のサイコロが２個になった！",
         {Sound::Magic}},
        {"paranoia",
         ParanoiaMasu,
         0,
         nullptr,
         [this] {
             EXPECT_EQ(g.Play.DiceNum, 2);
             EXPECT_TRUE(g.Play.Confused);
         },
         "次の移動のサイコロが２個になったが、",
         {Sound::Magic}},
        {"happiness after the roll",
         HappyMasu,
         0,
         nullptr,
         [this] {
             // The square was reached by the roll, so the bonus waits for the next turn and the
             // present one is left alone.
             EXPECT_TRUE(g.Play.HappyNext);
             EXPECT_FALSE(g.Play.Happy);
         },
         "ラッキー！　次のターンは３歩ごとに１ＳＰ増えます(^Q^)",
         {Sound::Fanfare1}},
        {"happiness after a card",
         HappyMasu,
         0,
         [this] { g.Play.TurnEnding = false; },
         [this] {
             // With TurnEnding false there are still steps to come in this turn, so the bonus
             // starts at once and nothing is stored for the next.
             EXPECT_FALSE(g.Play.HappyNext);
             EXPECT_TRUE(g.Play.Happy);
         },
         "３歩ごとに１ＳＰ増えます",
         {Sound::Fanfare1}},
        {"misfortune after the roll",
         UnhappyMasu,
         0,
         nullptr,
         [this] {
             // Follows the same split as happiness: put off after the roll, at once after a card.
             EXPECT_TRUE(g.Play.UnhappyNext);
             EXPECT_FALSE(g.Play.Unhappy);
         },
         "悲惨！　次のターンは１歩ごとに１ＳＰ減ります＿|￣|○",
         {Sound::Down2}},
        {"misfortune after a card",
         UnhappyMasu,
         0,
         [this] { g.Play.TurnEnding = false; },
         [this] { EXPECT_TRUE(g.Play.Unhappy); },
         "悲惨！",
         {Sound::Down2}},
        {"a card square off stage 20",
         CardGet,
         0,
         [this] { DeckOf({}); },
         [this] { EXPECT_EQ(g.Play.DeckTop, -1); },
         "",
         {}},
    };
    for (const InstructionCase& c : cases) {
        // Play state, progress and records start anew for each row, so a dice rate or a stored
        // bonus from one row cannot decide the next. The turn has to be set again, because Run
        // compares the square's mark with 3.
        g.Play = PlayState{};
        g.Play.TurnNo = 3;
        g.Play.TurnEnding = true;
        g.Prog = ProgressRecord{};
        host.ClearRecords();
        Run(c);
    }
}

// ---- the protections

enum class Outcome { Ran, Ignored, Destroyed, Reversed };

// One row of the protection table: what protects the piece, the kind of square it meets, the
// question to expect and the outcome. An outcome of Ran covers both no protection and a question
// answered with no.
struct ProtectionCase {
    const char* Name;
    // The three values are copied into the play state as they are; 0 stands for no shield of that
    // kind, no turns left or no such dice.
    std::int16_t ShieldKind, ShieldTurns, DiceCard;
    std::int16_t Kind;
    std::string Asked;               // the caption of the question, "" for none
    std::int16_t Answer = ResultYes; // to the question
    Outcome Result;
};

TEST_F(SquareTest, ProtectionsIgnoreDestroyOrReverseTheInstruction) {
    // The rows also fix which protection comes first. The hyper shield is asked about before the
    // dice of destruction, and a no lets the square run with neither. A shield with turns left
    // wins over those dice too, and the square stays whole. A plain square brings no question, but
    // the dice of destruction still blow it up.
    const std::vector<ProtectionCase> cases = {
        {"no protection", 0, 0, Card::NormalDice, Forward, "", ResultYes, Outcome::Ran},
        {"hyper shield, ignored", 1, 1, 0, Forward, "ハイパーシールド", ResultYes, Outcome::Ignored},
        {"hyper shield, not ignored", 1, 1, 0, Forward, "ハイパーシールド", ResultNo, Outcome::Ran},
        {"hyper shield on a plain square", 1, 1, 0, Plain, "", ResultYes, Outcome::Ran},
        {"hyper shield over the dice of destruction", 1, 1, Card::DestructionDiceCursed, Forward,
         "ハイパーシールド", ResultNo, Outcome::Ran},
        {"a shield with turns left", 0, 2, 0, Forward, "", ResultYes, Outcome::Ignored},
        {"a shield with turns left over the dice of destruction", 0, 1, Card::DestructionDiceCursed, Forward,
         "", ResultYes, Outcome::Ignored},
        {"destroying shield", 2, 1, 0, Forward, "", ResultYes, Outcome::Destroyed},
        {"dice of destruction", 0, 0, Card::DestructionDiceCursed, Forward, "", ResultYes,
         Outcome::Destroyed},
        {"dice of destruction on a chest", 0, 0, Card::DestructionDiceCursed, Treasure, "", ResultYes,
         Outcome::Destroyed},
        {"dice of destruction on a gate", 0, 0, Card::DestructionDiceCursed, Gate, "", ResultYes,
         Outcome::Destroyed},
        {"dice of destruction on a plain square", 0, 0, Card::DestructionDiceCursed, Plain, "", ResultYes,
         Outcome::Destroyed},
        {"shield dice", 0, 0, Card::ShieldDice, Forward, "", ResultYes, Outcome::Ignored},
        {"sparkling dice, reversed", 0, 0, Card::SparklingDice, Forward, "スパークリングシールド", ResultYes,
         Outcome::Reversed},
        {"sparkling dice, not reversed", 0, 0, Card::SparklingDice, Forward, "スパークリングシールド",
         ResultNo, Outcome::Ran},
        {"sparkling dice on a plain square", 0, 0, Card::SparklingDice, Plain, "", ResultYes, Outcome::Ran},
        {"sparkling shield", 5, 1, 0, Forward, "スパークリングシールド", ResultYes, Outcome::Reversed},
    };
    for (const ProtectionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        g.Play = PlayState{};
        g.Play.TurnNo = 3;
        host.ClearRecords();
        // The value 2 tells the outcomes apart by column: forward ends on 7, reversed on 3, and
        // ignored or destroyed on 5.
        Masu& s = LandOn(c.Kind, 2);
        g.Play.ShieldKind = c.ShieldKind;
        g.Play.ShieldTurns = c.ShieldTurns;
        g.Play.DiceCard = c.DiceCard;
        // The progress is not reset in this loop, so the three things a chest can give are set to
        // zero for the sum checked below.
        g.Prog.Points = 0;
        g.Prog.Money = 0;
        g.Prog.FukuTickets = 0;
        // An answer is queued only where a question is expected. In the other rows the empty list
        // of messages shows that none was asked.
        if (!c.Asked.empty())
            host.YesNoAnswers = {c.Answer};
        CheckMasu(g);
        if (c.Asked.empty()) {
            EXPECT_TRUE(host.Messages.empty());
        } else {
            ASSERT_EQ(host.Messages.size(), 1u);
            EXPECT_EQ(host.Messages[0].Caption, c.Asked);
            EXPECT_EQ(host.Messages[0].Style, MsgQuestion + MsgYesNo);
            EXPECT_EQ(host.Messages[0].Text, c.Asked == "ハイパーシールド"
                                                 ? "このマスの指示を無視しますか？"
                                                 : "このマスの指示を反転しますか？");
        }
        EXPECT_EQ(s.Inst, 3) << "the square counts as run in this turn either way";
        // Only Forward can move the piece in this table; a row with another kind expects it to
        // stay on column 5.
        const int movedTo = c.Kind == Forward ? (c.Result == Outcome::Ran        ? 7
                                                 : c.Result == Outcome::Reversed ? 3
                                                                                 : 5)
                                              : 5;
        EXPECT_EQ(Koma(), std::make_pair(movedTo, 1));
        EXPECT_EQ(s.Kind(), c.Result == Outcome::Destroyed ? Plain : c.Kind);
        // A destroyed square gives the bang and nothing else: its own sound and text must not
        // come.
        if (c.Result == Outcome::Destroyed) {
            EXPECT_EQ(SquareSounds(), std::vector<int>{Sound::Bomb});
            EXPECT_TRUE(PanelTexts().empty());
        }
        if (c.Kind == Treasure) {
            EXPECT_EQ(g.Prog.Points + g.Prog.Money + g.Prog.FukuTickets, 0)
                << "no draw from a destroyed chest";
        }
        if (c.Result == Outcome::Ignored) {
            // Reads the unfiltered list, so a single footstep would fail it too.
            EXPECT_TRUE(host.Sounds.empty());
        }
    }
}

TEST_F(SquareTest, EveryInstructionIsIgnoredByTheShieldDiceAndDestroyedByTheDiceOfDestruction) {
    const std::set<std::int16_t> unprotected{Start, Goal, Warp, Secret, RoomTreasure};
    // Goes through the numbers of the kinds from Plain to Last, so a kind added within that range
    // is tested here without a new row. If it is not to be protected, it has to join the set
    // above.
    for (std::int16_t kind = Plain; kind <= MasuKind::Last; ++kind) {
        if (unprotected.count(kind) != 0)
            continue;
        SCOPED_TRACE("kind " + std::to_string(kind));
        for (std::int16_t dice : {Card::ShieldDice, Card::DestructionDiceCursed}) {
            g.Play = PlayState{};
            g.Play.TurnNo = 3;
            // SP, a last move and three cards in the deck give the squares something to change.
            // From zero, a loss of SP or a repeated move would leave no trace.
            g.Play.SP = 4;
            g.Play.LastMove = 2;
            g.Play.StageNo = 20; // where the card squares act
            g.Prog = ProgressRecord{};
            DeckOf({1, 2, 3});
            host.ClearRecords();
            Masu& s = LandOn(kind, 3);
            g.Play.DiceCard = dice;
            // Taken after LandOn and the dice are set, so a difference found later comes from
            // CheckMasu alone.
            const PlayState before = g.Play;
            CheckMasu(g);
            EXPECT_TRUE(host.Messages.empty());
            EXPECT_TRUE(PanelTexts().empty());
            EXPECT_EQ(Koma(), std::make_pair(5, 1));
            EXPECT_EQ(g.Play.SP, before.SP);
            EXPECT_EQ(g.Play.DeckTop, before.DeckTop);
            EXPECT_EQ(g.Play.DiceNum, before.DiceNum);
            EXPECT_EQ(g.Play.DiceRate, before.DiceRate);
            EXPECT_EQ(g.Prog.Points + g.Prog.Money + g.Prog.FukuTickets, 0);
            if (dice == Card::ShieldDice) {
                EXPECT_EQ(s.Kind(), kind);
                EXPECT_TRUE(host.Sounds.empty());
            } else {
                EXPECT_EQ(s.Kind(), Plain);
                // The whole list of sounds is compared, so one bang and no footstep is allowed,
                // even for a plain square that was destroyed.
                EXPECT_EQ(host.Sounds, std::vector<int>{Sound::Bomb});
            }
        }
    }
    // The start, the goal and the warps are never protected against.
    LandOn(Start, 0);
    g.Play.DiceCard = Card::ShieldDice;
    host.ClearRecords();
    CheckMasu(g);
    EXPECT_EQ(host.Sounds, std::vector<int>{Sound::ToStart});
}

// ---- reversal

struct ReversalCase {
    const char* Name;
    std::int16_t Kind, Value;
    // Runs after the answer to the shield's question is queued. It must add its own answers to the
    // piles and leave YesNoAnswers alone.
    std::function<void()> Before;
    std::function<void()> Check;
    std::string Shown; // "" when nothing runs
};

TEST_F(InstructionTest, AReversedSquareRunsTheOppositeInstruction) {
    // Many kinds form pairs that turn into each other: forward and back, lucky and trash, caltrops
    // and dash board, one more and return, happiness and misfortune. The last rows, about face,
    // chests and mystery, have no opposite and do nothing at all.
    const std::vector<ReversalCase> cases = {
        {"forward", Forward, 2, nullptr,
         [this] {
             // Two forward becomes two back, from 5 to 3, and the last move is stored with the new
             // sign.
             EXPECT_EQ(Koma(), std::make_pair(3, 1));
             EXPECT_EQ(g.Play.LastMove, -2);
         },
         " 2戻る"},
        {"back", Back, 2, nullptr, [this] { EXPECT_EQ(Koma(), std::make_pair(7, 1)); }, " 2進む"},
        {"back to the start of a map", ToStart, 10, nullptr,
         [this] { EXPECT_EQ(Koma(), std::make_pair(15, 1)); }, " 10進む"},
        {"lucky of value 0", Lucky, 0,
         [this] {
             DeckOf({1, 2});
         },
         [this] {
             // The value is taken as it stands: lucky gives two cards for 0, but its reverse
             // trashes 0 cards and says so.
             EXPECT_EQ(Deck().size(), 2u);
             EXPECT_EQ(g.Play.TrashTop, -1);
         },
         "山札から 0枚トラッシュ"},
        {"trash the deck", TrashDeck, 2,
         [this] {
             DeckOf({1, 2});
             TrashOf({Card::Shield, Card::Express, Card::Return});
             host.PileClicks = {{0}, {0}};
         },
         [this] {
             // Two of the three trashed cards come back: 2 + 2 = 4 in the deck and one left in the
             // trash, whose top is then 0.
             EXPECT_EQ(Deck().size(), 4u);
             EXPECT_EQ(g.Play.TrashTop, 0);
         },
         "ラッキー！　トラッシュから2枚選んで山札に戻す"},
        {"SP plus", SpPlus, 2, [this] { g.Play.SP = 5; }, [this] { EXPECT_EQ(g.Play.SP, 3); }, "SPマイナス2"},
        {"SP minus", SpMinus, 2, [this] { g.Play.SP = 5; }, [this] { EXPECT_EQ(g.Play.SP, 7); },
         "SPに2ボーナス"},
        {"seal", Seal, 0, [this] { g.Play.SweetsTurns = 1; },
         [this] {
             // Two turns are added to the one already there, so the effect is extended and not set
             // anew.
             EXPECT_EQ(g.Play.SweetsTurns, 3);
             EXPECT_EQ(g.Play.MagicSealTurns, 0);
         },
         "次のターン、マイナスの特殊状態が解除されます。"},
        {"mine", Mine, 0,
         [this] {
             DeckOf({1, 2, 3});
         },
         [this] {
             EXPECT_EQ(Deck().size(), 3u) << "nothing explodes";
             // The mine is gone without a bang. This is the one kind whose square changes when
             // reversed, which is why the loop leaves it out of its last check.
             EXPECT_EQ(Square(5).Kind(), Plain);
         },
         "地雷を除去した！"},
        {"pit after the roll", Pitfall, 0, [this] { g.Play.InPit = true; },
         [this] {
             // The reversed pit frees a piece that is in one and gives the escape for the next
             // turn, since the roll is over.
             EXPECT_FALSE(g.Play.InPit);
             EXPECT_TRUE(g.Play.PitEscapeNext);
             EXPECT_FALSE(g.Play.PitEscape);
         },
         "穴抜け状態になった！"},
        {"pit after a card", Pitfall, 0, [this] { g.Play.TurnEnding = false; },
         [this] {
             // After a card the turn goes on, so the escape holds at once and nothing is stored
             // for the next one.
             EXPECT_TRUE(g.Play.PitEscape);
             EXPECT_FALSE(g.Play.PitEscapeNext);
         },
         "穴抜け状態になった！"},
        {"turntable", Turntable, 0, nullptr,
         [this] {
             EXPECT_TRUE(g.Play.TurnAroundAsk);
             EXPECT_FALSE(g.Play.Confused);
         },
         "次のターン、逆方向に進むことができます。"},
        {"caltrops", Caltrops, 0, nullptr,
         [this] {
             // Caltrops act like the dash board, with two dice, and the rate must stay at 1 so
             // that the move is not halved as well.
             EXPECT_EQ(g.Play.DiceNum, 2);
             EXPECT_EQ(g.Play.DiceRate, 1.0f);
         },
         "ダッシュボードに乗った。"},
        {"dash board", DashBoard, 0, nullptr,
         [this] {
             // The other way round: the move is halved and the number of dice stays at one.
             EXPECT_EQ(g.Play.DiceRate, 0.5f);
             EXPECT_EQ(g.Play.DiceNum, 1);
         },
         "まきびしを踏んでしまった。"},
        {"gate", Gate, 7, [this] { g.Play.SP = 1; }, [this] { EXPECT_EQ(g.Play.SP, 8); }, "SPが7ふえた！"},
        {"one more", OneMore, 0, [this] { g.Play.LastMove = 3; },
         [this] { EXPECT_EQ(Koma(), std::make_pair(2, 1)); }, "今進んだ分（3マス）だけ戻る"},
        {"return", Return, 0, [this] { g.Play.LastMove = 3; },
         [this] { EXPECT_EQ(Koma(), std::make_pair(8, 1)); }, "今進んだ分（3マス）だけもう一度進む"},
        {"paranoia", ParanoiaMasu, 0, nullptr,
         [this] {
             // Both halves of the square are swapped: two dice become half the move, and the
             // confusion becomes a choice to turn around.
             EXPECT_EQ(g.Play.DiceRate, 0.5f);
             EXPECT_TRUE(g.Play.TurnAroundAsk);
             EXPECT_EQ(g.Play.DiceNum, 1);
             EXPECT_FALSE(g.Play.Confused);
         },
         "次のターン、移動量が半分になりますが逆方向に進むことができます。"},
        {"happiness", HappyMasu, 0, nullptr,
         [this] {
             EXPECT_TRUE(g.Play.UnhappyNext);
             EXPECT_FALSE(g.Play.HappyNext);
         },
         "悲惨！"},
        {"misfortune", UnhappyMasu, 0, nullptr,
         [this] {
             EXPECT_TRUE(g.Play.HappyNext);
             EXPECT_FALSE(g.Play.UnhappyNext);
         },
         "ラッキー！　次のターンは３歩ごとに１ＳＰ増えます(^Q^)"},
        {"about face", AboutFace, 0, nullptr, [this] { EXPECT_EQ(g.Play.DiceRate, 1.0f); }, ""},
        {"chest", Treasure, 0, nullptr,
         [this] { EXPECT_EQ(g.Prog.Points + g.Prog.Money + g.Prog.FukuTickets, 0); }, ""},
        {"big chest", BigTreasure, 0, nullptr, [this] { EXPECT_EQ(g.Prog.Points + g.Prog.Money, 0); }, ""},
        {"mystery", Mystery, 0, [this] { g.Prog.Progress[ProgressSlot::GirlsQuest] = 2; },
         [this] { EXPECT_EQ(g.Prog.Progress[ProgressSlot::GirlsQuest], 2); }, ""},
    };
    for (const ReversalCase& c : cases) {
        SCOPED_TRACE(c.Name);
        g.Play = PlayState{};
        g.Play.TurnNo = 3;
        g.Play.TurnEnding = true;
        // The sparkling shield is the kind that offers a reversal. The yes queued below answers
        // its question in each row.
        g.Play.ShieldKind = 5;
        g.Prog = ProgressRecord{};
        host.ClearRecords();
        Masu& s = LandOn(c.Kind, c.Value);
        host.YesNoAnswers = {ResultYes};
        if (c.Before)
            c.Before();
        CheckMasu(g);
        c.Check();
        // An empty text stands for a square without an opposite: no panel and no sound of the
        // square may come, though the question was answered with yes.
        if (c.Shown.empty()) {
            EXPECT_TRUE(PanelTexts().empty());
            EXPECT_TRUE(SquareSounds().empty());
        } else {
            EXPECT_TRUE(Showed(c.Shown)) << c.Shown;
        }
        if (c.Kind != Mine) {
            EXPECT_EQ(s.Kind(), c.Kind) << "the square keeps its kind";
        }
    }
}

// ---- chests

struct ChestCase {
    std::int16_t Kind;
    // The first draw from 0 to 99, which NextDrawIs arranges.
    int Roll;
    std::string Line; // the second line of the panel
    int Points, Yen, Tickets;
};

TEST_F(SquareTest, ChestsGiveByTheirRoll) {
    // The rows stand at the ends of the bands, where a wrong comparison would show: 49 still gives
    // points and 50 gives yen. In the big chest 0 gives 1 point and 29 gives 30, while 30 gives 60
    // yen and 59 gives 118, twice the roll.
    const std::vector<ChestCase> cases = {
        {Treasure, 0, "しかし、宝箱はからっぽだった。", 0, 0, 0},
        {Treasure, 9, "しかし、宝箱はからっぽだった。", 0, 0, 0},
        {Treasure, 10, "ゆうは 1ポイントを手に入れた！", 1, 0, 0},
        {Treasure, 49, "ゆうは 4ポイントを手に入れた！", 4, 0, 0},
        {Treasure, 50, "ゆうは 5円を手に入れた！", 0, 5, 0},
        {Treasure, 89, "ゆうは 20円を手に入れた！", 0, 20, 0},
        {Treasure, 90, "ゆうは福引券を手に入れた！", 0, 0, 1},
        {Treasure, 99, "ゆうは福引券を手に入れた！", 0, 0, 1},
        {BigTreasure, 0, "ゆうは 1ポイントを手に入れた！", 1, 0, 0},
        {BigTreasure, 29, "ゆうは 30ポイントを手に入れた！", 30, 0, 0},
        {BigTreasure, 30, "ゆうは 60円を手に入れた！", 0, 60, 0},
        {BigTreasure, 59, "ゆうは 118円を手に入れた！", 0, 118, 0},
        {BigTreasure, 60, "ゆうは福引券を手に入れた！", 0, 0, 1},
        {BigTreasure, 63, "ゆうは福引券を手に入れた！", 0, 0, 1},
        {BigTreasure, 64, "ゆうは福引券を 1枚手に入れた！", 0, 0, 1},
        {BigTreasure, 66, "ゆうは福引券を 1枚手に入れた！", 0, 0, 1},
        {BigTreasure, 67, "ゆうは福引券を 2枚手に入れた！", 0, 0, 2},
        {BigTreasure, 69, "ゆうは福引券を 2枚手に入れた！", 0, 0, 2},
    };
    for (const ChestCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Kind) + " roll " + std::to_string(c.Roll));
        g.Prog = ProgressRecord{};
        // The amounts start above zero, so a gift that replaced the old amount instead of adding
        // to it would fail: 1000 yen and a gift of 118 must give 1118.
        g.Prog.Money = 1000;
        g.Prog.Points = 10;
        g.Prog.FukuTickets = 3;
        host.ClearRecords();
        LandOn(c.Kind, 0);
        // Comes after the board is laid and right before the square runs, so the roll is the first
        // number the chest draws.
        NextDrawIs(c.Roll);
        CheckMasu(g);
        ASSERT_FALSE(PanelTexts().empty());
        EXPECT_EQ(PanelTexts().back(), "宝箱だ！\r\n" + c.Line);
        EXPECT_EQ(g.Prog.Points, 10 + c.Points);
        EXPECT_EQ(g.Prog.Money, 1000 + c.Yen);
        EXPECT_EQ(g.Prog.FukuTickets, 3 + c.Tickets);
        // An empty chest has no points, yen or tickets, and it is told by the sad sound instead of
        // the pick-up.
        const bool empty = c.Points + c.Yen + c.Tickets == 0;
        EXPECT_EQ(SquareSounds(), (std::vector<int>{Sound::Piyo, empty ? Sound::Down1 : Sound::PickUp}));
    }
}

TEST_F(SquareTest, ABigChestsCardComesFromTheClassTheRollAndReleaseAllow) {
    struct Case {
        int Roll, Release, Rarity;
    };
    // From 85 on a rarer class opens only with a high enough release. A roll of 85 gives class 0
    // at release 0 and class 1 at release 1; a roll of 95 gives class 1 at release 2 and class 2
    // at release 3.
    for (const Case& c : {Case{70, 3, 0}, Case{84, 3, 0}, Case{85, 0, 0}, Case{85, 1, 1}, Case{94, 3, 1},
                          Case{95, 2, 1}, Case{95, 3, 2}, Case{99, 6, 2}}) {
        SCOPED_TRACE("roll " + std::to_string(c.Roll) + " release " + std::to_string(c.Release));
        g.Prog = ProgressRecord{};
        // With each count at -1, the card that was drawn is the one whose count has changed, which
        // is how the loop below finds it.
        g.Prog.HaveCount.fill(-1);
        g.Prog.Progress[ProgressSlot::PackRelease] = static_cast<std::int16_t>(c.Release);
        host.ClearRecords();
        host.CardInfosShown.clear();
        LandOn(BigTreasure, 0);
        NextDrawIs(c.Roll);
        CheckMasu(g);
        std::int16_t card = 0;
        for (std::int16_t n = 1; n <= LastCardNo; ++n)
            if (g.Prog.HaveCount[static_cast<std::size_t>(n)] != -1)
                card = n;
        ASSERT_NE(card, 0) << "a card was gained";
        EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(card)], 1) << "a new card is owned once";
        EXPECT_TRUE(InPool(card, c.Rarity, 0, 1)) << g.Cards[static_cast<std::size_t>(card)].Name;
        EXPECT_EQ(PanelTexts().back(),
                  "宝箱だ！\r\nゆうは" + g.Cards[static_cast<std::size_t>(card)].Name + "を手に入れた！");
        // A card never seen before is shown, as it is now owned.
        ASSERT_EQ(host.CardInfosShown.size(), 1u);
        EXPECT_EQ(host.CardInfosShown[0].Name, g.Cards[static_cast<std::size_t>(card)].Name);
        EXPECT_EQ(host.CardInfosShown[0].Have, " 1");
        // The same card again is one more copy, and not shown again.
        host.ClearRecords();
        host.CardInfosShown.clear();
        // The progress is kept from the first chest, so the card is known now. Its count goes from
        // 1 to 2, and the window for new cards stays shut.
        LandOn(BigTreasure, 0);
        NextDrawIs(c.Roll); // the same seed draws the same card
        CheckMasu(g);
        EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(card)], 2);
        EXPECT_TRUE(host.CardInfosShown.empty());
    }
}

// ---- the card squares of stage 20

TEST_F(SquareTest, CardSquaresOfStageTwentyDrawByFloorAndRoll) {
    struct Case {
        std::int16_t Kind, Floor;
        int Roll;
        int Rarity, FirstSet, LastSet; // rarity -1: the folder card itself
    };
    // The rows test the edges of the floor and roll ranges. Up to floor 10 a roll of 7 still gives
    // the folder card and 8 does not; on floor 11 even 0 gives a normal one. From floor 21 on, the
    // side rooms draw from sets 5 to 7.
    const std::vector<Case> cases = {
        {CardGet, 1, 0, -1, 0, 0},     {CardGet, 10, 7, -1, 0, 0},    {CardGet, 5, 8, 0, 0, 2},
        {CardGet, 5, 29, 0, 0, 2},     {CardGet, 5, 30, 1, 0, 2},     {CardGet, 5, 59, 2, 0, 2},
        {CardGet, 5, 60, 0, 3, 3},     {CardGet, 5, 78, 1, 3, 3},     {CardGet, 5, 99, 2, 3, 3},
        {CardGet, 11, 0, 0, 0, 2},     {CardGet, 11, 26, 0, 0, 2},    {CardGet, 15, 27, 1, 0, 2},
        {CardGet, 20, 59, 2, 0, 2},    {CardGet, 20, 60, 0, 4, 4},    {CardGet, 20, 91, 1, 4, 4},
        {CardGet, 20, 92, 2, 3, 3},    {CardGet, 20, 96, 2, 4, 4},    {CardGet, 21, 44, 0, 5, 7},
        {CardGet, 22, 45, 1, 5, 7},    {CardGet, 23, 80, 2, 5, 7},    {NiceCardGet, 3, 0, 2, 0, 4},
        {NiceCardGet, 20, 0, 2, 0, 4}, {NiceCardGet, 21, 0, 2, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.Kind) + " floor " + std::to_string(c.Floor) + " roll " +
                     std::to_string(c.Roll));
        host.ClearRecords();
        LandOn(c.Kind, 0);
        g.Play.StageNo = 20;
        g.Play.Floor = c.Floor;
        g.Play.DungeonDeckMax = 60;
        // Ten cards in the stage's deck put the new one in place 10, and the limit of 60 leaves
        // room for it.
        g.DeckSize[3] = 10;
        DeckOf({1, 1});
        // A nice card square draws no roll: the draws are its slot and set.
        for (int tries = 0; tries < 8; ++tries) {
            if (c.Kind == CardGet)
                NextDrawIs(c.Roll);
            else
                g.Rng.Seed(static_cast<std::uint64_t>(100 + tries));
            CheckMasu(g);
            ASSERT_EQ(g.Play.DeckTop, 2) << "the card is on top of the deck";
            const std::int16_t card = g.Play.DeckPile[2];
            if (c.Rarity < 0) {
                EXPECT_EQ(card, Card::FolderPlusOne);
            } else {
                EXPECT_TRUE(InPool(card, c.Rarity, c.FirstSet, c.LastSet)) << card;
            }
            EXPECT_EQ(g.Play.PlayDeckList[10], card) << "and in the growing deck";
            EXPECT_TRUE(Showed(g.Cards[static_cast<std::size_t>(card)].Name + "を拾った！"));
            EXPECT_EQ(SquareSounds(), std::vector<int>{Sound::PickUp});
            if (c.Kind == CardGet)
                break;
            // Piles and deck size go back to where they were, so the next card lands in the same
            // two places. The turn moves on, which makes the square's mark one of an earlier turn.
            host.ClearRecords();
            DeckOf({1, 1});
            g.DeckSize[3] = 10;
            g.Play.TurnNo++;
        }
    }
}

// ---- shops

TEST_F(SquareTest, TheSnackSellerSellsASecretCardForFiftyYen) {
    LandOn(Shop, 8);
    g.Prog.Money = 100;
    g.Play.SP = 1;
    // One yes buys the snack: 50 yen go, 2 SP come, and the boxes follow in order with the offer,
    // the thanks, the announcement and the secret text.
    host.YesNoAnswers = {ResultYes};
    CheckMasu(g);
    EXPECT_EQ(g.Prog.Money, 50);
    EXPECT_EQ(g.Play.SP, 3);
    ASSERT_EQ(host.Messages.size(), 4u);
    EXPECT_EQ(host.Messages[0].Text,
              "店主「Kestrumスナックはいらんかね？\r\nKestrumの秘密カード入り！　値段は50円だよ」");
    EXPECT_EQ(host.Messages[0].Caption, "ショップ");
    EXPECT_EQ(host.Messages[1].Text, "店主「まいどありぃ」");
    EXPECT_EQ(host.Messages[2].Text, "Kestrumの秘密カードには、こう書かれていた。");
    int found = 0;
    // The number of the card is drawn at random, so the test looks for the one marked as found and
    // compares the last box with its text. The count at the end shows that no second card was
    // marked.
    for (int n = 1; n <= SecretCardCount; ++n)
        if (g.Prog.SecretFound[static_cast<std::size_t>(n)] == 1) {
            ++found;
            EXPECT_EQ(host.Messages[3].Text, SecretTexts()[static_cast<std::size_t>(n)]);
            EXPECT_EQ(host.Messages[3].Caption, "Kestrumの秘密カード No." + std::to_string(n));
        }
    EXPECT_EQ(found, 1);
    // An odd value means that the lowest bit is set; other unlocks in the same number do not
    // matter here.
    EXPECT_EQ(g.Prog.Progress[ProgressSlot::Unlocks] % 2, 1) << "the secret-card menu is unlocked";

    host.ClearRecords();
    // One yen short of the price. The seller is called again on the same square in the same turn,
    // and a yes now brings only a refusal: money and SP stay as they were.
    g.Prog.Money = 49;
    host.YesNoAnswers = {ResultYes};
    CheckMasu(g);
    EXPECT_EQ(g.Prog.Money, 49);
    EXPECT_EQ(g.Play.SP, 3);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[1].Text, "店主「なんだ、お金が足りないじゃないか」");

    host.ClearRecords();
    // After a no the offer is the only box, even with enough money.
    g.Prog.Money = 100;
    host.YesNoAnswers = {ResultNo};
    CheckMasu(g);
    EXPECT_EQ(g.Prog.Money, 100);
    EXPECT_EQ(host.Messages.size(), 1u);
}

TEST_F(SquareTest, TheBlackMarketHagglesDownToTheUnitThePlayerCanPay) {
    struct Case {
        std::int32_t Money;
        // The position of the yes among the offers is also the index of its message, since the
        // first price is message 0.
        int YesAt; // 0 the first price, 1..16 the units in order; -1 every offer refused
        std::int32_t MoneyAfter;
        std::string Last;
    };
    const std::string poor = "変な店主「お客さん、お金足りないネ」";
    const std::string bye = "変な店主「また来るネ」";
    // The rows sit on both sides of a price. Unit 16 is ten thousand yen, so 10000 pays and leaves
    // 0 while 9999 is refused. Unit 15 is a hundred million. From unit 14 up the price is beyond
    // what a 32-bit amount can hold, so a yes there ends in the refusal.
    const std::vector<Case> cases = {
        {20000, 16, 10000, bye},
        {10000, 16, 0, bye},
        {9999, 16, 9999, poor},
        {100000000, 15, 0, bye},
        {99999999, 15, 99999999, poor},
        {500000000, 0, 500000000, poor},
        {500000000, 3, 500000000, poor},
        {500000000, 14, 500000000, poor}, // 兆
        {50000, -1, 50000, "変な店主「さすがにこれ以上は安くできないネ」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Money) + " yes at " + std::to_string(c.YesAt));
        host.ClearRecords();
        LandOn(Shop, 9);
        g.Prog.Money = c.Money;
        g.Prog.HaveCount[Card::BlackLotus] = 0;
        host.YesNoAnswers.clear();
        // Queues a no for each offer before the accepted one, then the yes. For -1 the loop does
        // not break and 17 refusals are queued, one for the first price and 16 for the units.
        for (int i = 0; i <= 16; ++i) {
            host.YesNoAnswers.push_back(i == c.YesAt ? ResultYes : ResultNo);
            if (i == c.YesAt)
                break;
        }
        CheckMasu(g);
        EXPECT_TRUE(host.YesNoAnswers.empty()) << "every offer up to the answer was made";
        EXPECT_EQ(g.Prog.Money, c.MoneyAfter);
        // The farewell is spoken after a sale, so the text tells whether the card must have been
        // gained.
        EXPECT_EQ(g.Prog.HaveCount[Card::BlackLotus], c.Last == bye ? 1 : 0);
        EXPECT_EQ(host.Messages.back().Text, c.Last);
        EXPECT_EQ(host.Messages.back().Caption, "闇屋");
    }
    // The offers in order.
    ASSERT_GE(host.Messages.size(), 17u);
    EXPECT_EQ(host.Messages[1].Text, "変な店主「しかたないネ。それなら、１不可思議円にまけるネ。」");
    EXPECT_EQ(host.Messages[11].Text, "変な店主「しかたないネ。それなら、１禾予円にまけるネ。」");
    EXPECT_EQ(host.Messages[16].Text, "変な店主「しかたないネ。それなら、１万円にまけるネ。」");
}

TEST_F(SquareTest, AShopSquareOpensItsStockOrIsSoldOut) {
    // Gives shop 2 one card to sell. The stock is set before the square runs, since a shop with
    // nothing in stock is reported as sold out.
    g.Play.ShopSingles[0][2] = Card::Shield;
    LandOn(Shop, 2);
    host.ShopAnswers = {ShopAnswer{}};
    CheckMasu(g);
    ASSERT_EQ(host.ShopsShown.size(), 1u) << "the stage's shop 2 opens";
    EXPECT_TRUE(host.Messages.empty());
    // None of these numbers has a stock here, and the far ones must end in the same box and not in
    // a read outside the shops.
    for (std::int16_t v : {0, 5, 7, 10, 35, 999}) {
        SCOPED_TRACE(v);
        host.ClearRecords();
        LandOn(Shop, v);
        CheckMasu(g);
        ASSERT_EQ(host.Messages.size(), 1u) << "a shop number without a stock sells nothing";
        EXPECT_EQ(host.Messages[0].Text, "店主「残念、商品全部売り切れだよ」");
        EXPECT_EQ(host.Messages[0].Style, MsgInformation);
        EXPECT_EQ(host.Messages[0].Caption, "ショップ");
    }
}

// ---- warps, stairs, the hidden door and the side rooms

class FloorTest : public SquareTest {
  protected:
    // A floor map with its start at (2, 2), a few squares after it and a goal.
    void WriteFloor(const std::string& name) {
        test::MapBuilder m;
        // The start is at (2, 2), a place LandOn does not use, so a piece found there was put down
        // on a loaded floor.
        m.Cell(2, 2, "S1").Cell(3, 2, "+1").Cell(4, 2, "+2").Cell(5, 2, "@ ").Cell(6, 2, "G1").Line("*END");
        Write(name, m);
    }
    // The message boxes but the map checks' own (developer mode shows them).
    std::vector<test::MessageSeen> Said() const {
        std::vector<test::MessageSeen> said;
        // A prefix test: rfind from position 0 can only match at the start, so a caption with the
        // word further on is kept.
        for (const test::MessageSeen& m : host.Messages)
            if (m.Caption.rfind("MapCheck", 0) != 0)
                said.push_back(m);
        return said;
    }
    // Every map of a tower group: 16_<group><first..last>.
    void WriteGroup(int group, int first, int last) {
        // Writes one map for each number from first to last, such as 16_31.map to 16_36.map for
        // group 3. Both towers read these names, whatever the stage number.
        for (int n = first; n <= last; ++n)
            WriteFloor("16_" + std::to_string(group) + std::to_string(n) + ".map");
    }
    // The piece on a stairs square (a warp to the next floor) of the given value.
    Masu& OnStairs(std::int16_t stage, std::int16_t floor, std::int16_t value) {
        // The warp's target is the mark for a climb and no floor number, so the floor reached
        // depends on the stage, the present floor and the value.
        Masu& s = LandOn(Warp, value);
        s.WarpM = ClimbFloor;
        g.Play.StageNo = stage;
        g.Play.Floor = floor;
        return s;
    }
};

TEST_F(FloorTest, AWarpOnTheSameBoardPutsThePieceDownWithoutRunningTheSquare) {
    Masu& s = LandOn(Warp, 1);
    s.WarpM = 0;
    s.WarpX = 15;
    s.WarpY = 1;
    // A trap for a wrong chain: if the square at the far end ran, the piece would end on 17.
    Square(15).SetMasu(Forward, 2);
    g.Play.InPit = true;
    CheckMasu(g);
    EXPECT_EQ(Koma(), std::make_pair(15, 1));
    EXPECT_FALSE(g.Play.InPit);
    EXPECT_EQ(Square(15).Inst, 0) << "the square warped to does not run";
    EXPECT_TRUE(Showed("ゆうはワープした。"));
    EXPECT_EQ(SquareSounds(), std::vector<int>{Sound::Warp});
}

TEST_F(FloorTest, BackToTheStartFromFloorTwoLandsOnTheStartOfFloorOne) {
    // The two floors have their starts at different places, (2, 2) and (10, 5), so the final
    // position tells which map's start was used.
    test::MapBuilder first;
    first.Cell(2, 2, "S1").Cell(3, 2, "+1").Cell(4, 2, "G1").Line("*END");
    Write("8.map", first);
    test::MapBuilder second;
    second.Cell(10, 5, "S1").Cell(11, 5, "+1").Cell(12, 5, "@ ").Cell(13, 5, "G1").Line("*END");
    Write("8_2.map", second);
    g.Play.StageNo = 8;
    g.Play.Floor = 2;
    g.Play.MapBase = (Dir / "map" / "8").string();
    // Loads floor 2 by hand so that the piece can stand on its square back to the start. The base
    // name has no ending; floor 1 adds only .map and floor 2 adds _2.map.
    ASSERT_EQ(LoadMap(g, g.Play.MapBase + "_2.map"), MapLoad::Loaded);
    g.Play.KomaX = 12;
    g.Play.KomaY = 5;
    ASSERT_EQ(Square(12, 5).Kind(), ToStart);
    CheckMasu(g);
    EXPECT_EQ(g.Play.Floor, 1);
    EXPECT_EQ(Koma(), std::make_pair(2, 2)) << "the start of the floor loaded, not that of the floor left";
    EXPECT_EQ(Square(2, 2).Kind(), Start);
    EXPECT_EQ(SquareSounds(), (std::vector<int>{Sound::Warp, Sound::ToStart}));
}

TEST_F(FloorTest, AWarpToAnotherFloorLandsOnItsDestinationThere) {
    test::MapBuilder first;
    first.Cell(2, 2, "S1").Cell(3, 2, "W1").Cell(4, 2, "G1").Line("*WARP,3,2,4,2").Line("*END");
    Write("8.map", first);
    test::MapBuilder second;
    second.Cell(10, 5, "S1").Cell(11, 5, "+1").Cell(12, 5, "G1").Line("*END");
    Write("8_2.map", second);
    g.Play.StageNo = 8;
    g.Play.Floor = 1;
    g.Play.MapBase = (Dir / "map" / "8").string();
    ASSERT_EQ(LoadMap(g, g.Play.MapBase + ".map"), MapLoad::Loaded);
    Masu& warp = Square(3, 2);
    // Turns the warp read from the map, which leads to (4, 2) on the same floor, into one to floor
    // 2. The target is changed on the loaded board only.
    warp.WarpM = 2;
    warp.WarpX = 11;
    warp.WarpY = 5;
    g.Play.KomaX = 3;
    g.Play.KomaY = 2;
    CheckMasu(g);
    EXPECT_EQ(g.Play.Floor, 2);
    // The piece stays on 11 although that square says one forward; the target of a warp does not
    // run on another floor either.
    EXPECT_EQ(Koma(), std::make_pair(11, 5));
    EXPECT_EQ(Square(11, 5).Kind(), Forward) << "the board is floor 2's";
}

struct StairsCase {
    std::int16_t Stage, Floor, Value;
    std::int16_t FloorAfter; // 0: the climb has no map and nothing changes
    std::int16_t RecycleAfter;
};

TEST_F(FloorTest, StairsClimbOrLeadDownAndRewardEveryFewFloors) {
    // Only these groups exist on disk, so a climb to a floor outside them fails for want of a map.
    // Three rows below rely on such a climb.
    WriteGroup(3, 1, 6); // floors 6..9 of both towers
    WriteGroup(5, 1, 5); // floors 11..14
    WriteGroup(4, 1, 2); // floor 10
    const std::vector<StairsCase> cases = {
        {16, 7, 5, 6, 0},   // a value-5 stairs leads one floor down
        {16, 7, 1, 8, 1},   // up to floor 8: a recycle more
        {16, 9, 5, 8, 1},   // down to 8, also a multiple of four
        {16, 5, 0, 6, 0},   // floor 6
        {20, 22, 5, 11, 0}, // from the room of floor 22 to floor 11
        {20, 8, 0, 9, 1},   // floor 9 of stage 20
        {20, 9, 0, 10, 0},  // floor 10
        {16, 21, 0, 0, 0},  // nothing above the side room
        {16, 14, 0, 0, 0},  // floor 15's map is missing
        {16, 17, 5, 0, 0},  // down to 15 means a climb to 16, whose map is missing
    };
    for (const StairsCase& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.Stage) + " floor " + std::to_string(c.Floor) + " value " +
                     std::to_string(c.Value));
        host.ClearRecords();
        // Marks the caption, so a climb that fails can be seen to have left it alone.
        host.PlayCaption = "before";
        OnStairs(c.Stage, c.Floor, c.Value);
        g.Play.RecycleLeft = 0;
        host.Buttons["CommandRein"].Caption = "再生(&R) 0";
        CheckMasu(g);
        // The sound comes before the map is looked for, so a failed climb is heard as well.
        EXPECT_EQ(SquareSounds(), std::vector<int>{Sound::Warp});
        // The floor number must not run ahead of the board: when no map is loaded, the number, the
        // piece and the caption stay as they were.
        if (c.FloorAfter == 0) {
            EXPECT_EQ(g.Play.Floor, c.Floor) << "floor and board stay together";
            EXPECT_EQ(Koma(), std::make_pair(5, 1));
            EXPECT_EQ(host.PlayCaption, "before");
            continue;
        }
        EXPECT_EQ(g.Play.Floor, c.FloorAfter);
        EXPECT_EQ(Koma(), std::make_pair(2, 2)) << "on the new floor's start";
        // The name comes from the stage's entry, and the number is followed by the sign for a
        // floor.
        EXPECT_EQ(host.PlayCaption, g.Stages[static_cast<std::size_t>(c.Stage)].StageName + "（ " +
                                        std::to_string(c.FloorAfter) + "階 ）");
        EXPECT_EQ(g.Play.RecycleLeft, c.RecycleAfter);
        EXPECT_EQ(host.Buttons["CommandRein"].Caption, "再生(&R) " + std::to_string(c.RecycleAfter))
            << "the button shows the uses left";
    }
}

TEST_F(FloorTest, AFloorSetByTheDeveloperLeadsTheStairsAndTheirRecycleTheSameWay) {
    WriteGroup(3, 1, 6); // floors 6..9
    OnStairs(16, 1, 0);
    g.Play.RecycleLeft = 1;
    // The answer to the developer's question about the floor. Only the number changes before the
    // stairs are taken, so the climb has to start from 7 and not from 1.
    host.TextAnswers = {std::string("7")};
    LabelTurnClick(g);
    ASSERT_EQ(g.Play.Floor, 7);
    CheckMasu(g);
    EXPECT_EQ(g.Play.Floor, 8);
    EXPECT_EQ(host.PlayCaption, "不思議のすごろく場（ 8階 ）");
    // Floor 8 is a multiple of four and adds one to the use already left, from 1 to 2.
    EXPECT_EQ(g.Play.RecycleLeft, 2);
    EXPECT_EQ(host.Buttons["CommandRein"].Caption, "再生(&R) 2");
}

struct DoorCase {
    std::int16_t Stage, Floor;
    std::int16_t FloorAfter; // the room; 0 for a door that leads nowhere
    std::string Caption;
};

TEST_F(FloorTest, TheHiddenDoorLeadsIntoTheSideRoomOfItsFloor) {
    // One map serves each side room in the table, so the rooms differ by floor number and caption
    // and not by their board.
    WriteGroup(9, 1, 1);
    const std::vector<DoorCase> cases = {
        {16, 19, 21, "不思議のすごろく場（ 夢の間 ）"},
        {20, 3, 21, "もっと不思議のすごろく場（ 希望の間 ）"},
        {20, 10, 22, "もっと不思議のすごろく場（ 夢の間 ）"},
        {20, 19, 23, "もっと不思議のすごろく場（ 光の間 ）"},
        {20, 4, 0, ""},
        {1, 1, 0, ""},
    };
    // Text and sound of the warp come for each door, also for one that leads nowhere; only the
    // floor, the piece and the caption tell the two apart.
    for (const DoorCase& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.Stage) + " floor " + std::to_string(c.Floor));
        host.ClearRecords();
        host.PlayCaption = "before";
        LandOn(Secret, 0);
        g.Play.StageNo = c.Stage;
        g.Play.Floor = c.Floor;
        CheckMasu(g);
        EXPECT_TRUE(Showed("ゆうはワープした。"));
        EXPECT_EQ(SquareSounds(), std::vector<int>{Sound::Warp});
        if (c.FloorAfter == 0) {
            EXPECT_EQ(g.Play.Floor, c.Floor);
            EXPECT_EQ(Koma(), std::make_pair(5, 1));
            EXPECT_EQ(host.PlayCaption, "before");
        } else {
            EXPECT_EQ(g.Play.Floor, c.FloorAfter);
            EXPECT_EQ(Koma(), std::make_pair(2, 2));
            EXPECT_EQ(host.PlayCaption, c.Caption);
        }
    }
}

// 迷Ｑ組曲 draws the floor the piece is on anew; the caption names that floor
// as the stairs do, or the side room when the piece is in one.
TEST_F(FloorTest, TheSuiteDrawsTheFloorAnewAndTheCaptionNamesIt) {
    // The groups cover the floors of the table: 2 for floor 5, 3 for floor 7 and 9 for the side
    // rooms.
    WriteGroup(2, 1, 2);
    WriteGroup(3, 1, 6);
    WriteGroup(9, 1, 1);
    struct Case {
        std::int16_t Stage, Floor;
        std::string Caption;
    };
    const Case cases[] = {
        {16, 5, "不思議のすごろく場（ 5階 ）"},
        {16, 21, "不思議のすごろく場（ 夢の間 ）"},
        {20, 7, "もっと不思議のすごろく場（ 7階 ）"},
        {20, 22, "もっと不思議のすごろく場（ 夢の間 ）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.Stage) + " floor " + std::to_string(c.Floor));
        host.PlayCaption = "before";
        // Puts the piece on (5, 1), so finding it on (2, 2) shows that a new board was loaded
        // though the floor number is the same.
        LandOn(Plain, 0);
        g.Play.StageNo = c.Stage;
        g.Play.Floor = c.Floor;
        FindCardEffect(Card::MysterySuite)(g);
        EXPECT_EQ(g.Play.Floor, c.Floor);
        EXPECT_EQ(Koma(), std::make_pair(2, 2)) << "on the start of the floor drawn anew";
        EXPECT_EQ(host.PlayCaption, c.Caption);
    }
}

TEST_F(FloorTest, TheRoomTreasureOfStageSixteenGivesTheDreamDiceAndLeadsToFloorTwenty) {
    WriteGroup(8, 1, 1);
    LandOn(RoomTreasure, 0);
    g.Play.StageNo = 16;
    g.Play.Floor = 21;
    // The dice start as not seen. On stage 16 the treasure goes into the collection, so the count
    // ends at 1 and the card is noted as a special one.
    g.Prog.HaveCount[Card::DreamDice] = -1;
    CheckMasu(g);
    EXPECT_EQ(g.Prog.HaveCount[Card::DreamDice], 1);
    EXPECT_TRUE(g.Prog.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::DreamDice))]);
    ASSERT_EQ(Said().size(), 1u);
    EXPECT_EQ(Said()[0].Text, "ドリームダイスをゲットしました");
    EXPECT_EQ(g.Play.Floor, 20);
    EXPECT_EQ(host.PlayCaption, "不思議のすごろく場（ 20階 ）");
    // The chest sounds first and the warp after it: the gift is handed over before the room is
    // left for floor 20.
    EXPECT_EQ(SquareSounds(), (std::vector<int>{Sound::Piyo, Sound::Warp}));
    EXPECT_TRUE(Showed("宝箱だ！"));
}

TEST_F(FloorTest, TheRoomTreasuresOfStageTwentyGiveTheirCardToTheDeck) {
    WriteGroup(1, 1, 7); // floor 4
    WriteGroup(5, 1, 5); // floor 11
    WriteGroup(8, 2, 2); // floor 20
    struct Case {
        std::int16_t Floor, DeckMax, Card, FloorAfter;
    };
    // In room 22 the size limit of the deck chooses the card. From 56 up it is Nozomi, from 46 to
    // 55 CherryDice, from 41 to 45 FolderPlusFive, and at 40 LoveDreamDice. The rows test both
    // ends of these ranges.
    for (const Case& c :
         {Case{21, 40, Card::Nozomi, 4}, Case{22, 60, Card::Nozomi, 11}, Case{22, 56, Card::Nozomi, 11},
          Case{22, 55, Card::CherryDice, 11}, Case{22, 46, Card::CherryDice, 11},
          Case{22, 45, Card::FolderPlusFive, 11}, Case{22, 41, Card::FolderPlusFive, 11},
          Case{22, 40, Card::LoveDreamDice, 11}, Case{23, 40, Card::SparklingDice, 20}}) {
        SCOPED_TRACE("floor " + std::to_string(c.Floor) + " deck " + std::to_string(c.DeckMax));
        host.ClearRecords();
        host.CardInfosShown.clear();
        LandOn(RoomTreasure, 0);
        g.Play.StageNo = 20;
        g.Play.Floor = c.Floor;
        g.Play.DungeonDeckMax = c.DeckMax;
        // Twenty cards in the deck put the gift in place 20, within the smallest limit of 40.
        g.DeckSize[3] = 20;
        DeckOf({1});
        g.Prog.HaveCount[static_cast<std::size_t>(c.Card)] = -1;
        CheckMasu(g);
        ASSERT_EQ(Said().size(), 1u);
        EXPECT_EQ(Said()[0].Text, g.Cards[static_cast<std::size_t>(c.Card)].Name + "をゲットしました");
        EXPECT_EQ(Said()[0].Style, MsgInformation);
        // The card window first, then the box that names the card.
        ASSERT_EQ(host.CardInfosShown.size(), 1u);
        EXPECT_EQ(host.CardInfosShown[0].Name, g.Cards[static_cast<std::size_t>(c.Card)].Name);
        // Both windows write to one log, so their positions give the order in which they opened.
        const auto window =
            std::find(host.Log.begin(), host.Log.end(), "card window: " + host.CardInfosShown[0].Number);
        const auto box = std::find(host.Log.begin(), host.Log.end(), "message: " + Said()[0].Text);
        EXPECT_LT(window, box);
        EXPECT_EQ(g.Play.PlayDeckList[20], c.Card) << "the card joins the growing deck";
        EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(c.Card)], 0) << "seen, not owned";
        EXPECT_EQ(g.Play.Floor, c.FloorAfter);
        EXPECT_EQ(host.PlayCaption, "もっと不思議のすごろく場（ " + std::to_string(c.FloorAfter) + "階 ）");
    }
}

} // namespace
} // namespace kestrum
