// A whole game through the document alone: the engine plays both sides at a
// shallow depth until mate, stalemate, a draw or 300 plies. Every move is
// checked against a position rebuilt without the document, and the end the
// document announced against that position.

#include "tests/game/DocumentFixture.h"

#include <iostream>
#include <map>
#include <string>

namespace {

// The position part of a board text: placement, side and castling rights
// (what makes positions the same for repetitions).
std::string Key(const Board& board)
{
    const std::string text = BoardText(board);
    std::size_t cut = text.size();
    int fields = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ' && ++fields == 3) {
            cut = i;
            break;
        }
    return text.substr(0, cut);
}

bool Irreversible(const DetailedMove& move)
{
    return move.MovedPiece().Type() == Pawn || !move.CapturedPiece().IsEmpty() || move.Special() != SpecialKind::Normal;
}

bool NoMatingMaterial(const Board& board)
{
    int minors[2] = {0, 0};
    Color bishopSquare[2] = {Black, Black};
    bool bishop[2] = {false, false};
    for (int s = 0; s < 64; ++s) {
        const Piece p = board[Square(s)];
        switch (p.Type()) {
        case Empty:
        case King:
            break;
        case Knight:
            ++minors[p.Color()];
            break;
        case Bishop:
            ++minors[p.Color()];
            bishop[p.Color()] = true;
            bishopSquare[p.Color()] = Square(s).Color();
            break;
        default:
            return false;
        }
    }
    if (minors[White] > 1 || minors[Black] > 1)
        return false;
    if (minors[White] == 0 || minors[Black] == 0)
        return true;
    return bishop[White] && bishop[Black] && bishopSquare[White] == bishopSquare[Black];
}

class ScriptedGameTest : public DocumentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptedGameTest, EngineAgainstEngineToTheEnd)
{
    SetPrimary(TimeControl(TimeControlType::Ply, 3, 0));
    SetPosition(GetParam());
    const Board start = m_doc->m_board;
    std::string end;
    int plies = 0;
    for (; plies < 300 && end.empty(); ++plies) {
        m_frame.messages.clear();
        const int before = Played();
        m_doc->OnGo();
        for (const std::string& m : m_frame.messages)
            if (m == "Checkmate!" || m == "Stalemate!" || m == "Draw!")
                end = m;
        if (end.empty()) {
            ASSERT_EQ(Played(), before + 1) << "ply " << plies;
        }
        ASSERT_FALSE(m_doc->m_bSearching);
    }

    // Every move legal where it was played; the document's board is the
    // rebuilt one.
    Rebuild rebuild(start);
    std::vector<std::string> keys; // after each move, since the last irreversible one
    std::string why;
    for (int i = 0; i < Played(); ++i) {
        const MoveWithUndo& move = m_log.GetEntry(i).GetMove();
        if (Irreversible(move))
            keys.clear();
        ASSERT_TRUE(rebuild.Play(move, why)) << "move " << i << ": " << why;
        keys.push_back(Key(rebuild.GetBoard()));
    }
    EXPECT_EQ(BoardText(rebuild.GetBoard()), BoardText(m_doc->m_board));
    EXPECT_EQ(rebuild.GetBoard().HashCode(), m_doc->m_board.HashCode());
    ASSERT_EQ(History().GetCount(), Played());
    for (int i = 0; i < Played(); ++i)
        EXPECT_EQ(static_cast<const DetailedMove&>(History().GetMove(i)),
                  static_cast<const DetailedMove&>(m_log.GetEntry(i).GetMove()));

    // The end the document told is the end the position shows.
    const Board& final = rebuild.GetBoard();
    const bool canMove = Chess::HasLegalMove(final);
    if (end == "Checkmate!") {
        EXPECT_FALSE(canMove);
        EXPECT_EQ(final.NotInCheck(), 0);
    } else if (end == "Stalemate!") {
        EXPECT_FALSE(canMove);
        EXPECT_EQ(final.NotInCheck(), 1);
    } else if (end == "Draw!") {
        // The engine found the position it was to move in drawn: a third
        // repetition, or no material to mate with.
        std::map<std::string, int> seen;
        int most = 0;
        for (const std::string& k : keys)
            most = std::max(most, ++seen[k]);
        EXPECT_TRUE(most >= 3 || NoMatingMaterial(final)) << BoardText(final);
    } else {
        EXPECT_EQ(plies, 300);
        EXPECT_TRUE(canMove);
    }
    if (!end.empty()) {
        EXPECT_TRUE(m_clock.IsStopped());
    }
    std::cout << "engine against engine from " << GetParam() << ": " << Played() << " plies, " << (end.empty() ? "300-ply limit" : end)
              << ", final position " << BoardText(final) << "\n";
}

INSTANTIATE_TEST_SUITE_P(Positions, ScriptedGameTest,
                         ::testing::Values("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                                           "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",      // mates at once
                                           "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1",        // no mating material
                                           "k7/8/1Q6/8/8/8/8/K7 b - - 0 1",          // stalemated
                                           "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 0 1"));

} // namespace
