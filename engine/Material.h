#pragma once

#include "engine/Piece.h"

#include <cstdint>

// One side's material: the total PieceValue (king included; a full set is
// 4536) and the number of pieces of each type. The counts are packed five
// bits per type, Pawn in bits 0-4 up to King in bits 25-29, so PieceCounts()
// of two sides compare equal exactly when every count is equal.
class Material {
public:
    Material() = default;

    void Clear()
    {
        m_value = 0;
        m_counts = 0;
    }
    void AddPiece(int type)
    {
        m_value += PieceValue(type);
        m_counts += Unit(type);
    }
    void RemovePiece(int type)
    {
        m_value -= PieceValue(type);
        m_counts -= Unit(type);
    }

    std::int32_t Value() const { return m_value; }
    int Count(int type) const
    {
        if (type < Pawn || type > King)
            return 0;
        return static_cast<int>((m_counts >> (5 * (type - Pawn))) & 31u);
    }
    std::uint32_t PieceCounts() const { return m_counts; }
    // No piece but the king.
    bool KingOnly() const { return (m_counts & ~(31u << (5 * (King - Pawn)))) == 0; }

    bool operator==(const Material&) const = default;

private:
    static constexpr std::uint32_t Unit(int type)
    {
        return (type < Pawn || type > King) ? 0u : 1u << (5 * (type - Pawn));
    }

    std::int32_t m_value = 0;
    std::uint32_t m_counts = 0;
};
