/*
 * Turns the bytes of one client connection into messages for the server and sends messages back.
 * Received bytes are cut into messages in OnReceive and go through Handle to Dispatch, which
 * updates the connection's own state before the server processes them. While a log-in is pending,
 * messages wait in a bounded queue, and LoginDone must be called to replay them in arrival order.
 * Failures end in OnClose, where the server drops the client.
 */
#include "server/ClientSocket.h"

#include "server/GameServer.h"
#include "server/ListenSocket.h"

#include <cerrno>

CClientSocket::CClientSocket(CGameServer& server, EventLoop& loop) : CSocket(loop), m_pServer(&server)
{
    SetOutputLimit(OUTPUT_LIMIT);
    // Room for the largest message the reader accepts and a read's worth more.
    SetInputLimit(CMessage::MAX_DATA + 2 * CMessage::MAX_NAME + (1u << 20));
}

BOOL CClientSocket::AcceptFrom(CListenSocket& listener)
{
    if (!listener.Accept(*this))
        return FALSE;
    UINT port = 0;
    CString address;
    if (GetPeerName(address, port))
        m_strAddress.Format("%s:%u", static_cast<const char*>(address), port);
    return TRUE;
}

void CClientSocket::SendMsg(const CMessage& msg)
{
    std::vector<BYTE> bytes;
    msg.Serialize(bytes);
    SendBytes(bytes);
}

void CClientSocket::SendBytes(const std::vector<BYTE>& bytes, bool now)
{
    if (!IsOpen())
        return; // already failed; its close is on the way
    // A failed send is only logged here; ENOBUFS means the output limit was reached because the
    // peer does not drain its data.
    if (!(now ? SendNow(bytes.data(), bytes.size()) : Send(bytes.data(), bytes.size()))) {
        CString line;
        if (GetLastError() == ENOBUFS)
            line.Format("Cant send Message: %s reads too slowly, disconnecting", static_cast<const char*>(m_strAddress));
        else
            line.Format("Cant send Message: %s", static_cast<const char*>(GetErrorMessage(GetLastError())));
        m_pServer->Log(line);
    }
}

void CClientSocket::OnReceive(int)
{
    std::size_t used = 0;
    // One read may carry several messages, and handling one may close the socket, so both
    // conditions are tested again each round. An incomplete message stays in the input buffer
    // until the next call.
    while (IsOpen() && InputSize() > 0) {
        CMessage msg;
        const auto r = msg.Read(InputData(), InputSize(), used);
        if (r == CMessage::ReadResult::NeedMore)
            return;
        if (r == CMessage::ReadResult::Bad) {
            CString line;
            line.Format("Cant recieve Message: a length over the limits from %s, disconnecting",
                        static_cast<const char*>(m_strAddress));
            m_pServer->Log(line);
            Fail(EPROTO);
            return;
        }
        ConsumeInput(used);
        Handle(msg);
    }
}

namespace {

// Counts only the variable parts: 100 data bytes with names of 3 and 5 characters give 108.
std::size_t WaitingSize(const CMessage& msg)
{
    return msg.m_data.size() + static_cast<std::size_t>(msg.m_strFrom.GetLength() + msg.m_strTo.GetLength());
}

} // namespace

void CClientSocket::Handle(CMessage& msg)
{
    // A non-empty queue also holds back new messages, otherwise one arriving now would overtake
    // those still waiting.
    if (m_bLoginPending || !m_waiting.empty()) {
        const std::size_t bytes = WaitingSize(msg);
        if (m_waiting.size() >= MAX_WAITING || m_waitingBytes + bytes > MAX_WAITING_BYTES) {
            CString line;
            line.Format("Too many messages from %s during a log-in, disconnecting", static_cast<const char*>(m_strAddress));
            m_pServer->Log(line);
            Fail(ENOBUFS);
            return;
        }
        m_waitingBytes += bytes;
        m_waiting.push_back(std::move(msg));
        return;
    }
    Dispatch(msg);
}

void CClientSocket::Dispatch(CMessage& msg)
{
    // The connection's own bookkeeping comes before the core sees the message.
    switch (msg.m_nKind) {
    case MSGKIND_LOGIN: m_bFree = 1; break;
    case MSGKIND_OFFER:
    case MSGKIND_ACCEPT: m_bFree = 0; break;
    case MSGKIND_DECLINE:
    case MSGKIND_WITHDRAW:
    case MSGKIND_WAIT:
        m_pPartner = nullptr;
        m_bFree = 1;
        break;
    case MSGKIND_RANDOM:
        m_pPartner = nullptr;
        m_bFree = 0;
        break;
    default: break;
    }
    if (!m_pServer->ProcessMessage(msg, this))
        return;
    if (msg.m_nKind == MSGKIND_PING) {
        // The reply carries the sender's name in both fields, since m_strFrom is left as it was.
        msg.m_strTo = msg.m_strFrom;
        msg.m_nKind = MSGKIND_PING_REPLY;
        SendMsg(msg);
    }
}

void CClientSocket::LoginDone()
{
    m_bLoginPending = false;
    // A replayed message may start another log-in: with A, B and C queued and B doing so, C stays
    // for the next call.
    while (!m_bLoginPending && !m_waiting.empty() && IsOpen()) {
        CMessage msg = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Must precede Dispatch, which may rewrite m_strTo and so change the size that Handle
        // added.
        m_waitingBytes -= WaitingSize(msg);
        Dispatch(msg);
    }
}

void CClientSocket::OnClose(int error)
{
    // Closes the server made itself (framing, flooding, refusals, a full
    // queue) were logged where they were decided.
    if (error && error != EPROTO && error != ENOBUFS && error != EACCES) {
        CString line;
        line.Format("Connection error from %s: %s", static_cast<const char*>(m_strAddress),
                    static_cast<const char*>(GetErrorMessage(error)));
        m_pServer->Log(line);
    }
    m_pServer->RemoveClient(this); // deletes this socket after the dispatch
}
