#include "engine/Search.h"


namespace {
// The running searches by slot; a search takes slot num_searches when it
// starts and the count drops again when it ends, so slots are stacked.
Search* searches[MAX_SEARCHES] = {};
int num_searches = 0;
} // namespace

Search::Search()
    : made_moves(std::make_unique<DetailedMove[]>(MAX_PLY)),
      best_by_depth(std::make_unique<Move[]>(MAX_PLY + 1)), pv(std::make_unique<Move[]>(MAX_PLY + 1))
{
}

Search::~Search()
{
    // A search object is destroyed only when idle; never leave a dangling
    // entry in the table if it is not.
    if (index >= 0)
        GiveSlotBack();
}

Search* Search::GetSearch(int slot)
{
    return slot >= 0 && slot < num_searches ? searches[slot] : nullptr;
}

int Search::GetSearchCount() { return num_searches; }

bool Search::TakeSlot()
{
    if (num_searches >= MAX_SEARCHES || index >= 0)
        return false;
    index = num_searches++;
    searches[index] = this;
    return true;
}

void Search::GiveSlotBack()
{
    if (index < 0)
        return;
    // Searches nest, so they normally end last-in first-out; one that ends
    // out of turn (destroyed while a nested search still runs) leaves a hole
    // that is reclaimed once the searches above it have ended.
    searches[index] = nullptr;
    while (num_searches > 0 && searches[num_searches - 1] == nullptr)
        --num_searches;
    index = -1;
}

void Search::FreePlyArrays()
{
    for (int ply = 0; ply < MAX_PLY; ++ply) {
        undo[ply].reset();
        move_lists[ply].reset();
        lines[ply].reset();
    }
}
