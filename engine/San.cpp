#include "engine/San.h"

#include "engine/Board.h"
#include "engine/Movegen.h"
#include "engine/Pinfo.h"

#include <cstring>

namespace {

constexpr Square E1{60}, G1{62}, C1{58}, E8{4}, G8{6}, C8{2};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsFileLetter(char c) { return c >= 'a' && c <= 'h'; }
bool IsRankDigit(char c) { return c >= '1' && c <= '8'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsPromotionType(int type) { return type >= Knight && type <= Queen; }

// Reads a square name ("e4") and steps past it; false when there is none.
bool ReadSquare(const char*& p, Square& square)
{
    square = Square::Parse(p);
    if (!square.OnBoard())
        return false;
    p += 2;
    return true;
}

// An optional "=" and promotion letter; false when the letter after "=" is
// not N, B, R or Q. Without "=" the promotion is Invalid.
bool ReadPromotion(const char* p, int& promotion)
{
    promotion = Invalid;
    if (*p != '=')
        return true;
    promotion = PieceTypeFromChar(p[1]);
    return IsPromotionType(promotion);
}

// Whether move is one of the moves of the side to move on board and does not
// leave the mover's king attacked.
bool IsLegal(const Board& board, const Move& move)
{
    if (move.IsNull())
        return false;
    Move moves[MAX_MOVES];
    Board scratch = board;
    int n = MoveGenerator(scratch, 0, NullMove).GenerateMoves(moves, 0, 0);
    bool generated = false;
    for (int i = 0; i < n && !generated; ++i)
        generated = moves[i] == move;
    if (!generated)
        return false;
    Color mover = board.SideToMove();
    scratch.MakeMove(DetailedMove(scratch, move));
    return scratch.AttackerCount(scratch.KingSquare(mover), OppositeColor(mover)) == 0;
}

} // namespace

void MoveToSan(const Board& board, const Move& move, char* buffer)
{
    // A null move has no text (and no squares to look at).
    if (!move.StartSquare().OnBoard() || !move.DestSquare().OnBoard()) {
        buffer[0] = 0;
        return;
    }
    const DetailedMove detailed(board, move);
    char* out = buffer;
    if (detailed.Special() == SpecialKind::KingSideCastle) {
        std::strcpy(buffer, "O-O");
        return;
    }
    if (detailed.Special() == SpecialKind::QueenSideCastle) {
        std::strcpy(buffer, "O-O-O");
        return;
    }

    const Square from = move.StartSquare();
    const Square to = move.DestSquare();
    const PieceType type = detailed.MovedPiece().Type();
    const bool capture = !detailed.CapturedPiece().IsEmpty();
    if (type == Pawn) {
        if (capture) {
            *out++ = from.FileChar();
            *out++ = 'x';
        }
        *out++ = to.FileChar();
        *out++ = to.RankChar();
        if (IsPromotionType(move.Promotion())) {
            *out++ = '=';
            *out++ = PieceChar(move.Promotion());
        }
        *out = 0;
        return;
    }

    *out++ = PieceChar(type);
    // Other pieces of the type that could go there as well (pins are not
    // considered, so a pinned one still calls for a hint).
    Square reach[SQUARE_LIST_ROOM];
    int n = PiecesThatReach(board, to, board.SideToMove(), reach);
    bool fileShared = false;
    bool rankShared = false;
    int rivals = 0;
    for (int i = 0; i < n; ++i) {
        if (reach[i] == from || board[reach[i]].Type() != type)
            continue;
        ++rivals;
        fileShared = fileShared || reach[i].File() == from.File();
        rankShared = rankShared || reach[i].Rank(White) == from.Rank(White);
    }
    if (rivals > 0) {
        if (!fileShared) {
            *out++ = from.FileChar();
        } else if (!rankShared) {
            *out++ = from.RankChar();
        } else {
            *out++ = from.FileChar();
            *out++ = from.RankChar();
        }
    }
    if (capture)
        *out++ = 'x';
    *out++ = to.FileChar();
    *out++ = to.RankChar();
    *out = 0;
}

Move SanToMove(const Board& board, Color color, const char* text)
{
    if (text == nullptr)
        return NullMove;
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    if (!IsLetter(*p))
        return NullMove;

    Board work = board;
    if (work.SideToMove() != color)
        work.SetSideToMove(color);

    if (*p == 'O' || *p == 'o') {
        char word[10];
        int i = 0;
        for (; i < 9 && p[i] != 0; ++i)
            word[i] = ToUpper(p[i]);
        word[i] = 0;
        Move castle = ParseMove(word, color);
        return IsLegal(work, castle) ? castle : NullMove;
    }

    int type = Pawn;
    char fileHint = 0;
    char rankHint = 0;
    if (IsUpper(*p)) {
        type = PieceTypeFromChar(*p);
        if (type == Invalid || type == Empty)
            return NullMove;
        ++p;
        if (IsDigit(*p)) {
            rankHint = *p++;
        } else if (*p != 'x' && IsLetter(p[0]) && IsLetter(p[1])) {
            fileHint = *p++;
        } else if (IsFileLetter(p[0]) && IsRankDigit(p[1]) && (p[2] == 'x' || IsFileLetter(p[2]))) {
            // A whole start square before the destination: Qa1b2, Qa1xb2.
            fileHint = *p++;
            rankHint = *p++;
        }
    } else {
        // A pawn: its letter is the start file (and for a push also the
        // destination's, which is read from the same place).
        fileHint = *p;
        if (p[1] == 'x')
            ++p;
    }
    bool capture = false;
    if (*p == 'x') {
        capture = true;
        ++p;
    }

    Square to;
    int promotion = Invalid;
    if (!ReadSquare(p, to) || !ReadPromotion(p, promotion))
        return NullMove;
    if (promotion != Invalid && type != Pawn)
        return NullMove;
    const bool lastRank = to.Rank(color) == 8;
    if (type == Pawn && lastRank && promotion == Invalid)
        return NullMove; // a promotion must say to what

    // A pawn capture onto an empty square short of the last rank can only
    // be en passant; the generated moves decide whether it is possible.
    if (type == Pawn && capture && work[to].IsEmpty() && !lastRank && fileHint != to.FileChar()) {
        int fileStep = fileHint - to.FileChar();
        if (fileStep != 1 && fileStep != -1)
            return NullMove;
        Square from = to - 8 * PawnDirection[color] + fileStep;
        Move move(from, to, promotion);
        return work[from] == Piece(Pawn, color) && IsLegal(work, move) ? move : NullMove;
    }

    Square reach[SQUARE_LIST_ROOM];
    int n = PiecesThatReach(work, to, color, reach);
    Move found;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        Square s = reach[i];
        if (work[s].Type() != type)
            continue;
        if ((fileHint != 0 && s.FileChar() != fileHint) || (rankHint != 0 && s.RankChar() != rankHint))
            continue;
        Move move(s, to, promotion);
        if (IsLegal(work, move)) {
            found = move;
            ++kept;
        }
    }
    return kept == 1 ? found : NullMove;
}

Move ParseMove(const char* text, Color color)
{
    if (text == nullptr)
        return NullMove;
    if (std::strcmp(text, "O-O") == 0)
        return color == White ? Move(E1, G1, Invalid) : Move(E8, G8, Invalid);
    if (std::strcmp(text, "O-O-O") == 0)
        return color == White ? Move(E1, C1, Invalid) : Move(E8, C8, Invalid);

    const char* p = text;
    while (IsSpace(*p))
        ++p;
    Square from;
    if (!ReadSquare(p, from))
        return NullMove;
    if (*p == '-' || *p == 'x')
        ++p;
    Square to;
    int promotion = Invalid;
    if (!ReadSquare(p, to) || !ReadPromotion(p, promotion))
        return NullMove;
    return Move(from, to, promotion);
}
