/*
 * Keeps the positions reached by moves as a stack and counts repetitions in it. Add pushes a
 * record and raises its bucket, and RemoveLast undoes both, so the bucket counts match the
 * records. RepetitionCount depends on this to answer early, and otherwise scans back from the
 * newest record.
 */
#include "engine/PositionHistory.h"

#include "engine/Board.h"

HistoryRecord::HistoryRecord(const Board& board, const DetailedMove& move)
    : move(move), hash_code(board.HashCode()),
      castle_status{board.CastleStatus(Black), board.CastleStatus(White)}
{
}

PositionHistory::PositionHistory() : Array<HistoryRecord>(100, 0) {}

void PositionHistory::Add(const Board& board, const DetailedMove& move)
{
    HistoryRecord record(board, move);
    Array<HistoryRecord>::Add(record);
    ++m_buckets[Bucket(record.hash_code)];
}

void PositionHistory::RemoveLast()
{
    std::uint32_t n = GetSize();
    if (n == 0)
        return;
    // The hash code is read before SetSize drops the record.
    --m_buckets[Bucket((*this)[n - 1].hash_code)];
    SetSize(n - 1);
}

namespace {
bool IsIrreversible(const DetailedMove& move)
{
    return !move.CapturedPiece().IsEmpty() || move.MovedPiece().Type() == Pawn ||
           move.Special() != SpecialKind::Normal;
}
} // namespace

int PositionHistory::RepetitionCount(const Board& board) const
{
    // A non-zero bucket is only a hint: hash codes 5 and 133 share bucket 5.
    if (GetSize() == 0 || m_buckets[Bucket(board.HashCode())] == 0)
        return 0;
    HistoryRecord key;
    key.hash_code = board.HashCode();
    key.castle_status[Black] = board.CastleStatus(Black);
    key.castle_status[White] = board.CastleStatus(White);
    int count = 0;
    for (std::uint32_t i = GetSize(); i-- > 0;) {
        const HistoryRecord& record = (*this)[i];
        if (record == key)
            ++count;
        // The irreversible move's own position is compared before stopping:
        // it can recur.
        if (IsIrreversible(record.move))
            break;
    }
    return count;
}
