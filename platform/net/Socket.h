#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/loop/EventLoop.h"

#include <cstddef>
#include <memory>
#include <vector>

// A non-blocking TCP socket (IPv4) driven by the thread's event loop, with
// notifications as virtual handlers.
//
// Input: everything the peer sends is read into the socket's own buffer as
// soon as it arrives, and OnReceive is called; the handler takes what it can
// use (InputData/ConsumeInput) and leaves a partial record for the next call.
// When the peer closes, every byte it sent has been offered to OnReceive
// before OnClose is called.
//
// Output: Send never blocks. Bytes are queued and handed to the kernel once
// per loop round, after the round's handlers (so that many small messages
// to one peer cost one system call); a queue that grows by 64 KiB within a
// round is offered at once as well. What the kernel does not take waits
// and goes out as the peer reads. A queue that passes the output limit fails
// the connection.
//
// Failure: a broken connection (send error, overflow, Fail) is closed at once
// and OnClose(error) follows after the current dispatch, never from inside
// Send, so a caller looping over many sockets never sees one vanish under it.
// Writes to a dead peer never raise SIGPIPE.
//
// A handler may destroy its own socket only through the loop's DeferDelete
// (or by its owner after the handler has returned).
class CSocket {
public:
    explicit CSocket(EventLoop& loop = EventLoop::ForThisThread());
    virtual ~CSocket();
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;

    // Listening side: bind to port (0 = any free port) on address (null or
    // empty = every interface, else dotted form), then listen.
    BOOL Create(UINT port = 0, const char* address = nullptr);
    BOOL Listen(int backlog = 5);
    // Takes one pending connection into connected (a fresh, closed socket).
    BOOL Accept(CSocket& connected);

    // Connecting side: host is a dotted address or a name. Waits at most
    // timeoutMs for the connection; nothing else runs meanwhile.
    BOOL Connect(const char* host, UINT port, int timeoutMs = 10000);

    // Closes without a notification; queued output is dropped.
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    UINT GetLocalPort() const;
    BOOL GetPeerName(CString& address, UINT& port) const;

    int GetLastError() const { return m_lastError; }
    static CString GetErrorMessage(int error);

    const BYTE* InputData() const { return m_in.data() + m_inStart; }
    std::size_t InputSize() const { return m_in.size() - m_inStart; }
    void ConsumeInput(std::size_t n);

    // FALSE when the socket is closed or the connection failed here.
    BOOL Send(const void* data, std::size_t len);
    // Like Send, but hands the queue to the kernel at once: for what a peer
    // waits for (a relayed move) ahead of the round's bulk traffic.
    BOOL SendNow(const void* data, std::size_t len);
    std::size_t OutputQueued() const { return m_out.size() - m_outStart; }
    void SetOutputLimit(std::size_t bytes) { m_outputLimit = bytes; }
    // Input that OnReceive leaves unconsumed beyond this fails the connection.
    void SetInputLimit(std::size_t bytes) { m_inputLimit = bytes; }

    // Closes the connection now (queued output gets one non-blocking try)
    // and reports OnClose(error) after the current dispatch. Repeated calls
    // report once.
    void Fail(int error);

protected:
    virtual void OnAccept(int error) { (void)error; }
    virtual void OnReceive(int error) { (void)error; }
    virtual void OnClose(int error) { (void)error; }
    virtual void OnSend(int error) { (void)error; } // the output queue has drained

    EventLoop& Loop() { return m_loop; }

private:
    enum class Role { None, Listener, Stream };

    void Attach(int fd, Role role);
    void Watch();
    void OnEvents(short revents);
    void ReadAvailable(bool& peerClosed, int& error);
    bool Flush(); // false when the connection failed
    void ScheduleFlush();
    void CloseFd();

    EventLoop& m_loop;
    int m_fd = -1;
    Role m_role = Role::None;
    int m_lastError = 0;
    bool m_failed = false;
    bool m_flushScheduled = false;
    EventLoop::TimerId m_resumeTimer = 0;

    std::vector<BYTE> m_in;
    std::size_t m_inStart = 0;
    std::vector<BYTE> m_out;
    std::size_t m_outStart = 0;
    std::size_t m_outputLimit = 8u << 20;
    std::size_t m_inputLimit = 4u << 20;

    // Lets work posted to the loop find out whether the socket still exists.
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};
