/*
 * Checks the text that the status list and the message panel put on their labels, and the cure
 * that takes bad states away. The tests set fields of the play state directly, call one function
 * such as ShowStatus or PutMsg, and read the label back from the scripted host. The list is built
 * anew from the state at each call, while the panel depends on the calls before it, through the
 * text kept in MessageText.
 */
#include "play/message_panel.h"
#include "play/status.h"

#include <ostream>

#include "play/stage_fixture.h"

namespace kestrum {
namespace {

using test::LabelSeen;
using test::StageFixture;

class StatusTest : public StageFixture {};

TEST_F(StatusTest, NoStateShowsAnEmptyList) {
    ShowStatus(g);
    EXPECT_EQ(Label("LabelStatus"), "");
    // The label is written once even with nothing to show, so that an old list does not stay on
    // the screen.
    EXPECT_EQ(host.LabelLog.size(), 1u);
}

TEST_F(StatusTest, EveryShownStateAppearsInTheListsOrder) {
    PlayState& p = g.Play;
    p.ShieldTurns = 2;
    // Set to 2, yet its line has no number, unlike the counts in brackets such as シールド[2].
    p.RerollChance = 2;
    p.ChargeUp = true;
    p.DatTurns = 2;
    p.MagicSealTurns = 1;
    p.InPit = p.Confused = p.TurnAroundAsk = p.PitEscape = p.EnergyBurn = p.EnergySaver = true;
    // The reserved card gives the line 新幹線を予約, with the card's name in it.
    p.ReservedCard = 44;
    p.CouponTurns = 2;
    p.IcCardTurns = 3;
    p.Consolation = p.PassPermit = p.Paranoia = p.ParanoiaMax = true;
    p.RockTurns = 3;
    p.Happy = p.Unhappy = p.Guts = true;
    p.SweetsTurns = 1;
    p.MysteryDraw = p.Rest = p.LuckyStar = p.LuckyGod = p.Elgiza = true;
    // The states that are never shown.
    p.PitEscapeNext = p.HappyNext = p.UnhappyNext = p.NoSpGain = true;
    ShowStatus(g);
    // Each line ends with a line break, the last one too.
    EXPECT_EQ(
        Label("LabelStatus"),
        "シールド[2]\r\n選べるチャンス\r\n気合溜め\r\ndat[2]\r\n魔法封印\r\n落とし穴\r\n混乱\r\n方向転換\r\n"
        "穴抜け\r\nエナジーバーン\r\nエナジ-セ-バ-\r\n新幹線を予約\r\n回数券[2]\r\nICカード[3]\r\n慰め\r\n"
        "通行手形\r\nパラノイア\r\nパラノイアMAX\r\n岩山[3]\r\nしあわせ\r\n不幸\r\n根性\r\nスイーツ[1]\r\n"
        "ミステリ-ドロ-\r\n休憩\r\n幸運の星\r\n福の神\r\nエルギーザ\r\n");
}

// The rock is set first here, yet its line comes second: the order is fixed by the list, not by
// when a state began.
TEST_F(StatusTest, TheCouponLineComesAboveTheRockLine) {
    g.Play.RockTurns = 3;
    g.Play.CouponTurns = 2;
    ShowStatus(g);
    EXPECT_EQ(Label("LabelStatus"), "回数券[2]\r\n岩山[3]\r\n");
}

// With kind 0 the line depends on the count and shows it if it is above 0. Kinds 1, 2, 3 and 5
// show a name without a count, and 2, 3 and 5 do so even at 0 turns.
struct ShieldCase {
    const char* What;
    std::int16_t Turns, Kind;
    const char* Shown;
};
void PrintTo(const ShieldCase& c, std::ostream* os) {
    *os << c.What;
}

class ShieldLineTest : public StageFixture, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldLineTest, TheShieldLineNamesTheShieldInForce) {
    g.Play.ShieldTurns = GetParam().Turns;
    g.Play.ShieldKind = GetParam().Kind;
    ShowStatus(g);
    EXPECT_EQ(Label("LabelStatus"), GetParam().Shown);
}

// The lambda makes What a part of the test's name, so each What must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shields, ShieldLineTest,
                         ::testing::Values(ShieldCase{"CountedShield", 3, 0, "シールド[3]\r\n"},
                                           ShieldCase{"HyperShieldHidesTheCount", 3, 1, "ハイパ-シ-ルド\r\n"},
                                           ShieldCase{"Beam", 0, 2, "破壊光線\r\n"},
                                           ShieldCase{"WaveCannon", 0, 3, "波動砲\r\n"},
                                           ShieldCase{"Sparkling", 0, 5, "スパークリング\r\n"},
                                           ShieldCase{"NoKindFourIsShown", 0, 4, ""},
                                           ShieldCase{"ANegativeCountIsNotShown", -1, 0, ""}),
                         [](const auto& info) { return std::string(info.param.What); });

TEST_F(StatusTest, CountsBelowZeroAreNotShownButTicketsAre) {
    g.Play.MagicSealTurns = -2; // counted down past the seal
    g.Play.RockTurns = -1;
    g.Play.CouponTurns = -1; // tickets show whenever they are not 0
    ShowStatus(g);
    EXPECT_EQ(Label("LabelStatus"), "回数券[-1]\r\n");
}

// ---- the message panel

TEST_F(StatusTest, AddedLinesJoinTheEarlierOnes) {
    // MsgSmall begins a new text and sets the font to 18; the later lines leave the size alone.
    PutMsg(g, "一行目", MsgSmall, MsgBlack);
    EXPECT_EQ(Label("LabelMsg"), "一行目");
    EXPECT_EQ(host.FontSizes["LabelMsg"], 18);
    PutMsg(g, "二行目", MsgNextLine, MsgRed);
    EXPECT_EQ(Label("LabelMsg"), "一行目\r\n二行目");
    // The kept text has no line break, only the label has. So the third message below shows the
    // first two run together on one line, and a single break before the new one.
    EXPECT_EQ(g.Play.MessageText, "一行目二行目");
    EXPECT_EQ(Look("LabelMsg").Fore, MsgRed); // the colour of the whole panel
    PutMsg(g, "三行目", 5, MsgBlue);          // any other kind adds a line too
    EXPECT_EQ(Label("LabelMsg"), "一行目二行目\r\n三行目");
    EXPECT_EQ(g.Play.MessageText, "一行目二行目三行目");
    EXPECT_EQ(host.FontSizes["LabelMsg"], 18);
}

TEST_F(StatusTest, ABigMessageStandsAloneInTheLargeFont) {
    PutMsg(g, "前", MsgSmall, MsgBlack);
    PutMsg(g, "あがり！", MsgBig, MsgRed);
    EXPECT_EQ(Label("LabelMsg"), "あがり！");
    EXPECT_EQ(g.Play.MessageText, "あがり！");
    EXPECT_EQ(host.FontSizes["LabelMsg"], 36);
    // The kept text has to go along with the label, or the next added line would bring あがり！ back.
    ClearMsg(g);
    EXPECT_EQ(Label("LabelMsg"), "");
    EXPECT_EQ(g.Play.MessageText, "");
    PutMsg(g, "次", MsgNextLine, MsgBlack); // after a clear, the new line stands under nothing
    EXPECT_EQ(Label("LabelMsg"), "\r\n次");
}

TEST_F(StatusTest, BackToTheStartFlashesThePanel) {
    // Empties the host's records, so that the exact comparison of the log at the end sees this
    // call alone.
    host.ClearRecords();
    AnnounceStart(g);
    // The panel as it looks while the sound plays, and after.
    ASSERT_GE(host.LabelLog.size(), 2u);
    // The last label change puts the white background back, so the one before it is the panel
    // during the flash.
    const LabelSeen& during = host.LabelLog[host.LabelLog.size() - 2].second;
    EXPECT_EQ(during.Text, "ふりだし");
    EXPECT_EQ(during.Fore, MsgWhite);
    EXPECT_EQ(during.Back, (Color{255, 0, 255}));
    EXPECT_EQ(host.LabelLog.back().second.Back, (Color{255, 255, 255}));
    EXPECT_EQ(host.LabelLog.back().second.Text, "ふりだし");
    EXPECT_EQ(g.Play.MessageText, "ふりだし");
    EXPECT_EQ(host.FontSizes["LabelMsg"], 36);
    EXPECT_EQ(host.Log, (std::vector<std::string>{"sound 17", "wait 50x5"}));
}

struct RateCase {
    float Before, After;
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.Before << " -> " << c.After;
}

class CureTest : public StageFixture, public ::testing::WithParamInterface<RateCase> {};

// The cure drops the sign of the rate and then raises it to 1 if it is lower: -0.5 becomes 0.5 and
// then 1, -2 becomes 2, and 3 stays as it is.
TEST_P(CureTest, TheCureLeavesTheDiceGoingForwardAtFullSpeedAtLeast) {
    g.Play.DiceRate = GetParam().Before;
    g.Play.Confused = g.Play.Unhappy = true;
    g.Play.MagicSealTurns = 2;
    g.Play.Guts = true;
    ClearBadStates(g);
    EXPECT_EQ(g.Play.DiceRate, GetParam().After);
    EXPECT_FALSE(g.Play.Confused);
    EXPECT_FALSE(g.Play.Unhappy);
    EXPECT_EQ(g.Play.MagicSealTurns, 0);
    EXPECT_TRUE(g.Play.Guts); // a good state stays
}

// All these rates are exact in binary floating point, so comparing with EXPECT_EQ needs no
// tolerance.
INSTANTIATE_TEST_SUITE_P(Rates, CureTest,
                         ::testing::Values(RateCase{-0.5f, 1}, RateCase{-2, 2}, RateCase{0.5f, 1},
                                           RateCase{-1, 1}, RateCase{3, 3}));

} // namespace
} // namespace kestrum
