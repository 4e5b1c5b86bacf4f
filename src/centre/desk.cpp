/*
 * Runs the talking places of the centre: the information desk, the bulletin board, the PC room
 * with its passwords, the toilet and the "？", and also the choice of the player's piece. Nearly
 * everything is decided from the numbered Progress slots and the ownership arrays in g.Prog, which
 * these functions read and change in place. CompletionLevel ties the desk to the PC room: the desk
 * turns the level into a password row and tells that password, and RunPasswordRow checks the level
 * again when it is typed. Rewards given once are guarded by a slot or a flag that is tested first.
 */
#include "centre/desk.h"

#include <array>
#include <functional>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "centre/centre.h"
#include "centre/plaza.h"
#include "effects/card_gifts.h"
#include "playerdata/progress.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/music.h"

namespace kestrum {

namespace {

// Indexed by piece number, the same index as KomaOwned; entry 0 only keeps the numbering from 1.
constexpr std::array<const char*, PieceCount + 1> PieceCaptions = {
    "", "女", "男", "普通のコマ", "車", "ナイト", "王将", "^_^;", "KMR", "＠", "のぞみ",
};

// Pieces by the number the game gives them.
namespace Piece {
constexpr int Kmr = 8; // found at the "？"
} // namespace Piece

// The PC room's passwords, rows 1..14 (row 0 is empty).
constexpr std::array<const char*, PasswordCount + 1> Passwords = {
    "",
    "=w=:EHRFAEtw!",        // 1: on the toilet wall
    "QT7nW=K?",             // 2
    "8pw2Rt71",             // 3
    "62u%K#e<",             // 4
    "7umaG3Zq",             // 5: cards 1..100
    "cd837vy=",             // 6: cards 1..101
    "k391Hu/T",             // 7: cards 1..100, the secrets and the pieces
    "9r3N#&W&",             // 8: cards 1..101, the secrets and the pieces
    "%kp6j;B+",             // 9: cards 1..150, the secrets and the pieces
    "4X#paT.R",             // 10: everything
    ")4~R:-3y",             // 11: the stamp rally card
    "GecP+ms7J=U?!KNrWZ_&", // 12: the twenty marks of a full rally card
    "ゆなてこ",             // 13
    "ヒロセタ",             // 14
};

// The desk's congratulation for completion levels 1..6, and the row of the
// password it tells.
struct DeskCompletion {
    // Shown by OpenInfoDesk with the password sentence appended to it.
    const char* Congratulation;
    // Index into Passwords; it must name a row whose condition in RunPasswordRow accepts this
    // completion level.
    int Row;
};
// Indexed by the result of CompletionLevel. The rows do not rise with the level: level 2 (100
// cards with secrets and pieces) leads to row 7, while level 3 (101 cards without them) leads to
// row 6.
constexpr std::array<DeskCompletion, 7> DeskCompletions = {{
    {"", 0},
    {"受付「カード100枚コンプリートおめでとうございます！", 5},
    {"受付「カード100枚＆Kestrumの秘密カード50枚＆コマ10種類\r\nコンプリートおめでとうございます！", 7},
    {"受付「カード101枚コンプリートおめでとうございます！", 6},
    {"受付「カード101枚＆Kestrumの秘密カード50枚＆コマ10種類\r\nコンプリートおめでとうございます！", 8},
    {"受付「カード150枚＆Kestrumの秘密カード50枚＆コマ10種類\r\nコンプリートおめでとうございます！", 9},
    {"受付「Kestrum完全攻略おめでとうございます！！", 10},
}};

const std::string PcCaption = "パソコン";
const std::string CongratsCaption = "Congratuations!（決まり文句^^;）";

// The count must be at least 1, so both 0 and the negative count of a card never seen mean not
// owned.
bool Owns(const Game& g, int card) {
    return g.Prog.HaveCount[static_cast<std::size_t>(card)] >= 1;
}

// The first card of from..to not owned; to + 1 when every one is.
int FirstMissing(const Game& g, int from, int to) {
    // Stops at the first gap. For 1..101, a result of 57 means that 1..56 are owned, 101 that only
    // the last is missing, and 102 that none is.
    for (int c = from; c <= to; ++c)
        if (!Owns(g, c))
            return c;
    return to + 1;
}

// Needs every secret text and every piece, both numbered from 1. A single gap in either keeps
// CompletionLevel from adding its extra step.
bool AllSecretsAndPieces(const Game& g) {
    for (int n = 1; n <= SecretCardCount; ++n)
        if (g.Prog.SecretFound[static_cast<std::size_t>(n)] < 1)
            return false;
    for (int p = 1; p <= PieceCount; ++p)
        if (g.Prog.KomaOwned[static_cast<std::size_t>(p)] == 0)
            return false;
    return true;
}

// Gives a reference into Progress, so assigning through it changes the player's progress directly;
// the slot number is not range checked.
std::int16_t& Slot(Game& g, int slot) {
    return g.Prog.Progress[static_cast<std::size_t>(slot)];
}

// Tests a single bit, because the Unlocks slot holds several unlocks together.
bool OwnsRallyCard(const Game& g) {
    return (g.Prog.Progress[ProgressSlot::Unlocks] & ProgressSlot::UnlockRallyCard) != 0;
}

// Stamps are kept as bits, eight to a slot: 255 is all eight set, and 15 is the four stamps 17 to
// 20.
bool AllTwentyStamps(const Game& g) {
    return g.Prog.Progress[ProgressSlot::Stamps1To8] == 255 &&
           g.Prog.Progress[ProgressSlot::Stamps9To16] == 255 &&
           g.Prog.Progress[ProgressSlot::Stamps17To20] == 15;
}

void Info(Game& g, const std::string& text) {
    ShowMessage(g, text, MsgInformation, "インフォメーション");
}

// ---- the rows of the password table

void Connect(Game& g) {
    ShowMessage(g, "パスワードを認識しました。ＫＭＲサービスセンターと接続します。", MsgOk, PcCaption);
    ShowMessage(g, "しばらくお待ちください...", MsgOk, "通信中");
}

void Thanks(Game& g) {
    ShowMessage(g, "この度は、Kestrum をプレイしていただき、誠にありがとうございます。", MsgOk, PcCaption);
}

void Gift(Game& g) {
    ShowMessage(g, "感謝の気持ちを込めて、このプロモーションカードを差し上げます。", MsgOk, PcCaption);
}

void Reward(Game& g) {
    ShowMessage(g, "頑張った君にごほうびだ！　「環境設定」を見てみよう！", MsgInformation, "ごほうび");
}

void Congratulate(Game& g, const std::string& text) {
    ShowMessage(g, text, MsgInformation, CongratsCaption);
}

// Progress(12) := to when it is below it (1 after the first completion, 3
// after the larger ones).
void RaiseCompletionReward(Game& g, std::int16_t to) {
    // The slot only goes up. A player who already has 3 from row 9 and then types the password of
    // row 7 keeps 3 rather than dropping to 1.
    std::int16_t& reward = Slot(g, ProgressSlot::DeckSizeRule);
    if (reward < to)
        reward = to;
}

// A promotion card given once, marked in its Progress flag.
void OncePromotion(Game& g, int flag) {
    // The flag is chosen by the caller, so rows 2 and 3, which pass different flags, each give
    // their own joker. Typing the same password again still shows the greetings but gives no
    // second card.
    std::int16_t& got = Slot(g, flag);
    if (got != 0)
        return;
    Gift(g);
    got = 1;
    GetCard(g, Card::Joker);
}

// Runs row n (1..14). Returns false when the row's condition does not hold
// (then nothing at all is shown).
bool RunPasswordRow(Game& g, int row) {
    // The level is worked out afresh on each call, so knowing a completion password is not enough:
    // the collection must meet the row's condition at the moment it is typed.
    const std::int16_t level = CompletionLevel(g);
    const std::string service = "ＫＭＲサービスセンター";
    switch (row) {
    case 1:
        Connect(g);
        ShowMessage(g, "Kestrumをプレイしていただき、まことにありがとうございます。", MsgOk, service);
        ShowMessage(g, "PELTROもよろしくお願いします。MS-DOS版ですが^^;", MsgOk, "ＫＭＲ広告センター");
        return true;
    case 2:
        Connect(g);
        ShowMessage(g, "Kestrumを開発途中バージョンからプレイしていただき、まことにありがとうございます。",
                    MsgOk, service);
        OncePromotion(g, ProgressSlot::PasswordGiftA);
        return true;
    case 3:
        Connect(g);
        ShowMessage(g, "Kestrumをプレイしていただき、まことにありがとうございます。", MsgOk, service);
        OncePromotion(g, ProgressSlot::PasswordGiftC);
        return true;
    case 4:
        Connect(g);
        Thanks(g);
        // The flag is set only in the branch that gives the card. A player without the base card
        // gets the explanation, and can type the password again once that card is owned.
        if (Slot(g, ProgressSlot::PasswordGiftB) == 0) {
            if (g.Prog.HaveCount[Card::Rapids] > 0) {
                Gift(g);
                Slot(g, ProgressSlot::PasswordGiftB) = 1;
                GetCard(g, Card::Pororoca);
            } else {
                ShowMessage(g, "感謝の気持ちを込めて、プロモーションカードを差し上げようと思います。", MsgOk,
                            PcCaption);
                ShowMessage(
                    g,
                    "ただ、このカードは強化魔法カードなので、まずその元となる魔法カードを手に入れてくだ"
                    "さい。",
                    MsgOk, PcCaption);
            }
        }
        ShowMessage(g, "引き続き、Kestrum 正式版でお楽しみください。", MsgInformation, PcCaption);
        return true;
    case 5:
        if (level < 1)
            return false;
        Congratulate(g, "カード100枚コンプリートおめでとう！");
        return true;
    case 6:
        if (level < 3)
            return false;
        Congratulate(g, "カード101枚コンプリートおめでとう！");
        return true;
    case 7:
        // Level 3 is refused although it is higher than 2: it has 101 cards but lacks the secrets
        // or pieces this row asks for. Levels 2, 4, 5 and 6 pass.
        if (level != 2 && level < 4)
            return false;
        Congratulate(g, "カード100枚＆Kestrumの秘密カード50枚＆コマ10種類\r\nコンプリートおめでとう！");
        RaiseCompletionReward(g, 1);
        return true;
    case 8:
        if (level < 4)
            return false;
        Congratulate(g, "カード101枚＆Kestrumの秘密カード50枚＆コマ10種類\r\nコンプリートおめでとう！");
        RaiseCompletionReward(g, 1);
        return true;
    case 9:
        if (level < 5)
            return false;
        Congratulate(g, "カード150枚＆Kestrumの秘密カード50枚＆コマ10種類\r\nコンプリートおめでとう！");
        Reward(g);
        RaiseCompletionReward(g, 3);
        return true;
    case 10:
        // Level 6 is the highest CompletionLevel returns, so this row wants every card from 1 to
        // 151, all secret texts and all pieces.
        if (level != 6)
            return false;
        ShowMessage(g, "Kestrum完全攻略！　君こそ真のマスターだ！", MsgInformation,
                    "You're the Master of Kestrum!(ver.2)");
        Reward(g);
        RaiseCompletionReward(g, 3);
        return true;
    case 11:
        Connect(g);
        Thanks(g);
        // All changes sit behind this test, so typing the password again does not wipe the stamps
        // already earned.
        if (!OwnsRallyCard(g)) {
            ShowMessage(g, "がんばってるあなたに、「スタンプラリーカード」を差し上げます。", MsgOk,
                        PcCaption);
            // Adding the bit's value is right only because OwnsRallyCard has just shown that the
            // bit is clear; adding it a second time would carry into other unlocks.
            Slot(g, ProgressSlot::Unlocks) =
                static_cast<std::int16_t>(Slot(g, ProgressSlot::Unlocks) + ProgressSlot::UnlockRallyCard);
            // The three stamp slots are cleared so that the new card starts without marks.
            Slot(g, ProgressSlot::Stamps1To8) = 0;
            Slot(g, ProgressSlot::Stamps9To16) = 0;
            Slot(g, ProgressSlot::Stamps17To20) = 0;
            g.host.ShowUnlockedMenus(false, true);
        }
        return true;
    case 12:
        // The card is tested as well as the stamps, and a failure shows nothing, not even the
        // connection messages.
        if (!OwnsRallyCard(g) || !AllTwentyStamps(g))
            return false;
        Connect(g);
        Thanks(g);
        if (!g.Prog.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::Trinity))]) {
            // All three cards must be owned at the same time. If one is missing, a message puts
            // the gift off and the password can be tried again later.
            if (Owns(g, Card::Prayer) && Owns(g, Card::GodsHand) && Owns(g, Card::GodOfFortune)) {
                ShowMessage(g, "がんばってるあなたに、このプロモーションカードを差し上げます。", MsgOk,
                            PcCaption);
                GetCard(g, Card::Trinity);
            } else {
                ShowMessage(g,
                            "がんばってるあなたに、このプロモーションカードを…\r\n"
                            "あ、天の声がイカンと言っておりますので、またの機会にお願いします。",
                            MsgOk, PcCaption);
            }
        }
        ShowMessage(g, "引き続き、Kestrum Ver.2をお楽しみください。", MsgInformation, PcCaption);
        return true;
    case 13:
        ShowMessage(g,
                    "ダルマが光った！　" + g.PlayerName + "は剛剣○ンジカブラを授か…れるわけないでしょ(^^;");
        return true;
    case 14:
        ShowMessage(g, "ダルマが光った！　" + g.PlayerName + "は○魔の盾を授か…ゲーム違(^^;");
        return true;
    default:
        return false;
    }
}

// ---- the bulletin board

struct Article {
    // Serves as the line in the board's list and as the caption of the message when the article is
    // read.
    const char* Title;
    // Decides from the current progress whether the article is on the board; it is asked anew each
    // time a list is built.
    std::function<bool(const Game&)> Listed;
    // The body, shown in a message box when the article is chosen.
    const char* Message;
};

// Built once, on the first call, and kept for the rest of the run. OpenBulletinBoard relies on
// that when it keeps pointers to the articles.
const std::vector<Article>& Articles() {
    static const std::vector<Article> articles = {
        {"Kestrumセンターへようこそ！",
         [](const Game& g) {
             const int level = g.Prog.Progress[ProgressSlot::StoryLevel];
             return level == 0 || level == 1;
         },
         "Kestrumセンターへようこそ！\r\nまずはショップに行ってカードを買おう。\r\n"
         "何か分からないことがあったら、インフォメーションで聞いてね。"},
        {"カードのトレードについて",
         [](const Game& g) { return g.Prog.Progress[ProgressSlot::StoryLevel] > 1; },
         "カードをトレードしたい人はみんなの広場に行ってみよう！"},
        {"拡張パック第２弾「Ex-Stream」発売！",
         [](const Game& g) { return g.Prog.Progress[ProgressSlot::PackRelease] == 1; },
         "お待ちかね！　拡張パック第２弾「Ex-Stream」が発売されたぞ！\r\n"
         "今までよりもちょっと使い方が難しいけど効果の大きいカードが入っているのだ！"},
        {"シングルカード取扱い始めました",
         [](const Game& g) { return g.Prog.Progress[ProgressSlot::PackRelease] == 2; },
         "なかなか欲しいレアカードが手に入らなくて困っていないかな？\r\n"
         "シングルカードは、値段は高いけど確実にレアカードが手に入るのだ！"},
        {"カード買取り始めました",
         [](const Game& g) { return g.Prog.Progress[ProgressSlot::PackRelease] == 2; },
         "不要なカード買取ります。レアカードは高価買取り！\r\n～買取りカウンター～"},
        {"拡張パック第３弾「MYSTERiA」発売！",
         [](const Game& g) {
             // The pack news follows the release slot so that old news makes way for new: 1 lists
             // the second pack, 2 the single cards and the buy-back, 3 and 4 the third pack, and
             // above 4 the mixed pack.
             const int release = g.Prog.Progress[ProgressSlot::PackRelease];
             return release == 3 || release == 4;
         },
         "遂に、拡張パック第３弾「MYSTERiA」が登場！\r\n"
         "一風変わったカードが多いのが特徴だぞ。キミに使いこなせるかな？"},
        {"拡張パック「TRINITY」発売！",
         [](const Game& g) { return g.Prog.Progress[ProgressSlot::PackRelease] > 4; },
         "拡張パック「TRINITY」は、第１～３弾までのカードがミックスされて入っているぞ。\r\n"
         "カード７枚入りで300円。必ずレアカードが１枚入っているのだ！"},
        {"Wizard's hills", [](const Game& g) { return g.Prog.StageOpen[12]; },
         "すごろく場「Wizard's hills」が出現しました。\r\nここでは、特殊ルールが適用されます。\r\n"
         "　・カードは１種類につき１枚限定（普通のサイコロを除く）\r\n"
         "　・ターンの始めにもらえるＳＰは５ポイント\r\n"
         "30枚デッキで距離もあるので、カードの使い方が鍵になります。"},
        {"資格を持つものよ", [](const Game& g) { return g.Prog.StageOpen[13]; },
         "資格を持つものよ、「試練の館」に挑むがよい！"},
        {"「ぱにっくぞ～ん」デテマス", [](const Game& g) { return g.Prog.StageOpen[15]; },
         "「ねぇねぇねぇ、『ぱにっくぞ～ん』ってどんなの？」\r\n"
         "「すごろく場だよ。でも何だかとっても変ナンデス。」"},
        {"不思議のすごろく場", [](const Game& g) { return g.Prog.StageOpen[16]; },
         "究極の？すごろく場「不思議のすごろく場」が出たぞ！\r\n"
         "マップやマスの配置がランダムで、しかもかなり長いのだ。\r\n"
         "このすごろく場だけの特別ルールもあるから、入る時に見逃さないように。\r\n"
         "では、健闘を祈る！"},
        {"ＣＤ探してマス",
         [](const Game& g) {
             // Listed while the quest stands at 1 to 3. At 4 the article goes, and the PC room
             // offers the talk with the girls instead.
             const int quest = g.Prog.Progress[ProgressSlot::GirlsQuest];
             return quest >= 1 && quest <= 3;
         },
         "無くしたＣＤ探してマス。もちろんお礼もシマス。\r\n"
         "　　　　　　　　　　　　　　　　　　　　　　vidiroz"},
        {"？？？",
         [](const Game& g) {
             // The same flag that VisitHole tests before it shows the hole, so this rumour appears
             // once the way in is open.
             return g.Prog.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::DicePlusThree))];
         },
         "噂によると、新しいすごろく場が出現したとか！？\r\n"
         "しかし、いつもの「すごろく場入口」からは入れないのだ。\r\n"
         "一体どこに！？　そして、どんなすごろく場なのか！？\r\n"
         "真相はまったくの謎である・・・"},
    };
    return articles;
}

// ---- the PC room

const std::string PcRoomCaption = "パソコンルーム";
// These item texts are also the keys by which OpenPcRoom recognises the chosen line, so they must
// differ from each other.
const std::string TypePassword = "パスワード入力";
const std::string TalkToGirls = "vidirozと話す";
const std::string SpecialSite = "スペシャルサイト";

void Girl(Game& g, const std::string& who, const std::string& text) {
    ShowMessage(g, text, MsgOk, "vidiroz　" + who);
}

// The girls' machine: five copies of 出しーや奇数 make them a rare card.
void FeedTheMachine(Game& g) {
    // Tested here as well as when the menu is built: the menu keeps its line after the exchange,
    // and choosing it again at step 5 must do nothing.
    if (g.Prog.Progress[ProgressSlot::GirlsQuest] != 4)
        return;
    Girl(g, "ノゾミ", "「あ、準備できた？」");
    Girl(g, "レミ", "「こっちは準備できてるよ～。あとはそのカードをこのマシンに入れるだけ」");
    // A reference to the owned count, so the subtraction below takes the cards from the player at
    // once.
    std::int16_t& odd = g.Prog.HaveCount[Card::GiveOdd];
    if (odd < 5) {
        Girl(g, "ユミ", "「あれ～、『出しーや奇数』５枚、持ってないよ？　だめじゃん」");
        return;
    }
    if (ShowMessage(g, "『出しーや奇数』５枚をマシンに入れますか？", MsgYesNo) != ResultYes)
        return;
    // The count was found to be at least 5 above, so it cannot go negative: 7 copies leave 2, and
    // 5 leave 0.
    odd = static_cast<std::int16_t>(odd - 5);
    ShowMessage(g, "『出しーや奇数』５枚をマシンに入れました。");
    Girl(g, "マサミ", "「それじゃあ、合成プログラムスタート！」");
    Wait(g, 300);
    Girl(g, "メグミ", "「できたできた。これ、お礼のカードだよ。大事に使ってネ☆」");
    GetCard(g, Card::DicePanic);
    ShowMessage(g, "「アタシたちは『みんなの広場』にいるから、\r\nまたアタシたちと話したくなったら来てね～」",
                MsgOk, "vidiroz　オールスター^^;");
    // Moving the quest on to 5 closes the exchange, so the rare card is given once.
    Slot(g, ProgressSlot::GirlsQuest) = 5;
}

} // namespace

// Returns an empty text for a number outside 1..PieceCount instead of reading past the table.
std::string PieceCaption(int piece) {
    return piece >= 1 && piece <= PieceCount ? PieceCaptions[static_cast<std::size_t>(piece)] : "";
}

void ShowPieceChange(Game& g) {
    // The window counts its pieces from 0 and the game from 1, hence the p - 1 on the way in and
    // the chosen + 1 on the way out. Piece 8 is entry 7 of the window.
    PieceChangeWindow window;
    for (int p = 1; p <= PieceCount; ++p) {
        const bool owned = g.Prog.KomaOwned[static_cast<std::size_t>(p)] == 1;
        // Pieces not owned are marked as not shown, and the same array is used afterwards to check
        // the answer.
        window.Shown[static_cast<std::size_t>(p - 1)] = owned;
        if (owned && g.Prog.KomaNo == p)
            window.Selected = p - 1;
    }
    // An answer outside the window's entries, or one for a piece not shown, leaves the current
    // piece as it is.
    const int chosen = g.host.AskPieceChange(window);
    // Only a piece the window showed can be chosen.
    if (chosen >= 0 && chosen < PieceCount && window.Shown[static_cast<std::size_t>(chosen)])
        g.Prog.KomaNo = static_cast<std::int16_t>(chosen + 1);
    // With no piece set, the one of the player's own sex is taken: the gender numbers 1 and 2
    // match the pieces "女" and "男".
    if (g.Prog.KomaNo == 0)
        g.Prog.KomaNo = g.Prog.Gender;
}

// Returns 0 while any of cards 1 to 100 is missing, 1 with those hundred, and 3 with card 101 too.
// All secrets and pieces add one, giving 2 or 4, and from 4 the cards 102 to 151 can raise it to 5
// or 6. The order of the steps matters, since 4 can be reached only through the increment.
std::int16_t CompletionLevel(const Game& g) {
    const int first = FirstMissing(g, 1, 101);
    if (first <= 100)
        return 0;
    // 101 here means that card 101 itself is the first one missing; otherwise the result was 102
    // and nothing is missing.
    std::int16_t level = first == 101 ? 1 : 3;
    if (AllSecretsAndPieces(g))
        ++level;
    if (level == 4) {
        // 151 means that only the last card is missing, which gives level 5; 152 means the range
        // is full, which gives level 6. With card 130 missing the level stays 4.
        if (FirstMissing(g, 102, 151) == 151)
            level = 5;
        else if (FirstMissing(g, 102, 151) == 152)
            level = 6;
    }
    return level;
}

std::string PasswordOfRow(int row) {
    return row >= 1 && row <= PasswordCount ? Passwords[static_cast<std::size_t>(row)] : "";
}

// Gives the row number, not the password; 0 stands for no row. PasswordOfRow turns the result into
// text.
int DeskPasswordRow(int level) {
    return level >= 1 && level <= 6 ? DeskCompletions[static_cast<std::size_t>(level)].Row : 0;
}

// The text must match a row exactly, capitals and spaces included. An empty answer gets hints
// instead of a refusal.
void EnterPassword(Game& g, const std::string& typed) {
    for (int row = 1; row <= PasswordCount; ++row)
        if (typed == Passwords[static_cast<std::size_t>(row)]) {
            // The result is not used: a known password whose condition fails ends silently,
            // without the message for an invalid one.
            RunPasswordRow(g, row);
            return;
        }
    if (typed.empty()) {
        ShowMessage(g, "パスワードを入力すると、カードがもらえるなどいろいろうれしいことがあります。", MsgOk,
                    PcCaption);
        ShowMessage(g, "ちなみにパスワードは１つではありません。いろんな所に隠されて？います。", MsgOk,
                    PcCaption);
        return;
    }
    ShowMessage(g, "無効なパスワードです", MsgInformation, PcCaption);
}

std::string SpecialPageAddress() {
    // The page's file name spells the master's password, with "#" and "."
    // written out as words.
    std::string file;
    // Reads row 10 of the table, so changing that password changes the address too. As an example,
    // "a#b.c" would become "aSharpbPointc". In an address a bare "#" would begin the fragment and
    // cut off the file name.
    for (char c : std::string(Passwords[10])) {
        if (c == '#')
            file += "Sharp";
        else if (c == '.')
            file += "Point";
        else
            file += c;
    }
    return "https://kestrum.example.org/special/" + file + ".html";
}

// The speech depends on the story level: 0 to 3 have their own, higher levels share the default
// branch, and a negative one says nothing. The labels are refreshed at the end because the visit
// may add a ticket.
void OpenInfoDesk(Game& g) {
    switch (g.Prog.Progress[ProgressSlot::StoryLevel]) {
    case 0:
        Info(g, "受付「いらっしゃいませ。Kestrumセンターです」");
        Info(g, "受付「ここでゲームをするには、カードを買ってデッキを作る必要があります。\r\n"
                "まずはショップへ行ってカードをお買い求めください」");
        Info(g, "受付「また、何かあったらここへ来てください。アドバイス等致します」");
        break;
    case 1:
        Info(g, "受付「デッキができたら、すごろく場にチャレンジしましょう」");
        break;
    case 2:
        // The news slot marks a first clear not yet announced. It is set back to 0 after the
        // ticket is added, so later visits at this level only give encouragement.
        if (g.Prog.Progress[ProgressSlot::FirstClearNews] == 1) {
            Info(g, "受付「すごろく場クリアおめでとうございます」");
            Info(g, "受付「新たに４つのすごろく場がプレイ可能となりました」");
            Info(g, "受付「それから、今回は特別に福引券を１枚差し上げます。\r\n左上の福引所で福引できます」");
            AddTickets(g.Prog, 1);
            Slot(g, ProgressSlot::FirstClearNews) = 0;
        } else {
            Info(g, "受付「５つのすごろく場全クリア目指して頑張りましょう」");
        }
        break;
    case 3:
        Info(g, "受付「５つのすごろく場をクリアしましたので、\r\nさらに４つのすごろく場がプレイ可能になりまし"
                "た」");
        Info(g, "受付「今度は４０枚デッキでプレイすることになります。\r\n"
                "結構、難しくなりますが賞金も多くなるので、\r\nがんばってくださいね」");
        break;
    default:
        if (g.Prog.Progress[ProgressSlot::StoryLevel] < 0)
            break;
        // Completion comes before the stage messages, so a player with cards 1 to 100 hears a
        // password even when stages 10 to 12 are not all cleared.
        if (const std::int16_t level = CompletionLevel(g); level >= 1) {
            const DeskCompletion& c = DeskCompletions[static_cast<std::size_t>(level)];
            Info(g, std::string(c.Congratulation) + "\r\nパスワードがあります。パスワードは「" +
                        Passwords[static_cast<std::size_t>(c.Row)] + "」です」");
        } else if (g.Prog.StageCleared[10] && g.Prog.StageCleared[11] && g.Prog.StageCleared[12]) {
            Info(g, "受付「カードコンプリート目指してがんばってください」");
        } else {
            Info(g, "受付「９つのすごろく場をクリアしましたので、\r\nさらに３つのすごろく場がプレイ可能になり"
                    "ました」");
            Info(g, "受付「『dream palace』はかなり広く、デッキも６０枚デッキでプレイすることになります。"
                    "あがりまではかなり長い道のりになりますが、がんばってくださいね」");
            Info(g, "受付「あとの２つは…すいません、秘密です（苦笑）」");
        }
        break;
    }
    UpdateCentreLabels(g);
}

// Gives the titles in table order without opening the board or moving the quest on.
std::vector<std::string> BulletinArticles(const Game& g) {
    std::vector<std::string> titles;
    for (const Article& a : Articles())
        if (a.Listed(g))
            titles.push_back(a.Title);
    return titles;
}

void OpenBulletinBoard(Game& g) {
    // Comes before the list is built, so that a change it makes to the quest slot already counts
    // for the articles shown on this visit.
    StartGirlsQuestIfReady(g);
    EventSelWindow window;
    window.Caption = "掲示板";
    window.LabelMsg = "どの記事を読みますか？";
    window.Command1 = "読む(&R)";
    std::vector<const Article*> listed;
    for (const Article& a : Articles())
        if (a.Listed(g)) {
            // Filled in step with List1, so the number of the chosen line is also the index of its
            // article, whichever articles were left out.
            listed.push_back(&a);
            window.List1.push_back(a.Title);
        }
    for (;;) {
        // The board asks again after each article and closes when the answer carries no action.
        const EventSelAnswer answer = g.host.AskEventSel(window);
        if (!answer.Act)
            return;
        if (answer.Selected < 0 || answer.Selected >= static_cast<int>(listed.size()))
            continue; // no article chosen
        const Article& a = *listed[static_cast<std::size_t>(answer.Selected)];
        ShowMessage(g, a.Message, MsgOk, a.Title);
    }
}

void OpenPcRoom(Game& g) {
    EventSelWindow window;
    window.Caption = PcRoomCaption;
    window.LabelMsg = "何をしますか？";
    window.Command1 = "実行(&E)";
    window.List1.push_back(TypePassword);
    // The menu is put together once per visit. A reward that lifts the slot above 2 while the room
    // is open adds its line on the next visit.
    if (g.Prog.Progress[ProgressSlot::GirlsQuest] == 4)
        window.List1.push_back(TalkToGirls);
    if (g.Prog.Progress[ProgressSlot::DeckSizeRule] > 2)
        window.List1.push_back(SpecialSite);
    for (;;) {
        const EventSelAnswer answer = g.host.AskEventSel(window);
        if (!answer.Act)
            return;
        if (answer.Selected < 0 || answer.Selected >= static_cast<int>(window.List1.size()))
            continue;
        // The choice is matched by text, not by number, because optional lines shift the
        // positions: without the girls' line the special site is number 1 instead of 2.
        const std::string& item = window.List1[static_cast<std::size_t>(answer.Selected)];
        if (item == TypePassword)
            EnterPassword(g, AskText(g, "パスワードを入力してください", PcCaption));
        else if (item == TalkToGirls)
            FeedTheMachine(g);
        else if (item == SpecialSite)
            ShowMessage(g, SpecialPageAddress());
    }
}

bool VisitToilet(Game& g) {
    ShowMessage(g, "トイレです。\r\n不審物を見つけたら警察に知らせましょう。");
    // The piece of the other sex: a woman finds "男", a man "女".
    const int gender = g.Prog.Gender;
    // Guards the lookup below: 3 - gender swaps 1 and 2, but for any other gender it would not
    // name the other sex's piece. The && tests this first, so the index is not used then.
    const bool known = gender == 1 || gender == 2;
    const std::size_t other = static_cast<std::size_t>(3 - gender);
    if (known && g.Prog.KomaOwned[other] == 0 && g.Prog.PlayDays >= 4) {
        ShowMessage(g, "およ？　トイレの前に、コマが落ちていました。");
        ShowMessage(g, std::string(gender == 1 ? "男" : "女") + "のコマを手に入れました。");
        // Owning the piece ends this branch, so later visits can reach the writing on the wall,
        // which needs a story level above 2.
        g.Prog.KomaOwned[other] = 1;
    } else if (g.Prog.Progress[ProgressSlot::StoryLevel] > 2) {
        ShowMessage(g, std::string("あらら、壁に落書きがあります。") + Passwords[1]);
    }
    if (!g.DebugMode)
        return false;
    ShowMessage(g, "あ、床に100円が落ちてました。");
    ShowMessage(g, "100円を拾いました。");
    // Reached only in debug mode, where each visit adds 100 to the money.
    AddMoney(g.Prog, 100);
    return true;
}

// Goes through its stages in order: the piece from the eighth play day on, then only a building
// site until the dice card's flag is set, then the question whether to enter. Finding the piece
// ends the visit, so the hole can be offered on the next one at the earliest.
bool VisitHole(Game& g) {
    const std::string building = "ここは工事中です。";
    std::int16_t& kmr = g.Prog.KomaOwned[Piece::Kmr];
    if (kmr == 0 && g.Prog.PlayDays >= 8) {
        ShowMessage(g, building);
        ShowMessage(g, "ん？　足元で何か光っています。");
        ShowMessage(g, "KMRのコマでした。");
        ShowMessage(g, "KMRのコマを手に入れました。");
        kmr = 1;
        return false;
    }
    const auto got = [&g](std::int16_t card) {
        return g.Prog.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(card))];
    };
    if (!got(Card::DicePlusThree)) {
        ShowMessage(g, building);
        return false;
    }
    std::int16_t answer = ResultNo;
    // Having got this card changes only the wording: the place is then asked for by name, without
    // the two messages that lead up to the hole. Both ways need a yes.
    if (got(Card::ElgizaTreasure)) {
        answer = ShowMessage(g, "もっと不思議のすごろく場に入りますか？", MsgYesNo,
                             "もっと不思議のすごろく場入口");
    } else {
        ShowMessage(g, building, MsgOk, "？？？");
        ShowMessage(g, "奇妙な穴が開いています。こ、これは…！？", MsgOk, "？？？");
        answer = ShowMessage(g, "奇妙な穴に入りますか？", MsgYesNo, "？？？");
    }
    if (answer != ResultYes)
        return false;
    constexpr std::int16_t Tower = 20;
    // Entering is done here by hand, without EnterStage: the stage number, music and caption are
    // set, and GameMode 1 makes ClickCentre report that the centre window is to be hidden.
    g.Play.StageNo = Tower;
    PlayMusicFor(g, Tower);
    SetPlayCaption(g, g.Stages[Tower].StageName + "（ 1階 ）");
    g.RamMode = 0;
    g.GameMode = 1;
    return true;
}

} // namespace kestrum
