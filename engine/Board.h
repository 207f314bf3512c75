#pragma once

#include "engine/AttackTable.h"
#include "engine/CastlingStatus.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Move.h"
#include "engine/Piece.h"
#include "engine/Square.h"

#include <bit>
#include <cstdint>
#include <cstring>

// The position: 64 squares plus everything derived from them that move
// generation, evaluation and search read without rescanning the board. A
// plain value, copied member by member.
//
// Invariant after every public operation: piece lists, king squares,
// material, file counters, hash code and attack table agree with contents,
// side to move, en-passant squares and castling statuses as RebuildDerived
// would compute them -- except the order of the pieces within a colour's
// slots, which depends on the board's history and decides the order of the
// generated moves.
class Board {
public:
    Board();

    // The initial position, White to move.
    void Reset();
    // No pieces, White to move, no castling rights.
    void MakeEmpty();
    // Rebuilds slots (in square order), king squares (127 for a side without
    // a king), material, file
    // counters, hash code and attack table from contents, side, en-passant
    // squares and castling statuses.
    void RebuildDerived();

    Piece& operator[](Square s) { return m_contents[s.Index()]; }
    const Piece& operator[](Square s) const { return m_contents[s.Index()]; }
    // The 64 squares in square order, for walks over whole rays.
    const Piece* Contents() const { return m_contents; }

    Color SideToMove() const { return m_sideToMove; }
    Color OppositeSide() const { return OppositeColor(m_sideToMove); }
    // Only the field: the hash bit and the en-passant squares are the
    // caller's business.
    void SetSideToMove(Color c) { m_sideToMove = c; }
    Square KingSquare(Color c) const { return m_kingSquare[c]; }
    Square PieceSquare(Color c, int slot) const { return m_pieceList[c][slot]; }
    // The square of c's pawn that has just advanced two squares, or 127.
    Square EnPassantSquare(Color c) const { return m_enPassant[c]; }
    CastlingStatus CastleStatus(Color c) const { return m_castleStatus[c]; }
    // For the text reader and the position editor, followed by RebuildDerived.
    void SetEnPassantSquare(Color c, Square s) { m_enPassant[c] = s; }
    void SetCastleStatus(Color c, CastlingStatus status) { m_castleStatus[c] = status; }
    std::uint32_t HashCode() const { return m_hashCode; }
    const Material& GetMaterial(Color c) const { return m_material[c]; }
    int PawnsOnFile(int file, Color c) const { return m_pawnsOnFile[file][c]; }
    int RooksOnFile(int file, Color c) const { return m_rooksOnFile[file][c]; }
    const AttackEntry& GetAttacks(Square s, Color c) const { return m_attacks.GetEntry(s, c); }
    int AttackerCount(Square s, Color c) const { return m_attacks.AttackerCount(s, c); }
    int PawnAttackers(Square s, Color c) const { return m_attacks.PawnAttackers(s, c); }
    const AttackTable& Attacks() const { return m_attacks; }

    // 1 when the side to move is NOT in check, 0 when it is.
    int NotInCheck() const
    {
        Square k = m_kingSquare[m_sideToMove];
        return k.OnBoard() && m_attacks.GetEntry(k, OppositeColor(m_sideToMove)).Count() != 0 ? 0 : 1;
    }

    // The move was built on this position from a generated (or checked)
    // move; legality is not tested here.
    void MakeMove(const DetailedMove& move);
    // Takes back the last move made; undo is the MoveWithUndo built for it
    // before MakeMove.
    void UndoMove(const MoveWithUndo& undo);

    // The step from `from` towards `to` along their common rank (1), file
    // (8) or diagonal (9 or 7), positive when to > from; 0 when the squares
    // are equal or share no line.
    static int Direction(Square from, Square to);
    // The squares strictly between two squares on a common line, starting
    // next to `from`.
    static int SquaresBetween(Square from, Square to, Square* list);

private:
    void CastlingUpdate(Color c, Square square);
    int FindSlot(Color c, Square s) const;
    int LowestEmptySlot(Color c) const { return FindSlot(c, Square::Invalid); }

    Piece m_contents[64];
    Color m_sideToMove;
    Square m_pieceList[2][16];
    Square m_kingSquare[2];
    Material m_material[2];
    std::uint8_t m_pawnsOnFile[8][2];
    std::uint8_t m_rooksOnFile[8][2];
    Square m_enPassant[2];
    CastlingStatus m_castleStatus[2];
    std::uint32_t m_hashCode;
    AttackTable m_attacks;
};

// The first slot of colour c that holds square s, or 16 when none does.
// The 16 slot bytes are compared eight at a time: a byte of x is zero
// exactly where the slot holds s, and the lowest zero byte is found exactly.
inline int Board::FindSlot(Color c, Square s) const
{
    constexpr std::uint64_t ONES = 0x0101010101010101ULL, HIGHS = 0x8080808080808080ULL;
    const std::uint64_t pattern = ONES * static_cast<std::uint64_t>(s.Index());
    for (int half = 0; half < 2; ++half) {
        // Eight one-byte slots as one little-endian word (an in-memory
        // load, not a stored format).
        std::uint64_t word;
        static_assert(sizeof(Square) == 1 && std::endian::native == std::endian::little);
        std::memcpy(&word, &m_pieceList[c][8 * half], 8);
        const std::uint64_t x = word ^ pattern;
        const std::uint64_t zero = (x - ONES) & ~x & HIGHS;
        if (zero != 0)
            return 8 * half + (std::countr_zero(zero) >> 3);
    }
    return 16;
}
