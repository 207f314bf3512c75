/*
 * Turns moves into text, sound numbers and 16-byte records, and reads from a Board the facts a
 * bare Move lacks. Construction runs in layers: the squares are stored, the pieces on them looked
 * up, ClassifySpecial derives the kind, and SaveState adds what undoing needs. The board must
 * therefore still show the position before the move, with the mover to move. The one piece of
 * shared state is the sound callback used by SayMove.
 */
#include "engine/Move.h"

#include "engine/Board.h"

#include <ostream>

namespace {

SoundRequest g_soundRequest = nullptr;

// Room for the longest move text, "e7-e8=Q" or "(null)", and its terminator.
constexpr int IMAGE_ROOM = 8;

// Writes "e2" at out; returns the position after it.
char* PutSquare(char* out, Square s)
{
    *out++ = s.FileChar();
    *out++ = s.RankChar();
    return out;
}

char* PutText(char* out, const char* text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

char* PutPromotion(char* out, PieceType promotion)
{
    if (promotion != Empty && promotion != Invalid) {
        *out++ = '=';
        *out++ = PieceChar(promotion);
    }
    return out;
}

// Shifting the bytes out one by one fixes their order whatever the host's own is: 7 becomes 07 00
// 00 00.
void PutLE32(std::uint8_t* out, std::uint32_t v)
{
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
    out[2] = static_cast<std::uint8_t>(v >> 16);
    out[3] = static_cast<std::uint8_t>(v >> 24);
}

std::uint32_t GetLE32(const std::uint8_t* in)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would be
    // shifted into the sign bit.
    return std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16 | std::uint32_t(in[3]) << 24;
}

bool ValidSquareByte(std::uint8_t b) { return b < 64 || b == 127; }

// Piece bytes a move can carry: empty, the twelve pieces and "no piece".
bool ValidPieceByte(std::uint8_t b) { return b < 16 && b != 8 && b != 15; }

} // namespace

void SetSoundRequest(SoundRequest request) { g_soundRequest = request; }

// Equality also compares the promotion that is kept here, so a nulled promotion move answers
// IsNull() but differs from NullMove.
void Move::MakeNull()
{
    m_start = Square::Invalid;
    m_dest = Square::Invalid;
}

std::string Move::Image() const
{
    char text[IMAGE_ROOM];
    char* out = text;
    if (IsNull()) {
        out = PutText(out, "(null)");
    } else {
        out = PutSquare(out, m_start);
        *out++ = '-';
        out = PutSquare(out, m_dest);
        out = PutPromotion(out, m_promotion);
    }
    return std::string(text, out);
}

// Image() is virtual, so a DetailedMove passed as a Move still prints its own form, such as
// "e4xd5".
std::ostream& operator<<(std::ostream& os, const Move& move) { return os << move.Image(); }

DetailedMove::DetailedMove() : m_moved(Piece::InvalidPiece), m_captured(Piece::InvalidPiece), m_special(SpecialKind::Normal)
{
}

// Square 127 is not on the board, so an invalid square gets InvalidPiece instead of a lookup.
// ClassifySpecial runs in the body because it reads the members set here.
DetailedMove::DetailedMove(const Board& board, Square start, Square dest, int promotion)
    : Move(start, dest, promotion),
      m_moved(start.IsInvalid() ? Piece::InvalidPiece : board[start]),
      m_captured(dest.IsInvalid() ? Piece::InvalidPiece : board[dest]),
      m_special(SpecialKind::Normal)
{
    ClassifySpecial(board);
}

DetailedMove::DetailedMove(const Board& board, const Move& move)
    : DetailedMove(board, move.StartSquare(), move.DestSquare(), move.Promotion())
{
}

void DetailedMove::ClassifySpecial(const Board& board)
{
    m_special = SpecialKind::Normal;
    switch (m_moved.Type()) {
    case Pawn:
        // The rank is counted from the mover's side, so 8 is the last rank for both colours. This
        // test comes first, so a capture that promotes is a Promotion and keeps the captured piece
        // already read.
        if (m_dest.Rank(board.SideToMove()) == 8) {
            m_special = SpecialKind::Promotion;
        } else if (board[m_dest].IsEmpty() && m_dest.File() != m_start.File()) {
            // A pawn changes file only to capture. With an empty destination the victim stands
            // elsewhere, so the constructor's lookup found no piece and the pawn is filled in
            // here.
            m_special = SpecialKind::EnPassant;
            m_captured = Piece(Pawn, board.OppositeSide());
        }
        break;
    case King: {
        // Ordinary king steps change the index by 1, 7, 8 or 9, so a difference of 2 can only be
        // castling.
        int diff = m_dest.Index() - m_start.Index();
        if (diff == 2)
            m_special = SpecialKind::KingSideCastle;
        else if (diff == -2)
            m_special = SpecialKind::QueenSideCastle;
        break;
    }
    default:
        break;
    }
}

void DetailedMove::MakeNull()
{
    Move::MakeNull();
    m_special = SpecialKind::Normal;
    m_moved = Piece::InvalidPiece;
    m_captured = Piece::InvalidPiece;
}

std::string DetailedMove::Image() const
{
    if (IsNull())
        return Move::Image();
    char text[IMAGE_ROOM];
    char* out = text;
    if (m_special == SpecialKind::KingSideCastle) {
        out = PutText(out, "o-o");
    } else if (m_special == SpecialKind::QueenSideCastle) {
        out = PutText(out, "o-o-o");
    } else {
        out = PutSquare(out, m_start);
        *out++ = m_captured.IsEmpty() ? '-' : 'x';
        out = PutSquare(out, m_dest);
        out = PutPromotion(out, m_promotion);
    }
    return std::string(text, out);
}

// A white pawn taking a knight, announced in full, sends 997, 1501, 1000+from, 999, 1502, 1100+to.
void DetailedMove::SayMove(bool announceColour, bool announceMove) const
{
    if (g_soundRequest == nullptr)
        return;
    if (announceColour)
        g_soundRequest(m_moved.Color() == White ? 997 : 998);
    if (announceMove) {
        g_soundRequest(1500 + m_moved.Type());
        g_soundRequest(1000 + m_start.A1Index());
        if (!m_captured.IsEmpty() && !m_captured.IsInvalid()) {
            g_soundRequest(999);
            g_soundRequest(1500 + m_captured.Type());
        }
        g_soundRequest(1100 + m_dest.A1Index());
    }
}

// All 16 bytes are written, so the buffer needs no clearing, only the room. A move that is no
// promotion stores Invalid, 7, in bytes 8-11.
void DetailedMove::WriteRecord(std::uint8_t* out) const
{
    PutLE32(out, 0);
    out[4] = static_cast<std::uint8_t>(m_start.Index());
    out[5] = static_cast<std::uint8_t>(m_dest.Index());
    out[6] = 0;
    out[7] = 0;
    PutLE32(out + 8, static_cast<std::uint32_t>(static_cast<std::int32_t>(m_promotion)));
    out[12] = m_moved.Code();
    out[13] = m_captured.Code();
    out[14] = static_cast<std::uint8_t>(m_special);
    out[15] = 0;
}

bool DetailedMove::ReadRecord(const std::uint8_t* in, DetailedMove& out)
{
    std::int32_t promotion = static_cast<std::int32_t>(GetLE32(in + 8));
    if (!ValidSquareByte(in[4]) || !ValidSquareByte(in[5]))
        return false;
    // A move from a square goes to a square; only the null move (start 127)
    // may carry 127 as its destination.
    if (in[4] != 127 && in[5] == 127)
        return false;
    if (promotion != Invalid && (promotion < Knight || promotion > Queen))
        return false;
    // Piece byte 8 would be the White bit without a type, and 15 the White bit on "no piece". The
    // kind is bounded before it is cast to SpecialKind below.
    if (!ValidPieceByte(in[12]) || !ValidPieceByte(in[13]) || in[14] > static_cast<std::uint8_t>(SpecialKind::Promotion))
        return false;
    out = DetailedMove(Move(Square(in[4]), Square(in[5]), promotion), Piece(in[12]), Piece(in[13]),
                       static_cast<SpecialKind>(in[14]));
    return true;
}

MoveWithUndo::MoveWithUndo() = default;

MoveWithUndo::MoveWithUndo(const Board& board, Square start, Square dest, int promotion)
    : DetailedMove(board, start, dest, promotion)
{
    SaveState(board);
}

MoveWithUndo::MoveWithUndo(const Board& board, const Move& move) : DetailedMove(board, move) { SaveState(board); }

// Run after the move was made, this would record the new state, and UndoMove could not get the old
// one back.
void MoveWithUndo::SaveState(const Board& board)
{
    m_hashCode = board.HashCode();
    m_castleStatus[Black] = board.CastleStatus(Black);
    m_castleStatus[White] = board.CastleStatus(White);
    m_enPassant[Black] = board.EnPassantSquare(Black);
    m_enPassant[White] = board.EnPassantSquare(White);
}
