// Move generation with make/undo: perft counts with every move made and
// taken back, the leaves included. Figures are leaves (or moves) per second
// on one core.
//
//   build/bin/engine_bench                          all benchmarks
//   build/bin/engine_bench --benchmark_filter=Start6   the start position to depth 6
//
// Targets: at least 5 M leaves/s for the start position to depth 6
// (119,060,324 leaves), 10 M as the goal.

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/Movegen.h"
#include "engine/Perft.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

Board Read(const char* text)
{
    Board board;
    std::istringstream in(text);
    in >> board;
    if (in.fail()) {
        std::fprintf(stderr, "engine_bench: bad board text %s\n", text);
        std::exit(1);
    }
    return board;
}

void RunPerft(benchmark::State& state, const char* text, int depth, std::uint64_t expected)
{
    Board board = Read(text);
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        leaves = Perft(board, depth);
        benchmark::DoNotOptimize(leaves);
    }
    if (leaves != expected)
        state.SkipWithError("wrong leaf count");
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_PerftStart6(benchmark::State& state) { RunPerft(state, START, 6, 119060324); }
void BM_PerftStart5(benchmark::State& state) { RunPerft(state, START, 5, 4865609); }
void BM_PerftKiwipete4(benchmark::State& state) { RunPerft(state, KIWIPETE, 4, 4085603); }

// Generation alone, without making the moves.
void BM_GenerateKiwipete(benchmark::State& state)
{
    Board board = Read(KIWIPETE);
    Move moves[MAX_MOVES];
    std::int64_t total = 0;
    for (auto _ : state) {
        MoveGenerator generator(board, 0, NullMove);
        total += generator.GenerateMoves(moves, 0, 0);
        benchmark::DoNotOptimize(moves);
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}

// One make and undo of every generated move.
void BM_MakeUndoKiwipete(benchmark::State& state)
{
    Board board = Read(KIWIPETE);
    Move moves[MAX_MOVES];
    MoveGenerator generator(board, 0, NullMove);
    const int n = generator.GenerateMoves(moves, 0, 0);
    std::int64_t total = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const MoveWithUndo undo(board, moves[i]);
            board.MakeMove(undo);
            board.UndoMove(undo);
        }
        total += n;
        benchmark::ClobberMemory();
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_PerftStart6)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PerftStart5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateKiwipete);
BENCHMARK(BM_MakeUndoKiwipete);

BENCHMARK_MAIN();
