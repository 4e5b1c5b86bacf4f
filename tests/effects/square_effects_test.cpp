#include "effects/square_effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/change_floor.h"
#include "board/laid_board.h"
#include "board/masu.h"
#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "playerdata/progress_slots.h"
#include "shell/sound_numbers.h"

namespace kestrum {
namespace {

using namespace MasuKind;

// A stage in play on a board laid out on the spot (maps written to a fresh
// program folder where a floor change needs them).
class SquareTest : public test::BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LoadCards(g);
        g.Rng.Seed(12345);
        g.GameMode = 1;
        g.DebugMode = true; // the maps written here have no built-in check values
        g.PlayerName = "ゆう";
        g.Play.StageNo = 1;
        g.Play.TurnNo = 3;
        g.Play.TurnEnding = true;
    }

    // One row of plain squares from column 1 to 20, the piece on column `at`,
    // walking right; the square at `at` becomes (kind, value).
    Masu& LandOn(std::int16_t kind, std::int16_t value, int at = 5) {
        test::LayBoard(g, {"[[[[[[[[[[[[[[[[[[[["});
        g.Play.KomaX = static_cast<std::int16_t>(at);
        g.Play.KomaY = 1;
        g.Play.StepDX = 1;
        Masu& s = g.Board[1][static_cast<std::size_t>(at)];
        s.SetMasu(kind, value);
        return s;
    }
    Masu& Square(int x, int y = 1) {
        return g.Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    }

    void DeckOf(std::initializer_list<std::int16_t> cards) {
        int i = 0;
        for (std::int16_t c : cards)
            g.Play.DeckPile[static_cast<std::size_t>(i++)] = c;
        g.Play.DeckTop = static_cast<std::int16_t>(i - 1);
    }
    void TrashOf(std::initializer_list<std::int16_t> cards) {
        int i = 0;
        for (std::int16_t c : cards)
            g.Play.TrashPile[static_cast<std::size_t>(i++)] = c;
        g.Play.TrashTop = static_cast<std::int16_t>(i - 1);
    }
    // Every text the message panel showed, in order.
    std::vector<std::string> PanelTexts() const {
        std::vector<std::string> texts;
        for (const auto& [id, look] : host.LabelLog)
            if (id.Name == "LabelMsg" && !look.Text.empty() && (texts.empty() || texts.back() != look.Text))
                texts.push_back(look.Text);
        return texts;
    }
    bool Showed(const std::string& text) const {
        for (const std::string& t : PanelTexts())
            if (t.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The sounds heard, without the footsteps of the walk.
    std::vector<int> SquareSounds() const {
        std::vector<int> sounds;
        for (int n : host.Sounds)
            if (n != Sound::Go && n != Sound::Back)
                sounds.push_back(n);
        return sounds;
    }
    std::pair<int, int> Koma() const { return {g.Play.KomaX, g.Play.KomaY}; }
};

// ---- the chain of moving squares

TEST_F(SquareTest, ForwardOntoBackLeadsBackToTheFirstSquareAndStops) {
    LandOn(Forward, 3, 5);
    Square(8).SetMasu(Back, 3);
    CheckMasu(g);
    EXPECT_EQ(Koma(), std::make_pair(5, 1)) << "3 forward, then 3 back onto the square that already ran";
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

} // namespace
} // namespace kestrum
