/*
 * Scores a position in small integer terms, each computed for one colour and seen from that
 * colour's side of the board. PositionalScore decides first whether the position is an endgame,
 * stores that in g_evaluation, and then adds up the differences between mover and opponent; the
 * placement, piece, pawn and king terms and HasWinningMaterial read the flag, so calling them
 * alone uses whatever was stored last. ThreatScore looks at the mover only and leaves its findings
 * in the same shared state. Material is scored apart from this by MaterialScore, which does not
 * use the flag.
 */
#include "engine/Evaluation.h"

#include "engine/Board.h"
#include "engine/EvaluationTables.h"
#include "engine/Numbers.h"
#include "engine/Pinfo.h"

// One instance serves every call, so evaluations have to run one at a time.
EvaluationState g_evaluation;

namespace {

constexpr int PIECE_SLOTS = 16;

// Calls fn(square, piece) for every piece of c in piece-list order: the
// order decides which queen and which en-prise piece a term looks at.
template <typename Fn>
void ForEachPiece(const Board& board, Color c, Fn fn)
{
    for (int i = 0; i < PIECE_SLOTS; ++i) {
        Square s = board.PieceSquare(c, i);
        // Slots can be empty in the middle of the list, so the loop skips them and does not stop
        // there.
        if (s.OnBoard())
            fn(s, board[s]);
    }
}

bool Attacked(const Board& board, Square s, Color by) { return board.AttackerCount(s, by) != 0; }

// The square at file 1..8 and rank 1..8 counted from c's back rank.
Square At(int file, int rank, Color c) { return Square(file, rank, c); }

// One rank toward c's back rank (behind a piece of c), as a square-number step.
int Behind(Color c) { return -8 * PawnDirection[c]; }

int FileDistance(Square a, Square b) { return Abs(a.File() - b.File()); }

// The centre line of the square, from the given target and step tables: open
// when it has a target and either the step is 0 or the target is reached
// before any occupied square (the target itself may be occupied).
bool CentreLineOpen(const Board& board, Square s, const std::int8_t* target, const std::int8_t* step)
{
    int t = target[s.Index()];
    if (t == NO_TARGET)
        return false;
    int d = step[s.Index()];
    if (d == 0)
        return true;
    int n = s.Index();
    for (int i = 0; i < 7; ++i) {
        n += d;
        // The target is tested before the occupancy, which is why a piece standing on it does not
        // close the line.
        if (n == t)
            return true;
        if (n < 0 || n > 63 || !board[Square(n)].IsEmpty())
            return false;
    }
    return false;
}

// Files count from 1 here and from 0 in the board. Files 0 and 9 give 0, so callers may ask for f
// - 1 and f + 1 on the edge files.
int PawnCount(const Board& board, int file, Color c)
{
    return file >= 1 && file <= 8 ? board.PawnsOnFile(file - 1, c) : 0;
}

bool IsPieceOf(const Board& board, Square s, int type, Color c) { return board[s] == Piece(type, c); }

// The only square of c holding a piece of the type, or the invalid square.
Square FindPiece(const Board& board, Color c, int type)
{
    Square found;
    // With several such pieces the last in list order would be returned; both callers first make
    // sure through HasExactly that there is just one.
    ForEachPiece(board, c, [&](Square s, Piece p) {
        if (p.Type() == type)
            found = s;
    });
    return found;
}

// c has nothing but its king and exactly the given numbers of the types.
bool HasExactly(const Board& board, Color c, int pawns, int knights, int bishops)
{
    const Material& m = board.GetMaterial(c);
    return m.Count(Pawn) == pawns && m.Count(Knight) == knights && m.Count(Bishop) == bishops &&
           m.Count(Rook) == 0 && m.Count(Queen) == 0;
}

// Endgame terms of PieceScore for c.
int EndgameDevelopment(const Board& board, Color c)
{
    Color opp = OppositeColor(c);
    Square k = board.KingSquare(c);
    Square e = board.KingSquare(opp);
    int d = 0;

    // Opposition: the other king two squares away on a rank or file, with
    // the other side to move.
    if (board.SideToMove() != c) {
        for (int dir = 0; dir < 4; ++dir) {
            // Element 1 of a ray is its second square. The square between the kings is not looked
            // at, and c's own king cannot be found, as the ray leads away from it.
            std::uint8_t two = StraightRays[k.Index()][dir][1];
            if (two != NO_SQUARE && board[Square(two)].Type() == King) {
                d += 12;
                break;
            }
        }
    }

    if (HasWinningMaterial(board, c)) {
        // Driving the kings together pays: a distance of 2 gives +12, a distance of 9 gives -16.
        d += 4 * (5 - Distance(k, e));
        if (HasExactly(board, c, 0, 1, 1)) {
            // The table is drawn for a dark-squared bishop; for a light one
            // the defending king's square is turned a quarter round.
            Square bishop = FindPiece(board, c, Bishop);
            // The turn takes a light corner to a dark one: a king on h1 (file 8, rank 1) is looked
            // up at file 8, rank 8, which is h8.
            Square t = bishop.Color() == 0 ? e : At(9 - e.Rank(White), e.File(), White);
            d += BishopKnightMate[t.Index()];
        } else {
            if (e.OnEdge())
                d += 4;
            if ((e.File() == 1 || e.File() == 8) && (e.Rank(White) == 1 || e.Rank(White) == 8))
                d += 4;
            // Counts the neighbouring squares of the bare or weaker king that c does not attack,
            // occupied or not. None free gives 24, one gives 21 and eight give 0.
            int free = 0;
            for (std::uint8_t n : KingTargetTable[e.Index()]) {
                if (n == NO_SQUARE)
                    break;
                if (!Attacked(board, Square(n), c))
                    ++free;
            }
            d += 24 - 3 * free;
        }
    } else if (HasExactly(board, c, 1, 0, 0) && board.GetMaterial(opp).KingOnly()) {
        // King and pawn against king: does the pawn outrun the other king?
        Square p = FindPiece(board, c, Pawn);
        int pr = p.Rank(c);
        // pr is the pawn's rank from c's side, so 8 - pr is its number of steps to promotion. A
        // White pawn on a5 with the Black king on e5 runs when White is to move (5 >= 5 and 4 >=
        // 3), but not when Black is (5 >= 6 fails).
        bool runs = board.SideToMove() == c ? pr >= e.Rank(c) && FileDistance(p, e) >= 8 - pr
                                            : pr >= e.Rank(c) + 1 && FileDistance(p, e) >= 9 - pr;
        if (runs) {
            d += 450;
        } else {
            if (k.Rank(c) > pr && FileDistance(p, k) <= 1) {
                d += 32;
                if (pr < 6 && k.File() == p.File())
                    d += 32;
            } else {
                // Takes back half of the bonus that PawnStructureScore gives this pawn, which is
                // always passed here.
                d -= PassedPawnBonus[pr] / 2;
            }
            // Keeps the king by its pawn: a distance of 1 gives +2, a distance of 3 gives -14.
            d += 10 - 8 * Distance(k, p);
        }
    } else {
        d += KingEndgame[k.Index()];
        if (k.Rank(c) > 4)
            d += 4;
        bool kingOnly = board.GetMaterial(c).KingOnly();
        for (std::uint8_t n : KingTargetTable[k.Index()]) {
            if (n == NO_SQUARE)
                break;
            Square t(n);
            // Pawns of both colours count for the 1 point; in the kingOnly branch they can only be
            // the opponent's.
            if (board[t].Type() != Pawn)
                continue;
            d += 1;
            if (kingOnly) {
                // Distance adds files and ranks, so a pawn beside or in front of the king gives 10
                // and a diagonal one 0.
                d += 20 - 10 * Distance(k, t);
                if (k.Rank(opp) > t.Rank(opp))
                    d += 8; // the king stands in the pawn's way
            }
        }
    }
    return d;
}

} // namespace

int MaterialScore(const Board& board, Color c)
{
    int mine = board.GetMaterial(c).Value();
    int theirs = board.GetMaterial(OppositeColor(c)).Value();
    int d = mine - theirs;
    // A lead of up to 128 counts as it is. A larger one grows by a 64th of what the total lacks to
    // 10240, so trading pieces pays for the side ahead. With 2576 against 2000, d is 576 and left
    // is 5664, which gives 576 + 88 = 664, and -664 for the other side.
    if (Abs(d) <= 128)
        return d;
    // Signed, and never below zero: promotions can push the total past 10240.
    int left = Max(0, 10240 - (mine + theirs));
    return d + Sign(d) * (left >> 6);
}

int MaterialScoreToMove(const Board& board) { return MaterialScore(board, board.SideToMove()); }

// The two limits differ: c may have at most 2576 and the other side 2704, king included. The
// answer can therefore change with the colour asked about.
bool IsEndgame(const Board& board, Color c)
{
    constexpr int KING_QUEEN = 2000 + 576;
    constexpr int KING_QUEEN_TWO_PAWNS = KING_QUEEN + 2 * 64;
    if (board.GetMaterial(c).Value() > KING_QUEEN)
        return false;
    return board.GetMaterial(OppositeColor(c)).Value() <= KING_QUEEN_TWO_PAWNS;
}

bool HasWinningMaterial(const Board& board, Color c)
{
    Color opp = OppositeColor(c);
    // Outside the endgame a bare enemy king is enough. With the flag set the lead must still reach
    // 570 with a total below 5000, as 2576 against 2000 does.
    if (board.GetMaterial(opp).KingOnly() && !g_evaluation.endgame)
        return true;
    int mine = board.GetMaterial(c).Value();
    int theirs = board.GetMaterial(opp).Value();
    if (mine - theirs < 570)
        return false;
    return mine + theirs < 5000;
}

int PlacementScore(const Board& board, Color c)
{
    // In the endgame only a king facing winning material is placed by table; the other pieces add
    // nothing here.
    if (g_evaluation.endgame)
        return HasWinningMaterial(board, OppositeColor(c)) ? KingEndgame[board.KingSquare(c).Index()] : 0;
    int score = 0;
    ForEachPiece(board, c, [&](Square s, Piece p) {
        switch (p.Type()) {
        case Pawn:
            // The table is laid out for White, and a Black pawn reads it turned by half a circle:
            // a7 is square 8 and reads entry 55, which is h2.
            score += PawnPlacement[c == White ? s.Index() : 63 - s.Index()];
            break;
        case Knight:
            score += KnightPlacement[s.Index()];
            break;
        case Bishop:
            if (CentreLineOpen(board, s, DiagonalCentreTarget, DiagonalCentreStep))
                score += 2;
            break;
        case Rook:
            if (CentreLineOpen(board, s, StraightCentreTarget, StraightCentreStep))
                score += 2;
            break;
        case Queen:
            if (CentreLineOpen(board, s, DiagonalCentreTarget, DiagonalCentreStep))
                score += 2;
            if (CentreLineOpen(board, s, StraightCentreTarget, StraightCentreStep))
                score += 2;
            break;
        default:
            break;
        }
    });
    return score;
}

int PieceScore(const Board& board, Color c)
{
    const bool endgame = g_evaluation.endgame;
    Color opp = OppositeColor(c);
    // Two sums are kept because the queen test after the loop looks at development alone; activity
    // must not flow into it.
    int development = 0;
    int activity = 0;
    if (board.GetMaterial(c).Count(Bishop) >= 2)
        development += 8;

    bool hasQueen = false;
    bool queenAtHome = false;
    ForEachPiece(board, c, [&](Square s, Piece p) {
        if (p.Type() == Pawn)
            return;
        int r = s.Rank(c);
        int f = s.File();
        // A piece on d3/e3/d4/e4 (from c's side) in front of a pawn blocks it.
        if (!endgame && (r == 3 || r == 4) && (f == 4 || f == 5)) {
            // On ranks 3 and 4 both squares behind the piece are still on the board. Only the type
            // is compared, so a pawn of either colour counts.
            if (board[s + Behind(c)].Type() == Pawn || board[s + 2 * Behind(c)].Type() == Pawn)
                development -= 5;
        }
        switch (p.Type()) {
        case Knight:
            if (r == 1 && !endgame)
                development -= 5;
            if (f == 1 || f == 8)
                activity -= 2;
            if (!endgame) {
                for (std::uint8_t n : KnightTargetTable[s.Index()]) {
                    if (n == NO_SQUARE)
                        break;
                    if (board[Square(n)].IsEmpty() && board.PawnAttackers(Square(n), opp) == 0)
                        development += 1;
                }
            }
            break;
        case Bishop: {
            int mobility = 0;
            for (const Ray& ray : DiagonalRays[s.Index()]) {
                for (std::uint8_t n : ray) {
                    if (n == NO_SQUARE || !board[Square(n)].IsEmpty())
                        break;
                    ++mobility;
                }
            }
            // Two or three open squares are neutral. Seven give 2 * (7 / 3) = 4, as the division
            // drops the remainder.
            if (mobility == 0)
                activity -= 4;
            else if (mobility == 1)
                activity -= 2;
            else if (mobility >= 4)
                activity += 2 * (mobility / 3);
            if (r == f)
                activity += 3; // on the long diagonal through c's a-file corner
            if (r == 1 && !endgame)
                development -= 6;
            break;
        }
        case Rook:
            if (r == 1 && !endgame) {
                // Counts the empty squares on both sides of the rook up to the first piece or the
                // edge; fewer than three means it is shut in.
                int room = 0;
                for (int file = f + 1; file <= 8 && board[At(file, r, c)].IsEmpty(); ++file)
                    ++room;
                for (int file = f - 1; file >= 1 && board[At(file, r, c)].IsEmpty(); --file)
                    ++room;
                if (room < 3)
                    activity -= 1;
            }
            if (r == 7)
                activity += 5;
            // The file bonuses add up: no own pawn gives 2, no enemy pawn 2 more, and a second own
            // rook on such a file 3 for each of the two rooks.
            if (PawnCount(board, f, c) == 0)
                activity += 2;
            if (PawnCount(board, f, opp) == 0) {
                activity += 2;
                if (board.RooksOnFile(f - 1, c) >= 2)
                    activity += 3;
            }
            break;
        case Queen:
            hasQueen = true;
            // With more than one queen the last in list order decides.
            queenAtHome = r == 1;
            break;
        default:
            break;
        }
    });

    if (!endgame && hasQueen && !queenAtHome) {
        CastlingStatus status = board.CastleStatus(c);
        // This has to follow the loop, since it needs the finished sum. The bonus asks for exactly
        // 0 and a castled king; any other case costs 6.
        if (development == 0 && (status == CastledKingSide || status == CastledQueenSide))
            development += 2;
        else
            development -= 6; // the queen came out before the other pieces
    }
    if (endgame)
        development += EndgameDevelopment(board, c);
    return development + activity;
}

int CastlingScore(const Board& board, Color c)
{
    Color opp = OppositeColor(c);
    Square k = board.KingSquare(c);
    // Offsets 1 and 2 lead from the king toward the h-file, -1 and -2 toward the a-file. With both
    // castlings open the score runs from -2 down to -8, against 9 or 6 once castled.
    auto attacked = [&](int offset) { return Attacked(board, k + offset, opp); };
    switch (board.CastleStatus(c)) {
    case CanCastleBoth: {
        int score = -2;
        if (attacked(1) || attacked(2))
            score -= 3;
        if (attacked(-1) || attacked(-2))
            score -= 3;
        return score;
    }
    case KingSideOnly:
        return attacked(1) || attacked(2) ? -7 : -4;
    case QueenSideOnly:
        return attacked(-1) || attacked(-2) ? -9 : -6;
    case CastledKingSide:
        return 9;
    case CastledQueenSide:
        return 6;
    case CannotCastle:
    default:
        return -12;
    }
}

int PawnStructureScore(const Board& board, Color c)
{
    Color opp = OppositeColor(c);
    const bool endgame = g_evaluation.endgame;
    int score = 0;
    ForEachPiece(board, c, [&](Square s, Piece p) {
        if (p.Type() != Pawn)
            return;
        int r = s.Rank(c);
        int f = s.File();
        if (r == 7)
            score += 4;

        bool backward = false;
        bool passed = false;
        // An enemy pawn on the same file rules out both. For a pawn on rank 4, backward means no
        // own pawn on the neighbouring files on ranks 4 to 2, and passed means no enemy pawn there
        // on ranks 5 to 7.
        if (PawnCount(board, f, opp) == 0) {
            backward = !PawnOnAdjacentFile(board, s, r, 1, c, c);
            passed = !PawnOnAdjacentFile(board, s, r + 1, 8, opp, c);
        }
        bool isolated = PawnCount(board, f - 1, c) == 0 && PawnCount(board, f + 1, c) == 0;
        if (backward && !isolated)
            score -= 6;
        if (isolated)
            score -= (f >= 3 && f <= 6) ? 8 : 6;

        if (!isolated && r > 2) {
            // The file tests keep the step of one from wrapping to another rank, and r > 2 keeps
            // the rank behind on the board.
            bool supported = (f > 1 && IsPieceOf(board, s + Behind(c) - 1, Pawn, c)) ||
                             (f < 8 && IsPieceOf(board, s + Behind(c) + 1, Pawn, c));
            if (!supported)
                score -= 1;
        }

        if (passed) {
            int bonus = PassedPawnBonus[r];
            score += bonus;
            if (f == 1 || f == 8)
                score -= 3;
            // The first enemy piece ahead blocks the way.
            for (int rank = r + 1; rank <= 8; ++rank) {
                Piece q = board[At(f, rank, c)];
                if (q.IsEmpty() || q.Color() == c)
                    continue;
                // A blocker directly ahead costs twice as much as one further on. For a bonus of
                // 20 that is 12 against 6, because 20 / 3 is cut to 6 first.
                score -= rank == r + 1 ? 2 * (bonus / 3) : bonus / 3;
                break;
            }
            if (endgame) {
                Square e = board.KingSquare(opp);
                score += 2 * Distance(e, s);
                if (e.Rank(c) > r)
                    score -= 7;
            }
            // A rook or queen of c behind the pawn supports it.
            for (int rank = r - 1; rank >= 1; --rank) {
                Piece q = board[At(f, rank, c)];
                if (q.IsEmpty())
                    continue;
                // An enemy piece in between cuts the support, while other pieces of c are looked
                // through.
                if (q.Color() != c)
                    break;
                if (q.Type() == Rook || q.Type() == Queen) {
                    score += 3;
                    break;
                }
            }
        }

        // Only the neighbour toward the h-file is tested, so a pair side by side is rewarded once.
        if (r > 3 && f != 8 && IsPieceOf(board, s + 1, Pawn, c))
            score += 4;
    });
    for (int file = 1; file <= 8; ++file) {
        int n = PawnCount(board, file, c);
        if (n == 2)
            score -= 18;
        else if (n >= 3)
            score -= 24;
    }
    return score;
}

int KingSafetyScore(const Board& board, Color c)
{
    Color opp = OppositeColor(c);
    Square k = board.KingSquare(c);
    int score = 0;
    if (board.SideToMove() == c && board.NotInCheck() == 0)
        score -= 5;
    // In the endgame the squares around the king matter only when the opponent has the material to
    // win.
    if (!g_evaluation.endgame || HasWinningMaterial(board, opp)) {
        for (std::uint8_t n : KingTargetTable[k.Index()]) {
            if (n == NO_SQUARE)
                break;
            if (Attacked(board, Square(n), opp))
                score -= 3;
        }
    }
    if (g_evaluation.endgame)
        return score;

    if (k.Rank(c) != 8)
        score -= 3;
    int kf = k.File();
    for (int file = kf - 1; file <= kf + 1; ++file) {
        if (file < 1 || file > 8)
            continue;
        // The square one pawn step ahead on this file. It can fall off the board when the king
        // stands on the last rank, hence the range test.
        int front = k.Index() + (file - kf) + 8 * PawnDirection[c];
        if (front >= 0 && front < 64 && IsPieceOf(board, Square(front), Pawn, c))
            score += 2;
        else if (PawnCount(board, file, White) + PawnCount(board, file, Black) == 0)
            score -= 1;
    }
    // A flag and not a count: several rooks or queens near the king cost no more than one.
    bool heavyNear = false;
    ForEachPiece(board, opp, [&](Square s, Piece p) {
        if ((p.Type() == Rook || p.Type() == Queen) && Abs(s.File() - kf) <= 1)
            heavyNear = true;
    });
    if (heavyNear)
        score -= 2;
    return score;
}

// c must be the side to move, because IsEnPrise takes the mover as the defender. The first two
// lines clear what the previous call left. Two pieces en prise with the first one trapped score
// -12 - 10 - 6 = -28.
int ThreatScore(const Board& board, Color c)
{
    g_evaluation.en_prise_count = 0;
    g_evaluation.trapped = false;
    int score = 0;
    ForEachPiece(board, c, [&](Square s, Piece p) {
        if (!IsEnPrise(board, s, p))
            return;
        score -= 6;
        // Later pieces only raise the count; trapped keeps describing the first one.
        if (++g_evaluation.en_prise_count > 1)
            return;
        // The first piece en prise is trapped unless it can move to a safe
        // square; a pinned piece cannot move at all.
        g_evaluation.trapped = true;
        Piece pinner;
        Square pinnerSquare;
        int direction = 0;
        if (p.Type() != King && IsPinned(board, s, pinner, pinnerSquare, direction))
            return;
        Square targets[SQUARE_LIST_ROOM];
        int n = TargetSquares(board, s, targets);
        for (int i = 0; i < n; ++i) {
            // The board is unchanged while this is asked, so the attackers are those seen with the
            // piece still on its old square. One good square is enough to clear the mark.
            if (!IsEnPrise(board, targets[i], p)) {
                g_evaluation.trapped = false;
                break;
            }
        }
    });
    if (g_evaluation.en_prise_count > 1)
        score -= 10;
    if (g_evaluation.trapped)
        score -= 6;
    return score;
}

int PositionalScore(const Board& board)
{
    Color s = board.SideToMove();
    Color o = OppositeColor(s);
    // This must come before the terms, which read the flag. It is decided from the mover's side
    // and then used for both colours.
    g_evaluation.endgame = IsEndgame(board, s);
    int score = PlacementScore(board, s) - PlacementScore(board, o);
    score += PieceScore(board, s) - PieceScore(board, o);
    score += CastlingScore(board, s) - CastlingScore(board, o);
    score += PawnStructureScore(board, s) - PawnStructureScore(board, o);
    score += KingSafetyScore(board, s) - KingSafetyScore(board, o);
    // Not a difference like the others: only the mover's pieces are examined.
    score += ThreatScore(board, s);
    return score;
}

// The tests run from certain to uncertain: an attack by a pawn or on an undefended piece settles
// it, and only then do values count. A defended rook attacked by a knight is en prise, a defended
// knight attacked by a rook is not. The piece is passed separately so that ThreatScore can ask
// about squares it might move to.
bool IsEnPrise(const Board& board, Square square, Piece piece)
{
    Color side = board.SideToMove();
    Color opp = board.OppositeSide();
    if (piece.Type() == Pawn)
        return false;
    if (board.AttackerCount(square, opp) == 0)
        return false;
    if (board.PawnAttackers(square, opp) != 0)
        return true;
    if (board.AttackerCount(square, side) == 0)
        return true;
    return PieceValue(board.GetAttacks(square, opp).SmallestType()) < piece.Value();
}

// The sum of file and rank steps, not king moves: a diagonal neighbour is at distance 2.
int Distance(Square a, Square b) { return Abs(a.File() - b.File()) + Abs(a.Rank(White) - b.Rank(White)); }

bool PawnOnAdjacentFile(const Board& board, Square square, int fromRank, int toRank, Color pawnColour,
                        Color side)
{
    const Piece pawn(Pawn, pawnColour);
    int f = square.File();
    int step = fromRank < toRank ? 1 : -1;
    // Runs up or down and leaves out toRank itself: 4 to 1 looks at ranks 4, 3 and 2, and 8 to 8
    // looks at none, so a pawn on rank 7 finds no enemy pawn ahead.
    for (int rank = fromRank; rank != toRank; rank += step) {
        if (rank < 1 || rank > 8)
            continue;
        if (f > 1 && board[At(f - 1, rank, side)] == pawn)
            return true;
        if (f < 8 && board[At(f + 1, rank, side)] == pawn)
            return true;
    }
    return false;
}
