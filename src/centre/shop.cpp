/*
 * Sells goods by the text of their list lines. FillShop writes the lines for a shop mode into
 * g.Shop, ShowShop hands that window to the host, and ShopBuy or ShopView tells the goods apart by
 * the first three characters of the chosen line and reads numbers from fixed positions in it. The
 * wording of a line and the positions read from it must therefore change together. PlayDeckList
 * carries a deck between the steps that show and register it, so it must be filled before them.
 * OpenPack and the two deck purchases take no money themselves; ShopBuy pays through PayAtShop
 * after them.
 */
#include "centre/shop.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <vector>

#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "cards/catalogue.h"
#include "cards/deck_storage.h"
#include "cards/piles.h"
#include "centre/card_info.h"
#include "effects/card_gifts.h"
#include "play/pile_dialog.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"

namespace kestrum {

namespace {

constexpr const char* ShopCaption = "ショップ";
constexpr const char* Greeting = "店主「いらっしゃい。何を買うのかな？」";
constexpr const char* TravellingGreeting = "店主「は～い、なんか買うてってや～(^o^)」";
// Limit for copies gained from packs only; AddDeckCopy goes up to the largest int16, 32767.
constexpr std::int16_t PackCap = 9999;

// The characters of a text, one UTF-8 sequence each.
std::vector<std::string_view> Chars(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte tells the length: one of 0xE6, as in 拡, lies below 0xF0 and gives 3
        // bytes.
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // A sequence cut off at the end of the text is shortened to the bytes left, so the step
        // never runs past the end.
        n = std::min(n, text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Characters from..to (1-based, inclusive) of a text; as many as there are.
std::string Mid(std::string_view text, std::size_t from, std::size_t to) {
    // Positions count characters, not bytes, since the item texts mix Japanese and ASCII. The
    // first position must be at least 1, because i - 1 is the index.
    const auto chars = Chars(text);
    std::string out;
    for (std::size_t i = from; i <= to && i <= chars.size(); ++i)
        out += chars[i - 1];
    return out;
}

// The count has three meanings: negative for a card never seen, 0 for seen but not owned, and
// above 0 the copies owned. The number is not checked here, so callers with a doubtful one ask
// IsCard first.
std::int16_t& Have(Game& g, std::int16_t card) {
    return g.Prog.HaveCount[static_cast<std::size_t>(card)];
}

bool IsCard(std::int16_t card) {
    return card >= 1 && card <= LastCardNo;
}

// A draw from class c of set s: each of the ten slots equally likely.
std::int16_t DrawFromPool(Game& g, int cls, int set) {
    // With ten slots a random value of 0.37 gives slot 3. The slots are equally likely, not the
    // cards: a card standing in two slots of a class would come twice as often.
    const int slot = static_cast<int>(g.Random() * CardPoolSlots);
    return CardPool(slot, cls, set);
}

void NotEnoughMoney(Game& g) {
    ShowMessage(g, "店主「お金が足りないねぇ」", MsgWarning, ShopCaption);
}

bool AskYes(Game& g, const std::string& text, int icon, const std::string& caption = "") {
    return ShowMessage(g, text, MsgYesNo | icon, caption) == ResultYes;
}

void ShowMoneyLabel(Game& g) {
    g.Shop.Label2 = "所持金" + SignedText(g.Prog.Money) + "円";
}

// One more copy from a deck purchase: a count never seen becomes 1; the count
// is held at the largest the record can store.
void AddDeckCopy(Game& g, std::int16_t card) {
    if (!IsCard(card))
        return;
    std::int16_t& n = Have(g, card);
    if (n < 0)
        n = 1;
    else if (n < std::numeric_limits<std::int16_t>::max())
        ++n;
}

// Asks for the deck's name until it is one the deck file can keep, then adds
// the cards of PlayDeckList as a deck of the class.
void RegisterDeck(Game& g, int cls, const std::string& defaultName) {
    // There is no way out of this without a name that DeckNameProblem accepts, which it shows by
    // returning an empty text. Each new question offers the default name again, not the rejected
    // one.
    std::string name = AskText(g, "デッキの名前は？", "", defaultName);
    while (!DeckNameProblem(name).empty()) {
        ShowMessage(g, name.empty() ? std::string("ちゃんと名前を付けてくださいね") : DeckNameProblem(name));
        name = AskText(g, "デッキの名前は？", "", defaultName);
    }
    // Only the first DeckSize entries of PlayDeckList belong to the deck, so the caller must have
    // put the cards there beforehand.
    const std::size_t size = static_cast<std::size_t>(g.DeckSize[static_cast<std::size_t>(cls)]);
    AddDeck(g, cls, name, std::span<const std::int16_t>(g.Play.PlayDeckList.data(), size));
}

// The first deck of a player: stage 1 opens, every stage chooses deck 1, and
// the shopkeeper explains the points.
void FirstDeckThenSave(Game& g) {
    // StoryLevel 0 marks a player without a first deck. Raising it to 1 makes this block run once;
    // later purchases only save. Callers test for 0 themselves before calling, so this has to come
    // after their registration, which also puts the new deck into the save.
    std::int16_t& story = g.Prog.Progress[ProgressSlot::StoryLevel];
    if (story == 0) {
        story = 1;
        g.Prog.StageOpen[1] = true;
        for (std::size_t s = 1; s <= 20; ++s)
            g.StageDeckNo[s] = 1;
        ShowMessage(g,
                    "店主「この店で買い物すると、100円ごとに1ポイントがもらえるよ。"
                    "集めたポイントは、上のポイント交換所で賞品と交換できるんだ」",
                    MsgOk, "ポイントシステム");
    }
    SaveDecks(g);
}

// The prebuilt deck 0 into PlayDeckList, its cards marked as seen.
void PutPrebuiltDeck(Game& g) {
    const PrebuiltDeck& deck = PrebuiltDeckOf(0);
    // Cleared first so that no cards of an earlier, longer list remain behind the 30 written here.
    g.Play.PlayDeckList.fill(0);
    for (std::size_t i = 0; i < 30; ++i)
        g.Play.PlayDeckList[i] = deck.Cards[i];
}

// Works on whatever PlayDeckList holds, so PutPrebuiltDeck has to run first. Entries that are no
// card number are skipped by MarkSeen.
void MarkDeckListSeen(Game& g) {
    for (std::size_t i = 0; i < 30; ++i)
        MarkSeen(g, g.Play.PlayDeckList[i]);
}

// A single card bought: in stage 20 it joins the growing deck, which may
// refuse it (the player gave it up): then nothing is paid. Elsewhere it goes
// into the collection.
bool TakeSingleCard(Game& g, std::int16_t card, std::int16_t price) {
    if (g.GameMode == 1 && g.Play.StageNo == 20) {
        // The card is added before paying, because a refusal must leave the money alone.
        if (!AddCardToStageDeck(g, card))
            return false;
        PayAtShop(g, price);
        return true;
    }
    PayAtShop(g, price);
    GetCard(g, card);
    return true;
}

void BuySingleCard(Game& g, int selected, std::int16_t mode, std::int16_t card) {
    if (!IsCard(card))
        return;
    // The price comes from the card's rank, not from the amount written in the list line.
    const std::int16_t price = SingleCardPrice(g, card);
    if (g.Prog.Money < price) {
        if (mode == TravellingShop)
            ShowMessage(g, "店主「お金が足らへんなぁ」", MsgWarning, ShopCaption);
        else
            NotEnoughMoney(g);
        return;
    }
    const std::string& name = g.Cards[static_cast<std::size_t>(card)].Name;
    const std::string ask =
        "店主「シングルカード " + name + (mode == TravellingShop ? " を買うんやね。」" : " を買うのかな？」");
    if (!AskYes(g, ask, 0))
        return;
    if (!TakeSingleCard(g, card, price))
        return;
    if (mode == TravellingShop) {
        // The travelling goods exist only as these lines. Calling FillShop here would draw a whole
        // new random stock, so just the sold line is removed.
        auto& items = g.Shop.List1;
        if (selected >= 0 && selected < static_cast<int>(items.size()))
            items.erase(items.begin() + selected);
        return;
    }
    if (mode >= 0 && mode <= 4) {
        // Only the first row with this card is emptied, so a second copy on sale in the same
        // column stays. The 0 left behind is no card number, and FillShop passes over it.
        for (auto& row : g.Play.ShopSingles)
            if (row[static_cast<std::size_t>(mode)] == card) {
                row[static_cast<std::size_t>(mode)] = 0;
                break;
            }
    }
    FillShop(g, mode);
}

void BuyPiece(Game& g, std::int16_t mode, int piece, std::int16_t price, const std::string& name) {
    if (g.Prog.Money < price) {
        NotEnoughMoney(g);
        return;
    }
    if (!AskYes(g, name + "を買うのかな？", 0, ShopCaption))
        return;
    ShowMessage(g, name + "を買いました。", MsgInformation, ShopCaption);
    // FillShop lists a piece only while this entry is 0, so it must be set before the list is
    // rebuilt.
    g.Prog.KomaOwned[static_cast<std::size_t>(piece)] = 1;
    PayAtShop(g, price);
    // The piece leaves the list, so that it cannot be paid for twice.
    FillShop(g, mode);
}

} // namespace

std::int16_t SingleCardPrice(const Game& g, std::int16_t card) {
    if (!IsCard(card))
        return 0;
    return CardPrice(g.Cards[static_cast<std::size_t>(card)].PriceRank);
}

std::string SingleCardItem(const Game& g, std::int16_t card) {
    std::string no = std::to_string(card);
    // Pads to three digits, 7 becoming 007, because ShopBuy and ShopView read the number back from
    // characters 12 to 14 of the line.
    no.insert(0, no.size() < 3 ? 3 - no.size() : 0, '0');
    return "シングルカード No." + no + " " + g.Cards[static_cast<std::size_t>(card)].Name + "(" +
           PlainText(SingleCardPrice(g, card)) + "円)";
}

void MarkSeen(Game& g, std::int16_t card) {
    // Only a negative count is raised to 0; a card already seen or owned keeps its count.
    if (IsCard(card) && Have(g, card) < 0)
        Have(g, card) = 0;
}

void FillShop(Game& g, std::int16_t mode) {
    ShopWindow& shop = g.Shop;
    shop.Caption = ShopCaption;
    ShowMoneyLabel(g);
    shop.List1.clear();
    // ShopBuy gets the mode from here when a line is chosen, to know which stock to change.
    shop.Tag = mode;
    if (mode == TravellingShop) {
        shop.Label1 = TravellingGreeting;
        // A random value of 0.5 gives n = 4, and as the loop includes n that makes 5 items. The
        // range is 3 to 7 items.
        const int n = static_cast<int>(g.Random() * 5) + 2;
        for (int i = 0; i <= n; ++i) {
            const int a = static_cast<int>(g.Random() * 100);
            // Out of 100 values, 60 give class 0, 30 give class 1 and 10 give class 2.
            const int cls = a <= 59 ? 0 : a <= 89 ? 1 : 2;
            // Set 4 can be drawn only for class 2, from floor 11 on, floor 21 excepted; otherwise
            // the sets are 0 to 3.
            const bool later = cls == 2 && g.Play.Floor >= 11 && g.Play.Floor != 21;
            const int set = static_cast<int>(g.Random() * (later ? 5 : 4));
            shop.List1.push_back(SingleCardItem(g, DrawFromPool(g, cls, set)));
        }
        return;
    }
    shop.Label1 = Greeting;
    if (mode < 0 || mode > 4)
        return; // no such shop: nothing on sale
    if (mode == CentreShop) {
        const ProgressRecord& r = g.Prog;
        // At a release of 3, packs 1 to 3 are on sale but the mix is not, as it needs at least 5.
        const std::int16_t release = r.Progress[ProgressSlot::PackRelease];
        shop.List1.push_back("拡張パック第1弾 Departure(100円)");
        if (release > 0)
            shop.List1.push_back("拡張パック第2弾 Ex-Stream(100円)");
        if (release > 2)
            shop.List1.push_back("拡張パック第3弾 MYSTERiA(100円)");
        if (release > 4)
            shop.List1.push_back("第1～3弾MIX TRINITY(300円)");
        shop.List1.push_back("スターター(800円)");
        shop.List1.push_back("構築済みデッキ 旅立ちのデッキ(800円)");
        if (r.Progress[ProgressSlot::StoryLevel] > 1 && r.ShopItemOwned[1] == 0)
            shop.List1.push_back("デッキ集 vol.1(50円)");
        if (r.KomaOwned[3] == 0)
            shop.List1.push_back("普通のコマ(50円)");
        if (r.KomaOwned[4] == 0 && r.PlayDays > 4)
            shop.List1.push_back("車のコマ(100円)");
    }
    // The mode is the column of ShopSingles, so each shop from 0 to 4 has its own single cards.
    for (const auto& row : g.Play.ShopSingles) {
        const std::int16_t card = row[static_cast<std::size_t>(mode)];
        if (IsCard(card))
            shop.List1.push_back(SingleCardItem(g, card));
    }
}

void ShowShop(Game& g) {
    for (;;) {
        const ShopAnswer answer = g.host.AskShop(g.Shop);
        switch (answer.Button) {
        case ShopButton::Buy: {
            // The money before the purchase shows afterwards whether anything was sold: a refusal
            // leaves it the same and nothing is logged. The difference is also the amount in the
            // log.
            const std::int32_t before = g.Prog.Money;
            const bool listed =
                answer.Selected >= 0 && answer.Selected < static_cast<int>(g.Shop.List1.size());
            // Copied before the purchase, since ShopBuy may remove the line or rebuild the list.
            const std::string item = listed ? g.Shop.List1[static_cast<std::size_t>(answer.Selected)] : "";
            ShopBuy(g, answer.Selected);
            // A sale at a shop square goes into the stage's log.
            if (KeepsStageLog(g) && g.Prog.Money != before)
                g.Log.Add(LogKind::Shop, g.Play.TurnNo,
                          "ショップ: " + item + " を買った（" + PlainText(before - g.Prog.Money) + "円）",
                          Color{0, 96, 160});
            break;
        }
        case ShopButton::View:
            ShopView(g, answer.Selected);
            break;
        case ShopButton::Quit:
            return;
        }
    }
}

void OpenCentreShop(Game& g) {
    FillShop(g, CentreShop);
    ShowShop(g);
}

void OpenShopSquare(Game& g, std::int16_t value) {
    // Values 1 to 4 choose a column of ShopSingles. Any other, such as 0, is replaced by one
    // number outside the columns 0 to 4.
    FillShop(g, value >= 1 && value <= 4 ? value : std::numeric_limits<std::int16_t>::max());
    if (g.Shop.List1.empty()) {
        ShowMessage(g, "店主「残念、商品全部売り切れだよ」", MsgInformation, ShopCaption);
        return;
    }
    ShowShop(g);
}

void PayAtShop(Game& g, std::int16_t price) {
    AddMoney(g.Prog, -price);
    // Whole hundreds only: 800 yen give 8 points, 50 yen give none.
    AddPoints(g.Prog, price / 100);
    ShowMoneyLabel(g);
    SetLabel(g, {Control::LabelYen}, SignedText(g.Prog.Money));
    SetLabel(g, {Control::LabelPoint}, SignedText(g.Prog.Points));
}

void ShopBuy(Game& g, int selected) {
    const std::int16_t mode = g.Shop.Tag;
    if (selected < 0 || selected >= static_cast<int>(g.Shop.List1.size()))
        return;
    // A copy, because the branches below may erase the line or refill the list while the text is
    // still needed.
    const std::string item = g.Shop.List1[static_cast<std::size_t>(selected)];
    const std::string head = Mid(item, 1, 3);
    const std::int32_t money = g.Prog.Money;
    if (head == "拡張パ") {
        if (money < 100)
            return NotEnoughMoney(g);
        // Covers both a dice card never seen and one seen but not owned. Without this a new player
        // could spend the money on packs and have no dice to play with.
        if (Have(g, Card::NormalDice) <= 0) {
            ShowMessage(g,
                        "店主「おや？　まだサイコロカードを持ってないみたいだね。\r\n"
                        "ゲームをするにはサイコロカードが必要だから、サイコロカードが\r\n"
                        "入っているスターターか構築済みデッキをまず買わなくちゃね」",
                        MsgOk, ShopCaption);
            return;
        }
        if (AskYes(g, "店主「" + item + " を買うのかな？」", MsgQuestion, ShopCaption)) {
            // Character 7 of 拡張パック第1弾 is the digit of the pack; OpenPack counts from 0, so 1
            // becomes 0.
            OpenPack(g, static_cast<std::int16_t>(ReadNumber(Mid(item, 7, 7)) - 1));
            PayAtShop(g, 100);
        }
    } else if (head == "第1～") {
        if (money < 300)
            return NotEnoughMoney(g);
        if (AskYes(g, "店主「第1～3弾MIX TRINITY を買うのかな？」", MsgQuestion)) {
            OpenPack(g, 3);
            PayAtShop(g, 300);
        }
    } else if (head == "スター") {
        if (money < 800)
            return NotEnoughMoney(g);
        if (AskYes(g, "店主「スターターを買うのかな？」", MsgQuestion)) {
            BuyStarter(g);
            PayAtShop(g, 800);
        }
    } else if (head == "構築済") {
        if (money < 800)
            return NotEnoughMoney(g);
        // Done before either question, because both the view and the registration in
        // BuyPrebuiltDeck use PlayDeckList. It is therefore replaced even if the player declines
        // both.
        PutPrebuiltDeck(g);
        if (AskYes(g, "店主「構築済みデッキは中身が決まってるんだ。見てみるかい？」", MsgQuestion)) {
            MarkDeckListSeen(g);
            ShowPile(g, PileViewBuiltDeck, PrebuiltDeckOf(0).Name);
        }
        if (AskYes(g, "店主「構築済みデッキを買うのかな？」", MsgQuestion)) {
            BuyPrebuiltDeck(g, 0);
            PayAtShop(g, 800);
        }
    } else if (head == "デッキ") {
        // Character 10 of デッキ集 vol.1 is the volume number. It is the index into ShopItemOwned,
        // whose entry 1 FillShop tests before listing the booklet.
        const std::int16_t volume = ReadNumber(Mid(item, 10, 10));
        const std::int16_t price = 50;
        if (money < price)
            return NotEnoughMoney(g);
        if (AskYes(g, "店主「" + item + " を買うのかな？」", 0)) {
            PayAtShop(g, price);
            if (volume >= 0 && volume < static_cast<std::int16_t>(g.Prog.ShopItemOwned.size()))
                g.Prog.ShopItemOwned[static_cast<std::size_t>(volume)] = 1;
            // The booklet leaves the list, so that it cannot be paid for twice.
            FillShop(g, mode);
        }
    } else if (head == "シング") {
        BuySingleCard(g, selected, mode, ReadNumber(Mid(item, 12, 14)));
    } else if (head == "普通の") {
        BuyPiece(g, mode, 3, 50, "普通のコマ");
    } else if (head == "車のコ") {
        BuyPiece(g, mode, 4, 100, "車のコマ");
    }
}

void ShopView(Game& g, int selected) {
    if (selected < 0 || selected >= static_cast<int>(g.Shop.List1.size()))
        return;
    const std::string item = g.Shop.List1[static_cast<std::size_t>(selected)];
    const std::string head = Mid(item, 1, 3);
    if (head == "シング") {
        // The same positions as in ShopBuy. Looking at a single card already makes it a seen card,
        // even if it is never bought.
        const std::int16_t card = ReadNumber(Mid(item, 12, 14));
        MarkSeen(g, card);
        ShowCardInfo(g, card);
    } else if (head == "構築済") {
        PutPrebuiltDeck(g);
        MarkDeckListSeen(g);
        ShowPile(g, PileViewBuiltDeck, PrebuiltDeckOf(0).Name, std::nullopt, PrebuiltDeckOf(0).Note);
    } else if (head == "第1～") {
        ShowMessage(g,
                    "店主「これは、第１～３弾のカードがミックスされて全部で７枚入った拡張パックだよ。\r\n"
                    "値段はちょっと高いけど、★カードが必ず１枚入ってるんだ」",
                    MsgInformation, item);
    } else if (head == "デッキ") {
        ShowMessage(g, "店主「これにはデッキの例が載っているんだ。ちなみに中は、買うまで見せられないよ」",
                    MsgInformation, item);
    } else if (head == "普通の" || head == "車のコ") {
        ShowMessage(g, "店主「すごろく場で使えるコマだよ」", MsgInformation, item);
    } else {
        ShowMessage(g, "店主「その商品の中身は買ってみるまで分からないよ」", MsgInformation, "秘密");
    }
}

void OpenPack(Game& g, std::int16_t pack) {
    std::vector<std::int16_t> cards;
    // Packs 0 to 2 hold three cards from their own set. The second is of class 0 or 1 and the
    // third of class 1 or 2, the lower class twice as often: 0.6 * 1.5 is 0.9 and gives 0, 0.7 *
    // 1.5 is 1.05 and gives 1. In pack 2 one chance in 300 puts Rapids in the third place.
    if (pack >= 0 && pack <= 2) {
        cards.push_back(DrawFromPool(g, 0, pack));
        cards.push_back(DrawFromPool(g, static_cast<int>(g.Random() * 1.5), pack));
        if (pack == 2 && static_cast<int>(g.Random() * 300) == 299)
            cards.push_back(Card::Rapids);
        else
            cards.push_back(DrawFromPool(g, static_cast<int>(g.Random() * 1.5) + 1, pack));
    } else if (pack == 3) {
        // The mix has seven cards, each from a set drawn anew among the first three. Four are of
        // class 0 and two of class 1; the last is of class 2, or Rapids with one chance in 100.
        for (int cls : {1, 0, 0, 1, 0, 0})
            cards.push_back(DrawFromPool(g, cls, static_cast<int>(g.Random() * 3)));
        if (static_cast<int>(g.Random() * 100) == 99)
            cards.push_back(Card::Rapids);
        else
            cards.push_back(DrawFromPool(g, 2, static_cast<int>(g.Random() * 3)));
    }
    int i = 0;
    for (const std::int16_t card : cards) {
        ++i;
        if (!IsCard(card))
            continue;
        std::string text = PlainText(i) + "枚目のカードは、　" +
                           g.Cards[static_cast<std::size_t>(card)].Name + "　でした。\r\n";
        // A reference into the record, so the count is already raised when the player is asked
        // about the description.
        std::int16_t& n = Have(g, card);
        int defaultButton = 0;
        if (n == -1) {
            text += "まだ見たことのないカードです。\r\n";
            n = 1;
        } else {
            if (n == 0)
                text += "まだ持っていないカードです。";
            // A count at the cap (or above it, from a deck purchase) stays.
            if (n >= 0 && n < PackCap)
                ++n;
            else if (n < 0)
                n = 1;
            // Yes stays the default button only for a card at -1; for the others the second button
            // is preselected.
            defaultButton = MsgDefaultButton2;
        }
        text += "\r\nカードの説明を見ますか？";
        if (ShowMessage(g, text, MsgInformation | MsgYesNo | defaultButton, "拡張パック") == ResultYes)
            ShowCardInfo(g, card);
    }
}

std::array<std::int16_t, StarterCards> DealStarter(Game& g) {
    std::array<std::int16_t, StarterCards> list{};
    // One card of class 2, three of class 1, eight of class 0, and normal dice for the rest, all
    // drawn cards coming from set 0.
    list[0] = DrawFromPool(g, 2, 0);
    for (std::size_t i = 1; i <= 3; ++i)
        list[i] = DrawFromPool(g, 1, 0);
    std::array<int, CardPoolSlots> used{};
    for (std::size_t i = 4; i <= 11; ++i) {
        int slot = static_cast<int>(g.Random() * CardPoolSlots);
        // A slot already used three times is drawn again. Eight cards from ten slots of up to
        // three uses each always leave a free slot, so the loop can end.
        while (used[static_cast<std::size_t>(slot)] >= 3)
            slot = static_cast<int>(g.Random() * CardPoolSlots);
        ++used[static_cast<std::size_t>(slot)];
        list[i] = CardPool(slot, 0, 0);
    }
    for (std::size_t i = 12; i < StarterCards; ++i)
        list[i] = Card::NormalDice;
    return list;
}

void BuyStarter(Game& g) {
    auto& list = g.Play.PlayDeckList;
    list.fill(0);
    const auto starter = DealStarter(g);
    std::copy(starter.begin(), starter.end(), list.begin());
    // Counts each card of the list by itself, so the repeated dice add one copy per place.
    for (std::size_t i = 0; i < StarterCards; ++i)
        AddDeckCopy(g, list[i]);
    ShowPile(g, PileViewBuiltDeck, "スターターに入っていたカード");

    const std::string defaultName = g.PlayerName + "のスターターデッキ";
    if (g.Prog.Progress[ProgressSlot::StoryLevel] != 0) {
        // Later starters are offered as a deck only if FirstDeckNamed gives 0 for the default
        // name. The cards are in the collection either way.
        if (FirstDeckNamed(g, 0, defaultName) == 0 &&
            AskYes(g,
                   "スターターに入っていたカード30枚を、このままデッキとして使うことができます。\r\n"
                   "使いますか？",
                   MsgQuestion))
            RegisterDeck(g, 0, defaultName);
    } else {
        ShowMessage(g, "スターターに入っていたカード30枚を、このままデッキとして使います。");
        RegisterDeck(g, 0, defaultName);
    }
    FirstDeckThenSave(g);
}

void BuyPrebuiltDeck(Game& g, std::int16_t deck) {
    const PrebuiltDeck& d = PrebuiltDeckOf(deck);
    // The size follows the deck's own class, which is also the class it is registered under.
    const int size = g.DeckSize[static_cast<std::size_t>(d.SizeClass)];
    for (int i = 0; i < size; ++i)
        AddDeckCopy(g, d.Cards[static_cast<std::size_t>(i)]);
    ShowMessage(g, "構築済みデッキを買いました。");
    if (g.Prog.Progress[ProgressSlot::StoryLevel] != 0) {
        // Registration is offered only at floor 0. It takes the cards from PlayDeckList, not from
        // d, so the caller must have put the same deck there, as ShopBuy does for deck 0.
        if (g.Play.Floor == 0 && FirstDeckNamed(g, d.SizeClass, d.Name) == 0 &&
            AskYes(g, "このデッキを、使うデッキとして登録しますか？", MsgQuestion))
            RegisterDeck(g, d.SizeClass, d.Name);
    } else {
        ShowMessage(g, "このデッキを、使うデッキとして登録します", MsgInformation);
        RegisterDeck(g, d.SizeClass, d.Name);
    }
    FirstDeckThenSave(g);
}

} // namespace kestrum
