/*
 * Shows the card list in a loop that rebuilds the whole window before each question to the host.
 * FillCardList derives every row and button from the progress data, and ShowCardList keeps just
 * two things between rounds: the page and the choice of prices or counts. A sale made through the
 * callback therefore shows up in the next round without any update code.
 */
#include "centre/card_list.h"

#include <cstddef>

#include "cards/card_pool.h"
#include "cards/catalogue.h"
#include "centre/card_info.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace {

constexpr int FirstPageCards = 100;
constexpr Color CountBack{255, 192, 255}; // pink: the copies owned
constexpr Color PriceBack{192, 255, 255}; // light cyan: the buy-back prices

} // namespace

CardListWindow FillCardList(const Game& g, std::int16_t mode, bool secondPage, bool prices) {
    CardListWindow w;
    const std::int16_t top = HighestSeenCard(g);
    const bool sell = mode == CardListMode::Sell;
    const bool pricesShown = sell && prices;
    w.Tag = mode;
    // The page button appears once a card above 100 has been seen.
    w.Command3Visible = top > FirstPageCards;
    for (int i = 1; i <= LastCardNo; ++i) {
        CardListRow& row = w.Rows[static_cast<std::size_t>(i - 1)];
        if (i > top) {
            row.No = "?";
            continue;
        }
        row.No = PlainText(i);
        // True when the card lies on the page being shown. If the highest card is 80, the right
        // side is false even with secondPage set, so cards 1 to 80 stay visible.
        row.Visible = (i > FirstPageCards) == (secondPage && w.Command3Visible);
        row.HaveBack = pricesShown ? PriceBack : CountBack;
        const std::int16_t have = g.Prog.HaveCount[static_cast<std::size_t>(i)];
        // An unseen card keeps its number and stays visible, so it can still be clicked; only its
        // name and last column are left out.
        if (have < 0) {
            row.NameBack = KindColor(KindNone);
            continue;
        }
        const CardRecord& card = g.Cards[static_cast<std::size_t>(i)];
        row.Name = card.Name;
        row.NameBack = KindColor(card.Kind);
        row.Have = pricesShown ? SignedText(BuyBackPrice(card.PriceRank)) : SignedText(have);
    }
    if (sell) {
        w.Label1 = "売るカードを選んでください";
        w.Command1 = "やめる(&Q)";
        // The caption names what the button switches to, not what is on display.
        w.Command2 = pricesShown ? "所持枚数(&P)" : "買取価格表(&P)";
        w.Command2Visible = true;
        w.Label3 = "所持金 " + SignedText(g.Prog.Money) + "円";
        w.Label3Visible = true;
    }
    return w;
}

void ShowCardList(Game& g, std::int16_t mode, const SellCardFn& sell) {
    bool secondPage = false, prices = false;
    for (;;) {
        const CardListWindow shown = FillCardList(g, mode, secondPage, prices);
        const CardListAnswer answer = g.host.AskCardList(shown);
        switch (answer.Action) {
        case CardListAction::Close:
            return;
        case CardListAction::PageSwitch:
            // An answer from a button the window did not show is ignored; the same holds for the
            // price button below.
            if (shown.Command3Visible)
                secondPage = !secondPage;
            break;
        case CardListAction::PriceToggle:
            if (shown.Command2Visible)
                prices = !prices;
            break;
        case CardListAction::Click: {
            // The range test must come first, as the index is then used to read Rows.
            if (answer.Index < 0 || answer.Index >= LastCardNo ||
                !shown.Rows[static_cast<std::size_t>(answer.Index)].Visible)
                break; // a hidden row takes no press
            // With no sell function given, a left press in sell mode falls through to showing the
            // card.
            if (answer.LeftButton && mode == CardListMode::Sell && sell)
                sell(g, answer.Index);
            else
                ShowCardInfo(g, static_cast<std::int16_t>(answer.Index + 1));
            break;
        }
        }
    }
}

} // namespace kestrum
