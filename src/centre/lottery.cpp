/*
 * Runs the lottery: a table of six prize classes drives the lookup of a dice total, the window
 * that lists the prizes and the announcement of a win. RunLottery takes a ticket, throws the dice,
 * turns the total into a class with PrizeClassOf, shows the marked table, has AwardPrize give the
 * prize and saves. The class number is the index into PrizeClasses and also the case in
 * AwardPrize, so the table's order and that switch must change together.
 */
#include "centre/lottery.h"

#include "cards/card_numbers.h"
#include "centre/centre.h"
#include "effects/card_gifts.h"
#include "play/dice.h"
#include "playerdata/progress.h"
#include "playerdata/progress_file.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

constexpr const char* Caption = "福引所";
constexpr Color Yellow{255, 255, 0};

bool AskYes(Game& g, const std::string& text) {
    return ShowMessage(g, text, MsgYesNo, Caption) == ResultYes;
}

} // namespace

// Each total from 5 to 30 stands in exactly one class. Shorter lists are filled up with 0 and
// nullptr, which the readers of the table skip.
const std::array<PrizeClass, PrizeClassCount>& PrizeClasses() {
    static const std::array<PrizeClass, PrizeClassCount> classes{{
        {{5, 30},
         "5,30",
         "特等",
         Sound::Chorus3,
         "特等賞",
         {"何と！　特等が出たアルネ、ヒェ～っ！", "・・・・・・・・・・・・・・・・・・",
          "・・・・・・・・・・・・・・・・・・", "・・・・・・・・・・・・・・・・・・",
          "・・・あ、賞品を忘れるところだったアル。賞品はこれアルネ。"}},
        {{6, 7, 28, 29},
         "6～7,28～29",
         "1等",
         Sound::Chorus1,
         "１等賞",
         {"どっひゃ～、１等賞アルネ！", "賞品はなんと、福引券100枚アルヨ^^;"}},
        {{8, 9, 26, 27},
         "8～9,26～27",
         "2等",
         Sound::Fanfare5,
         "２等賞",
         {"うひょ～、２等賞アルネ。",
          "２等賞は、好きなカードを１枚もらえるアル。\r\nでも黒じゃない★のついたカードはダメアルヨ。"}},
        {{10, 11, 24, 25},
         "10～11,24～25",
         "3等",
         Sound::Fanfare2,
         "３等賞",
         {"おー、３等賞アル。賞品は商品券500円分アル。"}},
        {{12, 13, 14, 21, 22, 23},
         "12～14,21～23",
         "4等",
         Sound::Fanfare1,
         "４等賞",
         {"４等賞アルネ。賞品は５ポイントアルネ。"}},
        {{15, 16, 17, 18, 19, 20}, "それ以外", "スカ", Sound::Down1, "スカ", {"残念、スカアルネ・・・"}},
    }};
    return classes;
}

// Skips the zero padding, so a total of 0 doesn't match the first class by accident. For example,
// 28 is found in class 1 and 17 in class 5, while 40 is found nowhere and falls through to class 5
// as well.
int PrizeClassOf(int total) {
    const auto& classes = PrizeClasses();
    for (int k = 0; k < PrizeClassCount; ++k)
        for (std::int16_t t : classes[static_cast<std::size_t>(k)].Totals)
            if (t != 0 && t == total)
                return k;
    return PrizeClassCount - 1;
}

PrizeTableWindow PrizeTable(int marked) {
    PrizeTableWindow w;
    for (std::size_t k = 0; k < PrizeClassCount; ++k)
        w.Rows[k] = {PrizeClasses()[k].RowLeft, PrizeClasses()[k].RowRight};
    // A row outside the table becomes -1, so the window is never told to mark a row that doesn't
    // exist.
    w.Marked = marked >= 0 && marked < PrizeClassCount ? marked : -1;
    return w;
}

void AwardPrize(Game& g, int prize) {
    // Must come before the table is indexed; it is also what makes -1 give nothing.
    if (prize < 0 || prize >= PrizeClassCount)
        return;
    const PrizeClass& c = PrizeClasses()[static_cast<std::size_t>(prize)];
    PlaySound(g, c.Sound);
    for (const char* message : c.Messages)
        if (message)
            ShowMessage(g, message, MsgOk, c.Caption);
    // The prize is given after its messages. Class 5 falls to the default and gives nothing.
    switch (prize) {
    case 0:
        GetCard(g, Card::Joker);
        break;
    case 1:
        AddTickets(g.Prog, 100);
        break;
    case 2:
        ChooseFreeCard(g);
        break;
    case 3:
        AddMoney(g.Prog, 500);
        break;
    case 4:
        AddPoints(g.Prog, 5);
        break;
    default:
        break;
    }
}

void RunLottery(Game& g) {
    const std::string welcome = "ここは福引所アルネ。福引をするアルか？";
    if (g.Prog.FukuTickets <= 0) {
        ShowMessage(g, welcome, MsgOk, Caption);
        ShowMessage(g, "・・・と思ったらお客さん福引券を持ってないアルネ・・・", MsgOk, Caption);
        return;
    }
    if (!AskYes(g, welcome))
        return;
    if (AskYes(g, "福引のルールを聞くアルか？")) {
        ShowMessage(g, "サイコロを５個振って出た目の合計で賞品が決まるアルネ。", MsgOk, Caption);
        g.host.AskPrizeTable(PrizeTable(-1));
        g.host.HidePrizeTable();
    }
    for (;;) {
        // The ticket is spent before the throw, so tickets won by that throw count for the next.
        // With one ticket left and a total of 28, the count goes 1, 0, 100 and another throw is
        // offered. In debug mode no ticket is taken.
        if (!g.DebugMode)
            AddTickets(g.Prog, -1);
        RollParams dice;
        dice.Num = LotteryDice;
        const int prize = PrizeClassOf(RollDice(g, dice));
        g.host.AskPrizeTable(PrizeTable(prize));
        AwardPrize(g, prize);
        SaveProgress(g); // each throw is kept: its ticket and its prize
        g.host.HidePrizeTable();
        UpdateCentreLabels(g);
        // The count is tested first, so a player without tickets isn't asked whether to go on.
        if (g.Prog.FukuTickets <= 0 || !AskYes(g, "もう１回やるアルか？"))
            return;
    }
}

} // namespace kestrum
