/*
 * Runs a real CGameServer and its clients over loopback in one thread, all driven by the fixture's
 * EventLoop. Nothing moves unless that loop runs, so the tests wait through RunUntil, mostly
 * inside Player::Next. A Player connects, logs in, waits for the player list and then calls
 * HandOver; arriving messages collect in its inbox until Next takes them.
 */
#include "net/NetSocket.h"
#include "server/GameServer.h"
#include "server/ServerLog.h"
#include "tests/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class QuietLog : public CServerLog {
public:
    void AddLine(const CString&) override {}
};

// One copy of the game as far as the connection goes: the login dialog
// while it logs in, then the document, which deletes the connection when
// it closes.
class Player : public CNetDialogReceiver, public CNetDocumentReceiver {
public:
    Player(EventLoop& loop, std::string name) : m_loop(loop), m_name(std::move(name)) {}

    // Null before Connect and after Disconnect; Send and HandOver use it unchecked, so they need a
    // live connection.
    std::unique_ptr<CNetSocket> socket;
    std::deque<CMessage> inbox;
    bool disconnected = false;

    BOOL Connect(UINT port)
    {
        socket = std::make_unique<CNetSocket>(this, m_loop);
        return socket->ConnectToServer("127.0.0.1", port);
    }
    void Send(int kind, const std::string& to, const void* data, int len)
    {
        CMessage m;
        m.Set(kind, m_name.c_str(), to.c_str(), data, len);
        socket->SendMsg(m);
    }
    // The size leaves out the terminating zero, which Set adds itself.
    void Login(const std::string& password) { Send(MSGKIND_LOGIN, "", password.data(), static_cast<int>(password.size())); }
    // The document takes over from the login dialog.
    void HandOver()
    {
        // The socket passes each message to both receivers if both are set. This object plays both
        // parts, so leaving the dialog registered would put every message in the inbox twice.
        socket->m_pDialog = nullptr;
        socket->m_pDocument = this;
    }

    // The next message of that kind; the others before it are dropped.
    CMessage Next(int kind)
    {
        for (;;) {
            // Messages that came in before a disconnect are still handed out, because the inbox is
            // looked at first. The time limit starts afresh after each dropped message.
            RunUntil(m_loop, [&] { return !inbox.empty() || disconnected; });
            if (inbox.empty()) {
                // An ASSERT cannot be used in a function that returns a value, so the failure is
                // recorded and an empty message goes back to the caller.
                ADD_FAILURE() << m_name << ": no message of kind " << kind;
                return CMessage();
            }
            CMessage m = std::move(inbox.front());
            inbox.pop_front();
            if (m.m_nKind == kind)
                return m;
        }
    }
    // The server sends the player list under the same kind as a log-in, with the list as payload
    // text.
    std::string NextList() { return std::string(Next(MSGKIND_LOGIN).DataText()); }

    void OnNetMessage(CMessage* msg) override { inbox.push_back(*msg); }
    void NotifyConnectionBroken() override { Disconnect(); }
    void Disconnect() override
    {
        disconnected = true;
        // Deletes the socket from inside its own notification, which CNetSocket has to survive.
        socket.reset();
    }

private:
    EventLoop& m_loop;
    std::string m_name;
};

class NetServerTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, since the server holds on to the loop.
    EventLoop loop;
    QuietLog log;
    std::string folder;
    std::unique_ptr<CGameServer> server;

    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char tmpl[] = "/tmp/netclient-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        folder = tmpl;
        // Port 0 lets the system pick a free port, which the tests read back with GetPort.
        server = std::make_unique<CGameServer>(&log, loop, folder, 0, "127.0.0.1");
        ASSERT_TRUE(server->IsListening());
    }
    void TearDown() override
    {
        // The server goes while its folder, log and loop still exist; the loop then runs briefly
        // for whatever the closing left pending.
        server.reset();
        Settle(loop);
        CNetSocket::SetMessageBoxHandler(nullptr);
        std::filesystem::remove_all(folder);
    }
};

TEST_F(NetServerTest, TwoPlayersLogInAndPlayAMove)
{
    int boxes = 0;
    CNetSocket::SetMessageBoxHandler([&](const char*) { ++boxes; });

    Player al(loop, "Al"), bob(loop, "Bob");
    ASSERT_TRUE(al.Connect(server->GetPort()));
    al.Login("pw-al");
    EXPECT_EQ(al.NextList(), "Al(0) 1\n"); // the login dialog sees the list: logged in
    al.HandOver();

    ASSERT_TRUE(bob.Connect(server->GetPort()));
    bob.Login("pw-bob");
    EXPECT_EQ(bob.NextList(), "Al(0) 1\nBob(0) 1\n");
    bob.HandOver();
    // Bob's log-in sends a new list to Al too, this time through the document.
    EXPECT_EQ(al.NextList(), "Al(0) 1\nBob(0) 1\n");

    al.Send(MSGKIND_OFFER, "Bob", nullptr, -1);
    CMessage offer = bob.Next(MSGKIND_OFFER);
    EXPECT_EQ(offer.m_strFrom, CString("Al"));
    EXPECT_EQ(offer.m_strTo, CString("Bob"));
    bob.Send(MSGKIND_ACCEPT, "Al", nullptr, -1);
    EXPECT_EQ(al.Next(MSGKIND_ACCEPT).m_strFrom, CString("Bob"));

    // e2-e4 by a white pawn: from 52, to 36, no promotion (7), piece 9.
    const BYTE e2e4[16] = {0, 0, 0, 0, 52, 36, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0};
    al.Send(MSGKIND_MOVE, "Bob", e2e4, 16);
    CMessage move = bob.Next(MSGKIND_MOVE);
    EXPECT_EQ(move.m_strFrom, CString("Al"));
    // The 16 bytes sent arrive as 17, because the zero byte added by Set travels along.
    EXPECT_EQ(move.m_nDataLen, 17);
    ASSERT_EQ(move.m_data.size(), 17u);
    EXPECT_EQ(std::vector<BYTE>(move.m_data.begin(), move.m_data.begin() + 16), std::vector<BYTE>(e2e4, e2e4 + 16));
    EXPECT_EQ(move.m_data[16], 0);

    // With a8 = 0, e7 is 1 * 8 + 4 = 12 and e5 is 3 * 8 + 4 = 28. The start square is at offset 4
    // of the record.
    const BYTE e7e5[16] = {0, 0, 0, 0, 12, 28, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0};
    bob.Send(MSGKIND_MOVE, "Al", e7e5, 16);
    EXPECT_EQ(al.Next(MSGKIND_MOVE).m_data[4], 12);

    // The operator's server test reaches both documents and shows the box.
    server->PingAll();
    EXPECT_EQ(al.Next(MSGKIND_PING).m_strTo, CString("Al"));
    EXPECT_EQ(bob.Next(MSGKIND_PING).m_strTo, CString("Bob"));
    // The box comes up only after the ping has been handed on, so the loop needs a few more turns.
    // Both clients share the one handler, so the exact count is left open.
    Settle(loop);
    EXPECT_GE(boxes, 1);

    // Bob leaves; Al's list no longer has him.
    bob.socket.reset();
    // Lists sent before Bob left may still be queued, so they are read until one lacks him.
    for (std::string list = al.NextList(); list.find("Bob(") != std::string::npos; list = al.NextList())
        ;
    EXPECT_FALSE(al.disconnected);

    // The server goes away: Al's document is told and drops the connection.
    server.reset();
    ASSERT_TRUE(RunUntil(loop, [&] { return al.disconnected; }));
    EXPECT_FALSE(al.socket);
}

TEST_F(NetServerTest, LoginIsRetriedOnTheSameConnectionAfterAWrongPassword)
{
    {
        // The inner scope closes this connection at its end. The first log-in under a new name
        // also sets the password that the second one is measured against.
        Player first(loop, "Al");
        ASSERT_TRUE(first.Connect(server->GetPort()));
        first.Login("right");
        EXPECT_EQ(first.NextList(), "Al(0) 1\n");
    }
    // The server notices the close only while the loop runs; without this wait the name could
    // still be taken at the next log-in.
    ASSERT_TRUE(RunUntil(loop, [&] { return server->GetClientCount() == 0; }));

    Player again(loop, "Al");
    ASSERT_TRUE(again.Connect(server->GetPort()));
    again.Login("wrong");
    CMessage refused = again.Next(MSGKIND_WRONG_PASSWORD);
    EXPECT_EQ(refused.m_strTo, CString("Al"));
    // There is no second Connect: the refusal must leave the connection usable.
    again.Login("right");
    EXPECT_EQ(again.NextList(), "Al(0) 1\n");
    EXPECT_FALSE(again.disconnected);
}

} // namespace
