#pragma once

#include "engine/Board.h"
#include "engine/Book.h"
#include "engine/Move.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// Builds the two opening books from an opening-lines text.
//
// The text is read line by line; everything from "#" to the end of a line is
// a comment. A line
//
//     @name = e4 e5 Nf3 Nc6
//
// names a run of moves (each name is defined once), and a line
//
//     7 @name Bb5 a6 Ba4
//
// is a book line of weight 1..9: its moves in standard algebraic notation
// from the initial position, where @name stands for the named run (which may
// itself use earlier names). Move numbers ("12." or "12...") and check signs
// are allowed and ignored. Every move of a line becomes an entry of the book
// of the side that plays it, with the line's weight; a move that several
// lines share keeps the highest of their weights. So a main line written
// with weight 9 makes its moves weight 9 wherever a side line branches off.
//
// Positions are told apart by the board's hash code, so a position reached
// by different move orders shares its entries. The hash code leaves out
// castling rights, and a position reached with other rights has another move
// list (with or without the castling moves); an entry is stored as an index
// into that list, so an entry whose index would name another move on some
// way into the position is left out of the book and counted in
// DroppedEntries().
class Bookwrit {
public:
    // Reads a text; every fault (an unknown name, a bad weight, a move that is
    // not exactly one legal move) is recorded in Errors() with its line, and
    // the line is skipped. Returns true when there was none.
    bool ReadLines(std::istream& in, const std::string& sourceName);
    const std::vector<std::string>& Errors() const { return m_errors; }

    // The book image for the positions where side is to move.
    std::vector<std::uint8_t> Build(Color side, int buckets = BOOK_BUCKETS) const;

    // The positions where side is to move, by hash code, as first reached.
    const std::unordered_map<std::uint32_t, Board>& Positions(Color side) const { return m_boards[side]; }
    int LineCount() const { return m_lines; }
    int DroppedEntries(Color side) const;

private:
    struct Position {
        std::uint32_t hash = 0;
        std::uint32_t bucketHash = 0;
        int order = 0; // first-seen order, keeps the books reproducible
        std::vector<std::vector<Move>> moveLists; // each distinct generated list seen
        std::vector<std::pair<Move, int>> weights; // book moves with their weights, first seen first
    };

    bool ExpandLine(const std::string& text, std::vector<std::string>& moves, std::string& error) const;
    void AddLine(const std::vector<std::string>& moves, int weight, const std::string& where);
    std::vector<const Position*> Kept(Color side) const;
    static int StableIndex(const Position& p, const Move& move);

    std::map<std::string, std::vector<std::string>> m_names;
    std::unordered_map<std::uint32_t, Position> m_positions[2];
    std::unordered_map<std::uint32_t, Board> m_boards[2];
    std::vector<std::string> m_errors;
    int m_lines = 0;
};
