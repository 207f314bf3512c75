/*
 * Lists the moves of the side to move into the caller's array by walking the piece list and asking
 * the geometry functions for each piece's targets. A side in check is handed to GenerateEvasions,
 * which works backwards from the checker: who can take it, who can step in between, where the king
 * can go. The ordinary path does not test for pins, so its moves may leave the king attacked; the
 * evasion path filters with LeavesPinLine and the attack counts. Changing the order of any loop or
 * step changes the indexes by which the books find their moves.
 */
#include "engine/Movegen.h"

#include "engine/Board.h"
#include "engine/Pinfo.h"

namespace {

constexpr PieceType PROMOTIONS[4] = {Queen, Rook, Bishop, Knight};

} // namespace

// A pinned piece is attacked by its pinner, so a zero attack count settles the question without
// the line walk in IsPinned. A move along the pin line, up to taking the pinner, is allowed.
bool MoveGenerator::LeavesPinLine(const Board& board, Square from, Square to)
{
    if (board.AttackerCount(from, board.OppositeSide()) == 0)
        return false;
    Piece pinner;
    Square pinnerSquare;
    int direction = 0;
    if (!IsPinned(board, from, pinner, pinnerSquare, direction))
        return false;
    switch (direction) {
    case 1:
    case -1:
        return from.Rank(White) != to.Rank(White);
    case 8:
    case -8:
        return from.File() != to.File();
    default: {
        // Diagonal steps are 7 or 9, and squares on one diagonal differ by a multiple of its step.
        // With step 9, going from 36 to 27 gives 9 % 9 = 0 and stays; going to 28 gives 8 and
        // leaves. A piece pinned on a diagonal is never on the board's edge, so it cannot cover
        // seven squares along a rank and give a false multiple of 7.
        const int size = direction < 0 ? -direction : direction;
        const int diff = from.Index() - to.Index();
        return diff % size != 0;
    }
    }
}

// A pawn move onto its last rank becomes the four promotions, queen first.
void MoveGenerator::AddPawnMoves(Square start, Square dest, Move* moves, int& count) const
{
    if (dest.Rank(m_board.SideToMove()) == 8) {
        for (PieceType p : PROMOTIONS)
            AddMove(start, dest, p, moves, count);
    } else {
        AddMove(start, dest, Invalid, moves, count);
    }
}

int MoveGenerator::GenerateMoves(Move* moves, int capturesOnly, int /*order*/)
{
    const Board& board = m_board;
    if (board.NotInCheck() == 0)
        return GenerateEvasions(moves);

    const Color side = board.SideToMove();
    const Color opp = OppositeColor(side);
    int count = 0;

    if (!capturesOnly) {
        const Square k = board.KingSquare(side);
        const CastlingStatus status = board.CastleStatus(side);
        const Piece rook(Rook, side);
        // The king's own square, the one it crosses and the one it lands on must all be
        // unattacked. The rook is looked up as well, so the status alone does not allow castling.
        if ((status == CanCastleBoth || status == KingSideOnly) && board[k + 1].IsEmpty() &&
            board[k + 2].IsEmpty() && board[k + 3] == rook && board.AttackerCount(k, opp) == 0 &&
            board.AttackerCount(k + 1, opp) == 0 && board.AttackerCount(k + 2, opp) == 0)
            AddMove(k, k + 2, Invalid, moves, count);
        // The rook crosses k - 3 but the king does not, so that square must be empty yet may be
        // attacked.
        if ((status == CanCastleBoth || status == QueenSideOnly) && board[k - 1].IsEmpty() &&
            board[k - 2].IsEmpty() && board[k - 3].IsEmpty() && board[k - 4] == rook &&
            board.AttackerCount(k, opp) == 0 && board.AttackerCount(k - 1, opp) == 0 &&
            board.AttackerCount(k - 2, opp) == 0)
            AddMove(k, k - 2, Invalid, moves, count);
    }

    // The square lists live in the call: a search nested in another one's
    // message pump generates moves while the outer generation is unfinished.
    SquareList targetList;
    Square* const targets = targetList.squares;
    for (int i = 0; i < 16; ++i) {
        const Square from = board.PieceSquare(side, i);
        // A slot without a piece holds an invalid square; it is skipped, and the slots after it
        // keep their order.
        if (from.IsInvalid())
            continue;
        const bool pawn = board[from].Type() == Pawn;
        const int n = TargetSquares(board, from, targets);
        for (int j = 0; j < n; ++j) {
            const Square to = targets[j];
            // Tested before capturesOnly, so a promotion by a plain push is listed in that mode
            // too.
            if (pawn && to.Rank(side) == 8) {
                AddPawnMoves(from, to, moves, count);
            } else if (capturesOnly) {
                // A pawn that changes file onto an empty square is capturing en passant, which the
                // test for an occupied target would miss.
                if (!board[to].IsEmpty() || (pawn && to.File() != from.File()))
                    AddMove(from, to, Invalid, moves, count);
            } else {
                AddMove(from, to, Invalid, moves, count);
            }
        }
    }
    return count;
}

int MoveGenerator::GenerateEvasions(Move* moves)
{
    const Board& board = m_board;
    const Color side = board.SideToMove();
    const Color opp = OppositeColor(side);
    const Square k = board.KingSquare(side);
    const int checks = board.AttackerCount(k, opp);
    int count = 0;
    SquareList targetList, reachList, checkerList, betweenList;
    Square* const targets = targetList.squares;
    Square* const reach = reachList.squares;
    Square* const checkers = checkerList.squares;
    Square* const between = betweenList.squares; // at most 6 squares lie between two

    Square checker = Square::Invalid;
    // Two checkers cannot both be taken or blocked by one move, so a double check leaves only the
    // king moves at the end.
    if (checks == 1) {
        const int found = PiecesThatReach(board, k, opp, checkers);
        if (found > 0) {
            checker = checkers[0];

            // Capture the checker.
            const int n = PiecesThatReach(board, checker, side, reach);
            for (int j = 0; j < n; ++j) {
                const Square s = reach[j];
                const PieceType type = board[s].Type();
                if (type == King) {
                    // The king may take the checker only if no other enemy piece covers its
                    // square.
                    if (board.AttackerCount(checker, opp) == 0)
                        AddMove(s, checker, Invalid, moves, count);
                } else if (!LeavesPinLine(board, s, checker)) {
                    if (type == Pawn)
                        AddPawnMoves(s, checker, moves, count);
                    else
                        AddMove(s, checker, Invalid, moves, count);
                }
            }

            // En passant, when the checker is the pawn that has just
            // advanced two squares.
            if (board.EnPassantSquare(opp) == checker) {
                // The en-passant square is where the advanced pawn stands; the capturing pawn
                // lands on t, one rank further on. The capture empties the checker's square as
                // well, so the pin test gets a copy of the board without that pawn.
                const Square t = checker + 8 * PawnDirection[side];
                const Piece pawn(Pawn, side);
                const int file = checker.File();
                Board scratch = board;
                scratch[checker] = Piece::EmptyPiece;
                // The file tests keep checker + 1 and checker - 1 on the checker's rank; past the
                // edge the index would run into the next one.
                if (file != 8 && board[checker + 1] == pawn && !LeavesPinLine(scratch, checker + 1, t))
                    AddMove(checker + 1, t, Invalid, moves, count);
                if (file != 1 && board[checker - 1] == pawn && !LeavesPinLine(scratch, checker - 1, t))
                    AddMove(checker - 1, t, Invalid, moves, count);
            }

            // Interpose against a slider.
            const PieceType checkerType = board[checker].Type();
            if (checkerType != Knight && checkerType != Pawn) {
                const int betweenCount = Board::SquaresBetween(checker, k, between);
                for (int b = 0; b < betweenCount; ++b) {
                    const Square to = between[b];
                    const int m = PiecesThatReach(board, to, side, reach);
                    for (int j = 0; j < m; ++j) {
                        const Square s = reach[j];
                        const PieceType type = board[s].Type();
                        // The king cannot shield itself, and a pinned piece that steps in would
                        // open another line.
                        if (type == King || LeavesPinLine(board, s, to))
                            continue;
                        if (type == Pawn)
                            AddPawnMoves(s, to, moves, count);
                        else
                            AddMove(s, to, Invalid, moves, count);
                    }
                }
            }
        }
    }

    // King moves. A checking slider still "attacks" nothing behind the king
    // in the table (the king blocks its line), so stepping straight away
    // from it is refused here.
    int sliders = 0;
    Square sliderSquares[8];
    {
        // The checkers buffer is reused here; the single checker was already copied out of it. In
        // a double check both sliders have to be considered.
        const int n = PiecesThatReach(board, k, opp, checkers);
        for (int j = 0; j < n && sliders < 8; ++j)
            if (board[checkers[j]].IsSlider())
                sliderSquares[sliders++] = checkers[j];
    }
    const int n = TargetSquares(board, k, targets);
    for (int j = 0; j < n; ++j) {
        const Square q = targets[j];
        if (board.AttackerCount(q, opp) != 0)
            continue;
        // Taking the single checker was already listed above, so it is not added twice.
        if (checks == 1 && q == checker)
            continue;
        bool alongLine = false;
        for (int x = 0; x < sliders && !alongLine; ++x) {
            // With a slider on 60, the king on 36 and q on 28, the step is -8 and 36 - 8 = 28, so
            // the king would still stand on the slider's line.
            const int d = Board::Direction(sliderSquares[x], q);
            alongLine = d != 0 && k + d == q;
        }
        if (!alongLine)
            AddMove(k, q, Invalid, moves, count);
    }
    return count;
}
