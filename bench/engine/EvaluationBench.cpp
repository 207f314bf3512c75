// Speed of the evaluation, move ordering, notation and repetition test:
// the evaluation runs at every leaf of the search, ordering at every node.

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/Evaluation.h"
#include "engine/Killers.h"
#include "engine/MoveOrder.h"
#include "engine/Movegen.h"
#include "engine/PositionHistory.h"
#include "engine/San.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

const char* const MIDDLEGAME = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
const char* const ENDGAME = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";

Board Read(const char* text)
{
    Board board;
    std::istringstream in(text);
    in >> board;
    return board;
}

void BM_Evaluate(benchmark::State& state, const char* text)
{
    // Parsed once before the loop, so reading the text is not part of the timed work; the sum of
    // both scores goes to DoNotOptimize to keep the calls from being dropped as unused.
    const Board board = Read(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(MaterialScoreToMove(board) + PositionalScore(board));
}
BENCHMARK_CAPTURE(BM_Evaluate, middlegame, MIDDLEGAME);
BENCHMARK_CAPTURE(BM_Evaluate, endgame, ENDGAME);

void BM_OrderMoves(benchmark::State& state)
{
    Board board = Read(MIDDLEGAME);
    Move generated[MAX_MOVES];
    const int n = MoveGenerator(board, 0, NullMove).GenerateMoves(generated, 0, 0);
    const int ply = static_cast<int>(state.range(0));
    // Killers live outside the board and the move list, so they are emptied to keep earlier
    // searches or benchmarks from influencing this order.
    ClearKillers();
    Move moves[MAX_MOVES];
    for (auto _ : state) {
        // OrderMoves rearranges the list in place. Copying the generator's order back makes each
        // round sort the same input instead of an already ordered list; the copy is part of the
        // measured time.
        for (int i = 0; i < n; ++i)
            moves[i] = generated[i];
        OrderMoves(board, moves, n, ply);
        benchmark::DoNotOptimize(moves[0]);
    }
    // Counts moves, not calls, so the reported rate is n times the number of lists ordered per
    // second.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OrderMoves)->Arg(0)->Arg(3); // the root, an inner node

void BM_SanRoundTrip(benchmark::State& state)
{
    const Board board = Read(MIDDLEGAME);
    Move moves[MAX_MOVES];
    // The generator takes its own copy, which leaves the board that both conversions read const.
    Board work = board;
    const int n = MoveGenerator(work, 0, NullMove).GenerateMoves(moves, 0, 0);
    char text[SAN_BUFFER_SIZE];
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            MoveToSan(board, moves[i], text);
            benchmark::DoNotOptimize(SanToMove(board, board.SideToMove(), text));
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SanRoundTrip);

void BM_RepetitionCount(benchmark::State& state)
{
    // A long run of quiet moves, so the scan finds no irreversible move.
    Board board = Read("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    PositionHistory history;
    // Squares count from the top left of the board text, row by row: 56 is the white rook's corner
    // (7 * 8 + 0) and 4 is the black king's square in the first row.
    const Move out(Square(56), Square(57), Invalid), back(Square(57), Square(56), Invalid);
    const Move kingOut(Square(4), Square(3), Invalid), kingBack(Square(3), Square(4), Invalid);
    // Four plies bring both pieces home, so the starting placement comes back after each of the 25
    // rounds and the history ends 100 moves long.
    for (int i = 0; i < 25; ++i) {
        for (const Move& m : {out, kingOut, back, kingBack}) {
            // The detailed move is built while the piece still stands on its origin square;
            // history.Add then gets the board after the move.
            DetailedMove move(board, m);
            board.MakeMove(move);
            history.Add(board, move);
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(history.RepetitionCount(board));
}
BENCHMARK(BM_RepetitionCount);

} // namespace

BENCHMARK_MAIN();
