/*
 * Turns opening-book bytes, obtained by name through a replaceable source, into moves for a
 * position. A reader accepts the bytes only after checking version, size and bucket heads; a book
 * holds one reader per side to move. A query hashes the position to a bucket, follows that
 * bucket's chain of entries and maps each matching entry's index to a move in a freshly generated
 * list. The caller then gets either one weighted random choice or the sorted candidates.
 */
#include "engine/Book.h"

#include "engine/Board.h"
#include "engine/Hash.h"
#include "engine/Movegen.h"
#include "engine/Random.h"
#include "engine/SortMoves.h"

#include <cstdio>
#include <ctime>

// "Wrong version of the games archive", in Windows-1251.
const char BOOK_VERSION_MESSAGE[] = "\xcd\xe5\xe2\xe5\xf0\xed\xe0\xff \xe2\xe5\xf0\xf1\xe8\xff "
                                    "\xe0\xf0\xf5\xe8\xe2\xe0 \xef\xe0\xf0\xf2\xe8\xe9";

namespace {

// Both stay null until set: without a source each named book is empty, and without a message
// handler a version mismatch goes to stderr.
BookSource g_bookSource = nullptr;
BookMessage g_bookMessage = nullptr;

std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Little-endian, as in ReadU16. Each byte is widened before its shift, because a top byte of 128
// or more shifted by 24 would not fit a signed int.
std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

BookBytes FindBook(const char* name)
{
    if (!g_bookSource)
        return {};
    return g_bookSource(name).value_or(BookBytes{});
}

} // namespace

// Plays the move on a copy, after which the mover is board's side to move and the opponent is the
// copy's. A side without a king passes with any move.
bool LeavesKingSafe(const Board& board, const Move& move)
{
    Board copy = board;
    copy.MakeMove(DetailedMove(copy, move));
    const Square king = copy.KingSquare(board.SideToMove());
    return !king.OnBoard() || copy.AttackerCount(king, copy.SideToMove()) == 0;
}

// A book entry stores a move as an index into this list, so the order must not depend on how the
// position was reached. Rebuilding the copy puts the piece slots in square order, which fixes the
// generation order. The moves are not yet tested for legality.
int BookMoveList(const Board& board, Move* moves)
{
    Board fresh = board;
    fresh.RebuildDerived();
    MoveGenerator generator(fresh, 0, NullMove);
    return generator.GenerateMoves(moves, 0, 1);
}

// Must be set before a default Book is constructed, since its readers fetch their bytes in their
// constructors.
void SetBookSource(BookSource source) { g_bookSource = source; }
void SetBookMessage(BookMessage message) { g_bookMessage = message; }

BookReader::BookReader(const char* name) { Open(FindBook(name)); }

BookReader::BookReader(BookBytes bytes) { Open(bytes); }

// The members are assigned only after every check has passed, so a rejected book leaves the reader
// as it was.
void BookReader::Open(BookBytes bytes)
{
    if (bytes.empty())
        return; // no book: silently none
    if (bytes[0] != BOOK_VERSION) {
        if (g_bookMessage)
            g_bookMessage(BOOK_VERSION_MESSAGE);
        else
            std::fprintf(stderr, "opening book: version %d, not %d\n", bytes[0], BOOK_VERSION);
        return;
    }
    if (bytes.size() < BOOK_HEADER_SIZE) {
        std::fprintf(stderr, "opening book: %zu bytes, shorter than its header\n", bytes.size());
        return;
    }
    const int buckets = ReadU16(&bytes[1]);
    const int count = ReadU16(&bytes[3]);
    // The size must match exactly, so that bucket and entry reads stay in bounds: 2 buckets and 3
    // entries need the header, 4 bytes of heads and 3 entry sizes. Zero buckets are refused
    // because FindFirst divides by the count.
    const std::size_t size = BOOK_HEADER_SIZE + 2 * static_cast<std::size_t>(buckets) +
                             BOOK_ENTRY_SIZE * static_cast<std::size_t>(count);
    if (buckets == 0 || bytes.size() != size) {
        std::fprintf(stderr, "opening book: %d buckets, %d entries and %zu bytes do not fit together\n",
                     buckets, count, bytes.size());
        return;
    }
    for (int b = 0; b < buckets; ++b) {
        const int head = ReadU16(&bytes[BOOK_HEADER_SIZE + 2 * b]);
        // Only the heads are checked here; the links between entries are checked as Candidates
        // walks them.
        if (head != BOOK_END && head >= count) {
            std::fprintf(stderr, "opening book: bucket %d starts at entry %d of %d\n", b, head, count);
            return;
        }
    }
    m_bytes = bytes;
    m_buckets = buckets;
    m_count = count;
    m_open = true;
}

// Needs an open reader. The result may be BOOK_END for an empty bucket.
std::uint16_t BookReader::FindFirst(const Board& board) const
{
    return ReadU16(&m_bytes[BOOK_HEADER_SIZE + 2 * (BookHash(board) % static_cast<std::uint32_t>(m_buckets))]);
}

BookEntry BookReader::GetEntry(int i) const { return ReadBookEntry(m_bytes, m_buckets, i); }

BookEntry ReadBookEntry(BookBytes bytes, int buckets, int i)
{
    // Entries follow the bucket heads. Within one, bytes 0 to 3 are the hash, 4 the weight, 5 the
    // move index and 6 to 7 the next link. The index i is not checked here.
    const std::uint8_t* p = &bytes[BOOK_HEADER_SIZE + 2 * static_cast<std::size_t>(buckets) +
                                   BOOK_ENTRY_SIZE * static_cast<std::size_t>(i)];
    BookEntry e;
    e.hash = ReadU32(p);
    e.weight = p[4];
    e.move_index = p[5];
    e.next = ReadU16(p + 6);
    return e;
}

Book::Book() : Book(std::make_unique<BookReader>("BOOKW"), std::make_unique<BookReader>("BOOKB")) {}

Book::Book(std::unique_ptr<BookReader> white, std::unique_ptr<BookReader> black)
    : m_white(std::move(white)), m_black(std::move(black))
{
    SeedRandom(static_cast<unsigned int>(std::time(nullptr)));
}

Book::~Book() = default;

// Null stands for a missing reader as well as one that did not open; Candidates then finds
// nothing.
const BookReader* Book::ReaderFor(const Board& board) const
{
    const BookReader* reader = board.SideToMove() == White ? m_white.get() : m_black.get();
    return reader && reader->IsOpen() ? reader : nullptr;
}

// The position's playable entries in chain order: weight above 0, an index
// below the generated move count and a legal move. moves and weights have
// room for MAX_MOVES; entries beyond that are dropped. The walk follows at
// most N links, so a damaged chain that loops ends all the same, and a link
// that is not an entry index ends it too.
int Book::Candidates(const Board& board, Move* moves, int* weights) const
{
    const BookReader* reader = ReaderFor(board);
    if (!reader)
        return 0;
    const int count = reader->GetCount();
    const std::uint32_t hash = board.HashCode();

    Move list[MAX_MOVES];
    int generated = -1; // generated on the first matching entry only
    int n = 0;
    int steps = 0;
    for (int i = reader->FindFirst(board); i < count && steps < count && n < MAX_MOVES; ++steps) {
        const BookEntry e = reader->GetEntry(i);
        // Advance before the filters, so that each continue below goes on to the next entry.
        i = e.next;
        if (e.hash != hash || e.weight == 0)
            continue;
        if (generated < 0)
            generated = BookMoveList(board, list);
        // The index test must come first: it keeps the list access within the generated moves.
        if (e.move_index >= generated || !LeavesKingSafe(board, list[e.move_index]))
            continue;
        moves[n] = list[e.move_index];
        weights[n] = e.weight;
        ++n;
    }
    return n;
}

Move Book::Lookup(const Board& board) const
{
    Move moves[MAX_MOVES];
    int weights[MAX_MOVES];
    const int n = Candidates(board, moves, weights);
    std::uint32_t total = 0;
    for (int i = 0; i < n; ++i)
        total += static_cast<std::uint32_t>(weights[i]);
    // Candidates have weights above 0, so a zero total means there are none.
    if (total == 0)
        return NullMove;
    // Every candidate draws its own number; the last one is missed only when
    // its draw is the top value, and then the book gives no move.
    std::uint32_t sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += static_cast<std::uint32_t>(weights[i]);
        const std::uint32_t r = static_cast<std::uint32_t>(Random());
        // With weights 30 and 10 the total is 40: the first move is taken when its scaled draw is
        // below 30, otherwise the second draws again against 40.
        if (r * total / static_cast<std::uint32_t>(RANDOM_MAX) < sum)
            return moves[i];
    }
    return NullMove;
}

// The limit is capped at the room in the local weights array, which is then discarded.
int Book::GetBookMoves(const Board& board, Move* moves, int max) const
{
    int weights[MAX_MOVES];
    return GetBookMoves(board, moves, weights, max < MAX_MOVES ? max : MAX_MOVES);
}

int Book::GetBookMoves(const Board& board, Move* moves, int* weights, int max) const
{
    Move found[MAX_MOVES];
    int scores[MAX_MOVES];
    const int n = max > 0 ? Candidates(board, found, scores) : 0;
    if (n == 0)
        return 0;
    // Sorting all candidates before cutting to max lets the sort order, not the chain order,
    // decide which are kept.
    SortMoves(found, scores, n);
    const int copied = n < max ? n : max;
    for (int i = 0; i < copied; ++i) {
        moves[i] = found[i];
        weights[i] = scores[i];
    }
    return copied;
}
