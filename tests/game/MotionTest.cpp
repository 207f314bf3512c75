// The depth mapping of the perspective board.

#include "game/Motion.h"

#include <gtest/gtest.h>

namespace {

TEST(Motion, DistanceGrowsWithTheSpeedAndEndsAtOne)
{
    CMotion motion;
    motion.Set(1.0, 3.0);
    EXPECT_DOUBLE_EQ(motion.GetMean(), 2.0);
    // The far half of the board takes three eighths of the picture's height.
    EXPECT_DOUBLE_EQ(motion.Distance(0.5), 0.375);
    EXPECT_DOUBLE_EQ(motion.Distance(0.0), 0.0);
    EXPECT_DOUBLE_EQ(motion.Distance(1.0), 1.0);
}

TEST(Motion, TimeIsTheInverseOfDistanceForEveryPairOfSpeeds)
{
    // The board's own scales, an even walk, a slowing one (a reversed skin)
    // and a steep one.
    const std::pair<double, double> speeds[] = {{0.5975, 1.0}, {1.0, 1.0}, {1.0, 0.6}, {0.1, 5.0}, {1.0, 3.0}};
    for (const auto& [start, end] : speeds) {
        CMotion motion;
        motion.Set(start, end);
        EXPECT_NEAR(motion.Distance(1.0), 1.0, 1e-12) << start << " " << end;
        for (int i = 0; i <= 64; ++i) {
            const double t = i / 64.0;
            EXPECT_NEAR(motion.Time(motion.Distance(t)), t, 1e-9) << start << " " << end << " t " << t;
        }
    }
}

TEST(Motion, PointsOutsideTheBoardMapOutsideZeroToOne)
{
    CMotion motion;
    motion.Set(0.5975, 1.0);
    EXPECT_LT(motion.Time(-0.01), 0.0);
    EXPECT_LT(motion.Time(-100.0), 0.0); // no root at all: still before the far edge
    EXPECT_GT(motion.Time(1.01), 1.0);
    CMotion slowing;
    slowing.Set(1.0, 0.6);
    EXPECT_GT(slowing.Time(100.0), 1.0);
}

} // namespace
