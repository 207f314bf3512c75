#pragma once

#include "engine/Board.h"
#include "engine/Evaluation.h"
#include "engine/HeadlessSearchHost.h"
#include "engine/PositionHistory.h"
#include "engine/San.h"
#include "engine/Search.h"
#include "engine/SearchStatistics.h"
#include "tests/engine/TestBoards.h"

#include <gtest/gtest.h>

#include <string>

// A search with a headless host installed: no window, a fake clock that
// moves one second every PUMPS_PER_SECOND tried moves, "Randomize Moves" off
// and a game history of the test's making.
class SearchFixture : public ::testing::Test {
protected:
    static constexpr int PUMPS_PER_SECOND = 1000;
    static constexpr std::time_t CLOCK_START = 1'000'000;

    void SetUp() override
    {
        host.UseFakeClock(CLOCK_START, PUMPS_PER_SECOND);
        host.SetPositionHistory(&gameHistory);
        SetSearchHost(&host);
    }
    void TearDown() override { SetSearchHost(nullptr); }

    Move Think(const Board& board, const TimeControl& control, Search& search)
    {
        return search.FindBestMove(nullptr, board, control, false, statistics, NullMove, false);
    }
    Move Think(const Board& board, const TimeControl& control) { return Think(board, control, search); }

    static std::string San(const Board& board, const Move& move)
    {
        char text[SAN_BUFFER_SIZE] = "";
        MoveToSan(board, move, text);
        return text;
    }
    static int StaticValue(const Board& board) { return MaterialScoreToMove(board) + PositionalScore(board); }

    // Plays SAN moves on board, recording each position in the game history
    // as the game does.
    void Play(Board& board, std::initializer_list<const char*> moves)
    {
        for (const char* text : moves) {
            const Move move = SanToMove(board, board.SideToMove(), text);
            ASSERT_FALSE(move.IsNull()) << text;
            const MoveWithUndo made(board, move);
            board.MakeMove(made);
            gameHistory.Add(board, made);
        }
    }

    // Records of `moves` full moves played before the position; each is a
    // pawn move, so no repetition reaches back past it.
    void AddPlayedMoves(int moves)
    {
        const Board start = testboards::FromText(testboards::START);
        const DetailedMove pawnMove(Move(Square(52), Square(44), Invalid), Piece(Pawn, White), Piece::EmptyPiece,
                                    SpecialKind::Normal);
        for (int i = 0; i < 2 * moves; ++i)
            gameHistory.Add(start, pawnMove);
    }

    HeadlessSearchHost host;
    PositionHistory gameHistory;
    Search search;
    SearchStatistics statistics;
};

inline TimeControl Plies(int n) { return TimeControl(TimeControlType::Ply, n, 0); }
