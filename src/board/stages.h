// The stage table: the twenty sugoroku fields (すごろく場) with their names, the
// colours of their name plates, the deck size class they take and their clear
// rewards. Row 0 is an empty row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/host.h"

namespace kestrum {

inline constexpr int StageCount = 21; // rows 0..20

struct StageRow {
    std::string StageName;
    Color StageBackColor;
    Color StageForeColor;
    std::int16_t StageDeckClass = 0; // index into DeckSize: 0 30 cards, 1 40, 2 60, 3 the tower deck
    // Reward rows 1..3 (row 0 stays 0): on ordinary stages NORMAL, RAM and RAM
    // 2nd; on stage 16 a clear on floor 5, 10 and 20; stage 20 uses row 3.
    std::array<std::int16_t, 4> StageClearBonus{};
    std::array<std::int16_t, 4> StageTurnBonus{};
};

using StageTable = std::array<StageRow, StageCount>;

// The fixed table of the game.
StageTable InitStages();

// Stages 17..19 play a map the player chooses.
inline constexpr bool IsUserMapStage(int stage) {
    return stage >= 17 && stage <= 19;
}
// Stages 16 and 20 climb floors drawn at random.
inline constexpr bool IsTowerStage(int stage) {
    return stage == 16 || stage == 20;
}

} // namespace kestrum
