#include "engine/Board.h"
#include "engine/PositionHistory.h"
#include "engine/San.h"
#include "tests/engine/TestBoards.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// A game in progress: the board and the history the document keeps of it.
struct Game {
    Board board;
    PositionHistory history;

    explicit Game(const char* text = testboards::START) : board(testboards::FromText(text)) {}

    // Plays moves given in notation; a move that does not read fails the test.
    void Play(std::initializer_list<const char*> moves)
    {
        for (const char* text : moves) {
            Move move = SanToMove(board, board.SideToMove(), text);
            ASSERT_FALSE(move.IsNull()) << text;
            DetailedMove detailed(board, move);
            board.MakeMove(detailed);
            history.Add(board, detailed);
        }
    }
    int Repetitions() const { return history.RepetitionCount(board); }
};

} // namespace

TEST(PositionHistory, KnightShufflesRepeatThePosition)
{
    Game game;
    EXPECT_EQ(game.Repetitions(), 0); // no records at all
    game.Play({"Nf3", "Nf6", "Ng1"});
    EXPECT_EQ(game.Repetitions(), 1);
    game.Play({"Ng8"});
    // The initial position again, but the starting position has no record.
    EXPECT_EQ(game.Repetitions(), 1);
    game.Play({"Nf3"});
    EXPECT_EQ(game.Repetitions(), 2);
    game.Play({"Nf6", "Ng1", "Ng8", "Nf3"});
    EXPECT_EQ(game.Repetitions(), 3);
    EXPECT_EQ(game.history.GetCount(), 9);
    EXPECT_EQ(game.history.GetMove(0), Move(testboards::Sq("g1"), testboards::Sq("f3"), Invalid));

    // Taking moves back takes their records (and bucket counts) with them.
    game.history.RemoveLast();
    EXPECT_EQ(game.history.GetCount(), 8);
    EXPECT_EQ(game.history.RepetitionCount(game.board), 2);
}

TEST(PositionHistory, DifferentCastlingRightsAreNotARepetition)
{
    // The kings walk out and back: the same squares, but no rights left.
    Game game;
    game.Play({"e4", "e5", "Ke2", "Ke7", "Ke1", "Ke8"});
    EXPECT_EQ(game.Repetitions(), 1);
    game.Play({"Ke2", "Ke7", "Ke1", "Ke8"});
    EXPECT_EQ(game.Repetitions(), 2);

    // Without rights to lose, the same walk repeats at once.
    Game noRights("4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1");
    noRights.Play({"Kd1", "Kd8", "Ke1", "Ke8"});
    EXPECT_EQ(noRights.Repetitions(), 1); // the start has no record
    noRights.Play({"Kd1", "Kd8", "Ke1", "Ke8"});
    EXPECT_EQ(noRights.Repetitions(), 2);
}

TEST(PositionHistory, AnIrreversibleMoveEndsTheScan)
{
    const Board p = testboards::FromText("4k3/8/8/8/8/8/4P3/R3K3 w - - 0 1");
    const Board q = testboards::FromText("4k3/8/8/8/8/8/4P3/1R2K3 w - - 0 1");
    const Square a1 = testboards::Sq("a1"), b1 = testboards::Sq("b1");
    const DetailedMove quiet(Move(a1, b1, Invalid), Piece(Rook, White), Piece(), SpecialKind::Normal);
    const DetailedMove capture(Move(a1, b1, Invalid), Piece(Rook, White), Piece(Knight, Black),
                               SpecialKind::Normal);
    const DetailedMove pawnMove(Move(a1, b1, Invalid), Piece(Pawn, White), Piece(), SpecialKind::Normal);
    const DetailedMove castling(Move(a1, b1, Invalid), Piece(King, White), Piece(), SpecialKind::KingSideCastle);

    // The record made by an irreversible move is itself still compared.
    for (const DetailedMove& stop : {capture, pawnMove, castling}) {
        PositionHistory history;
        history.Add(p, quiet);
        history.Add(q, quiet);
        history.Add(p, stop);
        EXPECT_EQ(history.RepetitionCount(p), 1);
        history.Add(q, quiet);
        history.Add(p, quiet);
        EXPECT_EQ(history.RepetitionCount(p), 2);
        EXPECT_EQ(history.RepetitionCount(q), 1);
    }

    PositionHistory history;
    history.Add(p, quiet);
    history.Add(q, quiet);
    history.Add(p, quiet);
    EXPECT_EQ(history.RepetitionCount(p), 2);
}

TEST(PositionHistory, RemoveLastOnAnEmptyHistoryChangesNothing)
{
    PositionHistory history;
    history.RemoveLast();
    EXPECT_EQ(history.GetCount(), 0);
    const Board board = testboards::FromText(testboards::START);
    history.Add(board, DetailedMove());
    history.RemoveLast();
    history.RemoveLast();
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_EQ(history.RepetitionCount(board), 0);
}
