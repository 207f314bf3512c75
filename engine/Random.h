#pragma once

// The program's one random generator, with the classic 15-bit range that the
// book's weighted choice, the evaluation's random offset, the buttons' glow
// and the music choice are written for. It is a linear congruential
// generator (multiplier 214013, increment 2531011, bits 16..30 of the state),
// so a given seed always gives the same sequence; the state starts as seed 1.
// UI thread only, like everything that draws from it.
constexpr int RANDOM_MAX = 32767;

void SeedRandom(unsigned int seed);
int Random(); // 0 .. RANDOM_MAX
