/*
 * Sinks each entry forward by swaps across a shrinking gap, always moving both arrays together so
 * a score stays with its move.
 */
#include "engine/SortMoves.h"

#include "engine/Move.h"

#include <utility>

void SortMoves(Move* moves, int* scores, int n)
{
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < n; ++i) {
            int j = i - gap;
            while (j >= 0) {
                // Equal scores stop the walk, so a tie is never swapped here.
                if (scores[j] >= scores[j + gap])
                    break;
                std::swap(moves[j], moves[j + gap]);
                std::swap(scores[j], scores[j + gap]);
                if (j < gap)
                    break;
                j -= gap;
            }
        }
    }
}
