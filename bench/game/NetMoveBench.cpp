// A received move's way from the network to the board on the screen: the
// opponent's move record leaves its connection, passes the server core on
// loopback, is read by this player's connection, checked, rebuilt and
// applied by the document, and the board view (3D or 2D, with the default
// skin, over the main window's face) is drawn at once. One iteration is one
// move, timed from its sending to the end of the document's handling.

#include "engine/Move.h"
#include "game/ChessApp.h"
#include "game/Chess.h"
#include "game/Display.h"
#include "game/GameFrame.h"
#include "net/Message.h"
#include "net/NetSocket.h"
#include "platform/app/CreateContext.h"
#include "platform/app/Dialog.h"
#include "platform/loop/EventLoop.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Wnd.h"
#include "server/GameServer.h"
#include "toolkit/JpegImage.h"
#include "server/ServerLog.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class NoLog : public CServerLog {
public:
    void AddLine(const CString&) override {}
};

// The opponent's side: a connection whose messages are thrown away.
class Sink : public CNetDialogReceiver, public CNetDocumentReceiver {
public:
    void OnNetMessage(CMessage*) override {}
    void NotifyConnectionBroken() override {}
    void Disconnect() override {}
};

// The main window as far as the board view asks for it: a window showing
// the face at the screen's top-left.
class BenchFrame : public GameFrame, public CWnd {
public:
    BenchFrame()
    {
        m_face.LoadFromResource("FACE2D");
        Create("frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, m_face.GetWidth(), m_face.GetHeight()), nullptr);
    }
    ~BenchFrame() override { DestroyWindow(); }
    void ShowMessage(const char*) override {}
    BOOL IsNetworkGameBlocked() override { return FALSE; }
    void ShowTurnIndicator(Color, int) override {}
    void HideTurnIndicator() override {}
    void SetBlink(BOOL) override {}
    void SetInfoText(const char*) override {}
    void ShowButton(UINT, BOOL) override {}
    CWnd* GetWindow() override { return this; }
    const CJpegImage& GetFace() const override { return m_face; }
    CRect GetFaceRect() const override { return CRect(0, 0, m_face.GetWidth(), m_face.GetHeight()); }
    BOOL OnEraseBkgnd(CDC* dc) override { return m_face.DrawWhole(dc, SRCCOPY); }

private:
    CJpegImage m_face;
};

// Runs the window system and the loop until done() holds.
template <typename F> bool RunUntil(EventLoop& loop, F done)
{
    MSG msg;
    for (int i = 0; i < 100000 && !done(); ++i) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            loop.RunOnce(1);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return done();
}

// Logs a connection in as name; true once the server's list has come.
bool LogIn(CNetSocket& socket, UINT port, const char* name, EventLoop& loop, int& lists)
{
    if (!socket.ConnectToServer("127.0.0.1", port))
        return false;
    CMessage login;
    login.Set(MSGKIND_LOGIN, name, "", "pw", 2);
    socket.SendMsg(login);
    const int before = lists;
    return RunUntil(loop, [&] { return lists > before; });
}

class ListCounter : public CNetDialogReceiver {
public:
    explicit ListCounter(int& lists) : m_lists(lists) {}
    void OnNetMessage(CMessage* msg) override
    {
        if (msg->m_nKind == MSGKIND_LOGIN)
            ++m_lists;
    }
    void NotifyConnectionBroken() override {}

private:
    int& m_lists;
};

void BM_ReceivedMoveToBoard(benchmark::State& state)
{
    char home[] = "/tmp/chess-net-bench-XXXXXX";
    if (!mkdtemp(home)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("XDG_CONFIG_HOME", home, 1);
    EventLoop& loop = EventLoop::ForThisThread();
    NoLog log;
    auto server = std::make_unique<CGameServer>(&log, loop, home, 0, "127.0.0.1");
    auto app = std::make_unique<CChessApp>();
    app->m_registry.Open(CHESS_REGISTRY_KEY);
    Display::SetSkinFolder(SKIN_MODULE_DIR);
    app->m_registry.SetInt("d2view", state.range(0) ? 1 : 0);
    auto frame = std::make_unique<BenchFrame>();
    SetGameFrame(frame.get());
    auto doc = std::make_unique<Chess>();
    doc->m_bAutoDelete = FALSE;
    CCreateContext context;
    context.m_pCurrentDoc = doc.get();
    auto* display = new Display; // deletes itself with its window
    if (!display->CreateFromLayout(frame.get(), &context, "148 35 1 board", CPoint(0, 0))) {
        state.SkipWithError("no board view");
        return;
    }
    display->OnInitialUpdate();

    int lists = 0;
    ListCounter counter(lists);
    Sink sink;
    CNetSocket bob(&counter);
    doc->m_pConnection = new CNetSocket(&counter);
    if (!LogIn(bob, server->GetPort(), "Bob", loop, lists) ||
        !LogIn(*doc->m_pConnection, server->GetPort(), "Al", loop, lists)) {
        state.SkipWithError("no log-in");
        return;
    }
    bob.m_pDialog = &sink;
    doc->m_pConnection->m_pDialog = nullptr;
    doc->m_pConnection->m_pDocument = doc.get();
    doc->m_ownName = "Al";
    doc->m_gameMode = 2;

    // e2-e4 by a white pawn, sent again and again on the start position.
    BYTE record[MOVE_RECORD_SIZE] = {0, 0, 0, 0, 52, 36, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0};
    CMessage move;
    move.Set(MSGKIND_MOVE, "Bob", "Al", record, MOVE_RECORD_SIZE);
    for (auto _ : state) {
        doc->ResetGame();
        doc->m_board.Reset();
        doc->m_opponentName = "Bob";
        doc->m_bNetGameOn = TRUE;
        doc->m_engineColor = White;
        doc->m_bHumanToMove = FALSE;
        const std::uint32_t start = doc->m_board.HashCode();
        const auto t0 = std::chrono::steady_clock::now();
        bob.SendMsg(move);
        if (!RunUntil(loop, [&] { return doc->m_board.HashCode() != start; })) {
            state.SkipWithError("the move never reached the board");
            break;
        }
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    doc->Disconnect();
    display->DestroyWindow();
    doc.reset();
    SetGameFrame(nullptr);
    frame.reset();
    for (int i = 0; i < 5; ++i)
        loop.RunOnce(1);
    server.reset();
    app.reset();
    std::filesystem::remove_all(home);
}
// Argument 0: the 3D board, 1: the 2D board.
BENCHMARK(BM_ReceivedMoveToBoard)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
