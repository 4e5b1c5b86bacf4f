/*
 * Tests the windows that show what the player has gathered: the secret texts, the stamp rally card
 * and the status window. The Fill functions build a window from the progress record alone, and the
 * Show functions hand such windows to the host and take its answers until one closes the list. The
 * tests therefore change g.Prog, fill or show again and compare, with the host keeping each window
 * shown.
 */
#include "centre/collection.h"

#include <gtest/gtest.h>

#include "effects/card_gifts.h"
#include "playerdata/progress.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

class CollectionTest : public ::testing::Test {
  protected:
    test::ScriptedHost host;
    // Holds a reference to host, so host has to be declared above it.
    Game g{host};
};

// ---- the secret cards

TEST_F(CollectionTest, TheSecretListEndsAtTheHighestTextFound) {
    // Numbers count from 1 while the items count from 0, so text 3 is Items[2]. The highest number
    // found, 7, sets the length, and the value 99 counts as found just as 1 does.
    g.Prog.SecretFound[3] = 1;
    g.Prog.SecretFound[7] = 99;
    const SecretListWindow w = FillSecretList(g);
    ASSERT_EQ(w.Items.size(), 7u) << "numbers above the highest text found are not listed";
    EXPECT_EQ(w.Items[0], "01") << "a text never found shows only its number";
    EXPECT_EQ(w.Items[2], "03 " + SecretTexts()[3]);
    EXPECT_EQ(w.Items[3], "04");
    EXPECT_EQ(w.Items[6], "07 " + SecretTexts()[7]);
    EXPECT_EQ(w.Label0, "");

    g.Prog.SecretFound.fill(0);
    EXPECT_TRUE(FillSecretList(g).Items.empty());
    // One text at the very end is enough to list all fifty numbers, the other forty-nine without
    // their text.
    g.Prog.SecretFound[50] = 1;
    const SecretListWindow all = FillSecretList(g);
    ASSERT_EQ(all.Items.size(), 50u);
    EXPECT_EQ(all.Items[49], "50 " + SecretTexts()[50]);
    EXPECT_EQ(all.Items[8], "09");
}

TEST_F(CollectionTest, AClickInTheSecretListShowsTheNumberAndAFoundText) {
    g.Prog.SecretFound[12] = 2;
    // The answers are item indexes: 11 is number 12, 4 is number 5, and -1 closes the list. Each
    // window shows the result of the answer before it, which is why the first click is checked in
    // window 1.
    host.SecretListAnswers = {11, 4, 11, -1};
    ShowSecretList(g);
    ASSERT_EQ(host.SecretListsShown.size(), 4u);
    EXPECT_EQ(host.SecretListsShown[1].Label0, "No. 12");
    EXPECT_EQ(host.SecretListsShown[1].Label1, SecretTexts()[12]);
    EXPECT_EQ(host.SecretListsShown[2].Label0, "No. 5");
    EXPECT_EQ(host.SecretListsShown[2].Label1, "") << "a text not found stays hidden";
    EXPECT_EQ(host.SecretListsShown[3].Label1, SecretTexts()[12]);
    // Clicking changes only the two labels; the items stay the same.
    EXPECT_EQ(host.SecretListsShown[3].Items, host.SecretListsShown[0].Items);
}

TEST_F(CollectionTest, ASecretCardReadShowsInTheListNextTime) {
    host.SecretListAnswers = {-1, -1};
    ShowSecretList(g);
    EXPECT_TRUE(host.SecretListsShown[0].Items.empty());
    // Reading happens between two openings, and the second one fills its list anew from the
    // progress record.
    ReadSecretCard(g, 4);
    ShowSecretList(g);
    ASSERT_EQ(host.SecretListsShown[1].Items.size(), 4u);
    EXPECT_EQ(host.SecretListsShown[1].Items[3], "04 " + SecretTexts()[4]);
}

TEST_F(CollectionTest, TheTextsLeftToUsAreShortAndInTheGamesVoice) {
    // Only these eleven texts are held to the rules on width, wording and addresses; changing
    // another text does not touch this test.
    for (int n : {2, 3, 4, 11, 13, 14, 26, 27, 38, 43, 49}) {
        const std::string& text = SecretTexts()[static_cast<std::size_t>(n)];
        EXPECT_LE(AnsiWidth(text), 100) << n << " " << text;
        EXPECT_NE(text.find("らしい。"), std::string::npos) << n << " " << text;
        EXPECT_EQ(text.find("http"), std::string::npos) << n << " gives no address";
        EXPECT_EQ(text.find('@'), std::string::npos) << n << " gives no address";
    }
}

// ---- the stamp rally card

TEST_F(CollectionTest, TheMarksInStampOrderSpellThePcRoomPassword) {
    // The marks joined in the order of the stamps must give one character for each of the twenty
    // stamps. Reordering the stamps or changing a mark changes the password the player can read
    // off a full card.
    std::string marks;
    for (int n = 1; n <= StampCount; ++n)
        marks += StampMark(n);
    EXPECT_EQ(marks, "GecP+ms7J=U?!KNrWZ_&");
    EXPECT_EQ(StampMark(0), "");
    EXPECT_EQ(StampMark(21), "");
    EXPECT_EQ(StampCondition(1), "ダイスぱにっくを使ったらＳＰが足りなかった＼(＼\u201c)(\u201d／)／");
    EXPECT_EQ(StampCondition(20),
              "コスト２０ＳＰ以上のカードを、ＳＰが必要量の１０％以下のときに使おうとした");
}

TEST_F(CollectionTest, TheRallyCardShowsTheStampsEarnedAndWhatEarnedThem) {
    // Stamp 3 is given twice on purpose: the second time must leave it earned and touch no other
    // stamp.
    for (int n : {3, 3, 9, 17, 20})
        GiveStamp(g.Prog, n);
    // Here the answers are stamp numbers from 1, and 0 closes the card. Number 4 has not been
    // earned, so the message of stamp 9 stays.
    host.RallyCardAnswers = {9, 4, 20, 0};
    ShowRallyCard(g);
    ASSERT_EQ(host.RallyCardsShown.size(), 4u);
    const RallyCardWindow& card = host.RallyCardsShown[0];
    for (int n = 1; n <= StampCount; ++n) {
        EXPECT_EQ(card.Stamps[n - 1], n == 3 || n == 9 || n == 17 || n == 20) << n;
        EXPECT_EQ(card.Marks[n - 1], StampMark(n));
    }
    EXPECT_EQ(card.Message, "");
    EXPECT_EQ(host.RallyCardsShown[1].Message, StampCondition(9));
    EXPECT_EQ(host.RallyCardsShown[2].Message, StampCondition(9)) << "a stamp not on the card tells nothing";
    EXPECT_EQ(host.RallyCardsShown[3].Message, StampCondition(20));
}

TEST_F(CollectionTest, ReceivingTheRallyCardAgainEmptiesItButKeepsTheFirstSevenCounter) {
    GiveStamp(g.Prog, 3);
    GiveStamp(g.Prog, 9);
    // A stamp n up to 7 sets bit n - 1 in this slot, so stamp 3 gives 1 << 2, which is 4.
    EXPECT_EQ(g.Prog.Progress[ProgressSlot::StampsFirstSeven], 1 << 2) << "stamp 9 is not counted there";
    // These three slots hold the twenty stamps of the card. The counter of the first seven is a
    // slot of its own and is not among them, so emptying the card leaves it alone.
    for (int slot : {ProgressSlot::Stamps1To8, ProgressSlot::Stamps9To16, ProgressSlot::Stamps17To20})
        g.Prog.Progress[static_cast<std::size_t>(slot)] = 0;
    const RallyCardWindow card = FillRallyCard(g);
    for (bool on : card.Stamps)
        EXPECT_FALSE(on);
}

// ---- the status window

TEST_F(CollectionTest, TheStatusWindowShowsThePlayerAndTheItems) {
    g.PlayerName = "さくら";
    g.Prog.Gender = 1;
    g.Prog.Money = 12345;
    g.Prog.Points = 0;
    g.Prog.FukuTickets = 255;
    g.Prog.PlayDays = 8;
    g.Prog.PlayCount = 31;
    ShowStatusWindow(g);
    ASSERT_EQ(host.StatusWindowsShown.size(), 1u);
    const StatusWindow& w = host.StatusWindowsShown[0];
    EXPECT_EQ(w.Name, "さくら");
    EXPECT_EQ(w.Seibetu, "女");
    // Most numbers carry a leading space in their text, but the days do not, so the two forms must
    // not be unified.
    EXPECT_EQ(w.Yen, " 12345");
    EXPECT_EQ(w.Point, " 0");
    EXPECT_EQ(w.Fuku, " 255");
    EXPECT_EQ(w.Day, "8");
    EXPECT_EQ(w.PlayCount, " 31");
    EXPECT_EQ(w.Ram, "");
    EXPECT_FALSE(w.BookVisible || w.MeyaCdVisible);

    struct Item {
        std::int16_t Ram;
        const char* Shows;
    };
    // The machine is a number, not a flag: 1 and 2 have different names and 0 shows nothing.
    for (const Item i : {Item{1, "RAMマシーン"}, Item{2, "RAMマシーン 2nd Mix"}, Item{0, ""}}) {
        g.Prog.RamMachine = i.Ram;
        EXPECT_EQ(FillStatusWindow(g).Ram, i.Shows);
    }
    g.Prog.Gender = 2;
    // The book follows stage 13 being open, and the CD follows the girls' quest reaching 3. Step 2
    // is set here to check the last value at which the CD is still hidden.
    g.Prog.StageOpen[13] = true;
    g.Prog.Progress[ProgressSlot::GirlsQuest] = 2;
    EXPECT_EQ(FillStatusWindow(g).Seibetu, "男");
    EXPECT_TRUE(FillStatusWindow(g).BookVisible);
    EXPECT_FALSE(FillStatusWindow(g).MeyaCdVisible) << "the CD comes after the second step of the girls";
    g.Prog.Progress[ProgressSlot::GirlsQuest] = 3;
    EXPECT_TRUE(FillStatusWindow(g).MeyaCdVisible);
}

} // namespace
} // namespace kestrum
