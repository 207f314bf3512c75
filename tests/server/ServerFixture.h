#pragma once

#include "net/Message.h"
#include "platform/loop/EventLoop.h"
#include "platform/net/Socket.h"
#include "server/GameServer.h"
#include "server/ServerLog.h"

#ifdef SERVER_TESTS_IN_WINDOW
#include "server/window/JpegImage.h"
#include "server/window/ServerView.h"
#include "tests/platform/ui/UiTestSupport.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A log that keeps its lines.
class MemoryLog : public CServerLog {
public:
    std::vector<std::string> lines;
    void AddLine(const CString& line) override { lines.push_back(line.Str()); }
    // Matches whole lines; to look for a beginning, search lines directly.
    bool Has(const std::string& line) const
    {
        for (const auto& l : lines)
            if (l == line)
                return true;
        return false;
    }
};

// A client on the same loop as the server, collecting every message sent
// to it.
class TestClient : public CSocket {
public:
    explicit TestClient(EventLoop& loop) : CSocket(loop), m_loop(loop) {}

    std::deque<CMessage> inbox;
    // Filled and emptied in step with inbox: OnReceive adds to both and Next removes from both.
    // Changing one alone would pair bytes with the wrong message.
    std::deque<std::vector<BYTE>> raw; // the bytes of each message in inbox, as received
    std::vector<BYTE> lastRaw;          // those of the message Next returned last
    bool closed = false;

    void SendMessage(int kind, const std::string& from, const std::string& to, const void* data, int len,
                     BYTE sub = SUBCODE_NONE)
    {
        CMessage m;
        m.Set(kind, from.c_str(), to.c_str(), data, len, sub);
        std::vector<BYTE> bytes;
        m.Serialize(bytes);
        SendRaw(bytes);
    }
    void SendText(int kind, const std::string& from, const std::string& to, const std::string& text)
    {
        SendMessage(kind, from, to, text.data(), static_cast<int>(text.size()));
    }
    // A failed ASSERT leaves this function but not the test that called it.
    void SendRaw(const std::vector<BYTE>& bytes) { ASSERT_TRUE(Send(bytes.data(), bytes.size())); }

    // A kind no message has: what Next gives when nothing arrived.
    static constexpr int NO_MESSAGE = -1;

    // Runs the loop until a message has arrived (bounded, so that a missing
    // message fails the test instead of hanging it). When none comes, the
    // answer's kind is NO_MESSAGE, which no loop over messages mistakes for
    // one that came.
    CMessage Next()
    {
        for (int i = 0; i < 400 && inbox.empty() && !closed; ++i)
            m_loop.RunOnce(25);
        if (inbox.empty()) {
            ADD_FAILURE() << "no message arrived";
            CMessage none;
            none.m_nKind = NO_MESSAGE;
            return none;
        }
        CMessage m = std::move(inbox.front());
        inbox.pop_front();
        lastRaw = std::move(raw.front());
        raw.pop_front();
        return m;
    }
    // The next message must be the player list; returns its text.
    std::string NextList()
    {
        CMessage m = Next();
        EXPECT_EQ(m.m_nKind, MSGKIND_LOGIN);
        EXPECT_TRUE(m.m_strFrom.IsEmpty());
        return std::string(m.DataText());
    }
    void WaitClosed()
    {
        for (int i = 0; i < 400 && !closed; ++i)
            m_loop.RunOnce(25);
        EXPECT_TRUE(closed);
    }

protected:
    void OnReceive(int) override
    {
        // One receive can bring several messages or part of one, so this reads until no complete
        // message is left. The bytes of an unfinished one stay in the input for the next call.
        for (;;) {
            CMessage m;
            std::size_t used = 0;
            if (m.Read(InputData(), InputSize(), used) != CMessage::ReadResult::Complete)
                return;
            // Copy the bytes before ConsumeInput, which takes them out of the input buffer.
            raw.emplace_back(InputData(), InputData() + used);
            ConsumeInput(used);
            inbox.push_back(std::move(m));
        }
    }
    void OnClose(int) override { closed = true; }

private:
    EventLoop& m_loop;
};

// The server under test. Built into the core's tests it is a bare game
// server with a log of its own; built into the window's tests
// (SERVER_TESTS_IN_WINDOW) it is the server window's log view with the game
// server it owns, in a window of the program's window system, every log line
// also kept for the tests. reset() ends it as the program would: the window
// goes (and with it the server, saving its table), the bare server goes
// without a save.
class ServerHost {
public:
    CGameServer* get() const;
    CGameServer* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset();
    void Start(MemoryLog& log, EventLoop& loop, const std::string& folder);

private:
#ifdef SERVER_TESTS_IN_WINDOW
    class LoggingView : public CServerView {
    public:
        explicit LoggingView(MemoryLog& log) : m_log(log) {}
        void AddLine(const CString& line) override
        {
            m_log.AddLine(line);
            CServerView::AddLine(line);
        }

    private:
        MemoryLog& m_log;
    };
    std::unique_ptr<TestWnd> m_window;
    srv::CJpegImage m_face;
    LoggingView* m_view = nullptr; // deletes itself with its window
    HWND m_viewHandle = nullptr;
#else
    std::unique_ptr<CGameServer> m_server;
#endif
};

#ifdef SERVER_TESTS_IN_WINDOW
inline CGameServer* ServerHost::get() const
{
    return m_view && CWnd::FromHandle(m_viewHandle) == m_view ? m_view->GetServer() : nullptr;
}
inline void ServerHost::reset()
{
    if (m_window)
        m_window->DestroyWindow(); // the view goes with it and deletes itself
    m_window.reset();
    m_view = nullptr;
    PumpPending();
}
inline void ServerHost::Start(MemoryLog& log, EventLoop&, const std::string& folder)
{
    reset();
    // The tests wait on the loop alone: the window system's messages (the
    // view's paints) are handled before every wait.
    static const bool pumping = [] {
        EventLoop::ForThisThread().AddPreWaitHook([] {
            PumpPending();
            return -1;
        });
        return true;
    }();
    (void)pumping;
    m_window = std::make_unique<TestWnd>();
    ASSERT_TRUE(m_window->CreatePopup(CRect(0, 0, 242, 486)));
    m_view = new LoggingView(log);
    ASSERT_TRUE(m_view->Create("11 29 210 438 22 14 9 240 216 160 scroll 215 29 230 438", m_window.get(), &m_face,
                               folder, 0, "127.0.0.1"));
    m_viewHandle = m_view->m_hWnd;
}
#else
inline CGameServer* ServerHost::get() const
{
    return m_server.get();
}
inline void ServerHost::reset()
{
    m_server.reset();
}
inline void ServerHost::Start(MemoryLog& log, EventLoop& loop, const std::string& folder)
{
    m_server = std::make_unique<CGameServer>(&log, loop, folder, 0, "127.0.0.1");
}
#endif

class ServerFixture : public ::testing::Test {
protected:
#ifdef SERVER_TESTS_IN_WINDOW
    // The window's server runs on the window system's own loop.
    EventLoop& loop = EventLoop::ForThisThread();
#else
    EventLoop loop;
#endif
    MemoryLog log;
    std::string folder;
    ServerHost server;
    std::vector<std::unique_ptr<TestClient>> clients;

    void SetUp() override
    {
        char tmpl[] = "/tmp/server-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        folder = tmpl;
    }
    void TearDown() override
    {
        // Clients go first, then the server, then the loop gets a turn for what they left pending.
        // The folder is removed last because the server may still write to it.
        clients.clear();
        server.reset();
        loop.RunOnce(0);
        std::filesystem::remove_all(folder);
    }

    void Start()
    {
        server.Start(log, loop, folder);
        ASSERT_TRUE(server);
        ASSERT_TRUE(server->IsListening());
    }
    void Restart()
    {
        clients.clear();
        loop.RunOnce(0);
        server->SaveRatingForExit();
        server.reset();
        loop.RunOnce(0);
        Start();
    }

    TestClient& Connect()
    {
        auto c = std::make_unique<TestClient>(loop);
        EXPECT_TRUE(c->Connect("127.0.0.1", server->GetPort(), 2000));
        // A connect can succeed before the server has accepted the connection. Waiting for the
        // count to rise means the server knows this client when the test goes on.
        const std::size_t before = server->GetClientCount();
        for (int i = 0; i < 400 && server->GetClientCount() == before; ++i)
            loop.RunOnce(25);
        clients.push_back(std::move(c));
        return *clients.back();
    }
    // Connects and logs in; returns the first answer.
    CMessage Login(TestClient& c, const std::string& name, const std::string& password)
    {
        c.SendText(MSGKIND_LOGIN, name, "", password);
        return c.Next();
    }
    TestClient& LoggedIn(const std::string& name, const std::string& password)
    {
        TestClient& c = Connect();
        // Takes the first answer alone. Lists caused by later log-ins of others collect in this
        // client's inbox and must be read in turn.
        CMessage m = Login(c, name, password);
        EXPECT_EQ(m.m_nKind, MSGKIND_LOGIN) << name;
        return c;
    }
    // Lets the loop run a little: for checks that something did not happen.
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            loop.RunOnce(10);
    }

    void WriteFile(const std::string& name, const std::string& text)
    {
        std::ofstream f(folder + "/" + name, std::ios::binary);
        f << text;
    }
    std::string ReadFile(const std::string& name)
    {
        // A missing file gives an empty string, not a failure.
        std::ifstream f(folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};
