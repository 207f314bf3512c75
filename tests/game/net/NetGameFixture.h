#pragma once

// The network side of the game against the real server core on loopback:
// the game's own classes on one side (the document, its dialogs and the
// chat window, with a stand-in main window that answers the dialogs as the
// test says), scripted peers on the other, all on this thread's loop.

#include "game/ChatDlg.h"
#include "game/Chess.h"
#include "game/ChessApp.h"
#include "game/GameCommands.h"
#include "game/GameFrame.h"
#include "game/NetDialog.h"
#include "game/NetErrorDlg.h"
#include "game/NetIpDlg.h"
#include "game/NetRetire.h"
#include "game/RegisterDlg.h"
#include "net/Message.h"
#include "net/NetCommands.h"
#include "net/NetSocket.h"
#include "platform/app/Dialog.h"
#include "platform/loop/EventLoop.h"
#include "platform/media/SoundThread.h"
#include "server/GameServer.h"
#include "server/ServerLog.h"
#include "tests/platform/store/TempConfigHome.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "toolkit/JpegImage.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinDialog.h"
#include "toolkit/SystemMessage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace nettest {

// Runs the loop until done() holds, for at most about ten seconds.
template <typename F> bool RunUntil(F done)
{
    for (int i = 0; i < 1000 && !done(); ++i) {
        PumpPending();
        EventLoop::ForThisThread().RunOnce(10);
    }
    return done();
}

// Lets the loop run a little: for checks that something did not happen.
inline void Settle(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        PumpPending();
        EventLoop::ForThisThread().RunOnce(5);
    }
}

class QuietLog : public CServerLog {
public:
    void AddLine(const CString& line) override { lines.push_back(line.Str()); }
    std::vector<std::string> lines;
};

// A client of the server that the test scripts: it logs in, sends what it
// is told and keeps what it receives; onMessage reacts at once.
class Peer : public CNetDialogReceiver, public CNetDocumentReceiver {
public:
    explicit Peer(std::string name) : m_name(std::move(name)) {}
    ~Peer() { socket.reset(); }

    std::unique_ptr<CNetSocket> socket;
    std::deque<CMessage> inbox;
    std::function<void(const CMessage&)> onMessage;
    bool closed = false;

    const std::string& Name() const { return m_name; }

    // Connects and logs in; answers the first player list.
    std::string Login(UINT port, const std::string& password)
    {
        socket = std::make_unique<CNetSocket>(this);
        EXPECT_TRUE(socket->ConnectToServer("127.0.0.1", port));
        Send(MSGKIND_LOGIN, "", password.data(), static_cast<int>(password.size()));
        return NextList();
    }
    void Send(int kind, const std::string& to, const void* data = nullptr, int len = -1)
    {
        CMessage m;
        m.Set(kind, m_name.c_str(), to.c_str(), data, len);
        if (socket)
            socket->SendMsg(m);
    }
    void Leave() { socket.reset(); }

    // The next message of that kind; those before it are dropped.
    CMessage Next(int kind)
    {
        for (;;) {
            RunUntil([&] { return !inbox.empty() || closed; });
            if (inbox.empty()) {
                ADD_FAILURE() << m_name << ": no message of kind " << kind;
                return CMessage();
            }
            CMessage m = std::move(inbox.front());
            inbox.pop_front();
            if (m.m_nKind == kind)
                return m;
        }
    }
    std::string NextList() { return std::string(Next(MSGKIND_LOGIN).DataText()); }
    // Whether a message of that kind arrived (and takes it); waits a little.
    bool Got(int kind)
    {
        Settle();
        for (auto it = inbox.begin(); it != inbox.end(); ++it)
            if (it->m_nKind == kind) {
                inbox.erase(it);
                return true;
            }
        return false;
    }
    void Drop() { inbox.clear(); }

    void OnNetMessage(CMessage* msg) override
    {
        inbox.push_back(*msg);
        if (onMessage)
            onMessage(*msg);
    }
    void NotifyConnectionBroken() override { Disconnect(); }
    void Disconnect() override
    {
        closed = true;
        socket.reset();
    }

private:
    std::string m_name;
};

// The main window as far as the network side asks for it.
class TestFrame : public GameFrame {
public:
    TestFrame() { m_window.CreatePopup(CRect(0, 0, 800, 600)); }
    ~TestFrame() override { m_window.DestroyWindow(); }

    void ShowMessage(const char* text) override { messages.push_back(text); }
    BOOL IsNetworkGameBlocked() override { return FALSE; }
    void ShowTurnIndicator(Color colour, int kind) override
    {
        turnColour = colour;
        turnKind = kind;
    }
    void HideTurnIndicator() override {}
    void SetBlink(BOOL on) override { blink = on; }
    void SetInfoText(const char*) override {}
    void ShowButton(UINT, BOOL) override {}
    int RunModal(CDialog& dialog) override
    {
        ++modalDepth;
        const int result = onModal ? onModal(dialog) : dialog.DoModal();
        --modalDepth;
        return result;
    }
    CWnd* GetWindow() override { return &m_window; }
    const CJpegImage& GetFace() const override { return m_face; }
    CRect GetFaceRect() const override { return CRect(0, 0, 800, 600); }

    std::vector<std::string> messages;
    Color turnColour = White;
    int turnKind = -1;
    BOOL blink = FALSE;
    int modalDepth = 0;
    std::function<int(CDialog&)> onModal;

private:
    TestWnd m_window;
    CJpegImage m_face;
};

// Runs the dialog modally; fn runs once its modal loop runs (its window is
// up then), unless the dialog has ended by then.
// A dialog still open after some seconds fails the test and is ended.
inline int RunScripted(CDialog& dialog, std::function<void()> fn)
{
    auto open = std::make_shared<bool>(true);
    EventLoop& loop = EventLoop::ForThisThread();
    loop.Post([open, fn] {
        if (*open)
            fn();
    });
    CDialog* d = &dialog;
    const auto watchdog = loop.AddTimer(
        std::chrono::seconds(15),
        [open, d] {
            if (*open && d->m_hWnd) {
                ADD_FAILURE() << "a dialog was left open";
                d->EndDialog(-2);
            }
        },
        false);
    const int result = dialog.DoModal();
    *open = false;
    loop.CancelTimer(watchdog);
    return result;
}

// Posts the click of a layout button, as the button itself reports it.
inline void Click(CSkinDialog& dialog, const char* name)
{
    CSkinButton* b = dialog.FindButton(name, 0);
    ASSERT_NE(b, nullptr) << name;
    dialog.PostMessage(WM_COMMAND, static_cast<WPARAM>(b->m_id), reinterpret_cast<LPARAM>(b->m_hWnd));
}

// Answers the system message boxes as they open, keeping their texts.
class BoxAnswerer {
public:
    BoxAnswerer()
    {
        m_timer = EventLoop::ForThisThread().AddTimer(std::chrono::milliseconds(5), [this] { Look(); });
    }
    ~BoxAnswerer() { EventLoop::ForThisThread().CancelTimer(m_timer); }

    // The answer to the next boxes (IDOK, IDCANCEL, IDYES, IDNO).
    int answer = IDOK;
    std::vector<std::string> texts;
    std::function<void(const std::string&)> onBox;

private:
    void Look()
    {
        CWnd* box = CWnd::GetActiveWindow();
        if (!box)
            return;
        CWnd* label = box->GetDlgItem(0xFFFF);
        CWnd* button = box->GetDlgItem(answer);
        if (!label || !button)
            return;
        texts.push_back(label->GetWindowText().Str());
        if (onBox)
            onBox(texts.back());
        box->PostMessage(WM_COMMAND, static_cast<WPARAM>(answer), reinterpret_cast<LPARAM>(button->m_hWnd));
    }
    EventLoop::TimerId m_timer = 0;
};

// The game's application as far as the network side uses it: its settings
// store (in a folder of the test's own) and a sound thread whose requests
// are counted.
class TestApp : public CChessApp {
public:
    TestApp()
    {
        m_registry.Open(CHESS_REGISTRY_KEY);
        m_pSoundThread = std::make_unique<plat::SoundThread>(
            [](UINT) { return std::span<const std::uint8_t>(); },
            [this](UINT id, bool) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_sounds.push_back(static_cast<int>(id));
            });
        m_pSoundThread->Start();
    }
    ~TestApp() override { m_pSoundThread.reset(); }
    std::vector<int> Sounds()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sounds;
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_sounds;
};

// A fresh settings folder, the server on a free port, the main window
// stand-in, the application and the document.
class NetGameTest : public TempConfigHome {
protected:
    void SetUp() override
    {
        TempConfigHome::SetUp();
        DrainQueue();
        char tmpl[] = "/tmp/chess-net-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_folder = tmpl;
        StartServer();
        CNetIpDlg::s_nServerPort = port;
        app = std::make_unique<TestApp>();
        SetGameFrame(&frame);
        doc = std::make_unique<Chess>();
        SetSystemMessageHandler([this](const CString& text) { systemMessages.push_back(text.Str()); });
    }
    void TearDown() override
    {
        // As the document's destructor does.
        if (doc)
            doc->Disconnect();
        doc.reset();
        SetGameFrame(nullptr);
        Settle();
        server.reset();
        Settle();
        app.reset();
        CNetIpDlg::s_nServerPort = CNetSocket::SERVER_PORT;
        SetSystemMessageHandler(nullptr);
        DrainQueue();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
        TempConfigHome::TearDown();
    }
    void StartServer()
    {
        server = std::make_unique<CGameServer>(&serverLog, EventLoop::ForThisThread(), m_folder, port, "127.0.0.1");
        ASSERT_TRUE(server->IsListening());
        port = server->GetPort();
    }

    // The score the server keeps for name (0 without an account).
    int ServerScore(const char* name)
    {
        for (const auto& p : server->GetPlayers())
            if (p->name == name)
                return p->score;
        return 0;
    }
    int LocalScore(const char* name)
    {
        CString value;
        value.Format("rating_%s", name);
        int score = 0;
        GetAppRegistry().GetInt(value, &score, 0);
        return score;
    }

    // Logs the document in as name with password, answering the login and
    // registration dialogs; the peers already there are in the list.
    void LogIn(const char* name, const char* password = "pw")
    {
        frame.onModal = [=, this](CDialog& d) -> int {
            if (auto* ip = dynamic_cast<CNetIpDlg*>(&d)) {
                return RunScripted(d, [=] {
                    ip->SetEditText("NAME", name);
                    ip->SetEditText("IP1", "127.0.0.1");
                    Click(*ip, "CONNECT");
                });
            }
            if (auto* reg = dynamic_cast<CRegisterDlg*>(&d)) {
                return RunScripted(d, [=] {
                    reg->SetEditText("PASS1", password);
                    reg->SetEditText("PASS2", password);
                    Click(*reg, "NETMSG_OK");
                });
            }
            if (auto* box = dynamic_cast<CNetErrorDlg*>(&d)) {
                errors.push_back(box->GetText().Str());
                return IDOK;
            }
            return d.DoModal();
        };
        doc->m_gameMode = 2;
        doc->OnNetwork();
        frame.onModal = nullptr;
        ASSERT_NE(doc->m_pConnection, nullptr) << "not logged in as " << name;
        ASSERT_EQ(doc->m_ownName, CString(name));
    }

    std::string m_folder;
    UINT port = 0;
    QuietLog serverLog;
    std::unique_ptr<CGameServer> server;
    TestFrame frame;
    std::unique_ptr<TestApp> app;
    std::unique_ptr<Chess> doc;
    std::vector<std::string> errors;
    std::vector<std::string> systemMessages;
};

// The document logged in as Al beside two players, Bob and Cy.
class NetThreePlayersTest : public NetGameTest {
protected:
    void SetUp() override
    {
        NetGameTest::SetUp();
        bob.Login(port, "b");
        cy.Login(port, "c");
        LogIn("Al");
        bob.Drop();
        cy.Drop();
    }

    Peer bob{"Bob"}, cy{"Cy"};
};

} // namespace nettest
