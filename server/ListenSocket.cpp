#include "server/ListenSocket.h"

#include "server/ClientSocket.h"
#include "server/GameServer.h"

#include <memory>

void CListenSocket::OnAccept(int error)
{
    if (error || !m_pServer)
        return;
    auto client = std::make_unique<CClientSocket>(*m_pServer, Loop());
    if (client->AcceptFrom(*this))
        m_pServer->AddClient(std::move(client));
}
