#pragma once

#include "engine/CastlingStatus.h"
#include "engine/Color.h"
#include "engine/Piece.h"
#include "engine/Square.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class Board;

enum class SpecialKind : std::uint8_t {
    Normal = 0,
    KingSideCastle = 1,
    QueenSideCastle = 2,
    EnPassant = 3,
    Promotion = 4,
};

// A move named by its squares: what the generator produces, the book indexes
// and the search ranks. The null move has start square 127. Promotion is
// Knight..Queen for a promotion and Invalid for every other move.
class Move {
public:
    Move() : m_start(Square::Invalid), m_dest(Square::Invalid), m_promotion(Invalid) {}
    Move(Square start, Square dest, int promotion)
        : m_start(start), m_dest(dest), m_promotion(static_cast<PieceType>(promotion))
    {
    }
    Move(const Move&) = default;
    Move& operator=(const Move&) = default;
    virtual ~Move() = default;

    Square StartSquare() const { return m_start; }
    Square DestSquare() const { return m_dest; }
    PieceType Promotion() const { return m_promotion; }
    bool IsNull() const { return m_start.IsInvalid(); }

    // Both squares become 127; the promotion stays as it was.
    virtual void MakeNull();
    // "e2-e4", "e7-e8=Q" or "(null)".
    virtual std::string Image() const;

    bool operator==(const Move& other) const
    {
        return m_start == other.m_start && m_dest == other.m_dest && m_promotion == other.m_promotion;
    }
    bool operator!=(const Move& other) const { return !(*this == other); }

protected:
    Square m_start;
    Square m_dest;
    PieceType m_promotion;
};

inline const Move NullMove{};

std::ostream& operator<<(std::ostream& os, const Move& move);

// Size of the move record that travels between two networked games.
constexpr int MOVE_RECORD_SIZE = 16;

// A Move together with what the board said about it before it was made: the
// moving piece, the captured piece (the pawn for an en-passant capture) and
// the special kind.
class DetailedMove : public Move {
public:
    DetailedMove();
    DetailedMove(const Board& board, Square start, Square dest, int promotion);
    DetailedMove(const Board& board, const Move& move);
    DetailedMove(const Move& move, Piece moved, Piece captured, SpecialKind special)
        : Move(move), m_moved(moved), m_captured(captured), m_special(special)
    {
    }
    DetailedMove(const DetailedMove&) = default;
    DetailedMove& operator=(const DetailedMove&) = default;
    ~DetailedMove() override = default;

    // Sets the kind (and for en passant the captured pawn) from the moving
    // piece and the position before the move.
    void ClassifySpecial(const Board& board);

    Piece MovedPiece() const { return m_moved; }
    Piece CapturedPiece() const { return m_captured; }
    SpecialKind Special() const { return m_special; }

    void MakeNull() override;
    // "e4xd5", "o-o", "o-o-o", "d7xc8=N" or "(null)".
    std::string Image() const override;

    bool operator==(const DetailedMove& other) const
    {
        return Move::operator==(other) && m_special == other.m_special && m_moved == other.m_moved &&
               m_captured == other.m_captured;
    }
    bool operator!=(const DetailedMove& other) const { return !(*this == other); }

    // Announces the move through the sound request: 997/998 for the colour,
    // then 1500+piece, 1000+from, [999, 1500+captured], 1100+to.
    void SayMove(bool announceColour, bool announceMove) const;

    // The 16-byte move record, little-endian:
    //   0-3   zero (no meaning; receivers ignore it)
    //   4     start square          5      destination square
    //   6-7   zero                  8-11   promotion type, signed 32-bit
    //   12    moved piece byte      13     captured piece byte
    //   14    special kind          15     zero
    void WriteRecord(std::uint8_t* out) const;
    // Reads a record as it arrived. Returns false, leaving out untouched, when
    // a field holds a value no move can have (a square above 63 other than
    // the null move's 127, a move from a square to no square, an unknown
    // promotion, piece byte or kind).
    static bool ReadRecord(const std::uint8_t* in, DetailedMove& out);

protected:
    Piece m_moved;
    Piece m_captured;
    SpecialKind m_special;
};

// A DetailedMove plus the board's state before the move, which is what
// Board::UndoMove needs to take it back. Build it before MakeMove.
class MoveWithUndo : public DetailedMove {
public:
    MoveWithUndo();
    MoveWithUndo(const Board& board, Square start, Square dest, int promotion);
    MoveWithUndo(const Board& board, const Move& move);
    MoveWithUndo(const MoveWithUndo&) = default;
    MoveWithUndo& operator=(const MoveWithUndo&) = default;
    ~MoveWithUndo() override = default;

    CastlingStatus CastleStatus(Color c) const { return m_castleStatus[c]; }
    Square EnPassantSquare(Color c) const { return m_enPassant[c]; }
    std::uint32_t HashCode() const { return m_hashCode; }

private:
    void SaveState(const Board& board);

    std::uint32_t m_hashCode = 0;
    CastlingStatus m_castleStatus[2] = {CanCastleBoth, CanCastleBoth}; // Black, White
    Square m_enPassant[2] = {Square(0), Square(0)};                      // Black, White
};

// Where SayMove sends its sound numbers; the application installs its sound
// request here. Without one the announcements are dropped.
using SoundRequest = void (*)(int waveId);
void SetSoundRequest(SoundRequest request);
