// Playing a network game: moves both ways to mate or stalemate with the
// results reported, resignation, reminders, private chat during a game,
// the opponent leaving, the server's test, and what a hostile peer cannot
// do: against the real server core with a scripted opponent.

#include "game/SendMessageDlg.h"
#include "tests/game/net/NetGameFixture.h"

#include <gtest/gtest.h>

using namespace nettest;

namespace {

// "e2" as a square (a8 is 0, h1 63).
Square At(const char* name)
{
    return Square((name[0] - 'a') + (8 - (name[1] - '0')) * 8);
}

// A move record as a peer sends it: squares, promotion and what it claims
// about the pieces.
std::vector<BYTE> Record(const char* from, const char* to, int promotion = 7, BYTE moved = 0, BYTE captured = 0,
                         BYTE special = 0)
{
    std::vector<BYTE> r(16, 0);
    r[4] = static_cast<BYTE>(At(from).Index());
    r[5] = static_cast<BYTE>(At(to).Index());
    for (int i = 0; i < 4; ++i)
        r[8 + i] = static_cast<BYTE>(static_cast<unsigned>(promotion) >> (8 * i));
    r[12] = moved;
    r[13] = captured;
    r[14] = special;
    return r;
}

class NetPlayTest : public NetThreePlayersTest {
protected:
    // A game of Al (the document) against Bob, Al with colour.
    void StartGame(Color colour)
    {
        if (colour == White) {
            bob.onMessage = [this](const CMessage& m) {
                if (m.m_nKind == MSGKIND_OFFER)
                    bob.Send(MSGKIND_ACCEPT, "Al");
            };
            frame.onModal = [](CDialog& d) { return d.DoModal(); };
            doc->ChallengePlayer("Bob");
        } else {
            frame.onModal = [](CDialog& d) {
                auto* offer = dynamic_cast<CSkinDialog*>(&d);
                return RunScripted(d, [offer] { Click(*offer, "NET_ACCEPT"); });
            };
            bob.Send(MSGKIND_OFFER, "Al");
            ASSERT_TRUE(RunUntil([&] { return doc->m_bNetGameOn && frame.modalDepth == 0; }));
        }
        bob.onMessage = nullptr;
        frame.onModal = nullptr;
        ASSERT_TRUE(doc->m_bNetGameOn);
        bob.Drop();
        cy.Drop();
    }
    // The user drops a piece: the board view's queued move, then ID_USER_MOVE.
    void UserMove(const char* from, const char* to)
    {
        ASSERT_TRUE(doc->m_bHumanToMove) << from << to;
        ASSERT_TRUE(doc->IsLegalMove(doc->m_board, At(from), At(to))) << from << to;
        doc->m_queuedMove = MoveWithUndo(doc->m_board, At(from), At(to), Invalid);
        doc->OnUserMove();
    }
    // Bob's move, applied by the document once it has arrived.
    void PeerMove(const char* from, const char* to)
    {
        const std::vector<BYTE> r = Record(from, to, 7, doc->m_board[At(from)].Code());
        const std::uint32_t before = doc->m_board.HashCode();
        bob.Send(MSGKIND_MOVE, "Al", r.data(), 16);
        ASSERT_TRUE(RunUntil([&] { return doc->m_board.HashCode() != before; })) << from << to;
    }

};

// Fool's mate both ways: the mated side reports -2, the mating side +2,
// each on its own; the local score follows.
TEST_F(NetPlayTest, AGameToMateIsReportedByEachSide)
{
    StartGame(White);
    UserMove("f2", "f3");
    CMessage first = bob.Next(MSGKIND_MOVE);
    ASSERT_EQ(first.m_nDataLen, 17);
    EXPECT_EQ(first.m_data[4], At("f2").Index());
    EXPECT_EQ(first.m_data[5], At("f3").Index());
    EXPECT_EQ(first.m_data[12], 9); // a white pawn
    EXPECT_FALSE(doc->m_bHumanToMove);
    EXPECT_TRUE(frame.blink);
    PeerMove("e7", "e5");
    EXPECT_TRUE(doc->m_bHumanToMove);
    EXPECT_FALSE(frame.blink);
    EXPECT_EQ(frame.turnKind, PLAYER_LOCAL);
    UserMove("g2", "g4");
    PeerMove("d8", "h4");
    // Mated: -2 for Al, reported by Al.
    EXPECT_FALSE(doc->m_bNetGameOn);
    EXPECT_TRUE(doc->m_opponentName.IsEmpty());
    EXPECT_FALSE(doc->m_bHumanToMove);
    bob.Send(MSGKIND_RATING, "", "\x02\x00\x00\x00", 4);
    ASSERT_TRUE(RunUntil([&] { return ServerScore("Al") == -2 && ServerScore("Bob") == 2; }));
    EXPECT_EQ(LocalScore("Al"), -2);

    // And as the mating side.
    StartGame(Black);
    PeerMove("f2", "f3");
    UserMove("e7", "e5");
    PeerMove("g2", "g4");
    UserMove("d8", "h4");
    EXPECT_FALSE(doc->m_bNetGameOn);
    bob.Next(MSGKIND_MOVE);
    CMessage mate = bob.Next(MSGKIND_MOVE);
    EXPECT_EQ(mate.m_data[5], At("h4").Index());
    ASSERT_TRUE(RunUntil([&] { return ServerScore("Al") == 0; }));
    EXPECT_EQ(LocalScore("Al"), 0);
}

// The shortest stalemate: each side reports +1.
TEST_F(NetPlayTest, AStalemateGivesEachSideOne)
{
    StartGame(White);
    const char* line[][2] = {{"e2", "e3"}, {"a7", "a5"}, {"d1", "h5"}, {"a8", "a6"}, {"h5", "a5"}, {"h7", "h5"},
                             {"h2", "h4"}, {"a6", "h6"}, {"a5", "c7"}, {"f7", "f6"}, {"c7", "d7"}, {"e8", "f7"},
                             {"d7", "b7"}, {"d8", "d3"}, {"b7", "b8"}, {"d3", "h7"}, {"b8", "c8"}, {"f7", "g6"},
                             {"c8", "e6"}};
    for (std::size_t i = 0; i < std::size(line) && !HasFatalFailure(); ++i) {
        if (i % 2 == 0)
            UserMove(line[i][0], line[i][1]);
        else
            PeerMove(line[i][0], line[i][1]);
    }
    EXPECT_FALSE(doc->m_bNetGameOn);
    bob.Send(MSGKIND_RATING, "", "\x01\x00\x00\x00", 4);
    ASSERT_TRUE(RunUntil([&] { return ServerScore("Al") == 1 && ServerScore("Bob") == 1; }));
    EXPECT_EQ(LocalScore("Al"), 1);
}

// Nothing but the opponent's legal move, in its turn, changes the board; a
// record's claims about the pieces are not believed.
TEST_F(NetPlayTest, ForgedShortIllegalAndOutOfTurnMovesAreIgnored)
{
    StartGame(Black);
    const std::uint32_t start = doc->m_board.HashCode();
    struct {
        const char* what;
        Peer* from;
        std::vector<BYTE> bytes;
    } const bad[] = {
        {"a third player's move", &cy, Record("e2", "e4", 7, 9)},
        {"a short record", &bob, [] { auto r = Record("e2", "e4", 7, 9); r.resize(10); return r; }()},
        {"an illegal move", &bob, Record("e2", "e5", 7, 9)},
        {"a black piece", &bob, Record("e7", "e5", 7, 1)},
        {"a square off the board", &bob, [] { auto r = Record("e2", "e4"); r[5] = 64; return r; }()},
        {"the null move", &bob, [] { auto r = Record("e2", "e4"); r[4] = r[5] = 127; return r; }()},
        {"a promotion that is none", &bob, Record("e2", "e4", 5, 9)},
    };
    for (const auto& b : bad) {
        b.from->Send(MSGKIND_MOVE, "Al", b.bytes.data(), static_cast<int>(b.bytes.size()));
        Settle();
        EXPECT_EQ(doc->m_board.HashCode(), start) << b.what;
        EXPECT_FALSE(doc->m_bHumanToMove) << b.what;
    }
    // A legal move whose record lies about the pieces is rebuilt here.
    const std::vector<BYTE> lying = Record("e2", "e4", 7, 13 /* a queen */, 12 /* a rook */, 1 /* castling */);
    bob.Send(MSGKIND_MOVE, "Al", lying.data(), 16);
    ASSERT_TRUE(RunUntil([&] { return doc->m_board.HashCode() != start; }));
    EXPECT_EQ(doc->m_board[At("e4")].Code(), 9);
    EXPECT_TRUE(doc->m_board[At("e2")].IsEmpty());
    EXPECT_EQ(doc->m_queuedMove.MovedPiece().Code(), 9);
    EXPECT_EQ(doc->m_queuedMove.Special(), SpecialKind::Normal);
    // Now it is this player's turn: another move of the opponent is ignored.
    const std::uint32_t mine = doc->m_board.HashCode();
    const std::vector<BYTE> again = Record("d2", "d4", 7, 9);
    bob.Send(MSGKIND_MOVE, "Al", again.data(), 16);
    Settle();
    EXPECT_EQ(doc->m_board.HashCode(), mine);
    EXPECT_TRUE(doc->m_bHumanToMove);
}

TEST_F(NetPlayTest, TheOpponentsResignationWinsAndAStrangersDoesNot)
{
    StartGame(White);
    cy.Send(MSGKIND_RESIGN, "Al");
    Settle();
    EXPECT_TRUE(doc->m_bNetGameOn);
    bob.Send(MSGKIND_RESIGN, "Al");
    ASSERT_TRUE(RunUntil([&] { return !doc->m_bNetGameOn; }));
    ASSERT_FALSE(frame.messages.empty());
    EXPECT_EQ(frame.messages.back(), "Your opponent have given up");
    EXPECT_EQ(LocalScore("Al"), 2);
    ASSERT_TRUE(RunUntil([&] { return ServerScore("Al") == 2; }));
    EXPECT_FALSE(doc->m_bHumanToMove);
}

TEST_F(NetPlayTest, GivingUpAsksFirstAndSendsTheResignation)
{
    BoxAnswerer boxes;
    // Without a game there is nothing to give up.
    doc->OnGiveUp();
    EXPECT_TRUE(boxes.texts.empty());

    StartGame(White);
    boxes.answer = IDCANCEL;
    doc->OnGiveUp();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Give up?"});
    EXPECT_TRUE(doc->m_bNetGameOn);
    EXPECT_FALSE(bob.Got(MSGKIND_RESIGN));

    boxes.answer = IDOK;
    doc->OnGiveUp();
    CMessage resign = bob.Next(MSGKIND_RESIGN);
    EXPECT_EQ(resign.m_nDataLen, 0);
    EXPECT_EQ(resign.m_strFrom, CString("Al"));
    EXPECT_FALSE(doc->m_bNetGameOn);
    EXPECT_EQ(LocalScore("Al"), -2);
    ASSERT_TRUE(RunUntil([&] { return ServerScore("Al") == -2; }));
}

TEST_F(NetPlayTest, RemindersPlayTheirSoundOnlyFromTheOpponent)
{
    StartGame(Black);
    cy.Send(MSGKIND_REMIND, "Al", nullptr, 0);
    Settle();
    bob.Send(MSGKIND_REMIND, "Al", nullptr, 0);
    ASSERT_TRUE(RunUntil([&] { return !app->Sounds().empty(); }));
    Settle();
    EXPECT_EQ(app->Sounds(), std::vector<int>{800});

    doc->OnRemind();
    CMessage remind = bob.Next(MSGKIND_REMIND);
    EXPECT_EQ(remind.m_nDataLen, 1);
    EXPECT_EQ(remind.m_strTo, CString("Bob"));
}

TEST_F(NetPlayTest, TheOpponentLeavingIsToldAndAMoveDuringTheMessageDialogIsApplied)
{
    StartGame(Black);
    // Ctrl+M: the dialog addresses the opponent; a move arriving meanwhile is
    // applied at once.
    bool applied = false;
    frame.onModal = [&](CDialog& d) -> int {
        auto* send = dynamic_cast<CSendMessageDlg*>(&d);
        if (!send)
            return IDCANCEL;
        return RunScripted(d, [&, send] {
            const std::uint32_t before = doc->m_board.HashCode();
            const std::vector<BYTE> r = Record("e2", "e4", 7, 9);
            bob.Send(MSGKIND_MOVE, "Al", r.data(), 16);
            applied = RunUntil([&] { return doc->m_board.HashCode() != before; });
            send->SetEditText("EDIT1", "hi");
            Click(*send, "SEND");
        });
    };
    doc->OnSendMessage();
    EXPECT_TRUE(applied);
    CMessage hi = bob.Next(MSGKIND_CHAT);
    EXPECT_EQ(hi.m_strTo, CString("Bob"));
    EXPECT_EQ(std::string(hi.DataText()), "hi");
    EXPECT_TRUE(doc->m_bHumanToMove);

    bob.Leave();
    ASSERT_TRUE(RunUntil([&] { return !frame.messages.empty() && frame.messages.back() == "Bob close connection"; }));
    EXPECT_TRUE(doc->m_bNetGameOn); // the game is not ended by it
}

TEST_F(NetPlayTest, TheServersTestAndItsAnswerShowInTheSystemBox)
{
    BoxAnswerer boxes;
    server->PingAll();
    ASSERT_TRUE(RunUntil([&] { return !boxes.texts.empty(); }));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Server test"});

    // A ping this client sends comes back as the server's answer.
    CMessage ping;
    ping.Set(MSGKIND_PING, "Al", "Al", nullptr, -1);
    doc->m_pConnection->SendMsg(ping);
    ASSERT_TRUE(RunUntil([&] { return boxes.texts.size() == 2; }));
    EXPECT_EQ(boxes.texts[1], "Server respond");
}

} // namespace
