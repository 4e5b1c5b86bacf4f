/*
 * Covers the places of the centre where the player asks, reads and types: passwords, information
 * desk, bulletin board, PC room, toilet, hole and piece change. What each place does depends on
 * the progress record, above all the story level, the one-time flags, the owned cards and the days
 * played. A test sets that state, queues the host's answers, calls the place and compares the
 * messages in order. Where one test makes several calls, the records are emptied in between so
 * that each list of messages belongs to one call. Tests of saving go through ClickCentre and look
 * for the player's file.
 */
#include "centre/desk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cards/card_numbers.h"
#include "centre/centre.h"
#include "effects/card_gifts.h"
#include "play/stage_program.h"
#include "playerdata/player_fixture.h"
#include "playerdata/progress.h"
#include "playerdata/progress_slots.h"
#include "shell/startup.h"

namespace kestrum {
namespace {

namespace Slot = ProgressSlot;

// Starts each test as a woman who owns and uses piece 1 and has never seen a card, so a test adds
// only what its own condition needs.
class DeskTest : public test::PlayerFixture {
  protected:
    DeskTest() {
        g.PlayerName = "ゆう";
        g.Prog.Gender = 1;
        g.Prog.KomaOwned[1] = 1;
        g.Prog.KomaNo = 1;
        // Never seen is -1, so a gift has to bring a card from -1 to 1; merely adding one would
        // leave it at 0, seen but not owned.
        for (auto& c : g.Prog.HaveCount)
            c = -1;
    }
    // Sets the counts of both ends and all between, and does not add to them. A second call can
    // therefore repair a card that a test has set to 0.
    void Own(int from, int to, std::int16_t copies = 1) {
        for (int c = from; c <= to; ++c)
            g.Prog.HaveCount[static_cast<std::size_t>(c)] = copies;
    }
    // Together with cards 1 to 100 this gives completion level 2. Both arrays are counted from 1.
    void AllSecretsAndPieces() {
        for (int n = 1; n <= SecretCardCount; ++n)
            g.Prog.SecretFound[static_cast<std::size_t>(n)] = 1;
        for (int p = 1; p <= PieceCount; ++p)
            g.Prog.KomaOwned[static_cast<std::size_t>(p)] = 1;
    }
    // Returns copies of the texts, so a list kept by a test outlives the next ClearRecords.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : host.Messages)
            texts.push_back(m.Text);
        return texts;
    }
    // Goes straight to EnterPassword without the PC room's menu. Clearing first makes Texts() the
    // answer to this password alone.
    void Password(const std::string& typed) {
        host.ClearRecords();
        EnterPassword(g, typed);
    }
    // The file stays once written, so this says that something has saved since the folder was last
    // without it, not that the latest click did.
    bool Saved() const { return std::filesystem::exists(g.PlayerPath / "pdata.dat"); }
    static constexpr float DeskX = 150, DeskY = 210, BoardX = 200, BoardY = 240, ToiletX = 280, ToiletY = 30,
                           HoleX = 280, HoleY = 100, PcX = 280, PcY = 200;
};

// ---- the tables

TEST(PasswordTable, FourteenDistinctRowsAndTheDeskTellsRowsFiveToTen) {
    // Equal passwords would fall together in the set, so fourteen entries prove that all rows
    // differ. Two equal ones would leave the later row out of reach or ambiguous.
    std::set<std::string> seen;
    for (int row = 1; row <= PasswordCount; ++row) {
        EXPECT_FALSE(PasswordOfRow(row).empty()) << row;
        seen.insert(PasswordOfRow(row));
    }
    EXPECT_EQ(PasswordCount, 14);
    EXPECT_EQ(seen.size(), 14u);
    // Rows outside 1 to 14 give an empty text instead of failing, and row 0 is what the desk gets
    // for completion level 0.
    EXPECT_EQ(PasswordOfRow(0), "");
    EXPECT_EQ(PasswordOfRow(15), "");
    // Levels 1..6 tell rows 5, 7, 6, 8, 9, 10: every one of rows 5..10 once.
    std::vector<int> rows;
    for (int level = 1; level <= 6; ++level)
        rows.push_back(DeskPasswordRow(level));
    EXPECT_EQ(rows, (std::vector<int>{5, 7, 6, 8, 9, 10}));
    EXPECT_EQ(DeskPasswordRow(0), 0);
    EXPECT_EQ(PasswordOfRow(12).size(), 20u) << "one letter for each of the twenty stamps";
}

// The address carries the password of row 10 with its signs written out as words, so the two have
// to be changed together.
TEST(PasswordTable, TheSpecialPageSpellsTheMastersPassword) {
    EXPECT_EQ(PasswordOfRow(10), "4X#paT.R");
    EXPECT_EQ(SpecialPageAddress(), "https://kestrum.example.org/special/4XSharppaTPointR.html");
}

TEST(PieceTable, TenCaptionsInTheirOrder) {
    std::vector<std::string> captions;
    // Runs one step past each end, to show that numbers without a piece give an empty caption.
    for (int p = 0; p <= PieceCount + 1; ++p)
        captions.push_back(PieceCaption(p));
    EXPECT_EQ(captions, (std::vector<std::string>{"", "女", "男", "普通のコマ", "車", "ナイト", "王将",
                                                  "^_^;", "KMR", "＠", "のぞみ", ""}));
}

// Each step changes one condition and reads the level again. Cards 1 to 100 come first: without
// them even everything else would not be looked at here. Secrets and pieces count only as complete
// sets.
TEST_F(DeskTest, CompletionLevels) {
    EXPECT_EQ(CompletionLevel(g), 0);
    Own(1, 99);
    EXPECT_EQ(CompletionLevel(g), 0) << "card 100 missing";
    Own(1, 100);
    EXPECT_EQ(CompletionLevel(g), 1);
    AllSecretsAndPieces();
    EXPECT_EQ(CompletionLevel(g), 2);
    g.Prog.KomaOwned[10] = 0;
    EXPECT_EQ(CompletionLevel(g), 1) << "a piece missing";
    g.Prog.KomaOwned[10] = 1;
    // One card above 100 lifts the level from 2 to 4. Level 3 is the same collection with the
    // secrets or pieces incomplete, as the next step shows with secret 50.
    Own(101, 101);
    EXPECT_EQ(CompletionLevel(g), 4);
    g.Prog.SecretFound[50] = 0;
    EXPECT_EQ(CompletionLevel(g), 3) << "a secret card missing";
    g.Prog.SecretFound[50] = 3;
    // Cards 101 to 150 make level 5 and card 151 makes level 6.
    Own(102, 150);
    EXPECT_EQ(CompletionLevel(g), 5);
    Own(151, 151);
    EXPECT_EQ(CompletionLevel(g), 6);
    // Card 120 drops to seen without a copy, which breaks the run 101 to 150, so the level falls
    // from 6 past 5 to 4.
    g.Prog.HaveCount[120] = 0;
    EXPECT_EQ(CompletionLevel(g), 4) << "seen is not owned";
    // Card 151 without the rest of the second series is still level 4.
    Own(102, 150);
    // The run up to 150 is complete again and card 151 is only seen, so this state gives level 5.
    g.Prog.HaveCount[151] = 0;
    EXPECT_EQ(CompletionLevel(g), 5);
}

// ---- the PC room's passwords

TEST_F(DeskTest, AWrongPasswordIsRefusedAndTheComparisonIsExact) {
    // Three of these are a valid password with its case changed or a space put before or after it,
    // so neither trimming nor case folding may take place.
    for (const std::string typed : {"hello", "7UMAG3ZQ", " 7umaG3Zq", "7umaG3Zq ", "ゆなてこ！"}) {
        // A hundred cards fulfil the condition of the password being imitated, so the refusal can
        // only come from the spelling.
        Own(1, 100);
        // A full copy of the record, taken after Own, so the comparison sees only what the
        // password changed.
        const ProgressRecord before = g.Prog;
        Password(typed);
        ASSERT_EQ(host.Messages.size(), 1u) << typed;
        EXPECT_EQ(host.Messages[0].Text, "無効なパスワードです");
        EXPECT_EQ(host.Messages[0].Style, MsgInformation);
        EXPECT_EQ(host.Messages[0].Caption, "パソコン");
        EXPECT_EQ(g.Prog.HaveCount, before.HaveCount);
        EXPECT_EQ(g.Prog.Progress, before.Progress);
    }
}

TEST_F(DeskTest, AnEmptyAnswerGivesTheHint) {
    Password("");
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "パスワードを入力すると、カードがもらえるなどいろいろうれしいことがあります。",
                           "ちなみにパスワードは１つではありません。いろんな所に隠されて？います。"}));
    // A cancel in the PC room reads the same.
    host.ClearRecords();
    // The first answer picks the password item at index 0, the second leaves the room.
    host.EventSelAnswers = {{true, 0}, {false, -1}};
    // An empty optional stands for a cancelled prompt, which must lead to the same two hint
    // messages as an empty text.
    host.TextAnswers.push_back(std::nullopt);
    OpenPcRoom(g);
    EXPECT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Prompts.at(0).Prompt, "パスワードを入力してください");
    EXPECT_EQ(host.Prompts.at(0).Title, "パソコン");
}

// Row numbers do not follow the levels: the desk tells row 7 at level 2 but row 6 only at level 3.
// A check such as "row not above 7" would therefore let row 6 through too early.
TEST_F(DeskTest, ALevelTwoPlayerMayUseRowsFiveAndSevenButNotSix) {
    Own(1, 100);
    AllSecretsAndPieces();
    ASSERT_EQ(CompletionLevel(g), 2);
    Password(PasswordOfRow(5));
    EXPECT_EQ(Texts(), std::vector<std::string>{"カード100枚コンプリートおめでとう！"});
    EXPECT_EQ(host.Messages[0].Caption, "Congratuations!（決まり文句^^;）");
    Password(PasswordOfRow(7));
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "カード100枚＆Kestrumの秘密カード50枚＆コマ10種類\r\nコンプリートおめでとう！"});
    EXPECT_EQ(g.Prog.Progress[Slot::DeckSizeRule], 1);
    // A right password whose condition does not hold: nothing at all.
    const ProgressRecord before = g.Prog;
    // These rows belong to levels 3 to 6. An unfulfilled condition is silent, unlike a wrong
    // password, which is refused with a message; the empty log shows that nothing was asked or
    // shown either.
    for (int row : {6, 8, 9, 10}) {
        Password(PasswordOfRow(row));
        EXPECT_TRUE(host.Messages.empty()) << "row " << row;
        EXPECT_TRUE(host.Log.empty()) << "row " << row;
    }
    EXPECT_EQ(g.Prog.Progress, before.Progress);
}

TEST_F(DeskTest, TheLargerCompletionsRewardOnceAndNeverLowerTheReward) {
    Own(1, 151);
    AllSecretsAndPieces();
    ASSERT_EQ(CompletionLevel(g), 6);
    // Row 9 is told at level 5, and a player at level 6 may still use it.
    Password(PasswordOfRow(9));
    EXPECT_EQ(Texts().back(), "頑張った君にごほうびだ！　「環境設定」を見てみよう！");
    EXPECT_EQ(host.Messages.back().Caption, "ごほうび");
    EXPECT_EQ(g.Prog.Progress[Slot::DeckSizeRule], 3);
    g.Prog.Progress[Slot::DeckSizeRule] = 4; // the limit switched off in the settings
    Password(PasswordOfRow(10));
    EXPECT_EQ(host.Messages.at(0).Text, "Kestrum完全攻略！　君こそ真のマスターだ！");
    EXPECT_EQ(host.Messages.at(0).Caption, "You're the Master of Kestrum!(ver.2)");
    // Row 7 raises the rule to 1 for a player who has less, as the level two test shows. Here the
    // player already has 4, and the larger value must stay.
    Password(PasswordOfRow(7));
    EXPECT_EQ(g.Prog.Progress[Slot::DeckSizeRule], 4);
}

TEST_F(DeskTest, AGiftPasswordUsedTwiceRepeatsItsMessagesButGivesNothing) {
    // Ties a password row to the slot that remembers its gift and to the card it gives. Two rows
    // give the same card but keep separate flags.
    struct Case {
        int Row;
        int Flag;
        std::int16_t Card;
    };
    for (const Case& c :
         {Case{2, Slot::PasswordGiftA, Card::Joker}, Case{3, Slot::PasswordGiftC, Card::Joker},
          Case{4, Slot::PasswordGiftB, Card::Pororoca}}) {
        // Row 4 gives its card only to a player who owns this one. It is set for all three cases
        // so that the loop body can stay the same.
        g.Prog.HaveCount[Card::Rapids] = 1;
        g.Prog.HaveCount[c.Card] = -1;
        // All three flags go back to 0 with the card, so that no case starts from the gift of the
        // one before.
        g.Prog.Progress[Slot::PasswordGiftA] = g.Prog.Progress[Slot::PasswordGiftB] =
            g.Prog.Progress[Slot::PasswordGiftC] = 0;
        Password(PasswordOfRow(c.Row));
        const std::vector<std::string> first = Texts();
        EXPECT_EQ(g.Prog.HaveCount[c.Card], 1) << "row " << c.Row;
        EXPECT_EQ(g.Prog.Progress[c.Flag], 1);
        EXPECT_EQ(first.at(0), "パスワードを認識しました。ＫＭＲサービスセンターと接続します。");
        EXPECT_NE(std::find(first.begin(), first.end(),
                            "感謝の気持ちを込めて、このプロモーションカードを差し上げます。"),
                  first.end());
        ASSERT_EQ(host.CardInfosShown.size(), 1u);

        // Emptied before the second try, so a card shown by the first cannot be mistaken for a
        // second gift.
        host.CardInfosShown.clear();
        Password(PasswordOfRow(c.Row));
        EXPECT_EQ(g.Prog.HaveCount[c.Card], 1) << "nothing more, row " << c.Row;
        EXPECT_TRUE(host.CardInfosShown.empty());
        std::vector<std::string> again = first;
        // Derives the expected second run from the first by dropping the two lines that offer the
        // card and tell it was received. What remains must match in wording, number and order.
        again.erase(std::remove_if(again.begin(), again.end(),
                                   [](const std::string& t) {
                                       return t.find("プロモーションカードを差し上げます") !=
                                                  std::string::npos ||
                                              t.find("をゲットしました") != std::string::npos;
                                   }),
                    again.end());
        EXPECT_EQ(Texts(), again) << "the same messages without the gift, row " << c.Row;
    }
}

// The missing condition puts the gift off instead of using it up: the flag stays 0, so the same
// password can give the card later, once the magic card is owned.
TEST_F(DeskTest, TheEnhancedPromotionWaitsForItsMagicCard) {
    g.Prog.HaveCount[Card::Rapids] = 0; // seen, not owned
    Password(PasswordOfRow(4));
    EXPECT_EQ(g.Prog.HaveCount[Card::Pororoca], -1);
    EXPECT_EQ(g.Prog.Progress[Slot::PasswordGiftB], 0) << "it may be asked again";
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[3], "感謝の気持ちを込めて、プロモーションカードを差し上げようと思います。");
    EXPECT_EQ(texts[5], "引き続き、Kestrum 正式版でお楽しみください。");
}

TEST_F(DeskTest, TheRallyCardPasswordGivesTheCardOnce) {
    // The value 7 has the bits of stamps 1 to 3 set, left from before the card was received.
    // Receiving the card must empty them.
    g.Prog.Progress[Slot::Stamps1To8] = 7;
    Password(PasswordOfRow(11));
    EXPECT_EQ(Texts().back(), "がんばってるあなたに、「スタンプラリーカード」を差し上げます。");
    EXPECT_EQ(g.Prog.Progress[Slot::Unlocks], Slot::UnlockRallyCard);
    EXPECT_EQ(g.Prog.Progress[Slot::Stamps1To8], 0);
    EXPECT_TRUE(host.RallyMenuShown);
    // A stamp earned after the card came. The second use of the password must not run the emptying
    // again, or the player would lose it.
    GiveStamp(g.Prog, 3);
    Password(PasswordOfRow(11));
    EXPECT_EQ(Texts().size(), 3u) << "connect and thanks only";
    EXPECT_EQ(g.Prog.Progress[Slot::Unlocks], Slot::UnlockRallyCard);
    EXPECT_TRUE(HasStamp(g.Prog, 3)) << "the stamps stay";
}

TEST_F(DeskTest, RowTwelveBeforeTheTwentiethStampGivesNoMessageAtAll) {
    g.Prog.Progress[Slot::Unlocks] = Slot::UnlockRallyCard;
    // One stamp short of the full twenty. All the cards needed are owned below, so the stamp is
    // the only thing missing.
    for (int n = 1; n <= 19; ++n)
        GiveStamp(g.Prog, n);
    Own(Card::Prayer, Card::Prayer);
    Own(Card::GodsHand, Card::GodOfFortune);
    Password(PasswordOfRow(12));
    EXPECT_TRUE(host.Log.empty());
    EXPECT_EQ(g.Prog.HaveCount[Card::Trinity], -1);

    // All twenty stamps, but no rally card: still nothing.
    GiveStamp(g.Prog, 20);
    // Now the stamps are complete and the unlock is taken away, which checks the other half of the
    // condition by itself.
    g.Prog.Progress[Slot::Unlocks] = 0;
    Password(PasswordOfRow(12));
    EXPECT_TRUE(host.Log.empty());

    // With the card: the promotion card, once.
    g.Prog.Progress[Slot::Unlocks] = Slot::UnlockRallyCard;
    Password(PasswordOfRow(12));
    EXPECT_EQ(g.Prog.HaveCount[Card::Trinity], 1);
    EXPECT_EQ(Texts().back(), "引き続き、Kestrum Ver.2をお楽しみください。");
    // With the card already owned the password still answers, but without the gift, and the count
    // stays at 1.
    Password(PasswordOfRow(12));
    EXPECT_EQ(g.Prog.HaveCount[Card::Trinity], 1);
    EXPECT_EQ(Texts().size(), 4u) << "connect, thanks and the closing line";
}

// Stamps and rally card are in order and only one of the cards needed is missing. Unlike a missing
// stamp, this is answered with messages, and the promotion card stays at -1.
TEST_F(DeskTest, RowTwelveWithoutTheThreeGodsIsPutOff) {
    g.Prog.Progress[Slot::Unlocks] = Slot::UnlockRallyCard;
    for (int n = 1; n <= 20; ++n)
        GiveStamp(g.Prog, n);
    Own(Card::Prayer, Card::Prayer);
    Own(Card::GodsHand, Card::GodsHand); // 福の神 missing
    Password(PasswordOfRow(12));
    EXPECT_EQ(g.Prog.HaveCount[Card::Trinity], -1);
    EXPECT_EQ(Texts().at(3), "がんばってるあなたに、このプロモーションカードを…\r\n"
                             "あ、天の声がイカンと言っておりますので、またの機会にお願いします。");
}

TEST_F(DeskTest, TheDarumaRowsNameThePlayer) {
    // These rows ask for no card or level: the player here owns nothing. The name in the text is
    // the one set in the fixture.
    Password("ゆなてこ");
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "ダルマが光った！　ゆうは剛剣○ンジカブラを授か…れるわけないでしょ(^^;"});
    Password("ヒロセタ");
    EXPECT_EQ(Texts(), std::vector<std::string>{"ダルマが光った！　ゆうは○魔の盾を授か…ゲーム違(^^;"});
}

// ---- the information desk

TEST_F(DeskTest, TheDeskTellsTheStoryByLevel) {
    // A player at level 0 gets the full welcome of three messages; level 1 and level 3 below have
    // their own texts of one and two.
    g.Prog.Progress[Slot::StoryLevel] = 0;
    OpenInfoDesk(g);
    ASSERT_EQ(host.Messages.size(), 3u);
    EXPECT_EQ(host.Messages[0].Text, "受付「いらっしゃいませ。Kestrumセンターです」");
    for (const auto& m : host.Messages) {
        EXPECT_EQ(m.Caption, "インフォメーション");
        EXPECT_EQ(m.Style, MsgInformation);
    }

    host.ClearRecords();
    g.Prog.Progress[Slot::StoryLevel] = 1;
    OpenInfoDesk(g);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"受付「デッキができたら、すごろく場にチャレンジしましょう」"});

    host.ClearRecords();
    g.Prog.Progress[Slot::StoryLevel] = 3;
    OpenInfoDesk(g);
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1], "受付「今度は４０枚デッキでプレイすることになります。\r\n"
                          "結構、難しくなりますが賞金も多くなるので、\r\nがんばってくださいね」");
}

TEST_F(DeskTest, TheFirstClearIsCongratulatedWithOneTicketOnce) {
    g.Prog.Progress[Slot::StoryLevel] = 2;
    // The news is a mark that the desk uses up: it congratulates, adds the ticket (4 becomes 5)
    // and sets the slot to 0. Without the reset each visit would bring another ticket.
    g.Prog.Progress[Slot::FirstClearNews] = 1;
    g.Prog.FukuTickets = 4;
    OpenInfoDesk(g);
    EXPECT_EQ(Texts().size(), 3u);
    EXPECT_EQ(Texts()[0], "受付「すごろく場クリアおめでとうございます」");
    EXPECT_EQ(g.Prog.FukuTickets, 5);
    EXPECT_EQ(g.Prog.Progress[Slot::FirstClearNews], 0);
    // OpenInfoDesk is called directly here, without ClickCentre, so the desk itself has to refresh
    // the labels after the ticket.
    EXPECT_EQ(host.Label({"LabelFuku"}), " 5") << "the labels follow the ticket";

    host.ClearRecords();
    OpenInfoDesk(g);
    EXPECT_EQ(Texts(), std::vector<std::string>{"受付「５つのすごろく場全クリア目指して頑張りましょう」"});
    EXPECT_EQ(g.Prog.FukuTickets, 5);
}

TEST_F(DeskTest, FromLevelFourTheDeskTellsTheCompletionPassword) {
    g.Prog.Progress[Slot::StoryLevel] = 4;
    OpenInfoDesk(g);
    EXPECT_EQ(Texts().size(), 3u) << "the three new stages";
    EXPECT_EQ(Texts()[2], "受付「あとの２つは…すいません、秘密です（苦笑）」");

    host.ClearRecords();
    // The news of the three new stages is told until all of 10, 11 and 12 are cleared. Then the
    // desk turns to completion, and with no cards owned it only encourages.
    g.Prog.StageCleared[10] = g.Prog.StageCleared[11] = g.Prog.StageCleared[12] = true;
    OpenInfoDesk(g);
    EXPECT_EQ(Texts(), std::vector<std::string>{"受付「カードコンプリート目指してがんばってください」"});

    struct Case {
        int Level;
        std::string Text;
    };
    g.Prog.Progress[Slot::StoryLevel] = 5;
    Own(1, 100);
    host.ClearRecords();
    OpenInfoDesk(g);
    EXPECT_EQ(Texts(), std::vector<std::string>{"受付「カード100枚コンプリートおめでとうございます！\r\n"
                                                "パスワードがあります。パスワードは「7umaG3Zq」です」"});
    // The password told works in the PC room.
    host.ClearRecords();
    // Joins the two sides: the password the desk tells at completion level 1 must be accepted for
    // a player at that same level.
    EnterPassword(g, "7umaG3Zq");
    EXPECT_EQ(Texts(), std::vector<std::string>{"カード100枚コンプリートおめでとう！"});

    // With the rest of the cards, the secrets and the pieces the level becomes 6, and the desk
    // tells the last password instead of the first.
    Own(101, 151);
    AllSecretsAndPieces();
    host.ClearRecords();
    OpenInfoDesk(g);
    EXPECT_EQ(Texts(), std::vector<std::string>{"受付「Kestrum完全攻略おめでとうございます！！\r\n"
                                                "パスワードがあります。パスワードは「4X#paT.R」です」"});
}

TEST_F(DeskTest, TheDeskSavesAndThePcRoomSavesTheBoardDoesNot) {
    g.Prog.Progress[Slot::StoryLevel] = 1;
    host.EventSelAnswers = {{false, -1}};
    // The places that do not save come before those that do, because the file would stay and hide
    // a missing save or a wrong one.
    EXPECT_FALSE(ClickCentre(g, BoardX, BoardY, MouseButton::Left));
    EXPECT_EQ(host.EventSelsShown.at(0).Caption, "掲示板");
    EXPECT_FALSE(Saved()) << "the board does not save";
    EXPECT_FALSE(ClickCentre(g, HoleX, HoleY, MouseButton::Left));
    EXPECT_FALSE(Saved()) << "nor does the hole";
    EXPECT_FALSE(ClickCentre(g, DeskX, DeskY, MouseButton::Left));
    EXPECT_TRUE(Saved());
    // The desk has just written the file; without removing it the check after the PC room would
    // hold even if nothing had been saved there.
    std::filesystem::remove(g.PlayerPath / "pdata.dat");
    host.EventSelAnswers = {{false, -1}};
    EXPECT_FALSE(ClickCentre(g, PcX, PcY, MouseButton::Left));
    EXPECT_TRUE(Saved());
}

// ---- the bulletin board

TEST_F(DeskTest, TheBoardListsTheArticlesThatAreUp) {
    EXPECT_EQ(BulletinArticles(g), std::vector<std::string>{"Kestrumセンターへようこそ！"});
    g.Prog.Progress[Slot::StoryLevel] = 2;
    g.Prog.Progress[Slot::PackRelease] = 2;
    g.Prog.StageOpen[12] = g.Prog.StageOpen[16] = true;
    g.Prog.Progress[Slot::GirlsQuest] = 3;
    // The flags are indexed by a special card's own position, not by its card number, so the
    // number goes through SpecialCardIndex first.
    g.Prog.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::DicePlusThree))] = true;
    EXPECT_EQ(BulletinArticles(g),
              (std::vector<std::string>{"カードのトレードについて", "シングルカード取扱い始めました",
                                        "カード買取り始めました", "Wizard's hills", "不思議のすごろく場",
                                        "ＣＤ探してマス", "？？？"}));
    // The pack article takes the place of the two on single cards and buying back, which are up at
    // 2. The CD article likewise goes when the quest moves from 3 to 4.
    g.Prog.Progress[Slot::PackRelease] = 5;
    g.Prog.Progress[Slot::GirlsQuest] = 4;
    g.Prog.StageOpen[13] = g.Prog.StageOpen[15] = true;
    // The order is fixed by the board and not by when an article came up: the two new stages go in
    // between articles already there.
    EXPECT_EQ(BulletinArticles(g),
              (std::vector<std::string>{"カードのトレードについて", "拡張パック「TRINITY」発売！",
                                        "Wizard's hills", "資格を持つものよ", "「ぱにっくぞ～ん」デテマス",
                                        "不思議のすごろく場", "？？？"}));
}

TEST_F(DeskTest, ReadingAnArticleShowsItUnderItsTitle) {
    g.Prog.Progress[Slot::StoryLevel] = 2;
    g.Prog.Progress[Slot::GirlsQuest] = 1;
    // Reads the second article, presses read with nothing selected, reads the first and leaves.
    // That makes four windows but only two messages.
    host.EventSelAnswers = {{true, 1}, {true, -1}, {true, 0}, {false, -1}};
    OpenBulletinBoard(g);
    ASSERT_EQ(host.EventSelsShown.size(), 4u);
    const EventSelWindow& w = host.EventSelsShown[0];
    EXPECT_EQ(w.Caption, "掲示板");
    EXPECT_EQ(w.LabelMsg, "どの記事を読みますか？");
    EXPECT_EQ(w.LabelInfo, "");
    EXPECT_EQ(w.Command1, "読む(&R)");
    EXPECT_EQ(w.List1, (std::vector<std::string>{"カードのトレードについて", "ＣＤ探してマス"}));
    ASSERT_EQ(host.Messages.size(), 2u) << "no selection reads nothing";
    EXPECT_EQ(host.Messages[0].Caption, "ＣＤ探してマス");
    std::string spaces;
    // Twenty-two full-width spaces push the signature to the right under the text; ordinary spaces
    // would not match.
    for (int i = 0; i < 22; ++i)
        spaces += "\u3000";
    EXPECT_EQ(host.Messages[0].Text,
              "無くしたＣＤ探してマス。もちろんお礼もシマス。\r\n" + spaces + "vidiroz");
    EXPECT_EQ(host.Messages[1].Text, "カードをトレードしたい人はみんなの広場に行ってみよう！");
}

TEST_F(DeskTest, TheBoardLooksWhetherTheGirlsHaveCome) {
    // All conditions for the girls but one are met: five copies of one card, two other cards, the
    // machine and, still missing, stage 15 cleared.
    g.Prog.HaveCount[Card::GiveOdd] = 5;
    g.Prog.HaveCount[Card::IrodoriDice] = 1;
    g.Prog.HaveCount[Card::CardOfFire] = 1;
    g.Prog.RamMachine = 1;
    g.Prog.StageCleared[15] = false;
    host.EventSelAnswers = {{false, -1}};
    OpenBulletinBoard(g);
    EXPECT_EQ(g.Prog.Progress[Slot::GirlsQuest], 0) << "stage 15 not cleared";
    g.Prog.StageCleared[15] = true;
    host.EventSelAnswers = {{false, -1}};
    OpenBulletinBoard(g);
    EXPECT_EQ(g.Prog.Progress[Slot::GirlsQuest], 1);
    // The quest has to move on before the list is filled, otherwise the article would appear only
    // at the next opening.
    EXPECT_EQ(host.EventSelsShown.back().List1.back(), "ＣＤ探してマス") << "their article is up at once";
}

// ---- the PC room

TEST_F(DeskTest, ThePcRoomOffersWhatTheStoryHasReached) {
    host.EventSelAnswers = {{false, -1}};
    OpenPcRoom(g);
    const EventSelWindow& w = host.EventSelsShown.at(0);
    EXPECT_EQ(w.Caption, "パソコンルーム");
    EXPECT_EQ(w.LabelMsg, "何をしますか？");
    EXPECT_EQ(w.Command1, "実行(&E)");
    EXPECT_EQ(w.List1, std::vector<std::string>{"パスワード入力"});

    // Step 4 of the quest adds the talk with the girls and a deck size rule of 3 adds the special
    // site, so the site is at index 2. The items depend on separate conditions, and their indexes
    // shift with what is present.
    g.Prog.Progress[Slot::GirlsQuest] = 4;
    g.Prog.Progress[Slot::DeckSizeRule] = 3;
    host.EventSelAnswers = {{true, 2}, {false, -1}};
    OpenPcRoom(g);
    EXPECT_EQ(host.EventSelsShown.back().List1,
              (std::vector<std::string>{"パスワード入力", "vidirozと話す", "スペシャルサイト"}));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "https://kestrum.example.org/special/4XSharppaTPointR.html");
    EXPECT_TRUE(host.DocumentsOpened.empty()) << "the address is only shown";
}

TEST_F(DeskTest, TheGirlsMachineTakesFiveCopiesForTheirCard) {
    g.Prog.Progress[Slot::GirlsQuest] = 4;
    // One copy short of the five. The talk is allowed but takes nothing and leaves the quest where
    // it is.
    g.Prog.HaveCount[Card::GiveOdd] = 4;
    host.EventSelAnswers = {{true, 1}, {false, -1}};
    OpenPcRoom(g);
    EXPECT_EQ(Texts().back(), "「あれ～、『出しーや奇数』５枚、持ってないよ？　だめじゃん」");
    EXPECT_EQ(host.Messages.back().Caption, "vidiroz　ユミ");
    EXPECT_EQ(g.Prog.HaveCount[Card::GiveOdd], 4);
    EXPECT_EQ(g.Prog.Progress[Slot::GirlsQuest], 4);

    // Five copies, but No: nothing changes.
    g.Prog.HaveCount[Card::GiveOdd] = 6;
    host.ClearRecords();
    host.EventSelAnswers = {{true, 1}, {false, -1}};
    host.YesNoAnswers = {ResultNo};
    OpenPcRoom(g);
    EXPECT_EQ(g.Prog.HaveCount[Card::GiveOdd], 6);

    // Yes: the card, and a second press of the same item does nothing more.
    host.ClearRecords();
    // The item is pressed twice with a single Yes queued. After the trade the quest is at 5, so
    // the second press must not ask or take cards again.
    host.EventSelAnswers = {{true, 1}, {true, 1}, {false, -1}};
    host.YesNoAnswers = {ResultYes};
    OpenPcRoom(g);
    EXPECT_EQ(g.Prog.HaveCount[Card::GiveOdd], 1);
    EXPECT_EQ(g.Prog.HaveCount[Card::DicePanic], 1);
    EXPECT_EQ(g.Prog.Progress[Slot::GirlsQuest], 5);
    EXPECT_EQ(host.Waits.at(0).Units, 300);
    EXPECT_EQ(host.Messages.back().Caption, "vidiroz　オールスター^^;");
    // Counts the opening line in the whole log, which proves that the talk did not start a second
    // time.
    EXPECT_EQ(std::count(host.Log.begin(), host.Log.end(), "message: 「あ、準備できた？」"), 1);
}

// ---- the toilet and the "？"

TEST_F(DeskTest, AWomanFindsTheManPieceAfterFourDaysThenTheGraffiti) {
    // One day short of the four. The story level of 3 is what lets the graffiti show, so this
    // visit ends with it instead of the piece.
    g.Prog.PlayDays = 3;
    g.Prog.Progress[Slot::StoryLevel] = 3;
    EXPECT_FALSE(VisitToilet(g));
    EXPECT_EQ(g.Prog.KomaOwned[2], 0);
    EXPECT_EQ(Texts().back(), "あらら、壁に落書きがあります。=w=:EHRFAEtw!");

    g.Prog.PlayDays = 4;
    host.ClearRecords();
    EXPECT_FALSE(VisitToilet(g));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"トイレです。\r\n不審物を見つけたら警察に知らせましょう。",
                                                 "およ？　トイレの前に、コマが落ちていました。",
                                                 "男のコマを手に入れました。"}));
    EXPECT_EQ(g.Prog.KomaOwned[2], 1);

    // The piece is owned now, so it is not found again and the visit falls back to the graffiti.
    host.ClearRecords();
    VisitToilet(g);
    EXPECT_EQ(Texts().back(), "あらら、壁に落書きがあります。=w=:EHRFAEtw!");
    // The graffiti's password is row 1.
    host.ClearRecords();
    EnterPassword(g, "=w=:EHRFAEtw!");
    EXPECT_EQ(Texts().back(), "PELTROもよろしくお願いします。MS-DOS版ですが^^;");
}

TEST_F(DeskTest, AManFindsTheWomanPieceAndEarlyOnTheWallIsClean) {
    g.Prog.Gender = 2;
    // The fixture's player owns the woman piece, which would leave nothing to find, so the pieces
    // are emptied and only the man's own is set.
    g.Prog.KomaOwned = {};
    g.Prog.KomaOwned[2] = 1;
    g.Prog.PlayDays = 9;
    VisitToilet(g);
    EXPECT_EQ(Texts().back(), "女のコマを手に入れました。");
    EXPECT_EQ(g.Prog.KomaOwned[1], 1);
    host.ClearRecords();
    // With the piece found and the story below level 3 only the opening message is left.
    g.Prog.Progress[Slot::StoryLevel] = 2;
    VisitToilet(g);
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(DeskTest, TheDeveloperCoinIsSavedAtOnce) {
    g.Prog.Money = 50;
    // Outside debug mode the same click gives no coin and writes no file, so the save checked
    // below comes from the coin.
    EXPECT_FALSE(ClickCentre(g, ToiletX, ToiletY, MouseButton::Left));
    EXPECT_FALSE(Saved());
    EXPECT_EQ(g.Prog.Money, 50);
    g.DebugMode = true;
    EXPECT_FALSE(ClickCentre(g, ToiletX, ToiletY, MouseButton::Left));
    EXPECT_EQ(g.Prog.Money, 150);
    EXPECT_EQ(Texts().back(), "100円を拾いました。");
    EXPECT_TRUE(Saved());
    EXPECT_EQ(host.Label({"LabelYen"}), " 150");
}

TEST_F(DeskTest, TheHoleFirstGivesTheKmrPieceThenIsOnlyBuilding) {
    // The piece needs eight days, so 7 is the last value without it. After it has been given, the
    // hole is back to its single message because the special card for the next step is not owned.
    g.Prog.PlayDays = 7;
    EXPECT_FALSE(VisitHole(g));
    EXPECT_EQ(Texts(), std::vector<std::string>{"ここは工事中です。"});
    g.Prog.PlayDays = 8;
    host.ClearRecords();
    EXPECT_FALSE(VisitHole(g));
    EXPECT_EQ(Texts().back(), "KMRのコマを手に入れました。");
    EXPECT_EQ(g.Prog.KomaOwned[8], 1);
    host.ClearRecords();
    EXPECT_FALSE(VisitHole(g));
    EXPECT_EQ(Texts(), std::vector<std::string>{"ここは工事中です。"});
}

TEST_F(DeskTest, TheHiddenHoleStartsStageTwentyOnItsFirstFloor) {
    // Two things open the hole: the piece found there earlier and the special card below.
    g.Prog.KomaOwned[8] = 1;
    g.Prog.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::DicePlusThree))] = true;
    // The stage, and the RamMode below, start at values that entering must change, so that No can
    // be seen to keep the stage and Yes to set both.
    g.Play.StageNo = 3;
    g.RamMode = 2;
    g.Music.MusicMode = 1;
    // Stage 20 gets a file of its own, so finding it in the music log shows that the new stage's
    // music was chosen.
    g.Music.MusicFile[20] = "/music/tower.mid";

    // No: nothing changes.
    host.YesNoAnswers = {ResultNo};
    EXPECT_FALSE(ClickCentre(g, HoleX, HoleY, MouseButton::Left));
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"ここは工事中です。", "奇妙な穴が開いています。こ、これは…！？",
                                        "奇妙な穴に入りますか？"}));
    EXPECT_EQ(host.Messages[2].Caption, "？？？");
    EXPECT_EQ(g.GameMode, 0);
    EXPECT_EQ(g.Play.StageNo, 3);

    host.ClearRecords();
    host.YesNoAnswers = {ResultYes};
    EXPECT_TRUE(ClickCentre(g, HoleX, HoleY, MouseButton::Left)) << "the centre hides";
    EXPECT_EQ(g.GameMode, 1);
    EXPECT_EQ(g.Play.StageNo, 20);
    EXPECT_EQ(g.RamMode, 0);
    EXPECT_EQ(host.PlayCaption, "もっと不思議のすごろく場（ 1階 ）");
    EXPECT_NE(std::find(host.Music.Log.begin(), host.Music.Log.end(), "FileName=/music/tower.mid"),
              host.Music.Log.end());
    EXPECT_FALSE(Saved()) << "the hole does not save";

    // Once the Elgiza treasure was got, the entrance asks at once.
    g.GameMode = 0;
    // With the treasure got, the two messages that lead up to the hole are skipped and one
    // question with its own text and caption remains.
    g.Prog.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::ElgizaTreasure))] = true;
    host.ClearRecords();
    host.YesNoAnswers = {ResultYes};
    EXPECT_TRUE(VisitHole(g));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "もっと不思議のすごろく場に入りますか？");
    EXPECT_EQ(host.Messages[0].Caption, "もっと不思議のすごろく場入口");
    EXPECT_EQ(host.Messages[0].Style, MsgYesNo);
}

// ---- the piece change

TEST_F(DeskTest, ThePieceChangeListsOnlyOwnedPiecesWithTheOneInUseSelected) {
    // Pieces 4 and 8 join the fixture's piece 1. The window counts from 0, so they are shown at 0,
    // 3 and 7, and answer 7 chooses piece 8.
    g.Prog.KomaOwned[4] = 1;
    g.Prog.KomaOwned[8] = 1;
    g.Prog.KomaNo = 4;
    host.PieceChangeAnswers = {7};
    ShowPieceChange(g);
    const PieceChangeWindow& w = host.PieceChangesShown.at(0);
    EXPECT_EQ(w.Shown,
              (std::array<bool, 10>{true, false, false, true, false, false, false, true, false, false}));
    EXPECT_EQ(w.Selected, 3);
    EXPECT_EQ(g.Prog.KomaNo, 8);

    // OK without a selection keeps the piece; a piece not shown cannot be chosen.
    host.PieceChangeAnswers = {-1, 5};
    ShowPieceChange(g);
    EXPECT_EQ(g.Prog.KomaNo, 8);
    ShowPieceChange(g);
    EXPECT_EQ(g.Prog.KomaNo, 8);

    // A piece number of 0 becomes the player's own.
    g.Prog.KomaNo = 0;
    host.PieceChangeAnswers = {-1};
    ShowPieceChange(g);
    EXPECT_EQ(host.PieceChangesShown.back().Selected, -1);
    EXPECT_EQ(g.Prog.KomaNo, 1);
}

TEST_F(DeskTest, ThroughTheHoleTheModeLoopSetsUpStageTwenty) {
    // Set up before the loop runs, as the stage part of the loop needs it when the hole leads into
    // stage 20.
    test::StageProgram program(g);
    g.Prog.KomaOwned[8] = 1;
    g.Prog.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::DicePlusThree))] = true;
    // The loop takes the queued actions by mode: the centre and the hole, then the stage, then the
    // centre again for the exit. Each action has to change the mode, or the loop would call for
    // another one that is not queued.
    host.CentreActions.push_back([&] {
        host.YesNoAnswers = {ResultYes};
        EXPECT_TRUE(ClickCentre(g, HoleX, HoleY, MouseButton::Left));
    });
    host.StageActions.push_back([&] {
        EXPECT_EQ(g.Play.StageNo, 20);
        EXPECT_EQ(g.Play.Floor, 1);
        EXPECT_EQ(g.DeckSize[3], 20) << "the tower's own deck";
        // Mode 2 ends the stage and brings the loop back to the centre, where the second centre
        // action is waiting.
        g.GameMode = 2; // given up
    });
    host.CentreActions.push_back([&] {
        host.YesNoAnswers = {ResultYes};
        EXPECT_TRUE(ClickCentre(g, 160, 240, MouseButton::Left));
    });
    g.GameMode = 0;
    RunModeLoop(g);
    EXPECT_EQ(g.GameMode, -1);
    // Checks inside an action run only if it is called, so the empty queues prove that none was
    // passed over.
    EXPECT_TRUE(host.CentreActions.empty());
    EXPECT_TRUE(host.StageActions.empty()) << "the stage was played";
}

} // namespace
} // namespace kestrum
