#include "tests/server/ServerFixture.h"

#include <cstdint>

namespace {

using Conversation = ServerFixture;

std::vector<BYTE> MoveImage(BYTE from, BYTE to, BYTE piece)
{
    return {0, 0, 0, 0, from, to, 0, 0, 7, 0, 0, 0, piece, 0, 0, 0};
}

void SendDelta(TestClient& c, const std::string& from, std::int32_t delta)
{
    const auto u = static_cast<std::uint32_t>(delta);
    const BYTE d[4] = {static_cast<BYTE>(u), static_cast<BYTE>(u >> 8), static_cast<BYTE>(u >> 16),
                       static_cast<BYTE>(u >> 24)};
    c.SendMessage(MSGKIND_RATING, from, "", d, 4);
}

TEST_F(Conversation, AWholeGameBetweenTwoPlayers)
{
    Start();
    TestClient& al = Connect();
    CMessage m = Login(al, "Al", "a-pw");
    ASSERT_EQ(m.m_nKind, MSGKIND_LOGIN);
    EXPECT_EQ(m.DataText(), "Al(0) 1\n");
    EXPECT_EQ(m.m_nDataLen, 9); // text and its zero byte

    TestClient& bob = LoggedIn("Bob", "b-pw");
    EXPECT_EQ(al.NextList(), "Al(0) 1\nBob(0) 1\n");

    // Offer and acceptance: both busy, the offer relayed.
    al.SendMessage(MSGKIND_OFFER, "Al", "Bob", nullptr, -1);
    m = bob.Next();
    EXPECT_EQ(m.m_nKind, MSGKIND_OFFER);
    EXPECT_EQ(m.m_strFrom, CString("Al"));
    EXPECT_EQ(bob.NextList(), "Al(0) 0\nBob(0) 0\n");
    EXPECT_EQ(al.NextList(), "Al(0) 0\nBob(0) 0\n");
    bob.SendMessage(MSGKIND_ACCEPT, "Bob", "Al", nullptr, -1);
    EXPECT_EQ(al.Next().m_nKind, MSGKIND_ACCEPT);
    EXPECT_EQ(al.NextList(), "Al(0) 0\nBob(0) 0\n");
    EXPECT_EQ(bob.NextList(), "Al(0) 0\nBob(0) 0\n");

    // Moves travel byte for byte.
    const auto e2e4 = MoveImage(52, 36, 9);
    al.SendMessage(MSGKIND_MOVE, "Al", "Bob", e2e4.data(), 16);
    m = bob.Next();
    CMessage sent;
    sent.Set(MSGKIND_MOVE, "Al", "Bob", e2e4.data(), 16);
    std::vector<BYTE> sentBytes;
    sent.Serialize(sentBytes);
    EXPECT_EQ(bob.lastRaw, sentBytes);
    bob.NextList();
    al.NextList();

    // Resignation and both score changes.
    bob.SendMessage(MSGKIND_RESIGN, "Bob", "Al", nullptr, -1);
    EXPECT_EQ(al.Next().m_nKind, MSGKIND_RESIGN);
    al.NextList();
    bob.NextList();
    SendDelta(bob, "Bob", -2);
    EXPECT_EQ(al.NextList(), "Al(0) 0\nBob(-2) 1\n");
    bob.NextList();
    SendDelta(al, "Al", 2);
    EXPECT_EQ(al.NextList(), "Al(2) 1\nBob(-2) 1\n");
    EXPECT_EQ(bob.NextList(), "Al(2) 1\nBob(-2) 1\n");

    // Chat to all: one copy each, addressed to its reader, and no list after
    // it: the next thing Al gets is the answer to his info request.
    al.SendText(MSGKIND_CHAT, "Al", "", "hi");
    al.SendText(MSGKIND_INFO, "Al", "", "TOP20");
    m = al.Next();
    EXPECT_EQ(m.m_nKind, MSGKIND_CHAT);
    EXPECT_EQ(m.m_strTo, CString("Al"));
    EXPECT_EQ(m.DataText(), "hi");
    m = bob.Next();
    EXPECT_EQ(m.m_nKind, MSGKIND_CHAT);
    EXPECT_EQ(m.m_strTo, CString("Bob"));
    m = al.Next();
    EXPECT_EQ(m.m_nKind, MSGKIND_INFO);
    EXPECT_EQ(m.m_nSubCode, SUBCODE_CHESS);
    EXPECT_EQ(m.m_strTo, CString("Al"));
    EXPECT_EQ(m.DataText(), "Top20:\nAl(2)\nBob(-2)\n");

    // Chat to one player reaches only that player.
    bob.SendText(MSGKIND_CHAT, "Bob", "Al", "gg");
    m = al.Next();
    EXPECT_EQ(m.DataText(), "gg");
    EXPECT_EQ(m.m_strTo, CString("Al"));

    // Leaving.
    bob.Close();
    EXPECT_EQ(al.NextList(), "Al(2) 1\n");
    EXPECT_TRUE(log.Has("Bob leave us"));
    EXPECT_TRUE(log.Has("New name Al(Unspecified)"));
    EXPECT_TRUE(log.Has("(Al vs Bob)(Unspecified)"));
    EXPECT_TRUE(log.Has("Al \xF8\xEB\xE5\xF2 :hi(Unspecified)"));
    EXPECT_TRUE(log.Has("\xF0\xFD\xE9\xF2\xE8\xED\xE3 Bob \xE8\xE7\xEC\xE5\xED\xE8\xEB\xF1\xFF(Unspecified)"));
    EXPECT_TRUE(log.Has("\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 18 \xEE\xF2 Al \xEA (Unspecified)"));
    EXPECT_TRUE(al.inbox.empty());
}

TEST_F(Conversation, LogInsNewExistingWrongPasswordAndNameInUse)
{
    Start();
    TestClient& al = LoggedIn("Al", "secret");

    TestClient& other = Connect();
    CMessage m = Login(other, "Al", "guess");
    EXPECT_EQ(m.m_nKind, MSGKIND_WRONG_PASSWORD);
    EXPECT_EQ(m.m_strTo, CString("Al"));
    EXPECT_TRUE(m.m_strFrom.IsEmpty());
    EXPECT_FALSE(m.HasData());

    m = Login(other, "Al", "secret");
    EXPECT_EQ(m.m_nKind, MSGKIND_NAME_IN_USE);
    EXPECT_EQ(m.m_strTo, CString("Al"));

    // Logging in again on the same connection is fine and sends the list.
    m = Login(al, "Al", "secret");
    EXPECT_EQ(m.DataText(), "Al(0) 1\n");

    // After a refusal the same connection may log in under another name.
    m = Login(other, "Cy", "c");
    EXPECT_EQ(m.DataText(), "Al(0) 1\nCy(0) 1\n");
    EXPECT_EQ(al.NextList(), "Al(0) 1\nCy(0) 1\n");
    // Refusals sent nothing to anybody else: the list above was Al's next message.
    EXPECT_TRUE(al.inbox.empty());

    // An existing account with its password, on a fresh connection, after Al left.
    al.Close();
    other.NextList();
    TestClient& again = Connect();
    m = Login(again, "Al", "secret");
    EXPECT_EQ(m.DataText(), "Cy(0) 1\nAl(0) 1\n");
}

TEST_F(Conversation, BadNamesAreRefusedAndFiveRefusalsCloseTheConnection)
{
    Start();
    TestClient& c = Connect();
    const std::string names[] = {"", "a=b", std::string("tab\there"), std::string(33, 'x'), "ok"};
    for (int i = 0; i < 4; ++i) {
        CMessage m = Login(c, names[i], "pw");
        EXPECT_EQ(m.m_nKind, MSGKIND_NAME_IN_USE) << i;
    }
    EXPECT_EQ(Login(c, std::string(32, 'y'), "pw").m_nKind, MSGKIND_LOGIN); // 32 bytes are fine
    EXPECT_TRUE(server->GetPlayers().size() == 1);

    TestClient& d = Connect();
    LoggedIn("Al", "pw");
    d.inbox.clear();
    d.raw.clear();
    for (int i = 0; i < 5; ++i) {
        d.SendText(MSGKIND_LOGIN, "Al", "", "wrong");
    }
    d.WaitClosed();
    int refusals = 0;
    for (const auto& m : d.inbox)
        refusals += m.m_nKind == MSGKIND_WRONG_PASSWORD;
    EXPECT_EQ(refusals, 5);
}

TEST_F(Conversation, OffersDeclinesWithdrawalsAndALeaverFreesItsPartner)
{
    Start();
    TestClient& al = LoggedIn("Al", "1");
    TestClient& bob = LoggedIn("Bob", "2");
    al.NextList();

    al.SendMessage(MSGKIND_OFFER, "Al", "Bob", nullptr, -1);
    bob.Next();
    bob.NextList();
    EXPECT_EQ(al.NextList(), "Al(0) 0\nBob(0) 0\n");
    // The decline frees the decliner before the relay; the acknowledgement frees Al.
    bob.SendMessage(MSGKIND_DECLINE, "Bob", "Al", nullptr, -1);
    EXPECT_EQ(al.Next().m_nKind, MSGKIND_DECLINE);
    EXPECT_EQ(al.NextList(), "Al(0) 0\nBob(0) 1\n");
    al.SendMessage(MSGKIND_DECLINE, "Al", "", nullptr, -1);
    EXPECT_EQ(al.NextList(), "Al(0) 1\nBob(0) 1\n");
    bob.NextList();
    EXPECT_EQ(bob.NextList(), "Al(0) 1\nBob(0) 1\n");

    // Withdrawal.
    al.SendMessage(MSGKIND_OFFER, "Al", "Bob", nullptr, -1);
    bob.Next();
    al.SendMessage(MSGKIND_WITHDRAW, "Al", "Bob", nullptr, -1);
    al.NextList();
    EXPECT_EQ(al.NextList(), "Al(0) 1\nBob(0) 0\n");
    bob.NextList();
    EXPECT_EQ(bob.Next().m_nKind, MSGKIND_WITHDRAW);
    bob.NextList();
    bob.SendMessage(MSGKIND_WITHDRAW, "Bob", "", nullptr, -1);
    EXPECT_EQ(al.NextList(), "Al(0) 1\nBob(0) 1\n");

    // A game, then the invited player leaves mid-game: Al is free again.
    al.SendMessage(MSGKIND_OFFER, "Al", "Bob", nullptr, -1);
    bob.SendMessage(MSGKIND_ACCEPT, "Bob", "Al", nullptr, -1);
    al.NextList();
    al.Next(); // the acceptance
    EXPECT_EQ(al.NextList(), "Al(0) 0\nBob(0) 0\n");
    std::vector<CString> lines;
    TestClient& anon = Connect(); // not logged in: an empty line
    server->ListConnections(lines);
    EXPECT_EQ(lines, (std::vector<CString>{"Al(0)-0 play vs Bob(0)-0", "Bob(0)-0 play vs Al(0)-0", ""}));
    // One leaver at a time: every leave sends its own list, and two closes
    // at once may be seen in either order.
    anon.Close();
    EXPECT_EQ(al.NextList(), "Al(0) 0\nBob(0) 0\n");
    bob.Close();
    EXPECT_EQ(al.NextList(), "Al(0) 1\n");
    lines.clear();
    server->ListConnections(lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], CString("Al(0)-1"));
}

TEST_F(Conversation, ScoreChangesOutsideTheGameResultsAreIgnored)
{
    WriteFile("rating", "Top=2147483646=pw\r\n");
    Start();
    TestClient& top = LoggedIn("Top", "pw");
    const struct {
        std::int32_t delta;
        const char* list;
    } cases[] = {
        {1000, "Top(2147483646) 1\n"},
        {-3, "Top(2147483646) 1\n"},
        {2, "Top(2147483647) 1\n"}, // saturates
        {1, "Top(2147483647) 1\n"},
        {-2, "Top(2147483645) 1\n"},
    };
    for (const auto& c : cases) {
        SendDelta(top, "Top", c.delta);
        EXPECT_EQ(top.NextList(), c.list) << c.delta;
    }
    EXPECT_TRUE(log.Has("Ignored score change 1000 of Top"));
    // A payload shorter than four bytes changes nothing but still frees and lists.
    top.SendText(MSGKIND_RATING, "Top", "", "x");
    EXPECT_EQ(top.NextList(), "Top(2147483645) 1\n");
}

TEST_F(Conversation, APlayerListTooLongForItsBufferIsCutAtALineEndAndTerminated)
{
    // Old accounts may carry names far longer than new ones can: seven lines
    // of about 3000 bytes pass the 20000-byte list.
    std::string file;
    std::vector<std::string> names;
    for (int i = 0; i < 7; ++i) {
        names.push_back(std::string(3000, static_cast<char>('a' + i)));
        file += names.back() + "=0=pw\r\n";
    }
    WriteFile("rating", file);
    Start();
    for (const auto& name : names)
        LoggedIn(name, "pw");
    TestClient& last = *clients.back();
    // The seventh log-in's own list: six whole lines, then the zero byte.
    std::string expected;
    for (int i = 0; i < 6; ++i)
        expected += names[static_cast<std::size_t>(i)] + "(0) 1\n";
    Settle();
    ASSERT_TRUE(last.inbox.empty());
    server->BroadcastPlayerList();
    CMessage m = last.Next();
    ASSERT_EQ(m.m_nKind, MSGKIND_LOGIN);
    EXPECT_EQ(m.DataText(), expected);
    EXPECT_EQ(m.m_nDataLen, static_cast<int>(expected.size()) + 1);
    ASSERT_FALSE(m.m_data.empty());
    EXPECT_EQ(m.m_data.back(), 0);
    EXPECT_LE(m.m_data.size(), CGameServer::LIST_BUFFER);
}

TEST_F(Conversation, InfoPages)
{
    WriteFile("rating", "a=1=p\r\nb=5=p\r\nc=1=p\r\n");
    Start();
    TestClient& a = LoggedIn("a", "p");
    a.SendText(MSGKIND_INFO, "a", "", "STATISTIC");
    CMessage m = a.Next();
    EXPECT_EQ(m.DataText(), "Statistics:\nb(5)\na(1)\nc(1)\n"); // equal scores keep their order
    EXPECT_EQ(m.m_nSubCode, SUBCODE_CHESS);
    std::vector<CString> rating;
    server->ListRating(rating);
    EXPECT_EQ(rating, (std::vector<CString>{"b(5)", "a(1)", "c(1)"}));

    // No news file, an unknown word: no answer, no list. The ping that
    // follows is the next thing to come back.
    a.SendText(MSGKIND_INFO, "a", "", "NEWS");
    a.SendText(MSGKIND_INFO, "a", "", "WEATHER");
    a.SendMessage(MSGKIND_INFO, "a", "", nullptr, -1); // no payload at all
    a.SendMessage(MSGKIND_PING, "a", "", nullptr, -1);
    EXPECT_EQ(a.NextList(), "a(1) 1\n");
    m = a.Next();
    EXPECT_EQ(m.m_nKind, MSGKIND_PING_REPLY);
    EXPECT_EQ(m.m_strTo, CString("a"));

    const std::string news("Line one\r\nLine \0two\r\n", 21);
    WriteFile("info.txt", news);
    a.SendText(MSGKIND_INFO, "a", "", "NEWS");
    m = a.Next();
    EXPECT_EQ(m.m_nSubCode, SUBCODE_NONE);
    EXPECT_EQ(std::string(m.m_data.begin(), m.m_data.end()), "News:\n" + news + std::string(1, '\0'));

    // Top twenty of more accounts.
    std::string many;
    for (int i = 0; i < 25; ++i)
        many += "p" + std::to_string(i) + "=" + std::to_string(i) + "=x\r\n";
    clients.clear();
    server.reset();
    WriteFile("rating", many);
    Start();
    TestClient& p = LoggedIn("p3", "x");
    p.SendText(MSGKIND_INFO, "p3", "", "TOP20");
    m = p.Next();
    std::string expected = "Top20:\n";
    for (int i = 24; i > 4; --i)
        expected += "p" + std::to_string(i) + "(" + std::to_string(i) + ")\n";
    EXPECT_EQ(m.DataText(), expected);
}

TEST_F(Conversation, UnknownKindsAreRelayedAndListed)
{
    Start();
    TestClient& al = LoggedIn("Al", "1");
    TestClient& bob = LoggedIn("Bob", "2");
    al.NextList();
    al.SendMessage(11, "Al", "Bob", "zz", 2);
    CMessage m = bob.Next();
    EXPECT_EQ(m.m_nKind, 11);
    EXPECT_EQ(m.DataText(), "zz");
    bob.NextList();
    EXPECT_TRUE(log.Has("\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 11 \xEE\xF2 Al \xEA Bob(Unspecified)"));
    // A receiver nobody is logged in as: nobody gets it, the list still follows.
    al.SendMessage(MSGKIND_REMIND, "Al", "Nobody", nullptr, 0);
    al.NextList();
    EXPECT_EQ(bob.NextList(), "Al(0) 1\nBob(0) 1\n");
}

TEST_F(Conversation, PingAllReachesOnlyLoggedInConnections)
{
    Start();
    TestClient& al = LoggedIn("Al", "1");
    TestClient& anon = Connect();
    server->PingAll();
    CMessage m = al.Next();
    EXPECT_EQ(m.m_nKind, MSGKIND_PING);
    EXPECT_EQ(m.m_strTo, CString("Al"));
    Settle();
    EXPECT_TRUE(anon.inbox.empty());

    // This computer's addresses, each followed by ";", or nothing.
    CString addresses;
    server->GetLocalAddresses(addresses);
    if (!addresses.IsEmpty()) {
        EXPECT_EQ(addresses[addresses.GetLength() - 1], ';');
    }
}

} // namespace
