#include "net/NetSocket.h"
#include "tests/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The server's end of one connection: keeps what arrives.
class Peer : public CSocket {
public:
    using CSocket::CSocket;
    std::vector<BYTE> got;
    bool closed = false;

protected:
    void OnReceive(int) override
    {
        got.insert(got.end(), InputData(), InputData() + InputSize());
        ConsumeInput(InputSize());
    }
    void OnClose(int) override { closed = true; }
};

class Listener : public CSocket {
public:
    explicit Listener(EventLoop& loop) : CSocket(loop), peer(loop) {}
    Peer peer;
    bool accepted = false;

protected:
    void OnAccept(int) override { accepted = Accept(peer) == TRUE; }
};

// A connection to a stand-in server on loopback, with a logging dialog and
// document.
class NetSocketTest : public ::testing::Test {
protected:
    EventLoop loop;
    Listener server{loop};
    Log log;
    LoggingReceiver dialog{log, "dlg"};
    LoggingReceiver document{log, "doc"};
    std::unique_ptr<CNetSocket> sock;

    void SetUp() override
    {
        CNetSocket::SetMessageBoxHandler([this](const char* text) { log.push_back(std::string("box:") + text); });
        ASSERT_TRUE(server.Create(0, "127.0.0.1"));
        ASSERT_TRUE(server.Listen());
        sock = std::make_unique<CNetSocket>(&dialog, loop);
        ASSERT_TRUE(sock->ConnectToServer("127.0.0.1", server.GetLocalPort()));
        ASSERT_TRUE(RunUntil(loop, [&] { return server.accepted; }));
    }
    void TearDown() override
    {
        sock.reset();
        Settle(loop); // lets a pending box run before the loop goes
        CNetSocket::SetMessageBoxHandler(nullptr);
    }

    void Send(const std::vector<std::vector<BYTE>>& messages)
    {
        std::vector<BYTE> all;
        for (const auto& m : messages)
            all.insert(all.end(), m.begin(), m.end());
        ASSERT_TRUE(server.peer.SendNow(all.data(), all.size()));
    }
    // Deletes the connection, as its owner does from inside a notification.
    void DeleteConnection() { sock.reset(); }
};

TEST_F(NetSocketTest, MessagesGoToTheDialogThenTheDocumentInOrder)
{
    sock->m_pDocument = &document; // the send-message dialog keeps the document registered
    std::vector<BYTE> third = Wire(MSGKIND_CHAT, "Al", "", "c");
    const std::vector<BYTE> head(third.begin(), third.begin() + 7);
    const std::vector<BYTE> tail(third.begin() + 7, third.end());
    Send({Wire(MSGKIND_CHAT, "Al", "", "a"), Wire(MSGKIND_MOVE, "Al", "Bob", "b"), head});
    ASSERT_TRUE(RunUntil(loop, [&] { return log.size() >= 4; }));
    Settle(loop);
    EXPECT_EQ(log, (Log{"dlg:14:a", "doc:14:a", "dlg:1:b", "doc:1:b"}));

    Send({tail});
    ASSERT_TRUE(RunUntil(loop, [&] { return log.size() >= 6; }));
    EXPECT_EQ(log[4], "dlg:14:c");
    EXPECT_EQ(log[5], "doc:14:c");
}

TEST_F(NetSocketTest, RegistrationChangedByTheDialogCountsForTheSameMessage)
{
    // The dialog hands over to the document on the first message; that
    // message and every later one of the same read reach the document.
    dialog.onMessage = [&](CMessage*) {
        sock->m_pDialog = nullptr;
        sock->m_pDocument = &document;
    };
    Send({Wire(MSGKIND_LOGIN, "", "", "Al(0) 1\n"), Wire(MSGKIND_CHAT, "Bob", "", "hi")});
    ASSERT_TRUE(RunUntil(loop, [&] { return log.size() >= 3; }));
    Settle(loop);
    EXPECT_EQ(log, (Log{"dlg:0:Al(0) 1\n", "doc:0:Al(0) 1\n", "doc:14:hi"}));
}

TEST_F(NetSocketTest, AReceiverMayDeleteTheConnectionMidRead)
{
    struct Case {
        const char* deleter;
        Log expected;
    };
    const Case cases[] = {
        {"dlg", {"dlg:14:a"}},
        {"doc", {"dlg:14:a", "doc:14:a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleter);
        log.clear();
        if (!sock) {
            server.accepted = false;
            sock = std::make_unique<CNetSocket>(&dialog, loop);
            ASSERT_TRUE(sock->ConnectToServer("127.0.0.1", server.GetLocalPort()));
            ASSERT_TRUE(RunUntil(loop, [&] { return server.accepted; }));
        }
        sock->m_pDocument = &document;
        LoggingReceiver& deleter = std::string(c.deleter) == "dlg" ? dialog : document;
        deleter.onMessage = [&](CMessage*) { DeleteConnection(); };
        Send({Wire(MSGKIND_CHAT, "", "", "a"), Wire(MSGKIND_CHAT, "", "", "b"), Wire(MSGKIND_CHAT, "", "", "c")});
        ASSERT_TRUE(RunUntil(loop, [&] { return !sock; }));
        Settle(loop);
        EXPECT_EQ(log, c.expected);
        deleter.onMessage = nullptr;
    }
}

TEST_F(NetSocketTest, AModalLoopInsideAReceiverSeesLaterMessagesAndTheClose)
{
    // The login dialog opens the registration dialog from inside its
    // message handler; meanwhile the next message and the close arrive, and
    // the close deletes the connection under the outer notification.
    bool nested = false;
    dialog.onMessage = [&](CMessage* msg) {
        if (msg->m_nKind != MSGKIND_WRONG_PASSWORD || nested)
            return;
        nested = true;
        Send({Wire(MSGKIND_CHAT, "", "Al", "meanwhile")});
        server.peer.Close();
        RunUntil(loop, [&] { return !sock; });
    };
    dialog.onClose = [&] { DeleteConnection(); };
    Send({Wire(MSGKIND_WRONG_PASSWORD, "", "Al", "")});
    ASSERT_TRUE(RunUntil(loop, [&] { return !sock; }));
    Settle(loop);
    EXPECT_EQ(log, (Log{"dlg:17:", "dlg:14:meanwhile", "dlg:broken"}));
}

TEST_F(NetSocketTest, CloseIsReportedOnceAfterTheLastMessages)
{
    struct Case {
        bool dialog;
        bool document;
        Log expected;
    };
    const Case cases[] = {
        {true, true, {"dlg:14:last", "doc:14:last", "dlg:broken"}},
        {false, true, {"doc:14:last", "doc:disconnect"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << c.document);
        log.clear();
        server.accepted = false;
        sock = std::make_unique<CNetSocket>(c.dialog ? &dialog : nullptr, loop);
        sock->m_pDocument = c.document ? &document : nullptr;
        ASSERT_TRUE(sock->ConnectToServer("127.0.0.1", server.GetLocalPort()));
        ASSERT_TRUE(RunUntil(loop, [&] { return server.accepted; }));
        // The dialog and the document both delete the connection, as theirs do.
        dialog.onClose = document.onClose = [&] { DeleteConnection(); };

        Send({Wire(MSGKIND_CHAT, "Al", "", "last")});
        server.peer.Close();
        if (c.dialog || c.document) {
            ASSERT_TRUE(RunUntil(loop, [&] { return !sock; }));
        }
        Settle(loop);
        EXPECT_EQ(log, c.expected);
        if (sock) {
            EXPECT_FALSE(sock->IsOpen());
            sock->SendMsg(CMessage()); // after the close: nothing happens
        }
    }
}

TEST_F(NetSocketTest, UnreadableStreamBreaksTheConnection)
{
    // A name length of 4 GiB - 1 can start no message within the limits.
    std::vector<BYTE> hostile = {0x0E, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    Send({Wire(MSGKIND_CHAT, "Al", "", "ok"), hostile});
    ASSERT_TRUE(RunUntil(loop, [&] { return log.size() >= 2 && server.peer.closed; }));
    Settle(loop);
    EXPECT_EQ(log, (Log{"dlg:14:ok", "dlg:broken"}));
    EXPECT_FALSE(sock->IsOpen());
}

TEST_F(NetSocketTest, PingShowsOneServerTestBoxAfterTheMessagesAreHandedOn)
{
    const auto ping = Wire(MSGKIND_PING, "", "Al", "");
    Send({ping, ping, ping});
    ASSERT_TRUE(RunUntil(loop, [&] { return log.size() >= 4; }));
    Settle(loop);
    EXPECT_EQ(log, (Log{"dlg:7:", "dlg:7:", "dlg:7:", "box:Server test"}));

    // The box was closed; a later ping shows it again.
    Send({ping});
    ASSERT_TRUE(RunUntil(loop, [&] { return log.size() >= 6; }));
    EXPECT_EQ(log[5], "box:Server test");
}

TEST_F(NetSocketTest, SendMsgWritesWholeMessagesOnlyWhenConnected)
{
    CMessage login;
    login.Set(MSGKIND_LOGIN, "Al", "", "pw", 2);
    CMessage chat;
    chat.Set(MSGKIND_CHAT, "Al", "", std::string(5000, 'x').data(), 5000); // more than one segment
    std::vector<BYTE> expected;
    login.Serialize(expected);
    chat.Serialize(expected);

    CNetSocket unconnected(nullptr, loop);
    unconnected.SendMsg(login); // no connection yet: nothing, and no failure

    sock->SendMsg(login);
    sock->SendMsg(chat);
    ASSERT_TRUE(RunUntil(loop, [&] { return server.peer.got.size() >= expected.size(); }));
    EXPECT_EQ(server.peer.got, expected);
}

TEST_F(NetSocketTest, ConnectTakesAddressesAsTypedInTheServerList)
{
    Listener closed(loop);
    ASSERT_TRUE(closed.Create(0, "127.0.0.1"));
    const UINT deadPort = closed.GetLocalPort();
    closed.Close(); // nothing listens there now

    struct Case {
        const char* host;
        bool live;
        BOOL expected;
    };
    const Case cases[] = {
        {"127.0.0.1", true, TRUE},
        {"127.0.0.1  ", true, TRUE}, // a server-list entry edited in place ends in two blanks
        {" localhost\t", true, TRUE},
        {"", true, FALSE},
        {"   ", true, FALSE},
        {nullptr, true, FALSE},
        {"127.0.0.1", false, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host ? c.host : "(null)");
        CNetSocket s(nullptr, loop);
        EXPECT_EQ(s.ConnectToServer(c.host, c.live ? server.GetLocalPort() : deadPort), c.expected);
        EXPECT_EQ(s.IsOpen(), c.expected == TRUE);
    }
}

} // namespace
