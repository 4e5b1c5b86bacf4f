// How each card's name is read, in hiragana: what a player types to find 急行
// as きゅうこう or 未来予知 as みらいよち. Indexed by card number, beside the
// catalogue; kept apart from it because only the typed-name lookups need it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrum {

// The reading of card 1..151 (hiragana and ー only); empty for any other number.
std::string_view CardReading(std::int16_t no);

// The text with its katakana written in hiragana (キュウコウ as きゅうこう), so
// that a reading typed in either script compares with CardReading; every other
// character, ー too, as it is.
std::string InHiragana(std::string_view utf8);

} // namespace kestrum
