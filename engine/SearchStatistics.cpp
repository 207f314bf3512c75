/*
 * Resets every field of a search report; the constructor relies on this for initial values.
 */
#include "engine/SearchStatistics.h"

void SearchStatistics::Clear()
{
    state = SearchState::Normal;
    value = 0;
    for (Move& m : best_line)
        m = NullMove;
    elapsed = 0;
    depth = 0;
    depth_reached = 0;
    moves_generated = 0;
    evaluations = 0;
}
