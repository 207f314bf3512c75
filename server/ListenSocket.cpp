#include "server/ListenSocket.h"

#include "server/ClientSocket.h"
#include "server/GameServer.h"

#include <memory>

void CListenSocket::OnAccept(int error)
{
    if (error || !m_pServer)
        return;
    // Take what is pending (a burst fills a small backlog at once), but
    // leave the loop to the others now and then.
    for (int i = 0; i < 64; ++i) {
        auto client = std::make_unique<CClientSocket>(*m_pServer, Loop());
        if (!client->AcceptFrom(*this))
            return;
        m_pServer->AddClient(std::move(client));
    }
}
