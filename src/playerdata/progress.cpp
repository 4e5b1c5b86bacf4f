#include "playerdata/progress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kestrum {

namespace {

// The sum of a value and an addition, capped above; computed wide, so that no
// addition wraps around.
template <typename T> T CappedSum(T value, std::int64_t add, T cap) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + add;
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

} // namespace kestrum
