// Whole stages played through the play field's own handlers, as a player
// would click them: the set-up, dice cards set from the hand, magic cards
// played, the dice button pressed until the goal, or until the draw pile runs
// out. The last test keeps the outcome of one fixed game, so that any change
// of behaviour shows.
#include <algorithm>
#include <functional>
#include <vector>

#include "cards/card_numbers.h"
#include "cards/piles.h"
#include "play/message_panel.h"
#include "play/play_field.h"
#include "play/stage_fixture.h"
#include "play/stage_program.h"
#include "play/turn.h"
#include "shell/sound_numbers.h"
#include "shell/startup.h"

namespace kestrum {
namespace {

using test::StageFixture;

// A careful player: sets a dice card whenever the main slot is empty, plays
// every 急行 the SP allow, agrees to every question of the dice button and
// trashes the sixth card. Returns the turns the stage took.
struct Player {
    Game& g;
    test::ScriptedHost& host;
    int DiceSet = 0, MagicPlayed = 0;

    void PlayTurnOfClicks() {
        PlayState& p = g.Play;
        if (p.DiceCard == 0)
            for (std::int16_t s = 0; s < HandSlots; ++s)
                if (g.Cards[p.Hand[s]].Kind == KindDice) {
                    LabelHandMouseDown(g, s, true);
                    DiceSet += p.DiceCard != 0;
                    break;
                }
        for (std::int16_t s = 0; s < HandSlots && g.GameMode == 1; ++s)
            if (p.Hand[s] == Card::Express && p.SP >= g.Cards[Card::Express].Cost) {
                const std::int16_t before = p.SP;
                LabelHandMouseDown(g, s, true);
                MagicPlayed += p.SP < before;
                --s; // the hand was packed
            }
        if (p.DiceCard == 0 || p.DeckTop < 0)
            host.YesNoAnswers.push_back(ResultYes);
        if (p.Hand[DrawSlot] != 0)
            host.HandClicks.push_back({DrawSlot, MouseButton::Left});
        CommandDiceClick(g);
    }

    void UntilTheStageEnds() {
        for (int guard = 0; guard < 300 && g.GameMode == 1; ++guard)
            PlayTurnOfClicks();
    }
};

// The outcome of the fixed game below.
constexpr int FingerprintTurns = 26;
const std::vector<std::int16_t> FingerprintDeck = {};
const std::vector<std::int16_t> FingerprintTrash = {8, 8, 1, 8, 1, 8, 8, 1, 8, 8, 1, 8, 8,
                                                    1, 8, 8, 1, 8, 8, 1, 1, 1, 1, 8, 8};
const std::vector<std::int16_t> FingerprintHand = {1, 1, 1, 1};
constexpr std::int16_t FingerprintSp = 13;
constexpr int FingerprintPrize = 100; // the goal after the limit of 25 turns: no turn bonus
constexpr int FingerprintMagic = 15;

class StagePlayTest : public StageFixture {
  protected:
    StagePlayTest() {
        g.Play.PlayDeckName = "急行デッキ";
        for (int i = 0; i < 30; ++i)
            g.Play.PlayDeckList[i] = i % 2 == 0 ? Card::NormalDice : Card::Express;
        g.Prog.HaveCount.fill(0);
        g.Prog.Progress[0] = 1;
        g.Prog.Money = 1000;
        g.GameMode = 1;
    }
    // The stage pass of the mode loop, with the player's clicks as the modal
    // display of the play field.
    void PlayTheStage() {
        host.StageActions.push_back([this] {
            EXPECT_EQ(std::count_if(g.Play.Hand.begin(), g.Play.Hand.end(), [](auto c) { return c != 0; }),
                      5);
            EXPECT_EQ(g.Play.SP, 2);
            EXPECT_EQ(g.Play.TurnNo, 1);
            EXPECT_EQ(Label("LabelTurn"), "Turn  1");
            player.UntilTheStageEnds();
        });
        host.CentreActions.push_back([this] { g.GameMode = -1; });
        RunModeLoop(g);
    }
    // The outcome of the fixed game, whoever watched it.
    void ExpectTheFingerprint() {
        EXPECT_EQ(g.Play.TurnNo, FingerprintTurns);
        EXPECT_EQ(Deck(), FingerprintDeck);
        EXPECT_EQ(Trash(), FingerprintTrash);
        EXPECT_EQ(HandCards(), FingerprintHand);
        EXPECT_EQ(g.Play.SP, FingerprintSp);
        EXPECT_EQ(g.Prog.Money - 1000, FingerprintPrize);
        EXPECT_EQ(player.MagicPlayed, FingerprintMagic);
    }
    test::StageProgram program{g};
    Player player{g, host};
};

TEST_F(StagePlayTest, AStagePlayedToTheGoalPaysItsPrize) {
    PlayTheStage();

    EXPECT_EQ(g.GameMode, -1) << "back in the centre, then quit";
    EXPECT_EQ(g.Board[g.Play.KomaY][g.Play.KomaX].Kind(), MasuKind::Goal);
    EXPECT_GE(player.DiceSet, 1);
    EXPECT_GE(player.MagicPlayed, 1);
    EXPECT_GE(g.Play.TurnNo, 2) << "several turns";
    const int turns = g.Play.TurnNo;
    const int turnBonus = turns < 25 ? (30 - turns - 5) * 5 : 0;
    EXPECT_EQ(g.Prog.Money, 1000 + 100 + turnBonus);
    EXPECT_TRUE(g.Prog.StageCleared[1]);
    EXPECT_EQ(g.Prog.PlayCount, 1);
    EXPECT_FALSE(host.StageVisible);
    EXPECT_EQ(std::count(host.Sounds.begin(), host.Sounds.end(), Sound::Magic), player.MagicPlayed);
    // Every card of the deck is still in the stage, and only once.
    std::vector<std::int16_t> all = Deck();
    for (std::int16_t c : Trash())
        all.push_back(c);
    for (std::int16_t c : HandCards())
        all.push_back(c);
    for (std::int16_t c : {g.Play.DiceCard, g.Play.SubDiceCard})
        if (c != 0)
            all.push_back(c);
    EXPECT_EQ(Sorted(all), Sorted({g.Play.PlayDeckList.begin(), g.Play.PlayDeckList.begin() + 30}));
}

TEST_F(StagePlayTest, AStageWithoutDiceRunsOutOfCards) {
    for (int i = 0; i < 30; ++i)
        g.Play.PlayDeckList[i] = Card::Shield;
    PlayTheStage();
    EXPECT_EQ(g.Play.DeckTop, -1);
    EXPECT_EQ(g.Play.KomaX, 1) << "passes only";
    EXPECT_EQ(g.Prog.PlayCount, 1);
    EXPECT_FALSE(g.Prog.StageCleared[1]);
    EXPECT_EQ(g.Prog.Money, 1000);
    EXPECT_EQ(host.Sounds.back(), Sound::GameOver);
    EXPECT_EQ(Label("LabelMsg"), "山札切れにつきゲームオーバー;_;");
    EXPECT_EQ(Look("LabelMsg").Fore, MsgRed);
    // 25 cards after the set-up and three fewer at each pass: the ninth pass
    // finds one card to trash and the tenth turn nothing to draw.
    EXPECT_EQ(g.Play.TurnNo, 10);
    EXPECT_FALSE(host.StageVisible);
    EXPECT_NE(std::find(host.Log.begin(), host.Log.end(), "show centre"), host.Log.end());
}

// The determinism fingerprint: one fixed seed and the careful player's clicks
// always play this stage the same way. A change of any rule on the way (the
// shuffle, the dice, the walk, a square, a card, the prize) changes this
// outcome; when that is meant, the new outcome is written here with the
// reason in the commit.
TEST_F(StagePlayTest, FingerprintOfOneFixedGame) {
    g.Rng.Seed(20261221);
    PlayTheStage();
    ExpectTheFingerprint();
}

// A host that shows nothing, as the simulator's, gets no label and only the
// last frame of each roll; the stage ends exactly as the watched one above,
// whatever the turning frames of the dice showed.
TEST_F(StagePlayTest, AStageNobodyWatchesEndsAsAWatchedOne) {
    host.Showing = {false, false};
    g.Rng.Seed(20261221);
    g.Looks.Seed(77);
    host.StageActions.push_back([this] { player.UntilTheStageEnds(); });
    host.CentreActions.push_back([this] { g.GameMode = -1; });
    RunModeLoop(g);
    ExpectTheFingerprint();
    EXPECT_TRUE(host.Labels.empty());
    ASSERT_GE(host.DiceRolls.size(), static_cast<std::size_t>(FingerprintTurns));
    for (const DiceRoll& roll : host.DiceRolls) {
        ASSERT_EQ(roll.Frames.size(), 1u);
        EXPECT_FALSE(roll.Result.empty());
    }
}

} // namespace
} // namespace kestrum
