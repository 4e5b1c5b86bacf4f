/*
 * Changes the progress record in place, holding each value inside its range. Money, points and
 * tickets go through one capped addition, owned cards have their own clamp, and each stamp is one
 * bit of a Progress counter. StampBit is shared by GiveStamp and HasStamp, so both agree on where
 * a stamp lives.
 */
#include "playerdata/progress.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "playerdata/progress_slots.h"

namespace kestrum {

namespace {

// The sum of a value and an addition, capped above; computed wide, so that no
// addition wraps around.
template <typename T> T CappedSum(T value, std::int64_t add, T cap) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + add;
    // Points 9990 plus 20 makes 10010 and is stored as 9999; below, only the type's own minimum
    // stops the sum.
    return static_cast<T>(std::clamp<std::int64_t>(sum, std::numeric_limits<T>::min(), cap));
}

} // namespace

void AddMoney(ProgressRecord& r, std::int32_t yen) {
    r.Money = CappedSum(r.Money, yen, MoneyCap);
}

void AddPoints(ProgressRecord& r, std::int32_t n) {
    r.Points = CappedSum(r.Points, n, PointsCap);
}

void AddTickets(ProgressRecord& r, std::int32_t n) {
    r.FukuTickets = CappedSum(r.FukuTickets, n, TicketsCap);
}

void AddOwned(ProgressRecord& r, std::int16_t card, int n) {
    if (card < 0 || card >= static_cast<std::int16_t>(r.HaveCount.size()))
        return;
    std::int16_t& have = r.HaveCount[static_cast<std::size_t>(card)];
    // From -1, adding 2 gives 2, not 1; a negative n stops at 0.
    have = static_cast<std::int16_t>(std::clamp(std::max<int>(have, 0) + n, 0, 32767));
}

namespace {

// The counter and bit of stamp n on the rally card.
std::pair<int, int> StampBit(int n) {
    // Stamp 10 gives Stamps9To16, bit 1. No bit passes 7, so each counter fits the single byte the
    // progress file gives it.
    if (n <= 8)
        return {ProgressSlot::Stamps1To8, n - 1};
    if (n <= 16)
        return {ProgressSlot::Stamps9To16, n - 9};
    return {ProgressSlot::Stamps17To20, n - 17};
}

} // namespace

void GiveStamp(ProgressRecord& r, int n) {
    if (n < 1 || n > 20)
        return;
    if (n <= 7)
        r.Progress[ProgressSlot::StampsFirstSeven] |= static_cast<std::int16_t>(1 << (n - 1));
    const auto [slot, bit] = StampBit(n);
    r.Progress[static_cast<std::size_t>(slot)] |= static_cast<std::int16_t>(1 << bit);
}

bool HasStamp(const ProgressRecord& r, int n) {
    if (n < 1 || n > 20)
        return false;
    const auto [slot, bit] = StampBit(n);
    return (r.Progress[static_cast<std::size_t>(slot)] >> bit & 1) != 0;
}

} // namespace kestrum
