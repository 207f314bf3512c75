/*
 * Runs real TCP connections over the loopback address, with client, listener and accepted sockets
 * sharing one event loop on one thread. Data and closes reach the sockets through their virtual
 * handlers while the loop runs, so a test acts, then runs rounds until the effect is visible. The
 * cases cover reassembly of records, the order of data and close, limits on both queues, vanished
 * peers and failed connections. Several of them rest on one rule: a failing Send returns false,
 * and OnClose follows later from the loop.
 */
#include "platform/net/Socket.h"
#include "platform/net/HostAddress.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A stream socket whose notifications are plain callbacks.
class Peer : public CSocket {
public:
    // Without an onReceive callback the input is gathered in received and consumed. With one, the
    // callback decides how much to consume, and whatever it leaves stays buffered.
    explicit Peer(EventLoop& loop) : CSocket(loop) {}
    std::function<void(Peer&)> onReceive;
    std::function<void(Peer&, int)> onClose;
    std::string received;
    int closes = 0;
    // Starts at -1 so that a socket not yet closed differs from an orderly close, which reports 0.
    int closeError = -1;

protected:
    void OnReceive(int) override
    {
        if (onReceive) {
            onReceive(*this);
            return;
        }
        received.append(reinterpret_cast<const char*>(InputData()), InputSize());
        ConsumeInput(InputSize());
    }
    void OnClose(int error) override
    {
        ++closes;
        closeError = error;
        if (onClose)
            onClose(*this, error);
    }
};

class Listener : public CSocket {
public:
    explicit Listener(EventLoop& loop) : CSocket(loop) {}
    std::vector<std::unique_ptr<Peer>> accepted;

protected:
    void OnAccept(int) override
    {
        // The new socket is created on the listener's own loop. It is kept only if Accept
        // succeeds; otherwise the unique_ptr discards it.
        auto p = std::make_unique<Peer>(Loop());
        if (Accept(*p))
            accepted.push_back(std::move(p));
    }
};

class SocketTest : public ::testing::Test {
protected:
    // Declared before the listener, so it is destroyed after the listener and the accepted peers,
    // which refer to it.
    EventLoop loop;
    Listener listener{loop};
    UINT port = 0;

    void SetUp() override
    {
        // Port 0 lets the system choose a free port, so parallel runs do not collide. The real
        // number is read back after Listen.
        ASSERT_TRUE(listener.Create(0, "127.0.0.1"));
        ASSERT_TRUE(listener.Listen(5));
        port = listener.GetLocalPort();
        ASSERT_NE(port, 0u);
    }

    // Connects a client and runs the loop until the server side exists.
    std::unique_ptr<Peer> Connect(const char* host = "127.0.0.1")
    {
        auto c = std::make_unique<Peer>(loop);
        EXPECT_TRUE(c->Connect(host, port, 2000));
        // The system can complete a connection before the listener has accepted it, hence the
        // extra rounds. The count is taken after Connect returns, so this relies on Connect not
        // running OnAccept itself.
        const std::size_t before = listener.accepted.size();
        while (listener.accepted.size() == before)
            loop.RunOnce(-1);
        return c;
    }

    template <typename P> void RunUntil(P pred)
    {
        while (!pred())
            loop.RunOnce(-1);
    }
};

// Records of 4-byte little-endian length + body, reassembled by the reader.
std::string Record(std::size_t n, char fill)
{
    // The length goes in lowest byte first. For n = 1919, which is 0x77F, the record starts with
    // 7F 07 00 00, followed by 1919 copies of fill.
    std::string r;
    for (int i = 0; i < 4; ++i)
        r += static_cast<char>((n >> (8 * i)) & 0xFF);
    return r + std::string(n, fill);
}

TEST_F(SocketTest, RecordsSplitAnyhowArriveWholeAndInOrder)
{
    auto client = Connect();
    Peer& server = *listener.accepted[0];
    std::vector<std::string> records;
    server.onReceive = [&](Peer& s) {
        // One notification may bring several records or part of one. The loop takes out the
        // complete ones and returns at the first incomplete one, whose bytes stay buffered for the
        // next call. The body is copied before ConsumeInput gives its bytes up.
        for (;;) {
            if (s.InputSize() < 4)
                return;
            const BYTE* d = s.InputData();
            const std::size_t n = d[0] | d[1] << 8 | d[2] << 16 | static_cast<std::size_t>(d[3]) << 24;
            if (s.InputSize() < 4 + n)
                return;
            records.emplace_back(reinterpret_cast<const char*>(d + 4), n);
            s.ConsumeInput(4 + n);
        }
    };
    std::string all;
    // Lengths run from 0 to 2999. Record 0 has an empty body and record 1 has 1919 bytes, so bare
    // 4-byte headers are covered too.
    for (int i = 0; i < 1000; ++i)
        all += Record(static_cast<std::size_t>((i * 7919) % 3000), static_cast<char>('a' + i % 26));
    // Uneven pieces, with loop rounds between them.
    for (std::size_t at = 0; at < all.size();) {
        // The pieces come out as 1, 32, 1024, 5768 and so on, which cuts through both headers and
        // bodies. The last step may carry at past the end, so the length sent is capped at what
        // remains.
        const std::size_t piece = 1 + (at * 31) % 9000;
        ASSERT_TRUE(client->Send(all.data() + at, std::min(piece, all.size() - at)));
        at += piece;
        loop.RunOnce(0);
    }
    RunUntil([&] { return records.size() == 1000; });
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(records[i].size(), static_cast<std::size_t>((i * 7919) % 3000)) << i;
        if (!records[i].empty()) {
            EXPECT_EQ(records[i][0], static_cast<char>('a' + i % 26));
        }
    }
}

TEST_F(SocketTest, EverythingSentBeforeACloseIsReceivedBeforeOnClose)
{
    auto client = Connect();
    Peer& server = *listener.accepted[0];
    std::string seenAtClose;
    server.onClose = [&](Peer& s, int) { seenAtClose = s.received; };
    const std::string big(300000, 'q'); // more than one read's budget
    ASSERT_TRUE(client->Send(big.data(), big.size()));
    ASSERT_TRUE(client->Send("end", 3));
    // Close is called once the client's own queue is empty, so the test does not depend on what
    // Close does with unsent data. The same rounds let the server read.
    while (client->OutputQueued() > 0)
        loop.RunOnce(-1);
    client->Close();
    RunUntil([&] { return server.closes > 0; });
    EXPECT_EQ(seenAtClose, big + "end");
    EXPECT_EQ(server.closeError, 0);
    EXPECT_FALSE(server.IsOpen());
}

TEST_F(SocketTest, AHandlerMayDeleteItsOwnSocketThroughDeferredDeletion)
{
    auto client = Connect();
    bool closedSeen = false;
    listener.accepted[0]->onClose = [&](Peer& s, int) {
        closedSeen = true;
        for (auto& p : listener.accepted) {
            if (p.get() == &s) {
                // The socket is still inside its own OnClose, so it must not be destroyed here.
                // Ownership moves into the deferred closure, which empties the slot in the list
                // now and deletes the peer after the dispatch. A shared_ptr keeps the closure
                // copyable, which a unique_ptr would not.
                loop.DeferDelete([gone = std::shared_ptr<Peer>(std::move(p))] {});
                break;
            }
        }
    };
    client->Close();
    RunUntil([&] { return closedSeen; });
    loop.RunOnce(0);
    EXPECT_EQ(listener.accepted[0], nullptr);
}

TEST_F(SocketTest, APeerThatNeverReadsFailsItsConnectionAfterTheDispatch)
{
    auto client = Connect();
    client->onReceive = [](Peer&) {}; // reads into its buffer but never takes anything
    client->SetInputLimit(std::size_t(1) << 30);
    Peer& server = *listener.accepted[0];
    server.SetOutputLimit(256 * 1024);
    // Stop the client's socket from reading at all, so that the kernel
    // buffers fill and the server's queue grows.
    client->Close();
    const std::string chunk(16 * 1024, 'z');
    bool refused = false;
    // No loop round runs between the sends, so the refusal has to come from Send itself. OnClose
    // may then follow only in the rounds below, and exactly once.
    for (int i = 0; i < 10000 && !refused; ++i)
        refused = !server.Send(chunk.data(), chunk.size());
    EXPECT_TRUE(refused);
    EXPECT_EQ(server.closes, 0); // never from inside Send
    RunUntil([&] { return server.closes > 0; });
    EXPECT_EQ(server.closes, 1);
    EXPECT_FALSE(server.Send("x", 1));
}

TEST_F(SocketTest, InputLeftUnconsumedPastTheLimitFailsTheConnection)
{
    auto client = Connect();
    Peer& server = *listener.accepted[0];
    // The empty callback consumes nothing, so the 5000 bytes pass the limit of 1000 and the
    // connection ends with EMSGSIZE.
    server.onReceive = [](Peer&) {};
    server.SetInputLimit(1000);
    const std::string data(5000, 'k');
    ASSERT_TRUE(client->Send(data.data(), data.size()));
    RunUntil([&] { return server.closes > 0; });
    EXPECT_EQ(server.closeError, EMSGSIZE);
}

TEST_F(SocketTest, WritingToAVanishedPeerReportsACloseInsteadOfKillingTheProcess)
{
    auto client = Connect();
    Peer& server = *listener.accepted[0];
    client.reset();
    const std::string chunk(64 * 1024, 'p');
    // A first send to a closed peer can still succeed, because the reset comes back afterwards;
    // hence repeated sends with rounds between them. A write after that would raise SIGPIPE, whose
    // default action ends the process.
    for (int i = 0; i < 200 && server.closes == 0; ++i) {
        server.Send(chunk.data(), chunk.size());
        loop.RunOnce(1);
    }
    EXPECT_EQ(server.closes, 1);
}

TEST_F(SocketTest, OutputToAVanishedPeerStopsPilingUpWithinOneDispatch)
{
    // Many sends in one handler (a list to every client) to a peer that has
    // gone: the connection fails after a few chunks, not at the queue limit.
    auto client = Connect();
    Peer& server = *listener.accepted[0];
    client.reset();
    const std::string chunk(16 * 1024, 'q');
    std::size_t accepted = 0;
    // The cap of 8 MiB, or 512 chunks, ends the loop if Send keeps accepting. To pass, fewer than
    // 64 chunks (1 MiB) may be taken.
    while (accepted < (8u << 20) && server.Send(chunk.data(), chunk.size()))
        accepted += chunk.size();
    EXPECT_LT(accepted, 1u << 20);
    EXPECT_NE(server.GetLastError(), ENOBUFS);
    EXPECT_EQ(server.closes, 0); // never from inside Send
    RunUntil([&] { return server.closes > 0; });
    EXPECT_EQ(server.closes, 1);
}

TEST_F(SocketTest, ConnectByNameAndRefusalsAreReported)
{
    auto byName = Connect("localhost");
    EXPECT_TRUE(byName->IsOpen());

    Peer refused(loop);
    CSocket probe(loop);
    ASSERT_TRUE(probe.Create(0, "127.0.0.1")); // bound, never listening: connections are refused
    // The probe keeps its port bound, so no other program can start listening there during the
    // attempt.
    EXPECT_FALSE(refused.Connect("127.0.0.1", probe.GetLocalPort(), 2000));
    EXPECT_EQ(refused.GetLastError(), ECONNREFUSED);
    EXPECT_FALSE(refused.GetErrorMessage(refused.GetLastError()).IsEmpty());

    Peer nowhere(loop);
    // Names under .invalid are reserved and do not resolve, so this fails at the lookup and the
    // socket stays unconnected.
    EXPECT_FALSE(nowhere.Connect("no-such-host.invalid", port, 2000));
    EXPECT_FALSE(nowhere.Send("x", 1));
}

TEST_F(SocketTest, ListeningTwiceOnOnePortFails)
{
    CSocket second(loop);
    // The conflict may show at Create or at Listen, and either will do. If Create fails, Listen is
    // not called.
    EXPECT_FALSE(second.Create(port, "127.0.0.1") && second.Listen(5));
    EXPECT_NE(second.GetLastError(), 0);
}

TEST(HostAddress, LoopbackNameResolvesToLoopbackAddress)
{
    const auto addrs = plat::LookUpIPv4Addresses("localhost");
    ASSERT_FALSE(addrs.empty());
    EXPECT_EQ(addrs[0], "127.0.0.1");
    EXPECT_TRUE(plat::LookUpIPv4Addresses("").empty());
    EXPECT_FALSE(plat::GetLocalHostName().empty());
}

} // namespace
