/*
 * Counts the leaves of the legal move tree below set positions and compares them with known
 * totals, which exposes errors in move generation, make and undo. Two tables feed two
 * parameterized suites: one runs PerftVerified, which also reports whether the board state stayed
 * consistent, and the other runs plain Perft deeper. Each case parses its own board, so no state
 * passes between them.
 */
#include "engine/Board.h"
#include "engine/Perft.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

namespace {

// Within a table, name must stay unique even after CaseName has replaced its punctuation, because
// GoogleTest refuses duplicate test names in a suite.
struct PerftCase {
    const char* name;
    const char* board;
    int depth;
    std::uint64_t leaves;
};

// Published leaf counts. The verified depth is where every make and undo is
// also compared with a rebuild; the full depth is counted plainly.
const PerftCase VERIFIED[] = {
    {"start", testboards::START, 4, 197281},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
    {"rook endgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
    {"promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
    {"discovered", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
    {"underpromotions", "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", 3, 9483},
    {"en passant pin", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 4, 13931},
    {"castling rights", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 3, 27826},
};

// One more ply is costly: the start position grows from 197281 leaves at depth 4 to 4865609 at
// depth 5, about 25 times as many.
const PerftCase FULL[] = {
    {"start", testboards::START, 5, 4865609},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603},
    {"rook endgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
    {"promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"discovered", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
    {"middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3894594},
    {"underpromotions", "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", 4, 182838},
    {"en passant discovers check", "3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 6, 1134888},
    {"en passant pin", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 6, 1440467},
    {"king side castling only", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 6, 661072},
    {"queen side castling only", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 6, 803711},
    {"castling rights", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 4, 1274206},
    {"queens and castling", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 4, 1720476},
    {"promotion out of check", "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 6, 3821001},
    {"self stalemate", "K1k5/8/P7/8/8/8/8/8 w - - 0 1", 6, 2217},
    {"under promotion to give check", "8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, 92683},
    {"promotion and check", "8/k1P5/8/1K6/8/8/8/8 w - - 0 1", 7, 567584},
    {"double check", "8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", 4, 23527},
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// PerftCase.
void PrintTo(const PerftCase& c, std::ostream* os) { *os << c.name; }

class PerftVerifiedTest : public ::testing::TestWithParam<PerftCase> {};
class PerftFullTest : public ::testing::TestWithParam<PerftCase> {};

// Parameter names may hold only letters, digits and underscores, so "en passant pin" becomes
// en_passant_pin.
std::string CaseName(const ::testing::TestParamInfo<PerftCase>& info)
{
    std::string name;
    // The cast matters where char is signed: isalnum is undefined for negative values other than
    // EOF.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

} // namespace

TEST_P(PerftVerifiedTest, IncrementalStateMatchesARebuildAfterEveryMakeAndUndo)
{
    const PerftCase& c = GetParam();
    Board board = testboards::FromText(c.board);
    const PerftResult result = PerftVerified(board, c.depth);
    EXPECT_TRUE(result.consistent) << result.problem;
    EXPECT_EQ(result.leaves, c.leaves);
    // A right count does not prove that the board was restored, so its text is compared too. Both
    // sides go through ToText, so the case string need not match its exact format.
    EXPECT_EQ(testboards::ToText(board), testboards::ToText(testboards::FromText(c.board)));
}

TEST_P(PerftFullTest, LeafCountMatches)
{
    const PerftCase& c = GetParam();
    Board board = testboards::FromText(c.board);
    EXPECT_EQ(Perft(board, c.depth), c.leaves);
}

INSTANTIATE_TEST_SUITE_P(Positions, PerftVerifiedTest, ::testing::ValuesIn(VERIFIED), CaseName);
INSTANTIATE_TEST_SUITE_P(Positions, PerftFullTest, ::testing::ValuesIn(FULL), CaseName);

TEST(Perft, DepthZeroAndOne)
{
    Board board;
    EXPECT_EQ(Perft(board, 0), 1u);
    // 16 pawn moves and 4 knight moves.
    EXPECT_EQ(Perft(board, 1), 20u);
    // Mated and stalemated sides have no leaves.
    Board mated = testboards::FromText("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    // The rook checks along the eighth rank and Black's own pawns block the king's way out.
    EXPECT_EQ(Perft(mated, 1), 0u);
    Board stalemate = testboards::FromText("7k/5Q2/8/8/8/8/8/6K1 b - - 0 1");
    // The queen covers g8, g7 and h7 but does not attack h8.
    EXPECT_EQ(Perft(stalemate, 1), 0u);
}
