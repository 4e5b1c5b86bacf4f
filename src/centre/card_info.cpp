/*
 * Builds the contents of the card window from the catalogue and the player's counts, and hands
 * them to the host to show. The sign of HaveCount drives it: negative means never seen, 0 means
 * seen but not owned. PutCard does all the filling and changes nothing, so a single card and each
 * album page come from the same code.
 */
#include "centre/card_info.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "shell/common.h"
#include "shell/folders.h"
#include "shell/game.h"

namespace kestrum {

namespace {

constexpr std::int16_t KindEvent = 5; // no card of the catalogue has it; its window still knows it

// "No." and the number in three digits.
std::string NumberText(std::int16_t n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(n));
    return std::string("No.") + digits;
}

// The joker gets an empty name, and any kind without a case of its own counts as an event card.
std::string KindName(std::int16_t kind) {
    switch (kind) {
    case KindDice:
        return "サイコロカード";
    case KindMagic:
        return "魔法カード";
    case KindEnhanced:
        return "強化魔法カード";
    case KindJoker:
        return "";
    default:
        return "イベントカード";
    }
}

std::string PictureFile(const Game& g, const std::string& image) {
    return FindFileNoCase(g.Dirs.Data("img"), image + ".bmp").string();
}

} // namespace

CardInfo PutCard(const Game& g, std::int16_t n) {
    CardInfo info;
    if (n <= 0 || n > LastCardNo) {
        info.Number = "裏面";
        info.Back = true;
        long long total = 0;
        // Negative counts mark unseen cards and must not lower the total: counts of 3, -1 and 2
        // give 5.
        for (int i = 1; i <= LastCardNo; ++i)
            if (g.Prog.HaveCount[i] > 0)
                total += g.Prog.HaveCount[i];
        info.Have = SignedText(total);
        return info;
    }
    info.Number = NumberText(n);
    // Returns before the record is read, so the kind, cost and rarity of an unseen card do not
    // show.
    if (g.Prog.HaveCount[n] < 0) {
        info.Name = "？？？";
        info.Picture = PictureFile(g, "card000");
        info.Exp = "まだ見たことのないカード";
        info.Have = "0";
        return info;
    }
    const CardRecord& card = g.Cards[n];
    info.Name = card.Name;
    info.SmallName = card.Kind == KindDice && AnsiWidth(card.Name) > 17;
    info.Picture = PictureFile(g, card.Image);
    info.Exp = card.Exp;
    if (card.Kind == KindDice) {
        info.LeftVisible = true;
        // This one card shows "D6" in place of its number of uses.
        info.Left = n == Card::FickleDice ? "D6" : PlainText(card.Uses) + "回";
    }
    if (card.Kind != KindNone && card.Kind != KindJoker && card.Kind != KindEvent) {
        info.CostVisible = true;
        // Only exactly 100 is replaced; a cost of 120 would show as "120", unlike in CostCaption.
        info.Cost = card.Cost == 100 ? "百" : PlainText(card.Cost);
    }
    info.KindName = KindName(card.Kind);
    info.Face = KindColor(card.Kind);
    info.Foot = NumberText(n) + " " + std::string(RarityMark(card.Rarity));
    info.FootFore = RarityColor(card.Rarity);
    info.Have = SignedText(g.Prog.HaveCount[n]);
    return info;
}

// Searches from the top, so the first hit is the highest. Lower cards may still be unseen, and the
// album shows those as "？？？".
std::int16_t HighestSeenCard(const Game& g) {
    for (std::int16_t n = LastCardNo; n >= 1; --n)
        if (g.Prog.HaveCount[static_cast<std::size_t>(n)] >= 0)
            return n;
    return 0;
}

void ShowCardInfo(Game& g, std::int16_t card, bool album) {
    if (card < 1 || card > LastCardNo)
        return;
    if (!album) {
        g.host.ShowCardInfo(PutCard(g, card));
        return;
    }
    CardAlbum shown;
    shown.Max = HighestSeenCard(g);
    shown.Value = card <= shown.Max ? card : 0;
    // The page is rebuilt for each number the host returns, until it returns none.
    for (;;) {
        shown.Page = PutCard(g, shown.Value);
        shown.Page.Caption = "カードアルバム";
        const std::optional<std::int16_t> leafed = g.host.AskCardAlbum(shown);
        if (!leafed)
            return;
        // Keeps the number within the album whatever the host answers. If no card has been seen,
        // Max is 0 and only the back page remains.
        shown.Value = std::clamp<std::int16_t>(*leafed, 0, shown.Max);
    }
}

} // namespace kestrum
