#pragma once

#include "engine/Array.h"
#include "engine/CastlingStatus.h"
#include "engine/Move.h"

#include <cstdint>

class Board;

// The position a move produced. The hash code and the two castling statuses
// are the position's key; the side to move is in the hash code's bit 0, the
// en-passant squares are not part of it. The move is not compared.
struct HistoryRecord {
    HistoryRecord() = default;
    HistoryRecord(const Board& board, const DetailedMove& move);

    bool operator==(const HistoryRecord& other) const
    {
        return hash_code == other.hash_code && castle_status[Black] == other.castle_status[Black] &&
               castle_status[White] == other.castle_status[White];
    }

    DetailedMove move;
    std::uint32_t hash_code = 0;
    CastlingStatus castle_status[2] = {CanCastleBoth, CanCastleBoth}; // Black, White
};

// Every position reached by a move in the game and on the search's current
// path, in order; the starting position has no record. 128 buckets count the
// records by the low bits of their hash code, so the common question -- a
// position never seen before -- is answered without a scan.
class PositionHistory : public Array<HistoryRecord> {
public:
    static constexpr int BUCKETS = 128;

    PositionHistory();
    ~PositionHistory() override = default;

    // After Board::MakeMove of move: records the position it produced.
    void Add(const Board& board, const DetailedMove& move);
    // Drops the last record; nothing when there is none.
    void RemoveLast();

    int GetCount() const { return static_cast<int>(GetSize()); }
    const DetailedMove& GetMove(int i) const { return (*this)[static_cast<std::uint32_t>(i)].move; }

    // How often the board's position occurs among the records since the
    // last irreversible move (a capture, a pawn move, castling, en passant or
    // a promotion). The current position's own record counts, so a position
    // seen for the third time gives 3.
    int RepetitionCount(const Board& board) const;

private:
    static int Bucket(std::uint32_t hashCode) { return static_cast<int>(hashCode & (BUCKETS - 1)); }

    int m_buckets[BUCKETS] = {};
};
