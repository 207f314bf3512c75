// The recursive part of the search: one node, one tried move, the capture
// search's filter, the draw test and the evaluation the search counts.

#include "engine/Board.h"
#include "engine/Evaluation.h"
#include "engine/Killers.h"
#include "engine/MoveOrder.h"
#include "engine/Random.h"
#include "engine/Search.h"

#include <algorithm>
#include <cassert>

namespace {
// Under "Randomize Moves" every evaluation moves by -RANDOM_AMPLITUDE ..
// +RANDOM_AMPLITUDE, so equal moves are played in varying order.
constexpr int RANDOM_AMPLITUDE = 6;
// King and bishop: the most material that cannot mate on its own.
constexpr int KING_AND_BISHOP = 2212;

bool IsStraight(int direction) { return direction == 1 || direction == -1 || direction == 8 || direction == -8; }
} // namespace

int Search::Evaluate(const Board& board)
{
    ++evaluations;
    int v = MaterialScoreToMove(board) + PositionalScore(board);
    if (randomize) {
        // 0 .. 2047 scaled onto 0 .. 2 * amplitude.
        const int r = Random() >> 4;
        v += r * (2 * RANDOM_AMPLITUDE + 1) / 2048 - RANDOM_AMPLITUDE;
    }
    return v;
}

bool Search::IsDraw(const Board& board) const
{
    if (history.RepetitionCount(board) >= 3)
        return true;
    const Material& white = board.GetMaterial(White);
    const Material& black = board.GetMaterial(Black);
    if (white.Count(Pawn) != 0 || black.Count(Pawn) != 0)
        return false;
    if (white.Value() > KING_AND_BISHOP || black.Value() > KING_AND_BISHOP)
        return false;
    if (white.KingOnly() || black.KingOnly())
        return true;
    if (white.Count(Knight) != 0 || black.Count(Knight) != 0)
        return false;
    // King and bishop each: drawn when both bishops run on one colour.
    Square bishop[2];
    for (int c = Black; c <= White; ++c) {
        for (int slot = 0; slot < 16; ++slot) {
            const Square s = board.PieceSquare(c, slot);
            if (s.OnBoard() && board[s].Type() == Bishop)
                bishop[c] = s;
        }
    }
    return bishop[White].OnBoard() && bishop[Black].OnBoard() && bishop[White].Color() == bishop[Black].Color();
}

bool Search::SkipCapture(const Board& board, int ply, int horizon, const Move& move, bool inCheck) const
{
    const int limit = horizon + extension_count;
    if (ply < limit)
        return false;
    if (ply <= limit + 2 && inCheck)
        return false;
    if (ply >= limit + CAPTURE_PLIES)
        return true;
    if (move.Promotion() != Invalid)
        return false;
    const Square start = move.StartSquare();
    const Square dest = move.DestSquare();
    // Castling and en passant land on an empty square, like a quiet move.
    const Piece captured = board[dest];
    if (captured.IsEmpty())
        return true;
    if (IsEnPrise(board, dest, captured) || StaticExchange(board, move) >= 0)
        return false;

    // The capture loses material: keep it only for a slider backed up along
    // its line by a slider of its own that moves that way.
    const Piece mover = board[start];
    if (!mover.IsSlider())
        return true;
    if (board.PawnAttackers(dest, board.OppositeSide()) != 0)
        return true;
    const int direction = Board::Direction(start, dest);
    if (direction == 0)
        return true;
    const bool straight = IsStraight(direction);
    Square s = start;
    for (;;) {
        if (s.OnEdge())
            return true;
        s = s - direction;
        const Piece p = board[s];
        if (p.IsEmpty())
            continue;
        if (p.Color() != board.SideToMove())
            return true;
        if (!p.IsSlider())
            continue;
        switch (mover.Type()) {
        case Rook:
            return p.Type() == Bishop;
        case Bishop:
            return p.Type() == Rook;
        default:
            return (straight && p.Type() == Bishop) || (!straight && p.Type() == Rook);
        }
    }
}

int Search::GenerateMoves(Board& board, int ply, bool captureOnly)
{
    if (!move_lists[ply])
        move_lists[ply] = std::make_unique<Move[]>(MAX_MOVES);
    Move* list = move_lists[ply].get();
    if (ply == 0 && root_moves_kept) {
        // Between iterations the root keeps the legal moves of its last
        // complete pass, ordered by their values.
        OrderRootMoves(board, root_moves, root_scores, root_count_kept, pv[0]);
        std::copy(root_moves, root_moves + root_count_kept, list);
        return root_count_kept;
    }
    MoveGenerator generator(board, ply, ply > 0 ? static_cast<const Move&>(made_moves[ply - 1]) : NullMove);
    const int n = generator.GenerateMoves(list, captureOnly ? 1 : 0, 0);
    OrderMoves(board, list, n, ply);
    return n;
}

int Search::SearchNode(Board& board, int alpha, int beta, int ply, bool onLine, bool& stop, Move* line)
{
    int movesSearched = 0;
    const bool inCheck = board.NotInCheck() == 0;
    one_reply[ply] = false;
    int horizon = iteration_depth;
    for (int p = 0; p < ply; ++p)
        horizon += one_reply[p] ? 1 : 0;
    if (ply == 0)
        root_count = 0;

    if (IsDraw(board)) {
        if (ply == 0)
            state = SearchState::Draw;
        return -Evaluate(board);
    }
    if (ply >= iteration_depth + extension_count + CAPTURE_PLIES || ply >= MAX_PLY)
        return Evaluate(board);

    int best = -MATE_VALUE;
    int standPat = -MATE_VALUE;
    bool extend = false;
    bool captureOnly = ply >= horizon && !inCheck;
    if (captureOnly) {
        const int e = Evaluate(board);
        if (ply == horizon && (g_evaluation.en_prise_count >= 1 || g_evaluation.trapped)) {
            // A piece of the side to move hangs at the horizon: look at every
            // move rather than stand pat.
            extend = true;
            captureOnly = false;
        } else {
            best = standPat = e;
        }
    }
    if (best >= beta)
        return best;

    const int n = GenerateMoves(board, ply, captureOnly);
    Move* list = move_lists[ply].get();
    moves_generated += static_cast<std::uint32_t>(n);
    const bool oneReply = !captureOnly && n == 1;
    one_reply[ply] = oneReply;
    extend = extend || oneReply;
    if (!lines[ply])
        lines[ply] = std::make_unique<Move[]>(MAX_PLY + 1);
    Move* below = lines[ply].get();
    below[ply + 1] = NullMove;

    Move bestMove;
    bool mateFound = false;
    // A mate this close cannot be bettered: at the root, within the depth
    // searched; deeper, by the very next move.
    const int mateDistance = ply > 0 ? ply : horizon;
    // Moves the capture search passed over: a node in check that skipped its
    // evasions has not shown that it is mated.
    bool skipped = false;
    int i = 0;

    // The first move that gets a value, searched with the full window.
    while (i < n && best < beta && !mateFound && !stop) {
        const Move& move = list[i++];
        if (!extend && SkipCapture(board, ply, horizon, move, inCheck)) {
            skipped = true;
            continue;
        }
        const int v = TryMove(board, move, ply, alpha, beta, movesSearched, onLine, extend, stop, below);
        if (v == NO_VALUE)
            continue;
        best = v;
        movesSearched = 1;
        if (ply == 0) {
            root_moves[0] = move;
            root_scores[0] = v;
            root_count = 1;
        }
        bestMove = move;
        best = std::max(best, standPat);
        line[ply] = bestMove;
        mateFound = best >= MATE_VALUE - mateDistance - 1;
        break;
    }

    // The rest, mostly with a null window around the best so far.
    while (i < n && best < beta && !mateFound && !stop) {
        if (movesSearched > 1)
            alpha = std::max(alpha, best);
        const Move& move = list[i++];
        if (!extend && SkipCapture(board, ply, horizon, move, inCheck)) {
            skipped = true;
            continue;
        }
        below[ply + 1] = NullMove;
        int v = TryMove(board, move, ply, alpha, beta, movesSearched, false, extend, stop, below);
        if (v == NO_VALUE || stop)
            continue;
        ++movesSearched;
        v = std::max(v, standPat);
        if (v > best) {
            best = v;
            bestMove = move;
            int j = ply + 1;
            for (; j < MAX_PLY && !below[j].IsNull(); ++j)
                line[j] = below[j];
            line[j] = NullMove;
            line[ply] = bestMove;
            mateFound = best >= MATE_VALUE - mateDistance - 1;
        }
        if (ply == 0 && root_count < MAX_MOVES) {
            root_moves[root_count] = move;
            root_scores[root_count] = v;
            ++root_count;
        }
    }

    const bool allTried = i >= n;
    const bool cutOff = best >= beta;
    if (movesSearched == 0 && allTried && !captureOnly) {
        if (inCheck && skipped) {
            // Deep in the capture search, with its evasions left unsearched:
            // the position as it stands.
            best = Evaluate(board);
        } else if (inCheck) {
            // No legal move out of check -- also when the list held evasions
            // that all turned out illegal.
            best = -(MATE_VALUE - ply);
            if (ply == 0)
                state = SearchState::Mated;
            else if (ply == 1)
                state = SearchState::GivesMate;
        } else {
            // Stalemate; at the horizon this node looked at every move only
            // because of the threat extension, and scores the same.
            best = -Evaluate(board);
            if (ply == 0)
                state = SearchState::Stalemate;
        }
    } else if (movesSearched > 0) {
        if (cutOff) {
            const DetailedMove& cutter = made_moves[ply];
            const bool recapture = ply > 0 && cutter.DestSquare() == made_moves[ply - 1].DestSquare();
            if (!recapture)
                SetKiller(cutter, ply);
        }
        // A forced move at the root: deeper iterations cannot change it.
        if (ply == 0 && movesSearched == 1 && allTried)
            stop = true;
    }
    if (aborted)
        state = SearchState::Aborted;
    if (ply == 0 && allTried) {
        root_count_kept = root_count;
        root_moves_kept = true;
    }
    return best;
}

int Search::TryMove(Board& board, const Move& move, int ply, int alpha, const int& beta, int movesSearched,
                    bool onLine, bool extend, bool& stop, Move* line)
{
    assert(!move.IsNull() && "!emove.IsNull()");
    if (!undo[ply])
        undo[ply] = std::make_unique<MoveWithUndo>();
    MoveWithUndo& made = *undo[ply];
    made = MoveWithUndo(board, move);
    board.MakeMove(made);
    history.Add(board, made);

    int v;
    const Square king = board.KingSquare(board.OppositeSide());
    if (king.OnBoard() && board.AttackerCount(king, board.SideToMove()) != 0) {
        v = NO_VALUE;
    } else {
        made_moves[ply] = made;
        if (extend)
            ++extension_count;
        if (onLine || movesSearched == 1) {
            v = -SearchNode(board, -beta, -alpha, ply + 1, onLine, stop, line);
        } else {
            v = -SearchNode(board, -alpha - 1, -alpha, ply + 1, false, stop, line);
            if (alpha < v && v < beta)
                v = -SearchNode(board, -beta, -v, ply + 1, false, stop, line);
        }
        if (extend)
            --extension_count;
    }

    board.UndoMove(made);
    history.RemoveLast();

    if (!aborted)
        PumpMessage();
    if (aborted) {
        time_up = true;
        stop = true;
    }

    // Easy move: under a game or tournament control, once a third of the
    // time is gone, a clear best move that the last iteration also chose is
    // played without finishing the iteration.
    const TimeControlType type = time_control.GetType();
    if ((type == TimeControlType::Game || type == TimeControlType::Tournament) && !time_up && ply == 0 &&
        movesSearched >= 2 && completed_depth >= 3 &&
        static_cast<std::uint32_t>(GetSearchHost().Now() - start_time) * 3u > time_target) {
        if (root_scores[0] > root_scores[1] + 128 && root_moves[0] == best_by_depth[completed_depth] &&
            root_scores[0] >= value_by_depth[completed_depth] - 32)
            time_up = true;
    }

    if (time_up) {
        stop = true;
        if (!onLine)
            v = NO_VALUE;
    }
    return v;
}

void Search::PumpMessage()
{
    SearchHost& host = GetSearchHost();
    int code = 0;
    switch (host.PumpMessage(code)) {
    case SearchHost::Pumped::Quit:
        quit_taken = true;
        quit_code = code;
        [[fallthrough]];
    case SearchHost::Pumped::Destroy:
    case SearchHost::Pumped::SystemClose:
        aborted = true;
        if (timer_id != 0)
            host.KillTimer(window, timer_id);
        host.PostCloseToMainWindow();
        break;
    case SearchHost::Pumped::Nothing:
    case SearchHost::Pumped::Dispatched:
        break;
    }
}
