/*
 * Checks that the opening books in the program's resources are found whatever the case of their
 * type and name, and that a Book built from them answers for both sides. ProgramBook supplies the
 * bytes and is installed as the book source only while the Book is constructed.
 */
#include "engine/Board.h"
#include "engine/Book.h"
#include "engine/Random.h"
#include "platform/res/Resources.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::optional<BookBytes> ProgramBook(const char* name)
{
    const auto bytes = plat::FindProgramResource("BOOK", name);
    if (!bytes)
        return std::nullopt;
    return BookBytes(bytes->data(), bytes->size());
}

} // namespace

TEST(EmbeddedBooks, AreFoundByTypeAndNameInAnyCase)
{
    for (const char* name : {"BOOKW", "bookw", "BookB"}) {
        const auto bytes = plat::FindResource(nullptr, "book", name);
        ASSERT_TRUE(bytes.has_value()) << name;
        EXPECT_EQ((*bytes)[0], BOOK_VERSION) << name;
    }
}

TEST(EmbeddedBooks, AnswerTheOpeningForBothSides)
{
    SetBookSource(ProgramBook);
    const Book book;
    SetBookSource(nullptr);

    Board board;
    SeedRandom(5);
    std::set<int> firstMoves;
    for (int i = 0; i < 200; ++i) {
        const Move m = book.Lookup(board);
        ASSERT_FALSE(m.IsNull());
        // The set holds destination squares, so two different moves to one square count once.
        firstMoves.insert(m.DestSquare().Index());
    }
    EXPECT_GE(firstMoves.size(), 3u); // e4, d4, c4, Nf3 and others
    // Follow the book for a few moves on each side.
    for (int ply = 0; ply < 8; ++ply) {
        const Move m = book.Lookup(board);
        ASSERT_FALSE(m.IsNull()) << "ply " << ply;
        ASSERT_TRUE(LeavesKingSafe(board, m));
        board.MakeMove(DetailedMove(board, m));
    }
}
