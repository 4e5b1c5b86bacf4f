#include "play/stage_setup.h"

#include <algorithm>
#include <array>

#include "board/board_view.h"
#include "board/stages.h"
#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "cards/piles.h"
#include "effects/card_gifts.h"
#include "play/dice.h"
#include "play/dice_slots.h"
#include "play/field_labels.h"
#include "play/message_panel.h"
#include "play/status.h"
#include "play/turn.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"

namespace kestrum {

namespace {

constexpr int RareClass = 2;

// A rare card of set s, drawn afresh: the pool slot is random.
std::int16_t RareCard(Game& g, int set) {
    return CardPool(static_cast<int>(g.Random() * CardPoolSlots), RareClass, set);
}

// The release stage of the expansion packs: sets 1 and 2 come on sale with it.
int PackRelease(const Game& g) {
    return g.Prog.Progress[ProgressSlot::PackRelease];
}

bool OnceGot(const Game& g, std::int16_t card) {
    const int index = SpecialCardIndex(card);
    return index != 0 && g.Prog.SpecialCardGot[static_cast<std::size_t>(index)];
}

// Rare cards of sets 0, 1 and 2 in entries first.. of a shop, as far as the
// release stage allows: `perSet` entries for each set.
void StockRares(Game& g, int shop, int perSet, int sets) {
    auto& singles = g.Play.ShopSingles;
    for (int set = 0; set < sets; ++set) {
        if ((set == 1 && PackRelease(g) <= 0) || (set == 2 && PackRelease(g) <= 2))
            break;
        for (int k = 0; k < perSet; ++k)
            singles[static_cast<std::size_t>(set * perSet + k)][static_cast<std::size_t>(shop)] =
                RareCard(g, set);
    }
}

// The rare cards of the tower's deep floors, in the order the die picks them.
constexpr std::array<std::int16_t, 8> TowerRares = {Card::Joker,      Card::Linear,        Card::Nozomi,
                                                    Card::Rapids,     Card::DicePlusThree, Card::DreamDice,
                                                    Card::BlackLotus, Card::DicePanic};

// The player's own map: the dialog comes back until a file loads.
MapLoad AskUserMap(Game& g) {
    PlayState& p = g.Play;
    for (;;) {
        const std::optional<std::string> file = g.host.AskMapFile(g.Dirs.Program.string(), UserMapFilter);
        if (!file || file->empty()) {
            // The dialog offers no way out, but a player without a map that
            // loads must still be able to leave.
            if (GiveUpStage(g))
                return MapLoad::Refused;
            continue;
        }
        p.MapBase = file->size() >= 4 ? file->substr(0, file->size() - 4) : *file;
        const MapLoad loaded = LoadMap(g, p.MapBase + ".map");
        if (loaded != MapLoad::Refused)
            return loaded;
    }
}

} // namespace

std::string StageMapBase(const Game& g, int stage) {
    return (g.Dirs.Data("map") / std::to_string(stage)).string();
}

void FillStageShops(Game& g) {
    auto& singles = g.Play.ShopSingles;
    for (auto& entry : singles)
        std::fill(entry.begin() + 1, entry.end(), 0);
    switch (g.Play.StageNo) {
    case 5:
    case 6:
        singles[0][1] = RareCard(g, 0);
        break;
    case 7:
        for (int shop = 1; shop <= 2; ++shop)
            StockRares(g, shop, 1, 2);
        break;
    case 8:
        for (int shop = 1; shop <= 4; ++shop)
            StockRares(g, shop, 1, 3);
        break;
    case 10:
    case 16:
        for (int shop = 1; shop <= 3; ++shop)
            StockRares(g, shop, 2, 3);
        if (g.Play.StageNo == 16 && PackRelease(g) > 2) {
            for (int shop = 1; shop <= 2; ++shop) {
                const std::int16_t card = TowerRares[static_cast<std::size_t>(g.Random() * 8)];
                if (card == Card::Rapids || OnceGot(g, card))
                    singles[6][static_cast<std::size_t>(shop)] = card;
            }
            if (OnceGot(g, Card::Joker) && g.Random() < 0.5)
                singles[6][3] = Card::Joker;
        }
        break;
    case 15:
        if (PackRelease(g) > 0) {
            singles[0][1] = Card::WantZero;
            singles[1][1] = Card::BackToStart;
            singles[2][1] = Card::AboutFace;
            if (PackRelease(g) > 2) {
                const std::array<std::int16_t, 5> more = {Card::DiceMinusOneCursed, Card::IrodoriDice,
                                                          Card::OwnGrave, Card::Headwind,
                                                          Card::FailedExperiment};
                for (std::size_t k = 0; k < more.size(); ++k)
                    singles[3 + k][1] = more[k];
            }
        }
        for (auto& entry : singles)
            entry[2] = Card::NormalDice;
        break;
    default:
        break;
    }
}

MapLoad LoadStageMap(Game& g) {
    PlayState& p = g.Play;
    p.Floor = 1;
    if (IsUserMapStage(p.StageNo))
        return AskUserMap(g);
    if (IsTowerStage(p.StageNo)) {
        const int first = static_cast<int>(4 * g.Random()) + 1;
        return LoadMap(g, (g.Dirs.Data("map") / ("16_1" + std::to_string(first) + ".map")).string());
    }
    p.MapBase = StageMapBase(g, p.StageNo);
    return LoadMap(g, p.MapBase + ".map");
}

bool SetUpStage(Game& g) {
    PlayState& p = g.Play;
    g.Log.Begin(g.PlayCaption);
    ClearMsg(g);

    // Everything of the last stage goes but what outlasts it; this also
    // empties both dice slots and sets the dice to one plain die.
    p.ResetForStage();
    ShowDiceStatus(g);
    ShowDiceSlots(g);

    const MapLoad loaded = LoadStageMap(g);
    if (loaded != MapLoad::Loaded) {
        // Refused: the player has read why; the stage is left without a
        // count. Fatal has set GameMode -1 already.
        if (loaded == MapLoad::Refused && g.GameMode == 1)
            g.GameMode = 2;
        return false;
    }
    p.MarkFloor = 1;
    p.MarkX = p.StartX;
    p.MarkY = p.StartY;
    DrawBoard(g);
    DrawKoma(g);

    p.TurnNo = 1;
    ShowTurn(g);
    p.TurnEnding = false;
    p.SP = 0;
    ShowSP(g);

    if (IsTowerStage(p.StageNo)) {
        p.RecycleLeft = p.StageNo == 20 ? 2 : 1;
        g.host.SetButton({Control::CommandRein}, RecycleCaption(p.RecycleLeft), true, std::nullopt);
    } else {
        g.host.SetButton({Control::CommandRein}, std::nullopt, false, std::nullopt);
    }
    ShowStatus(g);
    FillStageShops(g);

    const StageRow& row = g.Stages[static_cast<std::size_t>(std::clamp<int>(p.StageNo, 0, StageCount - 1))];
    if (p.StageNo == 20) {
        g.DeckSize[3] = 20;
        p.DungeonDeckMax = 40;
        std::fill(p.PlayDeckList.begin(), p.PlayDeckList.begin() + 20, Card::NormalDice);
    }
    p.DeckPile = p.PlayDeckList;
    const int size = g.DeckSize[static_cast<std::size_t>(std::clamp<int>(row.StageDeckClass, 0, 3))];
    p.DeckTop = static_cast<std::int16_t>(std::clamp(size, 0, PileCells) - 1);
    p.TrashTop = -1;
    ShuffleDeck(g);
    p.TrashPile.fill(0);
    p.Hand.fill(0);
    // A board pick left over from the last stage would keep the dice button dead.
    SetBoardPickMode(g, false);

    ShowHand(g);
    ShowDeckCount(g);
    for (int i = 0; i < 4; ++i)
        DrawCard(g);
    ShowSP(g);
    ShowDeckCount(g);
    ShowTrashCount(g);

    PlayTurn(g, true);
    return g.GameMode == 1;
}

} // namespace kestrum
