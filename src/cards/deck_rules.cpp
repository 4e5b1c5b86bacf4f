/*
 * Checks decks against the rules and guards the adding of single cards. DeckRuleOf turns a rule
 * set into a length and a copy limit, DeckProblem walks the cells and words the first rule broken,
 * and CheckDeck puts that text in a message box. AddCardToEditDeck applies the copy limits while a
 * deck is being built, but whether the player owns enough copies is tested in DeckProblem.
 * DeckLimitLifted switches off the copy limits in both places; length, ownership and the dice card
 * still count.
 */
#include "cards/deck_rules.h"

#include <algorithm>
#include <vector>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

DeckRule DeckRuleOf(const Game& g, int ruleSet) {
    switch (ruleSet) {
    case 1:
        return {g.DeckSize[1], 3};
    case 2:
        return {g.DeckSize[2], 4};
    case 3:
        return {g.DeckSize[3], 60};
    case RuleSetOneCopy:
        return {g.DeckSize[0], 1};
    // Set 0 and unknown numbers both end here.
    default:
        return {g.DeckSize[0], 3};
    }
}

bool DeckLimitLifted(const Game& g) {
    return g.Prog.Progress[ProgressSlot::DeckSizeRule] > 3;
}

bool IsOneCopyCard(std::int16_t card) {
    return card == Card::Alchemy || card == Card::LuckyStar || card == Card::Pororoca;
}

std::string DeckProblem(const Game& g, int ruleSet, std::span<const std::int16_t> deck) {
    const DeckRule rule = DeckRuleOf(g, ruleSet);
    const int n = std::clamp<int>(rule.Length, 0, static_cast<int>(deck.size()));
    const bool limits = !DeckLimitLifted(g);
    std::vector<int> copies(CardCount, 0);
    bool dice = false;
    // A span shorter than the rule's length is reported like a deck with empty cells, so the loop
    // below never reads past its end.
    if (n < rule.Length)
        return SignedText(rule.Length) + "枚のカードが必要です。";
    for (int i = 0; i < n; ++i) {
        const std::int16_t c = deck[static_cast<std::size_t>(i)];
        if (c == 0)
            return SignedText(rule.Length) + "枚のカードが必要です。";
        if (c < 0 || c > LastCardNo)
            return "ゲームに使用できないカードが入っています。";
        const std::string& name = g.Cards[static_cast<std::size_t>(c)].Name;
        // Counts over the whole deck, so the special message appears at the first copy met, before
        // the general limit is tried.
        if (limits && IsOneCopyCard(c)) {
            int held = 0;
            for (int j = 0; j < n; ++j)
                held += deck[static_cast<std::size_t>(j)] == c ? 1 : 0;
            if (held >= 2)
                return "デッキに１枚制限のカード「" + name + "」が２枚以上入っています。";
        }
        // Holds the copies met before this cell. With a limit of 3 the fourth copy finds 3 here
        // and fails; with 2 owned the third copy finds 2 and fails the ownership test. Normal dice
        // are exempt from the copy limit but not from ownership.
        int& count = copies[static_cast<std::size_t>(c)];
        if (c != Card::NormalDice && count >= rule.CopyLimit && limits)
            return "「" + name + "」が" + SignedText(rule.CopyLimit + 1) + "枚以上入っています。";
        // "Reached" as at or past the owned count, so that a card never seen
        // (-1) or not owned (0) cannot go in at all.
        if (count >= g.Prog.HaveCount[static_cast<std::size_t>(c)])
            return "「" + name + "」をデッキに必要な枚数だけ持っていません。";
        ++count;
        dice = dice || g.Cards[static_cast<std::size_t>(c)].Kind == KindDice;
    }
    if (!dice)
        return "サイコロカードが１枚も入っていません。";
    return "";
}

bool CheckDeck(Game& g, int ruleSet, std::span<const std::int16_t> deck) {
    const std::string problem = DeckProblem(g, ruleSet, deck);
    if (problem.empty())
        return true;
    ShowMessage(g, problem, MsgInformation, "ＮＧデッキ");
    return false;
}

bool AddCardToEditDeck(Game& g, std::span<std::int16_t> deck, int cls, std::int16_t card, int inDeck) {
    const int length = g.DeckSize[static_cast<std::size_t>(std::clamp(cls, 0, 3))];
    const int n = std::min<int>(length, static_cast<int>(deck.size()));
    int empty = -1;
    for (int i = 0; i < n && empty < 0; ++i)
        if (deck[static_cast<std::size_t>(i)] == 0)
            empty = i;
    // A full deck refuses the card without a message.
    if (empty < 0)
        return false;
    const int limit = cls == 2 ? 4 : 3;
    const bool limits = !DeckLimitLifted(g);
    // One copy or more: a deck built while the limits were off must not grow.
    if (IsOneCopyCard(card) && inDeck >= 1 && limits) {
        ShowMessage(g, "そのカードはデッキに１枚制限のカードなので\r\nこれ以上入れられません。",
                    MsgInformation, "デッキ作成");
        return false;
    }
    // Relies on the caller's count: with inDeck at 3, class 0 refuses the card, while class 2
    // takes it as the fourth copy.
    if (inDeck < limit || card == Card::NormalDice || !limits) {
        deck[static_cast<std::size_t>(empty)] = card;
        return true;
    }
    ShowMessage(g,
                "そのカードは既にデッキに" + SignedText(limit) + "枚入っているのでこれ以上入れられません。",
                MsgInformation, "デッキ作成");
    return false;
}

} // namespace kestrum
