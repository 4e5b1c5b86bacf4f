/*
 * Runs the plaza: builds the list of people present from the saved progress, lets the player pick
 * one, and plays that person's talk, trade, quiz or quest step. OpenPlaza starts the girls' quest
 * if it is due, builds the list once and loops, passing the chosen name to TalkInPlaza and saving
 * after each talk. The list isn't rebuilt during a visit, so each talk has to check the current
 * state for itself. The quest, the quiz and the daughter's trades each advance through a slot of
 * g.Prog.Progress.
 */
#include "centre/plaza.h"

#include <array>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "centre/card_info.h"
#include "centre/quiz.h"
#include "centre/shop.h"
#include "effects/card_gifts.h"
#include "playerdata/progress_file.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace {

constexpr const char* Boy = "男の子";
constexpr const char* Daughter = "娘";
constexpr const char* Mystery = "謎の人物";
constexpr const char* Girls = "元気な女の子５人組";
constexpr const char* Vidiroz = "vidiroz";

// The most copies of one card that a trade will count up to.
constexpr std::int16_t CountCap = 9999;
constexpr std::int16_t CounterCap = 255;    // the record keeps its counters in a byte
constexpr std::int16_t SpecialTradeDay = 6; // the daughter's streak on her special day
constexpr std::int16_t KomaOfTheDaughter = 10;

// Returns a reference into the player's progress, so an assignment through it changes the record
// that SaveProgress writes.
std::int16_t& Slot(Game& g, int slot) {
    return g.Prog.Progress[static_cast<std::size_t>(slot)];
}
std::int16_t SlotOf(const Game& g, int slot) {
    return g.Prog.Progress[static_cast<std::size_t>(slot)];
}
// The index isn't checked here; TalkTrade tests its card numbers against 1..LastCardNo before it
// uses them.
std::int16_t& Have(Game& g, std::int16_t card) {
    return g.Prog.HaveCount[static_cast<std::size_t>(card)];
}
const std::string& Name(const Game& g, std::int16_t card) {
    return g.Cards[static_cast<std::size_t>(card)].Name;
}

void Say(Game& g, const std::string& text, const std::string& caption, int style = MsgOk) {
    ShowMessage(g, text, style, caption);
}
// True only for Yes. The style is combined with the Yes/No buttons, so callers pass just an icon
// or nothing.
bool Ask(Game& g, const std::string& text, const std::string& caption, int style = 0) {
    return ShowMessage(g, text, MsgYesNo | style, caption) == ResultYes;
}

void Adviser(Game& g, const std::string& who, const std::string& first, const std::string& second) {
    Say(g, first, who);
    Say(g, second, who);
}

void TalkToMystery(Game& g) {
    // The list still names this person after the quiz has been played in the same visit, so the
    // state is tested again here.
    if (!QuizOpen(g)) {
        Say(g, "では、また会おう！", Mystery);
        return;
    }
    Say(g, "「はっはっは。いまから私が出すクイズに答えるのだ。\r\nいいものがもらえるぞ！」", Mystery);
    if (Ask(g, "「挑戦するかな？」", Mystery))
        RunQuiz(g);
    else
        Say(g, "そうか、それは残念だな。では、また会おう！」", Mystery);
}

void TalkToGirls(Game& g) {
    std::int16_t& quest = Slot(g, ProgressSlot::GirlsQuest);
    // Accepting moves the quest to 2 while the list still shows the five girls, so a second talk
    // in that visit gets only this reminder. A refusal leaves the quest at 1 and the whole offer
    // is repeated next time.
    if (quest != 1) {
        Say(g, "「ＣＤ早く見つけてきてネ」", "vidiroz　メグミ");
        return;
    }
    const std::string five = "元気な女の子５人組　";
    Say(g, "「ねぇねぇねぇ、アタシたちのＣＤ探してくれない？」", five + "メグミ");
    Say(g, "「確か、『ぱにっくぞーん』のどっかに落としちゃったのよねぇ」", five + "レミ");
    Say(g, "「もちろん、見つけてくれたらお礼するよ。とっても面白いコト^^;」", five + "マサミ");
    if (!Ask(g, "「ねっ、探してくれるでしょ？」", five + "ユミ")) {
        Say(g, "「え～、それじゃだめじゃん…」", five + "ノゾミ");
        return;
    }
    Say(g, "「やったぁ！　あ、そうそう。アタシたちの名前は」\r\n『vidiroz』っていうんだよ。覚えててネ」",
        "vidiroz　ノゾミ");
    quest = 2;
}

std::string Member(const char* name) {
    return std::string("vidiroz　") + name;
}

// The number question and, for a number of a secret card, the card itself.
// Returns whether a card was given.
bool GiveSecretCard(Game& g) {
    const std::int16_t n = AskNumber(g, "「何番のカードが欲しいのかな？」", Member("ノゾミ"));
    // A number outside 1..SecretCardCount gives no card and leaves the quest slot alone, so the
    // caller decides what happens next.
    if (n < 1 || n > SecretCardCount) {
        Say(g, "「ごめ～ん、そのカードは持ってないなぁ」", Member("ユミ"));
        return false;
    }
    Say(g, "「はいっ、このカードネ」", Member("ユミ"));
    ReadSecretCard(g, n);
    // State 7 records that the one card has been given; from then on the girls only chat.
    Slot(g, ProgressSlot::GirlsQuest) = 7;
    return true;
}

// Plays the step for the quest slot: 2 is a reminder, 3 moves on to 4, 5 is the first offer of a
// secret card, 6 repeats that offer in short form, and 7 is the end. State 4 falls to the default
// and says nothing, which can happen when the talk at 3 is followed by another in the same visit.
void TalkToVidiroz(Game& g) {
    std::int16_t& quest = Slot(g, ProgressSlot::GirlsQuest);
    switch (quest) {
    case 2:
        Say(g, "「あれ、まだ見つらないの？　アタシたちのＣＤ」", Member("ユミ"));
        Say(g, "「はやく見つけないとだめじゃん」", Member("レミ"));
        break;
    case 3:
        Say(g, "「あ～、それだ。アタシたちのＣＤ」", Member("ユミ"));
        Say(g, "「見つけてくれてありがとう。それじゃ、約束のお礼だね」", Member("メグミ"));
        Say(g, "「あ、そうそう。『出しーや奇数』っていう\r\nカードが５枚いるんだけど…持ってる？」",
            Member("レミ"));
        Say(g,
            "「それと、いま見つけてくれたＣＤ…っていうかＣＤ－Ｒなんだけど、」\r\nこれで面白いコトしちゃいマ"
            "ス」",
            Member("ノゾミ"));
        Say(g,
            "「アタシたちは『パソコンルーム』で待ってるから、\r\n『出しーや奇数』５枚、ちゃんと持ってきてね～"
            "」",
            Member("マサミ"));
        quest = 4;
        break;
    case 5:
        Say(g, "「ねぇねぇねぇ、『Kestrumの秘密カード』って知ってる？", Member("メグミ"));
        Say(g, "「Kestrumの秘密を書イテマス…って、そのままじゃん^^;", Member("レミ"));
        if (Ask(g, "「あれの中で、欲しいカードがあったら、１枚あげるよ。いる？」", Member("マサミ"))) {
            // GiveSecretCard sets the same slot to 7 on success, so 6 is written only when it
            // returns false; writing it in both cases would let the player take another card.
            if (!GiveSecretCard(g))
                quest = 6;
        } else {
            Say(g, "「また欲しくなったら来てネ」", Member("ユミ"));
            quest = 6;
        }
        break;
    case 6:
        if (Ask(g, "『Kestrumの秘密カード』欲しい？", Member("マサミ")))
            GiveSecretCard(g);
        break;
    case 7:
        Say(g, "「『Kestrumの秘密カード』全部集まるといいね～」", Member("メグミ"));
        break;
    default:
        break;
    }
}

} // namespace

// All five conditions must hold at once: at least five GiveOdd cards, one each of the other two
// cards, the RamMachine and the stage at index 15 cleared. Nothing is taken from the player here.
bool GirlsMayCome(const Game& g) {
    const auto& have = g.Prog.HaveCount;
    return have[static_cast<std::size_t>(Card::GiveOdd)] > 4 &&
           have[static_cast<std::size_t>(Card::IrodoriDice)] > 0 &&
           have[static_cast<std::size_t>(Card::CardOfFire)] > 0 && g.Prog.RamMachine > 0 &&
           g.Prog.StageCleared[15];
}

void StartGirlsQuestIfReady(Game& g) {
    std::int16_t& quest = Slot(g, ProgressSlot::GirlsQuest);
    // Only a quest at 0 is started, so one already under way or finished is never set back.
    if (quest == 0 && GirlsMayCome(g))
        quest = 1;
}

bool QuizOpen(const Game& g) {
    // Open at 1, 4, 7 and 10; a larger value (from a record edited by hand)
    // names no level, and nobody comes.
    const std::int16_t quiz = SlotOf(g, ProgressSlot::QuizState);
    // The upper bound is 3 * (QuizLevels - 1) + 1, the opening value of the last level. A state of
    // 4 has remainder 1 and is open; 5 and 6 have remainders 2 and 0 and are closed.
    return quiz >= 1 && quiz <= 3 * (QuizLevels - 1) + 1 && quiz % 3 == 1;
}

// The strings are both what the list shows and the keys TalkInPlaza compares, so they must match
// there exactly. Story level 3, for example, gives the first man, the boy, the woman, the old man
// and the daughter. While the quest is at 4, neither the daughter nor vidiroz is added.
std::vector<std::string> PlazaPeople(const Game& g) {
    const std::int16_t story = SlotOf(g, ProgressSlot::StoryLevel);
    const std::int16_t quest = SlotOf(g, ProgressSlot::GirlsQuest);
    std::vector<std::string> people = {"おじさん"};
    if (story > 1) {
        people.emplace_back(Boy);
        people.emplace_back("おばちゃん");
        if (story > 2) {
            people.emplace_back("じ～さん");
            if (quest != 4)
                people.emplace_back(Daughter);
            if (story > 3)
                people.emplace_back("お兄さん");
        }
    }
    if (QuizOpen(g))
        people.emplace_back(Mystery);
    if (quest == 1)
        people.emplace_back(Girls);
    else if (quest == 2 || quest == 3 || quest > 4)
        people.emplace_back(Vidiroz);
    return people;
}

void OpenPlaza(Game& g) {
    // Must run before PlazaPeople, which reads the quest slot; otherwise the girls would be
    // missing from the list on the visit that starts their quest.
    StartGirlsQuestIfReady(g);
    EventSelWindow window;
    window.Caption = "みんなの広場";
    window.LabelMsg = "誰と話しますか？";
    window.List1 = PlazaPeople(g);
    window.Command1 = "話す(&T)";
    for (;;) {
        const EventSelAnswer answer = g.host.AskEventSel(window);
        if (!answer.Act)
            return;
        // Pressing the button with nothing selected fails this test, and the window is simply
        // shown again.
        if (answer.Selected >= 0 && answer.Selected < static_cast<int>(window.List1.size())) {
            TalkInPlaza(g, window.List1[static_cast<std::size_t>(answer.Selected)]);
            SaveProgress(g); // a trade, a quiz's prize or a gift is kept at once
        }
    }
}

// Finds the talk by comparing the whole name; a name that matches none does nothing.
void TalkInPlaza(Game& g, const std::string& person) {
    if (person == "おじさん")
        Adviser(g, person, "「デッキに入れるサイコロカードの枚数は、18～20枚くらいにするといいよ」",
                "「慣れてきたら、魔法カードを多めに入れるみたいだけどね」");
    else if (person == "おばちゃん")
        Adviser(g, person,
                "「いっぺんすごろく場クリアしてもな、すぐ次に行かんと、\r\n"
                "おんなじすごろく場をなんべんもクリアしたほうがええねんで」",
                "「そしたらお金たまるから、たくさんカードが買えて、ええデッキが作れるんやわ」");
    else if (person == "じ～さん")
        Adviser(g, person, "「なんでも「ジョーカー」というカードがあるようなんぢゃが・・・」",
                "「いくら拡張パックを買っても出てこないのぢゃ」");
    else if (person == "お兄さん")
        Adviser(g, person, "「ある条件を満たすと出現する『隠しマップ』があるのを知ってるかな？」",
                "「マップは、『隠しマップ』を含めて全部で16個あるんだな～」");
    else if (person == Boy)
        TalkTrade(g, 0);
    else if (person == Daughter)
        TalkTrade(g, 1);
    else if (person == Mystery)
        TalkToMystery(g);
    else if (person == Girls)
        TalkToGirls(g);
    else if (person == Vidiroz)
        TalkToVidiroz(g);
}

// Plays a trade with the boy (0) or the daughter (1). TradeOffer[0] holds the card given and
// TradeOffer[1] the card wanted, one column for each person. An offer goes through up to three
// stages: the proposal, a check that the player owns the wanted card, and the question whether to
// trade. Being refused or lacking the card leaves the offer in place.
void TalkTrade(Game& g, int who) {
    if (who != 0 && who != 1)
        return;
    const auto w = static_cast<std::size_t>(who);
    const std::string title = who == 0 ? Boy : Daughter;
    std::int16_t& streak = Slot(g, ProgressSlot::DaughterTrades);
    // Fixed at the start, so the rest of this talk follows one course. It holds for the daughter
    // only, and only while her streak is exactly 6.
    const bool special = who == 1 && streak == SpecialTradeDay;
    const std::int16_t give = g.TradeOffer[0][w];
    const std::int16_t want = g.TradeOffer[1][w];

    // A given card of 0 marks a trade already made. This has to come before the range test below,
    // which would end the talk without a word.
    if (give == 0) {
        Say(g, title + "「トレードしてくれてありがとう」", title);
        return;
    }
    if (give < 1 || give > LastCardNo || want < 1 || want > LastCardNo)
        return; // no such cards (the day record only ever holds cards)

    if (special)
        Say(g, title + "「あたし、" + Name(g, want) + "が欲しいの。", title);
    else if (who == 0)
        Say(g,
            title + "「ぼくの" + Name(g, give) + "と" + "君の" + Name(g, want) +
                "を交換してくれないかなぁ？」",
            title);
    else
        Say(g,
            title + "「あたしの" + Name(g, give) + "を" + "あなたの" + Name(g, want) +
                "と交換してほしいな～」",
            title);

    // On the special day the card offered stays untold: it isn't named, marked as seen or shown,
    // because something else is handed over in its place.
    if (!special) {
        MarkSeen(g, give);
        if (Ask(g, title + "「" + Name(g, give) + "を見てみる？」", title, MsgQuestion))
            ShowCardInfo(g, give);
    }

    std::string closing;
    if (Have(g, want) <= 0) {
        ShowMessage(g, "しかし、" + g.PlayerName + "は、" + Name(g, want) + "を持っていなかった。");
        closing = "「持ってないのかぁ。じゃあまた今度ね」";
    } else {
        std::string counts = "ちなみに、" + g.PlayerName + "は、" + "\r\n";
        // The count of the offered card is left out on the special day, as naming it would give
        // the offer away.
        if (!special)
            counts += Name(g, give) + "を" + SignedText(Have(g, give)) + "枚、" + "\r\n";
        counts += Name(g, want) + "を" + SignedText(Have(g, want)) + "枚" + "\r\n" + "持っています。";
        Say(g, counts, "トレード", MsgInformation);

        const std::string plea = special ? title + "「ねえ、お願い。すごくいいものと交換してあげるから」"
                                         : title + "「交換してくれる？」";
        if (!Ask(g, plea, title, MsgQuestion)) {
            closing =
                who == 1 ? "「無理ならしかたないわ。じゃあ、また今度ね」" : "「そっか、ダメかぁ．．．」";
        } else {
            if (!special) {
                // A count below zero is treated as none and becomes 1, not one more than it was:
                // -1 gives 1, 0 gives 1, 5 gives 6, and 9999 stays 9999.
                std::int16_t& got = Have(g, give);
                if (got < 0)
                    got = 1;
                else if (got < CountCap)
                    ++got;
            }
            // Marks the offer as used, so the next talk ends with the thanks above. The card
            // numbers were copied at the start and stay valid.
            g.TradeOffer[0][w] = 0;
            // Can't go below zero, since this branch is reached only with at least one copy.
            --Have(g, want);
            if (!special) {
                Say(g, title + "「ありがとう」", title);
                // Only the daughter's ordinary trades count. A streak of 5 becomes 6 here, which
                // makes her next offer the special one; the special trade itself leaves the streak
                // as it is.
                if (who == 1 && streak < CounterCap)
                    ++streak;
                return;
            }
            std::int16_t& koma = g.Prog.KomaOwned[KomaOfTheDaughter];
            // The piece is given only to a player who has four or more Nozomi cards and doesn't
            // own it yet. Three cards bring another card, and so do four cards with the piece
            // already owned.
            if (Have(g, Card::Nozomi) < 4 || koma != 0) {
                Say(g, title + "「ありがと。じゃあ、このカードをあげるわね」", title);
                GetCard(g, Card::Nozomi);
            } else {
                Say(g, title + "「ありがと。じゃあ、これあげる」", title);
                Say(g, "「のぞみ」のカード…ではなく、今度はコマをもらいました。", "トレード", MsgInformation);
                koma = 1;
            }
            closing = "「それじゃあ、がんばってね」";
        }
    }
    // Reached when the card was lacking, the trade was refused or the special trade was made; an
    // ordinary trade has already returned with its own thanks.
    Say(g, title + closing, title);
}

// Asks the questions of the current level until one is missed or all are answered, and closes the
// quiz either way. The state is a reference into the progress, so the result is recorded as soon
// as it is changed.
void RunQuiz(Game& g) {
    if (!QuizOpen(g))
        return;
    std::int16_t& state = Slot(g, ProgressSlot::QuizState);
    // QuizOpen has limited the state to 1, 4, 7 or 10, and whole division turns these into levels
    // 0, 1, 2 and 3. The level is kept apart because the state changes below.
    const int level = state / 3;
    Say(g, "「では最初の問題！」", Mystery);
    QuizWindow window;
    // Level 3 has a caption of its own; the array holds names for levels 0 to 2 only, so index 3
    // would read past its end.
    window.Caption = level == 3
                         ? std::string("Kestrumクイズ　マニアック編^^;")
                         : std::string("Kestrumクイズ　") + std::array{"初", "中", "上"}[level] + "級編";
    bool passed = true;
    for (int no = 0; no < QuizQuestions; ++no) {
        window.LabelQ = "問題" + SignedText(no + 1);
        window.Question = QuizQuestion(no, level);
        for (int c = 0; c < 4; ++c)
            window.Choices[static_cast<std::size_t>(c)] = QuizChoice(c, no, level);
        const std::int16_t tag = g.host.AskQuiz(window);
        // The answer is compared with the tag the window returns, and the first wrong one ends the
        // quiz without points.
        if (tag != QuizAnswer(no, level)) {
            Say(g, "「残念、ハズレだぁ～…」", Mystery, MsgError);
            // A miss adds 1 and a full pass adds 2: from 4 the state goes to 5 or to 6. Neither
            // leaves remainder 1, so the quiz is closed in both cases but the two outcomes can
            // still be told apart.
            ++state;
            passed = false;
            break;
        }
        Say(g, "「おおっ、正解だぁ～っ！」", Mystery, MsgInformation);
        // The last question has no next one to announce.
        if (no < QuizQuestions - 1)
            Say(g, "「では、次の問題！」", Mystery);
    }
    if (passed) {
        Say(g, "「ををっ！全問正解だぁ！　全問正解のキミにプレゼントだ！」", Mystery);
        const std::int16_t prize = QuizPrize(level);
        Say(g, g.PlayerName + "は" + SignedText(prize) + "ポイントを手に入れた！", Mystery);
        AddPoints(g.Prog, prize);
        // The sum is computed as an int, so it is cast back to the slot's 16-bit type.
        state = static_cast<std::int16_t>(state + 2);
    }
    Say(g, "「では、また会おう！　さらばだっ！　はっはっは・・・」", Mystery);
}

} // namespace kestrum
