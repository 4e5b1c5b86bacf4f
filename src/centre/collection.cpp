/*
 * Turns the player's progress record into windows for the secret cards, the stamp rally card and
 * the status, and hands them to the host to show. Each Fill function takes a snapshot of the
 * record and changes nothing in it. For the two views that answer clicks, the Show function keeps
 * one window, asks the host for a click, updates the text box and shows the same window again
 * until the answer is out of range. The status window has no such loop.
 */
#include "centre/collection.h"

#include <array>
#include <cstddef>
#include <cstdio>

#include "effects/card_gifts.h"
#include "playerdata/progress.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace {

std::string TwoDigits(int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", n);
    return digits;
}

struct Stamp {
    const char* Mark;
    const char* Condition;
};

// Read in stamp order, the marks spell a password of the PC room.
constexpr std::array<Stamp, StampCount> Stamps{{
    {"G", "ダイスぱにっくを使ったらＳＰが足りなかった＼(＼“)(”／)／"},
    {"e", "ふりだしでふりだしに戻るを使った"},
    {"c", "一か八か・奇数・偶数の重ねがけをした"},
    {"P", "ＳＰが０のときにエナジーバーンを使った"},
    {"+", "サイコロカードがセットされているのに神頼みを使った"},
    {"m", "穴抜け状態で墓穴を使った"},
    {"s", "地雷マスに地雷を置こうとした"},
    {"7", "山札が１枚だけのときにだふまやを使った"},
    {"J", "不思議・もっと不思議以外で迷Ｑ組曲を使った"},
    {"=", "呪いのサイコロがセット・スタンバイされていないのに御祓いを使った"},
    {"U", "もっと不思議以外でまいどありーなを使った"},
    {"?", "ふりだし・あがり・ワープマスで神の手を使った"},
    {"!", "ふりだし・あがり・ワープマスで魔の手を使った"},
    {"K", "魂のダイスカーニバルを使ったがトラッシュできるサイコロカードがなかった"},
    {"N", "グランブルーを使ったが手札が魔法カードで埋まっていた"},
    {"r", "山札が２枚以下のときに直感を使った"},
    {"W", "デッキ最大枚数60枚のときにフォルダー＋１・フォルダー＋５を使った"},
    {"Z", "１０００出ませんを使った"},
    {"_", "使用済みカードを使った"},
    {"&", "コスト２０ＳＰ以上のカードを、ＳＰが必要量の１０％以下のときに使おうとした"},
}};

} // namespace

// ---- the secret cards

SecretListWindow FillSecretList(const Game& g) {
    // Searches down from the highest number and stops at the first text found, which fixes the
    // length of the list. With 3 and 7 found there are seven lines: "03" and "07" carry their
    // texts, the others are bare numbers. With none found the list is empty.
    SecretListWindow w;
    int last = 0;
    for (int n = SecretCardCount; n >= 1 && last == 0; --n)
        if (g.Prog.SecretFound[static_cast<std::size_t>(n)] > 0)
            last = n;
    for (int n = 1; n <= last; ++n) {
        std::string item = TwoDigits(n);
        if (g.Prog.SecretFound[static_cast<std::size_t>(n)] >= 1)
            item += " " + SecretTexts()[static_cast<std::size_t>(n)];
        w.Items.push_back(item);
    }
    return w;
}

void SecretListClick(const Game& g, SecretListWindow& window, int item) {
    if (item < 0 || item >= static_cast<int>(window.Items.size()))
        return;
    // The number is read back from the first two characters of the line, so "07 ..." gives 7. This
    // relies on the two-digit prefix that FillSecretList writes.
    const std::string& line = window.Items[static_cast<std::size_t>(item)];
    int k = 0;
    for (std::size_t i = 0; i < 2 && i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        k = k * 10 + (line[i] - '0');
    if (k < 1 || k > SecretCardCount)
        return;
    // Both labels are set even for a text not yet found, so the text of an earlier click does not
    // stay beside the new number.
    window.Label0 = "No." + SignedText(k);
    window.Label1 =
        g.Prog.SecretFound[static_cast<std::size_t>(k)] > 0 ? SecretTexts()[static_cast<std::size_t>(k)] : "";
}

void ShowSecretList(Game& g) {
    SecretListWindow shown = FillSecretList(g);
    for (;;) {
        const int item = g.host.AskSecretList(shown);
        if (item < 0)
            return;
        SecretListClick(g, shown, item);
    }
}

// ---- the stamp rally card

std::string StampMark(int n) {
    return n >= 1 && n <= StampCount ? Stamps[static_cast<std::size_t>(n - 1)].Mark : "";
}

std::string StampCondition(int n) {
    return n >= 1 && n <= StampCount ? Stamps[static_cast<std::size_t>(n - 1)].Condition : "";
}

RallyCardWindow FillRallyCard(const Game& g) {
    RallyCardWindow w;
    for (int n = 1; n <= StampCount; ++n) {
        // Stamps are numbered from 1 but the window's arrays start at 0, hence n - 1.
        w.Stamps[static_cast<std::size_t>(n - 1)] = HasStamp(g.Prog, n);
        w.Marks[static_cast<std::size_t>(n - 1)] = StampMark(n);
    }
    return w;
}

void ShowRallyCard(Game& g) {
    RallyCardWindow shown = FillRallyCard(g);
    for (;;) {
        const int stamp = g.host.AskRallyCard(shown);
        if (stamp < 1 || stamp > StampCount)
            return;
        if (shown.Stamps[static_cast<std::size_t>(stamp - 1)]) // only a stamp on the card answers
            shown.Message = StampCondition(stamp);
    }
}

// ---- the status window

StatusWindow FillStatusWindow(const Game& g) {
    const ProgressRecord& r = g.Prog;
    StatusWindow w;
    w.Name = g.PlayerName;
    w.Seibetu = r.Gender == 1 ? "女" : r.Gender == 2 ? "男" : "";
    w.Day = PlainText(r.PlayDays);
    w.PlayCount = SignedText(r.PlayCount);
    w.Yen = SignedText(r.Money);
    w.Point = SignedText(r.Points);
    w.Fuku = SignedText(r.FukuTickets);
    w.Ram = r.RamMachine == 1 ? "RAMマシーン" : r.RamMachine == 2 ? "RAMマシーン 2nd Mix" : "";
    w.BookVisible = r.StageOpen[13];
    // The PC room's machine moves this quest from step 4 to 5, so the item stays visible after the
    // exchange.
    w.MeyaCdVisible = r.Progress[ProgressSlot::GirlsQuest] > 2;
    return w;
}

void ShowStatusWindow(Game& g) {
    g.host.ShowStatusWindow(FillStatusWindow(g));
}

} // namespace kestrum
