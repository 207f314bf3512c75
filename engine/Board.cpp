/*
 * Holds a chess position and plays moves forwards and backwards on it. The square contents are the
 * base data; piece lists, king squares, material, file counts, hash and attack table are derived
 * from them. RebuildDerived computes all of these from scratch, while MakeMove and UndoMove adjust
 * them step by step and must leave them agreeing with the contents. Attack updates read the
 * contents as they stand at the call, so their place among the writes matters. Moves have to be
 * undone in the reverse of the order they were made.
 */
#include "engine/Board.h"

#include "engine/AttackTableUpdates.h"

#include "engine/Hash.h"
#include "engine/Numbers.h"

#include <cassert>

namespace {

// Indexed by 0-based file and used for both colours, so the kings face each other on file index 4.
constexpr PieceType BACK_RANK[8] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};

// 0-based file index of a square, for the file counters.
inline int FileIndex(Square s) { return s.File() - 1; }

} // namespace

Board::Board()
    : m_sideToMove(White),
      m_enPassant{Square::Invalid, Square::Invalid},
      m_castleStatus{CanCastleBoth, CanCastleBoth},
      m_hashCode(0)
{
    for (Piece& p : m_contents)
        p = Piece::EmptyPiece;
    for (auto& slots : m_pieceList)
        for (Square& s : slots)
            s = Square::Invalid;
    m_kingSquare[Black] = m_kingSquare[White] = Square::Invalid;
    for (int f = 0; f < 8; ++f)
        m_pawnsOnFile[f][0] = m_pawnsOnFile[f][1] = m_rooksOnFile[f][0] = m_rooksOnFile[f][1] = 0;
    Reset();
}

void Board::Reset()
{
    m_sideToMove = White;
    for (int n = 0; n < 64; ++n) {
        Square s(n);
        int file = s.File() - 1;
        Piece p = Piece::EmptyPiece;
        if (s.Rank(White) == 1)
            p = Piece(BACK_RANK[file], White);
        else if (s.Rank(Black) == 1)
            p = Piece(BACK_RANK[file], Black);
        else if (s.Rank(White) == 2)
            p = Piece(Pawn, White);
        else if (s.Rank(Black) == 2)
            p = Piece(Pawn, Black);
        m_contents[n] = p;
    }
    m_enPassant[Black] = m_enPassant[White] = Square::Invalid;
    m_castleStatus[Black] = m_castleStatus[White] = CanCastleBoth;
    // Comes last because the hash and the attacks are computed from the finished position.
    RebuildDerived();
}

void Board::MakeEmpty()
{
    m_sideToMove = White;
    for (Piece& p : m_contents)
        p = Piece::EmptyPiece;
    m_enPassant[Black] = m_enPassant[White] = Square::Invalid;
    // An empty board has no king or rook at home, so neither side may keep a castling right.
    m_castleStatus[Black] = m_castleStatus[White] = CannotCastle;
    RebuildDerived();
}

// Scans the squares in index order, so each list fills from slot 0 without holes. After Reset the
// white pawns on 48 to 55 take slots 0 to 7 and the white king on 60 takes slot 12. Anything that
// writes m_contents directly has to call this afterwards.
void Board::RebuildDerived()
{
    for (auto& slots : m_pieceList)
        for (Square& s : slots)
            s = Square::Invalid;
    // A side without a king has no king square (the position editor builds
    // such boards); NotInCheck and the generator then see no check.
    m_kingSquare[Black] = m_kingSquare[White] = Square::Invalid;
    m_material[Black].Clear();
    m_material[White].Clear();
    for (int f = 0; f < 8; ++f)
        m_pawnsOnFile[f][0] = m_pawnsOnFile[f][1] = m_rooksOnFile[f][0] = m_rooksOnFile[f][1] = 0;

    int next[2] = {0, 0};
    for (int n = 0; n < 64; ++n) {
        const Piece p = m_contents[n];
        if (p.IsEmpty())
            continue;
        // Pieces past the sixteenth of a side remain in m_contents but get no slot, so they are
        // left out of the material, the file counts and the attacks as well.
        const Color c = p.Color();
        // A side has room for 16 pieces; the text reader refuses more.
        if (next[c] >= 16)
            continue;
        m_pieceList[c][next[c]++] = Square(n);
        m_material[c].AddPiece(p.Type());
        switch (p.Type()) {
        case King: m_kingSquare[c] = Square(n); break;
        case Pawn: ++m_pawnsOnFile[n % 8][c]; break;
        case Rook: ++m_rooksOnFile[n % 8][c]; break;
        default: break;
        }
    }
    m_hashCode = ComputeHashCode(*this);
    // ComputeAttacks only adds to the counts, so they must start from zero. It also walks the
    // piece lists, which the scan above has to have filled first.
    m_attacks.Clear();
    m_attacks.ComputeAttacks(*this, White);
    m_attacks.ComputeAttacks(*this, Black);
}


// Called with the square a rook left or was captured on; squares other than c's two corners change
// nothing. From CanCastleBoth, White losing the rook on 63 gives QueenSideOnly, and losing the one
// on 56 as well gives CannotCastle. A side that has castled keeps that status for good.
void Board::CastlingUpdate(Color c, Square square)
{
    CastlingStatus& status = m_castleStatus[c];
    if (status == CastledKingSide || status == CastledQueenSide)
        return;
    const Square aCorner = c == White ? Square(56) : Square(0);
    const Square hCorner = c == White ? Square(63) : Square(7);
    if (square == aCorner) {
        if (status == CanCastleBoth)
            status = KingSideOnly;
        else if (status == QueenSideOnly)
            status = CannotCastle;
    } else if (square == hCorner) {
        if (status == CanCastleBoth)
            status = QueenSideOnly;
        else if (status == KingSideOnly)
            status = CannotCastle;
    }
}

// The move must belong to the current position, because its moved and captured pieces are taken
// from it without checking. The previous castling and en passant state is overwritten here, so the
// undo record has to be taken beforehand.
void Board::MakeMove(const DetailedMove& move)
{
    const Color side = m_sideToMove;
    const Color opp = OppositeColor(side);
    // Computed before anything changes, because UpdateHash is given the board as it stood before
    // the move. The result is stored only at the end.
    const std::uint32_t newHash = UpdateHash(*this, move, m_hashCode);

    // A null move only passes the turn. En passant squares and castling status stay untouched, so
    // UndoMove needs to restore just the side and the hash.
    if (move.IsNull()) {
        m_sideToMove = opp;
        m_hashCode = newHash;
        return;
    }

    const Square start = move.StartSquare();
    const Square dest = move.DestSquare();
    const SpecialKind kind = move.Special();

    if (kind == SpecialKind::KingSideCastle || kind == SpecialKind::QueenSideCastle) {
        const bool kingSide = kind == SpecialKind::KingSideCastle;
        const Square k = m_kingSquare[side];
        // With the white king on 60, king side moves the rook from 63 to 61 and the king to 62;
        // queen side moves the rook from 56 to 59 and the king to 58.
        const Square rookFrom = kingSide ? k + 3 : k - 4;
        const Square rookTo = kingSide ? k + 1 : k - 1;
        const Square kingTo = kingSide ? k + 2 : k - 2;
        const Piece king(King, side), rook(Rook, side);

        // Attacks come off while both pieces still stand on their old squares: the update reads
        // the piece from the board and walks a slider's lines up to the same blockers as when they
        // were added.
        m_attacks.ChangeAttacks<-1>(*this, k, side);
        m_attacks.ChangeAttacks<-1>(*this, rookFrom, side);
        int ki = FindSlot(side, k);
        int ri = FindSlot(side, rookFrom);
        assert(ki < 16 && ri < 16 && "i<16");
        m_pieceList[side][ki] = kingTo;
        m_pieceList[side][ri] = rookTo;
        m_kingSquare[side] = kingTo;
        m_castleStatus[side] = kingSide ? CastledKingSide : CastledQueenSide;
        m_contents[k.Index()] = Piece::EmptyPiece;
        m_contents[rookFrom.Index()] = Piece::EmptyPiece;
        m_contents[rookTo.Index()] = rook;
        m_contents[kingTo.Index()] = king;
        --m_rooksOnFile[FileIndex(rookFrom)][side];
        ++m_rooksOnFile[FileIndex(rookTo)][side];
        // Both pieces are in place by now, so the rook's line stops at the king where it should.
        m_attacks.ChangeAttacks<+1>(*this, rookTo, side);
        m_attacks.ChangeAttacks<+1>(*this, kingTo, side);
        // Leaving the king's square may open the rank for a slider on the far side: a rook on 56
        // that reached 60 now also reaches 61. Stopping at rookTo keeps the castled rook, whose
        // attacks were just added, from being counted again.
        m_attacks.ChangeDiscoveredAttacks<+1>(*this, k, rookTo);
    } else {
        const bool enPassant = kind == SpecialKind::EnPassant;
        const bool promotion = kind == SpecialKind::Promotion;
        // m_enPassant holds the square the double-stepped pawn stands on, not the one it skipped,
        // so it is directly the square to capture on.
        const Square captureSquare = enPassant ? m_enPassant[opp] : dest;
        const Piece moved = move.MovedPiece();
        const Piece captured = move.CapturedPiece();

        m_attacks.ChangeAttacks<-1>(*this, start, side);

        // The moving piece drops into the lowest hole below its own slot.
        {
            Square* slots = m_pieceList[side];
            // With the piece in slot 5 and a hole at 2, slot 2 gets dest and slot 5 becomes empty.
            // Slot numbers therefore change during play and cannot be kept across moves.
            const int i = FindSlot(side, start);
            const int hole = LowestEmptySlot(side);
            assert(i < 16 && "i < 16");
            if (hole < i) {
                slots[hole] = dest;
                slots[i] = Square::Invalid;
            } else {
                slots[i] = dest;
            }
        }

        // Must run while the captured piece is still in m_contents, since its type and lines are
        // read from there.
        if (!captured.IsEmpty())
            m_attacks.ChangeAttacks<-1>(*this, captureSquare, opp);

        m_contents[dest.Index()] = promotion ? Piece(move.Promotion(), side) : moved;
        m_contents[start.Index()] = Piece::EmptyPiece;
        m_enPassant[side] = Square::Invalid;

        switch (moved.Type()) {
        case King:
            m_kingSquare[side] = dest;
            if (m_castleStatus[side] != CastledKingSide && m_castleStatus[side] != CastledQueenSide)
                m_castleStatus[side] = CannotCastle;
            break;
        case Rook:
            --m_rooksOnFile[FileIndex(start)][side];
            ++m_rooksOnFile[FileIndex(dest)][side];
            // Only a rook leaving its own corner affects the status.
            CastlingUpdate(side, start);
            break;
        case Pawn:
            // Remembers the pawn's landing square for the opponent's next move; that move clears
            // it at its end.
            if (Abs(start.Rank(White) - dest.Rank(White)) == 2)
                m_enPassant[side] = dest;
            // The pawn leaves its start file here. The capture step below skips promotions, so the
            // file is not reduced twice.
            if (promotion) {
                m_material[side].RemovePiece(Pawn);
                m_material[side].AddPiece(move.Promotion());
                --m_pawnsOnFile[FileIndex(start)][side];
                if (move.Promotion() == Rook)
                    ++m_rooksOnFile[FileIndex(dest)][side];
            }
            break;
        default:
            break;
        }

        if (!captured.IsEmpty()) {
            m_material[opp].RemovePiece(captured.Type());
            // A piece that found no room when the lists were built has no slot to empty.
            int j = FindSlot(opp, captureSquare);
            if (j < 16)
                m_pieceList[opp][j] = Square::Invalid;
            if (captured.Type() == Pawn) {
                --m_pawnsOnFile[FileIndex(captureSquare)][opp];
            } else if (captured.Type() == Rook) {
                --m_rooksOnFile[FileIndex(dest)][opp];
                // Capturing a rook on its home corner ends castling on that side even though the
                // rook never moved.
                CastlingUpdate(opp, dest);
            }
            // A pawn capture changes the pawn's file.
            if (m_contents[dest.Index()].Type() == Pawn && !promotion) {
                --m_pawnsOnFile[FileIndex(start)][side];
                ++m_pawnsOnFile[FileIndex(dest)][side];
            }
        }

        m_attacks.ChangeAttacks<+1>(*this, dest, side);

        // Start has opened and dest has filled, but after a capture dest was occupied before, so
        // no line through it changes. Suppose a rook on 56 stands behind a rook going from 58 to
        // 60. The first call gives it 59 and 60; in the second, the stop at 58 hides it, so it
        // does not lose squares beyond 60 that it never attacked.
        if (!enPassant) {
            m_attacks.ChangeDiscoveredAttacks<+1>(*this, start, dest);
            if (captured.IsEmpty())
                m_attacks.ChangeDiscoveredAttacks<-1>(*this, dest, start);
        } else {
            // The captured pawn stays in m_contents for these two updates because the table still
            // counts it as a blocker. Only then is it lifted and its square opened, with no stop
            // since both ends of the move are settled.
            m_attacks.ChangeDiscoveredAttacks<+1>(*this, start, dest);
            m_attacks.ChangeDiscoveredAttacks<-1>(*this, dest, start);
            m_contents[captureSquare.Index()] = Piece::EmptyPiece;
            m_attacks.ChangeDiscoveredAttacks<+1>(*this, captureSquare, Square::Invalid);
        }
    }

    // The chance to capture en passant lasts for one reply, and this move was that reply.
    m_enPassant[opp] = Square::Invalid;
    m_sideToMove = opp;
    m_hashCode = newHash;
}

// Takes back the latest move, whose record must be passed in. Squares, lists and counts are
// reversed step by step, while the hash, castling status and en passant squares are copied from
// the record.
void Board::UndoMove(const MoveWithUndo& undo)
{
    // Flipped first, so that side is the one that made the move in everything below.
    m_sideToMove = OppositeColor(m_sideToMove);
    const Color side = m_sideToMove;
    const Color opp = OppositeColor(side);

    if (undo.IsNull()) {
        m_hashCode = undo.HashCode();
        return;
    }

    const Square start = undo.StartSquare();
    const Square dest = undo.DestSquare();
    const SpecialKind kind = undo.Special();

    if (kind == SpecialKind::KingSideCastle || kind == SpecialKind::QueenSideCastle) {
        const bool kingSide = kind == SpecialKind::KingSideCastle;
        const Square k = m_kingSquare[side];
        // Here k is where castling left the king. From 62 the king goes back to 60 and the rook
        // from 61 to 63; from 58 the king goes to 60 and the rook from 59 to 56.
        const Square kingHome = kingSide ? k - 2 : k + 2;
        const Square rookFrom = kingSide ? k - 1 : k + 1;
        const Square rookCorner = kingSide ? k + 1 : k - 2;

        m_attacks.ChangeAttacks<-1>(*this, k, side);
        m_attacks.ChangeAttacks<-1>(*this, rookFrom, side);
        m_contents[k.Index()] = Piece::EmptyPiece;
        m_contents[rookFrom.Index()] = Piece::EmptyPiece;
        m_contents[rookCorner.Index()] = Piece(Rook, side);
        m_contents[kingHome.Index()] = Piece(King, side);
        m_kingSquare[side] = kingHome;
        ++m_rooksOnFile[FileIndex(rookCorner)][side];
        --m_rooksOnFile[FileIndex(rookFrom)][side];

        int ki = FindSlot(side, k);
        int ri = FindSlot(side, rookFrom);
        assert(ki < 16 && ri < 16 && "i<16");
        // Both slots are found before either is emptied, then the pieces take the lowest holes.
        // They may end up in other slots than before castling, which is harmless to code that
        // looks slots up by square.
        m_pieceList[side][ki] = Square::Invalid;
        m_pieceList[side][ri] = Square::Invalid;
        m_pieceList[side][LowestEmptySlot(side)] = rookCorner;
        m_pieceList[side][LowestEmptySlot(side)] = kingHome;

        m_attacks.ChangeAttacks<+1>(*this, kingHome, side);
        m_attacks.ChangeAttacks<+1>(*this, rookCorner, side);
        // The king blocks its home square again. The stop at rookFrom hides the corner rook, whose
        // attacks were just added only as far as the king and must not be reduced.
        m_attacks.ChangeDiscoveredAttacks<-1>(*this, kingHome, rookFrom);
    } else {
        const bool enPassant = kind == SpecialKind::EnPassant;
        const bool promotion = kind == SpecialKind::Promotion;
        const Piece moved = undo.MovedPiece();
        const Piece captured = undo.CapturedPiece();
        // Worked out from dest because MakeMove cleared the en passant square. White moves towards
        // lower indexes: a pawn that went from 28 to 19 captured on 27, which is 19 + 8.
        const Square captureSquare = enPassant ? (side == White ? dest + 8 : dest - 8) : dest;

        // Done while dest still holds the piece that moved, which after a promotion is the new
        // piece and not the pawn.
        m_attacks.ChangeAttacks<-1>(*this, dest, side);

        if (promotion) {
            m_contents[start.Index()] = Piece(Pawn, side);
            ++m_pawnsOnFile[FileIndex(start)][side];
        } else {
            // En passant refills start later, because the first two line updates there need it
            // still empty.
            if (!enPassant)
                m_contents[start.Index()] = moved;
            switch (moved.Type()) {
            case Pawn:
                ++m_pawnsOnFile[FileIndex(start)][side];
                --m_pawnsOnFile[FileIndex(dest)][side];
                break;
            case Rook:
                ++m_rooksOnFile[FileIndex(start)][side];
                --m_rooksOnFile[FileIndex(dest)][side];
                break;
            case King:
                m_kingSquare[side] = start;
                break;
            default:
                break;
            }
        }

        // The first slot that is empty or holds the destination takes the
        // start square back; any later slot holding the destination empties.
        // (A consistent board has exactly one slot holding the destination.)
        {
            Square* slots = m_pieceList[side];
            // If the move put the piece into a lower slot it stays there, so undoing restores the
            // set of squares in the list but not always their order.
            const int j = FindSlot(side, dest);
            const int hole = LowestEmptySlot(side);
            assert(j < 16 && "j>0");
            if (hole < j) {
                slots[hole] = start;
                slots[j] = Square::Invalid;
            } else {
                slots[j] = start;
            }
        }

        // The line updates follow the contents one square at a time: dest opens, the captured
        // pawn's square closes, and only then is start filled and closed. Filling start earlier
        // would make the first two walks stop at a blocker the table does not yet know.
        if (enPassant) {
            m_contents[dest.Index()] = Piece::EmptyPiece;
            m_contents[captureSquare.Index()] = Piece(Pawn, opp);
            ++m_pawnsOnFile[FileIndex(captureSquare)][opp];
            m_material[opp].AddPiece(Pawn);
            m_pieceList[opp][LowestEmptySlot(opp)] = captureSquare;
            m_attacks.ChangeAttacks<+1>(*this, captureSquare, opp);
            m_attacks.ChangeDiscoveredAttacks<+1>(*this, dest, captureSquare);
            m_attacks.ChangeDiscoveredAttacks<-1>(*this, captureSquare, dest);
            m_contents[start.Index()] = moved;
            m_attacks.ChangeAttacks<+1>(*this, start, side);
            m_attacks.ChangeDiscoveredAttacks<-1>(*this, start, captureSquare);
        } else {
            // Also empties dest when nothing was captured, as captured is then the empty piece.
            m_contents[dest.Index()] = captured;
            if (promotion) {
                m_material[side].AddPiece(Pawn);
                m_material[side].RemovePiece(undo.Promotion());
                if (undo.Promotion() == Rook)
                    --m_rooksOnFile[FileIndex(dest)][side];
            }
            if (captured.IsEmpty()) {
                // The reverse of a quiet move: lines through dest open up to start, then lines
                // through start close up to dest.
                m_attacks.ChangeAttacks<+1>(*this, start, side);
                m_attacks.ChangeDiscoveredAttacks<+1>(*this, dest, start);
                m_attacks.ChangeDiscoveredAttacks<-1>(*this, start, dest);
            } else {
                m_material[opp].AddPiece(captured.Type());
                m_pieceList[opp][LowestEmptySlot(opp)] = dest;
                if (captured.Type() == Rook)
                    ++m_rooksOnFile[FileIndex(dest)][opp];
                else if (captured.Type() == Pawn)
                    ++m_pawnsOnFile[FileIndex(dest)][opp];
                m_attacks.ChangeAttacks<+1>(*this, start, side);
                // Needs the captured piece back in m_contents. Dest was occupied before and after,
                // so only the lines through start have to be closed.
                m_attacks.ChangeAttacks<+1>(*this, dest, opp);
                m_attacks.ChangeDiscoveredAttacks<-1>(*this, start, dest);
            }
        }
    }

    m_enPassant[Black] = undo.EnPassantSquare(Black);
    m_enPassant[White] = undo.EnPassantSquare(White);
    m_castleStatus[Black] = undo.CastleStatus(Black);
    m_castleStatus[White] = undo.CastleStatus(White);
    m_hashCode = undo.HashCode();
}

// Gives the index step that leads from one square to the other along a rank, file or diagonal, or
// 0 when they are equal or share no line. From 60 to 63 it is 1, from 60 to 4 it is -8.
int Board::Direction(Square from, Square to)
{
    const int a = from.Index(), b = to.Index();
    if (a == b)
        return 0;
    const int sign = b > a ? 1 : -1;
    if (a % 8 == b % 8)
        return 8 * sign;
    if (a / 8 == b / 8)
        return sign;
    // Squares on one diagonal share a colour. This rejects pairs whose difference fits only by
    // wrapping round the edge, such as 7 and 16, which differ by 9.
    if (from.Color() != to.Color())
        return 0;
    const int diff = b > a ? b - a : a - b;
    // Tested before 7 because the corners 0 and 63 differ by 63, a multiple of both, and lie on a
    // diagonal with step 9.
    if (diff % 9 == 0)
        return 9 * sign;
    if (diff % 7 == 0)
        return 7 * sign;
    return 0;
}

// Writes the squares strictly between the two, starting next to from, and returns their number; 60
// to 63 gives 61 and 62. Adjacent, equal or unaligned squares give 0. The caller's list needs room
// for up to six squares.
int Board::SquaresBetween(Square from, Square to, Square* list)
{
    const int step = Direction(from, to);
    int n = 0;
    if (step == 0)
        return 0;
    // Direction returned a nonzero step only for squares on one line, so s lands exactly on to and
    // the loop ends.
    for (Square s = from + step; s != to; s += step)
        list[n++] = s;
    return n;
}
