#include "play/play_state.h"

namespace kestrum {

void PlayState::ResetForStage() {
    PlayState fresh;
    fresh.StageNo = StageNo;
    fresh.LastMove = LastMove;
    fresh.MarkDX = MarkDX;
    fresh.MarkDY = MarkDY;
    fresh.RepeatFace = RepeatFace;
    fresh.RollResult = RollResult;
    fresh.ShieldKind = ShieldKind;
    fresh.SweetsTurns = SweetsTurns;
    // Set by the set-up only in the stages that use them.
    fresh.DungeonDeckMax = DungeonDeckMax;
    fresh.RecycleLeft = RecycleLeft;
    // The deck list of stage 20 keeps older values past its twenty cards, and
    // the centre shop's column of ShopSingles belongs to the centre.
    fresh.PlayDeckList = PlayDeckList;
    fresh.PlayDeckName = PlayDeckName;
    for (int i = 0; i < 8; ++i)
        fresh.ShopSingles[i][0] = ShopSingles[i][0];
    *this = std::move(fresh);
}

} // namespace kestrum
