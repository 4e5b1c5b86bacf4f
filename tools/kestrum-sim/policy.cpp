/*
 * Answers the questions a game puts to its player, either by drawing at random or by fixed rules
 * that head for the goal. The fixed rules rest on a breadth-first search along the forward paths
 * of the current floor and on a rating of the cards. StartTurn has to come before a turn's first
 * NextCard, because it drops the distance and flags of the turn before. NextCard leaves its chosen
 * card in Pending, so that a Hand question raised by that play can be answered to match. The game
 * itself is only read.
 */
#include "policy.h"

#include <algorithm>
#include <charconv>
#include <deque>

#include "board/masu.h"
#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "cards/piles.h"
#include "cards/use_card.h"
#include "shell/game.h"

namespace kestrum::sim {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool Affordable(const Game& g, std::int16_t card) {
    // Card 0 is an empty slot; it is turned away before its cost is asked for. A cost equal to the
    // SP left is still payable.
    return card != 0 && CostInHand(g, card).Cost <= g.Play.SP;
}

const Masu& At(const Game& g, int x, int y) {
    // Rows come first in Board, so y is the outer index. There is no range check: callers test
    // InPlayingArea or loop from 1 to PlayRows and PlayColumns.
    return g.Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// The squares nobody wants to stop on.
bool IsBadSquare(std::int16_t kind) {
    switch (kind) {
    case MasuKind::Back:
    case MasuKind::ToStart:
    case MasuKind::TrashDeck:
    case MasuKind::SpMinus:
    case MasuKind::Seal:
    case MasuKind::Mine:
    case MasuKind::Pitfall:
    case MasuKind::Caltrops:
    case MasuKind::AboutFace:
    case MasuKind::Return:
    case MasuKind::UnhappyMasu:
        return true;
    default:
        return false;
    }
}

// Path distance from (x, y) to the nearest square that `target` accepts,
// walking forwards (a warp on the same floor counts as one more step).
template <typename Target> int ForwardDistance(const Game& g, int x, int y, Target target) {
    if (!InPlayingArea(x, y))
        return -1;
    // Holds the steps to each square and also marks it as seen: -1 means not reached yet.
    std::array<std::array<std::int16_t, BoardColumns>, BoardRows> dist{};
    for (auto& row : dist)
        row.fill(-1);
    // A square gets its distance before it is queued and is never queued twice, so one place per
    // board square is enough.
    std::array<std::pair<std::int16_t, std::int16_t>, BoardRows * BoardColumns> queue{};
    std::size_t head = 0, tail = 0;
    dist[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 0;
    queue[tail++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    while (head < tail) {
        const auto [cx, cy] = queue[head++];
        const Masu& s = At(g, cx, cy);
        const int d = dist[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)];
        // Squares leave the queue in order of distance, so the first match is the nearest. The
        // start is tested too, which gives 0 when it matches.
        if (target(s))
            return d;
        auto visit = [&](int nx, int ny) {
            if (!InPlayingArea(nx, ny) || !At(g, nx, ny).Exists())
                return;
            auto& nd = dist[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)];
            if (nd >= 0)
                return;
            nd = static_cast<std::int16_t>(d + 1);
            queue[tail++] = {static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny)};
        };
        for (int dir = 0; dir < 4; ++dir) {
            const std::int16_t code = s.MasuPath(dir);
            if (code == PathForward || code == PathBoth)
                visit(cx + DirX[static_cast<std::size_t>(dir)], cy + DirY[static_cast<std::size_t>(dir)]);
        }
        // With WarpM other than 0 the warp leads to another floor, whose squares are not on this
        // board, so the walk does not go through it.
        if (s.Kind() == MasuKind::Warp && s.WarpM == 0)
            visit(s.WarpX, s.WarpY);
    }
    return -1;
}

bool FloorHasGoal(const Game& g) {
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x)
            if (At(g, x, y).Exists() && At(g, x, y).Kind() == MasuKind::Goal)
                return true;
    return false;
}

std::optional<int> ReadInt(const std::string& text) {
    int n = 0;
    // The whole text must be the number: an empty text, a leading blank, trailing letters or a
    // value too big for an int all give nullopt.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

// The number that starts at `at` in the text, after any blanks.
std::optional<int> NumberAt(const std::string& text, std::size_t at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    // Only a minus sign and the digits after it are cut out, so " 2です" gives 2. With no digit
    // there, ReadInt gets an empty text or a lone "-" and returns nullopt.
    std::size_t end = at;
    if (end < text.size() && text[end] == '-')
        ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return ReadInt(text.substr(at, end - at));
}

// Goes row by row, so the first entry has the lowest y and, within that row, the lowest x. The
// base PickSquare relies on this fixed order to give the same answer for the same board.
std::vector<std::pair<int, int>> RewritableSquares(const Game& g) {
    std::vector<std::pair<int, int>> squares;
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x)
            if (At(g, x, y).Exists() && CanRewriteMasu(At(g, x, y).Kind()))
                squares.emplace_back(x, y);
    return squares;
}

// The number of dice a card sets for the coming roll (0 for a card that
// sets none), and the cards the simple policy plays for steps.
int DiceOfCard(std::int16_t card) {
    switch (card) {
    case Card::Express:
    case Card::Rapid:
    case Card::CouponTicket:
        return 2;
    case Card::LimitedExpress:
    case Card::IcCard:
        return 3;
    case Card::Shinkansen:
        return 4;
    case Card::Linear:
        return 5;
    default:
        return 0;
    }
}

// The mean face of a dice card as the simple policy rates it; cursed dice
// and the ones that walk nowhere come last.
double DiceWorth(std::int16_t card) {
    // An ordinary die averages 3.5, and a bonus is added to that: plus three gives 6.5. NextCard
    // uses only the order of these values, but Worth multiplies them by 4, so their size matters
    // there.
    switch (card) {
    case Card::DicePlusThree:
        return 6.5;
    case Card::TenSidedDice:
    case Card::DicePlusTwo:
        return 5.5;
    case Card::FourFiveSixDice:
        return 5.0;
    case Card::EightSidedDice:
    case Card::DicePlusOne:
        return 4.5;
    case Card::FourSidedDice:
        return 2.5;
    case Card::DiceMinusOneCursed:
    case Card::OmenDiceCursed:
    case Card::DestructionDiceCursed:
    case Card::PatienceDice:
    case Card::GhostDice:
        return 0.5;
    default:
        return 3.5;
    }
}

} // namespace

int DistanceToGoal(const Game& g, int x, int y) {
    // The goal is looked for on the whole floor, reachable or not. A floor with a goal that cannot
    // be walked to therefore gives -1, even when a warp to another floor is in reach.
    if (FloorHasGoal(g))
        return ForwardDistance(g, x, y, [](const Masu& s) { return s.Kind() == MasuKind::Goal; });
    return ForwardDistance(g, x, y, [](const Masu& s) { return s.Kind() == MasuKind::Warp && s.WarpM != 0; });
}

std::optional<std::pair<int, int>> Policy::PickSquare(const Game& g) {
    const auto squares = RewritableSquares(g);
    if (squares.empty())
        return std::nullopt;
    return squares.front();
}

// ---- random

std::optional<int> RandomPolicy::NextCard(const Game& g) {
    // Starting with nullopt makes the dice button one choice among equals: with two payable cards
    // each of the three has the same chance. It also keeps the list from being empty, which Among
    // needs.
    std::vector<std::optional<int>> choices{std::nullopt};
    for (int s = 0; s < HandSlots; ++s)
        if (Affordable(g, g.Play.Hand[static_cast<std::size_t>(s)]))
            choices.emplace_back(s);
    return Among(choices);
}

std::optional<std::pair<int, int>> RandomPolicy::PickSquare(const Game& g) {
    const auto squares = RewritableSquares(g);
    if (squares.empty())
        return std::nullopt;
    return Among(squares);
}

bool RandomPolicy::YesNo(const Game&, const std::string&, const std::string&) {
    return Rng.Below(2) == 0;
}

std::optional<std::string> RandomPolicy::Text(const Game& g, const std::string& prompt, const std::string&) {
    // One prompt in ten is cancelled. Of the prompts for a name, 9% then get a name meant to match
    // no card and 81% the name of a card from 1 to LastCardNo.
    if (Rng.Below(10) == 0)
        return std::nullopt;
    if (Contains(prompt, "名前")) {
        if (Rng.Below(10) == 0)
            return "ないカード";
        return g.Cards[static_cast<std::size_t>(Rng.Below(LastCardNo) + 1)].Name;
    }
    return std::to_string(Rng.Below(8)); // 0..7: faces, and one on each side
}

int RandomPolicy::Branch(const Game&, const std::array<bool, 4>& allowed) {
    std::vector<int> ways;
    for (int d = 0; d < 4; ++d)
        if (allowed[static_cast<std::size_t>(d)])
            ways.push_back(d);
    // Among must not draw from an empty list, so with no way allowed the answer is direction 0.
    return ways.empty() ? 0 : Among(ways);
}

std::int16_t RandomPolicy::Pile(const Game&, const PileWindow& window) {
    if (window.ViewOnly)
        return -1;
    // The answer is a place in the window, not a card number. -1 picks nothing and stays among the
    // choices even when there are cards to take.
    std::vector<std::int16_t> picks{-1};
    for (std::size_t i = 0; i < window.Places.size(); ++i)
        if (window.Places[i].Card != 0)
            picks.push_back(static_cast<std::int16_t>(i));
    return Among(picks);
}

std::int16_t RandomPolicy::Hand(const Game&, const HandWindow& window) {
    // Unlike Pile, this has no answer for declining: a filled slot is always named, and slot 0
    // when there is none.
    std::vector<std::int16_t> slots;
    for (std::size_t i = 0; i < window.Slots.size(); ++i)
        if (window.Slots[i].Card != 0)
            slots.push_back(static_cast<std::int16_t>(i));
    return slots.empty() ? 0 : Among(slots);
}

std::int16_t RandomPolicy::Which(const Game&, const std::string&, const std::string&, const std::string&) {
    return static_cast<std::int16_t>(Rng.Below(2) + 1);
}

ShopAnswer RandomPolicy::Shop(const Game&, const ShopWindow& window) {
    // The empty list is tested first, since an item cannot be drawn from it. With goods on offer,
    // half the answers leave, one in eight views an item and three in eight buy one.
    if (window.List1.empty() || Rng.Below(2) == 0)
        return {ShopButton::Quit, -1};
    const int item = Rng.Below(static_cast<int>(window.List1.size()));
    return {Rng.Below(4) == 0 ? ShopButton::View : ShopButton::Buy, item};
}

// ---- simple

void SimplePolicy::StartTurn(const Game&) {
    DistanceKnown = false;
    DiceAdded = false;
    Pending = 0;
}

// Searches once a turn and keeps the result, -1 included, until the next StartTurn. Cards played
// in between do not change it; Branch, which needs a fresh value, calls DistanceToGoal itself.
int SimplePolicy::Distance(const Game& g) {
    if (!DistanceKnown) {
        TurnDistance = DistanceToGoal(g, g.Play.KomaX, g.Play.KomaY);
        DistanceKnown = true;
    }
    return TurnDistance;
}

// Pile takes the highest score and Hand gives up the lowest. A dice card rated 6.5 scores 100 + 26
// = 126 while no die is set and 40 + 26 = 66 once one is, so it still ranks above the other kinds.
int SimplePolicy::Worth(const Game& g, std::int16_t card) const {
    if (card == 0)
        return 1000;
    const CardRecord& c = g.Cards[static_cast<std::size_t>(card)];
    if (c.Kind == KindDice) {
        const bool needed = g.Play.DiceCard == 0 && g.Play.SubDiceCard == 0;
        return (needed ? 100 : 40) + static_cast<int>(DiceWorth(card) * 4);
    }
    // Tested before the enhanced and joker kinds, so that an enhanced card that sets dice scores
    // 30 or more instead of 5.
    if (DiceOfCard(card) != 0 || card == Card::Tailwind)
        return 30 + DiceOfCard(card);
    if (c.Kind == KindEnhanced || c.Kind == KindJoker)
        return 5;
    return 10;
}

std::optional<int> SimplePolicy::NextCard(const Game& g) {
    const PlayState& p = g.Play;
    // Forgets the card of the last call, so that a later question from Hand is not answered for a
    // play that is over.
    Pending = 0;
    // A die comes first, before any card for more steps. Only the highest rated payable one is
    // chosen, and the leftmost wins a tie.
    if (p.DiceCard == 0 && p.SubDiceCard == 0) {
        int best = -1;
        for (int s = 0; s < HandSlots; ++s) {
            const std::int16_t card = p.Hand[static_cast<std::size_t>(s)];
            if (g.Cards[static_cast<std::size_t>(card)].Kind == KindDice && Affordable(g, card) &&
                (best < 0 || DiceWorth(card) > DiceWorth(p.Hand[static_cast<std::size_t>(best)])))
                best = s;
        }
        if (best >= 0)
            return best;
    }
    const auto movesOn = [](std::int16_t c) { return DiceOfCard(c) != 0 || c == Card::Tailwind; };
    // The hand is checked before the distance, which saves the board search in turns with no card
    // to use it for.
    if (p.DiceCard == 0 || std::none_of(p.Hand.begin(), p.Hand.end(), movesOn))
        return std::nullopt;
    const int distance = Distance(g);
    if (distance < 0)
        return std::nullopt;
    const auto has = [&](auto accepts) {
        for (std::int16_t c : p.Hand)
            if (c != 0 && accepts(c))
                return true;
        return false;
    };
    int bestSlot = -1, bestDice = 0;
    // DiceAdded limits this to one such card a turn. Among those that fit, the one with the most
    // dice wins.
    for (int s = 0; s < HandSlots && !DiceAdded; ++s) {
        const std::int16_t card = p.Hand[static_cast<std::size_t>(s)];
        // Two dice need a distance of at least 10, three 14, four 18 and five 22. At distance 15 a
        // three-dice card is played but a four-dice card is passed over.
        const int dice = DiceOfCard(card);
        // Enough room for the dice: a roll of about 3.5 a die, with a few
        // squares to spare.
        if (dice == 0 || dice <= bestDice || !Affordable(g, card) || distance < dice * 4 + 2)
            continue;
        // An enhanced card is played onto a base card, so it is chosen only when another card in
        // the hand can serve as that base.
        if (g.Cards[static_cast<std::size_t>(card)].Kind == KindEnhanced &&
            !has([&](std::int16_t base) { return base != card && IsBaseCardOf(card, base); }))
            continue;
        bestSlot = s;
        bestDice = dice;
    }
    if (bestSlot >= 0) {
        // Set when the card is chosen, not when it works: a card the game refuses is not tried
        // again this turn. Hand reads Pending if the play asks for a base card.
        DiceAdded = true;
        Pending = p.Hand[static_cast<std::size_t>(bestSlot)];
        return bestSlot;
    }
    // Reached when no dice card was chosen. DiceAdded does not matter here, so this can follow
    // such a card in the same turn.
    for (int s = 0; s < HandSlots; ++s)
        if (p.Hand[static_cast<std::size_t>(s)] == Card::Tailwind && Affordable(g, Card::Tailwind) &&
            distance > 8)
            return s;
    return std::nullopt;
}

std::optional<std::pair<int, int>> SimplePolicy::PickSquare(const Game& g) {
    // The bad square nearest ahead, else the first square that may change.
    std::optional<std::pair<int, int>> best;
    int bestDistance = 0;
    for (const auto& [x, y] : RewritableSquares(g)) {
        if (!IsBadSquare(At(g, x, y).Kind()))
            continue;
        // Each bad square gets its own search from the piece. A result of 0 is the square it
        // stands on and -1 one it cannot reach; neither lies ahead, so both are skipped.
        const int d = ForwardDistance(g, g.Play.KomaX, g.Play.KomaY,
                                      [&](const Masu& s) { return s.X == x && s.Y == y; });
        if (d > 0 && (!best || d < bestDistance)) {
            best = {x, y};
            bestDistance = d;
        }
    }
    return best ? best : Policy::PickSquare(g);
}

bool SimplePolicy::YesNo(const Game& g, const std::string& text, const std::string& caption) {
    // The dice button's questions: the roll (or the pass) is the only way on.
    if (caption == "パス" || caption == "山札ない" || caption == "リサイクルダイス回収")
        return true;
    // The shields: used on a square that would hurt.
    if (caption == "ハイパーシールド" || caption == "スパークリングシールド")
        return IsBadSquare(At(g, g.Play.KomaX, g.Play.KomaY).Kind());
    // The face is read from the text after the lead words: 1 or 2 is rolled again, 3 or more is
    // kept. If no number is found there, the answer is no.
    if (caption == "振り直しチャンス" && Contains(text, "振り直しますか")) {
        const std::string lead = "出目は";
        const std::size_t at = text.find(lead);
        const auto face = at == std::string::npos ? std::nullopt : NumberAt(text, at + lead.size());
        return face && *face <= 2;
    }
    return false;
}

std::optional<std::string> SimplePolicy::Text(const Game& g, const std::string& prompt, const std::string&) {
    // This longer phrase also contains the word tested next, so it has to come first or the prompt
    // would be cancelled.
    if (Contains(prompt, "欲しいカードの名前"))
        return "急行";
    if (Contains(prompt, "名前"))
        return std::nullopt;
    if (Contains(prompt, "出てほしくない目"))
        return "1";
    if (Contains(prompt, "戻る"))
        return "1";
    // Asks for the face that lands exactly on the target: at distance 4 the answer is "4". At 12,
    // or at -1 when there is no route, it falls through to "6".
    if (Contains(prompt, "希望の目") && Distance(g) >= 1 && Distance(g) <= 6)
        return std::to_string(Distance(g));
    return "6";
}

int SimplePolicy::Branch(const Game& g, const std::array<bool, 4>& allowed) {
    int best = -1, bestDistance = 0;
    for (int d = 0; d < 4; ++d) {
        if (!allowed[static_cast<std::size_t>(d)])
            continue;
        const int x = g.Play.KomaX + DirX[static_cast<std::size_t>(d)];
        const int y = g.Play.KomaY + DirY[static_cast<std::size_t>(d)];
        // Measured from the square one step along the branch. A way without a route gets 10000, so
        // it loses to one that has a route but can still be taken when no way has any. On a tie
        // the lowest direction wins.
        int dist = DistanceToGoal(g, x, y);
        if (dist < 0)
            dist = 10000;
        if (best < 0 || dist < bestDistance) {
            best = d;
            bestDistance = dist;
        }
    }
    return best < 0 ? 0 : best;
}

std::int16_t SimplePolicy::Pile(const Game& g, const PileWindow& window) {
    if (window.ViewOnly)
        return -1;
    int best = -1, bestWorth = 0;
    for (std::size_t i = 0; i < window.Places.size(); ++i) {
        const std::int16_t card = window.Places[i].Card;
        // The first card is taken whatever its score, and a later one must score strictly more. If
        // no place holds a card, best stays -1, which picks nothing.
        if (card != 0 && (best < 0 || Worth(g, card) > bestWorth)) {
            best = static_cast<int>(i);
            bestWorth = Worth(g, card);
        }
    }
    return static_cast<std::int16_t>(best);
}

std::int16_t SimplePolicy::Hand(const Game& g, const HandWindow& window) {
    // Uses the same IsBaseCardOf test by which NextCard chose the card, so the base it saw in the
    // hand is found here. If no slot fits, the rule below decides.
    if (Pending != 0 && Contains(window.Prompt, "強化するもと")) {
        for (std::size_t i = 0; i < window.Slots.size(); ++i)
            if (window.Slots[i].Card != 0 && window.Slots[i].Card != Pending &&
                IsBaseCardOf(Pending, window.Slots[i].Card))
                return static_cast<std::int16_t>(i);
    }
    // Anything else gives a card away: the one worth least.
    int worst = -1, worstWorth = 0;
    for (std::size_t i = 0; i < window.Slots.size(); ++i) {
        const std::int16_t card = window.Slots[i].Card;
        if (card != 0 && (worst < 0 || Worth(g, card) < worstWorth)) {
            worst = static_cast<int>(i);
            worstWorth = Worth(g, card);
        }
    }
    return static_cast<std::int16_t>(worst < 0 ? 0 : worst);
}

std::int16_t SimplePolicy::Which(const Game& g, const std::string& title, const std::string& first,
                                 const std::string& second) {
    if (title == "どっちを取る？") {
        const auto a = ReadInt(first), b = ReadInt(second);
        if (a && b) {
            const int hi = std::max(*a, *b), lo = std::min(*a, *b);
            const int d = Distance(g);
            // Takes the larger number unless it overshoots and the smaller does not. With 3 and 6
            // on offer, distance 5 takes 3, distance 8 takes 6, and distance 2, which both
            // overshoot, takes 6 as well.
            const int take = d > 0 && hi > d && lo <= d ? lo : hi;
            return take == *a ? 1 : 2;
        }
    }
    return 1;
}

ShopAnswer SimplePolicy::Shop(const Game&, const ShopWindow&) {
    return {ShopButton::Quit, -1};
}

std::unique_ptr<Policy> MakePolicy(const std::string& name) {
    if (name == "random")
        return std::make_unique<RandomPolicy>();
    if (name == "simple")
        return std::make_unique<SimplePolicy>();
    return nullptr;
}

// Listed by hand: a name added to MakePolicy has to be added here too, spelt the same.
std::vector<std::string> PolicyNames() {
    return {"random", "simple"};
}

} // namespace kestrum::sim
