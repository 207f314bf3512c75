#include "tests/server/ServerFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class HostileInput : public ServerFixture {
protected:
    // Both stay null until SetUp has logged the players in; the order there makes Al the first
    // player in the server's list.
    TestClient* al = nullptr;
    TestClient* bob = nullptr;

    void SetUp() override
    {
        ServerFixture::SetUp();
        Start();
        al = &LoggedIn("Al", "1");
        // Without the honest pair there is nothing to test: stop at once.
        ASSERT_FALSE(HasFailure()) << "Al cannot log in";
        bob = &LoggedIn("Bob", "2");
        al->NextList();
        ASSERT_FALSE(HasFailure()) << "Bob cannot log in";
    }
    // The honest pair still talks: a chat from Al reaches Bob.
    void ExpectOthersServed()
    {
        al->SendText(MSGKIND_CHAT, "Al", "Bob", "still there?");
        // Skip what was still on its way (lists, earlier chat); a message that
        // never comes (NO_MESSAGE) ends the search.
        bool arrived = false;
        for (int i = 0; i < 1000 && !arrived; ++i) {
            CMessage m = bob->Next();
            arrived = m.m_nKind == MSGKIND_CHAT && m.DataText() == "still there?";
            if (m.m_nKind != MSGKIND_CHAT && m.m_nKind != MSGKIND_LOGIN)
                break;
        }
        EXPECT_TRUE(arrived);
    }
};

std::vector<BYTE> Bytes(std::initializer_list<int> list)
{
    std::vector<BYTE> out;
    for (int b : list)
        out.push_back(static_cast<BYTE>(b));
    return out;
}

TEST_F(HostileInput, StreamsThatNoMessageCanStartAreClosed)
{
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"payload of 2 GiB", Bytes({0, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"payload of 1 MiB + 1", Bytes({1, 0, 0, 0, 0xFF, 0, 0, 0x01, 0x00, 0x10, 0x00})},
        {"name of 4 GiB", Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"garbage", Bytes({0x47, 0x45, 0x54, 0x20, 0x2F, 0xFF, 0xFF, 0xFF, 0x41, 0x41, 0x41, 0x41})},
    };
    // Each case needs its own connection because the server closes it. The bytes stop soon after
    // the oversized length, so the refusal has to come from the announced length and not from
    // received data.
    for (const auto& c : cases) {
        TestClient& h = Connect();
        h.SendRaw(c.bytes);
        h.WaitClosed();
        EXPECT_TRUE(h.closed) << c.what;
    }
    int logged = 0;
    for (const auto& l : log.lines)
        logged += l.rfind("Cant recieve Message: a length over the limits from 127.0.0.1:", 0) == 0;
    EXPECT_EQ(logged, 4);
    ExpectOthersServed();
    EXPECT_EQ(server->GetClientCount(), 2u);
}

TEST_F(HostileInput, AClientStallingMidMessageHoldsUpNobody)
{
    TestClient& staller = Connect();
    CMessage login;
    login.Set(MSGKIND_LOGIN, "Slow", "", "pw", 2);
    std::vector<BYTE> bytes;
    login.Serialize(bytes);
    // What remains is the valid beginning of a log-in, so the server has no ground to refuse it
    // and must keep waiting while it serves the others.
    bytes.resize(bytes.size() - 3); // the rest never comes
    staller.SendRaw(bytes);
    Settle();
    ExpectOthersServed();
    // And a truncated stream followed by a close is simply forgotten.
    staller.Close();
    Settle();
    EXPECT_EQ(server->GetClientCount(), 2u);
}

TEST_F(HostileInput, AMessageArrivingByteByByteIsHandledOnceWhole)
{
    TestClient& cy = Connect();
    CMessage login;
    login.Set(MSGKIND_LOGIN, "Cy", "", "pw", 2);
    std::vector<BYTE> bytes;
    login.Serialize(bytes);
    for (BYTE b : bytes) {
        cy.SendRaw({b});
        // Gives the loop a turn after each byte, so the message is put together over many reads
        // and not taken in one piece.
        loop.RunOnce(1);
    }
    EXPECT_EQ(cy.NextList(), "Al(0) 1\nBob(0) 1\nCy(0) 1\n");
    int logins = 0;
    for (const auto& l : log.lines)
        logins += l == "New name Cy(Unspecified)";
    // One log line shows that the partial reads did not trigger the log-in again.
    EXPECT_EQ(logins, 1);
}

TEST_F(HostileInput, MessagesBeforeLogInAndSpoofedSendersAreDropped)
{
    TestClient& anon = Connect();
    anon.SendText(MSGKIND_CHAT, "Al", "", "pretending");
    anon.SendMessage(MSGKIND_MOVE, "Al", "Bob", "0123456789abcdef", 16);
    bob->SendMessage(MSGKIND_RESIGN, "Al", "Bob", nullptr, -1);
    bob->SendText(MSGKIND_CHAT, "Al", "", "spoof");
    // Little-endian 2, a change the server accepts from a player for himself. Only the sender
    // check can therefore keep Al's score at 0 below.
    const BYTE delta[4] = {2, 0, 0, 0};
    bob->SendMessage(MSGKIND_RATING, "Al", "", delta, 4);
    Settle();
    EXPECT_TRUE(log.Has("Dropped: Bob sends as Al"));
    int notLoggedIn = 0;
    for (const auto& l : log.lines)
        notLoggedIn += l.rfind("Dropped: 127.0.0.1:", 0) == 0;
    // The two come from anon, who has no name yet and is logged by address; Bob's three forgeries
    // are logged under his name instead.
    EXPECT_EQ(notLoggedIn, 2);
    // Nothing reached Bob or Al from all that: no relay, no list.
    ExpectOthersServed();
    EXPECT_TRUE(al->inbox.empty());
    EXPECT_EQ(server->GetPlayers()[0]->score, 0);
}

TEST_F(HostileInput, AClientThatNeverReadsIsDisconnected)
{
    // A plain socket that logs in and then never reads again.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    int small = 4096;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<std::uint16_t>(server->GetPort()));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    CMessage login;
    login.Set(MSGKIND_LOGIN, "Deaf", "", "pw", 2);
    std::vector<BYTE> bytes;
    login.Serialize(bytes);
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    for (int i = 0; i < 400 && (server->GetClientCount() < 3 || server->GetPlayers().size() < 3); ++i)
        loop.RunOnce(25);
    ASSERT_EQ(server->GetPlayers().size(), 3u);

    // Al chats to everybody, 64 KiB a time; Deaf's queue fills up.
    const std::string text(64 * 1024, 'c');
    for (int i = 0; i < 200 && server->GetClientCount() == 3; ++i) {
        al->SendText(MSGKIND_CHAT, "Al", "", text);
        loop.RunOnce(5);
        al->inbox.clear();
        al->raw.clear();
        bob->inbox.clear();
        bob->raw.clear();
    }
    for (int i = 0; i < 100 && server->GetClientCount() == 3; ++i)
        loop.RunOnce(10);
    EXPECT_EQ(server->GetClientCount(), 2u);
    bool logged = false;
    for (const auto& l : log.lines)
        logged = logged || l.find("reads too slowly") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(log.Has("Deaf leave us"));
    ::close(fd);
    ExpectOthersServed();
}

TEST_F(HostileInput, MessagesWaitingBehindALogInKeepTheirOrder)
{
    // Cy registers and, in the same write, chats and asks for the top list:
    // both wait for the log-in's hash and then run in order.
    TestClient& cy = Connect();
    std::vector<BYTE> stream;
    CMessage m;
    m.Set(MSGKIND_LOGIN, "Cy", "", "pw", 2);
    m.Serialize(stream);
    m.Set(MSGKIND_CHAT, "Cy", "Al", "first", 5);
    m.Serialize(stream);
    m.Set(MSGKIND_INFO, "Cy", "", "TOP20", 5);
    m.Serialize(stream);
    // One write carries all three messages. Handled before the log-in finished, the chat and the
    // request would be dropped as coming from nobody.
    cy.SendRaw(stream);
    EXPECT_EQ(cy.NextList(), "Al(0) 1\nBob(0) 1\nCy(0) 1\n");
    CMessage info = cy.Next();
    EXPECT_EQ(info.m_nKind, MSGKIND_INFO);
    // Al gets the list caused by Cy's log-in before the chat, which proves the order from the
    // receiver's side too.
    al->NextList();
    EXPECT_EQ(al->Next().DataText(), "first");
}

TEST_F(HostileInput, BulkQueuedBehindALogInClosesTheConnection)
{
    // Four registrations ahead keep the password worker busy, so that what
    // the flooder sends after its own log-in has to wait.
    for (int i = 0; i < 4; ++i)
        Connect().SendText(MSGKIND_LOGIN, "Ahead" + std::to_string(i), "", "pw");
    TestClient& flooder = Connect();
    flooder.SendText(MSGKIND_LOGIN, "Flood", "", "pw");
    // Each chat stays under the size limit on its own, so the connection is closed for the amount
    // waiting and not for a single length.
    const std::string text(CMessage::MAX_DATA - 100, 'f');
    for (int i = 0; i < 3; ++i)
        flooder.SendText(MSGKIND_CHAT, "Flood", "", text);
    flooder.WaitClosed();
    bool logged = false;
    for (const auto& l : log.lines)
        logged = logged || l.rfind("Too many messages from ", 0) == 0;
    EXPECT_TRUE(logged);
    // Bob may still have lists from the extra log-ins ahead of this chat; the helper skips them.
    ExpectOthersServed();
}

} // namespace
