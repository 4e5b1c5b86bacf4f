/*
 * Turns percentage counts into strings of 100 letters and draws squares from them. InitRParts has
 * SetRParts expand each constant row into a string kept in g.RParts, so it has to run before
 * RandomizeMasu, which leaves a cell unchanged when its table is not built. RandomizeMasu picks
 * one letter and writes the square it stands for into the caller's cell. The calls share state
 * through the Game object: the tables, the random generator, and the rare card slot
 * ShopSingles[0][4], which links the draws of separate cells.
 */
#include "board/random_floors.h"

#include <algorithm>
#include <string>

#include "board/masu.h"
#include "cards/card_pool.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace {

// One table before expansion. The number is stored with the counts because the numbering has a
// gap: the row after 23 is 31, so a row's position is not its table number.
struct RPartsRow {
    int Table;
    // Index i belongs to the character '@' + i, so 0 is '@', 1 is 'A' and 25 is 'Y'. Reordering
    // the columns would silently change which squares are drawn.
    std::array<std::int16_t, RPartsLetters> Counts;
};

// Counts per letter @ A B C D E F G H I J K L M N O P Q R S T U V W X Y.
// Plain squares (@) fall from 50 on floor 1 of stage 16 to 10 from floor 14;
// gates (P) are never drawn; card squares (V) mark stage 20.
// clang-format off
constexpr RPartsRow RPartsRows[] = {
    {1, {{50,  6,  5,  3,  3,  3,  6,  3,  3,  0,  2,  2,  2,  2,  1,  0,  0,  3,  2,  3,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 1
    {2, {{45,  6,  6,  0,  4,  4,  5,  3,  4,  0,  3,  3,  3,  3,  1,  0,  0,  3,  3,  3,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 2
    {3, {{40,  6,  6,  0,  4,  4,  5,  4,  4,  0,  4,  4,  3,  4,  2,  0,  0,  3,  3,  3,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 3
    {4, {{37,  7,  6,  0,  4,  4,  5,  4,  4,  0,  4,  4,  4,  4,  2,  0,  0,  4,  3,  3,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 4
    {5, {{35,  7,  7,  0,  4,  4,  5,  4,  4,  0,  4,  4,  4,  4,  2,  0,  0,  4,  4,  3,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 5
    {6, {{30,  7,  7,  0,  4,  5,  5,  4,  4,  0,  5,  4,  5,  5,  2,  0,  0,  4,  4,  4,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 6
    {7, {{27,  7,  7,  0,  4,  5,  5,  5,  5,  0,  5,  5,  5,  5,  2,  0,  0,  4,  4,  4,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 7
    {8, {{24,  8,  8,  0,  4,  5,  5,  5,  5,  0,  5,  5,  5,  5,  3,  0,  0,  4,  4,  4,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 8
    {9, {{22,  8,  8,  0,  5,  5,  5,  5,  5,  0,  5,  5,  5,  5,  3,  0,  0,  4,  5,  4,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 9
    {10, {{20,  9,  9,  0,  5,  5,  5,  5,  5,  0,  5,  5,  5,  5,  3,  0,  0,  4,  5,  4,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 10
    {11, {{17,  9,  9,  0,  5,  6,  5,  5,  5,  2,  5,  5,  5,  5,  3,  0,  0,  4,  5,  4,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 11
    {12, {{15,  9,  9,  0,  5,  6,  5,  5,  5,  3,  5,  5,  5,  5,  3,  0,  0,  5,  5,  4,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 12
    {13, {{12,  9,  9,  0,  5,  6,  5,  5,  5,  3,  6,  5,  5,  6,  4,  0,  0,  5,  5,  4,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 13
    {14, {{10,  9,  9,  0,  5,  6,  5,  6,  6,  3,  6,  5,  5,  6,  4,  0,  0,  5,  5,  4,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 14
    {15, {{10,  9,  9,  0,  5,  6,  5,  6,  6,  3,  6,  5,  5,  6,  4,  0,  0,  4,  7,  3,  0,  1,  0,  0,  0,  0}}}, // stage 16, floor 15
    {16, {{10,  9,  9,  0,  5,  6,  5,  6,  6,  3,  6,  5,  5,  6,  5,  1,  0,  4,  4,  2,  2,  1,  0,  0,  0,  0}}}, // stage 16, floor 16
    {17, {{10,  9,  9,  0,  4,  6,  5,  5,  6,  4,  6,  5,  5,  6,  5,  1,  0,  4,  4,  2,  3,  1,  0,  0,  0,  0}}}, // stage 16, floor 17
    {18, {{10,  9,  9,  0,  4,  6,  5,  5,  5,  4,  6,  4,  5,  6,  6,  1,  0,  4,  4,  2,  4,  1,  0,  0,  0,  0}}}, // stage 16, floor 18
    {19, {{20, 15,  2,  0,  3,  5,  4,  4,  4,  3,  5,  3,  4,  5,  5,  1,  0,  7,  2,  4,  3,  1,  0,  0,  0,  0}}}, // stage 16, floor 19
    {20, {{10,  5, 10,  0,  4,  7,  4,  4,  4,  7,  4,  4,  4,  4,  7,  2,  0,  4,  6,  2,  7,  1,  0,  0,  0,  0}}}, // stage 16, floor 20
    {21, {{10,  7,  7,  0,  2,  8,  4,  4,  4,  8,  4,  5,  5,  5,  8,  5,  0,  3,  3,  4,  4,  0,  0,  0,  0,  0}}}, // stage 16, floor 21 (夢の間)
    {22, {{25,  5,  5,  1,  5,  5,  5,  5,  5,  0,  5,  4,  4,  5,  5,  0,  0,  5,  5,  5,  0,  1,  0,  0,  0,  0}}}, // RAM
    {23, {{ 5,  3,  7,  2,  2,  8,  4,  8,  6,  4,  8,  8,  8,  8,  3,  1,  0,  4,  6,  3,  1,  1,  0,  0,  0,  0}}}, // RAM 2nd
    {31, {{25,  2,  3,  2,  1,  1,  1,  1,  1,  1,  1,  1,  2,  1,  0,  0,  0,  1,  2,  1,  1,  0, 50,  0,  1,  1}}}, // stage 20, floor 1
    {32, {{30,  4,  4,  0,  2,  2,  3,  2,  2,  2,  2,  2,  2,  2,  0,  0,  0,  2,  3,  2,  2,  0, 30,  0,  1,  1}}}, // stage 20, floor 2
    {33, {{27,  5,  4,  0,  2,  2,  3,  2,  2,  2,  2,  2,  2,  2,  0,  0,  0,  3,  3,  3,  2,  0, 30,  0,  1,  1}}}, // stage 20, floor 3
    {34, {{24,  6,  4,  0,  2,  2,  3,  2,  2,  2,  2,  2,  3,  2,  0,  0,  0,  4,  3,  3,  2,  0, 30,  0,  1,  1}}}, // stage 20, floor 4
    {35, {{22,  6,  5,  0,  2,  2,  3,  2,  2,  2,  2,  2,  3,  2,  0,  0,  0,  4,  4,  3,  2,  0, 30,  0,  1,  1}}}, // stage 20, floor 5
    {36, {{20,  7,  6,  0,  3,  3,  3,  2,  2,  2,  2,  2,  3,  3,  0,  0,  0,  4,  4,  3,  2,  0, 25,  0,  2,  2}}}, // stage 20, floor 6
    {37, {{18,  7,  7,  0,  3,  3,  3,  3,  2,  2,  2,  2,  3,  3,  0,  0,  0,  4,  4,  3,  2,  0, 25,  0,  2,  2}}}, // stage 20, floor 7
    {38, {{16,  7,  7,  0,  3,  3,  3,  3,  3,  2,  2,  3,  3,  3,  0,  0,  0,  4,  4,  3,  2,  0, 25,  0,  2,  2}}}, // stage 20, floor 8
    {39, {{14,  7,  7,  0,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  0,  0,  0,  4,  4,  3,  2,  0, 25,  0,  2,  2}}}, // stage 20, floor 9
    {40, {{30,  7,  6,  0,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  0,  0,  0,  4,  4,  3,  2,  0, 10,  0,  2,  2}}}, // stage 20, floor 10
    {41, {{12,  8,  8,  0,  3,  3,  3,  1,  3,  3,  3,  3,  3,  3,  0,  0,  0,  3,  4,  3,  3,  0, 24,  1,  3,  3}}}, // stage 20, floor 11
    {42, {{10,  9,  9,  0,  3,  3,  3,  1,  3,  3,  3,  3,  3,  3,  0,  0,  0,  3,  4,  3,  3,  0, 24,  1,  3,  3}}}, // stage 20, floor 12
    {43, {{10,  9,  9,  0,  2,  3,  3,  1,  3,  3,  3,  3,  3,  3,  0,  0,  0,  3,  4,  3,  4,  0, 23,  2,  3,  3}}}, // stage 20, floor 13
    {44, {{10,  9,  9,  0,  2,  3,  3,  1,  3,  3,  3,  3,  3,  3,  0,  0,  0,  3,  4,  3,  4,  0, 23,  2,  3,  3}}}, // stage 20, floor 14
    {45, {{10,  9,  9,  0,  2,  3,  4,  1,  3,  3,  4,  4,  4,  4,  0,  0,  0,  3,  4,  3,  4,  0, 18,  2,  3,  3}}}, // stage 20, floor 15
    {46, {{10,  9,  9,  0,  2,  3,  4,  1,  3,  4,  4,  4,  4,  4,  0,  0,  0,  3,  4,  3,  4,  0, 18,  2,  2,  3}}}, // stage 20, floor 16
    {47, {{10,  9,  9,  0,  2,  3,  4,  1,  2,  4,  4,  4,  4,  4,  0,  0,  0,  3,  4,  3,  4,  0, 17,  3,  2,  4}}}, // stage 20, floor 17
    {48, {{10,  9,  9,  0,  2,  3,  4,  1,  2,  4,  4,  4,  4,  4,  0,  0,  0,  3,  4,  3,  4,  0, 17,  3,  2,  4}}}, // stage 20, floor 18
    {49, {{20, 15,  1,  0,  2,  4,  4,  1,  1,  3,  4,  3,  4,  5,  0,  0,  0,  7,  1,  4,  2,  0, 14,  1,  2,  2}}}, // stage 20, floor 19
    {50, {{10,  3, 10,  0,  2,  7,  4,  1,  1,  7,  4,  4,  4,  4,  0,  0,  0,  2,  6,  1,  9,  0, 12,  5,  2,  2}}}, // stage 20, floor 20
    {51, {{10,  5,  5,  0,  2,  6,  3,  3,  3,  6,  3,  3,  4,  3,  0,  0,  0,  3,  3,  3,  3,  0, 25,  5,  1,  1}}}, // stage 20, floor 21 (希望の間)
    {52, {{10,  5,  5,  0,  2,  6,  3,  3,  3,  6,  3,  3,  4,  3,  0,  0,  0,  3,  3,  3,  3,  0, 25,  5,  1,  1}}}, // stage 20, floor 22 (夢の間)
    {53, {{10,  5,  5,  0,  2,  6,  3,  3,  3,  6,  3,  3,  4,  3,  0,  0,  0,  3,  3,  3,  3,  0, 25,  5,  1,  1}}}, // stage 20, floor 23 (光の間)
};
// clang-format on

const std::array<std::int16_t, RPartsLetters> NoCounts{};

// Both ends are included, hence the + 1: for 1 to 6 the generator is asked for Below(6), and its
// 0..5 is shifted to 1..6. high must not be less than low.
int UniformIn(Game& g, int low, int high) {
    return low + g.Rng.Below(high - low + 1);
}

} // namespace

// Searches by table number and returns a reference to constant data, so nothing is copied. An
// unknown number gets all-zero counts instead of an error; SetRParts would refuse those, as they
// come to 0 letters.
const std::array<std::int16_t, RPartsLetters>& RPartsCounts(int t) {
    for (const RPartsRow& row : RPartsRows)
        if (row.Table == t)
            return row.Counts;
    return NoCounts;
}

// Writes a run of equal letters for each square. The string stays sorted, which is enough because
// the draw picks a random position: a letter that fills 6 of the 100 places comes up 6 times in
// 100.
bool SetRParts(Game& g, int t, const std::array<std::int16_t, RPartsLetters>& counts) {
    std::string letters;
    // A negative count is taken as 0, since converting it to std::size_t would ask append for a
    // huge run. Row 1 gives 50 '@' at positions 0..49, then 6 'A' at 50..55 and 5 'B' at 56..60.
    for (int i = 0; i < RPartsLetters; ++i)
        letters.append(static_cast<std::size_t>(std::max<int>(counts[i], 0)), static_cast<char>('@' + i));
    // The length must be exactly 100 because RandomizeMasu draws a position below 100. On failure
    // the string already stored for this table is left as it was.
    if (letters.size() != 100) {
        ShowMessage(g, "RParts エラー(" + SignedText(t) + "," +
                           SignedText(static_cast<long long>(letters.size())) + " )");
        g.GameMode = -1;
        return false;
    }
    // The number is checked only after the length, so counts that come to 100 for a number outside
    // 1..53 return true but are stored nowhere.
    if (t >= 1 && t <= RPartsTables)
        g.RParts[static_cast<std::size_t>(t)] = std::move(letters);
    return true;
}

// Stops at the first row that fails; the tables after it then stay empty, and RandomizeMasu leaves
// their cells alone.
bool InitRParts(Game& g) {
    // Clearing first keeps tables of an earlier run from surviving and leaves 24..30 empty, which
    // is how RandomizeMasu recognises them.
    for (auto& table : g.RParts)
        table.clear();
    for (const RPartsRow& row : RPartsRows)
        if (!SetRParts(g, row.Table, row.Counts))
            return false;
    return true;
}

// kind and value refer to one cell and are changed in place. Several squares set only kind; value
// then keeps what the cell had before the draw.
void RandomizeMasu(Game& g, int t, std::int16_t& kind, std::int16_t& value) {
    using namespace MasuKind;
    // Tested before anything is drawn, so a fixed cell uses up no random number.
    if (kind == None || kind == Start || kind == Goal || kind == Warp)
        return;
    if (t < 1 || t > RPartsTables)
        return;
    const std::string& table = g.RParts[static_cast<std::size_t>(t)];
    if (table.size() != 100)
        return; // tables 24..30 are not built
    // This draw decides the square. Some letters draw again for their value, so the random numbers
    // used per cell vary, and adding or removing a draw shifts the sequence for the cells that
    // follow.
    char letter = table[static_cast<std::size_t>(g.Rng.Below(100))];
    switch (letter) {
    case '@':
        kind = Plain;
        break;
    case 'A':
        kind = Forward;
        value = static_cast<std::int16_t>(UniformIn(g, 1, 6));
        break;
    case 'B':
        kind = Back;
        value = static_cast<std::int16_t>(UniformIn(g, 1, 6));
        break;
    case 'C':
        kind = ToStart;
        value = 10;
        break;
    case 'D':
        kind = Lucky;
        break;
    case 'E':
        kind = TrashDeck;
        value = static_cast<std::int16_t>(UniformIn(g, 1, 2));
        break;
    case 'F':
        kind = SpPlus;
        value = 2;
        break;
    case 'G':
        kind = SpMinus;
        value = g.Random() < 0.8 ? 1 : 0;
        break;
    case 'H':
        kind = Seal;
        break;
    case 'I':
        kind = Mine;
        break;
    case 'J':
        kind = Pitfall;
        break;
    case 'K':
        kind = Turntable;
        break;
    case 'L':
        kind = AboutFace;
        break;
    case 'M':
        kind = Caltrops;
        break;
    case 'N':
        kind = Treasure;
        break;
    case 'O':
        kind = BigTreasure;
        break;
    case 'P':
        kind = Gate;
        value = static_cast<std::int16_t>(UniformIn(g, 1, 5));
        break;
    case 'Q':
        kind = OneMore;
        break;
    case 'R':
        kind = Return;
        break;
    case 'S':
        kind = DashBoard;
        break;
    case 'T':
        kind = ParanoiaMasu;
        break;
    case 'U': {
        // A shop: the snack seller, or shop 4 with one rare card. Only one such
        // shop per board: while its card is there, every other shop sells snacks.
        kind = Shop;
        // A reference into the play state, so the assignment below marks the rare shop as taken
        // for cells drawn later. Nothing in this function resets it; it has to be 0 again before
        // another board can get such a shop.
        std::int16_t& rareCard = g.Play.ShopSingles[0][4];
        if (rareCard != 0 || g.Random() < 0.5) {
            value = 8;
        } else {
            value = 4;
            int slot = g.Rng.Below(CardPoolSlots);
            std::int16_t progress = g.Prog.Progress[ProgressSlot::PackRelease];
            // The choice of sets widens with progress: 0 allows set 0 only, 1 and 2 allow sets 0
            // and 1, and from 3 on sets 0 to 2 are possible. With progress 2, set 1 and slot 3,
            // CardPool(3, 2, 1) gives card 41.
            int set = progress == 0 ? 0 : progress <= 2 ? g.Rng.Below(2) : g.Rng.Below(3);
            // The card must not be 0, as 0 means that no such shop exists yet. Slot and set are in
            // range and these pools hold no 0, so the failure value of CardPool cannot come back.
            rareCard = CardPool(slot, 2, set);
        }
        break;
    }
    case 'V':
        kind = CardGet;
        break;
    case 'W':
        kind = NiceCardGet;
        break;
    case 'X':
        kind = HappyMasu;
        break;
    case 'Y':
        kind = UnhappyMasu;
        break;
    default:
        break;
    }
}

} // namespace kestrum
