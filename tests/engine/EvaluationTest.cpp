#include "engine/Board.h"
#include "engine/Evaluation.h"
#include "engine/EvaluationTables.h"
#include "engine/Movegen.h"
#include "engine/Numbers.h"
#include "engine/Search.h"
#include "tests/engine/TestBoards.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testboards::FromText;
using testboards::Sq;

namespace {

const char* const PERFT_POSITIONS[] = {
    testboards::START,
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
};

int Evaluate(const Board& board) { return MaterialScoreToMove(board) + PositionalScore(board); }

// The same position with the board turned over and the colours exchanged:
// every term must come out the same for the side to move.
Board Flip(const Board& board)
{
    Board flipped;
    flipped.MakeEmpty();
    for (int s = 0; s < 64; ++s) {
        Piece p = board[Square(s)];
        if (!p.IsEmpty())
            flipped[Square(s ^ 56)] = Piece(p.Type(), OppositeColor(p.Color()));
    }
    flipped.SetSideToMove(board.OppositeSide());
    for (Color c : {Black, White}) {
        flipped.SetCastleStatus(OppositeColor(c), board.CastleStatus(c));
        Square ep = board.EnPassantSquare(c);
        flipped.SetEnPassantSquare(OppositeColor(c), ep.OnBoard() ? Square(ep.Index() ^ 56) : Square::Invalid);
    }
    flipped.RebuildDerived();
    return flipped;
}

// Calls visit on the legal positions up to `plies` below board.
void ForEachPosition(Board& board, int plies, const std::function<void(const Board&)>& visit)
{
    visit(board);
    if (plies == 0)
        return;
    Move moves[MAX_MOVES];
    int n = MoveGenerator(board, 0, NullMove).GenerateMoves(moves, 0, 0);
    for (int i = 0; i < n; ++i) {
        MoveWithUndo undo(board, moves[i]);
        board.MakeMove(undo);
        Color mover = board.OppositeSide();
        if (board.AttackerCount(board.KingSquare(mover), board.SideToMove()) == 0)
            ForEachPosition(board, plies - 1, visit);
        board.UndoMove(undo);
    }
}

// Scores a single term with the endgame flag set as given.
int Term(int (*term)(const Board&, Color), const char* text, Color c, bool endgame)
{
    Board board = FromText(text);
    g_evaluation.endgame = endgame;
    return term(board, c);
}

} // namespace

TEST(Evaluation, InitialPositionIsLevelForEitherSide)
{
    for (const char* text : {testboards::START, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"}) {
        Board board = FromText(text);
        EXPECT_EQ(MaterialScoreToMove(board), 0) << text;
        EXPECT_EQ(PositionalScore(board), 0) << text;
        EXPECT_FALSE(g_evaluation.endgame);
        EXPECT_EQ(g_evaluation.en_prise_count, 0);
        EXPECT_FALSE(g_evaluation.trapped);
    }
}

TEST(Evaluation, ScoresAreFromTheSideToMove)
{
    // The initial position with only the castling statuses changed: White
    // has castled (+9), Black has lost its rights (-12).
    for (Color toMove : {White, Black}) {
        Board board = FromText(testboards::START);
        board.SetCastleStatus(White, CastledKingSide);
        board.SetCastleStatus(Black, CannotCastle);
        board.SetSideToMove(toMove);
        board.RebuildDerived();
        EXPECT_EQ(PositionalScore(board), toMove == White ? 21 : -21);
    }
    // Two pawns up for White.
    EXPECT_EQ(MaterialScoreToMove(FromText("4k3/8/8/8/8/8/PP6/4K3 w - - 0 1")), 128);
    EXPECT_EQ(MaterialScoreToMove(FromText("4k3/8/8/8/8/8/PP6/4K3 b - - 0 1")), -128);
}

TEST(Evaluation, MaterialRewardsTradingDownOnlyBeyondTwoPawns)
{
    struct Case {
        const char* board;
        int white; // MaterialScore for White; Black's is its negative
    } cases[] = {
        {"4k3/8/8/8/8/8/PP6/4K3 w - - 0 1", 128}, // a lead of 128 stays as it is
        // 148 ahead with 4532 on the board: + (10240 - 4532) >> 6 = 89.
        {"4k3/8/8/8/8/3n4/PP6/4K2B w - - 0 1", 148 + 89},
        {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", 576 + ((10240 - 4576) >> 6)},
        // Promotions push the total to 10608: no trade-down term at all,
        // rather than a wrapped-around one.
        {"rnbqkbnr/pppppppp/8/8/8/QQQ5/PPPPP3/RNBQKBNR w KQkq - 0 1", 1536},
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        EXPECT_EQ(MaterialScore(board, White), c.white) << c.board;
        EXPECT_EQ(MaterialScore(board, Black), -c.white) << c.board;
    }
}

TEST(Evaluation, EndgameAndWinningMaterial)
{
    struct Case {
        const char* board;
        bool endgameForWhite;
        bool whiteWinsWhenNotEndgame; // HasWinningMaterial(White), endgame flag clear
        bool whiteWinsInEndgame;      // the same with the flag set
    } cases[] = {
        {"4k3/pp2q3/8/8/8/8/8/Q3K3 w - - 0 1", true, false, false},  // K+Q vs K+Q+2P: endgame
        {"4k3/4q3/8/8/8/8/PPP5/Q3K3 w - - 0 1", false, false, false},
        {"4k3/pppq4/8/8/8/8/8/Q3K3 w - - 0 1", false, false, false}, // the opponent has 3 pawns too many
        {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", true, true, true},        // 576 ahead, 4576 in all
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", true, true, false},       // only 320 ahead
        {"4k3/8/8/8/8/8/8/RR1QKR2 w - - 0 1", false, true, false}, // 5536 in all
        {"3rkr2/8/8/8/8/8/8/RR1QKR2 w - - 0 1", false, false, false}, // 896 ahead, 6176 in all
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        EXPECT_EQ(IsEndgame(board, White), c.endgameForWhite) << c.board;
        g_evaluation.endgame = false;
        EXPECT_EQ(HasWinningMaterial(board, White), c.whiteWinsWhenNotEndgame) << c.board;
        g_evaluation.endgame = true;
        EXPECT_EQ(HasWinningMaterial(board, White), c.whiteWinsInEndgame) << c.board;
    }
}

TEST(Evaluation, KingAndPawnAgainstKingRewardsAPawnThatRunsThrough)
{
    // White: king c1, pawn b5, to move. A king on h4 cannot catch the pawn;
    // one on d4 can, and then the own king's distance to the pawn counts.
    Board outside = FromText("8/8/8/1P6/7k/8/8/2K5 w - - 0 1");
    PositionalScore(outside);
    ASSERT_TRUE(g_evaluation.endgame);
    EXPECT_EQ(PieceScore(outside, White), 450);

    Board inside = FromText("8/8/8/1P6/3k4/8/8/2K5 w - - 0 1");
    PositionalScore(inside);
    // Not ahead of the pawn: - bonus(5) / 2, then 10 - 8 * distance(c1, b5).
    EXPECT_EQ(PieceScore(inside, White), -25 / 2 + 10 - 8 * 5);

    // The own king ahead of the pawn on a neighbouring file, the pawn short
    // of rank 6, the king on its file: 32 + 32 + 10 - 8 * 1.
    Board escorted = FromText("8/8/7k/1K6/1P6/8/8/8 w - - 0 1");
    PositionalScore(escorted);
    EXPECT_EQ(PieceScore(escorted, White), 32 + 32 + 10 - 8);

    // With the other side to move the pawn needs one rank more.
    Board blackToMove = FromText("8/8/8/1P6/4k3/8/8/2K5 b - - 0 1");
    PositionalScore(blackToMove);
    EXPECT_EQ(PieceScore(blackToMove, White), -25 / 2 + 10 - 8 * 5);
    Board whiteToMove = FromText("8/8/8/1P6/4k3/8/8/2K5 w - - 0 1");
    PositionalScore(whiteToMove);
    EXPECT_EQ(PieceScore(whiteToMove, White), 450);
}

TEST(Evaluation, KingsInOppositionInTheEndgame)
{
    // Bare kings and a pawn far away: Black's king faces White's with White
    // to move, so Black holds the opposition.
    Board board = FromText("8/8/4k3/8/4K3/8/P7/8 w - - 0 1");
    PositionalScore(board);
    ASSERT_TRUE(g_evaluation.endgame);
    // Black: table e6 = 7, rank 3 from Black's side is not above 4, no pawn
    // beside the king; + 12 for the opposition.
    EXPECT_EQ(PieceScore(board, Black), 7 + 12);
}

TEST(Evaluation, CentreLinesOfBishopsAndRooks)
{
    struct Case {
        const char* board;
        int placement; // White's PlacementScore, not endgame
    } cases[] = {
        // A bishop on a centre square counts whatever surrounds it.
        {"7k/8/8/2p1p3/3B4/2p1p3/8/RR4K1 w - - 0 1", 2},
        {"7k/8/8/3p1p2/4B3/3p1p2/8/RR4K1 w - - 0 1", 2},
        {"7k/8/2p1p3/3B4/2p1p3/8/8/RR4K1 w - - 0 1", 2},
        {"7k/8/3p1p2/4B3/3p1p2/8/8/RR4K1 w - - 0 1", 2},
        // b3 aims at d5 through c4.
        {"7k/8/8/8/8/1B6/8/RR4K1 w - - 0 1", 2},
        {"7k/8/8/8/2p5/1B6/8/RR4K1 w - - 0 1", 0},
        {"7k/8/8/3p4/8/1B6/8/RR4K1 w - - 0 1", 2}, // the target itself may be occupied
        // A rook on d1 aims up the file at d4; on a5 along the rank at d5.
        {"7k/8/8/8/8/8/8/RR1R2K1 w - - 0 1", 2},
        {"7k/8/8/8/8/8/3p4/RR1R2K1 w - - 0 1", 0},
        {"7k/8/8/R7/8/8/8/1R4K1 w - - 0 1", 2},
        // A queen counts both lines: from d1 the file, no diagonal.
        {"7k/8/8/8/8/8/8/RR1Q2K1 w - - 0 1", 2},
        {"7k/8/8/8/8/8/8/RRQ3K1 w - - 0 1", 0},
        {"7k/8/8/8/8/8/8/RR3QK1 w - - 0 1", 0},
        {"7k/8/8/8/8/1Q6/8/RR4K1 w - - 0 1", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Term(PlacementScore, c.board, White, false), c.placement) << c.board;
}

TEST(Evaluation, RookFileTerms)
{
    struct Case {
        const char* board;
        int pieces; // White's PieceScore, not endgame
    } cases[] = {
        // Two rooks on the pawnless c-file: 2 + 2 + 3 each.
        {"7k/8/8/8/8/2R5/2R5/6K1 w - - 0 1", 2 * 7},
        // An own pawn on the file: 0 + 2 + 3 each; an enemy pawn: 2 + 0.
        {"7k/2P5/8/8/8/2R5/2R5/6K1 w - - 0 1", 2 * 5},
        {"7k/2p5/8/8/8/2R5/2R5/6K1 w - - 0 1", 2 * 2},
        // A single rook on the seventh rank of an open file: 5 + 2 + 2.
        {"7k/2R5/8/8/8/8/8/6K1 w - - 0 1", 9},
        // A rook at home with little room beside it: -1, and +2 for the
        // file without an enemy pawn; the bishop at home: -6, and 2 * (5 / 3)
        // for the five free squares of its diagonal.
        {"7k/8/8/8/8/8/PP6/R1B3K1 w - - 0 1", (-1 + 2) + (-6 + 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Term(PieceScore, c.board, White, false), c.pieces) << c.board;
}

TEST(Evaluation, CastlingValues)
{
    struct Case {
        const char* board;
        CastlingStatus white;
        int score;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", CanCastleBoth, -2},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", KingSideOnly, -4},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", QueenSideOnly, -6},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", CastledKingSide, 9},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", CastledQueenSide, 6},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", CannotCastle, -12},
        // Attacked squares on the king's way cost 3 per side.
        {"r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq - 0 1", CanCastleBoth, -5},
        {"r3k2r/8/8/8/8/8/2r2r2/R3K2R w KQkq - 0 1", CanCastleBoth, -8},
        {"r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq - 0 1", KingSideOnly, -7},
        {"r3k2r/8/8/8/8/8/3r4/R3K2R w KQkq - 0 1", QueenSideOnly, -9},
        {"r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq - 0 1", QueenSideOnly, -6},
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        board.SetCastleStatus(White, c.white);
        board.RebuildDerived();
        EXPECT_EQ(CastlingScore(board, White), c.score) << c.board << " status " << c.white;
    }
}

TEST(Evaluation, PawnStructure)
{
    struct Case {
        const char* board;
        int white; // White's PawnStructureScore, not endgame
    } cases[] = {
        // A lone d-pawn: isolated (-8) and passed (+17 on rank 4).
        {"6k1/8/8/8/3P4/8/8/6K1 w - - 0 1", -8 + 17},
        // An enemy piece in its way: a third of the bonus, twice that right in front.
        {"6k1/8/3r4/8/3P4/8/8/6K1 w - - 0 1", -8 + 17 - 5},
        {"6k1/8/8/3r4/3P4/8/8/6K1 w - - 0 1", -8 + 17 - 10},
        // A rook behind it.
        {"6k1/8/8/8/3P4/8/8/3R2K1 w - - 0 1", -8 + 17 + 3},
        // Doubled and isolated: -8 + 17 and -8 + 13, and -18 for the file.
        {"6k1/8/8/8/3P4/3P4/8/6K1 w - - 0 1", -8 + 17 - 8 + 13 - 18},
        // Side by side on rank 4, unsupported: (-1 + 17 + 4) + (-1 + 17).
        {"6k1/8/8/8/3PP3/8/8/6K1 w - - 0 1", 20 + 16},
        // d3 lags behind e4: backward (-6), unsupported (-1), passed (+13);
        // e4 is supported by d3 and passed (+17).
        {"6k1/8/8/8/4P3/3P4/8/6K1 w - - 0 1", -6 - 1 + 13 + 17},
        // An enemy pawn on a neighbouring file ahead: not passed.
        {"6k1/8/4p3/8/3P4/8/8/6K1 w - - 0 1", -8},
        // On the seventh rank: +4, and the bonus of rank 7 minus 3 on the a-file.
        {"6k1/P7/8/8/8/8/8/6K1 w - - 0 1", 4 - 6 + 73 - 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Term(PawnStructureScore, c.board, White, false), c.white) << c.board;

    // In the endgame a passed pawn also counts the enemy king's distance,
    // and -7 when that king stands ahead of it: g8 is 3 + 4 = 7 from d4.
    EXPECT_EQ(Term(PawnStructureScore, "6k1/8/8/8/3P4/8/8/6K1 w - - 0 1", White, true), -8 + 17 + 14 - 7);
}

TEST(Evaluation, KingSafety)
{
    struct Case {
        const char* board;
        int white; // White's KingSafetyScore, not endgame
    } cases[] = {
        // Off the far rank -3; a full pawn shield +2 per file.
        {"r5k1/8/8/8/8/8/5PPP/6K1 w - - 0 1", -3 + 6},
        // No pawn on the h-file at all: -1 for it.
        {"6k1/8/8/8/8/8/5PP1/6K1 w - - 0 1", -3 + 4 - 1},
        // A rook on the h-file attacks h1 and h2 and stands next to the king's file.
        {"6kr/8/8/8/8/8/5PP1/6K1 w - - 0 1", -3 + 4 - 1 - 6 - 2},
        // In check from g8, which also covers g2.
        {"6r1/7k/8/8/8/8/5P1P/6K1 w - - 0 1", -5 - 3 - 3 + 2 - 1 + 2 - 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Term(KingSafetyScore, c.board, White, false), c.white) << c.board;
}

TEST(Evaluation, PiecesEnPriseAndTrapped)
{
    struct Case {
        const char* board;
        int score;
        int enPrise;
        bool trapped;
    } cases[] = {
        // A knight attacked by a pawn, with somewhere safe to go.
        {"4k3/8/8/4p3/3N4/8/8/4K3 w - - 0 1", -6, 1, false},
        // A knight in the corner whose two squares are both covered by pawns
        // (the knight itself defends the squares it could go to, so only a
        // pawn makes them unsafe).
        {"4k3/8/8/8/2p5/1p6/1p6/N3K3 w - - 0 1", -6 - 6, 1, true},
        // ... and a bishop after it in the piece list, also attacked by a pawn.
        {"4k3/8/8/8/2p5/1p6/1p6/N1B1K3 w - - 0 1", -6 - 6 - 10 - 6, 2, true},
        // Defended, and attacked only by something worth more: safe.
        {"4k3/8/8/3r4/8/3N4/2P5/4K3 w - - 0 1", 0, 0, false},
        // An undefended knight with somewhere to go, and a pinned one, which
        // is trapped without looking further.
        {"4k3/8/8/1b6/8/3N4/8/6K1 w - - 0 1", -6, 1, false},
        {"4k3/8/8/8/1b6/2N5/8/4K3 w - - 0 1", -6 - 6, 1, true},
        // Pawns are never en prise.
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", 0, 0, false},
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        EXPECT_EQ(ThreatScore(board, White), c.score) << c.board;
        EXPECT_EQ(g_evaluation.en_prise_count, c.enPrise) << c.board;
        EXPECT_EQ(g_evaluation.trapped, c.trapped) << c.board;
    }
}

TEST(Evaluation, CentreLineTablesLeadToTheirTargets)
{
    for (const auto& [target, step] : {std::pair{StraightCentreTarget, StraightCentreStep},
                                       std::pair{DiagonalCentreTarget, DiagonalCentreStep}}) {
        for (int s = 0; s < 64; ++s) {
            if (target[s] == NO_TARGET) {
                EXPECT_EQ(step[s], 0) << s;
                continue;
            }
            if (step[s] == 0)
                continue;
            int n = s;
            int steps = 0;
            while (n != target[s] && steps < 8) {
                n += step[s];
                ASSERT_GE(n, 0);
                ASSERT_LT(n, 64);
                EXPECT_LE(Abs(Square(n).File() - Square(n - step[s]).File()), 1) << s;
                ++steps;
            }
            EXPECT_EQ(n, target[s]) << "square " << s;
        }
    }
}

TEST(Evaluation, TurningTheBoardOverChangesNothing)
{
    // The positional terms that look at "the first" or "the last" piece in
    // piece-list order depend on slot order, which turning the board over
    // changes; positions where that can matter (two queens of a side, two
    // pieces of the side to move en prise) are left out.
    int compared = 0;
    for (const char* text : PERFT_POSITIONS) {
        Board board = FromText(text);
        ForEachPosition(board, 2, [&](const Board& position) {
            for (Color c : {Black, White})
                if (position.GetMaterial(c).Count(Queen) > 1)
                    return;
            int score = PositionalScore(position);
            if (g_evaluation.en_prise_count > 1)
                return;
            Board flipped = Flip(position);
            int flippedScore = PositionalScore(flipped);
            if (g_evaluation.en_prise_count > 1)
                return;
            ++compared;
            EXPECT_EQ(score, flippedScore) << testboards::ToText(position) << " / " << testboards::ToText(flipped);
            EXPECT_EQ(MaterialScoreToMove(position), MaterialScoreToMove(flipped));
        });
    }
    EXPECT_GT(compared, 36);
}

TEST(Evaluation, EvaluatesPositionsOfTheSearchTreesWithoutFault)
{
    // Walks every position of the trees under the perft positions: under the
    // sanitisers this shows that no term reads outside its tables. Each score
    // stays clear of the mate values, and depends on the position alone:
    // evaluated again in the reverse order, after other positions have left
    // their traces in the evaluation's state, every position scores the same.
    std::vector<Board> positions;
    std::vector<int> scores;
    for (const char* text : PERFT_POSITIONS) {
        Board board = FromText(text);
        ForEachPosition(board, 2, [&](const Board& position) {
            positions.push_back(position);
            scores.push_back(Evaluate(position));
        });
    }
    ASSERT_GT(positions.size(), 1000u);
    int nonZero = 0;
    for (std::size_t i = positions.size(); i-- > 0;) {
        EXPECT_EQ(Evaluate(positions[i]), scores[i]) << testboards::ToText(positions[i]);
        EXPECT_LT(Abs(scores[i]), MATE_WINDOW) << testboards::ToText(positions[i]);
        nonZero += scores[i] != 0;
    }
    EXPECT_GT(nonZero, static_cast<int>(positions.size()) / 2);
}
