// The game's generator: what a seed draws, and its state as text.
#include "shell/random.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

double DrawOf(std::mt19937_64& e) {
    return static_cast<double>(e() >> 11) * 0x1.0p-53;
}

// A seed takes effect at the first draw; until then the state given out is
// already that of the seeded generator, and a seed given again starts afresh.
TEST(RandomSourceTest, ASeedDrawsAsTheEngineSeededWithIt) {
    RandomSource seeded, copy;
    seeded.Seed(99);
    std::mt19937_64 engine(99);
    ASSERT_TRUE(copy.SetState(seeded.State()));
    for (int i = 0; i < 5; ++i) {
        const double expected = DrawOf(engine);
        EXPECT_EQ(seeded.Next(), expected) << i;
        EXPECT_EQ(copy.Next(), expected) << i;
    }
    EXPECT_EQ(seeded.State(), copy.State());
    seeded.Seed(7);
    std::mt19937_64 again(7);
    EXPECT_EQ(seeded.Below(1000), static_cast<int>(DrawOf(again) * 1000));
    ASSERT_TRUE(copy.SetState(seeded.State()));
    EXPECT_EQ(copy.Next(), DrawOf(again)) << "the state after the draw";
}

} // namespace
} // namespace kestrum
