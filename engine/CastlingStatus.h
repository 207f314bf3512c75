#pragma once

#include <cstdint>

// What one side may still do about castling. A side may castle king side
// when its status is CanCastleBoth or KingSideOnly, queen side when it is
// CanCastleBoth or QueenSideOnly.
enum CastlingStatus : std::int32_t {
    CanCastleBoth = 0,
    KingSideOnly = 1,
    QueenSideOnly = 2,
    CastledKingSide = 3,
    CastledQueenSide = 4,
    CannotCastle = 5,
};
