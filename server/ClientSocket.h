#pragma once

#include "net/Message.h"
#include "platform/net/Socket.h"
#include "server/PlayerRecord.h"

#include <cstdint>
#include <deque>

class CGameServer;
class CListenSocket;

// One accepted client. Reads the messages of its stream as they become
// complete, keeps the connection's partner and free flag by their kinds and
// hands each to the core; sends what the core addresses to it.
//
// While the core checks a log-in (off the loop's thread), later messages of
// this connection wait here, in order, for the log-in's answer.
class CClientSocket : public CSocket {
public:
    CClientSocket(CGameServer& server, EventLoop& loop);

    // Takes the pending connection of the listening socket.
    BOOL AcceptFrom(CListenSocket& listener);

    void SendMsg(const CMessage& msg);
    // Sends bytes already in wire form (a list serialised once for everybody);
    // now = hand them to the kernel at once (a relayed message).
    void SendBytes(const std::vector<BYTE>& bytes, bool now = false);
    BOOL IsFree() const { return m_bFree; }

    // The core's log-in check has finished: serve what waited meanwhile.
    void LoginDone();

    CGameServer* m_pServer;
    CPlayerRecord* m_pPlayer = nullptr;  // the account logged in here
    CPlayerRecord* m_pPartner = nullptr; // the player of the game offered, accepted or played
    BOOL m_bFree = 0;

    std::uint64_t m_nSerial = 0;   // tells connections apart across asynchronous work
    CString m_strAddress;          // the peer, for the log
    bool m_bLoginPending = false;
    int m_nRefusedLogins = 0;

    // Messages that may wait behind a log-in check before the connection is
    // taken as flooding.
    static constexpr std::size_t MAX_WAITING = 256;
    // The bytes they may hold together (names and payloads): room for two of
    // the largest messages, not for hundreds.
    static constexpr std::size_t MAX_WAITING_BYTES = 2 * (CMessage::MAX_DATA + 2 * CMessage::MAX_NAME);
    static constexpr std::size_t OUTPUT_LIMIT = 4u << 20;

protected:
    void OnReceive(int error) override;
    void OnClose(int error) override;

private:
    void Handle(CMessage& msg);
    void Dispatch(CMessage& msg);

    std::deque<CMessage> m_waiting;
    std::size_t m_waitingBytes = 0;
};
