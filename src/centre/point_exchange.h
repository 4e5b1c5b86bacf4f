// The point exchange (ポイント交換所): points buy tickets, packs, a voucher,
// pieces, the RAM machines, the book that opens a stage and a few rare cards.
// It runs in the shared event window FormEventSel.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/host.h"

namespace kestrum {

struct Game;
struct ProgressRecord;

// What an item of the exchange gives.
enum class Exchange {
    Ticket,
    Pack1,
    Pack2,
    Pack3,
    Voucher,
    Knight,
    King,
    Ram,
    Ram2nd,
    Book,
    Linear,
    DicePanic,
    Pororoca,
    Trinity
};

// One item of the exchange, in list order: its text, its cost in points, when
// it is listed, and what it gives.
struct ExchangeItem {
    const char* Text;
    std::int16_t Cost;
    bool (*Listed)(const ProgressRecord&);
    Exchange Gives;
};
inline constexpr int ExchangeItemCount = 14;
const std::array<ExchangeItem, ExchangeItemCount>& ExchangeItems();

// The items listed for this record, in list order.
std::vector<std::string> ExchangeList(const ProgressRecord& r);

// The window as the exchange opens: the prompt, the points, the items.
EventSelWindow PointExchangeWindow(const Game& g);

// Place 2 of the centre: the exchange, until the player leaves it with
// "やめる(&Q)"; each "交換(&C)" runs ExchangePoints.
void OpenPointExchange(Game& g);

// "交換(&C)" on list item `selected` (-1 none) of the open window, which
// shows the answer and the points after it. The list is built again after an
// exchange, so that a piece, a machine or the book once got is no longer
// offered; tickets at their limit are not exchanged.
void ExchangePoints(Game& g, EventSelWindow& window, int selected);

} // namespace kestrum
