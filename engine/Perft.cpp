/*
 * Counts the legal move sequences of a given length by making and taking back each generated move,
 * which exercises the generator and the board together. Perft just counts; PerftVerified also
 * compares the board with a rebuilt copy after each move and each take-back, and stops at the
 * first difference. Both recurse with one move list per ply, taken from the same static array, so
 * two counts must not run at the same time.
 */
#include "engine/Perft.h"

#include "engine/Board.h"
#include "engine/Hash.h"
#include "engine/Movegen.h"

#include <algorithm>
#include <array>

namespace {

constexpr int MAX_PERFT_DEPTH = 32;

// One move list per ply, so the count allocates nothing.
struct PlyMoves {
    Move moves[MAX_MOVES];
};

inline bool MoverIsSafe(const Board& board)
{
    // After the move the opponent is to move; the mover is the other side.
    const Color mover = board.OppositeSide();
    const Square k = board.KingSquare(mover);
    // Without a king on the board there is nothing to leave in check, so the move counts as legal.
    return !k.OnBoard() || board.AttackerCount(k, board.SideToMove()) == 0;
}

// Needs a depth of at least 1. At the last ply each legal move adds one without another
// generation; from the usual starting position depth 2 gives 20 * 20 = 400.
std::uint64_t Count(Board& board, int depth, PlyMoves* plies)
{
    MoveGenerator generator(board, 0, NullMove);
    Move* moves = plies->moves;
    const int n = generator.GenerateMoves(moves, 0, 0);
    std::uint64_t leaves = 0;
    for (int i = 0; i < n; ++i) {
        const MoveWithUndo undo(board, moves[i]);
        board.MakeMove(undo);
        // The generator may leave the king attacked, so legality is decided after the move is
        // made; the move is taken back either way.
        if (MoverIsSafe(board))
            leaves += depth <= 1 ? 1 : Count(board, depth - 1, plies + 1);
        board.UndoMove(undo);
    }
    return leaves;
}

bool CountVerified(Board& board, int depth, PlyMoves* plies, PerftResult& result, std::string& line)
{
    MoveGenerator generator(board, 0, NullMove);
    Move* moves = plies->moves;
    const int n = generator.GenerateMoves(moves, 0, 0);
    for (int i = 0; i < n; ++i) {
        const MoveWithUndo undo(board, moves[i]);
        // Remembers where this move's text begins, so that the line can be cut back to its parent
        // before the next move is added.
        const std::size_t mark = line.size();
        line += ' ';
        line += undo.Image();
        board.MakeMove(undo);
        // Checked before legality, so the board's state is also compared after moves that are then
        // rejected.
        std::string problem = CheckDerivedState(board);
        if (!problem.empty()) {
            result.consistent = false;
            result.problem = problem + " after" + line;
            // A failure returns through all levels without UndoMove, leaving the board where the
            // difference appeared.
            return false;
        }
        if (MoverIsSafe(board)) {
            if (depth <= 1)
                ++result.leaves;
            else if (!CountVerified(board, depth - 1, plies + 1, result, line))
                return false;
        }
        board.UndoMove(undo);
        problem = CheckDerivedState(board);
        if (!problem.empty()) {
            result.consistent = false;
            result.problem = problem + " after taking back" + line;
            return false;
        }
        line.resize(mark);
    }
    return true;
}

std::array<PlyMoves, MAX_PERFT_DEPTH>& Plies()
{
    // Static, so the lists are built once on first use and do not burden the stack.
    static std::array<PlyMoves, MAX_PERFT_DEPTH> plies;
    return plies;
}

std::string SquareName(Square s)
{
    if (!s.OnBoard())
        return std::to_string(s.Index());
    return std::string{s.FileChar(), s.RankChar()};
}

} // namespace

std::uint64_t Perft(Board& board, int depth)
{
    if (depth <= 0)
        return 1;
    // A larger depth is counted as 32, which keeps plies + 1 inside the array.
    depth = std::min(depth, MAX_PERFT_DEPTH);
    return Count(board, depth, Plies().data());
}

PerftResult PerftVerified(Board& board, int depth)
{
    PerftResult result;
    if (depth <= 0) {
        result.leaves = 1;
        return result;
    }
    depth = std::min(depth, MAX_PERFT_DEPTH);
    std::string line;
    // After a failure, leaves holds just the count reached up to that point.
    CountVerified(board, depth, Plies().data(), result, line);
    return result;
}

// Returns an empty string when everything agrees, else the name of the first part that differs.
// The rebuild works on a copy, so the board under test is unchanged.
std::string CheckDerivedState(const Board& board)
{
    Board rebuilt = board;
    rebuilt.RebuildDerived();
    for (Color c : {Black, White}) {
        const char* side = c == White ? "White" : "Black";
        std::array<int, 16> have{}, want{};
        for (int i = 0; i < 16; ++i) {
            have[i] = board.PieceSquare(c, i).Index();
            want[i] = rebuilt.PieceSquare(c, i).Index();
        }
        // Sorted because the rebuilt list may hold the same squares in other slots; the comparison
        // is of contents, not order.
        std::sort(have.begin(), have.end());
        std::sort(want.begin(), want.end());
        if (have != want)
            return std::string("piece list of ") + side;
        if (board.KingSquare(c) != rebuilt.KingSquare(c))
            return std::string("king square of ") + side;
        if (!(board.GetMaterial(c) == rebuilt.GetMaterial(c)))
            return std::string("material of ") + side;
        for (int f = 0; f < 8; ++f) {
            if (board.PawnsOnFile(f, c) != rebuilt.PawnsOnFile(f, c))
                return std::string("pawns on file ") + char('a' + f) + " of " + side;
            if (board.RooksOnFile(f, c) != rebuilt.RooksOnFile(f, c))
                return std::string("rooks on file ") + char('a' + f) + " of " + side;
        }
        for (int s = 0; s < 64; ++s)
            if (!(board.GetAttacks(Square(s), c) == rebuilt.GetAttacks(Square(s), c)))
                return std::string("attacks of ") + side + " on " + SquareName(Square(s));
    }
    if (board.HashCode() != rebuilt.HashCode())
        return "hash code";
    return {};
}
