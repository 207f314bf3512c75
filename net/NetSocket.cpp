#include "net/NetSocket.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

CNetSocket::MessageBoxHandler& BoxHandler()
{
    static CNetSocket::MessageBoxHandler handler;
    return handler;
}

// One "Server test" box at a time: a server that pings in a burst gets one
// box, not a stack of nested ones.
bool g_bServerTestPending = false;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

CNetSocket::CNetSocket(CNetDialogReceiver* dialog, EventLoop& loop) : CSocket(loop), m_pDialog(dialog) {}

CNetSocket::~CNetSocket() = default;

void CNetSocket::SetMessageBoxHandler(MessageBoxHandler handler)
{
    BoxHandler() = std::move(handler);
}

BOOL CNetSocket::ConnectToServer(const char* host, UINT port)
{
    std::string name = host ? host : "";
    std::size_t first = 0;
    while (first < name.size() && IsBlank(name[first]))
        ++first;
    std::size_t last = name.size();
    while (last > first && IsBlank(name[last - 1]))
        --last;
    name = name.substr(first, last - first);
    if (name.empty())
        return FALSE;
    return Connect(name.c_str(), port, CONNECT_TIMEOUT_MS);
}

void CNetSocket::SendMsg(const CMessage& msg)
{
    if (!IsOpen())
        return;
    std::vector<BYTE> bytes;
    msg.Serialize(bytes);
    // A failure closes the connection; OnClose reports it.
    SendNow(bytes.data(), bytes.size());
}

void CNetSocket::ShowServerTest()
{
    if (g_bServerTestPending)
        return;
    g_bServerTestPending = true;
    Loop().Post([] {
        if (BoxHandler())
            BoxHandler()("Server test");
        else
            std::fprintf(stderr, "%s: Server test\n", program_invocation_short_name);
        g_bServerTestPending = false;
    });
}

void CNetSocket::OnReceive(int)
{
    const std::weak_ptr<char> alive = m_token;
    // A receiver may run a modal loop in which this is called again; each
    // message is taken off the input before it is handed on, so the inner
    // call goes on with the next one and this loop with what is left.
    while (InputSize() > 0) {
        CMessage msg;
        std::size_t used = 0;
        const CMessage::ReadResult r = msg.Read(InputData(), InputSize(), used);
        if (r == CMessage::ReadResult::NeedMore)
            return;
        if (r == CMessage::ReadResult::Bad) {
            std::fprintf(stderr, "%s: the server sent a message that cannot be read; connection closed\n",
                         program_invocation_short_name);
            Fail(EPROTO);
            return;
        }
        ConsumeInput(used);
        if (msg.m_nKind == MSGKIND_PING)
            ShowServerTest();
        if (m_pDialog) {
            m_pDialog->OnNetMessage(&msg);
            if (alive.expired())
                return;
        }
        if (m_pDocument) {
            m_pDocument->OnNetMessage(&msg);
            if (alive.expired())
                return;
        }
    }
}

void CNetSocket::OnClose(int)
{
    // Either call may delete this socket: nothing may follow it.
    if (m_pDialog)
        m_pDialog->NotifyConnectionBroken();
    else if (m_pDocument)
        m_pDocument->Disconnect();
}
