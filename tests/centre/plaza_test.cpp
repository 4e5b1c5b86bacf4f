/*
 * Drives the plaza, its trades, its quiz and the girls' quest with scripted answers, then checks
 * the messages, progress slots and card counts that result. A test first queues what the player
 * will answer in the host, one queue per kind of question, and then makes the call that uses the
 * answers up. State is kept in g, so a test can put a slot at a later stage by hand instead of
 * playing up to it. VisitPlaza goes in through a click on the centre map, which also covers the
 * window and the saving, while TalkTrade and RunQuiz are called directly where a single talk is
 * enough.
 */
#include "centre/plaza.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/card_numbers.h"
#include "centre/centre.h"
#include "centre/quiz.h"
#include "playerdata/day_record.h"
#include "playerdata/player_fixture.h"
#include "playerdata/progress_file.h"
#include "playerdata/progress_slots.h"
#include "shell/control_names.h"

namespace kestrum {
namespace {

using People = std::vector<std::string>;

// Gives the tests a named player at story level 3 and short access to the record, the card names
// and the messages the host has recorded.
class PlazaTest : public test::PlayerFixture {
  protected:
    // InitialProgress replaces the whole record, so the story slot has to be set after it. The
    // player's name is part of some message texts, which the tests compare literally.
    PlazaTest() {
        g.PlayerName = "ゆう";
        g.Prog = InitialProgress(1);
        Slot(ProgressSlot::StoryLevel) = 3;
    }
    // Returns a reference into the record, so the same call sets a slot or reads it.
    std::int16_t& Slot(int slot) { return g.Prog.Progress[static_cast<std::size_t>(slot)]; }
    // A count of -1 means a card never seen and 0 one seen but not owned, so adding to a count
    // needs care at -1.
    std::int16_t& Have(std::int16_t card) { return g.Prog.HaveCount[static_cast<std::size_t>(card)]; }
    const std::string& Name(std::int16_t card) const { return g.Cards[static_cast<std::size_t>(card)].Name; }

    // The texts of the messages shown, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : host.Messages)
            texts.push_back(m.Text);
        return texts;
    }
    // Compares whole texts; a part of a message is not found.
    bool Said(const std::string& text) const {
        const auto t = Texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // Returns the first message with exactly this text, or null when there is none. The pointer
    // leads into host.Messages, so it must not be kept across a clear or a further message.
    const test::MessageSeen* Message(const std::string& text) const {
        for (const auto& m : host.Messages)
            if (m.Text == text)
                return &m;
        return nullptr;
    }

    // A run of the program that ends; the next one reads the files afresh and
    // runs the day's check, as the selection of a player does.
    void Restart() {
        // Blanking these first proves that what is seen afterwards came from the files or from the
        // day's check. The load precedes the check because it would otherwise overwrite what the
        // check had put into the record.
        g.Prog = ProgressRecord{};
        g.TradeOffer = {};
        g.LastPlayDate = 0;
        LoadProgress(g);
        DailyCheck(g);
    }
    // Moves the clock alone; the new day takes effect when a later Restart runs the check. Going
    // through the day serial carries the date over the end of a month or year.
    void NextDay() { g.Time.SetToday(DateOfSerial(DaySerial(g.Time.Today()) + 1)); }

    // Opens the plaza by a click on the centre map and talks to the people
    // named, in order, then leaves.
    void VisitPlaza(const std::vector<std::string>& talks) {
        // The list is taken once, before the click, and names become row numbers in it. The same
        // person can therefore be named twice even if the first talk changes who would be listed
        // now, because the open window keeps its rows.
        const People people = PlazaPeople(g);
        for (const std::string& who : talks) {
            const auto it = std::find(people.begin(), people.end(), who);
            // A fatal assertion leaves just this helper: no click is made and the calling test
            // goes on.
            ASSERT_NE(it, people.end()) << who << " is not in the plaza";
            host.EventSelAnswers.push_back({true, static_cast<int>(it - people.begin())});
        }
        // The answer that leaves. The window is shown once for each talk and once more for this,
        // so one talk makes two windows.
        host.EventSelAnswers.push_back({false, -1});
        ClickCentre(g, 150, 60, MouseButton::Left);
    }
};

TEST_F(PlazaTest, ThePeopleComeWithTheStoryTheQuizAndTheQuest) {
    struct Case {
        std::int16_t story, quest, quiz;
        People people;
    };
    // The mysterious person is there at quiz states 1, 4, 7 and 10. State 13 leaves the same
    // remainder by 3 but names no level, so a test by remainder alone would fail the last row. The
    // girls appear under their first name at quest 1, as vidiroz at 2, 3, 5, 6 and 7, and are
    // absent at 0 and 4.
    const std::vector<Case> cases = {
        {1, 0, 0, {"おじさん"}},
        {1, 1, 4, {"おじさん", "謎の人物", "元気な女の子５人組"}},
        {2, 0, 2, {"おじさん", "男の子", "おばちゃん"}},
        {3, 0, 1, {"おじさん", "男の子", "おばちゃん", "じ～さん", "娘", "謎の人物"}},
        // The girls wait in the PC room: neither they nor the daughter are here.
        {3, 4, 0, {"おじさん", "男の子", "おばちゃん", "じ～さん"}},
        {4, 3, 7, {"おじさん", "男の子", "おばちゃん", "じ～さん", "娘", "お兄さん", "謎の人物", "vidiroz"}},
        {5, 7, 10, {"おじさん", "男の子", "おばちゃん", "じ～さん", "娘", "お兄さん", "謎の人物", "vidiroz"}},
        // A failed or a passed level, all passed, and a value that names no level.
        {4, 2, 5, {"おじさん", "男の子", "おばちゃん", "じ～さん", "娘", "お兄さん", "vidiroz"}},
        {4, 5, 12, {"おじさん", "男の子", "おばちゃん", "じ～さん", "娘", "お兄さん", "vidiroz"}},
        {4, 6, 13, {"おじさん", "男の子", "おばちゃん", "じ～さん", "娘", "お兄さん", "vidiroz"}},
    };
    for (const Case& c : cases) {
        // All three slots are written for each row, so neither the constructor's level 3 nor the
        // row before has any influence.
        Slot(ProgressSlot::StoryLevel) = c.story;
        Slot(ProgressSlot::GirlsQuest) = c.quest;
        Slot(ProgressSlot::QuizState) = c.quiz;
        EXPECT_EQ(PlazaPeople(g), c.people) << c.story << " " << c.quest << " " << c.quiz;
    }
}

TEST_F(PlazaTest, TheWindowIsTheEventWindowAndThePlazaSavesWhenLeft) {
    // At level 1 the list holds one person, which makes it easy to compare whole.
    Slot(ProgressSlot::StoryLevel) = 1;
    VisitPlaza({"おじさん"});
    ASSERT_EQ(host.EventSelsShown.size(), 2u) << "it stays open after a talk";
    const EventSelWindow& w = host.EventSelsShown[0];
    EXPECT_EQ(w.Caption, "みんなの広場");
    EXPECT_EQ(w.LabelMsg, "誰と話しますか？");
    EXPECT_EQ(w.LabelInfo, "");
    EXPECT_EQ(w.Command1, "話す(&T)");
    EXPECT_EQ(w.List1, People{"おじさん"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "「デッキに入れるサイコロカードの枚数は、18～20枚くらいにするといいよ」",
                           "「慣れてきたら、魔法カードを多めに入れるみたいだけどね」"}));
    EXPECT_EQ(host.Messages[0].Caption, "おじさん");
    EXPECT_TRUE(std::filesystem::exists(g.PlayerPath / "pdata.dat")) << "saved after the plaza";
    // The blank before the number is the place of the sign.
    EXPECT_EQ(host.Label({Control::LabelPoint}), " 0");
}

TEST_F(PlazaTest, TheTradesStayAllThroughOneDayAndComeAgainTheNext) {
    DailyCheck(g);
    // A copy, since the trade zeroes the live offer. The first index is 0 for the card given and 1
    // for the card wanted; the second is 0 for the boy and 1 for the daughter.
    const auto offers = g.TradeOffer;
    const std::int16_t give = offers[0][0], want = offers[1][0];
    ASSERT_NE(give, 0);
    // Two copies, so that one is left and the trade is seen to take a single card.
    Have(want) = 2;
    const std::int16_t had = Have(give);

    host.YesNoAnswers = {ResultNo, ResultYes}; // を見てみる？ no; 交換してくれる？ yes
    VisitPlaza({"男の子"});
    EXPECT_EQ(Have(want), 1);
    // A card never seen goes from -1 to 1, not to 0; a count of 3 would go to 4.
    EXPECT_EQ(Have(give), had < 0 ? 1 : had + 1);
    EXPECT_TRUE(Said("男の子「ありがとう」"));
    EXPECT_EQ(Slot(ProgressSlot::DaughterTrades), 0) << "only the daughter counts a streak";

    // The same day, after a restart: the boy's trade is done, the daughter's
    // offer is the one of the morning.
    Restart();
    // The check has now run twice on the same date and the day is counted once.
    EXPECT_EQ(g.Prog.PlayDays, 1);
    // A zero in the giving row marks the trade as done for today. It has to survive the restart,
    // or the boy would trade twice in a day.
    EXPECT_EQ(g.TradeOffer[0][0], 0);
    EXPECT_EQ(g.TradeOffer[1][1], offers[1][1]);
    EXPECT_EQ(g.TradeOffer[0][1], offers[0][1]);
    host.Messages.clear();
    VisitPlaza({"男の子"});
    // With his offer at zero he asks nothing, which is why no yes or no is queued.
    EXPECT_EQ(Texts(), std::vector<std::string>{"男の子「トレードしてくれてありがとう」"});

    // The next day brings new offers and the boy trades again.
    NextDay();
    Restart();
    EXPECT_EQ(g.Prog.PlayDays, 2);
    EXPECT_NE(g.TradeOffer[0][0], 0);
    EXPECT_NE(g.TradeOffer[0][0], g.TradeOffer[1][0]);
    host.Messages.clear();
    host.YesNoAnswers = {ResultNo};
    // Without the wanted card the talk ends before the question whether to trade, so the single
    // No, to the look, is enough.
    Have(g.TradeOffer[1][0]) = 0;
    VisitPlaza({"男の子"});
    EXPECT_EQ(host.Messages[0].Text, "男の子「ぼくの" + Name(g.TradeOffer[0][0]) + "と君の" +
                                         Name(g.TradeOffer[1][0]) + "を交換してくれないかなぁ？」");
}

TEST_F(PlazaTest, TheBoyShowsHisCardMarkedSeenAndTellsTheCounts) {
    // The offer is set by hand, so the test does not depend on a random draw.
    g.TradeOffer[0][0] = Card::Shield;
    g.TradeOffer[1][0] = Card::Express;
    // Looking at the card must raise -1 to 0 and no further. It has to happen before the counts
    // are told, so that the message says 0 and not -1.
    Have(Card::Shield) = -1;
    Have(Card::Express) = 3;
    // The first answer is for the look at the card, the second for the trade.
    host.YesNoAnswers = {ResultYes, ResultNo};
    TalkTrade(g, 0);
    ASSERT_EQ(host.CardInfosShown.size(), 1u);
    EXPECT_EQ(host.CardInfosShown[0].Name, Name(Card::Shield)) << "seen before it was shown";
    EXPECT_EQ(Have(Card::Shield), 0);
    const std::vector<std::string> want = {
        "男の子「ぼくの" + Name(Card::Shield) + "と君の" + Name(Card::Express) +
            "を交換してくれないかなぁ？」",
        "男の子「" + Name(Card::Shield) + "を見てみる？」",
        "ちなみに、ゆうは、\r\n" + Name(Card::Shield) + "を 0枚、\r\n" + Name(Card::Express) +
            "を 3枚\r\n持っています。",
        "男の子「交換してくれる？」",
        "男の子「そっか、ダメかぁ．．．」",
    };
    EXPECT_EQ(Texts(), want);
    EXPECT_EQ(host.Messages[1].Style, MsgYesNo | MsgQuestion);
    EXPECT_EQ(host.Messages[2].Caption, "トレード");
    EXPECT_EQ(host.Messages[2].Style, MsgInformation);
    EXPECT_EQ(host.Messages[4].Caption, "男の子");
    EXPECT_EQ(Have(Card::Express), 3);
    EXPECT_EQ(g.TradeOffer[0][0], Card::Shield) << "declined: the offer stays";
}

TEST_F(PlazaTest, ATradeForACardNotOwnedChangesNothing) {
    g.TradeOffer[0][1] = Card::Shield;
    g.TradeOffer[1][1] = Card::Express;
    Have(Card::Shield) = 4;
    Have(Card::Express) = 0;
    // One answer is enough: with no copy to give, the question about the trade is not reached.
    host.YesNoAnswers = {ResultNo};
    TalkTrade(g, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "娘「あたしの" + Name(Card::Shield) + "をあなたの" + Name(Card::Express) +
                               "と交換してほしいな～」",
                           "娘「" + Name(Card::Shield) + "を見てみる？」",
                           "しかし、ゆうは、" + Name(Card::Express) + "を持っていなかった。",
                           "娘「持ってないのかぁ。じゃあまた今度ね」",
                       }));
    EXPECT_EQ(host.Messages[2].Caption, AppTitle);
    // Both counts and the offer stay, and the attempt does not count towards the streak.
    EXPECT_EQ(Have(Card::Shield), 4);
    EXPECT_EQ(g.TradeOffer[0][1], Card::Shield);
    EXPECT_EQ(Slot(ProgressSlot::DaughterTrades), 0);
}

// The slot is odd when she was traded with since the last new day and even when not. A trade adds
// one and the next day adds one more: the three trades leave 1, 3 and 5, the days between them
// make 2 and 4, and the day after the third makes 6, the special day.
TEST_F(PlazaTest, ThreeDaysOfTradesWithTheDaughterBringHerSpecialDay) {
    Slot(ProgressSlot::PackRelease) = 3;
    for (int day = 0; day < 3; ++day) {
        CountNewDay(g);
        // Read inside the loop, because each new day draws another offer.
        const std::int16_t want = g.TradeOffer[1][1];
        Have(want) = 1;
        host.YesNoAnswers = {ResultNo, ResultYes};
        TalkTrade(g, 1);
        EXPECT_EQ(Have(want), 0);
        EXPECT_EQ(g.TradeOffer[0][1], 0);
    }
    EXPECT_EQ(Slot(ProgressSlot::DaughterTrades), 5);
    CountNewDay(g);
    ASSERT_EQ(Slot(ProgressSlot::DaughterTrades), 6);

    // Her special day: she only asks, takes her card and pays with のぞみ.
    const std::int16_t give = g.TradeOffer[0][1], want = g.TradeOffer[1][1];
    Have(want) = 2;
    Have(Card::Nozomi) = 0;
    const std::int16_t hadGive = Have(give);
    host.Messages.clear();
    host.CardInfosShown.clear();
    // A single answer: on this day she leaves out the question about looking at her card.
    host.YesNoAnswers = {ResultYes};
    TalkTrade(g, 1);
    const std::vector<std::string> said = {
        "娘「あたし、" + Name(want) + "が欲しいの。",
        "ちなみに、ゆうは、\r\n" + Name(want) + "を 2枚\r\n持っています。",
        "娘「ねえ、お願い。すごくいいものと交換してあげるから」",
        "娘「ありがと。じゃあ、このカードをあげるわね」",
        Name(Card::Nozomi) + "をゲットしました",
        "娘「それじゃあ、がんばってね」",
    };
    EXPECT_EQ(Texts(), said);
    EXPECT_EQ(Have(want), 1);
    EXPECT_EQ(Have(give), hadGive) << "her own card is not given";
    EXPECT_EQ(Have(Card::Nozomi), 1);
    ASSERT_EQ(host.CardInfosShown.size(), 1u);
    // The trade leaves the slot at 6; it is the next new day that takes it back to 0.
    EXPECT_EQ(Slot(ProgressSlot::DaughterTrades), 6);
    CountNewDay(g);
    EXPECT_EQ(Slot(ProgressSlot::DaughterTrades), 0) << "the streak starts again";

    // With four のぞみ and no piece of hers, she gives the piece.
    Slot(ProgressSlot::DaughterTrades) = 6;
    // The new day has changed the offer, so the wanted card is read again and not taken from the
    // constant above.
    Have(g.TradeOffer[1][1]) = 1;
    Have(Card::Nozomi) = 4;
    host.Messages.clear();
    host.YesNoAnswers = {ResultYes};
    TalkTrade(g, 1);
    EXPECT_TRUE(Said("「のぞみ」のカード…ではなく、今度はコマをもらいました。"));
    EXPECT_EQ(Message("「のぞみ」のカード…ではなく、今度はコマをもらいました。")->Caption, "トレード");
    EXPECT_EQ(g.Prog.KomaOwned[10], 1);
    EXPECT_EQ(Have(Card::Nozomi), 4);
}

TEST_F(PlazaTest, ADayWithoutATradeWithTheDaughterEndsTheStreak) {
    Slot(ProgressSlot::DaughterTrades) = 2;
    CountNewDay(g); // 2 is even: no trade yesterday
    EXPECT_EQ(Slot(ProgressSlot::DaughterTrades), 0);
    // 3 is odd: there was a trade yesterday, so the day adds one and the streak goes on.
    Slot(ProgressSlot::DaughterTrades) = 3;
    CountNewDay(g);
    EXPECT_EQ(Slot(ProgressSlot::DaughterTrades), 4);
}

// The answers to one level: the right ones, or wrong at question `wrongAt`.
std::vector<std::int16_t> Answers(int level, int wrongAt = -1) {
    // The list stops at the wrong answer, as the quiz asks nothing after it. Adding one modulo 4
    // keeps the wrong answer among the choices 0 to 3: a right answer of 3 becomes 0. The default
    // of -1 matches no question and gives all right answers.
    std::vector<std::int16_t> a;
    for (int no = 0; no < QuizQuestions; ++no) {
        const std::int16_t right = QuizAnswer(no, level);
        a.push_back(no == wrongAt ? static_cast<std::int16_t>((right + 1) % 4) : right);
        if (no == wrongAt)
            break;
    }
    return a;
}

// Each level has three states in a row: open, failed and passed. Level 0 has 1, 2 and 3, level 1
// has 4, 5 and 6, and so on, so an open state divided by 3 gives its level (7 / 3 = 2) and passing
// adds 2.
TEST_F(PlazaTest, EachLevelOfTheQuizPaysItsPointsAndOpensTheNext) {
    struct Case {
        std::int16_t state, points, after;
        const char* caption;
    };
    for (const Case& c :
         {Case{1, 30, 3, "Kestrumクイズ　初級編"}, Case{4, 100, 6, "Kestrumクイズ　中級編"},
          Case{7, 300, 9, "Kestrumクイズ　上級編"}, Case{10, 500, 12, "Kestrumクイズ　マニアック編^^;"}}) {
        Slot(ProgressSlot::QuizState) = c.state;
        // Starting from 10 and not 0 shows that the prize is added to the points: the first level
        // ends at 40.
        g.Prog.Points = 10;
        host.Messages.clear();
        host.QuizzesShown.clear();
        const auto answers = Answers(c.state / 3);
        host.QuizAnswers.assign(answers.begin(), answers.end());
        RunQuiz(g);
        EXPECT_EQ(g.Prog.Points, 10 + c.points) << c.state;
        EXPECT_EQ(Slot(ProgressSlot::QuizState), c.after);
        ASSERT_EQ(host.QuizzesShown.size(), 5u);
        EXPECT_EQ(host.QuizzesShown[0].Caption, c.caption);
        EXPECT_EQ(host.QuizzesShown[0].LabelQ, "問題 1");
        EXPECT_EQ(host.QuizzesShown[4].LabelQ, "問題 5");
        EXPECT_TRUE(Said("ゆうは " + std::to_string(c.points) + "ポイントを手に入れた！")) << c.state;
        const auto texts = Texts();
        // Five questions have four gaps between them; the last right answer leads to the prize
        // instead.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("「では、次の問題！」")), 4);
        EXPECT_EQ(Texts().back(), "「では、また会おう！　さらばだっ！　はっはっは・・・」");
    }
    EXPECT_FALSE(QuizOpen(g)) << "all four passed: the person does not come back";
}

TEST_F(PlazaTest, AWrongAnswerEndsTheQuizUntilTheNextDay) {
    Slot(ProgressSlot::QuizState) = 4;
    g.Prog.PlayDays = 6;
    // State 4 is level 1. Wrong at index 2 means two right answers and then the miss, so three
    // windows are shown and the two right ones earn nothing.
    const auto answers = Answers(1, 2);
    host.QuizAnswers.assign(answers.begin(), answers.end());
    RunQuiz(g);
    EXPECT_EQ(host.QuizzesShown.size(), 3u);
    EXPECT_EQ(Slot(ProgressSlot::QuizState), 5);
    EXPECT_EQ(g.Prog.Points, 0);
    const auto* wrong = Message("「残念、ハズレだぁ～…」");
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(wrong->Style, MsgError);
    EXPECT_EQ(wrong->Caption, "謎の人物");
    EXPECT_EQ(Texts().back(), "「では、また会おう！　さらばだっ！　はっはっは・・・」");
    EXPECT_FALSE(QuizOpen(g));
    // A new day reopens the failed level, from 5 back to 4; it does not move on to the next one.
    CountNewDay(g);
    EXPECT_EQ(Slot(ProgressSlot::QuizState), 4);
    EXPECT_TRUE(QuizOpen(g));
}

TEST_F(PlazaTest, TheGameTitleIsTheSecondSpellingOfLevelTwo) {
    Slot(ProgressSlot::QuizState) = 7;
    host.QuizAnswers = {2, 1, 2, 0, 0}; // the last one: the first spelling
    RunQuiz(g);
    ASSERT_EQ(host.QuizzesShown.size(), 5u);
    // Refers into the host's list of windows, so it is used up before the second run adds more of
    // them.
    const QuizWindow& q = host.QuizzesShown[4];
    EXPECT_EQ(q.Question, "このゲームの名前は？");
    EXPECT_EQ(q.Choices[1], "Kestrum");
    // The other three must look like the title without being equal to it, or the question would
    // have two right answers.
    for (int other : {0, 2, 3}) {
        const std::string& s = q.Choices[static_cast<std::size_t>(other)];
        EXPECT_NE(s, "Kestrum");
        EXPECT_NE(s.find("Kes"), std::string::npos) << "a spelling of the title: " << s;
    }
    EXPECT_EQ(Slot(ProgressSlot::QuizState), 8) << "a wrong spelling fails the level";
    // Sets the failed level open again by hand, in place of a new day.
    Slot(ProgressSlot::QuizState) = 7;
    host.QuizAnswers = {2, 1, 2, 0, 1};
    RunQuiz(g);
    EXPECT_EQ(Slot(ProgressSlot::QuizState), 9);
}

TEST_F(PlazaTest, TheMysteriousPersonAsksFirstAndSaysGoodbyeAfterTheQuiz) {
    Slot(ProgressSlot::QuizState) = 1;
    // Declining leaves the state at 1, so he can be found again below.
    host.YesNoAnswers = {ResultNo};
    VisitPlaza({"謎の人物"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "「はっはっは。いまから私が出すクイズに答えるのだ。\r\nいいものがもらえるぞ！」",
                           "「挑戦するかな？」", "そうか、それは残念だな。では、また会おう！」"}));
    EXPECT_EQ(Slot(ProgressSlot::QuizState), 1);

    // He stays in the list after the quiz until the plaza is opened again.
    host.Messages.clear();
    host.YesNoAnswers = {ResultYes};
    const auto answers = Answers(0);
    host.QuizAnswers.assign(answers.begin(), answers.end());
    // The second talk uses the same row although the level is already passed by then. It brings a
    // goodbye and no new quiz, so the answers to one level are enough.
    VisitPlaza({"謎の人物", "謎の人物"});
    EXPECT_EQ(Texts().back(), "では、また会おう！");
    EXPECT_EQ(host.Label({Control::LabelPoint}), " 30") << "the labels after the plaza";
    host.Messages.clear();
    host.EventSelAnswers = {{false, -1}};
    ClickCentre(g, 150, 60, MouseButton::Left);
    EXPECT_EQ(std::count(host.EventSelsShown.back().List1.begin(), host.EventSelsShown.back().List1.end(),
                         std::string("謎の人物")),
              0);
}

TEST_F(PlazaTest, TheGirlsQuestFromTheirArrivalToTheirCard) {
    Slot(ProgressSlot::StoryLevel) = 5;
    // The cards and the machine stay the same for both of the next clicks, so the change from 0 to
    // 1 can be due to nothing but stage 15.
    Have(Card::GiveOdd) = 5;
    Have(Card::IrodoriDice) = 1;
    Have(Card::CardOfFire) = 1;
    g.Prog.RamMachine = 1;
    g.Prog.StageCleared[15] = false;
    host.EventSelAnswers = {{false, -1}};
    ClickCentre(g, 150, 60, MouseButton::Left);
    EXPECT_EQ(Slot(ProgressSlot::GirlsQuest), 0) << "stage 15 not cleared";
    g.Prog.StageCleared[15] = true;

    // They arrive when the plaza opens; a No changes nothing.
    host.EventSelAnswers = {{false, -1}};
    ClickCentre(g, 150, 60, MouseButton::Left);
    EXPECT_EQ(Slot(ProgressSlot::GirlsQuest), 1);
    host.YesNoAnswers = {ResultNo};
    VisitPlaza({"元気な女の子５人組"});
    EXPECT_EQ(Slot(ProgressSlot::GirlsQuest), 1);
    EXPECT_EQ(Texts().back(), "「え～、それじゃだめじゃん…」");
    EXPECT_EQ(host.Messages.back().Caption, "元気な女の子５人組　ノゾミ");

    // A Yes makes them vidiroz, but the list stays as it was while the plaza
    // is open.
    host.Messages.clear();
    // One Yes serves two talks, because the second finds the quest at 2 and asks nothing.
    host.YesNoAnswers = {ResultYes};
    VisitPlaza({"元気な女の子５人組", "元気な女の子５人組"});
    EXPECT_EQ(host.EventSelsShown.back().List1.back(), "元気な女の子５人組");
    EXPECT_EQ(host.Messages[4].Text,
              "「やったぁ！　あ、そうそう。アタシたちの名前は」\r\n『vidiroz』っていうんだよ。覚えててネ」");
    EXPECT_EQ(Slot(ProgressSlot::GirlsQuest), 2);
    EXPECT_EQ(host.Messages.back().Text, "「ＣＤ早く見つけてきてネ」");
    EXPECT_EQ(host.Messages.back().Caption, "vidiroz　メグミ");
    // A list made now has the new name, while the open window above still showed the old one.
    EXPECT_EQ(PlazaPeople(g).back(), "vidiroz");

    // The CD found in a stage: they send the player to the PC room.
    Slot(ProgressSlot::GirlsQuest) = 3;
    host.Messages.clear();
    VisitPlaza({"vidiroz"});
    EXPECT_EQ(host.Messages.size(), 5u);
    EXPECT_EQ(host.Messages[4].Caption, "vidiroz　マサミ");
    EXPECT_EQ(Slot(ProgressSlot::GirlsQuest), 4);
    const People left = PlazaPeople(g);
    EXPECT_EQ(std::count(left.begin(), left.end(), std::string("vidiroz")), 0);

    // Card 99 received in the PC room: a secret card on offer.
    Slot(ProgressSlot::GirlsQuest) = 5;
    host.YesNoAnswers = {ResultYes};
    // Text that is no number gets no card, but the offer stands and the quest moves from 5 to 6,
    // where later attempts start.
    host.TextAnswers = {"abc"};
    host.Messages.clear();
    VisitPlaza({"vidiroz"});
    EXPECT_EQ(host.Prompts.back().Title, "vidiroz　ノゾミ");
    EXPECT_EQ(Texts().back(), "「ごめ～ん、そのカードは持ってないなぁ」");
    EXPECT_EQ(Slot(ProgressSlot::GirlsQuest), 6);

    host.YesNoAnswers = {ResultYes};
    host.TextAnswers = {"51"};
    VisitPlaza({"vidiroz"});
    EXPECT_EQ(Slot(ProgressSlot::GirlsQuest), 6) << "a number of no card keeps the offer";

    host.YesNoAnswers = {ResultYes};
    // 2.5 becomes 2, so entry 2 is marked and entry 3 must stay at 0.
    host.TextAnswers = {"2.5"}; // halves go to the even neighbour
    host.Messages.clear();
    VisitPlaza({"vidiroz"});
    EXPECT_EQ(Slot(ProgressSlot::GirlsQuest), 7);
    EXPECT_EQ(g.Prog.SecretFound[2], 1);
    EXPECT_EQ(g.Prog.SecretFound[3], 0);
    EXPECT_TRUE(Said("「はいっ、このカードネ」"));

    host.Messages.clear();
    // At 7 the card has been given, and the talk needs no answer.
    VisitPlaza({"vidiroz"});
    EXPECT_EQ(Texts(), std::vector<std::string>{"「『Kestrumの秘密カード』全部集まるといいね～」"});

    // Saying no at the first offer also leaves the offer for later.
    Slot(ProgressSlot::GirlsQuest) = 5;
    // No text is queued: after a No she does not ask for a number.
    host.YesNoAnswers = {ResultNo};
    VisitPlaza({"vidiroz"});
    EXPECT_EQ(Texts().back(), "「また欲しくなったら来てネ」");
    EXPECT_EQ(Slot(ProgressSlot::GirlsQuest), 6);
}

TEST(QuizTable, FourLevelsOfFiveQuestionsWithFourAnswers) {
    int questions = 0;
    for (int level = 0; level < QuizLevels; ++level)
        for (int no = 0; no < QuizQuestions; ++no) {
            ++questions;
            EXPECT_FALSE(QuizQuestion(no, level).empty()) << level << " " << no;
            const std::int16_t right = QuizAnswer(no, level);
            EXPECT_GE(right, 0);
            EXPECT_LE(right, 3);
            for (int a = 0; a < 4; ++a) {
                EXPECT_FALSE(QuizChoice(a, no, level).empty());
                // Starting at a + 1 compares each pair of the four choices once. Two equal choices
                // would make a right answer look wrong.
                for (int b = a + 1; b < 4; ++b)
                    EXPECT_NE(QuizChoice(a, no, level), QuizChoice(b, no, level)) << level << " " << no;
            }
        }
    EXPECT_EQ(questions, 20);
    // Question 5 and level 4 are each one past the end; they give an empty text and -1.
    EXPECT_EQ(QuizQuestion(5, 0), "");
    EXPECT_EQ(QuizAnswer(0, 4), -1);
    // 30 + 100 + 300 + 500.
    EXPECT_EQ(QuizPrize(0) + QuizPrize(1) + QuizPrize(2) + QuizPrize(3), 930);

    // The right answers where a slip of one row or one column is easy.
    struct Right {
        int level, no;
        const char* answer;
    };
    // The rows give the level first, but the quiz functions take the question before the level, so
    // the two are swapped in the call.
    for (const Right& r :
         {Right{0, 1, "１８マス"}, Right{0, 4, "リターン"}, Right{1, 2, "２出るだに"},
          Right{1, 3, "商品券５００円分"}, Right{2, 0, "MYSTERiA"}, Right{2, 2, "出しーや奇数"},
          Right{3, 2, "Livin' La Vida Loca"}, Right{3, 3, "ノゾミ、メグミ、ユミ、レミ、マサミ"}})
        EXPECT_EQ(QuizChoice(QuizAnswer(r.no, r.level), r.no, r.level), r.answer) << r.level << " " << r.no;
    EXPECT_EQ(QuizQuestion(2, 2),
              "コモンカード（マークが●）のカードのうち、１つだけ買い取り価格が１０円のカードがある。"
              "それはどれか？");
}

} // namespace
} // namespace kestrum
