/*
 * Holds the constant card tables and answers lookups into them by number. Each lookup checks its
 * arguments first, because the arrays are indexed without a check of their own. A bad argument
 * gives 0 for a card or a price and the first deck for a ready-made deck, so callers get a defined
 * value rather than an error. The cells of the ready-made decks are put together by DeckList.
 */
#include "cards/card_pool.h"

namespace kestrum {

namespace {

// Yen by price rank 0..30.
constexpr std::array<std::int16_t, 31> PriceTable = {
    0,   20,  30,   40,   60,   80,   100,  130,  160,  200,  250,  300,  400,  500,  600, 700,
    800, 900, 1000, 1200, 1500, 2000, 2500, 3000, 3500, 4000, 5000, 6000, 7000, 8000, 9000};

// Uses the same ranks as PriceTable, and each amount is at most a quarter of the price at that
// rank: rank 15 costs 700 and brings 150.
constexpr std::array<std::int16_t, 31> BuyBackTable = {
    0,   5,   5,   10,  10,  15,  20,  25,  30,  35,  40,   50,   75,   100,  125, 150,
    175, 200, 225, 250, 300, 400, 500, 600, 700, 800, 1000, 1200, 1500, 1800, 2000};

// [set][class][slot]
using Pools = std::array<std::array<std::array<std::int16_t, CardPoolSlots>, CardPoolClasses>, CardPoolSets>;

// A number that fills several slots comes up more often when the slot is random: in set 5, class
// 2, card 44 has two of the ten slots. Sets 3 and 4 differ only in class 2.
constexpr Pools PoolTable = {{
    // 0 Departure
    {{{2, 3, 6, 7, 8, 10, 19, 22, 23, 24},
      {5, 9, 12, 13, 14, 15, 18, 26, 28, 29},
      {4, 11, 16, 17, 20, 21, 25, 27, 30, 31}}},
    // 1 Ex-Stream
    {{{34, 42, 47, 48, 49, 50, 54, 55, 56, 58},
      {35, 37, 39, 40, 43, 45, 46, 51, 57, 60},
      {33, 36, 38, 41, 44, 52, 53, 59, 61, 62}}},
    // 2 MYSTERiA
    {{{69, 70, 72, 74, 75, 77, 81, 87, 89, 91},
      {66, 68, 71, 76, 78, 80, 82, 83, 84, 85},
      {65, 67, 73, 79, 86, 88, 90, 92, 93, 94}}},
    // 3 second series
    {{{104, 107, 116, 118, 119, 120, 121, 122, 123, 125},
      {103, 105, 106, 109, 110, 113, 114, 124, 126, 131},
      {108, 111, 112, 115, 117, 127, 128, 129, 130, 132}}},
    // 4 second series with the later rare cards
    {{{104, 107, 116, 118, 119, 120, 121, 122, 123, 125},
      {103, 105, 106, 109, 110, 113, 114, 124, 126, 131},
      {133, 134, 135, 136, 137, 138, 140, 142, 143, 144}}},
    // 5 the tower's floor 21
    {{{11, 12, 13, 14, 15, 16, 40, 8, 8, 123},
      {11, 12, 13, 14, 15, 16, 9, 76, 124, 126},
      {8, 9, 44, 44, 123, 124, 126, 128, 4, 112}}},
    // 6 the tower's floor 22
    {{{49, 49, 7, 10, 50, 91, 125, 125, 116, 118},
      {85, 85, 113, 113, 46, 6, 60, 71, 109, 114},
      {17, 73, 90, 92, 93, 130, 25, 59, 127, 128}}},
    // 7 the tower's floor 23
    {{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {11, 12, 13, 14, 15, 16, 8, 113, 123, 80},
      {111, 115, 117, 129, 132, 133, 134, 138, 138, 140}}},
}};

// A deck list: `dice` ordinary dice at the front, then the other cards.
template <std::size_t N>
constexpr std::array<std::int16_t, 60> DeckList(int dice, const std::int16_t (&rest)[N]) {
    // Cells start at 0, so those after the last card stay empty. The dice and the other cards
    // together must not exceed 60, as the loops write without checking.
    std::array<std::int16_t, 60> cells{};
    int i = 0;
    for (; i < dice; ++i)
        cells[static_cast<std::size_t>(i)] = 1;
    for (std::size_t k = 0; k < N; ++k)
        cells[static_cast<std::size_t>(i++)] = rest[k];
    return cells;
}

// Each list is sized to go with the dice count given in PrebuiltDecks: 20 dice and these 10 cards
// make 30. Changing one means changing the other.
constexpr std::int16_t Deck0[] = {8, 8, 9, 6, 6, 7, 7, 10, 28, 13};
constexpr std::int16_t Deck1[] = {3, 3, 4, 5, 5, 8, 8, 8, 9, 9, 6, 6, 13, 16, 17, 10, 18, 23, 28};
constexpr std::int16_t Deck2[] = {2, 2, 11, 12, 12, 13, 13, 14, 14, 15, 16, 8, 10, 10, 18, 18, 25, 29};
constexpr std::int16_t Deck3[] = {2, 3, 3,  5,  5,  6,  6,  6,  7,  7,  8,  8,  8,
                                  9, 9, 10, 10, 12, 13, 14, 15, 18, 18, 19, 23, 24};
// These 41 cards and 19 dice fill all 60 cells, so there is no room for another.
constexpr std::int16_t Deck4[] = {2,  3,  3,  3,  4,  5,  5,  5,  6,  6,  6,  6,  7,  7,
                                  8,  8,  8,  8,  9,  9,  9,  10, 10, 11, 12, 13, 14, 15,
                                  16, 18, 18, 19, 20, 21, 23, 25, 24, 28, 29, 30, 31};

const std::array<PrebuiltDeck, PrebuiltDeckCount> PrebuiltDecks = {{
    {"旅立ちのデッキ", 0,
     "初心者に最適なバランスのとれたデッキ。\r\n「３出るぞう」は、あがりまであと３マスという時に使おう！",
     DeckList(20, Deck0)},
    {"Hi-Speedデッキ", 0,
     "たくさん進むことを目的として作られたデッキ。\r\n「６出ろ」と「特急」を組み合わせれば、一気に18マス進め"
     "るぞ！",
     DeckList(11, Deck1)},
    {"ジャストミートデッキ", 0,
     "狙ったマスに確実に止まりたい、というときにはコレ！\r\n"
     "あがり寸前には「サーチエンジン」で必要なカードを山札から引いてこよう。\r\n"
     "ちなみに「Ａ出る」魔法は「急行」とのコンボで「Ａ×２」進めるぞ。",
     DeckList(12, Deck2)},
    {"スタンダード４０", 1,
     "普通のサイコロと第１弾の●、◆だけで作った４０枚デッキ。\r\nもし★カードを持っていたら、入れ換えてみると面"
     "白いよ。",
     DeckList(14, Deck3)},
    {"スタンダード６０", 2,
     "普通のサイコロと第１弾のカードだけで作った６０枚デッキ。\r\n"
     "★カードも入っているけど、持ってなかったら他のカードと入れ換えよう。",
     DeckList(19, Deck4)},
}};

} // namespace

std::int16_t CardPool(int slot, int rarityClass, int set) {
    if (slot < 0 || slot >= CardPoolSlots || rarityClass < 0 || rarityClass >= CardPoolClasses || set < 0 ||
        set >= CardPoolSets)
        return 0;
    return PoolTable[set][rarityClass][slot];
}

std::int16_t CardPrice(int rank) {
    if (rank < 0 || rank > 60)
        return 0;
    // Ranks 31 to 60 cost the same as 1 to 30: rank 45 reads entry 15, which is 700. Rank 30
    // itself is not shifted and gives 9000.
    return PriceTable[rank > 30 ? rank - 30 : rank];
}

const PrebuiltDeck& PrebuiltDeckOf(int deck) {
    return PrebuiltDecks[deck >= 0 && deck < PrebuiltDeckCount ? static_cast<std::size_t>(deck) : 0];
}

// Takes ranks up to 30 only and does not fold higher ones as CardPrice does: rank 45 gives 0 here.
std::int16_t BuyBackPrice(int rank) {
    if (rank < 0 || rank > 30)
        return 0;
    return BuyBackTable[rank];
}

} // namespace kestrum
