// server_load: drives build/bin/server-core on loopback with client processes
// of its own and prints figures.
//
//   server_load [--clients 1000] [--games 50] [--chatters 20] [--seconds 10]
//               [--rate 200] [--logins 5] [--server PATH]
//
// Phases:
//   1. crowd      --clients connections log in with new accounts at once;
//                 the server's resident memory is read once all are in.
//   2. relay      --games games (two clients each) send moves at --rate moves/s
//                 in total while --chatters clients chat to everybody; the
//                 receiving client measures each move's relay latency.
//   3. relay+login  as 2, while new accounts log in at --logins per second.
//   4. flood      every game answers each move at once: messages handled/s.
// Every client reads everything it is sent, as a real one must.

#include "net/Message.h"
#include "platform/loop/EventLoop.h"
#include "platform/net/Socket.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

std::int64_t NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts); // one clock for every process of the machine
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The rate is the total over all games and logins is per second. Each game needs two clients, and
// chatters come on top of those. The server path is filled in by main before the arguments are
// read.
struct Options {
    int clients = 1000;
    int games = 50;
    int chatters = 20;
    int seconds = 10;
    int rate = 200;
    int logins = 5;
    std::string server;
};

// What a client process reports back to the parent.
struct Report {
    std::vector<std::int64_t> latencies; // ns, move relays received
    long moves = 0;                      // moves sent in the window
    long chats = 0;
    long logins = 0;
    long messagesIn = 0;
    long bytesIn = 0;
    // Counted for the whole life of the client, unlike the traffic counters, which move only while
    // measuring is set.
    long closed = 0;
};

// One simulated user on an event loop. The clients of a process share one Report by reference and
// run on the same loop, so the counters need no locking, but the report and the loop must outlive
// them.
class LoadClient : public CSocket {
public:
    LoadClient(EventLoop& loop, Report& report) : CSocket(loop), m_report(report) {}

    std::string name;
    // Empty for a chatter; RelayProcess tells players and chatters apart by this.
    std::string partner;
    bool loggedIn = false;
    bool answerMoves = false; // flood: answer every move at once
    // Set for the length of the measuring window, so that log-in traffic and the wait for the
    // other processes stay out of the figures.
    bool measuring = false;
    std::function<void()> onLoggedIn;

    void SendMove()
    {
        BYTE image[16] = {0, 0, 0, 0, 52, 36, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0};
        const auto t = static_cast<std::uint64_t>(NowNs());
        // The send time replaces the first eight bytes, lowest byte first: a time of 0x0102 gives
        // image[0] = 2, image[1] = 1 and zeros up to image[7]. OnReceive must put it together in
        // the same order.
        for (int i = 0; i < 8; ++i)
            image[i] = static_cast<BYTE>(t >> (8 * i)); // bytes the server never looks at
        Write(MSGKIND_MOVE, partner, image, 16);
        if (measuring)
            ++m_report.moves;
    }
    void SendChat(const std::string& text)
    {
        Write(MSGKIND_CHAT, "", text.data(), static_cast<int>(text.size()));
        if (measuring)
            ++m_report.chats;
    }
    void Login() { Write(MSGKIND_LOGIN, "", "pw", 2); }

protected:
    void OnReceive(int) override
    {
        // One call may find several messages or just part of one. The loop takes complete messages
        // until Read reports something else; an unfinished tail stays in the input for the next
        // call.
        for (;;) {
            std::size_t used = 0;
            if (m_msg.Read(InputData(), InputSize(), used) != CMessage::ReadResult::Complete)
                return;
            // Without this the next round would read the same message again.
            ConsumeInput(used);
            if (measuring) {
                ++m_report.messagesIn;
                m_report.bytesIn += static_cast<long>(used);
            }
            // The first log-in message marks the client as in and fires the callback once; later
            // ones are just counted.
            if (m_msg.m_nKind == MSGKIND_LOGIN && !loggedIn) {
                loggedIn = true;
                if (onLoggedIn)
                    onLoggedIn();
            } else if (m_msg.m_nKind == MSGKIND_MOVE && m_msg.m_data.size() >= 8) {
                std::uint64_t t = 0;
                for (int i = 0; i < 8; ++i)
                    t |= static_cast<std::uint64_t>(m_msg.m_data[i]) << (8 * i);
                // The sender's stamp is subtracted from the receiver's clock, so the figure covers
                // the way through the server plus any time the message waited for this process's
                // loop.
                if (measuring)
                    m_report.latencies.push_back(NowNs() - static_cast<std::int64_t>(t));
                // The answer goes out after the latency is taken. As each answer waits for the
                // partner's move, a flooded game keeps one move under way.
                if (answerMoves)
                    SendMove();
            }
        }
    }
    void OnClose(int error) override
    {
        ++m_report.closed;
        std::fprintf(stderr, "%s: connection closed (%s)\n", name.c_str(),
                     static_cast<const char*>(GetErrorMessage(error)));
    }

private:
    void Write(int kind, const std::string& to, const void* data, int len)
    {
        CMessage m;
        m.Set(kind, name.c_str(), to.c_str(), data, len);
        // The buffer is a member so that its capacity is reused from message to message; clearing
        // it drops the previous message's bytes.
        m_out.clear();
        m.Serialize(m_out);
        Send(m_out.data(), m_out.size());
    }

    Report& m_report;
    CMessage m_msg;
    std::vector<BYTE> m_out;
};

// Runs loop rounds until pred holds or the deadline passes.
template <typename P> bool RunUntil(EventLoop& loop, std::int64_t deadlineNs, P pred)
{
    // The condition is tested before the clock, so a condition that already holds gives true even
    // past the deadline.
    while (!pred()) {
        const std::int64_t left = deadlineNs - NowNs();
        if (left <= 0)
            return false;
        // The wait is cut to 100 ms at most, so pred is looked at again soon. Adding 1 rounds up:
        // with 0.4 ms left the division gives 0, and the loop would spin without waiting.
        loop.RunOnce(static_cast<int>(std::min<std::int64_t>(left / 1000000 + 1, 100)));
    }
    return true;
}

// One line of text: six counters, the number of latencies, then the latencies. ReadReport relies
// on this order and on the count to size its vector.
void WriteReport(int fd, const Report& r)
{
    std::ostringstream out;
    out << r.moves << ' ' << r.chats << ' ' << r.logins << ' ' << r.messagesIn << ' ' << r.bytesIn << ' ' << r.closed
        << ' ' << r.latencies.size();
    for (auto v : r.latencies)
        out << ' ' << v;
    out << '\n';
    const std::string s = out.str();
    std::size_t at = 0;
    // A pipe may take just part of a long report, so writing goes on from where the last call
    // stopped. Once the pipe is full, write blocks until the parent reads.
    while (at < s.size()) {
        const ssize_t n = write(fd, s.data() + at, s.size() - at);
        if (n <= 0)
            break;
        at += static_cast<std::size_t>(n);
    }
}

// Reads the fields in WriteReport's order. Empty text, from a child that ended without reporting,
// leaves all counters at zero and no latencies.
Report ReadReport(const std::string& text)
{
    Report r;
    std::istringstream in(text);
    std::size_t n = 0;
    in >> r.moves >> r.chats >> r.logins >> r.messagesIn >> r.bytesIn >> r.closed >> n;
    r.latencies.resize(n);
    for (auto& v : r.latencies)
        in >> v;
    return r;
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
};

// Forks a client process running body(report, startNs); its report comes
// back through a pipe.
template <typename F> Child Spawn(F body)
{
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Report report;
        body(report);
        WriteReport(fds[1], report);
        close(fds[1]);
        // Leaves without the parent's exit handlers and without flushing stdio buffers copied by
        // the fork, which could print the parent's text twice.
        _exit(0);
    }
    // The parent must drop its write end before the next fork. While any process holds it open,
    // Collect would not see the end of this child's report.
    close(fds[1]);
    return Child{pid, fds[0]};
}

Report Collect(std::vector<Child>& children)
{
    Report all;
    for (auto& c : children) {
        std::string text;
        char buf[65536];
        ssize_t n;
        // Reads to the end of the pipe before waiting for the process. The other way round, a
        // child with a report larger than the pipe would block in write while the parent blocked
        // in waitpid.
        while ((n = read(c.fd, buf, sizeof buf)) > 0)
            text.append(buf, static_cast<std::size_t>(n));
        close(c.fd);
        waitpid(c.pid, nullptr, 0);
        Report r = ReadReport(text);
        all.moves += r.moves;
        all.chats += r.chats;
        all.logins += r.logins;
        all.messagesIn += r.messagesIn;
        all.bytesIn += r.bytesIn;
        all.closed += r.closed;
        all.latencies.insert(all.latencies.end(), r.latencies.begin(), r.latencies.end());
    }
    children.clear();
    return all;
}

// The field name includes its colon. For "VmRSS:" and a line with 5120 kB, the offset skips the
// name and the tab, and atol passes the spaces and stops after 5120. Gives -1 when the process is
// gone or the field is absent.
long ReadStatusKiB(pid_t pid, const char* field)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t len = std::strlen(field);
    while (std::getline(f, line))
        if (line.compare(0, len, field) == 0)
            return std::atol(line.c_str() + len + 1);
    return -1;
}

// Binding with port 0 makes the kernel choose a free port, which getsockname then reports. The
// socket is closed so that the server can bind the number itself.
UINT FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    close(fd);
    return ntohs(sa.sin_port);
}

// Connects count clients named prefix<i> and logs them all in; false when
// not all were in by the deadline.
bool ConnectAndLogIn(EventLoop& loop, UINT port, Report& report, const std::string& prefix, int count,
                     std::vector<std::unique_ptr<LoadClient>>& out, std::int64_t deadlineNs)
{
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<LoadClient>(loop, report);
        c->name = prefix + std::to_string(i);
        if (!c->Connect("127.0.0.1", port, 5000))
            return false;
        // Sent without waiting for the answer, so the log-ins of all clients are pending at the
        // server together.
        c->Login();
        out.push_back(std::move(c));
    }
    // A closed client counts as settled, since it can no longer log in and would hold up the wait
    // until the deadline. The final all_of then tells success from closed connections.
    const bool settled = RunUntil(loop, deadlineNs, [&] {
        for (const auto& c : out)
            if (!c->loggedIn && c->IsOpen())
                return false;
        return true;
    });
    return settled && std::all_of(out.begin(), out.end(), [](const auto& c) { return c->loggedIn; });
}

// The parent starts a phase's measuring window once every client process
// has said it is ready (one byte on ready), by closing go.
struct Sync {
    // Children write to ready[1] and watch go[0]; the parent reads ready[0] and holds go[1].
    // Nothing is written to go: closing its last write end wakes all children at once.
    int ready[2];
    int go[2];
    int seconds;
};

// A child keeps only its own ends of the phase's pipes.
void TakeChildEnds(const Sync& s)
{
    // The fork gave the child copies of all four ends. If it kept go[1], the pipe would stay open
    // through its own copy and the parent's close would not be noticed.
    close(s.ready[0]);
    close(s.go[1]);
}

void SayReady(const Sync& s)
{
    const char c = 'y';
    [[maybe_unused]] ssize_t n = write(s.ready[1], &c, 1);
}

// Serves the loop until the parent closes go; returns the window's end.
std::int64_t WaitForGo(EventLoop& loop, const Sync& s)
{
    bool go = false;
    // A closed write end is reported by poll even when just POLLIN is asked for, so the callback
    // need not look at the event bits. The clients on this loop are still served meanwhile.
    loop.WatchFd(s.go[0], POLLIN, [&](short) { go = true; });
    RunUntil(loop, NowNs() + 900LL * 1000000000, [&] { return go; });
    // The closed pipe stays ready, so the watch would fire in each later round, and its callback
    // refers to a local variable of this function.
    loop.UnwatchFd(s.go[0]);
    // Counted from the moment this process notices go, so each process measures a window of full
    // length.
    return NowNs() + static_cast<std::int64_t>(s.seconds) * 1000000000;
}

// One process holding some games and chatters for one relay phase.
void RelayProcess(Report& report, UINT port, int firstGame, int games, int chatters, double movesPerClientPerSec,
                  bool flood, int phase, const Sync& sync)
{
    // Declared before the clients, so it is destroyed after them; they hold on to it.
    EventLoop loop;
    std::vector<std::unique_ptr<LoadClient>> clients;
    // The phase number gives each phase new account names, and game numbers run across processes.
    // Game 7 of phase 2 is played by r2_g7w and r2_g7b, each with the other as partner.
    const std::string tag = "r" + std::to_string(phase) + "_";
    for (int g = firstGame; g < firstGame + games; ++g) {
        for (int side = 0; side < 2; ++side) {
            auto c = std::make_unique<LoadClient>(loop, report);
            c->name = tag + "g" + std::to_string(g) + (side ? "b" : "w");
            c->partner = tag + "g" + std::to_string(g) + (side ? "w" : "b");
            c->answerMoves = flood;
            clients.push_back(std::move(c));
        }
    }
    for (int i = 0; i < chatters; ++i) {
        auto c = std::make_unique<LoadClient>(loop, report);
        c->name = tag + "c" + std::to_string(firstGame) + "_" + std::to_string(i);
        clients.push_back(std::move(c));
    }
    for (auto& c : clients) {
        if (!c->Connect("127.0.0.1", port, 5000)) {
            std::fprintf(stderr, "connect failed: %s\n", static_cast<const char*>(CSocket::GetErrorMessage(c->GetLastError())));
            return;
        }
        c->Login();
    }
    // Closed clients do not hold up the start. The process reports ready even after a timeout,
    // because the parent waits for one byte from each child before it opens the window.
    if (!RunUntil(loop, NowNs() + 900LL * 1000000000, [&] {
            return std::all_of(clients.begin(), clients.end(),
                               [](const auto& c) { return c->loggedIn || !c->IsOpen(); });
        }))
        std::fprintf(stderr, "relay: not all logged in\n");
    SayReady(sync);
    const std::int64_t endNs = WaitForGo(loop, sync);
    for (auto& c : clients)
        c->measuring = true;

    // One side opens each game and answerMoves keeps it going, so the number of moves under way
    // equals the number of games. The chatters stay silent here but still read what they are sent.
    if (flood) {
        for (auto& c : clients)
            if (!c->partner.empty() && c->name.back() == 'w')
                c->SendMove();
    } else {
        // Each player sends at its own steady pace, phases spread out.
        const auto interval = std::chrono::milliseconds(static_cast<int>(1000.0 / movesPerClientPerSec));
        // At 200 moves/s and 50 games each player sends every 500 ms. Client k starts at k * 37
        // modulo 500: 0, 37, 74, and for k = 14 it wraps from 518 to 18. The max avoids a modulo
        // by zero when the interval rounds down to 0 ms.
        int k = 0;
        for (auto& c : clients) {
            LoadClient* p = c.get();
            const auto offset = std::chrono::milliseconds((k++ * 37) % std::max<long>(1, interval.count()));
            if (!p->partner.empty()) {
                // A one-shot timer waits out the offset, sends the first move and then starts the
                // repeating timer. The raw pointer stays valid because the vector keeps its
                // clients until the function ends.
                loop.AddTimer(offset, [&loop, p, interval] {
                    p->SendMove();
                    loop.AddTimer(interval, [p] { p->SendMove(); });
                }, false);
            } else {
                // Chatters: one line a second each.
                loop.AddTimer(offset, [&loop, p] {
                    p->SendChat("load chat line");
                    loop.AddTimer(1000ms, [p] { p->SendChat("load chat line"); });
                }, false);
            }
        }
    }
    // The condition is never true, so the loop runs for exactly the time that is left in the
    // window.
    RunUntil(loop, endNs, [] { return false; });
    for (auto& c : clients)
        c->measuring = false;
}

// New accounts logging in at a steady pace, each leaving again once in.
void LoginProcess(Report& report, UINT port, int perSecond, int phase, const Sync& sync)
{
    EventLoop loop;
    std::vector<std::unique_ptr<LoadClient>> clients;
    // Nothing has to be set up first: the accounts log in during the window itself.
    SayReady(sync);
    const std::int64_t endNs = WaitForGo(loop, sync);
    int n = 0;
    // Five log-ins a second give a timer of 200 ms; the max keeps a rate of 0 from dividing by
    // zero.
    const auto interval = std::chrono::milliseconds(1000 / std::max(1, perSecond));
    loop.AddTimer(interval, [&] {
        auto c = std::make_unique<LoadClient>(loop, report);
        c->name = "new" + std::to_string(phase) + "_" + std::to_string(n++);
        if (!c->Connect("127.0.0.1", port, 5000))
            return;
        LoadClient* p = c.get();
        // Runs inside the client's own OnReceive, so it closes the connection but leaves the
        // object in the vector; destroying it here would free the client while its method is still
        // running. It is set before Login so that the answer finds it.
        p->onLoggedIn = [&report, p] {
            ++report.logins;
            p->Close();
        };
        p->Login();
        clients.push_back(std::move(c));
    });
    RunUntil(loop, endNs, [] { return false; });
}

void PrintLatency(const char* what, std::vector<std::int64_t> v, double seconds, const Report& r)
{
    // The vector is passed by value, so sorting leaves the report's own list as it was. The
    // percentiles and the maximum rely on this order.
    std::sort(v.begin(), v.end());
    auto pct = [&](double p) {
        if (v.empty())
            return 0.0;
        // Takes the value at the rounded-down position: of 250 latencies, p50 is v[125] and p99 is
        // v[247]. The min keeps the index in range, and 1e6 turns nanoseconds into milliseconds.
        return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))] / 1e6;
    };
    std::printf("%-14s moves sent %.0f/s, relayed %zu, chat lines %.0f/s, new log-ins %ld, client messages read %.0f/s (%.1f MB/s)\n",
                what, r.moves / seconds, v.size(), r.chats / seconds, r.logins, r.messagesIn / seconds,
                r.bytesIn / seconds / 1e6);
    std::printf("%-14s move relay latency p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", what, pct(0.50), pct(0.99),
                v.empty() ? 0.0 : v.back() / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    // Resolves the running program's own path, so the default server is found beside it whatever
    // the current folder is.
    o.server = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "server-core").string();
    // Options come as name and value pairs; the bound keeps argv[i + 1] inside the arguments.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        const char* v = argv[i + 1];
        if (k == "--clients") o.clients = std::atoi(v);
        else if (k == "--games") o.games = std::atoi(v);
        else if (k == "--chatters") o.chatters = std::atoi(v);
        else if (k == "--seconds") o.seconds = std::atoi(v);
        else if (k == "--rate") o.rate = std::atoi(v);
        else if (k == "--logins") o.logins = std::atoi(v);
        else if (k == "--server") o.server = v;
        else {
            std::fprintf(stderr, "unknown option %s\n", k.c_str());
            return 2;
        }
    }
    // Writing to a closed pipe or socket then returns an error instead of ending the process. Set
    // before the forks, so the children inherit it.
    signal(SIGPIPE, SIG_IGN);
    // Line buffering also holds when the output goes to a file or pipe, so finished lines are not
    // left in the buffer when a child is forked.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    char tmpl[] = "/tmp/server-load-XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = tmpl;
    const UINT port = FreePort();
    const pid_t server = fork();
    if (server == 0) {
        freopen("/dev/null", "w", stdout);
        const std::string p = std::to_string(port);
        execl(o.server.c_str(), o.server.c_str(), "--port", p.c_str(), "--folder", folder.c_str(), nullptr);
        // Reached only if execl failed; the parent then finds nothing listening and gives up.
        _exit(127);
    }
    {
        // Wait until it listens.
        bool up = false;
        // Up to 500 tries 10 ms apart, about five seconds. A new socket is made for each try
        // instead of reusing one whose connect failed.
        for (int i = 0; i < 500 && !up; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in sa{};
            sa.sin_family = AF_INET;
            sa.sin_port = htons(static_cast<std::uint16_t>(port));
            sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            up = connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
            close(fd);
            if (!up)
                usleep(10000);
        }
        if (!up) {
            std::fprintf(stderr, "server-core did not start (%s)\n", o.server.c_str());
            return 1;
        }
    }
    std::printf("server-core pid %d on 127.0.0.1:%u, idle resident %ld KiB\n", server, port, ReadStatusKiB(server, "VmRSS:"));

    // 1. The crowd.
    {
        const int perProcess = 100;
        // Rounds up: 250 clients need 3 processes, holding 100, 100 and 50.
        const int processes = (o.clients + perProcess - 1) / perProcess;
        int readyPipe[2];
        int goPipe[2];
        if (pipe(readyPipe) != 0 || pipe(goPipe) != 0)
            return 1;
        std::vector<Child> children;
        const std::int64_t t0 = NowNs();
        for (int p = 0; p < processes; ++p) {
            const int count = std::min(perProcess, o.clients - p * perProcess);
            children.push_back(Spawn([&, p, count](Report& report) {
                close(readyPipe[0]);
                close(goPipe[1]);
                EventLoop loop;
                std::vector<std::unique_ptr<LoadClient>> clients;
                const bool ok = ConnectAndLogIn(loop, port, report, "p" + std::to_string(p) + "_", count, clients,
                                                NowNs() + 600LL * 1000000000);
                report.logins = static_cast<long>(std::count_if(clients.begin(), clients.end(),
                                                                [](const auto& c) { return c->loggedIn; }));
                // A failed group answers too, so the parent's wait ends and it can count the
                // failure.
                const char c = ok ? 'y' : 'n';
                [[maybe_unused]] ssize_t n = write(readyPipe[1], &c, 1);
                // Keep reading (lists of later log-ins) until the parent says go.
                bool done = false;
                loop.WatchFd(goPipe[0], POLLIN, [&](short) { done = true; });
                RunUntil(loop, NowNs() + 600LL * 1000000000, [&] { return done; });
            }));
        }
        // With its own write end closed, the parent's read returns 0 once all children have gone,
        // instead of blocking for answers that cannot come.
        close(readyPipe[1]);
        close(goPipe[0]);
        int ready = 0, failed = 0;
        char c;
        while (ready + failed < processes && read(readyPipe[0], &c, 1) == 1)
            (c == 'y' ? ready : failed)++;
        const double secs = (NowNs() - t0) / 1e9;
        usleep(200000); // let the last broadcasts drain
        // Both figures are read while the crowd is still connected, so this must come before go is
        // closed. VmRSS is the present size, VmHWM the peak.
        const long rss = ReadStatusKiB(server, "VmRSS:");
        const long hwm = ReadStatusKiB(server, "VmHWM:");
        // Releases the children, which then write their reports. Collect must come after this, or
        // it would wait for children that are themselves waiting.
        close(goPipe[1]);
        Report r = Collect(children);
        close(readyPipe[0]);
        std::printf("crowd          %ld of %d clients logged in with new accounts in %.1f s (%.1f log-ins/s)%s\n",
                    r.logins, o.clients, secs, r.logins / secs, failed ? " (some failed)" : "");
        std::printf("crowd          server resident %ld KiB (%.1f MiB) with %d clients in, peak %ld KiB (%.1f MiB)\n",
                    rss, rss / 1024.0, o.clients, hwm, hwm / 1024.0);
        usleep(300000);
    }

    // 2-4. Relay phases.
    const int processes = 5;
    // The total rate is shared by both players of each game: 200 moves/s over 50 games is 2
    // moves/s per client.
    const double perClient = o.rate / (2.0 * o.games);
    struct Phase {
        const char* name;
        bool logins;
        bool flood;
    };
    const Phase phases[] = {{"relay", false, false}, {"relay+login", true, false}, {"flood", false, true}};
    int phaseNo = 0;
    for (const auto& ph : phases) {
        ++phaseNo;
        Sync sync{};
        sync.seconds = o.seconds;
        if (pipe(sync.ready) != 0 || pipe(sync.go) != 0)
            return 1;
        std::vector<Child> children;
        // Rounds up, so the last processes may get fewer games or none: 6 games give 2 each to the
        // first three, and the max turns the negative remainder of the fifth into 0.
        const int gamesPer = (o.games + processes - 1) / processes;
        for (int p = 0; p < processes; ++p) {
            const int first = p * gamesPer;
            const int count = std::max(0, std::min(gamesPer, o.games - first));
            const int chat = p == 0 ? o.chatters : 0;
            // The child keeps the copied descriptor numbers, which stay valid after the fork.
            children.push_back(Spawn([=](Report& report) {
                TakeChildEnds(sync);
                RelayProcess(report, port, first, count, chat, perClient, ph.flood, phaseNo, sync);
            }));
        }
        if (ph.logins)
            children.push_back(Spawn([=](Report& report) {
                TakeChildEnds(sync);
                LoginProcess(report, port, o.logins, phaseNo, sync);
            }));
        // The parent gives up the children's ends after the last Spawn, since later children still
        // have to inherit them.
        close(sync.ready[1]);
        close(sync.go[0]);
        char c;
        // Waits for one byte from each child, the log-in process included, so no window opens
        // while clients are still logging in.
        for (std::size_t n = 0; n < children.size() && read(sync.ready[0], &c, 1) == 1;)
            ++n;
        close(sync.go[1]); // go
        Report r = Collect(children);
        close(sync.ready[0]);
        PrintLatency(ph.name, r.latencies, o.seconds, r);
        if (ph.flood)
            std::printf("%-14s server handled %.0f messages/s (moves, each followed by a list to %d clients)\n", ph.name,
                        r.moves / static_cast<double>(o.seconds), 2 * o.games + o.chatters);
        std::printf("%-14s server resident %ld KiB\n", ph.name, ReadStatusKiB(server, "VmRSS:"));
        usleep(300000);
    }

    // Asks the server to stop and waits for it before its folder is removed. A server ended by a
    // signal is printed as -1.
    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);
    std::printf("server-core stopped with status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::filesystem::remove_all(folder);
    return 0;
}
