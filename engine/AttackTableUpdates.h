#pragma once

// The incremental updates of the attack table, as inline definitions: the
// table's own functions and Board::MakeMove/UndoMove, the search's inner
// loop, both compile them from here so that the board inlines them.

#include "engine/AttackTable.h"
#include "engine/Board.h"
#include "engine/Pinfo.h"

#include <cstdint>

namespace attackdetail {

// One half of a line from a square: how many squares it holds up to and
// including the first occupied square or the stop square (or to the edge),
// and the piece that ends it (empty when the stop square or the edge does).
struct HalfLine {
    int length;
    Piece piece;
};

[[gnu::always_inline]] inline HalfLine Walk(const Piece* contents, const RayWord& ray, std::uint8_t stop)
{
    std::uint64_t squares = ray.squares;
    for (int n = 0; n < ray.length; ++n, squares >>= 8) {
        const std::uint8_t t = static_cast<std::uint8_t>(squares);
        if (t == stop)
            return {n + 1, Piece::EmptyPiece};
        const Piece p = contents[t];
        if (!p.IsEmpty())
            return {n + 1, p};
    }
    return {ray.length, Piece::EmptyPiece};
}

// The slider at the end of a half line (the first piece before the stop
// square or the edge) when it moves along lines of this kind, else empty.
// Most halves are settled by their first square: an occupied one ends the
// half, and an empty one that no slider of this kind attacks cannot have
// such a slider beyond it (the slider would attack that square too).
[[gnu::always_inline]] inline Piece EndSlider(const Piece* contents, const AttackEntry (*entries)[2],
                                              const RayWord& ray, std::uint8_t stop, PieceType lineMover,
                                              std::uint32_t kindMask)
{
    const std::uint8_t first = static_cast<std::uint8_t>(ray.squares);
    if (ray.length == 0 || first == stop)
        return Piece::EmptyPiece;
    Piece p = contents[first];
    // Written so that the usual cases (an occupied first square, or an empty
    // one no such slider attacks) take no hard-to-predict branch.
    const bool beyond = p.IsEmpty() && ((entries[first][Black].Word() | entries[first][White].Word()) & kindMask) != 0;
    if (beyond)
        p = Walk(contents, ray, stop).piece;
    const PieceType type = p.Type();
    return type == lineMover || type == Queen ? p : Piece::EmptyPiece;
}

} // namespace attackdetail

template <int Sign>
inline void AttackTable::ChangeAttacks(const Board& board, Square square, Color color)
{
    const Piece piece = board[square];
    const PieceType type = piece.Type();
    const std::uint32_t delta = AttackEntry::Increment[type] + AttackEntry::TOTAL_UNIT;
    auto touchBy = [&](int t, std::uint32_t change) {
        std::uint32_t& w = reinterpret_cast<std::uint32_t&>(m_entries[t][color]);
        if constexpr (Sign > 0)
            w += change;
        else
            w -= change;
    };
    auto touch = [&](int t) { touchBy(t, delta); };
    const int s = square.Index();
    switch (type) {
    // Pawns, knights and kings touch a fixed set of squares. They are
    // written without a branch per square: a square the piece does not
    // attack gets a change of 0 at some valid index instead.
    case Pawn: {
        const int ahead = s + 8 * PawnDirection[piece.Color()];
        if (ahead < 0 || ahead >= 64)
            break;
        const int file = square.File();
        touchBy((ahead - 1) & 63, file != 1 ? delta : 0);
        touchBy((ahead + 1) & 63, file != 8 ? delta : 0);
        break;
    }
    case Knight:
    case King: {
        const TargetList& targets = type == Knight ? KnightTargetTable[s] : KingTargetTable[s];
        for (int i = 0; i < 8; ++i) {
            const std::uint8_t t = targets[i];
            touchBy(t & 63, t == NO_SQUARE ? 0 : delta);
        }
        break;
    }
    case Bishop:
    case Rook:
    case Queen: {
        const Piece* contents = board.Contents();
        auto walk = [&](const RayWord& ray) {
            std::uint64_t squares = ray.squares;
            for (int n = 0; n < ray.length; ++n, squares >>= 8) {
                const std::uint8_t t = static_cast<std::uint8_t>(squares);
                touch(t);
                if (!contents[t].IsEmpty())
                    return;
            }
        };
        if (type != Rook)
            for (const RayWord& ray : DiagonalRayWords[s])
                walk(ray);
        if (type != Bishop)
            for (const RayWord& ray : StraightRayWords[s])
                walk(ray);
        break;
    }
    default:
        break;
    }
}

template <int Sign>
inline void AttackTable::ChangeDiscoveredAttacks(const Board& board, Square square, Square stop)
{
    const int s = square.Index();
    const std::uint8_t stopIndex = static_cast<std::uint8_t>(stop.Index());
    constexpr std::uint32_t STRAIGHT = AttackEntry::Mask[Rook] | AttackEntry::Mask[Queen];
    constexpr std::uint32_t DIAGONAL = AttackEntry::Mask[Bishop] | AttackEntry::Mask[Queen];
    const std::uint32_t seen = m_entries[s][Black].Word() | m_entries[s][White].Word();
    if ((seen & (STRAIGHT | DIAGONAL)) == 0)
        return;

    // Every slider the lines below can find attacks square already: the
    // table is up to date for it at every call from MakeMove and UndoMove.
    // So the attackers counted here bound what is left to find, line kind by
    // line kind, and the search ends as soon as nothing can be left. The
    // piece on the stop square is counted but never found (the walks stop
    // there), so it is taken off first when it attacks square along its
    // line; the squares between the two are empty at every call (they are
    // the two ends of one move). The result is that of walking all eight
    // directions.
    const AttackEntry black = m_entries[s][Black], white = m_entries[s][White];
    int rooks = black.CountOf(Rook) + white.CountOf(Rook);
    int bishops = black.CountOf(Bishop) + white.CountOf(Bishop);
    int queens = black.CountOf(Queen) + white.CountOf(Queen);
    const Piece* contents = board.Contents();
    if (stop.OnBoard() && contents[stopIndex].IsSlider()) {
        const Piece p = contents[stopIndex];
        const int d = Board::Direction(stop, square);
        const bool straight = d == 1 || d == -1 || d == 8 || d == -8;
        if (d != 0 && p.Type() == Queen)
            --queens;
        else if (d != 0 && straight && p.Type() == Rook)
            --rooks;
        else if (d != 0 && !straight && p.Type() == Bishop)
            --bishops;
    }

    // The four lines through square, each as its two opposite halves. A
    // slider at the end of one half gains (loses) the squares of the other
    // half, up to and including its first occupied square or the stop
    // square, or to the edge. Returns the sliders found.
    const RayWord* halves[4][2] = {
        {&DiagonalRayWords[s][0], &DiagonalRayWords[s][3]},
        {&DiagonalRayWords[s][1], &DiagonalRayWords[s][2]},
        {&StraightRayWords[s][0], &StraightRayWords[s][1]},
        {&StraightRayWords[s][2], &StraightRayWords[s][3]},
    };
    auto lines = [&](int first, PieceType lineMover, std::uint32_t kindMask, int most,
                     int& queensFound) __attribute__((always_inline)) {
        for (int l = first; l < first + 2 && most > 0; ++l) {
            const Piece ends[2] = {attackdetail::EndSlider(contents, m_entries, *halves[l][0], stopIndex, lineMover, kindMask),
                                   attackdetail::EndSlider(contents, m_entries, *halves[l][1], stopIndex, lineMover, kindMask)};
            for (int h = 0; h < 2; ++h) {
                const Piece slider = ends[h];
                if (slider.IsEmpty())
                    continue;
                --most;
                queensFound += slider.Type() == Queen;
                const RayWord& other = *halves[l][1 - h];
                const int length = attackdetail::Walk(contents, other, stopIndex).length;
                const Color color = slider.Color();
                const std::uint32_t delta = AttackEntry::Increment[slider.Type()] + AttackEntry::TOTAL_UNIT;
                std::uint64_t squares = other.squares;
                for (int i = 0; i < length; ++i, squares >>= 8) {
                    std::uint32_t& w =
                        reinterpret_cast<std::uint32_t&>(m_entries[static_cast<std::uint8_t>(squares)][color]);
                    if constexpr (Sign > 0)
                        w += delta;
                    else
                        w -= delta;
                }
            }
        }
    };
    // The kind with attackers of its own goes first: the queens it finds
    // are not left for the other kind.
    int queensFound = 0;
    if (bishops >= rooks) {
        lines(0, Bishop, DIAGONAL, bishops + queens, queensFound);
        lines(2, Rook, STRAIGHT, rooks + queens - queensFound, queensFound);
    } else {
        lines(2, Rook, STRAIGHT, rooks + queens, queensFound);
        lines(0, Bishop, DIAGONAL, bishops + queens - queensFound, queensFound);
    }
}

