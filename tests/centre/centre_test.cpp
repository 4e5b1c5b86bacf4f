/*
 * Checks which place of the centre's picture a point belongs to, and what a click there does to
 * the game. ClickCentre turns the point into a place and runs it. It returns true when the player
 * leaves the centre, into a stage (GameMode 1) or out of the game (GameMode -1), and false when
 * the centre stays open. The host records labels, windows and messages, while saving is read from
 * the player's folder.
 */
#include "centre/centre.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "cards/card_numbers.h"
#include "cards/deck_storage.h"
#include "playerdata/player_fixture.h"
#include "playerdata/progress_slots.h"

namespace kestrum {
namespace {

TEST(PlaceAt, EdgesBelongToTheirPlaceAndTheDeskWinsTheOverlap) {
    struct Case {
        float x, y;
        int place;
    };
    const std::vector<Case> cases = {
        {63, 47, Place::Lottery},         {8, 8, Place::Lottery},
        {63.5f, 47, Place::None},         {64, 47, Place::None},
        {63, 47.5f, Place::None},         {7.9f, 20, Place::None},
        {150, 210, Place::Information},   {128, 200, Place::Information},
        {191, 215, Place::Information},   {127, 200, Place::StageEntrance},
        {192, 215, Place::StageEntrance}, {150, 199, Place::StageEntrance},
        {150, 223, Place::Information},   {150, 224, Place::None},
        {96, 152, Place::StageEntrance},  {223, 143, Place::Plaza},
        {160, 240, Place::Exit},          {200, 240, Place::Board},
        {30, 120, Place::BuyBack},        {30, 146, Place::None},
        {30, 150, Place::Shop},           {280, 100, Place::Question},
        {280, 30, Place::Toilet},         {280, 200, Place::PcRoom},
        {30, 70, Place::PointExchange},   {0, 0, Place::None},
        {323, 259, Place::None},          {-5, 30, Place::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceAt(c.x, c.y), c.place) << c.x << ", " << c.y;

    // Every corner of every rectangle is its place (or the desk, in the
    // overlap), and every rectangle lies inside the picture.
    for (int p = 1; p < PlaceCount; ++p) {
        // X2 and Y2 are themselves part of the place, so they must be strictly below the width and
        // height of the picture.
        const PlaceRect r = PlaceRectOf(p);
        EXPECT_GE(r.X1, 0);
        EXPECT_LT(r.X2, MapWidth);
        EXPECT_GE(r.Y1, 0);
        EXPECT_LT(r.Y2, MapHeight);
        for (int x : {r.X1, r.X2})
            for (int y : {r.Y1, r.Y2}) {
                const int hit = PlaceAt(static_cast<float>(x), static_cast<float>(y));
                // The desk lies over part of the stage entrance, so a corner of the entrance may
                // answer as the desk. No other pair of places may overlap at a corner.
                EXPECT_TRUE(hit == p || (p == Place::StageEntrance && hit == Place::Information))
                    << "corner " << x << ", " << y << " of " << PlaceName(p);
            }
    }
    EXPECT_EQ(PlaceName(Place::Exit), "出口（ゲーム中断）");
    EXPECT_EQ(PlaceName(Place::BuyBack), "買取カウンター");
    EXPECT_EQ(PlaceName(0), "");
    EXPECT_EQ(PlaceName(13), "");
}

// Money, points and tickets get different values so that a label fed from the wrong field shows.
// Floor starts at 9 because a reset to 0 could not be seen from 0.
class CentreTest : public test::PlayerFixture {
  protected:
    CentreTest() {
        g.Prog.Money = 1234;
        g.Prog.Points = 56;
        g.Prog.FukuTickets = 7;
        g.Play.Floor = 9;
        g.Prog.StageOpen[1] = true;
        g.Play.StageNo = 1;
    }
    // Stays true once anything has saved, so a test has to check for the missing file before the
    // click that saves.
    bool Saved() const { return std::filesystem::exists(g.PlayerPath / "pdata.dat"); }
    static constexpr float ShopX = 30, ShopY = 200, EntranceX = 150, EntranceY = 170, ExitX = 160,
                           ExitY = 240;
};

TEST_F(CentreTest, AClickAnywhereIsFloorZeroAndRefreshesTheLabels) {
    EXPECT_FALSE(ClickCentre(g, 240, 250, MouseButton::Left));
    EXPECT_EQ(g.Play.Floor, 0);
    EXPECT_EQ(host.Label({"LabelYen"}), " 1234");
    EXPECT_EQ(host.Label({"LabelPoint"}), " 56");
    EXPECT_EQ(host.Label({"LabelFuku"}), " 7");
    EXPECT_TRUE(host.Messages.empty());

    // Another button does nothing at all.
    g.Play.Floor = 9;
    host.ClearRecords();
    // With the labels emptied as well, an empty set afterwards proves that the other buttons did
    // not even refresh them.
    host.Labels.clear();
    for (MouseButton b : {MouseButton::Right, MouseButton::Middle})
        EXPECT_FALSE(ClickCentre(g, ShopX, ShopY, b));
    EXPECT_EQ(g.Play.Floor, 9);
    EXPECT_TRUE(host.Labels.empty());
    EXPECT_TRUE(host.ShopsShown.empty());
}

TEST_F(CentreTest, TheShopOpensAndTheProgressIsSavedAfterIt) {
    host.ShopAnswers.push_back({ShopButton::Quit});
    EXPECT_FALSE(ClickCentre(g, ShopX, ShopY, MouseButton::Left));
    ASSERT_EQ(host.ShopsShown.size(), 1u);
    EXPECT_EQ(host.ShopsShown[0].Tag, 0);
    EXPECT_TRUE(Saved());
}

// Without a deck the click ends in a message: no stage window, no save, and the game stays in mode
// 0. Once the player has one, the same click leads into the stage and saves.
TEST_F(CentreTest, TheStageEntranceWantsADeckFirst) {
    EXPECT_FALSE(ClickCentre(g, EntranceX, EntranceY, MouseButton::Left));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "デッキを持っていないとすごろく場に入ってもすごろくできません");
    EXPECT_EQ(host.Messages[0].Caption, "カードを買いに行きましょうね^_^;");
    EXPECT_TRUE(host.StageSelsShown.empty());
    EXPECT_FALSE(Saved());
    EXPECT_EQ(g.GameMode, 0);

    // With a deck the player walks in.
    g.Prog.Progress[ProgressSlot::StoryLevel] = 1;
    g.Prog.HaveCount[Card::NormalDice] = 30;
    // The player owns exactly the thirty dice the deck uses, so the deck is covered by the cards.
    AddDeck(g, 0, "さいころ", std::vector<std::int16_t>(30, Card::NormalDice));
    // Every stage points at deck 1, since the queued answer names no deck.
    g.StageDeckNo.fill(1);
    host.StageSelAnswers.push_back({StageSelAction::In});
    EXPECT_TRUE(ClickCentre(g, EntranceX, EntranceY, MouseButton::Left));
    EXPECT_EQ(g.GameMode, 1);
    EXPECT_EQ(host.PlayCaption, "ＫＭアイランド");
    EXPECT_TRUE(Saved());
}

// Both answers go through the same click; only Yes sets GameMode to -1 and makes ClickCentre
// return true, while No leaves the centre open.
TEST_F(CentreTest, TheExitAsksAndQuitsOnlyOnYes) {
    host.YesNoAnswers = {ResultNo};
    EXPECT_FALSE(ClickCentre(g, ExitX, ExitY, MouseButton::Left));
    EXPECT_EQ(g.GameMode, 0);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "ゲームを中断しますか？");
    EXPECT_EQ(host.Messages[0].Caption, "出口");

    host.YesNoAnswers = {ResultYes};
    EXPECT_TRUE(ClickCentre(g, ExitX, ExitY, MouseButton::Left));
    EXPECT_EQ(g.GameMode, -1);
}

} // namespace
} // namespace kestrum
