/*
 * Holds the quiz questions and prizes as constant tables and answers lookups on them by question
 * and level. The accessors keep no state: RunQuiz asks for the texts, compares the player's choice
 * with QuizAnswer and looks up the prize. Both numbers count from 0, and values out of range give
 * an empty text, -1 or 0 points instead of an access past the tables.
 */
#include "centre/quiz.h"

namespace kestrum {

namespace {

struct QuizItem {
    const char* Question;
    std::array<const char*, 4> Choices;
    // The number follows the order of Choices, so moving a choice means changing it as well.
    int Right; // 1..4, the choice that is right
};

// clang-format off
constexpr std::array<std::array<QuizItem, QuizQuestions>, QuizLevels> Quiz = {{
{{ // level 0
    {"次のうち、デッキに何枚でも入れられるカードは？", {"普通のサイコロ", "急行", "シールド", "Black Lotus"}, 1},
    {"同じターンに「特急」と「６出ろ」を使うと、何マス進むことができるか？", {"６マス", "１２マス", "１８マス", "２５６マス"}, 3},
    {"Ｕターンのマークが描かれたマスに止まるとどうなる？", {"次のターンは出た目の数だけ戻される", "ふりだしに戻る", "６マス戻る", "時間が逆戻りする"}, 2},
    {"「一か八か」を使い、さらに「目潰し」で１の目が出ないようにした。サイコロの目はどうなるか？", {"必ず８が出る", "１か８が出る", "１～８までのどれかが出る", "潰れてなくなってしまう"}, 1},
    {"次のうち、Kestrumに存在するカードは？", {"エスケープ", "リターン", "ホーム", "漢字"}, 2},
}},
{{ // level 1
    {"次のうち、強化魔法カードはどれか？", {"ハイパーシールド", "サイコロ完全修復", "リニア", "サイコロレーダー改"}, 2},
    {"落とし穴にはまっている時に「Ｇｏ！　Ｇｏ！　７」を使うとどうなるか？", {"落とし穴から出て、３マス進める", "落とし穴から出て、７マス進める", "落とし穴からは出られない", "７マス進むが、進んだ先でまた落とし穴にはまる"}, 1},
    {"次のうち、Kestrumに存在するカードは？", {"２出るだに", "３出してみぃ", "４出るよん", "１０００出ません（蹴"}, 1},
    {"福引所の３等の景品は何？", {"５０ポイント", "好きな拡張パック３つ", "商品券５００円分", "箱根温泉旅行（ペア）"}, 3},
    {"「ＫＭアイランド」のマスの数は、全部でいくつ？", {"４８", "４９", "５０", "π"}, 2},
}},
{{ // level 2
    {"拡張パック第３弾の名前は？", {"MYSTERIA", "Mysteria", "MYSTERiA", "airetsym（右から読む）"}, 3},
    {"エナジーバーン状態でシャワーを使うとどうなるか？", {"エナジーバーン状態が解除されるがＳＰはそのまま", "エナジーバーン状態が解除され、ＳＰが半分になる", "何も起こらない", "バックファイアを起こし山札を１００枚トラッシュさせられる"}, 2},
    {"コモンカード（マークが●）のカードのうち、１つだけ買い取り価格が１０円の" "カードがある。それはどれか？", {"ドローＭＡＸ", "シャワー", "出しーや奇数", "０しか出ないダイス"}, 3},
    {"「波動砲」のカードのイラストに描かれている宇宙船の名前は？", {"ヤ○ト", "エ◇デバー", "アポ□", "宇宙船地☆号"}, 1},
    {"このゲームの名前は？", {"Kestlum", "Kestrum", "Kesturm", "Kestrumm"}, 2},
}},
{{ // level 3
    {"入るたびにマスの配置が変わるすごろく場は？", {"不思議なすごろく場", "不思議のすごろく場", "不可思議なすごろく場", "すごろく大学地変科学部"}, 2},
    {"次のうち、「遊戯王」のカードゲームを参考に作られたカードはどれか？", {"サンダーボルト", "ドローＭＡＸ", "トラッシュ交換", "パラノイアエボリューション"}, 1},
    {"Kestrum のカードの中には、ある曲名をもじったものがある。" "その曲にあてはまらないのは、次のうちどれか？", {"Go! Go! Heaven", "Livin' La Vida Loca", "恋のダンスサイト", "NIGHT OF FIRE"}, 2},
    {"ゲーム中に登場する「vidiroz」のメンバー５人の名前を答えなさい。", {"ナオミ、ユミ、トモミ、ルミ、エミ", "マミ、ヒトミ、ユミ、ナミ、カナミ", "ノゾミ、メグミ、ユミ、レミ、マサミ", "マミ、リミ、ヒトミ、アミ、ノゾミ"}, 3},
    {"Kestrumを作ったスタッフの前作で、プレイヤーが動かしていた主人公は？", {"カード好きの少年 ケスト", "福引所のおじさん", "謎の人物（若き日の姿）", "サイコロそのもの"}, 1},
}},
}};
// clang-format on

constexpr std::array<std::int16_t, QuizLevels> Prizes = {30, 100, 300, 500};

// The shared range check for question and level. The arguments come question first, while the
// table is indexed by level first; swapping them would often pass the check and pick a wrong
// question.
const QuizItem* Item(int no, int level) {
    if (no < 0 || no >= QuizQuestions || level < 0 || level >= QuizLevels)
        return nullptr;
    return &Quiz[static_cast<std::size_t>(level)][static_cast<std::size_t>(no)];
}

} // namespace

std::string QuizQuestion(int no, int level) {
    const QuizItem* q = Item(no, level);
    return q ? q->Question : "";
}

std::string QuizChoice(int choice, int no, int level) {
    const QuizItem* q = Item(no, level);
    // && binds tighter than ?:, so a null q ends the test before Choices is touched.
    return q && choice >= 0 && choice < 4 ? q->Choices[static_cast<std::size_t>(choice)] : "";
}

std::int16_t QuizAnswer(int no, int level) {
    const QuizItem* q = Item(no, level);
    // Turns the table's count from 1 into a position from 0: Right 3 gives 2. -1 matches no
    // position from 0 to 3, so a question that does not exist has no right choice.
    return static_cast<std::int16_t>(q ? q->Right - 1 : -1);
}

std::int16_t QuizPrize(int level) {
    return level >= 0 && level < QuizLevels ? Prizes[static_cast<std::size_t>(level)] : std::int16_t{0};
}

} // namespace kestrum
