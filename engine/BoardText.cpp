#include "engine/BoardText.h"

#include "engine/Board.h"

#include <cctype>
#include <istream>
#include <ostream>

namespace {

constexpr int LINE_ROOM = 128; // 127 characters and the terminator

bool IsSpace(char c) { return c != 0 && std::isspace(static_cast<unsigned char>(c)); }

const char* SkipSpace(const char* p)
{
    while (IsSpace(*p))
        ++p;
    return p;
}

char Letter(Piece p)
{
    char c = PieceChar(p.Type());
    return p.Color() == White ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// A piece for a placement letter, or the empty piece for any other letter.
Piece PieceFromLetter(char c)
{
    switch (c) {
    case 'P': return Piece(Pawn, White);
    case 'N': return Piece(Knight, White);
    case 'B': return Piece(Bishop, White);
    case 'R': return Piece(Rook, White);
    case 'Q': return Piece(Queen, White);
    case 'K': return Piece(King, White);
    case 'p': return Piece(Pawn, Black);
    case 'n': return Piece(Knight, Black);
    case 'b': return Piece(Bishop, Black);
    case 'r': return Piece(Rook, Black);
    case 'q': return Piece(Queen, Black);
    case 'k': return Piece(King, Black);
    default: return Piece::EmptyPiece;
    }
}

constexpr CastlingStatus STATUS_FROM_BITS[4] = {CannotCastle, KingSideOnly, QueenSideOnly, CanCastleBoth};

bool MayCastleKingSide(CastlingStatus s) { return s == CanCastleBoth || s == KingSideOnly; }
bool MayCastleQueenSide(CastlingStatus s) { return s == CanCastleBoth || s == QueenSideOnly; }

// A side keeps a castling right only while its king and that rook stand on
// their home squares.
CastlingStatus CheckedStatus(const Board& board, Color c, CastlingStatus status)
{
    const Square king(5, 1, c), aRook(1, 1, c), hRook(8, 1, c);
    const bool kingHome = board[king] == Piece(King, c);
    const bool kingSide = MayCastleKingSide(status) && kingHome && board[hRook] == Piece(Rook, c);
    const bool queenSide = MayCastleQueenSide(status) && kingHome && board[aRook] == Piece(Rook, c);
    return STATUS_FROM_BITS[(kingSide ? 1 : 0) | (queenSide ? 2 : 0)];
}

// What the board's piece lists can hold and the engine's tables expect: at
// most 16 pieces and one king per side, and no pawn on the first or last
// rank. A board without kings stays acceptable for the position editor.
bool PlacementFits(const Board& board)
{
    int pieces[2] = {0, 0}, kings[2] = {0, 0};
    for (int n = 0; n < 64; ++n) {
        const Piece p = board[Square(n)];
        if (p.IsEmpty())
            continue;
        ++pieces[p.Color()];
        if (p.Type() == King)
            ++kings[p.Color()];
        if (p.Type() == Pawn && (n < 8 || n >= 56))
            return false;
    }
    return pieces[0] <= 16 && pieces[1] <= 16 && kings[0] <= 1 && kings[1] <= 1;
}

// Parses one line into board; false for a line that is not board text.
bool ParseLine(const char* p, Board& board)
{
    for (int n = 0; n < 64; ++n)
        board[Square(n)] = Piece::EmptyPiece;

    p = SkipSpace(p);
    for (int row = 0; row < 8; ++row) {
        int square = row * 8;
        for (;;) {
            const char c = *p;
            if (c == ' ')
                break;
            if (c == '/') {
                ++p;
                break;
            }
            if (c >= '0' && c <= '9') {
                square += c - '0';
                ++p;
                continue;
            }
            if (!std::isalpha(static_cast<unsigned char>(c)))
                return false;
            const Piece piece = PieceFromLetter(c);
            if (piece.IsEmpty() || square >= 64)
                return false;
            board[Square(square)] = piece;
            ++square;
            ++p;
        }
    }

    p = SkipSpace(p);
    Color side;
    if (*p == 'w' || *p == 'W')
        side = White;
    else if (*p == 'b' || *p == 'B')
        side = Black;
    else
        return false;
    board.SetSideToMove(side);
    p = SkipSpace(p + 1);

    CastlingStatus status[2] = {CannotCastle, CannotCastle};
    if (*p == '-') {
        ++p;
    } else {
        int bits = 0;
        for (; !IsSpace(*p); ++p) {
            switch (*p) {
            case 'K': bits |= 1; break;
            case 'Q': bits |= 2; break;
            case 'k': bits |= 4; break;
            case 'q': bits |= 8; break;
            default: return false; // the end of the line included
            }
        }
        status[White] = STATUS_FROM_BITS[bits & 3];
        status[Black] = STATUS_FROM_BITS[bits >> 2];
    }

    p = SkipSpace(p);
    Square passed[2] = {Square::Invalid, Square::Invalid};
    if (*p == '-') {
        passed[White] = passed[Black] = Square::Invalid;
    } else {
        if (!std::isalpha(static_cast<unsigned char>(*p)))
            return false;
        const Square target = Square::Parse(p);
        if (target.IsInvalid())
            return false;
        // The target is the square the opponent's pawn has just passed over:
        // the sixth rank seen from the side to move, empty, with that pawn in
        // front of it.
        const Color opp = OppositeColor(side);
        const Square pawnSquare = target - 8 * PawnDirection[side];
        if (target.Rank(side) != 6 || !board[target].IsEmpty() || board[pawnSquare] != Piece(Pawn, opp))
            return false;
        passed[opp] = pawnSquare;
    }

    if (!PlacementFits(board))
        return false;
    for (Color c : {Black, White}) {
        board.SetCastleStatus(c, CheckedStatus(board, c, status[c]));
        board.SetEnPassantSquare(c, passed[c]);
    }
    board.RebuildDerived();
    // The side that has just moved cannot have left its king in check: from
    // such a position the engine would capture a king.
    const Color opp = OppositeColor(side);
    return board.AttackerCount(board.KingSquare(opp), side) == 0;
}

} // namespace

std::ostream& WriteFEN(std::ostream& os, const Board& board)
{
    char line[LINE_ROOM];
    char* out = line;
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const Piece p = board[Square(row * 8 + file)];
            if (p.IsEmpty()) {
                ++empty;
                continue;
            }
            if (empty != 0)
                *out++ = static_cast<char>('0' + empty);
            empty = 0;
            *out++ = Letter(p);
        }
        if (empty != 0)
            *out++ = static_cast<char>('0' + empty);
        if (row < 7)
            *out++ = '/';
    }
    *out++ = ' ';
    *out++ = board.SideToMove() == White ? 'w' : 'b';
    *out++ = ' ';
    const char* castling = out;
    if (MayCastleKingSide(board.CastleStatus(White)))
        *out++ = 'K';
    if (MayCastleQueenSide(board.CastleStatus(White)))
        *out++ = 'Q';
    if (MayCastleKingSide(board.CastleStatus(Black)))
        *out++ = 'k';
    if (MayCastleQueenSide(board.CastleStatus(Black)))
        *out++ = 'q';
    if (out == castling)
        *out++ = '-';
    *out++ = ' ';
    const Square e = board.EnPassantSquare(board.OppositeSide());
    if (e.IsInvalid()) {
        *out++ = '-';
    } else {
        const Square passed = e + 8 * PawnDirection[board.SideToMove()];
        *out++ = passed.FileChar();
        *out++ = passed.RankChar();
    }
    *out = 0;
    return os << line << " 0 1" << std::endl;
}

std::istream& ReadFEN(std::istream& is, Board& board)
{
    char line[LINE_ROOM];
    if (!is.getline(line, LINE_ROOM))
        return is;
    Board scratch = board;
    if (!ParseLine(line, scratch)) {
        is.setstate(std::ios::badbit);
        return is;
    }
    board = scratch;
    return is;
}
