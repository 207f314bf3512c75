// The document's own cost per move, outside the search: the legality test,
// the move applied with its notation, the move list, the history, the clock
// and the reaction to the search's statistics; against the bare board move
// it wraps. Figures are per half-move of one fixed game (items_per_second).
//
//   build/bin/document_bench
//
// Target: the document adds at most a few microseconds per move; a move the
// user makes waits for nothing but this and the redraw.

#include "engine/Board.h"
#include "engine/Search.h"
#include "game/Chess.h"
#include "game/Clock.h"
#include "game/GameCommands.h"
#include "game/LogView.h"
#include "game/Options.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int PLIES = 120;

// One game of the engine against itself at two plies, made once with the
// engine alone (no document, no messages), up to 120 plies.
const std::vector<DetailedMove>& Game()
{
    static const std::vector<DetailedMove> moves = [] {
        std::vector<DetailedMove> made;
        Board board;
        Search search;
        for (int ply = 0; ply < PLIES; ++ply) {
            SearchStatistics statistics;
            const Move move =
                search.FindBestMove(nullptr, board, TimeControl(TimeControlType::Ply, 2, 0), false, statistics,
                                    NullMove, false);
            // A promotion would ask its dialog: the game ends before one.
            if (move.IsNull() || move.Promotion() != Invalid)
                break;
            made.emplace_back(board, move);
            board.MakeMove(made.back());
        }
        return made;
    }();
    return moves;
}

// The document with a clock and a move list, as the main window gives it,
// and no window: messages and redraws cost nothing here.
struct Fixture {
    Fixture()
    {
        document = std::make_unique<Chess>();
        g_pClock = &clock;
        g_pLogView = &log;
        document->m_bAutoDelete = FALSE;
        for (int& flag : document->m_pOptions->m_flags)
            flag = 0;
        document->m_pOptions->m_primary = TimeControl(TimeControlType::Tournament, 40, 120);
    }
    ~Fixture()
    {
        document.reset();
        g_pClock = nullptr;
        g_pLogView = nullptr;
    }
    Clock clock;
    CLogView log;
    std::unique_ptr<Chess> document;
};

void BM_BareMakeMove(benchmark::State& state)
{
    const std::vector<DetailedMove>& moves = Game();
    for (auto _ : state) {
        Board board;
        for (const DetailedMove& move : moves)
            board.MakeMove(move);
        benchmark::DoNotOptimize(board);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(moves.size()));
}
BENCHMARK(BM_BareMakeMove);

// What the document does for each engine move once the search has chosen
// it: the legality test the board view asks for, then ApplyMove with the
// search's statistics (notation, move list, board, history, views, time
// control and clock, check test). A new game on each round.
void BM_DocumentApplyMove(benchmark::State& state)
{
    const std::vector<DetailedMove>& moves = Game();
    Fixture f;
    Chess& doc = *f.document;
    SearchStatistics statistics;
    for (auto _ : state) {
        doc.m_board.Reset();
        doc.ResetGame();
        for (const DetailedMove& move : moves) {
            if (!doc.IsLegalMove(doc.m_board, move.StartSquare(), move.DestSquare()))
                state.SkipWithError("illegal move in the fixed game");
            doc.m_queuedMove = MoveWithUndo(doc.m_board, move);
            doc.ApplyMove(doc.m_queuedMove, &statistics, TRUE);
        }
        benchmark::DoNotOptimize(doc.m_board);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(moves.size()));
}
BENCHMARK(BM_DocumentApplyMove);

// A move of two players at this computer, the whole handler: hint withdrawn,
// the move checked again, applied, announced, the game-end test and the move
// count.
void BM_DocumentUserMove(benchmark::State& state)
{
    const std::vector<DetailedMove>& moves = Game();
    Fixture f;
    Chess& doc = *f.document;
    doc.m_gameMode = GAME_MODE_TWO_PLAYERS;
    for (auto _ : state) {
        doc.m_board.Reset();
        doc.ResetGame();
        for (const DetailedMove& move : moves) {
            doc.m_queuedMove = MoveWithUndo(doc.m_board, move.StartSquare(), move.DestSquare(), move.Promotion());
            doc.OnUserMove();
        }
        benchmark::DoNotOptimize(doc.m_board);
    }
    if (f.log.GetCount() != static_cast<int>(moves.size()))
        state.SkipWithError("a move was refused");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(moves.size()));
}
BENCHMARK(BM_DocumentUserMove);

} // namespace

int main(int argc, char** argv)
{
    // The document reads and writes the game's settings: keep them away
    // from the user's own.
    char folder[] = "/tmp/chess-document-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("document_bench");
        return 1;
    }
    setenv("XDG_CONFIG_HOME", folder, 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
