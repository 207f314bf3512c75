/*
 * Builds the move geometry as compile-time tables and answers questions about a board by walking
 * them. One direction goes outwards: TargetSquares and AttackedSquares share PieceSquares, which
 * takes the piece on a square and lists where it moves or attacks. PiecesThatReach goes the other
 * way, standing on the destination and looking back for pieces that could arrive. IsPinned
 * combines a walk from the king with a ray beyond the piece. The functions append to a caller's
 * array without checking its room, and their loops rely on the NO_SQUARE endings that the table
 * builders write.
 */
#include "engine/Pinfo.h"

#include "engine/Board.h"

namespace {

constexpr bool Inside(int s) { return s >= 0 && s < 64; }
constexpr int FileOf(int s) { return s % 8; }
constexpr int FileDistance(int a, int b) { return FileOf(a) > FileOf(b) ? FileOf(a) - FileOf(b) : FileOf(b) - FileOf(a); }

// Adding an offset can run over a board edge into the next row and still land within 0..63, so the
// file distance filters out such wraps. A knight on 7 with offset +10 gives 17, but the file
// changes from 7 to 1, a distance of 6, and the square is dropped.
constexpr std::array<TargetList, 64> MakeJumpTable(const int (&offsets)[8], int maxFileDistance, int minFileDistance)
{
    std::array<TargetList, 64> table{};
    for (int s = 0; s < 64; ++s) {
        int n = 0;
        for (int off : offsets) {
            int t = s + off;
            if (!Inside(t))
                continue;
            int fd = FileDistance(s, t);
            if (fd < minFileDistance || fd > maxFileDistance)
                continue;
            table[s][n++] = static_cast<std::uint8_t>(t);
        }
        // At most eight targets fill nine entries, so a terminator always remains. The zeros from
        // initialisation would not do, since 0 is a real square.
        for (; n < 9; ++n)
            table[s][n] = NO_SQUARE;
    }
    return table;
}

constexpr int KNIGHT_OFFSETS[8] = {-15, +15, -17, +17, -6, +6, +10, -10};
constexpr int KING_OFFSETS[8] = {-7, -9, +9, +7, -8, +8, +1, -1};

constexpr std::array<std::array<Ray, 4>, 64> MakeRays(const int (&steps)[4])
{
    std::array<std::array<Ray, 4>, 64> rays{};
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 4; ++d) {
            int n = 0, from = s;
            // The distance is measured from the previous square, not from s, because a diagonal
            // moves one file further away at each step. From 7, step +1 gives 8, a jump of seven
            // files, and the ray ends.
            for (int t = s + steps[d]; Inside(t) && FileDistance(from, t) <= 1; t += steps[d]) {
                rays[s][d][n++] = static_cast<std::uint8_t>(t);
                from = t;
            }
            for (; n < 8; ++n)
                rays[s][d][n] = NO_SQUARE;
        }
    }
    return rays;
}

constexpr std::array<std::array<RayWord, 4>, 64> MakeRayWords(const std::array<std::array<Ray, 4>, 64>& rays)
{
    std::array<std::array<RayWord, 4>, 64> words{};
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 4; ++d) {
            std::uint64_t w = 0;
            int length = 0;
            for (int i = 0; i < 8; ++i) {
                // The entry is widened before the shift because shifts reach 56 bits. For square 0
                // and step +8 the ray 8, 16, ... 56 packs to 0xFF38302820181008 with length 7.
                w |= std::uint64_t(rays[s][d][i]) << (8 * i);
                if (rays[s][d][i] != NO_SQUARE)
                    ++length;
            }
            words[s][d] = RayWord{w, length};
        }
    }
    return words;
}

constexpr int DIAGONAL_STEPS[4] = {-7, -9, +9, +7};
constexpr int STRAIGHT_STEPS[4] = {-8, +8, +1, -1};

// Walks one ray, appending empty squares and then the first occupied square
// when `include` says so for the piece standing there.
template <typename Include>
inline void WalkRay(const Board& board, const Ray& ray, Square* list, int& n, Include include)
{
    for (std::uint8_t t : ray) {
        if (t == NO_SQUARE)
            return;
        Piece p = board[Square(t)];
        if (p.IsEmpty()) {
            list[n++] = Square(t);
            continue;
        }
        if (include(p))
            list[n++] = Square(t);
        return;
    }
}

// The slider rays of the piece on square: a bishop's diagonals, a rook's
// straight lines, a queen's diagonals then straight lines.
template <typename Include>
inline void SliderSquares(const Board& board, Square square, PieceType type, Square* list, int& n, Include include)
{
    if (type == Bishop || type == Queen)
        for (const Ray& ray : DiagonalRays[square.Index()])
            WalkRay(board, ray, list, n, include);
    if (type == Rook || type == Queen)
        for (const Ray& ray : StraightRays[square.Index()])
            WalkRay(board, ray, list, n, include);
}

// The first occupied square along a ray, or NO_SQUARE.
inline std::uint8_t FirstOccupied(const Board& board, const Ray& ray)
{
    for (std::uint8_t t : ray) {
        if (t == NO_SQUARE || !board[Square(t)].IsEmpty())
            return t;
    }
    // Not reached with rays from MakeRays: a ray has at most seven squares, so its eighth entry is
    // NO_SQUARE.
    return NO_SQUARE;
}

} // namespace

// Being constant-initialised, these tables are ready before any dynamic initialiser that might
// read them.
constexpr std::array<TargetList, 64> KnightTargetTable = MakeJumpTable(KNIGHT_OFFSETS, 2, 1);
constexpr std::array<TargetList, 64> KingTargetTable = MakeJumpTable(KING_OFFSETS, 1, 0);
constexpr std::array<std::array<Ray, 4>, 64> DiagonalRays = MakeRays(DIAGONAL_STEPS);
constexpr std::array<std::array<Ray, 4>, 64> StraightRays = MakeRays(STRAIGHT_STEPS);
constexpr std::array<std::array<RayWord, 4>, 64> DiagonalRayWords = MakeRayWords(MakeRays(DIAGONAL_STEPS));
constexpr std::array<std::array<RayWord, 4>, 64> StraightRayWords = MakeRayWords(MakeRays(STRAIGHT_STEPS));

void PawnTargets(const Board& board, Color color, Square square, Square* list, int& count, bool attacksOnly)
{
    const int dir = PawnDirection[color];
    const int s = square.Index();
    const int ahead = s + 8 * dir;
    // The double step is nested in the single one because a pawn cannot jump: from 52, White needs
    // both 44 and 36 empty.
    if (!attacksOnly && Inside(ahead) && board[Square(ahead)].IsEmpty()) {
        list[count++] = Square(ahead);
        if (square.Rank(color) == 2 && board[Square(ahead + 8 * dir)].IsEmpty())
            list[count++] = Square(ahead + 8 * dir);
    }
    const int file = square.File();
    for (int side = -1; side <= 1; side += 2) { // towards the a-file, then the h-file
        // File() counts from 1 here, unlike FileOf. Without this test a White pawn on 55 would
        // take 47 + 1 = 48, on the far side of the board, as a capture.
        if ((side < 0 && file == 1) || (side > 0 && file == 8))
            continue;
        int t = ahead + side;
        if (!Inside(t))
            continue;
        Piece p = board[Square(t)];
        // The emptiness test must accompany the colour test, because an empty piece has bit 3
        // clear and so reports Black.
        if (attacksOnly || (!p.IsEmpty() && p.Color() != color))
            list[count++] = Square(t);
    }
    if (!attacksOnly) {
        Square e = board.EnPassantSquare(board.OppositeSide());
        if (e.IsInvalid())
            return;
        // The stored square is the one beside the capturing pawn, where the captured pawn stands,
        // not the destination. With White on 28 and the square 27, the capture lands on 27 - 8 =
        // 19. The file tests reject a neighbouring index that lies on another row.
        if ((file != 8 && e.Index() == s + 1) || (file != 1 && e.Index() == s - 1)) {
            Square t = e + 8 * dir;
            if (board[t].IsEmpty())
                list[count++] = t;
        }
    }
}

namespace {

// TargetSquares (moves) and AttackedSquares (attacks) differ only in what
// they keep: a move needs an empty square or an enemy piece, an attack
// counts whatever stands on the square, and pawns move and attack apart.
template <bool Moves>
int PieceSquares(const Board& board, Square square, Square* list)
{
    const Piece piece = board[square];
    const Color color = piece.Color();
    int n = 0;
    switch (piece.Type()) {
    case Pawn:
        PawnTargets(board, color, square, list, n, !Moves);
        break;
    case Knight:
    case King: {
        const TargetList& targets =
            piece.Type() == Knight ? KnightTargetTable[square.Index()] : KingTargetTable[square.Index()];
        for (std::uint8_t t : targets) {
            if (t == NO_SQUARE)
                break;
            const Piece p = board[Square(t)];
            // An empty square reports Black, so without IsEmpty a Black knight or king would lose
            // its quiet moves.
            if (!Moves || p.IsEmpty() || p.Color() != color)
                list[n++] = Square(t);
        }
        break;
    }
    case Bishop:
    case Rook:
    case Queen:
        SliderSquares(board, square, piece.Type(), list, n, [color](Piece p) { return !Moves || p.Color() != color; });
        break;
    // An empty or Invalid piece gives an empty list.
    default:
        break;
    }
    return n;
}

} // namespace

int TargetSquares(const Board& board, Square square, Square* list) { return PieceSquares<true>(board, square, list); }

int AttackedSquares(const Board& board, Square square, Square* list) { return PieceSquares<false>(board, square, list); }

int PiecesThatReach(const Board& board, Square square, Color color, Square* list)
{
    int n = 0;
    const int s = square.Index();
    const int dir = PawnDirection[color];
    const Piece pawn(Pawn, color);
    const int file = square.File();

    // Pawns push onto empty squares and capture onto occupied ones, so just one of the two
    // searches applies. The occupant's colour is not examined: when it belongs to color, the list
    // gives the pieces defending it.
    if (board[square].IsEmpty()) {
        int behind = s - 8 * dir;
        if (Inside(behind)) {
            if (board[Square(behind)] == pawn) {
                // A pawn directly behind also blocks any double step from further back, hence the
                // else. For White and target 36, 44 is tried first, then 52 if 44 is empty.
                list[n++] = Square(behind);
            } else if (square.Rank(color) == 4 && board[Square(behind)].IsEmpty() &&
                       board[Square(behind - 8 * dir)] == pawn) {
                list[n++] = Square(behind - 8 * dir);
            }
        }
    } else if (square.Rank(color) != 1) {
        // Black captures come from the a-file side (s - 9) first, White
        // captures from the h-file side (s + 9) first.
        int first = color == White ? s + 9 : s - 9;
        int second = color == White ? s + 7 : s - 7;
        // These tests stop the search from wrapping round the board: for a White capture on 39, s
        // + 9 is 48, on the opposite edge.
        bool firstAllowed = color == White ? file != 8 : file != 1;
        bool secondAllowed = color == White ? file != 1 : file != 8;
        if (firstAllowed && Inside(first) && board[Square(first)] == pawn)
            list[n++] = Square(first);
        if (secondAllowed && Inside(second) && board[Square(second)] == pawn)
            list[n++] = Square(second);
    }

    const Piece knight(Knight, color);
    // Knight and king steps are symmetric, so the squares reached from the target are also those
    // from which it can be reached.
    for (std::uint8_t t : KnightTargetTable[s]) {
        if (t == NO_SQUARE)
            break;
        if (board[Square(t)] == knight)
            list[n++] = Square(t);
    }
    const Piece king(King, color);
    for (std::uint8_t t : KingTargetTable[s]) {
        if (t == NO_SQUARE)
            break;
        if (board[Square(t)] == king) {
            list[n++] = Square(t);
            break;
        }
    }
    for (int d = 0; d < 4; ++d) {
        // Just the nearest piece on a ray counts; a slider lined up behind another piece is not
        // reported.
        std::uint8_t t = FirstOccupied(board, DiagonalRays[s][d]);
        if (t != NO_SQUARE) {
            Piece p = board[Square(t)];
            if (p.Color() == color && (p.Type() == Bishop || p.Type() == Queen))
                list[n++] = Square(t);
        }
        t = FirstOccupied(board, StraightRays[s][d]);
        if (t != NO_SQUARE) {
            Piece p = board[Square(t)];
            if (p.Color() == color && (p.Type() == Rook || p.Type() == Queen))
                list[n++] = Square(t);
        }
    }
    return n;
}

// Tests for a line of king, empty squares, this piece, empty squares and an enemy slider of the
// matching kind. The output arguments are written only when the result is true. With a White king
// on 60, a knight on 36 and a Black rook on 4, the direction is -8.
bool IsPinned(const Board& board, Square square, Piece& pinner, Square& pinnerSquare, int& direction)
{
    const Piece piece = board[square];
    if (piece.IsEmpty() || piece.IsInvalid() || piece.Type() == King)
        return false;
    const Color color = piece.Color();
    const Square k = board.KingSquare(color);
    // The recorded king square is checked against the contents, since the walk below has to start
    // from a real king.
    if (!k.OnBoard() || board[k] != Piece(King, color))
        return false;
    // A zero step has to leave here, or the walk from k would stay on one square and never finish.
    const int step = Board::Direction(k, square);
    if (step == 0)
        return false;
    // Another piece between king and square already shields the king, so this one is not pinned.
    for (Square t = k + step; t != square; t += step)
        if (!board[t].IsEmpty())
            return false;

    // The ray leaving square away from the king.
    const bool straight = step == 8 || step == -8 || step == 1 || step == -1;
    const int* steps = straight ? STRAIGHT_STEPS : DIAGONAL_STEPS;
    int d = 0;
    // The search has no bound of its own: it relies on step being one of the four in the chosen
    // array, whose order matches the rays' second index.
    while (steps[d] != step)
        ++d;
    const Ray& ray = straight ? StraightRays[square.Index()][d] : DiagonalRays[square.Index()][d];
    std::uint8_t t = FirstOccupied(board, ray);
    if (t == NO_SQUARE)
        return false;
    Piece p = board[Square(t)];
    if (p.Color() == color)
        return false;
    bool pins = p.Type() == Queen || (straight ? p.Type() == Rook : p.Type() == Bishop);
    if (!pins)
        return false;
    pinner = p;
    pinnerSquare = Square(t);
    direction = step;
    return true;
}
