/*
 * Answers the player's clicks on the play field by checking whether the action is possible now and
 * then handing it to the card, pile or label code. Playing a hand card is the one action here that
 * can end the stage, and its handler then hides the window. The developer handlers change the play
 * state directly, or do nothing when the developer mode is off, apart from a repaint of the SP.
 */
#include "play/play_field.h"

#include <filesystem>
#include <string>

#include "board/change_floor.h"
#include "board/stages.h"
#include "cards/catalogue.h"
#include "cards/piles.h"
#include "cards/use_card.h"
#include "centre/card_info.h"
#include "play/field_labels.h"
#include "play/pile_dialog.h"
#include "play/turn.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"

namespace kestrum {

namespace {

// Whether the next floor change can start from floor f.
bool FloorExists(Game& g, std::int16_t f) {
    // Floor 1 of an ordinary stage is accepted without a look at the disk; floor 3 needs the file
    // MapBase + "_3.map". A tower floor needs a map text that is not empty.
    const PlayState& p = g.Play;
    if (f < 1)
        return false;
    if (IsTowerStage(p.StageNo))
        return !TowerFloorMap(g, p.StageNo, static_cast<std::int16_t>(f + 1), f).empty();
    return f == 1 || FileExists(p.MapBase + "_" + std::to_string(f) + ".map");
}

} // namespace

void CommandReinClick(Game& g) {
    PlayState& p = g.Play;
    if (p.RecycleLeft <= 0) {
        ShowMessage(g, "再生回数が残っていません", MsgError, "再生不能");
        return;
    }
    if (p.TrashTop < 0) {
        // Nothing would come back: the use is kept for later.
        ShowMessage(g, "トラッシュにカードがないので再生できません", MsgInformation, "再生不能");
        return;
    }
    RecycleTrash(g);
    // Counted down after the recycling, so the two refusals above cost no use.
    --p.RecycleLeft;
    ShowRecycleLeft(g);
}

void CommandViewTrashClick(Game& g) {
    ShowPile(g, PileViewTrash);
}

bool LabelHandMouseDown(Game& g, std::int16_t slot, bool leftButton) {
    if (slot < 0 || slot >= HandSlots)
        return false;
    if (!leftButton) {
        ShowCardInfo(g, g.Play.Hand[static_cast<std::size_t>(slot)]);
        return false;
    }
    PlayHandCard(g, slot);
    // PlayHandCard may have changed the mode: 1 means the stage goes on, and another value means
    // the card ended it.
    if (g.GameMode == 1)
        return false;
    g.host.HideStage();
    return true;
}

void LabelDiceCardClick(Game& g) {
    ShowCardInfo(g, g.Play.DiceCard);
}

void LabelSubDiceCardClick(Game& g) {
    ShowCardInfo(g, g.Play.SubDiceCard);
}

void MnuDeckClick(Game& g) {
    ShowPile(g, PileViewDeckList, g.Play.PlayDeckName);
}

void LabelDeckTopClick(Game& g) {
    if (g.DebugMode)
        ShowPile(g, PileViewDeck);
}

void LabelHandTopClick(Game& g) {
    if (!g.DebugMode || g.Play.StageNo != 20)
        return;
    const std::int16_t card =
        AskNumber(g, "デッキに入れたいカードNo.？", "デバッグ専用カードゲットモード（ばきゅ");
    // Numbers outside the card range, 0 and negative ones included, add nothing.
    if (card >= 1 && card <= LastCardNo)
        AddCardToStageDeck(g, card);
}

void LabelSPClick(Game& g) {
    if (g.DebugMode)
        g.Play.SP = AskNumber(g, "SPを何ポイントにしますか？", "禁断のＳＰ設定（ぉ", PlainText(g.Play.SP));
    ShowSP(g);
}

void LabelTurnClick(Game& g) {
    if (!g.DebugMode)
        return;
    const std::int16_t floor =
        AskNumber(g, "何階にワープしましょうか？(^^;", "禁断の階数設定（蹴", PlainText(g.Play.Floor));
    // A floor the stage does not have would send the next floor change past
    // its maps.
    if (FloorExists(g, floor))
        g.Play.Floor = floor;
}

} // namespace kestrum
