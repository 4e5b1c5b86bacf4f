/*
 * Checks which parts of the play state a new stage starts afresh and which it keeps. Changed moves
 * every listed field off its initial value, ResetForStage runs, and the fields are then compared
 * with a default-constructed state or with a copy taken before the reset. The two field lists
 * drive all of this, so a new field has to be entered in one of them to be checked.
 */
#include <gtest/gtest.h>

#include "play/play_state.h"

namespace kestrum {
namespace {

// A value unlike the one given, of the same type.
std::int16_t Changed(std::int16_t v) {
    return static_cast<std::int16_t>(v + 7);
}
bool Changed(bool v) {
    // Needs its own overload: true plus 7 is 8, which converts back to true, and the change would
    // go unseen.
    return !v;
}
float Changed(float v) {
    return v * 3 + 1;
}
std::string Changed(const std::string& v) {
    return v + "x";
}
// Has to stand after the std::int16_t overload. That type has no namespace to search, so the call
// inside finds only what is declared above the template.
template <std::size_t N> std::array<std::int16_t, N> Changed(std::array<std::int16_t, N> v) {
    for (auto& x : v)
        x = Changed(x);
    return v;
}

// Everything the stage set-up starts afresh.
// clang-format off
#define KESTRUM_RESET_FIELDS(X)                                                                                 \
    X(Floor) X(MapBase) X(StartX) X(StartY) X(KomaX) X(KomaY) X(StepDX) X(StepDY) X(Backward) X(StepsLeft)     \
    X(MarkFloor) X(MarkX) X(MarkY) X(StepCount3) X(BoardPickMode) X(DeckPile) X(DeckTop) X(TrashPile)          \
    X(TrashTop) X(Hand) X(CardInUse) X(ContractTrash) X(TurnNo) X(SP) X(TurnEnding) X(MessageText)             \
    X(BlackLotusCount) X(DevilHandCount) X(DiceNum) X(DiceRate) X(DiceZorome) X(DiceCherry) X(DiceKind)         \
    X(DiceMin) X(DiceMax) X(DiceParity) X(DiceSeal) X(DicePlus) X(DiceCarry) X(DiceCard) X(DiceLeft)            \
    X(DiceLoaded) X(DiceCardSeal) X(DiceCardMax) X(SubDiceCard) X(SubDiceLeft) X(SubDiceLoaded)                 \
    X(SubDiceCardSeal) X(SubDiceCardMax) X(StageSeal) X(ShieldTurns) X(RerollChance) X(EnergyBurn)              \
    X(EnergySaver) X(ChargeUp) X(MagicSealTurns) X(NoSpGain) X(InPit) X(Confused) X(PitEscape)                  \
    X(PitEscapeNext) X(ReservedCard) X(CouponTurns) X(Consolation) X(PassPermit) X(Paranoia) X(LuckyStar)       \
    X(LuckyGod) X(DatTurns) X(TurnAroundAsk) X(RockTurns) X(Happy) X(HappyNext) X(Unhappy) X(UnhappyNext)       \
    X(Guts) X(MysteryDraw) X(Rest) X(ParanoiaMax) X(IcCardTurns) X(Elgiza)

// What carries over from the last stage: the stage chosen before the set-up,
// the values the game marks as not reset, and what only some stages set.
#define KESTRUM_KEPT_FIELDS(X)                                                                                  \
    X(StageNo) X(LastMove) X(MarkDX) X(MarkDY) X(RepeatFace) X(RollResult) X(ShieldKind) X(SweetsTurns)         \
    X(PlayDeckList) X(PlayDeckName) X(DungeonDeckMax) X(RecycleLeft)

// clang-format on

TEST(PlayState, ResetForStageStartsAfreshButKeepsWhatCarriesOver) {
    PlayState s;
#define KESTRUM_CHANGE(f) s.f = Changed(s.f);
    KESTRUM_RESET_FIELDS(KESTRUM_CHANGE)
    KESTRUM_KEPT_FIELDS(KESTRUM_CHANGE)
#undef KESTRUM_CHANGE
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 5; ++j)
            s.ShopSingles[i][j] = static_cast<std::int16_t>(10 * i + j + 1);
    // Taken after the changes and before the reset. The shop cells then hold 10 * i + j + 1, from
    // 1 to 75 with no two alike, so a cleared or moved column shows.
    const PlayState before = s;

    s.ResetForStage();

    const PlayState fresh;
// #f puts the field's name into the message, since the whole list expands on a single line.
#define KESTRUM_EXPECT_RESET(f) EXPECT_EQ(s.f, fresh.f) << #f;
    KESTRUM_RESET_FIELDS(KESTRUM_EXPECT_RESET)
#undef KESTRUM_EXPECT_RESET
#define KESTRUM_EXPECT_KEPT(f) EXPECT_EQ(s.f, before.f) << #f;
    KESTRUM_KEPT_FIELDS(KESTRUM_EXPECT_KEPT)
#undef KESTRUM_EXPECT_KEPT
    // The centre shop's column stays; the stage shops' columns are refilled.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s.ShopSingles[i][0], before.ShopSingles[i][0]) << i;
        for (int j = 1; j < 5; ++j)
            EXPECT_EQ(s.ShopSingles[i][j], 0) << i << "," << j;
    }
}

TEST(PlayState, StartsFromTheGamesInitialValues) {
    // The reset test compares against a default-constructed state and would pass with wrong
    // initial values, so the values themselves are fixed here. A top of -1 is an empty pile.
    const PlayState s;
    EXPECT_EQ(s.Floor, 1);
    EXPECT_EQ(s.MarkFloor, 1);
    EXPECT_EQ(s.TurnNo, 1);
    EXPECT_EQ(s.DeckTop, -1);
    EXPECT_EQ(s.TrashTop, -1);
    EXPECT_EQ(s.DiceNum, 1);
    EXPECT_EQ(s.DiceRate, 1.0f);
    EXPECT_EQ(s.DiceMin, 1);
    EXPECT_EQ(s.DiceMax, 6);
    EXPECT_EQ(s.DiceCardMax, 6);
    EXPECT_EQ(s.SubDiceCardMax, 6);
    for (std::int16_t seal : {s.DiceSeal, s.DiceCardSeal, s.SubDiceCardSeal, s.StageSeal})
        EXPECT_EQ(seal, -32767);
    EXPECT_EQ(s.DungeonDeckMax, 40);
}

} // namespace
} // namespace kestrum
