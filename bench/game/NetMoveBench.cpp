// A received move's way from the network to the board: the opponent's move
// record leaves its connection, passes the server core on loopback, is read
// by this player's connection, checked, rebuilt and applied by the document
// (board, move list, views), and the board view drawn. One iteration is one
// move, timed from its sending to the end of the document's handling.

#include "engine/Move.h"
#include "game/ChessApp.h"
#include "game/Chess.h"
#include "net/Message.h"
#include "net/NetSocket.h"
#include "platform/loop/EventLoop.h"
#include "server/GameServer.h"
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

template <typename F> bool RunUntil(EventLoop& loop, F done)
{
    for (int i = 0; i < 100000 && !done(); ++i)
        loop.RunOnce(1);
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
    auto doc = std::make_unique<Chess>();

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
    doc.reset();
    for (int i = 0; i < 5; ++i)
        loop.RunOnce(1);
    server.reset();
    app.reset();
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_ReceivedMoveToBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
