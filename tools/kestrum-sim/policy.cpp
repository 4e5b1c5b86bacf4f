#include "policy.h"

#include <algorithm>
#include <charconv>
#include <deque>

#include "board/masu.h"
#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "cards/piles.h"
#include "cards/use_card.h"
#include "play/dice.h"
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

int GoalDistances::At(const Game& g, int x, int y) {
    if (!InPlayingArea(x, y))
        return -1;
    if (Of != &g || Version != g.BoardVersion)
        Compute(g);
    return Squares[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

void GoalDistances::Compute(const Game& g) {
    Of = &g;
    Version = g.BoardVersion;
    ++Computations;
    const auto square = [&g](int x, int y) -> const Masu& { return sim::At(g, x, y); };
    for (auto& row : Squares)
        row.fill(-1);
    // One look at every square: the goals (whether or not one stands on a
    // square), the warps to another floor, and the warps within the floor,
    // listed by the square they lead to.
    using Square16 = std::pair<std::int16_t, std::int16_t>;
    constexpr std::size_t Cells = BoardRows * BoardColumns;
    const auto cell = [](int x, int y) { return static_cast<std::size_t>(y * BoardColumns + x); };
    std::array<std::int16_t, Cells> firstWarpTo, nextWarp;
    firstWarpTo.fill(-1);
    std::array<Square16, PlayRows * PlayColumns> queue, stairs;
    std::size_t tail = 0, stairsFound = 0;
    bool goalHere = false;
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x) {
            const Masu& s = square(x, y);
            if (s.Kind() == MasuKind::Goal) {
                goalHere = goalHere || s.Exists();
                queue[tail++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
            } else if (s.Kind() == MasuKind::Warp && s.WarpM != 0) {
                stairs[stairsFound++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
            } else if (s.Kind() == MasuKind::Warp && InPlayingArea(s.WarpX, s.WarpY)) {
                nextWarp[cell(x, y)] = firstWarpTo[cell(s.WarpX, s.WarpY)];
                firstWarpTo[cell(s.WarpX, s.WarpY)] = static_cast<std::int16_t>(cell(x, y));
            }
        }
    // The targets: the goals, or on a floor without one the ways to another.
    if (!goalHere) {
        std::copy_n(stairs.begin(), stairsFound, queue.begin());
        tail = stairsFound;
    }
    for (std::size_t i = 0; i < tail; ++i)
        Squares[static_cast<std::size_t>(queue[i].second)][static_cast<std::size_t>(queue[i].first)] = 0;
    // Backwards from the targets: a square one step nearer is one whose path
    // leads forwards onto this one, or a warp of the floor that lands on it.
    // Nothing leads onto a cell without a square.
    for (std::size_t head = 0; head < tail;) {
        const auto [vx, vy] = queue[head++];
        if (!square(vx, vy).Exists())
            continue;
        const auto d = static_cast<std::int16_t>(
            Squares[static_cast<std::size_t>(vy)][static_cast<std::size_t>(vx)] + 1);
        const auto reach = [&](int ux, int uy) {
            auto& du = Squares[static_cast<std::size_t>(uy)][static_cast<std::size_t>(ux)];
            if (du >= 0)
                return;
            du = d;
            queue[tail++] = {static_cast<std::int16_t>(ux), static_cast<std::int16_t>(uy)};
        };
        for (int dir = 0; dir < 4; ++dir) {
            const int ux = vx - DirX[static_cast<std::size_t>(dir)],
                      uy = vy - DirY[static_cast<std::size_t>(dir)];
            if (!InPlayingArea(ux, uy))
                continue;
            const std::int16_t code = square(ux, uy).MasuPath(dir);
            if (code == PathForward || code == PathBoth)
                reach(ux, uy);
        }
        for (std::int16_t w = firstWarpTo[cell(vx, vy)]; w >= 0; w = nextWarp[static_cast<std::size_t>(w)])
            reach(w % BoardColumns, w / BoardColumns);
    }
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

void SimplePolicy::Reseed(std::uint64_t seed) {
    Policy::Reseed(seed);
    Goal.Forget();
}

void SimplePolicy::StartTurn(const Game&) {
    DistanceKnown = false;
    DiceAdded = false;
    Pending = 0;
}

int SimplePolicy::Distance(const Game& g) {
    if (!DistanceKnown) {
        TurnDistance = Goal.At(g, g.Play.KomaX, g.Play.KomaY);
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

bool SimplePolicy::Playable(const Game& g, int slot) const {
    const std::int16_t card = g.Play.Hand[static_cast<std::size_t>(slot)];
    if (!Affordable(g, card))
        return false;
    if (g.Cards[static_cast<std::size_t>(card)].Kind != KindEnhanced)
        return true;
    for (std::int16_t base : g.Play.Hand)
        if (base != 0 && base != card && IsBaseCardOf(card, base))
            return true;
    return false;
}

int SimplePolicy::DiceCardSlot(const Game& g) {
    const PlayState& p = g.Play;
    int best = -1;
    for (int s = 0; s < HandSlots; ++s) {
        const std::int16_t card = p.Hand[static_cast<std::size_t>(s)];
        if (g.Cards[static_cast<std::size_t>(card)].Kind == KindDice && Affordable(g, card) &&
            (best < 0 || DiceWorth(card) > DiceWorth(p.Hand[static_cast<std::size_t>(best)])))
            best = s;
    }
    return best;
}

int SimplePolicy::MoreDiceSlot(const Game& g) {
    const int distance = Distance(g);
    int bestSlot = -1, bestDice = 0;
    for (int s = 0; s < HandSlots; ++s) {
        const int dice = DiceOfCard(g.Play.Hand[static_cast<std::size_t>(s)]);
        // Enough room for the dice: a roll of about 3.5 a die, with a few
        // squares to spare.
        if (dice == 0 || dice <= bestDice || distance < dice * 4 + 2 || !Playable(g, s))
            continue;
        bestSlot = s;
        bestDice = dice;
    }
    return bestSlot;
}

std::optional<int> SimplePolicy::NextCard(const Game& g) {
    const PlayState& p = g.Play;
    Pending = 0;
    if (p.DiceCard == 0 && p.SubDiceCard == 0) {
        const int slot = DiceCardSlot(g);
        if (slot >= 0)
            return slot;
    }
    const auto movesOn = [](std::int16_t c) { return DiceOfCard(c) != 0 || c == Card::Tailwind; };
    if (p.DiceCard == 0 || std::none_of(p.Hand.begin(), p.Hand.end(), movesOn))
        return std::nullopt;
    const int distance = Distance(g);
    if (distance < 0)
        return std::nullopt;
    if (!DiceAdded) {
        const int slot = MoreDiceSlot(g);
        if (slot >= 0) {
            DiceAdded = true;
            Pending = p.Hand[static_cast<std::size_t>(slot)];
            return slot;
        }
    }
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
    for (const auto& square : RewritableSquares(g)) {
        const int x = square.first, y = square.second;
        if (!IsBadSquare(At(g, x, y).Kind()))
            continue;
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
    if (caption == "振り直しチャンス" && Contains(text, "振り直しますか")) {
        const std::string lead = "出目は";
        const std::size_t at = text.find(lead);
        const auto face = at == std::string::npos ? std::nullopt : NumberAt(text, at + lead.size());
        return face && WantsReroll(g, *face);
    }
    return false;
}

std::optional<std::string> SimplePolicy::Text(const Game& g, const std::string& prompt, const std::string&) {
    if (Contains(prompt, "欲しいカードの名前"))
        return "急行";
    if (Contains(prompt, "名前"))
        return std::nullopt;
    if (Contains(prompt, "出てほしくない目"))
        return std::to_string(UnwantedFace(g));
    if (Contains(prompt, "戻る"))
        return "1";
    if (Contains(prompt, "希望の目"))
        return std::to_string(WishedFace(g));
    return "6";
}

bool SimplePolicy::WantsReroll(const Game&, int amount) {
    return amount <= 2;
}

int SimplePolicy::WishedFace(const Game& g) {
    const int d = Distance(g);
    return d >= 1 && d <= 6 ? d : 6;
}

int SimplePolicy::UnwantedFace(const Game&) {
    return 1;
}

int SimplePolicy::TakeOfTwo(const Game& g, int first, int second) {
    const int hi = std::max(first, second), lo = std::min(first, second);
    const int d = Distance(g);
    const int take = d > 0 && hi > d && lo <= d ? lo : hi;
    return take == first ? 1 : 2;
}

int SimplePolicy::Branch(const Game& g, const std::array<bool, 4>& allowed) {
    int best = -1, bestDistance = 0;
    for (int d = 0; d < 4; ++d) {
        if (!allowed[static_cast<std::size_t>(d)])
            continue;
        const int x = g.Play.KomaX + DirX[static_cast<std::size_t>(d)];
        const int y = g.Play.KomaY + DirY[static_cast<std::size_t>(d)];
        int dist = Goal.At(g, x, y);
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
        if (a && b)
            return static_cast<std::int16_t>(TakeOfTwo(g, *a, *b));
    }
    return 1;
}

ShopAnswer SimplePolicy::Shop(const Game&, const ShopWindow&) {
    return {ShopButton::Quit, -1};
}

// ---- ahead

namespace {

// What a bad square costs, in squares of the way to the goal.
constexpr double BadSquareCost = 6;
// What reaching the goal is worth beyond being on it.
constexpr double GoalWorth = 10;
// How far ahead the way is followed.
constexpr int LongestLook = 64;

using Square = std::pair<int, int>;

// The squares the piece would walk over from where it stands, one a step:
// forwards along the paths, at a fork the way nearest the goal, up to the
// goal or a dead end.
std::vector<Square> WayAhead(const Game& g, GoalDistances& goal, Square from, Square before = {-1, -1}) {
    std::vector<Square> way{from};
    if (!InPlayingArea(from.first, from.second))
        return way;
    while (static_cast<int>(way.size()) <= LongestLook) {
        const Square here = way.back();
        const Masu& m = At(g, here.first, here.second);
        if (m.Kind() == MasuKind::Goal)
            break;
        std::optional<Square> next;
        int nearest = 0;
        for (int dir = 0; dir < 4; ++dir) {
            const std::int16_t code = m.MasuPath(dir);
            if (code != PathForward && code != PathBoth)
                continue;
            const Square to{here.first + DirX[static_cast<std::size_t>(dir)],
                            here.second + DirY[static_cast<std::size_t>(dir)]};
            if (to == before || !InPlayingArea(to.first, to.second) || !At(g, to.first, to.second).Exists())
                continue;
            int d = goal.At(g, to.first, to.second);
            if (d < 0)
                d = 10000;
            if (!next || d < nearest) {
                next = to;
                nearest = d;
            }
        }
        if (!next)
            break;
        before = here;
        way.push_back(*next);
    }
    return way;
}

// Where on the way a move of `amount` ends: the goal takes the exact number,
// and what is left of a longer roll walks back from it.
int LandingOf(const std::vector<Square>& way, bool reachesGoal, int amount) {
    const int last = static_cast<int>(way.size()) - 1;
    if (reachesGoal && amount > last)
        return std::max(0, 2 * last - amount);
    return std::clamp(amount, 0, last);
}

// Squares to the goal (or, on a floor without one, to the stairs) from a
// square entered going `facing` (0..3; 4 for none), as the piece walks: never
// turning back on its facing, a warp of the floor jumping. -1 when none can
// be reached.
int DistanceFacing(const Game& g, const Square& from, int facing) {
    if (!InPlayingArea(from.first, from.second))
        return -1;
    const bool goalHere = FloorHasGoal(g);
    constexpr int Facings = 5;
    std::vector<std::int16_t> dist(static_cast<std::size_t>(BoardRows * BoardColumns * Facings), -1);
    const auto index = [](int x, int y, int f) {
        return static_cast<std::size_t>((y * BoardColumns + x) * Facings + f);
    };
    std::deque<std::array<int, 3>> queue;
    dist[index(from.first, from.second, facing)] = 0;
    queue.push_back({from.first, from.second, facing});
    while (!queue.empty()) {
        const std::array<int, 3> at = queue.front();
        queue.pop_front();
        const Masu& m = At(g, at[0], at[1]);
        const int d = dist[index(at[0], at[1], at[2])];
        if (goalHere ? m.Kind() == MasuKind::Goal : m.Kind() == MasuKind::Warp && m.WarpM != 0)
            return d;
        const auto visit = [&](int x, int y, int f) {
            if (!InPlayingArea(x, y) || !At(g, x, y).Exists() || dist[index(x, y, f)] >= 0)
                return;
            dist[index(x, y, f)] = static_cast<std::int16_t>(d + 1);
            queue.push_back({x, y, f});
        };
        for (int dir = 0; dir < 4; ++dir) {
            const std::int16_t code = m.MasuPath(dir);
            if ((code == PathForward || code == PathBoth) && (at[2] == 4 || dir != OppositeDir(at[2])))
                visit(at[0] + DirX[static_cast<std::size_t>(dir)],
                      at[1] + DirY[static_cast<std::size_t>(dir)], dir);
        }
        if (m.Kind() == MasuKind::Warp && m.WarpM == 0)
            visit(m.WarpX, m.WarpY, 4);
    }
    return -1;
}

// The facing of a step from one square to the next (4 for none).
int FacingOf(const Square& from, const Square& to) {
    for (int dir = 0; dir < 4; ++dir)
        if (from.first + DirX[static_cast<std::size_t>(dir)] == to.first &&
            from.second + DirY[static_cast<std::size_t>(dir)] == to.second)
            return dir;
    return 4;
}

// How good it is to end a move on a square entered going `facing` (higher:
// better).
double ScoreOf(const Game& g, const Square& s, int facing) {
    const Masu& m = At(g, s.first, s.second);
    if (m.Kind() == MasuKind::Goal)
        return GoalWorth;
    const bool jumps = m.Kind() == MasuKind::Warp && m.WarpM == 0 && InPlayingArea(m.WarpX, m.WarpY);
    int d = jumps ? DistanceFacing(g, {m.WarpX, m.WarpY}, 4) : DistanceFacing(g, s, facing);
    if (d < 0)
        d = LongestLook;
    switch (m.Kind()) {
    case MasuKind::Forward: // walks on: about that many squares nearer
        return -static_cast<double>(std::max(d - m.Value(), 0));
    case MasuKind::Back:
        return -static_cast<double>(d + m.Value()) - 1;
    case MasuKind::ToStart: {
        const int fromStart = DistanceFacing(g, {g.Play.StartX, g.Play.StartY}, 4);
        return -static_cast<double>(fromStart < 0 ? LongestLook : fromStart) - 1;
    }
    default:
        return -static_cast<double>(d) - (IsBadSquare(m.Kind()) ? BadSquareCost : 0);
    }
}

// The chance of each amount a roll of plain dice moves: `Num` dice of the
// faces Min..Max (but a sealed face or one of the wrong parity), the sum
// times the rate, plus the carry. Empty for dice of another kind.
std::vector<std::pair<int, double>> Chances(const RollParams& r) {
    if (r.Kind != DiceKindNormal || r.Cherry || r.Num < 1 || r.Num > 8 || r.Min > r.Max || r.Max > 60)
        return {};
    std::vector<int> faces;
    for (int f = r.Min; f <= r.Max; ++f)
        if (f != r.Seal && !(r.Parity == ParityOdd && f % 2 == 0) && !(r.Parity == ParityEven && f % 2 != 0))
            faces.push_back(f);
    if (faces.empty())
        return {};
    std::vector<double> sums(static_cast<std::size_t>(r.Num * r.Max + 1), 0.0);
    sums[0] = 1;
    for (int die = 0; die < r.Num; ++die) {
        std::vector<double> next(sums.size(), 0.0);
        for (std::size_t s = 0; s < sums.size(); ++s)
            if (sums[s] > 0)
                for (int f : faces)
                    if (s + static_cast<std::size_t>(f) < next.size())
                        next[s + static_cast<std::size_t>(f)] += sums[s] / static_cast<double>(faces.size());
        sums = std::move(next);
    }
    std::vector<std::pair<int, double>> out;
    for (std::size_t s = 0; s < sums.size(); ++s)
        if (sums[s] > 0)
            out.emplace_back(static_cast<int>(static_cast<double>(s) * r.Rate) + r.Carry, sums[s]);
    return out;
}

// A look at the coming roll from where the piece stands.
class Outlook {
  public:
    Outlook(const Game& g, GoalDistances& goal, Square from, Square before = {-1, -1})
        : G(g), Before(before), Way(WayAhead(g, goal, from, before)),
          ReachesGoal(At(g, Way.back().first, Way.back().second).Kind() == MasuKind::Goal) {}
    // From where the piece stands, which it does not leave against its facing.
    Outlook(const Game& g, GoalDistances& goal)
        : Outlook(g, goal, {g.Play.KomaX, g.Play.KomaY},
                  {g.Play.KomaX - g.Play.StepDX, g.Play.KomaY - g.Play.StepDY}) {}
    // How good it is where a move of `amount` ends.
    double AfterMoving(int amount) const {
        const int at = LandingOf(Way, ReachesGoal, amount);
        const Square& end = Way[static_cast<std::size_t>(at)];
        // The facing it arrives with: none after walking back from the goal.
        const bool back = ReachesGoal && amount > static_cast<int>(Way.size()) - 1;
        const Square& from = at > 0 ? Way[static_cast<std::size_t>(at - 1)] : Before;
        return ScoreOf(G, end, back ? 4 : FacingOf(from, end));
    }
    // The mean score after a roll; nullopt when the roll cannot be foreseen.
    std::optional<double> AfterRolling(const RollParams& r) const {
        const auto chances = Chances(r);
        if (chances.empty())
            return std::nullopt;
        double mean = 0;
        for (const auto& [amount, chance] : chances)
            mean += chance * AfterMoving(amount);
        return mean;
    }

  private:
    const Game& G;
    Square Before;
    std::vector<Square> Way;
    bool ReachesGoal;
};

// The dice a dice card sets, as far as a look ahead can foresee them.
RollParams DiceOfDiceCard(std::int16_t card) {
    RollParams r;
    if (const DiceCardRow* row = FindDiceCardRow(card)) {
        r.Min = row->Min;
        r.Max = row->Max;
        r.Kind = row->Kind;
        r.Parity = row->Parity;
        r.Cherry = row->Cherry;
    }
    return r;
}

} // namespace

int AheadPolicy::DiceCardSlot(const Game& g) {
    // Far from the goal the biggest dice are best, as the simple player
    // knows; near it the dice that can hit the goal.
    const int d = Distance(g);
    if (d < 0 || d > 12)
        return SimplePolicy::DiceCardSlot(g);
    const Outlook look(g, Goal);
    int best = -1;
    double bestScore = 0;
    for (int s = 0; s < HandSlots; ++s) {
        const std::int16_t card = g.Play.Hand[static_cast<std::size_t>(s)];
        if (g.Cards[static_cast<std::size_t>(card)].Kind != KindDice || !Affordable(g, card) ||
            DiceWorth(card) < 1)
            continue;
        const auto score = look.AfterRolling(DiceOfDiceCard(card));
        if (score && (best < 0 || *score > bestScore)) {
            best = s;
            bestScore = *score;
        }
    }
    return best >= 0 ? best : SimplePolicy::DiceCardSlot(g);
}

int AheadPolicy::MoreDiceSlot(const Game& g) {
    const RollParams now = TurnRoll(g.Play);
    const Outlook look(g, Goal);
    const auto stay = look.AfterRolling(now);
    if (!stay)
        return SimplePolicy::MoreDiceSlot(g);
    int best = -1;
    double bestScore = *stay + 0.5; // a card is spent only for a clearly better roll
    for (int s = 0; s < HandSlots; ++s) {
        const int dice = DiceOfCard(g.Play.Hand[static_cast<std::size_t>(s)]);
        if (dice == 0 || !Playable(g, s))
            continue;
        RollParams more = now;
        more.Num = static_cast<std::int16_t>(dice);
        const auto score = look.AfterRolling(more);
        if (score && *score > bestScore) {
            best = s;
            bestScore = *score;
        }
    }
    return best;
}

bool AheadPolicy::WantsReroll(const Game& g, int amount) {
    const Outlook look(g, Goal);
    const auto again = look.AfterRolling(TurnRoll(g.Play));
    return again ? *again > look.AfterMoving(amount) : SimplePolicy::WantsReroll(g, amount);
}

int AheadPolicy::WishedFace(const Game& g) {
    const Outlook look(g, Goal);
    RollParams r = TurnRoll(g.Play);
    int best = 6;
    double bestScore = 0;
    for (int face = 1; face <= 6; ++face) {
        r.Min = r.Max = static_cast<std::int16_t>(face);
        const double score = look.AfterMoving(
            static_cast<int>(static_cast<double>(face * std::max<int>(r.Num, 1)) * r.Rate) + r.Carry);
        if (face == 1 || score > bestScore) {
            best = face;
            bestScore = score;
        }
    }
    return best;
}

int AheadPolicy::Branch(const Game& g, const std::array<bool, 4>& allowed) {
    const PlayState& p = g.Play;
    const int nearest = SimplePolicy::Branch(g, allowed);
    if (p.Backward || p.StepsLeft < 1)
        return nearest;
    // Where the rest of this move ends along each way; the way nearest the
    // goal unless another ends better.
    const Square here{p.KomaX, p.KomaY};
    const auto ending = [&](int d) {
        const Square to{p.KomaX + DirX[static_cast<std::size_t>(d)],
                        p.KomaY + DirY[static_cast<std::size_t>(d)]};
        return InPlayingArea(to.first, to.second)
                   ? std::optional(Outlook(g, Goal, to, here).AfterMoving(p.StepsLeft - 1))
                   : std::nullopt;
    };
    int best = nearest;
    std::optional<double> bestScore = ending(nearest);
    for (int d = 0; d < 4; ++d) {
        if (d == nearest || !allowed[static_cast<std::size_t>(d)])
            continue;
        const auto score = ending(d);
        if (score && (!bestScore || *score > *bestScore)) {
            best = d;
            bestScore = score;
        }
    }
    return best;
}

int AheadPolicy::TakeOfTwo(const Game& g, int first, int second) {
    const Outlook look(g, Goal);
    return look.AfterMoving(second) > look.AfterMoving(first) ? 2 : 1;
}

std::unique_ptr<Policy> MakePolicy(const std::string& name) {
    if (name == "random")
        return std::make_unique<RandomPolicy>();
    if (name == "simple")
        return std::make_unique<SimplePolicy>();
    if (name == "ahead")
        return std::make_unique<AheadPolicy>();
    return nullptr;
}

std::vector<std::string> PolicyNames() {
    return {"random", "simple", "ahead"};
}

} // namespace kestrum::sim
