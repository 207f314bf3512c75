/*
 * Checks that reseeding restarts the random sequence, that seed 1 gives fixed first values, and
 * that results stay within 0 to RANDOM_MAX.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

TEST(Random, SeededSequenceRepeatsAndStaysInRange)
{
    SeedRandom(1);
    // The first values of this generator for seed 1.
    EXPECT_EQ(Random(), 41);
    EXPECT_EQ(Random(), 18467);
    EXPECT_EQ(Random(), 6334);
    SeedRandom(12345);
    int first[100];
    for (int& v : first) v = Random();
    SeedRandom(12345);
    for (int v : first) EXPECT_EQ(Random(), v);
    // The assertions inside stop at the first value out of range.
    for (int i = 0; i < 100000; ++i) {
        int r = Random();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RANDOM_MAX);
    }
}
