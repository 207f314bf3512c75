#pragma once

#include "engine/Color.h"
#include "engine/Piece.h"
#include "engine/Square.h"

#include <cstdint>

class Board;
class Move;

// The attackers of one colour on one square, counted by piece type in one
// word. Fields (wide enough for any position a side of 16 pieces can reach):
//   bits 0-1   pawns (at most 2)     bits 2-5   knights (at most 8)
//   bits 6-9   bishops               bits 10-13 rooks
//   bits 14-17 queens                bit 18     king
//   bits 19-23 total number of attackers (at most 16)
// The fields follow the piece values, so the lowest set bit names the least
// valuable attacker.
class AttackEntry {
public:
    static constexpr std::uint32_t TOTAL_SHIFT = 19;
    static constexpr std::uint32_t TOTAL_UNIT = 1u << TOTAL_SHIFT;
    static constexpr std::uint32_t Increment[8] = {0, 1u << 0, 1u << 2, 1u << 6, 1u << 10, 1u << 14, 1u << 18, 0};
    static constexpr std::uint32_t Mask[8] = {0, 0x3u << 0, 0xFu << 2, 0xFu << 6, 0xFu << 10, 0xFu << 14, 0x1u << 18, 0};
    static constexpr int Shift[8] = {0, 0, 2, 6, 10, 14, 18, 0};

    constexpr AttackEntry() = default;
    constexpr explicit AttackEntry(std::uint32_t word) : m_word(word) {}

    void Clear() { m_word = 0; }
    bool Any() const { return m_word != 0; }
    void Add(int type) { m_word += Increment[type] + TOTAL_UNIT; }
    void Remove(int type) { m_word -= Increment[type] + TOTAL_UNIT; }
    int Count() const { return static_cast<int>(m_word >> TOTAL_SHIFT); }
    int CountOf(int type) const { return static_cast<int>((m_word & Mask[type & 7]) >> Shift[type & 7]); }
    // The least valuable attacker's type; Empty when there is none, King when
    // the king is the only one.
    PieceType SmallestType() const;
    // SmallestType(), after removing one attacker of that type.
    PieceType RemoveSmallest();
    std::uint32_t Word() const { return m_word; }

    bool operator==(const AttackEntry&) const = default;

private:
    std::uint32_t m_word = 0;
};

// An AttackEntry for every square and colour. Attacks are direct: a slider
// attacks along each line up to and including the first occupied square.
class AttackTable {
public:
    AttackTable() = default;

    void Clear();
    const AttackEntry& GetEntry(Square s, Color c) const { return m_entries[s.Index()][c]; }
    int AttackerCount(Square s, Color c) const { return s.OnBoard() ? m_entries[s.Index()][c].Count() : 0; }
    int PawnAttackers(Square s, Color c) const { return s.OnBoard() ? m_entries[s.Index()][c].CountOf(Pawn) : 0; }

    void AddAttack(Square s, Piece piece, Color c) { m_entries[s.Index()][c].Add(piece.Type()); }
    void RemoveAttack(Square s, Piece piece, Color c) { m_entries[s.Index()][c].Remove(piece.Type()); }

    // One attacker of the piece on square, for color, on every square it
    // attacks (added or removed).
    void AddAttacks(const Board& board, Square square, Color color);
    void RemoveAttacks(const Board& board, Square square, Color color);
    // AddAttacks for every used slot of color's piece list.
    void ComputeAttacks(const Board& board, Color color);

    // Square has just become empty (Add) or occupied (Remove): the sliders of
    // either colour whose line passes through it gain (lose) the squares
    // beyond it. stop is the other end of the move being made or undone, or
    // the invalid square; it is treated as occupied. These are steps of
    // Board::MakeMove and UndoMove and rely on the table being up to date
    // for every other piece at the points where those call them.
    void AddDiscoveredAttacks(const Board& board, Square square, Square stop);
    void RemoveDiscoveredAttacks(const Board& board, Square square, Square stop);

    bool operator==(const AttackTable&) const = default;

private:
    // Board::MakeMove and UndoMove call the update templates directly
    // (engine/AttackTableUpdates.h) so that they inline.
    friend class Board;
    template <int Sign> void ChangeAttacks(const Board& board, Square square, Color color);
    template <int Sign> void ChangeDiscoveredAttacks(const Board& board, Square square, Square stop);

    AttackEntry m_entries[64][2];
};

// The material gain, in PieceValue units, of the capture move for the side
// making it, when both sides keep recapturing on the destination with their
// least valuable attacker while it pays.
int StaticExchange(const Board& board, const Move& move);
