// server-e2e-clients PORT
// Two protocol-level players for the server window's end-to-end run: Al and
// Bob log in on 127.0.0.1:PORT, chat, play a short game (offer, accept,
// moves, resignation, score changes), then wait for the server's pings and
// for the server to go. Each step is printed on its own line as it is done.

#include "net/Message.h"
#include "platform/loop/EventLoop.h"
#include "platform/net/Socket.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

namespace {

class Player : public CSocket {
public:
    Player(EventLoop& loop, const char* name) : CSocket(loop), m_name(name) {}

    void Send(int kind, const char* to, const void* data, int len)
    {
        CMessage m;
        m.Set(kind, m_name.c_str(), to, data, len);
        std::vector<BYTE> bytes;
        m.Serialize(bytes);
        CSocket::Send(bytes.data(), bytes.size());
    }
    // The next message of that kind (others are passed over), or false once
    // the wait is over or the connection has gone.
    bool Await(EventLoop& loop, int kind, int seconds, CMessage* out = nullptr)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            while (!m_inbox.empty()) {
                CMessage m = std::move(m_inbox.front());
                m_inbox.pop_front();
                if (m.m_nKind == kind) {
                    if (out)
                        *out = std::move(m);
                    return true;
                }
            }
            if (m_closed || std::chrono::steady_clock::now() > end)
                return false;
            loop.RunOnce(50);
        }
    }
    bool Closed() const { return m_closed; }
    const std::string& Name() const { return m_name; }

protected:
    void OnReceive(int) override
    {
        for (;;) {
            CMessage m;
            std::size_t used = 0;
            if (m.Read(InputData(), InputSize(), used) != CMessage::ReadResult::Complete)
                return;
            ConsumeInput(used);
            m_inbox.push_back(std::move(m));
        }
    }
    void OnClose(int) override { m_closed = true; }

private:
    std::string m_name;
    std::deque<CMessage> m_inbox;
    bool m_closed = false;
};

int Fail(const char* what)
{
    std::printf("failed: %s\n", what);
    return 1;
}

// A move record: from and to squares (a8 = 0 ... h1 = 63), the moved piece.
std::vector<BYTE> Move(int from, int to, int piece)
{
    std::vector<BYTE> m(16, 0);
    m[4] = static_cast<BYTE>(from);
    m[5] = static_cast<BYTE>(to);
    m[8] = 7; // no promotion
    m[12] = static_cast<BYTE>(piece);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const UINT port = static_cast<UINT>(std::atoi(argv[1]));
    EventLoop loop;
    Player al(loop, "Al");
    Player bob(loop, "Bob");
    for (Player* p : {&al, &bob}) {
        if (!p->Connect("127.0.0.1", port, 5000))
            return Fail("connect");
        p->Send(MSGKIND_LOGIN, "", "pw", 2);
        if (!p->Await(loop, MSGKIND_LOGIN, 10))
            return Fail("log-in");
    }
    std::printf("logged in\n");

    al.Send(MSGKIND_CHAT, "", "good luck", 9);
    if (!al.Await(loop, MSGKIND_CHAT, 10) || !bob.Await(loop, MSGKIND_CHAT, 10))
        return Fail("chat");
    std::printf("chat\n");

    al.Send(MSGKIND_OFFER, "Bob", nullptr, -1);
    if (!bob.Await(loop, MSGKIND_OFFER, 10))
        return Fail("offer");
    bob.Send(MSGKIND_ACCEPT, "Al", nullptr, -1);
    if (!al.Await(loop, MSGKIND_ACCEPT, 10))
        return Fail("accept");
    const std::vector<BYTE> e4 = Move(52, 36, 9); // white pawn e2-e4
    al.Send(MSGKIND_MOVE, "Bob", e4.data(), 16);
    if (!bob.Await(loop, MSGKIND_MOVE, 10))
        return Fail("move e4");
    const std::vector<BYTE> e5 = Move(12, 28, 1); // black pawn e7-e5
    bob.Send(MSGKIND_MOVE, "Al", e5.data(), 16);
    if (!al.Await(loop, MSGKIND_MOVE, 10))
        return Fail("move e5");
    bob.Send(MSGKIND_RESIGN, "Al", nullptr, 0);
    if (!al.Await(loop, MSGKIND_RESIGN, 10))
        return Fail("resign");
    const BYTE minus2[4] = {0xFE, 0xFF, 0xFF, 0xFF};
    const BYTE plus2[4] = {2, 0, 0, 0};
    bob.Send(MSGKIND_RATING, "", minus2, 4);
    al.Send(MSGKIND_RATING, "", plus2, 4);
    CMessage list;
    for (int i = 0; i < 20 && (!al.Await(loop, MSGKIND_LOGIN, 10, &list) ||
                               std::string(list.DataText()).find("Al(2) 1\nBob(-2) 1\n") == std::string::npos);
         ++i) {
    }
    if (std::string(list.DataText()).find("Al(2) 1\nBob(-2) 1\n") == std::string::npos)
        return Fail("score changes");
    std::printf("played\n");

    for (Player* p : {&al, &bob}) {
        CMessage ping;
        if (!p->Await(loop, MSGKIND_PING, 60, &ping) || std::string(ping.m_strTo.Str()) != p->Name())
            return Fail("ping");
        std::printf("ping %s\n", p->Name().c_str());
    }

    // The server ends: both connections go.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((!al.Closed() || !bob.Closed()) && std::chrono::steady_clock::now() < end) {
        al.Await(loop, -1, 1);
        bob.Await(loop, -1, 1);
    }
    if (!al.Closed() || !bob.Closed())
        return Fail("server still there");
    std::printf("closed\n");
    return 0;
}
