/*
 * Advances one shared state modulo 2^32; state 1 yields 41 first.
 */
#include "engine/Random.h"

namespace {
unsigned int g_state = 1;
}

void SeedRandom(unsigned int seed) { g_state = seed; }

int Random()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}
