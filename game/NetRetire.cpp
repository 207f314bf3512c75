/*
 * Counts nested handlers and holds deletions back until the count returns to zero, then passes
 * them to the event loop in one batch.
 */
#include "game/NetRetire.h"

#include "net/NetSocket.h"
#include "platform/loop/EventLoop.h"

#include <utility>
#include <vector>

namespace {

int g_depth = 0;
std::vector<std::function<void()>> g_retired;

void HandOverToLoop()
{
    if (g_retired.empty())
        return;
    // Copies of the callback share this one list, while later retirements collect in the emptied
    // g_retired.
    auto work = std::make_shared<std::vector<std::function<void()>>>(std::move(g_retired));
    g_retired.clear();
    EventLoop::ForThisThread().DeferDelete([work] {
        for (auto& deleter : *work)
            deleter();
    });
}

} // namespace

CNetHandlerScope::CNetHandlerScope()
{
    ++g_depth;
}

CNetHandlerScope::~CNetHandlerScope()
{
    // A handler nested in another gives depths 1, 2, 1, 0; only the last step hands over.
    if (--g_depth == 0)
        HandOverToLoop();
}

int CNetHandlerScope::Depth()
{
    return g_depth;
}

void RetireAfterHandlers(std::function<void()> deleter)
{
    g_retired.push_back(std::move(deleter));
    if (g_depth == 0)
        HandOverToLoop();
}

void RetireConnection(CNetSocket*& field)
{
    CNetSocket* socket = field;
    if (!socket)
        return;
    // Field and receivers are cleared before Close(), so nothing that runs during closing can
    // reach the old connection through them.
    field = nullptr;
    socket->m_pDialog = nullptr;
    socket->m_pDocument = nullptr;
    socket->Close();
    RetireAfterHandlers([socket] { delete socket; });
}
