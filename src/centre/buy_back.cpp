/*
 * Runs a sale as a chain of checks and questions, and changes the player's progress only after the
 * last of them has passed. The list row becomes a card number, the card's price rank gives the
 * price, and the typed answer gives the count. The copies, the money and the points then change
 * together. Outside sell mode the same entry point just shows the card.
 */
#include "centre/buy_back.h"

#include <cmath>

#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "centre/card_info.h"
#include "playerdata/progress.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace {

constexpr const char* Counter = "買取りカウンター";
constexpr std::int16_t OpensAtRelease = 2;

} // namespace

bool OpenBuyBackCounter(Game& g) {
    if (g.Prog.Progress[ProgressSlot::PackRelease] < OpensAtRelease) {
        ShowMessage(g, "　 「準備中」\r\n買取カウンター");
        return false;
    }
    return true;
}

std::string CardListMoneyText(const Game& g) {
    return "所持金 " + SignedText(g.Prog.Money) + "円";
}

bool SellCard(Game& g, std::int16_t index, std::int16_t listMode) {
    if (index < 0 || index >= LastCardNo)
        return false;
    const auto card = static_cast<std::int16_t>(index + 1);
    if (listMode != CardListSell) {
        ShowCardInfo(g, card);
        return false;
    }
    // A reference into the progress data, so the subtraction below is the actual removal. The test
    // for 0 or less also covers cards never seen, whose count is negative.
    std::int16_t& have = g.Prog.HaveCount[static_cast<std::size_t>(card)];
    const CardRecord& c = g.Cards[static_cast<std::size_t>(card)];
    if (have <= 0) {
        ShowMessage(g, "そのカードは持っていないのでどうやっても売れません^^;", MsgInformation, Counter);
        return false;
    }
    // Rank 0 is refused before the price lookup and has its own message; other ranks are refused
    // only if their price is 0.
    if (c.PriceRank == 0) {
        ShowMessage(g, "店員「そのようなありがたいカードは恐れ多くて買い取ることができません」", MsgWarning,
                    "そのカードはちょっと・・・");
        return false;
    }
    const std::int16_t price = BuyBackPrice(c.PriceRank);
    if (price == 0) {
        ShowMessage(g, "店員「申し訳ありませんが、そのカードはお取扱いしておりません」", MsgInformation,
                    "買取不可");
        return false;
    }
    if (ShowMessage(g, "店員「" + c.Name + "は、１枚" + SignedText(price) + "円で買取ります」", MsgYesNo,
                    "買取カウンター") != ResultYes)
        return false;

    // The unrounded value is kept beside n so that a fraction can still be recognised after the
    // conversion.
    const double typed =
        ReadValue(AskText(g, "何枚売りますか（" + PlainText(have) + "枚まで）", Counter, "1"));
    const std::int16_t n = CInt(typed);
    if (n < 0)
        return false;
    if (typed != std::floor(typed)) {
        // A part of a card cannot be sold: the count and the money would part ways.
        ShowMessage(g, "カードは１枚ずつしか売れません。枚数は整数で入れてください。", MsgInformation,
                    Counter);
        return false;
    }
    if (n > have) {
        ShowMessage(g, "持っている枚数よりも多くのカードを売るのは無理です。", MsgInformation, Counter);
        return false;
    }
    have = static_cast<std::int16_t>(have - n);
    const std::int32_t paid = static_cast<std::int32_t>(price) * n;
    AddMoney(g.Prog, paid);
    // Points come from the whole sale, rounded down: three copies at 250 yen make 750 yen and 7
    // points, while three single sales give 2 points each.
    AddPoints(g.Prog, paid / 100);
    return true;
}

} // namespace kestrum
