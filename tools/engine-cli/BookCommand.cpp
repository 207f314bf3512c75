/*
 * Hands the engine a callback that loads a book file by name, then turns the moves a Book returns
 * into text lines. The source must be set before the Book is constructed, because the missing-file
 * flag is tested right after that.
 */
#include "tools/engine-cli/BookCommand.h"

#include "engine/Board.h"
#include "engine/Book.h"
#include "engine/Movegen.h"
#include "engine/San.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The books as the build wrote them, kept for the program's life (a book
// reads its bytes in place).
std::vector<std::uint8_t> g_books[2];
// Carries a failed open out of the callback to PrintBookMoves; it is not reset afterwards.
bool g_missing = false;

std::optional<BookBytes> ReadBookFile(const char* name)
{
    // Any name but BOOKW uses the second buffer. Loading a name again replaces the bytes that an
    // earlier book reads.
    std::vector<std::uint8_t>& bytes = g_books[std::string(name) == "BOOKW" ? 0 : 1];
    const std::string path = std::string(CHESS_BOOK_DIR) + "/" + name + ".book";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "engine-cli: no opening book " << path << '\n';
        g_missing = true;
        return std::nullopt;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return BookBytes(bytes);
}

} // namespace

int PrintBookMoves(const Board& board, std::ostream& out)
{
    SetBookSource(ReadBookFile);
    const Book book;
    if (g_missing)
        return 1;
    Move moves[MAX_MOVES];
    int weights[MAX_MOVES];
    const int n = book.GetBookMoves(board, moves, weights, MAX_MOVES);
    char text[SAN_BUFFER_SIZE];
    for (int i = 0; i < n; ++i) {
        MoveToSan(board, moves[i], text);
        out << text << ' ' << weights[i] << '\n';
    }
    return 0;
}
