#pragma once

#include "net/Message.h"
#include "net/NetReceivers.h"
#include "platform/base/WinTypes.h"
#include "platform/loop/EventLoop.h"
#include "platform/net/Socket.h"

#include <functional>
#include <memory>

// The client's one connection to the game server: a TCP stream on which
// CMessage records travel back to back in both directions.
//
// Every complete message that arrives goes first to the registered network
// dialog, then to the registered document (looked up afresh, so that the
// dialog may hand over to the document); a read that brings several
// messages delivers them all, in order, and a partial message waits for its
// remaining bytes. Nothing here blocks once connected: sending queues the
// bytes and the loop writes them as the server takes them, and the
// "Server test" box of a ping is shown after the message has been handed on,
// never inside the notification.
//
// A stream that cannot be read (a length beyond the message limits) closes
// the connection, which is then reported like any other close: to the
// registered dialog's NotifyConnectionBroken, otherwise to the document's
// Disconnect. A receiver may delete the connection from inside any call the
// connection makes to it.
class CNetSocket : public CSocket {
public:
    static constexpr UINT SERVER_PORT = 1301;
    // How long a connect may take before it is given up; the program waits
    // meanwhile.
    static constexpr int CONNECT_TIMEOUT_MS = 10000;

    // Not connected; dialog is registered for incoming messages.
    explicit CNetSocket(CNetDialogReceiver* dialog, EventLoop& loop = EventLoop::ForThisThread());
    ~CNetSocket() override;

    // Connects to host (a dotted address or a host name; blanks around it,
    // as a server-list entry carries, are ignored) on the server's port.
    // FALSE when the host is unknown or does not answer in time.
    BOOL ConnectToServer(const char* host, UINT port = SERVER_PORT);

    // Queues the whole message; does nothing before a connect or after the
    // connection has closed.
    void SendMsg(const CMessage& msg);

    // How the program shows its system message box (text, OK button). The
    // application sets it at start-up; until then the text goes to stderr.
    using MessageBoxHandler = std::function<void(const char* text)>;
    static void SetMessageBoxHandler(MessageBoxHandler handler);

    CNetDialogReceiver* m_pDialog = nullptr;
    CNetDocumentReceiver* m_pDocument = nullptr;

protected:
    void OnReceive(int error) override;
    void OnClose(int error) override;

private:
    void ShowServerTest();

    // Expires with this object: tells a dispatch whose receiver deleted
    // the connection to stop.
    std::shared_ptr<char> m_token = std::make_shared<char>(0);
};
