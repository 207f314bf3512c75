#pragma once

#include "engine/Color.h"

#include <cstdint>

// A piece type in three bits. Invalid (7) stands for "no piece": the pieces
// of a null move and the promotion field of a move that is not a promotion.
enum PieceType : std::int32_t {
    Empty = 0,
    Pawn = 1,
    Knight = 2,
    Bishop = 3,
    Rook = 4,
    Queen = 5,
    King = 6,
    Invalid = 7,
};

// The engine's unit of material, evaluation and search scores.
inline constexpr std::int32_t PieceValueTable[8] = {0, 64, 192, 212, 320, 576, 2000, 0};
constexpr std::int32_t PieceValue(int type) { return PieceValueTable[type & 7]; }

// Upper-case letters by piece type; Black pieces are written in lower case
// where a text needs the colour.
inline constexpr char PIECE_LETTERS[] = "?PNBRQK?";
constexpr char PieceChar(int type) { return PIECE_LETTERS[type & 7]; }
// The type whose letter is c ('?' gives Empty), Invalid for any other
// character; only upper-case letters are recognised.
PieceType PieceTypeFromChar(char c);

// A piece in one byte: bits 0-2 the type, bit 3 set for White, bits 4-7
// clear. Black pieces are 1-6, White ones 9-14; the byte is the piece's code
// for the hash table and the board view's pictures.
class Piece {
public:
    static const Piece EmptyPiece;
    static const Piece InvalidPiece;

    constexpr Piece() : m_code(0) {}
    constexpr Piece(int type, ::Color colour)
        : m_code(static_cast<std::uint8_t>((type & 7) | (colour == White ? 8 : 0)))
    {
    }
    constexpr explicit Piece(std::uint8_t code) : m_code(code) {}

    constexpr PieceType Type() const { return static_cast<PieceType>(m_code & 7); }
    constexpr ::Color Color() const { return (m_code & 8) ? White : Black; }
    constexpr std::uint8_t Code() const { return m_code; }
    constexpr bool IsEmpty() const { return (m_code & 7) == Empty; }
    constexpr bool IsInvalid() const { return (m_code & 7) == Invalid; }
    constexpr bool IsSlider() const
    {
        int t = m_code & 7;
        return t == Bishop || t == Rook || t == Queen;
    }
    constexpr std::int32_t Value() const { return PieceValue(m_code & 7); }
    constexpr bool operator==(const Piece&) const = default;

private:
    std::uint8_t m_code;
};

inline constexpr Piece Piece::EmptyPiece{};
inline constexpr Piece Piece::InvalidPiece{std::uint8_t{7}};
