/*
 * Keeps the per-square attacker counts and uses them to value capture sequences. The add and
 * remove functions are thin wrappers that pick the sign of the shared update templates.
 * StaticExchange works on copies of two entries, so the board's own table is left unchanged.
 */
#include "engine/AttackTable.h"
#include "engine/AttackTableUpdates.h"

#include "engine/Board.h"
#include "engine/Move.h"
#include "engine/Numbers.h"
#include "engine/Pinfo.h"

#include <bit>

namespace {

// Piece type of each bit of an entry's piece fields.
constexpr PieceType TypeOfBit[19] = {Pawn,   Pawn,   Knight, Knight, Knight, Knight, Bishop, Bishop, Bishop, Bishop,
                                     Rook,   Rook,   Rook,   Rook,   Queen,  Queen,  Queen,  Queen,  King};
constexpr std::uint32_t PIECE_FIELDS = (1u << 19) - 1;

} // namespace

PieceType AttackEntry::SmallestType() const
{
    // The total is masked off, since its bits lie past the end of TypeOfBit. Two knights set bit
    // 3, and TypeOfBit[3] is still Knight.
    std::uint32_t fields = m_word & PIECE_FIELDS;
    if (fields == 0)
        return Empty;
    return TypeOfBit[std::countr_zero(fields)];
}

PieceType AttackEntry::RemoveSmallest()
{
    PieceType type = SmallestType();
    // Removing from an empty entry would borrow from the total, hence the test.
    if (type != Empty)
        Remove(type);
    return type;
}

void AttackTable::Clear()
{
    for (auto& square : m_entries)
        for (AttackEntry& e : square)
            e.Clear();
}

void AttackTable::AddAttacks(const Board& board, Square square, Color color) { ChangeAttacks<+1>(board, square, color); }

void AttackTable::RemoveAttacks(const Board& board, Square square, Color color)
{
    ChangeAttacks<-1>(board, square, color);
}

void AttackTable::ComputeAttacks(const Board& board, Color color)
{
    for (int i = 0; i < 16; ++i) {
        Square s = board.PieceSquare(color, i);
        if (!s.IsInvalid())
            AddAttacks(board, s, color);
    }
}

void AttackTable::AddDiscoveredAttacks(const Board& board, Square square, Square stop)
{
    ChangeDiscoveredAttacks<+1>(board, square, stop);
}

void AttackTable::RemoveDiscoveredAttacks(const Board& board, Square square, Square stop)
{
    ChangeDiscoveredAttacks<-1>(board, square, stop);
}

int StaticExchange(const Board& board, const Move& move)
{
    // A capture sequence on one square has at most 32 steps: every piece of
    // both sides taking once.
    constexpr int ROOM = 32;
    int gains[ROOM];

    const Square target = move.DestSquare();
    const Color side = board[move.StartSquare()].Color();
    PieceType capturer = board[move.StartSquare()].Type();
    PieceType victim = board[target].Type();

    AttackEntry mine = board.GetAttacks(target, side);
    AttackEntry theirs = board.GetAttacks(target, OppositeColor(side));
    // The moving piece makes the first capture, so it must not be picked again as a recapturer.
    mine.Remove(capturer);

    int n = 0, score = 0;
    Color cur = side;
    do {
        int v = PieceValue(victim);
        if (capturer == Pawn && target.Rank(cur) == 8)
            v += PieceValue(Queen) - PieceValue(Pawn);
        score += cur == side ? v : -v;
        gains[n++] = score;
        cur = OppositeColor(cur);
        victim = capturer;
        capturer = cur == side ? mine.RemoveSmallest() : theirs.RemoveSmallest();
    } while (capturer != Empty && n < ROOM);

    // A last capture by the opponent can only lower the score, so it simply replaces the one
    // before.
    if (n > 1 && n % 2 == 0) {
        gains[n - 2] = gains[n - 1];
        n -= 1;
    }
    // Working backwards, side picks the better of capturing or stopping, and the opponent allows
    // that only if it beats leaving the earlier score. With n = 3, gains[0] becomes min(gains[0],
    // max(gains[1], gains[2])).
    for (int i = n; i >= 3; i -= 2) {
        int m = Max(gains[i - 1], gains[i - 2]);
        if (m < gains[i - 3])
            gains[i - 3] = m;
    }
    return gains[0];
}
