#pragma once

#include "engine/Move.h"
#include "engine/Movegen.h"
#include "engine/SearchLimits.h"
#include "engine/SearchStatistics.h"
#include "engine/TimeControl.h"

#include <cstdint>
#include <ctime>
#include <memory>

// Searches that may run at once: a search can be started by a handler that
// runs inside another search's message pump, and the hint list runs its own.
constexpr int MAX_SEARCHES = 3;

// The engine's thinker: everything one search needs between its start and
// its end. Idle between searches; each search takes a slot in the table of
// running searches (through which the search timer finds it) and gives it
// back when it ends.
class Search {
public:
    Search();
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // Ends the running search as soon as it next looks at its flags; it then
    // returns the best move found so far with state Aborted. On an idle
    // search it has no lasting effect: the next search clears both flags.
    void Stop()
    {
        time_up = true;
        aborted = true;
    }

    std::time_t GetStartTime() const { return start_time; }
    // Any control other than a fixed depth is timed.
    bool IsTimed() const { return time_control.GetType() != TimeControlType::Ply; }
    bool IsBackground() const { return background; }
    void SetTimeUp(bool flag) { time_up = flag; }
    bool IsAborted() const { return aborted; }
    std::uint32_t GetTimeTarget() const { return time_target; }

    // The table of running searches, indexed by slot.
    static Search* GetSearch(int slot);
    static int GetSearchCount();

protected:
    // Takes the next free slot for this search. When all MAX_SEARCHES are
    // taken the search is refused: false, nothing changes, and the caller
    // returns without a move.
    bool TakeSlot();
    // Gives the slot back; the search must hold the last slot taken.
    void GiveSlotBack();

    // Frees what the per-ply arrays hold; they are rebuilt on first use by
    // the next search.
    void FreePlyArrays();

    std::uint32_t moves_generated = 0;
    int completed_depth = 0; // during an iteration: its depth - 1

    // The legal root moves in the order of the last root pass, with their
    // values from that pass.
    Move root_moves[MAX_MOVES];
    int root_scores[MAX_MOVES] = {};
    int root_count_kept = 0;      // moves kept by the last pass that tried every move
    int root_count = 0;           // moves recorded so far in the current pass
    bool root_moves_kept = false; // a pass has tried every move: order from root_moves

    std::unique_ptr<DetailedMove[]> made_moves; // MAX_PLY: the move being searched at each ply
    std::unique_ptr<Move[]> best_by_depth;      // MAX_PLY + 1, by iteration depth (entry 0 unused)
    int value_by_depth[MAX_PLY + 1] = {};
    std::unique_ptr<Move[]> pv; // MAX_PLY + 1: the expected line; entry 0 is the best move

    // Per ply, created by the first node of that ply that needs them.
    std::unique_ptr<MoveWithUndo> undo[MAX_PLY];
    std::unique_ptr<Move[]> move_lists[MAX_PLY]; // MAX_MOVES each
    std::unique_ptr<Move[]> lines[MAX_PLY];      // MAX_PLY + 1 each
    bool one_reply[MAX_PLY + 1] = {};

    int extension_count = 0;
    SearchState state = SearchState::Normal;
    bool aborted = false;
    bool background = false;
    bool time_up = false;
    std::uint32_t time_target = 0; // seconds this move may take
    int index = -1;                // slot in the table of running searches, -1 when idle
    void* window = nullptr;        // the window that carries the search's timer
    unsigned timer_id = 0;
    std::time_t start_time = 0;
    TimeControl time_control;
    std::uint32_t evaluations = 0;
    int iteration_depth = 0;
    int depth_reached = 0;
};
