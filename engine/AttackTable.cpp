#include "engine/AttackTable.h"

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
    std::uint32_t fields = m_word & PIECE_FIELDS;
    if (fields == 0)
        return Empty;
    return TypeOfBit[std::countr_zero(fields)];
}

PieceType AttackEntry::RemoveSmallest()
{
    PieceType type = SmallestType();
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

template <int Sign>
inline void AttackTable::ChangeAttacks(const Board& board, Square square, Color color)
{
    const Piece piece = board[square];
    const PieceType type = piece.Type();
    const std::uint32_t delta = AttackEntry::Increment[type] + AttackEntry::TOTAL_UNIT;
    auto touch = [&](int t) {
        std::uint32_t& w = reinterpret_cast<std::uint32_t&>(m_entries[t][color]);
        if constexpr (Sign > 0)
            w += delta;
        else
            w -= delta;
    };
    const int s = square.Index();
    switch (type) {
    case Pawn: {
        const int ahead = s + 8 * PawnDirection[piece.Color()];
        if (ahead < 0 || ahead >= 64)
            break;
        const int file = square.File();
        if (file != 1)
            touch(ahead - 1);
        if (file != 8)
            touch(ahead + 1);
        break;
    }
    case Knight:
    case King: {
        const TargetList& targets = type == Knight ? KnightTargetTable[s] : KingTargetTable[s];
        for (std::uint8_t t : targets) {
            if (t == NO_SQUARE)
                break;
            touch(t);
        }
        break;
    }
    case Bishop:
    case Rook:
    case Queen: {
        auto walk = [&](const Ray& ray) {
            for (std::uint8_t t : ray) {
                if (t == NO_SQUARE)
                    return;
                touch(t);
                if (!board[Square(t)].IsEmpty())
                    return;
            }
        };
        if (type != Rook)
            for (const Ray& ray : DiagonalRays[s])
                walk(ray);
        if (type != Bishop)
            for (const Ray& ray : StraightRays[s])
                walk(ray);
        break;
    }
    default:
        break;
    }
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

template <int Sign>
inline void AttackTable::ChangeDiscoveredAttacks(const Board& board, Square square, Square stop)
{
    const int s = square.Index();
    const std::uint8_t stopIndex = static_cast<std::uint8_t>(stop.Index());
    // Looks along ray for the first piece; when it is a slider moving along
    // this kind of line, extends (or cuts) its attack through square along
    // the opposite ray.
    auto along = [&](const Ray& ray, const Ray& opposite, PieceType lineMover) {
        for (std::uint8_t t : ray) {
            if (t == NO_SQUARE || t == stopIndex)
                return;
            const Piece p = board[Square(t)];
            if (p.IsEmpty())
                continue;
            const PieceType type = p.Type();
            if (type != lineMover && type != Queen)
                return;
            const Color color = p.Color();
            const std::uint32_t delta = AttackEntry::Increment[type] + AttackEntry::TOTAL_UNIT;
            for (std::uint8_t u : opposite) {
                if (u == NO_SQUARE)
                    return;
                std::uint32_t& w = reinterpret_cast<std::uint32_t&>(m_entries[u][color]);
                if constexpr (Sign > 0)
                    w += delta;
                else
                    w -= delta;
                if (u == stopIndex || !board[Square(u)].IsEmpty())
                    return;
            }
            return;
        }
    };
    for (int d = 0; d < 4; ++d) {
        along(StraightRays[s][d], StraightRays[s][OppositeStraight(d)], Rook);
        along(DiagonalRays[s][d], DiagonalRays[s][OppositeDiagonal(d)], Bishop);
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

    if (n > 1 && n % 2 == 0) {
        gains[n - 2] = gains[n - 1];
        n -= 1;
    }
    for (int i = n; i >= 3; i -= 2) {
        int m = Max(gains[i - 1], gains[i - 2]);
        if (m < gains[i - 3])
            gains[i - 3] = m;
    }
    return gains[0];
}
