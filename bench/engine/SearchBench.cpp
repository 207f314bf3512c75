// Search speed: fixed-depth searches with the full evaluation at every leaf,
// in tried moves (nodes) per second.

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/HeadlessSearchHost.h"
#include "engine/Search.h"
#include "engine/SearchStatistics.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

Board Read(const char* text)
{
    Board board;
    std::istringstream in(text);
    in >> board;
    return board;
}

void SearchToDepth(benchmark::State& state, const char* text, int depth)
{
    const Board board = Read(text);
    HeadlessSearchHost host;
    // The search host is a global pointer to a local object, so it is set before the first search
    // and must be cleared before this function returns.
    SetSearchHost(&host);
    for (auto _ : state) {
        // A new Search and new statistics for each iteration keep one run's results out of the
        // next; building them is timed too.
        Search search;
        SearchStatistics statistics;
        benchmark::DoNotOptimize(search.FindBestMove(nullptr, board, TimeControl(TimeControlType::Ply, depth, 0),
                                                     false, statistics, NullMove, false));
    }
    // The host outlives the iterations, so Pumps() is the total over all of them, and kIsRate
    // divides that total by the elapsed time. Resetting the host inside the loop would make the
    // rate too low.
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(host.Pumps()), benchmark::Counter::kIsRate);
    SetSearchHost(nullptr);
}

void BM_SearchStart(benchmark::State& state)
{
    SearchToDepth(state, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5);
}
BENCHMARK(BM_SearchStart)->Unit(benchmark::kMillisecond);

void BM_SearchMiddlegame(benchmark::State& state)
{
    SearchToDepth(state, "r2q1rk1/pp2bppp/2n1pn2/2pp4/3P1B2/2PBPN2/PP1N1PPP/R2QK2R w KQ - 0 1", 4);
}
BENCHMARK(BM_SearchMiddlegame)->Unit(benchmark::kMillisecond);

void BM_SearchEndgame(benchmark::State& state)
{
    SearchToDepth(state, "2r3k1/pp3pp1/4p2p/3p4/3P4/4PN1P/PP3PP1/2R3K1 w - - 0 1", 5);
}
BENCHMARK(BM_SearchEndgame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
