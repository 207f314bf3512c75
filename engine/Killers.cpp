#include "engine/Killers.h"

#include "engine/SearchLimits.h"

namespace {
Move g_killers[MAX_PLY];
}

void ClearKillers()
{
    for (Move& m : g_killers)
        m = NullMove;
}

// The search never asks beyond its deepest ply; a ply outside the table
// has no killer.
void SetKiller(const Move& move, int ply)
{
    if (ply >= 0 && ply < MAX_PLY)
        g_killers[ply] = move;
}

Move GetKiller(int ply)
{
    return ply >= 0 && ply < MAX_PLY ? g_killers[ply] : NullMove;
}

void ShiftKillers()
{
    for (int i = 0; i + 1 < MAX_PLY; ++i)
        g_killers[i] = g_killers[i + 1];
}
