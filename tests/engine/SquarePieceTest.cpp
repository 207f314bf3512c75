/*
 * Pins the number codes of squares, pieces and colours, and the lookups built on them. Squares run
 * from 0 at a8, rank by rank, to 63 at h1, with 127 for no square; a piece code is its type, plus
 * 8 for White.
 */
#include "engine/Color.h"
#include "engine/Numbers.h"
#include "engine/Piece.h"
#include "engine/Square.h"

#include <gtest/gtest.h>

TEST(Square, NumberingAndRanks)
{
    // Black's view flips the rank but keeps the file, so (1, 1) is a8 and not h8.
    EXPECT_EQ(Square(1, 1, White).Index(), 56);  // a1
    EXPECT_EQ(Square(1, 1, Black).Index(), 0);   // a8
    EXPECT_EQ(Square(8, 8, White).Index(), 7);   // h8
    EXPECT_EQ(Square(8, 8, Black).Index(), 63);  // h1
    // 52 is 6 * 8 + 4: row 6 from the top is rank 2, column 4 is file 5. Counted from a1 it is 1 *
    // 8 + 4 = 12.
    Square e2(52);
    EXPECT_EQ(e2.Rank(White), 2);
    EXPECT_EQ(e2.Rank(Black), 7);
    EXPECT_EQ(e2.A1Index(), 12);
    EXPECT_EQ(e2.File(), 5);
    EXPECT_EQ(e2.FileChar(), 'e');
    EXPECT_EQ(e2.RankChar(), '2');
    EXPECT_EQ(Square().Index(), 127);
    EXPECT_TRUE(Square().IsInvalid());
    EXPECT_FALSE(Square().OnBoard());
    EXPECT_EQ(Square(63).A1Index(), 7);
    EXPECT_EQ(Square(0).A1Index(), 56);
}

TEST(Square, EdgeAndColourTables)
{
    int edge = 0;
    for (int s = 0; s < 64; ++s)
        edge += Square(s).OnEdge();
    // Four sides of 8 squares, less the 4 corners counted twice: 32 - 4 = 28.
    EXPECT_EQ(edge, 28);
    EXPECT_EQ(Square(0).Color(), 1);   // a8 light
    EXPECT_EQ(Square(63).Color(), 1);  // h1 light
    EXPECT_EQ(Square(56).Color(), 0);  // a1 dark
    EXPECT_EQ(Square(7).Color(), 0);   // h8 dark
    EXPECT_FALSE(Square(27).OnEdge()); // d5
}

TEST(Square, Parse)
{
    // Two characters are read and the rest ignored, as in h1xyz; capitals, ranks 0 and 9, and
    // short text give 127.
    struct Case {
        const char* text;
        int square;
    } cases[] = {
        {"a8", 0}, {"h1", 63}, {"h1xyz", 63}, {"e4", 36}, {"i1", 127}, {"a9", 127},
        {"A1", 127}, {"a0", 127}, {"e", 127}, {"", 127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Square::Parse(c.text).Index(), c.square) << c.text;
}

TEST(Piece, BytesAndTypes)
{
    EXPECT_EQ(Piece(Queen, White).Code(), 13);
    EXPECT_EQ(Piece(Queen, Black).Code(), 5);
    EXPECT_EQ(Piece(Queen, 0).Color(), Black);
    EXPECT_EQ(Piece(Queen, 7).Color(), Black); // any colour but 1 gives Black
    EXPECT_EQ(Piece(King, White).Type(), King);
    EXPECT_TRUE(Piece().IsEmpty());
    EXPECT_TRUE(Piece::InvalidPiece.IsInvalid());
    EXPECT_EQ(Piece::InvalidPiece.Code(), 7);
    EXPECT_TRUE(Piece(Rook, White).IsSlider());
    EXPECT_FALSE(Piece(Knight, White).IsSlider());
    EXPECT_EQ(Piece(Bishop, Black).Value(), 212);
}

TEST(Piece, LettersAndValues)
{
    EXPECT_EQ(PieceTypeFromChar('K'), King);
    EXPECT_EQ(PieceTypeFromChar('k'), Invalid);
    EXPECT_EQ(PieceTypeFromChar('?'), Empty);
    EXPECT_EQ(PieceTypeFromChar('P'), Pawn);
    EXPECT_EQ(PieceTypeFromChar(0), Invalid);
    EXPECT_EQ(PieceChar(Knight), 'N');
    // Indexed by type code; 0 and 7 are not real pieces and are worth 0.
    const int values[8] = {0, 64, 192, 212, 320, 576, 2000, 0};
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(PieceValue(t), values[t]);
}

TEST(Color, OppositeAndHelpers)
{
    EXPECT_EQ(OppositeColor(White), Black);
    EXPECT_EQ(OppositeColor(Black), White);
    EXPECT_EQ(OppositeColor(5), White);
    // Rank 8 has the lowest indexes, so White pawns move down in number: e2 is 52, e4 is 36.
    EXPECT_EQ(PawnDirection[White], -1);
    EXPECT_EQ(Sign(-5), -1);
    EXPECT_EQ(Sign(0), 0);
    EXPECT_EQ(Abs(-3), 3);
    EXPECT_EQ(Max(2, 7), 7);
}
