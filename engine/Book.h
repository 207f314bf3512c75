#pragma once

#include "engine/Move.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class Board;

// An opening book is one byte image, all integers little-endian:
//
//   offset      size  field
//   0           1     version, 2
//   1           2     H, the number of buckets
//   3           2     N, the number of entries
//   5           3     zero
//   8           2H    chain head of each bucket: its first entry, 0xFFFF when empty
//   8 + 2H      8N    the entries
//
// and nothing else: the size is exactly 8 + 2H + 8N. An entry is
//
//   0  4  hash: the board's hash code of the position, side-to-move bit included
//   4  1  weight, 0..255; an entry of weight 0 is never played nor listed
//   5  1  move_index: the move's index in the position's book move list (below)
//   6  2  next: the next entry of the same bucket's chain, 0xFFFF at the end
//
// A position's entries lie in the chain of bucket BookHash(board) mod H; a
// chain may hold other positions' entries too, told apart by the hash.
constexpr int BOOK_VERSION = 2;
constexpr std::size_t BOOK_HEADER_SIZE = 8;
constexpr std::size_t BOOK_ENTRY_SIZE = 8;
constexpr std::uint16_t BOOK_END = 0xFFFF;
// The bucket count of the books the program carries.
constexpr int BOOK_BUCKETS = 511;

using BookBytes = std::span<const std::uint8_t>;

struct BookEntry {
    std::uint32_t hash = 0;
    std::uint8_t weight = 0;
    std::uint8_t move_index = 0;
    std::uint16_t next = BOOK_END;

    bool operator==(const BookEntry& other) const { return hash == other.hash; }
};

// The position's moves in the order a book indexes them: the generator's
// order (captures-only off) on the position set up afresh from its contents,
// which puts each colour's pieces in square order. The game board's own
// order depends on how it reached the position (pieces fill the piece-list
// holes that captures leave in the order they move, a board read from text
// starts in square order), and a book indexed by it would name other moves
// for the same position reached another way. moves has room for MAX_MOVES.
int BookMoveList(const Board& board, Move* moves);

// Entry i of an image with that many buckets; the caller keeps i within it.
BookEntry ReadBookEntry(BookBytes bytes, int buckets, int i);

// Where a reader made from a name finds its bytes (the program's BOOK
// resources). The bytes must stay valid for the program's life. Without a
// source every named book is missing.
using BookSource = std::optional<BookBytes> (*)(const char* name);
void SetBookSource(BookSource source);
// How a book of the wrong version is reported to the user: a message box
// without owner, with an empty caption and an OK button. The text is
// Windows-1251. Without a handler the report goes to stderr.
using BookMessage = void (*)(const char* text);
void SetBookMessage(BookMessage message);

// Whether the mover's king is not attacked after the generated move. The
// hash code leaves out castling rights, so a book index can name another,
// pseudo-legal move of a position that differs from the book's only in them;
// every book move is checked.
bool LeavesKingSafe(const Board& board, const Move& move);

// The text shown for a book of the wrong version.
extern const char BOOK_VERSION_MESSAGE[];

// One book image, read in place. A reader is open only when the image is
// whole and consistent: version 2 (otherwise the version message is shown
// once), at least one bucket, the exact size for its H and N, and every chain
// head either an entry index or the end mark. A missing book leaves the
// reader closed without a word.
class BookReader {
public:
    // The book resource of type BOOK with this name.
    explicit BookReader(const char* name);
    explicit BookReader(BookBytes bytes);

    bool IsOpen() const { return m_open; }
    int GetCount() const { return m_count; }
    int GetBucketCount() const { return m_buckets; }

    // The chain head of the board's bucket (may be BOOK_END).
    std::uint16_t FindFirst(const Board& board) const;
    // Entry i, 0 <= i < GetCount().
    BookEntry GetEntry(int i) const;

private:
    void Open(BookBytes bytes);

    BookBytes m_bytes;
    bool m_open = false;
    int m_count = 0;
    int m_buckets = 0;
};

// The two books: one for positions with White to move ("BOOKW"), one for
// Black to move ("BOOKB").
class Book {
public:
    // Seeds the program's random generator with the current time, then opens
    // both books.
    Book();
    // The same with books the caller chose (tests, tools).
    Book(std::unique_ptr<BookReader> white, std::unique_ptr<BookReader> black);
    ~Book();

    // A book move for the side to move, chosen at random by weight, or the
    // null move.
    Move Lookup(const Board& board) const;
    // The position's book moves, highest weight first, at most max of them.
    int GetBookMoves(const Board& board, Move* moves, int max) const;
    // The same with each move's weight in weights (room for max).
    int GetBookMoves(const Board& board, Move* moves, int* weights, int max) const;

private:
    const BookReader* ReaderFor(const Board& board) const;
    int Candidates(const Board& board, Move* moves, int* weights) const;

    std::unique_ptr<BookReader> m_white;
    std::unique_ptr<BookReader> m_black;
};
