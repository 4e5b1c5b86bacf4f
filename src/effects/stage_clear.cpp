/*
 * Settles a stage once its goal is reached. StageClear has ComputeStageResult work out the prize
 * from the stage table, pays it into the progress record and hands the finished texts to the host.
 * The first-turn prize and the prize of the particular stage follow, and last the play is counted
 * and the story level may rise and open new stages. User map stages leave before any of this.
 */
#include "effects/stage_clear.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "board/stages.h"
#include "cards/card_numbers.h"
#include "effects/card_gifts.h"
#include "playerdata/progress.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace {

constexpr int TowerStage = 16;
constexpr int DeepTowerStage = 20;
constexpr int PrizePieceStage = 7;
constexpr int PrizePiece = 7; // the ^_^; piece
constexpr int AtPiece = 9;    // the ＠ piece of the tower's tenth floor
// Up to 15 halvings are worked out, the last being ÷32768. From the 16th on the prize is simply
// zero and the divisor reads ÷65536, however many there are.
constexpr int MostLotusHalvings = 15;
constexpr int TowerDeckEntry = 3; // DeckSize[3]: the size of the growing deck

struct RewardRow {
    int Row = 0;       // the reward row of the stage table
    int TurnLimit = 0; // the turn bonus counts down to this
};

// The tower pays by floor: any floor but 5, 10 and 20 gets row 0 with a limit of 0, which leaves
// no turn bonus.
RewardRow ChooseRewardRow(const Game& g) {
    const PlayState& p = g.Play;
    if (p.StageNo == TowerStage) {
        switch (p.Floor) {
        case 5:
            return {1, 75};
        case 10:
            return {2, 180};
        case 20:
            return {3, 400};
        default:
            return {0, 0};
        }
    }
    if (p.StageNo == DeepTowerStage)
        return {3, 500};
    const auto deckClass =
        static_cast<std::size_t>(g.Stages[static_cast<std::size_t>(p.StageNo)].StageDeckClass);
    // On an ordinary stage the size of the deck class serves as the turn limit, and the row
    // follows RamMode.
    return {g.RamMode + 1, g.DeckSize[deckClass]};
}

// x times 2 to the power e, to the nearest integer, halves to the even one.
std::int32_t ScaleByPowerOfTwo(std::int32_t x, int e) {
    // A double holds every 32-bit integer exactly, so the scaling loses nothing and only the
    // rounding below decides.
    const double scaled = std::ldexp(static_cast<double>(x), e);
    const double lower = std::floor(scaled);
    const double fraction = scaled - lower;
    // A half goes to the even neighbour: 5 halved is 2.5 and gives 2, 7 halved is 3.5 and gives 4.
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        rounded = lower + 1.0;
    return static_cast<std::int32_t>(rounded);
}

// At 32767 the count stays where it is instead of wrapping to a negative number.
std::int16_t CappedIncrement(std::int16_t n) {
    return n < std::numeric_limits<std::int16_t>::max() ? static_cast<std::int16_t>(n + 1) : n;
}

void GiveFirstTurnPrize(Game& g) {
    if (g.Play.TurnNo != 1)
        return;
    // TurnEnding separates a goal reached by the first roll from one reached without rolling at
    // all.
    if (g.Play.TurnEnding) {
        ShowMessage(g, "ホールインワンしたので、ホールインワン賞としてカードがもらえます！", MsgInformation,
                    "ホールインワン！");
        GetCard(g, Card::LuckyStar);
    } else {
        ShowMessage(g, "サイコロを１回も振らずに１ターン目であがったので、特別賞としてカードがもらえます！",
                    MsgInformation, "通称「０ターン上がり賞」(^^;");
        GetCard(g, Card::HundredSidedDice);
    }
}

void GiveStagePrize(Game& g) {
    ProgressRecord& r = g.Prog;
    const PlayState& p = g.Play;
    // The piece is given once. A later clear of this stage matches none of the other branches and
    // gives nothing here.
    if (p.StageNo == PrizePieceStage && r.KomaOwned[PrizePiece] == 0) {
        ShowMessage(g, "^_^; をクリアしたので、^_^;のコマがもらえます^_^;", MsgInformation, "^_^;クリア");
        r.KomaOwned[PrizePiece] = 1;
    } else if (p.StageNo == TowerStage && p.Floor == 5) {
        ShowMessage(g, "不思議のすごろく場５階をクリアしたので、さらに\r\nボーナスとして福引券がもらえます。",
                    MsgInformation, "不思議のすごろく場５階クリア");
        AddTickets(r, 1);
    } else if (p.StageNo == TowerStage && p.Floor == 10) {
        const std::string caption = "不思議のすごろく場10階クリア";
        if (r.KomaOwned[AtPiece] != 0) {
            ShowMessage(
                g, "不思議のすごろく場10階をクリアしたので、さらに\r\nボーナスとして50ポイントがもらえます。",
                MsgInformation, caption);
            AddPoints(r, 50);
        } else {
            ShowMessage(g, "不思議のすごろく場10階をクリアしたので、賞品として\r\n「＠のコマ」がもらえます。",
                        MsgInformation, caption);
            r.KomaOwned[AtPiece] = 1;
        }
    } else if (p.StageNo == TowerStage) {
        const std::string caption = "不思議のすごろく場20階クリア";
        // The chosen card replaces DicePlusThree only when that card was received before and
        // RecycleLeft is 0. Otherwise DicePlusThree itself is given, even a second time.
        if (r.SpecialCardGot[static_cast<std::size_t>(SpecialCardIndex(Card::DicePlusThree))] &&
            p.RecycleLeft == 0) {
            ShowMessage(
                g,
                "不思議のすごろく場20階をクリアしたので、賞品として\r\n好きなカードが１枚もらえます。\r\n"
                "（ただし、黒以外の★の付いたカードを除きます）",
                MsgInformation, caption);
            ChooseFreeCard(g);
        } else {
            ShowMessage(g, "不思議のすごろく場20階をクリアしたので、賞品がもらえます。", MsgInformation,
                        caption);
            GetCard(g, Card::DicePlusThree);
        }
    } else if (p.StageNo == DeepTowerStage) {
        AddTickets(r, 5);
        AddPoints(r, 100);
        ShowMessage(g, "福引券５枚と100ポイントを手に入れました。", MsgInformation,
                    "もっと不思議のすごろく場クリア");
        // The player keeps a copy of every card of the deck reached the goal
        // with, but the plain dice.
        const int size = std::min<int>(g.DeckSize[TowerDeckEntry], static_cast<int>(p.PlayDeckList.size()));
        // The smaller of the two sizes bounds the loop, so a deck size above the length of the
        // list cannot read past its end.
        for (int i = 0; i < size; ++i) {
            const std::int16_t card = p.PlayDeckList[static_cast<std::size_t>(i)];
            if (card != Card::None && card != Card::NormalDice)
                AddCardCopy(g, card);
        }
    }
}

// Both ends of the range are included.
bool AllCleared(const ProgressRecord& r, int first, int last) {
    for (int s = first; s <= last; ++s)
        if (!r.StageCleared[static_cast<std::size_t>(s)])
            return false;
    return true;
}

void Open(ProgressRecord& r, std::initializer_list<int> stages) {
    for (int s : stages)
        r.StageOpen[static_cast<std::size_t>(s)] = true;
}

// One clear raises the level by at most one step, because a single case runs. Any stage's clear
// counts, a repeated one too, but levels 2 and 3 wait until their whole group is cleared.
void AdvanceStoryLevel(ProgressRecord& r) {
    std::int16_t& level = r.Progress[ProgressSlot::StoryLevel];
    std::int16_t& clearsLeft = r.Progress[ProgressSlot::ClearsToLevelFive];
    switch (level) {
    case 1:
        level = 2;
        Open(r, {2, 3, 4, 5});
        r.Progress[ProgressSlot::FirstClearNews] = 1;
        break;
    case 2:
        if (AllCleared(r, 1, 5)) {
            level = 3;
            // Set here but counted down only at level 4, so the clear that reaches level 4 does
            // not use one up.
            clearsLeft = 4;
            Open(r, {6, 7, 8, 9});
        }
        break;
    case 3:
        if (AllCleared(r, 6, 9)) {
            level = 4;
            Open(r, {10, 11, 12});
        }
        break;
    case 4:
        // Starting from 4, three clears bring it down to 1 and the fourth raises the level to 5.
        if (clearsLeft == 1)
            level = 5;
        else
            --clearsLeft;
        break;
    default:
        break;
    }
}

// The prize of the clear and the result window's texts, but the money after
// the payment.
StageResult ComputeStageResult(const Game& g, std::int32_t& prize) {
    const PlayState& p = g.Play;
    const StageRow& stage = g.Stages[static_cast<std::size_t>(p.StageNo)];
    const RewardRow reward = ChooseRewardRow(g);
    StageResult shown;
    shown.Title = stage.StageName + " クリア！";
    const std::int32_t bonus = stage.StageClearBonus[static_cast<std::size_t>(reward.Row)];
    shown.Bonus = SignedText(bonus) + "円";

    const std::int32_t turns = p.TurnNo;
    // With a limit of 75, turn 60 earns (75 - 60 - 5) = 10 times the row's rate and turn 69 earns
    // one. From turn 70 there is no bonus, and it never becomes a deduction.
    const std::int32_t turnBonus =
        turns < reward.TurnLimit - 5
            ? (reward.TurnLimit - turns - 5) * stage.StageTurnBonus[static_cast<std::size_t>(reward.Row)]
            : 0;
    shown.TurnText = "経過ターン数=" + PlainText(turns);
    shown.TurnBonus = SignedText(turnBonus) + "円";
    prize = bonus + turnBonus;

    // Kept as a power of two: 2 stands for ×4 and 1 for ×2. The two do not add up, and LuckyGod
    // counts only while DeckTop is -1; failing that, LuckyStar is still tried.
    int luck = 0;
    if (p.LuckyGod && p.DeckTop == -1)
        luck = 2;
    else if (p.LuckyStar)
        luck = 1;
    if (luck > 0) {
        shown.LuckShown = true;
        shown.LuckName = luck == 2 ? "福の神" : "幸運の星";
        shown.LuckFactor = luck == 2 ? "×4" : "×2";
    }

    const int lotus = p.BlackLotusCount;
    if (lotus > 0) {
        shown.LotusShown = true;
        shown.LotusName = "ぶらっくろ～たす";
        if (lotus > MostLotusHalvings) {
            prize = 0;
            shown.LotusDivisor = "÷65536";
        } else {
            shown.LotusDivisor = "÷" + PlainText(1LL << lotus);
        }
    }
    // Luck and halvings are joined into one exponent, so rounding happens once: ×4 with three
    // lotuses is a single halving.
    prize = ScaleByPowerOfTwo(prize, luck - lotus);
    shown.Total = SignedText(prize) + "円";
    return shown;
}

} // namespace

void StageClear(Game& g) {
    PlayState& p = g.Play;
    if (IsUserMapStage(p.StageNo))
        return;
    std::int32_t prize = 0;
    StageResult shown = ComputeStageResult(g, prize);
    AddMoney(g.Prog, prize);
    // Read after AddMoney, so the window shows the purse with the prize in it.
    shown.Money = SignedText(g.Prog.Money) + "円";
    if (KeepsStageLog(g))
        g.Log.Add(LogKind::Result, p.TurnNo, shown.Title + " " + shown.TurnText + " 賞金" + shown.Total,
                  Color{192, 0, 0});
    g.host.ShowStageResult(shown);

    GiveFirstTurnPrize(g);
    GiveStagePrize(g);

    ProgressRecord& r = g.Prog;
    r.PlayCount = CappedIncrement(r.PlayCount);
    // The flag must be set before the story level is looked at, or the last missing stage of a
    // group would not count until another clear.
    r.StageCleared[static_cast<std::size_t>(p.StageNo)] = true;
    AdvanceStoryLevel(r);
}

} // namespace kestrum
