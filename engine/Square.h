#pragma once

#include "engine/Color.h"

#include <array>
#include <cstdint>

// Per-square tables, indexed by the square number 0..63 (a8 = 0, h8 = 7,
// a1 = 56, h1 = 63). Files and rows count from 1; row 1 is Black's back rank.
namespace detail {
constexpr std::array<std::int32_t, 64> MakeSquareTable(int which)
{
    std::array<std::int32_t, 64> t{};
    for (int s = 0; s < 64; ++s) {
        int file = s % 8 + 1, row = s / 8 + 1;
        switch (which) {
        case 0: t[s] = file; break;
        case 1: t[s] = row; break;
        case 2: t[s] = (row == 1 || row == 8 || file == 1 || file == 8) ? 1 : 0; break;
        default: t[s] = (row % 2 == file % 2) ? 1 : 0; break; // 1 = light square
        }
    }
    return t;
}
} // namespace detail

inline constexpr std::array<std::int32_t, 64> FileTable = detail::MakeSquareTable(0);
inline constexpr std::array<std::int32_t, 64> RowTable = detail::MakeSquareTable(1);
inline constexpr std::array<std::int32_t, 64> EdgeTable = detail::MakeSquareTable(2);
inline constexpr std::array<std::int32_t, 64> ColorTable = detail::MakeSquareTable(3);

// The one "no square" byte: the invalid square, the end of the generator's
// square tables and of the packed rays, the null move's squares.
inline constexpr std::uint8_t NO_SQUARE = 127;

// One square of the board in one byte; NO_SQUARE is "no square". Members do
// no range checking: the tables are defined for 0..63 only, and callers never
// ask them about the invalid square.
class Square {
public:
    static const Square Invalid;

    constexpr Square() : m_n(NO_SQUARE) {}
    constexpr Square(int n) : m_n(static_cast<std::uint8_t>(n)) {}
    // file and rank 1..8, the rank counted from that colour's own back rank.
    constexpr Square(int file, int rank, ::Color colour)
        : m_n(static_cast<std::uint8_t>(colour == White ? 63 - 8 * rank + file : file + 8 * rank - 9))
    {
    }

    constexpr int Index() const { return m_n; }
    constexpr int File() const { return FileTable[m_n]; }
    constexpr int Rank(::Color colour) const { return colour == White ? 9 - RowTable[m_n] : RowTable[m_n]; }
    constexpr bool OnBoard() const { return m_n < 64; }
    constexpr bool IsInvalid() const { return m_n == NO_SQUARE; }
    constexpr void SetInvalid() { m_n = NO_SQUARE; }
    constexpr bool OnEdge() const { return EdgeTable[m_n] != 0; }
    constexpr ::Color Color() const { return ColorTable[m_n]; } // 1 = light

    constexpr Square operator+(int offset) const { return Square(m_n + offset); }
    constexpr Square operator-(int offset) const { return Square(m_n - offset); }
    constexpr Square& operator+=(int offset)
    {
        m_n = static_cast<std::uint8_t>(m_n + offset);
        return *this;
    }
    constexpr bool operator==(const Square&) const = default;

    constexpr char FileChar() const { return static_cast<char>('a' + File() - 1); }
    constexpr char RankChar() const { return static_cast<char>('0' + Rank(White)); }
    // The square counted from a1 (a1 0, h1 7, a8 56, h8 63).
    constexpr int A1Index() const { return File() + 8 * Rank(White) - 9; }

    // The square named by the first two characters of text ("e4"); anything
    // else gives the invalid square. Reads at most two characters.
    static Square Parse(const char* text);

private:
    std::uint8_t m_n;
};

inline constexpr Square Square::Invalid{NO_SQUARE};
