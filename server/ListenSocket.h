#pragma once

#include "platform/net/Socket.h"

class CGameServer;

// The server's listening socket: hands every accepted connection to the core.
class CListenSocket : public CSocket {
public:
    explicit CListenSocket(EventLoop& loop) : CSocket(loop) {}

    CGameServer* m_pServer = nullptr;

protected:
    void OnAccept(int error) override;
};
