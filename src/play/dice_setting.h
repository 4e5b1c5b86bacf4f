// The developer dice dialog (サイコロ設定（開発用）): the dice parameters of the
// turn set by hand, from the play window's developer menu.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/host.h"

namespace kestrum {

struct Game;

// The kinds the dialog offers, in the order of its options, with their captions.
struct DiceSettingKind {
    std::int16_t Kind;
    const char* Caption;
};
inline constexpr int DiceSettingKindCount = 7;
const std::array<DiceSettingKind, DiceSettingKindCount>& DiceSettingKinds();

// The dialog as it opens on the dice parameters of the turn: the numbers as
// plain texts, the rate as it stands; a kind the dialog does not offer shows
// as "ノーマル".
DiceSettingWindow DiceSettingOnLoad(const Game& g);

// The dialog's OK: the numbers read from the texts (the rate was set by its
// buttons already), the check, the kind (さくらんぼ also makes the pairs) and
// the parity.
void TakeDiceSetting(Game& g, const DiceSettingWindow& shown);

// "サイコロ設定(&D)": the dialog until OK, then the dice text of the play field.
void MnuDiceClick(Game& g);

} // namespace kestrum
