/*
 * Trades points for goods through one table that holds the text, cost, listing rule and gift of
 * each item. ExchangeList turns the table into the lines the window shows, and ExchangePoints
 * finds the entry of the chosen line again by its text, checks the points, asks the player and
 * gives the item. The lines and the points are then rebuilt from the record, so it is a change in
 * the record that makes an item vanish. OpenPointExchange keeps one window through its whole loop,
 * so a message left in it is still there on the next round.
 */
#include "centre/point_exchange.h"

#include "cards/card_numbers.h"
#include "centre/card_info.h"
#include "centre/shop.h"
#include "effects/card_gifts.h"
#include "playerdata/progress.h"
#include "playerdata/progress_file.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace {

constexpr const char* Caption = "ポイント交換所";
constexpr const char* Prompt = "交換したい物を選んでや。";
constexpr const char* Short = "「ポイントが足らへんで」";
constexpr std::int16_t KnightPiece = 5;
constexpr std::int16_t KingPiece = 6;
// 127 is 1+2+4+8+16+32+64, the seven lowest bits all set. The listing rule tests for equality, so
// a slot with one bit missing, such as 126, does not pass.
constexpr std::int16_t AllFirstSevenStamps = 127;
constexpr std::int16_t QuizSolved = 12;
constexpr int BookStage = 13;

bool Always(const ProgressRecord&) {
    return true;
}

std::int16_t Slot(const ProgressRecord& r, int slot) {
    return r.Progress[static_cast<std::size_t>(slot)];
}

// Any answer other than ResultYes counts as a refusal.
bool AskYes(Game& g, const std::string& text) {
    return ShowMessage(g, text, MsgYesNo, Caption) == ResultYes;
}

std::string PointsText(const Game& g) {
    return SignedText(g.Prog.Points) + "ポイント";
}

// Does not check the points itself: ExchangePoints has already turned away a player who is short.
void GiveCardFor(Game& g, std::int16_t cost, std::int16_t card) {
    AddPoints(g.Prog, -cost);
    GetCard(g, card);
}

} // namespace

const std::array<ExchangeItem, ExchangeItemCount>& ExchangeItems() {
    // The order here is the order on screen, and each text must be unique because ExchangePoints
    // looks the entry up by it. The rules read the record at every rebuild; the king, for
    // instance, needs its piece unowned and PlayDays of at least 6.
    static const std::array<ExchangeItem, ExchangeItemCount> items{{
        {"福引券(10P)", 10, Always, Exchange::Ticket},
        {"拡張パック第1弾 Departure(20P)", 20, Always, Exchange::Pack1},
        {"拡張パック第2弾 Ex-Stream(20P)", 20,
         [](const ProgressRecord& r) { return Slot(r, ProgressSlot::PackRelease) > 0; }, Exchange::Pack2},
        {"拡張パック第3弾 MYSTERiA(20P)", 20,
         [](const ProgressRecord& r) { return Slot(r, ProgressSlot::PackRelease) > 2; }, Exchange::Pack3},
        {"500円分の商品券(100P)", 100, Always, Exchange::Voucher},
        {"ナイトのコマ(20P)", 20, [](const ProgressRecord& r) { return r.KomaOwned[KnightPiece] == 0; },
         Exchange::Knight},
        {"王将のコマ(30P)", 30,
         [](const ProgressRecord& r) { return r.KomaOwned[KingPiece] == 0 && r.PlayDays > 5; },
         Exchange::King},
        {"RAMマシーン(100P)", 100, [](const ProgressRecord& r) { return r.RamMachine == 0; }, Exchange::Ram},
        {"RAMマシーン 2nd Mix(150P)", 150, [](const ProgressRecord& r) { return r.RamMachine == 1; },
         Exchange::Ram2nd},
        {"資格の書(120P)", 120,
         [](const ProgressRecord& r) {
             // Exchanging the book sets this same StageOpen flag, which takes it off the list.
             return Slot(r, ProgressSlot::StoryLevel) > 2 && !r.StageOpen[BookStage];
         },
         Exchange::Book},
        {"シングルカード No.063 リニア(500P)", 500,
         [](const ProgressRecord& r) { return Slot(r, ProgressSlot::PackRelease) > 0; }, Exchange::Linear},
        {"シングルカード No.099 ダイスぱにっく(999P)", 999,
         [](const ProgressRecord& r) {
             return Slot(r, ProgressSlot::StampsFirstSeven) == AllFirstSevenStamps;
         },
         Exchange::DicePanic},
        {"シングルカード No.101 ポロロッカ(1111P)", 1111,
         [](const ProgressRecord& r) {
             // The quiz slot must be exactly 12, not just at least that. DeckSizeRule must be 1 or
             // more here, but 3 or more for Trinity below.
             return r.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::Pororoca))] &&
                    Slot(r, ProgressSlot::QuizState) == QuizSolved && Slot(r, ProgressSlot::DeckSizeRule) > 0;
         },
         Exchange::Pororoca},
        {"シングルカード No.151 三位一体(3333P)", 3333,
         [](const ProgressRecord& r) {
             return r.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::Trinity))] &&
                    Slot(r, ProgressSlot::QuizState) == QuizSolved && Slot(r, ProgressSlot::DeckSizeRule) > 2;
         },
         Exchange::Trinity},
    }};
    return items;
}

std::vector<std::string> ExchangeList(const ProgressRecord& r) {
    std::vector<std::string> list;
    // Leaving items out moves up those after them: with PackRelease at 0 the voucher, fifth in the
    // table, is third in the list. A list position is therefore no index into the table.
    for (const ExchangeItem& item : ExchangeItems())
        if (item.Listed(r))
            list.emplace_back(item.Text);
    return list;
}

EventSelWindow PointExchangeWindow(const Game& g) {
    EventSelWindow w;
    w.Caption = Caption;
    w.LabelMsg = Prompt;
    w.LabelInfo = PointsText(g);
    w.List1 = ExchangeList(g.Prog);
    w.Command1 = "交換(&C)";
    return w;
}

void OpenPointExchange(Game& g) {
    EventSelWindow window = PointExchangeWindow(g);
    for (;;) {
        const EventSelAnswer answer = g.host.AskEventSel(window);
        if (!answer.Act)
            return;
        ExchangePoints(g, window, answer.Selected);
        SaveProgress(g); // each exchange is kept as it is made
    }
}

void ExchangePoints(Game& g, EventSelWindow& window, int selected) {
    if (selected < 0 || selected >= static_cast<int>(window.List1.size()))
        return;
    // This refers into List1, which is replaced at the end of the method, so it serves only for
    // the lookup. The item found lies in the static table and stays valid.
    const std::string& text = window.List1[static_cast<std::size_t>(selected)];
    const ExchangeItem* item = nullptr;
    for (const ExchangeItem& candidate : ExchangeItems())
        if (text == candidate.Text)
            item = &candidate;
    if (!item)
        return;
    const std::int16_t cost = item->Cost;
    const bool enough = g.Prog.Points >= cost;
    // Linear goes on even without the points, because its case below still shows the card to a
    // player who is short.
    if (!enough && item->Gives != Exchange::Linear) {
        window.LabelMsg = Short;
        return;
    }

    switch (item->Gives) {
    case Exchange::Ticket:
        if (g.Prog.FukuTickets >= TicketsCap) {
            // A ticket past the limit would be thrown away: keep the points.
            window.LabelMsg = "「福引券はもうこれ以上持たれへんで」";
            return;
        }
        if (AskYes(g, "福引券と交換するん？")) {
            AddPoints(g.Prog, -cost);
            AddTickets(g.Prog, 1);
        }
        break;
    case Exchange::Pack1:
    case Exchange::Pack2:
    case Exchange::Pack3:
        if (AskYes(g, std::string(item->Text) + "と交換するん？")) {
            // Pack1 to Pack3 must stay next to each other in the enum: their distance from Pack1
            // is the pack number for OpenPack, so Pack3 gives 2.
            OpenPack(g, static_cast<std::int16_t>(static_cast<int>(item->Gives) -
                                                  static_cast<int>(Exchange::Pack1)));
            AddPoints(g.Prog, -cost);
        }
        break;
    case Exchange::Voucher:
        if (AskYes(g, "500円分の商品券と交換するん？")) {
            AddPoints(g.Prog, -cost);
            AddMoney(g.Prog, 500);
        }
        break;
    case Exchange::Knight:
    case Exchange::King: {
        const bool knight = item->Gives == Exchange::Knight;
        const std::string name = knight ? "ナイトのコマ" : "王将のコマ";
        ShowMessage(g, "「これは、すごろく場で使えるコマや。");
        if (AskYes(g, name + "と交換するん？")) {
            ShowMessage(g, name + "を手に入れました。", MsgInformation, Caption);
            AddPoints(g.Prog, -cost);
            // The listing rule tests this entry, so the piece is gone from the list rebuilt below.
            g.Prog.KomaOwned[knight ? KnightPiece : KingPiece] = 1;
        }
        break;
    }
    case Exchange::Ram:
        ShowMessage(g, "「これは、すごろく場のマスの指示をランダムにしてしまう機械やで。\r\n"
                       "Ramdom Allocated Map 製造マシーン、略して『RAMマシーン』や！」");
        if (AskYes(g, "RAMマシーンと交換するん？")) {
            AddPoints(g.Prog, -cost);
            // RamMachine goes from 0 to 1 to 2. At 1 the first machine leaves the list and the 2nd
            // Mix appears; at 2 neither is listed.
            g.Prog.RamMachine = 1;
        }
        break;
    case Exchange::Ram2nd:
        ShowMessage(g, "「これは、RAMマシーンの最新版や。今までのよりえげつないマップができるんやで」");
        if (AskYes(g, "RAMマシーン 2nd Mixと交換するん？")) {
            AddPoints(g.Prog, -cost);
            g.Prog.RamMachine = 2;
        }
        break;
    case Exchange::Book:
        ShowMessage(g, "「これはなぁ・・・うちにもようわかれへんけど、持ってるとええことがあるみたいやで」");
        if (AskYes(g, "資格の書と交換するん？")) {
            AddPoints(g.Prog, -cost);
            g.Prog.StageOpen[BookStage] = true;
        }
        break;
    case Exchange::Linear:
        if (!enough) {
            ShowMessage(g, Short, MsgOk, Caption);
            ShowMessage(g, "「でも、一応どんなカードか見したるわ」", MsgOk, Caption);
            // Marked as seen without being owned: a negative count becomes 0 and no points are
            // taken.
            MarkSeen(g, Card::Linear);
            ShowCardInfo(g, Card::Linear);
            return;
        }
        ShowMessage(
            g, "「おー、500P集めてきたんやな。すごいで。\r\nこのシングルカード リニア とも交換できるなぁ」");
        if (AskYes(g, "「シングルカード リニア と交換するん？」"))
            GiveCardFor(g, cost, Card::Linear);
        else if (AskYes(g, "「ほな、一応見るだけ見とく？」"))
            ShowCardInfo(g, Card::Linear);
        break;
    case Exchange::DicePanic:
        if (AskYes(g, "「シングルカード ダイスぱにっく と交換するん？」"))
            GiveCardFor(g, cost, Card::DicePanic);
        break;
    case Exchange::Pororoca:
        if (AskYes(g, "「シングルカード ポロロッカ と交換するん？」"))
            GiveCardFor(g, cost, Card::Pororoca);
        break;
    case Exchange::Trinity:
        if (AskYes(g, "「シングルカード 三位一体 と交換するん？」"))
            GiveCardFor(g, cost, Card::Trinity);
        break;
    }
    // Refusals come here as well as trades. The early returns above skip it because they have
    // changed no points.
    window.LabelInfo = PointsText(g);
    window.List1 = ExchangeList(g.Prog);
}

} // namespace kestrum
