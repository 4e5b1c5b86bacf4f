/*
 * Hands cards to the player for good and keeps the records that go with them. GetCard is the
 * centre: it adds the copy through AddCardCopy, shows the card and marks it if it is one of the
 * special cards, and ChooseFreeCard ends in it once the typed name has passed its tests. Reading a
 * secret card is a separate path, which shows a numbered text, counts the reading and unlocks a
 * menu. All of them write to the player's progress in g.Prog, and card or text numbers outside the
 * range are ignored before they are used as an index.
 */
#include "effects/card_gifts.h"

#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "cards/catalogue.h"
#include "centre/card_info.h"
#include "playerdata/progress.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace {

// The special cards, by their place in SpecialCardGot (1..17).
constexpr std::array<std::int16_t, 18> SpecialCards{
    Card::None,
    Card::Joker,
    Card::Linear,
    Card::Nozomi,
    Card::DicePlusThree,
    Card::DreamDice,
    Card::BlackLotus,
    Card::DicePanic,
    Card::LuckyStar,
    Card::Pororoca,
    Card::CherryDice,
    Card::FolderPlusFive,
    Card::ElgizaTreasure,
    Card::LoveDreamDice,
    Card::SparklingDice,
    Card::DevilsContract,
    Card::HundredSidedDice,
    Card::Trinity,
};

// Above this count AddCardCopy buys copies back instead of adding one.
constexpr std::int16_t MostCopies = 9999;
// How far the count of readings of one secret card goes.
constexpr std::int16_t SecretReadCap = 99;

} // namespace

// The search starts at 1 because entry 0 is only a filler, which leaves 0 free to mean "not a
// special card". The place found is also the index into SpecialCardGot, so the order of the list
// must stay as it is, or flags already set would belong to other cards.
int SpecialCardIndex(std::int16_t card) {
    for (std::size_t i = 1; i < SpecialCards.size(); ++i)
        if (SpecialCards[i] == card)
            return static_cast<int>(i);
    return 0;
}

// Adds a copy without any message. A negative count stands for a card never seen, so it goes
// straight to 1 and not up by one; a count of 0, seen but not owned, also becomes 1.
void AddCardCopy(Game& g, std::int16_t card) {
    if (card < 1 || card > LastCardNo)
        return;
    std::int16_t& have = g.Prog.HaveCount[static_cast<std::size_t>(card)];
    if (have < 0) {
        have = 1;
    } else if (have <= MostCopies) {
        ++have;
    } else {
        // Counts this high can come from the starter and the prebuilt deck, which add cards
        // without this limit. A count of 10005 pays for 6 copies and settles at 9999. The surplus
        // is held in 32 bits because its product with the price can go beyond 16.
        const std::int32_t surplus = have - MostCopies;
        AddMoney(g.Prog, surplus * BuyBackPrice(g.Cards[static_cast<std::size_t>(card)].PriceRank));
        have = MostCopies;
    }
}

// The range is tested here as well as in AddCardCopy, because the number is used below as an index
// for the name.
void GetCard(Game& g, std::int16_t card) {
    if (card < 1 || card > LastCardNo)
        return;
    AddCardCopy(g, card);
    ShowCardInfo(g, card);
    ShowMessage(g, g.Cards[static_cast<std::size_t>(card)].Name + "をゲットしました", MsgInformation);
    // Index 0 counts as false, so ordinary cards skip the mark. The flag is only ever set here,
    // and getting the same card again changes nothing.
    if (const int special = SpecialCardIndex(card))
        g.Prog.SpecialCardGot[static_cast<std::size_t>(special)] = true;
}

// Loops until a card has been given: an empty answer asks again at once, and a refused one does so
// after its message.
void ChooseFreeCard(Game& g) {
    const std::string title = "好きなカードをゲット！";
    const std::string refusal = "好きなカードをゲット！？";
    for (;;) {
        const std::string answer = AskText(g, "欲しいカードの名前を入れてください。", title);
        if (answer.empty())
            continue;
        const std::int16_t n = FindCardByNameOrReading(g, answer);
        // Compares the typed text itself and not the number found, so it catches this one name
        // before the number is looked at.
        if (answer == "スパークリングシールド") {
            ShowMessage(g, "ver.2の追加カードはダメです。", MsgInformation, refusal);
        } else if (n == NoCardFound) {
            ShowMessage(g, "そのような名前のカードはありません（漢字も正確に入れるように）。", MsgInformation,
                        title);
        } else if (n >= FirstSecondSeriesCard) {
            // The tests build on each other: the number is known to be a found card before this
            // line, and known to be below the second series before it is used to look up the
            // rarity. Rarities 4 and above are refused, 3 and below are given.
            ShowMessage(g, "ver.2の追加カードはダメです。", MsgInformation, refusal);
        } else if (g.Cards[static_cast<std::size_t>(n)].Rarity >= 4) {
            ShowMessage(g, "そのカードはダメです。", MsgInformation, refusal);
        } else {
            GetCard(g, n);
            return;
        }
    }
}

// Entry 0 is a filler, so the number of a secret card is its index. Long texts are written as
// several literals that the compiler joins, and only a comma ends an entry. A comma forgotten
// between two texts would merge them, move every later text down by one and leave the last entry
// empty, all without an error. The array is built on the first call and lives on, so the reference
// stays valid.
const std::array<std::string, SecretCardCount + 1>& SecretTexts() {
    static const std::array<std::string, SecretCardCount + 1> texts{
        "",
        "「Kestrumの秘密カード」は、全部で50枚あるらしい。",                                      // 1
        "すごろく場のいくつかは、作者が子供のころ夢中になった２つのボードゲームがお手本らしい。", // 2
        "「快速」「急行」「特急」などのカードの名前は、作者の大好きな鉄道すごろくから来ているらしい"
        "。",                                                                          // 3
        "「Kestrum」という名前は、作者がノートの隅に書いた落書きから生まれたらしい。", // 4
        "四、八、十面体などのダイスは実在して、市販されているらしい。",                // 5
        "「４５６ダイス」に対して「１２３ダイス」というのもありそうだが、「１２３ダイス」とはすなわち"
        "三面体ダ"
        "イスと同じことなので、採用されなかったらしい。", // 6
        "「Ｇｏ！　Ｇｏ！　７」は、惜しまれつつも解散した有名アーティストの曲名をもじったものらしい"
        "。",                                                                                 // 7
        "「一か八か」を使った後に「目潰し」で１を封じると、サイコロの出目が８になるらしい。", // 8
        "「目潰し」は、０や７以上の目を封じることもできるらしい。",                           // 9
        "「サーチエンジン」の検索サイト「ＹＡＨＨＯＯ（ヤッホー）」は、某大手検索サイトの名前をもじっ"
        "たものら"
        "しい。", // 10
        "Kestrumのカードの遊び方は、作者が遊んできたトレーディングカードゲームの影響を受けているらし"
        "い。",                                                                          // 11
        "すごろく場「DUAL RING」は、その昔「Triple 2-Way（仮）と呼ばれていたらしい。」", // 12
        "Kestrumを遊んだ感想を伝えると、作者はとても喜ぶらしい。",                       // 13
        "Kestrumの新しい情報は、作者の情報ページでお知らせしているらしい。",             // 14
        "カードのイラストは大抵１６色で描かれているが、レアカードの中には２５６色使っているものもある"
        "らしい"
        "。", // 15
        "カードアルバムの最初のページ（「普通のサイコロ」の１つ前）にはカードの裏面が表示されていて、"
        "同時に全"
        "所持カードの合計枚数も分かるらしい。", // 16
        "ステータスダイアログの「アイテム」欄に入るアイテムは全部で４種類。うち２つは同系統のアイテム"
        "なので、"
        "同時に最大３種類のアイテムが表示されるようになっているらしい。", // 17
        "マスの指示をランダムにする「RAMマシーン」は、当時８人組のアーティストのメガヒット曲の名前を"
        "もじった"
        "ものらしい。", // 18
        "RAMマシーンを使うと例えば「２進む」の２マス先に「２戻る」が配置されたりすることがあるが、無"
        "限ループ"
        "にハマらないように２回目は無視されるようになっているらしい。",                             // 19
        "「使い捨てダイス」は、画用紙を使って目を鉛筆で描いてセロテープで止めて作ってあるらしい。", // 20
        "「選べるチャンス」の名前は、昔流行った某クイズ番組の１コーナーから来ているらしい。",       // 21
        "「出さなー偶数」はどうやら「マザーグース」に引っかけてあるらしいが、作者曰く、「全然分からな"
        "くなった"
        "」らしい。",                                   // 22
        "作者は「回れ右」のカードがお気に入りらしい。", // 23
        "山札の順番を逆にする「だふまや」は、「リサイクル」などとコンボで使うととてもいい感じらしい"
        "。",                                                                             // 24
        "作者は、バージョンアップしてすごろく場の種類を増やそうと考えているらしい。",     // 25
        "すごろく場のひとつは、作者が前に作ったゲームのステージを作り直したものらしい。", // 26
        "すごろく場の背景の絵のひとつは、作者が前に作ったゲームからの使い回しらしい。",   // 27
        "すごろく場「ニッポン」は、東京や大阪に店があったり、阿蘇山や桜島に火山（＝山札をトラッシュ）"
        "があった"
        "りするらしい。", // 28
        "壊して進むのに移動量が５必要な「壁」というものが開発段階で考えられたが、見事に？没になったら"
        "しい。",                                                                         // 29
        "「ゴーストダイス」は、開発途中段階まで「フェイクダイス」と呼ばれていたらしい。", // 30
        "あがりが行き止まりではなく道の途中にある場合は、「±２ダイス」が有効らしい。",    // 31
        "『変なダイス「彩頃」』の、「変」の字の足と「な」「イ」「頃」をそれぞれ何かに変えて「」を取り"
        "除くと、"
        "某有名曲の名前になるらしい。", // 32
        "サイコロの使用回数を入れ換える「トランス」は「耐久ダイス」と組み合わせて使うのが有効だが、さ"
        "らに「キ"
        "ャンセル」も併用するといいらしい。", // 33
        "「ハイテイツモ」は最初85番だったが、麻雀用語であり、「ハコ」（マイナス点の意味）に通じるのは"
        "如何なも"
        "のかと、84番に変更されたらしい。", // 34
        "「カードオブファイヤー」は、日本語カバーもされた超有名なパラパラナンバーの名前をもじったもの"
        "らしい"
        "。",                                                                               // 35
        "第３のすごろく場「SPEEDWAY」。同じ名前の曲が存在するが、これは全くの偶然らしい。", // 36
        "「丁半博打」の文字は江戸勘亭流フォントを使う予定だったが、作者のＰＣにはインストールされてい"
        "なかった"
        "ため、手書きになったらしい。",                                                   // 37
        "「パラノイア」の効果は、作者が前に作ったゲームの仕掛けを持ってきたものらしい。", // 38
        "「ミステリア」の効果は全部で６種類あるらしい。",                                 // 39
        "拡張パックに入っているカードの出現確率は、●●◆（４／９）、●◆◆（２／９）、●●★（２／９）、●◆★（"
        "１／９）"
        "となっているらしい。",                                                                      // 40
        "拡張パック第３弾「MYSTERiA」には、出現確率0.3％のシークレットレアカードが存在するらしい。", // 41
        "例えば「４出るしぃ」を使った後に「目潰し」で４を封じたり、偶数ダイスがセットされている時に「"
        "出しーや"
        "奇数」を使ったりすると、とんでもないことになるので注意した方がいいらしい。", // 42
        "不思議のすごろく場は、入るたびに形が変わるダンジョンで有名なゲームのシリーズにヒントを得たら"
        "しい。", // 43
        "福引の特等賞の景品はプロモーションカード「ジョーカー」だが、この「ジョーカー」を福引以外で手"
        "に入れる"
        "方法があるらしい。",                                                 // 44
        "みんなの広場の「娘」の望みをかなえてあげるといいことがあるらしい。", // 45
        "Kestrumのカードの中に女の子の絵が描かれているカードが２つあるが、そのうち１枚の女の子の名前"
        "はカード"
        "の名前と同じらしい。",                                                                   // 46
        "どこかのすごろく場に、「夢の間」への入口が隠されているらしい。",                         // 47
        "１ターン目に48マス進むことに挑戦したプレイヤーがいるらしい。",                           // 48
        "「ぶらっくろ～たす」は、ある有名なカードゲームの、とても有名なカードにそっくりらしい。", // 49
        "作者はKestrumを多人数対戦型にするととても面白いと考えているが、作るのが非常に難しいというこ"
        "とで実現"
        "には至ってないらしい。", // 50
    };
    return texts;
}

void ReadSecretCard(Game& g, std::int16_t n) {
    if (n < 1 || n > SecretCardCount)
        return;
    const std::string caption = "Kestrumの秘密カード";
    ShowMessage(g, "Kestrumの秘密カードには、こう書かれていた。", MsgInformation, caption);
    ShowMessage(g, SecretTexts()[static_cast<std::size_t>(n)], MsgInformation,
                caption + " No." + PlainText(n));
    std::int16_t& found = g.Prog.SecretFound[static_cast<std::size_t>(n)];
    // The count stops at 99, but the text can still be read after that.
    if (found < SecretReadCap)
        ++found;
    // An odd value is taken to hold the secret card unlock already, so the addition is made only
    // on an even one. Adding it at every reading would spoil the other unlocks kept in the same
    // number.
    std::int16_t& unlocks = g.Prog.Progress[ProgressSlot::Unlocks];
    if (unlocks % 2 == 0)
        unlocks = static_cast<std::int16_t>(unlocks + ProgressSlot::UnlockSecretCards);
    // Called at every reading, also when the unlock was there before.
    g.host.ShowUnlockedMenus(true, false);
}

} // namespace kestrum
