/*
 * Moves bytes between kernel sockets and two vectors, each with an index marking how much of its
 * front is already used. Listen, Accept and Connect end by registering the descriptor with the
 * loop, which then calls OnEvents to flush output, read input and report a close, in that order.
 * Send only appends; Flush does the writing, called from OnEvents, from the end-of-round callback
 * or directly by a sender. Losing a connection sets m_failed, which blocks further sends and a
 * second report until Create, Connect or Accept clears it. Callbacks left with the loop hold
 * m_alive weakly and check it before touching the object.
 */
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bytes read per notification before other descriptors get their turn.
constexpr std::size_t READ_BUDGET = 256 * 1024;
// Four full chunks use up the read budget, so one notification makes at most four successful
// reads.
constexpr std::size_t READ_CHUNK = 64 * 1024;
// A queue that grows by this much within one round is offered to the kernel
// at once: a broadcast to many peers that went away meanwhile then fails
// their connections after a few kilobytes instead of filling every queue.
constexpr std::size_t EARLY_FLUSH = 64 * 1024;

void SetNoDelay(int fd)
{
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Drops the consumed front of a buffer once it is large enough to matter.
void Compact(std::vector<BYTE>& buf, std::size_t& start)
{
    // Erasing moves the unread tail, so it waits until the used part is the larger one. With
    // 70,000 of 100,000 bytes used, 30,000 are moved; with 70,000 of 200,000 used, nothing happens
    // yet.
    if (start == buf.size()) {
        buf.clear();
        start = 0;
    } else if (start > 64 * 1024 && start * 2 > buf.size()) {
        buf.erase(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(start));
        start = 0;
    }
}

} // namespace

CSocket::CSocket(EventLoop& loop) : m_loop(loop) {}

CSocket::~CSocket()
{
    CloseFd();
}

// Leaves both buffers alone, so input the handler has not consumed can still be read in OnClose.
// Close and Fail clear what they must themselves.
void CSocket::CloseFd()
{
    if (m_resumeTimer) {
        m_loop.CancelTimer(m_resumeTimer);
        m_resumeTimer = 0;
    }
    if (m_fd >= 0) {
        // Unwatch comes before close: the kernel may hand the same number to the next descriptor
        // opened, and a stale watch would then apply to that one.
        m_loop.UnwatchFd(m_fd);
        ::close(m_fd);
        m_fd = -1;
    }
    m_role = Role::None;
}

void CSocket::Close()
{
    CloseFd();
    m_in.clear();
    m_inStart = 0;
    m_out.clear();
    m_outStart = 0;
}

CString CSocket::GetErrorMessage(int error)
{
    return CString(std::strerror(error));
}

BOOL CSocket::Create(UINT port, const char* address)
{
    Close();
    m_failed = false;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_lastError = errno;
        return FALSE;
    }
    int one = 1;
    // Lets a restarted server bind its port while old connections on it are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<std::uint16_t>(port));
    sa.sin_addr.s_addr = htonl(INADDR_ANY);
    // The address stays INADDR_ANY unless a text is given; a text that is not dotted IPv4 is
    // refused with EINVAL, never looked up as a name.
    if (address && *address && inet_pton(AF_INET, address, &sa.sin_addr) != 1) {
        m_lastError = EINVAL;
        ::close(fd);
        return FALSE;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        m_lastError = errno;
        ::close(fd);
        return FALSE;
    }
    m_fd = fd;
    m_role = Role::None;
    return TRUE;
}

BOOL CSocket::Listen(int backlog)
{
    if (m_fd < 0) {
        m_lastError = EBADF;
        return FALSE;
    }
    if (::listen(m_fd, backlog) != 0) {
        m_lastError = errno;
        return FALSE;
    }
    m_role = Role::Listener;
    // Only now does the loop know the descriptor; a socket that has been created but not listened
    // on gets no events.
    Watch();
    return TRUE;
}

BOOL CSocket::Accept(CSocket& connected)
{
    if (m_fd < 0 || m_role != Role::Listener) {
        m_lastError = EBADF;
        return FALSE;
    }
    int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
        m_lastError = errno;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            // Out of descriptors: the pending connection stays readable and
            // would wake the loop at once again; pause listening a moment.
            m_loop.SetFdEvents(m_fd, 0);
            // The timer may outlive this object, so the callback tests the weak pointer before it
            // uses any member.
            std::weak_ptr<char> alive = m_alive;
            m_resumeTimer = m_loop.AddTimer(
                std::chrono::milliseconds(100),
                [this, alive] {
                    if (alive.expired())
                        return;
                    m_resumeTimer = 0;
                    if (m_fd >= 0)
                        m_loop.SetFdEvents(m_fd, POLLIN);
                },
                false);
        }
        return FALSE;
    }
    SetNoDelay(fd);
    // Drops any connection and leftover bytes that the target still holds, so old input cannot run
    // into the new stream.
    connected.Close();
    connected.m_failed = false;
    connected.Attach(fd, Role::Stream);
    return TRUE;
}

BOOL CSocket::Connect(const char* host, UINT port, int timeoutMs)
{
    Close();
    m_failed = false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    const int rc = getaddrinfo(host ? host : "", service.c_str(), &hints, &list);
    if (rc != 0 || !list) {
        m_lastError = rc == EAI_SYSTEM ? errno : EHOSTUNREACH;
        return FALSE;
    }
    // The clock starts after the name lookup and is shared by the addresses tried. With 10000 ms,
    // if the first address takes 4000 ms to refuse, the second has 6000 ms left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    int error = ECONNREFUSED;
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            error = errno;
            continue;
        }
        int r = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
        if (r != 0 && errno == EINPROGRESS) {
            for (;;) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now()).count();
                // Recomputed on each pass, so an interrupted poll does not extend the wait. With a
                // timeout of 0, only a connection that completes at once succeeds.
                if (left <= 0) {
                    errno = ETIMEDOUT;
                    break;
                }
                pollfd p{fd, POLLOUT, 0};
                const int n = ::poll(&p, 1, static_cast<int>(left));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    errno = n == 0 ? ETIMEDOUT : errno;
                    break;
                }
                // A refused connection also wakes the poll, so the real outcome has to be fetched
                // from SO_ERROR.
                int soError = 0;
                socklen_t len = sizeof soError;
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
                if (soError == 0)
                    r = 0;
                else
                    errno = soError;
                break;
            }
        }
        if (r == 0) {
            freeaddrinfo(list);
            SetNoDelay(fd);
            Attach(fd, Role::Stream);
            return TRUE;
        }
        // Saved before close can overwrite errno; if no address works, the last failure is the one
        // reported.
        error = errno;
        ::close(fd);
    }
    freeaddrinfo(list);
    m_lastError = error;
    return FALSE;
}

// After Create with port 0, this tells which port the kernel picked.
UINT CSocket::GetLocalPort() const
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (m_fd < 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        return 0;
    return ntohs(sa.sin_port);
}

BOOL CSocket::GetPeerName(CString& address, UINT& port) const
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    // On failure address and port keep the caller's values.
    if (m_fd < 0 || getpeername(m_fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        return FALSE;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &sa.sin_addr, text, sizeof text);
    address = text;
    port = ntohs(sa.sin_port);
    return TRUE;
}

void CSocket::Attach(int fd, Role role)
{
    m_fd = fd;
    m_role = role;
    Watch();
}

void CSocket::Watch()
{
    short events = POLLIN;
    // Bytes may already be queued at registration, and they need POLLOUT to get moving.
    if (m_role == Role::Stream && OutputQueued() > 0)
        events |= POLLOUT;
    m_loop.WatchFd(m_fd, events, [this](short revents) { OnEvents(revents); });
}

void CSocket::ConsumeInput(std::size_t n)
{
    // Asking for more than is there consumes just what is there: 50 with 20 left advances by 20.
    // Pointers from InputData are invalid afterwards, because compacting may move the bytes.
    m_inStart += n < InputSize() ? n : InputSize();
    Compact(m_in, m_inStart);
}

// Appends to m_in and reports how the reading ended. Bytes read before an end of stream or an
// error stay in the buffer, so OnEvents can offer them before it closes.
void CSocket::ReadAvailable(bool& peerClosed, int& error)
{
    std::size_t total = 0;
    BYTE chunk[READ_CHUNK];
    while (total < READ_BUDGET) {
        const ssize_t n = ::recv(m_fd, chunk, READ_CHUNK, 0);
        if (n > 0)
            m_in.insert(m_in.end(), chunk, chunk + n);
        if (n > 0) {
            total += static_cast<std::size_t>(n);
            // A short read means the kernel had no more at that moment, which saves a further call
            // just to see EAGAIN.
            if (static_cast<std::size_t>(n) < READ_CHUNK)
                break; // drained for now
            continue;
        }
        if (n == 0)
            peerClosed = true;
        else if (errno == EINTR)
            continue;
        else if (errno != EAGAIN && errno != EWOULDBLOCK)
            error = errno;
        break;
    }
}

void CSocket::OnEvents(short revents)
{
    if (m_role == Role::Listener) {
        if (revents & (POLLIN | POLLERR))
            OnAccept(0);
        return;
    }
    std::weak_ptr<char> alive = m_alive;
    if (revents & POLLOUT) {
        if (!Flush())
            return; // failed; OnClose follows
        if (OutputQueued() == 0) {
            OnSend(0);
            // OnSend may have closed or destroyed the socket. The weak pointer is tested first
            // because m_fd cannot be read once the object is gone.
            if (alive.expired() || m_fd < 0)
                return;
        }
    }
    if (!(revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)))
        return;
    bool peerClosed = false;
    int error = 0;
    ReadAvailable(peerClosed, error);
    // The poll flagged an error that reading did not show. EIO stands in when the kernel names
    // none, so the connection still ends rather than being flagged again.
    if ((revents & (POLLERR | POLLNVAL)) && !error && !peerClosed) {
        int soError = 0;
        socklen_t len = sizeof soError;
        getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &soError, &len);
        error = soError ? soError : EIO;
    }
    // Tests the whole buffer, not just new bytes, so a partial record left earlier is offered once
    // more when the peer closes.
    if (InputSize() > 0) {
        OnReceive(0);
        if (alive.expired() || m_fd < 0 || m_failed)
            return;
        // Checked after the handler has taken its share, so only leftovers count. By default
        // exactly 4 MiB may remain; one byte more fails the connection.
        if (InputSize() > m_inputLimit) {
            Fail(EMSGSIZE);
            return;
        }
    }
    if (peerClosed || error) {
        m_lastError = error;
        CloseFd();
        // Set before the handler runs, so a Send or Fail from inside OnClose does nothing. An
        // error of 0 there means the peer closed in an orderly way.
        m_failed = true;
        OnClose(error); // the last thing done here: the handler may schedule our deletion
    }
}

bool CSocket::Flush()
{
    while (OutputQueued() > 0) {
        const ssize_t n = ::send(m_fd, m_out.data() + m_outStart, OutputQueued(), MSG_NOSIGNAL);
        if (n > 0) {
            m_outStart += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The kernel's buffer is full; the rest stays queued for POLLOUT.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        Fail(n < 0 ? errno : EPIPE);
        return false;
    }
    Compact(m_out, m_outStart);
    // POLLOUT is asked for only while bytes wait, since an idle socket is nearly always writable
    // and would wake the loop without pause.
    if (m_fd >= 0)
        m_loop.SetFdEvents(m_fd, OutputQueued() > 0 ? POLLIN | POLLOUT : POLLIN);
    return true;
}

BOOL CSocket::Send(const void* data, std::size_t len)
{
    if (m_fd < 0 || m_role != Role::Stream || m_failed)
        return FALSE;
    if (len == 0)
        return TRUE;
    const bool wasEmpty = OutputQueued() == 0;
    // A message is never queued in part: if it does not fit whole, none of it is taken and the
    // connection fails.
    if (OutputQueued() + len > m_outputLimit) {
        Fail(ENOBUFS);
        return FALSE;
    }
    const std::size_t before = OutputQueued();
    const BYTE* p = static_cast<const BYTE*>(data);
    m_out.insert(m_out.end(), p, p + len);
    if (wasEmpty)
        ScheduleFlush(); // otherwise a flush is due or the descriptor waits for room
    // Compares counts of whole 64 KiB blocks. Growing from 60 to 70 KiB goes from 0 to 1 and
    // flushes; from 70 to 100 KiB stays at 1 and does not.
    if (before / EARLY_FLUSH != OutputQueued() / EARLY_FLUSH && !Flush())
        return FALSE; // failed; OnClose follows after the dispatch
    return TRUE;
}

BOOL CSocket::SendNow(const void* data, std::size_t len)
{
    // Taken before Send, which may schedule a flush itself. Bytes queued with no flush scheduled
    // mean the kernel has already refused them, so another try now would be wasted.
    const bool waitingForRoom = OutputQueued() > 0 && !m_flushScheduled;
    if (!Send(data, len))
        return FALSE;
    if (waitingForRoom || OutputQueued() == 0)
        return TRUE; // the kernel takes nothing now; POLLOUT sends it
    // Earlier queued bytes go out first, so order is kept. The flush that Send scheduled then
    // finds nothing left, or tries the remainder again.
    return Flush() ? TRUE : FALSE;
}

void CSocket::ScheduleFlush()
{
    if (m_flushScheduled)
        return;
    // At most one callback is pending per socket. Close does not reset the flag; the callback
    // looks at the descriptor and queue as they are when it runs.
    m_flushScheduled = true;
    std::weak_ptr<char> alive = m_alive;
    m_loop.AfterDispatch([this, alive] {
        if (alive.expired())
            return;
        m_flushScheduled = false;
        if (m_fd >= 0 && OutputQueued() > 0)
            Flush();
    });
}

void CSocket::Fail(int error)
{
    // The first error wins: later calls change neither m_lastError nor the reported code.
    if (m_failed)
        return;
    m_failed = true;
    m_lastError = error;
    // What is queued (a last refusal, say) gets one try, as far as the
    // kernel takes it now.
    while (m_fd >= 0 && OutputQueued() > 0) {
        const ssize_t n = ::send(m_fd, m_out.data() + m_outStart, OutputQueued(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // Any refusal ends the attempt, an interrupted call included; what remains is discarded
        // below.
        if (n <= 0)
            break;
        m_outStart += static_cast<std::size_t>(n);
    }
    CloseFd();
    m_out.clear();
    m_outStart = 0;
    std::weak_ptr<char> alive = m_alive;
    // Posted rather than called, because Fail can be reached from Send while the caller is still
    // using this socket. If the object is destroyed before then, the report is dropped.
    m_loop.Post([this, alive, error] {
        if (!alive.expired())
            OnClose(error);
    });
}
