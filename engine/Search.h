#pragma once

#include "engine/Move.h"
#include "engine/Movegen.h"
#include "engine/PositionHistory.h"
#include "engine/SearchHost.h"
#include "engine/SearchLimits.h"
#include "engine/SearchStatistics.h"
#include "engine/TimeControl.h"

#include <cstdint>
#include <ctime>
#include <memory>

class Board;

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

    // Thinks about board (left unchanged) under timeControl and returns the
    // move to play, the null move when there is none. Fills statistics. A
    // background search thinks on the opponent's time. With reuse, a search
    // whose statistics counted a depth of 2 or more and whose best line
    // starts with previousMove continues from that depth minus 1. The timer
    // runs on window (the clock view's), id 2 + the search's slot. A search
    // refused a slot, or refused its timer, returns the null move and leaves
    // statistics as they were.
    Move FindBestMove(void* window, const Board& board, const TimeControl& timeControl, bool background,
                      SearchStatistics& statistics, const Move& previousMove, bool reuse);
    // Ranks the legal moves for hints with one shallow iteration: writes at
    // most max of them to moves, best first, and returns how many.
    int RankMoves(const Board& board, Move* moves, int max);
    // The search timer: finds its search by slot (id - 2), marks its time as
    // used up once the target has passed and ticks the clocks.
    static void TimeProc(void* window, unsigned message, std::uintptr_t id, std::uint32_t tick);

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
    // One node: negamax alpha-beta with a capture search beyond the horizon.
    // Stores the best move at line[ply] and the line under it; stop ends the
    // iteration. Values are from the side to move's point of view.
    int SearchNode(Board& board, int alpha, int beta, int ply, bool onLine, bool& stop, Move* line);
    // Makes one move of a node, searches it, takes it back and pumps one
    // message. NO_VALUE for an illegal move and for one whose search the
    // clock cut short.
    int TryMove(Board& board, const Move& move, int ply, int alpha, const int& beta, int movesSearched,
                bool onLine, bool extend, bool& stop, Move* line);
    // Whether a move is left out of the capture search.
    bool SkipCapture(const Board& board, int ply, int horizon, const Move& move, bool inCheck) const;
    // Third repetition, or material neither side can mate with.
    bool IsDraw(const Board& board) const;
    // Material plus the positional score for the side to move, with a small
    // random offset under "Randomize Moves".
    int Evaluate(const Board& board);
    // The node's move list into move_lists[ply]; returns its length.
    int GenerateMoves(Board& board, int ply, bool captureOnly);
    // Takes one message through the host; a request to close the program
    // aborts the search.
    void PumpMessage();

    // The search's own copy of the game's positions, with the current path on
    // top; taken at the start of each search.
    void CopyGameHistory();
    // Resets what every search starts from; shared by FindBestMove and
    // RankMoves.
    void BeginSearch();
    // The root search of one iteration with its aspiration window around
    // guess, re-searched once when the value falls outside it.
    int SearchRoot(Board& board, int guess, bool& stop);
    // After the search has unwound: a quit the pump took is posted again.
    void EndSearch();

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

    PositionHistory history;        // the game's positions, then the search path
    bool randomize = false;         // "Randomize Moves", read at the start
    bool quit_taken = false;        // the pump took a quit message...
    int quit_code = 0;              // ...with this exit code
};

// Search values.
constexpr int MATE_VALUE = 10000;   // mated at ply p scores -(MATE_VALUE - p)
constexpr int MATE_WINDOW = 9999;   // the highest bound a root re-search uses
constexpr int NO_VALUE = 11000;     // an illegal move, or one the clock cut short
constexpr int CAPTURE_PLIES = 4;    // capture search beyond a node's horizon
