#include "tests/server/ServerFixture.h"

#include "platform/store/PasswordHash.h"
#include "server/RatingFile.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(RatingFile, ReadingLines)
{
    struct Case {
        const char* what;
        std::string text;
        // A record is flattened to one string so that a mismatch prints readably; "ann=5=x"
        // becomes "ann|5|x".
        std::vector<std::string> expected; // "name|score|password"
        // Line numbers count from 1: in "junk", "a=1", "b=2=q" the first two lack a second
        // separator, which gives {1, 2}. A line with an empty name is dropped without being listed
        // here.
        std::vector<int> bad;
    };
    // The first two = signs split a line and the rest belongs to the password. A score stops at
    // the first character that is no digit, so "12ab" gives 12 and an empty one gives 0. Scores
    // beyond the range of int are held at its ends.
    const Case cases[] = {
        {"two lines in order", "ann=5=x\r\nbo=-3=y\r\n", {"ann|5|x", "bo|-3|y"}, {}},
        {"digits then letters, empty score", "a=12ab=p\r\nb==q\r\n", {"a|12|p", "b|0|q"}, {}},
        {"blanks and plus sign", "a=  +7=p\r\n", {"a|7|p"}, {}},
        {"empty name skipped", "=4=p\r\nc=1=z\r\n", {"c|1|z"}, {}},
        {"line feeds alone, last line unterminated", "a=1=p\nb=2=q", {"a|1|p", "b|2|q"}, {}},
        {"password may hold =", "a=1=p=q\r\n", {"a|1|p=q"}, {}},
        {"lines without two separators", "junk\r\na=1\r\nb=2=q\r\n", {"b|2|q"}, {1, 2}},
        {"scores saturate", "a=99999999999=p\r\nb=-99999999999=q\r\n", {"a|2147483647|p", "b|-2147483648|q"}, {}},
        {"long fields", std::string(3000, 'n') + "=1=" + std::string(2000, 'p') + "\r\n",
         {std::string(3000, 'n') + "|1|" + std::string(2000, 'p')}, {}},
        {"empty file", "", {}, {}},
    };
    for (const auto& c : cases) {
        const auto parsed = RatingFile::Parse(c.text);
        std::vector<std::string> got;
        for (const auto& r : parsed.records)
            got.push_back(r.name.Str() + "|" + std::to_string(r.score) + "|" + r.password.Str());
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the case's
        // text tells which one failed.
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(parsed.badLines, c.bad) << c.what;
    }
}

using Rating = ServerFixture;

TEST_F(Rating, AccountsAndScoresSurviveARestart)
{
    Start();
    // The reference stays valid when Bob is added, because the fixture's vector holds pointers to
    // the clients.
    TestClient& al = LoggedIn("Al", "pw-a");
    LoggedIn("Bob", "pw-b");
    // The number 2 as four bytes, lowest first. Al starts at 0, so the file must then say "Al=2=".
    const BYTE plus[4] = {2, 0, 0, 0};
    al.SendMessage(MSGKIND_RATING, "Al", "", plus, 4);
    // LoggedIn has already taken the answer to Al's own log-in. The two lists still due come from
    // Bob's arrival and from the score change; waiting for both means the server has handled the
    // change before the file is examined.
    al.NextList();
    al.NextList();
    // Saved already, before any exit: each new account and score change.
    EXPECT_TRUE(server->FlushRating());
    const std::string saved = ReadFile("rating");
    EXPECT_EQ(saved.substr(0, 5), "Al=2=");
    // Bob has sent no score, so his new account stands at 0. The leading line break shows that his
    // record follows Al's.
    EXPECT_NE(saved.find("\r\nBob=0=$A2$"), std::string::npos);
    EXPECT_EQ(saved.find("pw-a"), std::string::npos);

    server.reset(); // no exit save: what was saved must do
    // The reference al dangles from here on. Start also picks a new port, so the test must connect
    // afresh.
    clients.clear();
    Start();
    TestClient& again = Connect();
    // A wrong password leaves the connection open: the same client logs in with the right one
    // next.
    EXPECT_EQ(Login(again, "Al", "pw-b").m_nKind, MSGKIND_WRONG_PASSWORD);
    EXPECT_EQ(Login(again, "Al", "pw-a").DataText(), "Al(2) 1\n");
}

TEST_F(Rating, ClearPasswordsFromAnOlderFileLogInAndAreHashedAtTheNextSave)
{
    WriteFile("rating", "old=7=letmein\r\nother=1=hunter2\r\n");
    Start();
    TestClient& c = Connect();
    EXPECT_EQ(Login(c, "old", "wrong").m_nKind, MSGKIND_WRONG_PASSWORD);
    EXPECT_EQ(Login(c, "old", "letmein").DataText(), "old(7) 1\n");
    // This save covers the whole table: "other" has not logged in, yet its password must be hashed
    // as well.
    server->SaveRatingForExit();
    const std::string saved = ReadFile("rating");
    EXPECT_EQ(saved.find("letmein"), std::string::npos);
    EXPECT_EQ(saved.find("hunter2"), std::string::npos);
    const auto parsed = RatingFile::Parse(saved);
    // ASSERT, because records[0] is read below. The records keep their order, so that one is
    // "old".
    ASSERT_EQ(parsed.records.size(), 2u);
    for (const auto& r : parsed.records) {
        EXPECT_TRUE(plat::IsPasswordHash(r.password.Str())) << r.name.Str();
    }
    EXPECT_TRUE(plat::CheckPassword("letmein", parsed.records[0].password.Str()));

    // Restart saves once more, now from hashed passwords. Were a hash hashed again, the log-in
    // below would fail.
    Restart();
    TestClient& d = Connect();
    EXPECT_EQ(Login(d, "old", "letmein").DataText(), "old(7) 1\n");
}

TEST_F(Rating, AFailedSaveIsLoggedAndTheOldFileStays)
{
    WriteFile("rating", "a=1=p\r\n");
    Start();
    // A folder where the temporary file should go: it cannot be made, even
    // by the superuser.
    std::filesystem::create_directory(folder + "/rating.tmp");
    server->SaveRating();
    EXPECT_FALSE(server->FlushRating());
    loop.RunOnce(0); // the failure is reported through the loop
    bool logged = false;
    // Compares the beginning alone, as the rest of the line depends on the cause.
    for (const auto& l : log.lines)
        logged = logged || l.rfind("Cant save rating: ", 0) == 0;
    EXPECT_TRUE(logged);
    // The password is still in clear text, so the old file was not touched at all.
    EXPECT_EQ(ReadFile("rating"), "a=1=p\r\n");
}

TEST_F(Rating, AFailedListenIsReported)
{
    Start();
    // The first server holds this port. The second object is still constructed; its failure shows
    // in IsListening and in the log, which both servers share.
    CGameServer second(&log, loop, folder, server->GetPort(), "127.0.0.1");
    EXPECT_FALSE(second.IsListening());
    bool logged = false;
    for (const auto& l : log.lines)
        logged = logged || l.rfind("Cant listen on port ", 0) == 0;
    EXPECT_TRUE(logged);
}

// The headless runner beside this test program; for the window's tests the
// program with its window (under the test's video driver).
std::string RunnerPath()
{
#ifdef SERVER_TESTS_IN_WINDOW
    const char* runner = "server";
#else
    const char* runner = "server-core";
#endif
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / runner;
}

// The TCP port process pid listens on, read from the kernel's socket tables
// (its descriptors' socket inodes among the listening sockets); 0 while it
// listens on none.
UINT ListeningPort(pid_t pid)
{
    std::set<std::string> inodes;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.rfind("socket:[", 0) == 0)
            inodes.insert(target.substr(8, target.size() - 9));
    }
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line); // the column names
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            if (state == "0A" && inodes.count(inode)) // 0A: listening
                return static_cast<UINT>(std::stoul(local.substr(local.find(':') + 1), nullptr, 16));
        }
    }
    return 0;
}

// The runner in a process of its own, started with port 0 so that it picks a
// free port itself, read back from the kernel once it listens: no other
// program can take the port in between. Its log goes nowhere, or with a
// dead log into a pipe whose reader is gone.
class Runner {
public:
    ~Runner()
    {
        if (pid > 0 && !m_reaped)
            Stop(SIGKILL);
    }

    // False when the runner does not start or does not listen within 10 s.
    bool Start(const std::string& folder, bool deadLog = false)
    {
        int out[2] = {-1, -1};
        if (deadLog && pipe2(out, O_CLOEXEC) != 0)
            return false;
        const std::string exe = RunnerPath();
        pid = fork();
        if (pid == 0) {
            if (deadLog)
                dup2(out[1], STDOUT_FILENO);
            else
                freopen("/dev/null", "w", stdout);
            execl(exe.c_str(), exe.c_str(), "--port", "0", "--folder", folder.c_str(), nullptr);
            _exit(127);
        }
        if (deadLog) {
            close(out[1]);
            close(out[0]); // nobody reads the log
        }
        if (pid < 0)
            return false;
        for (int i = 0; i < 1000 && port == 0; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                m_reaped = true;
                return false;
            }
            port = ListeningPort(pid);
            if (port == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return port != 0;
    }

    // Sends the signal and waits for the end; the wait status.
    int Stop(int signal)
    {
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        m_reaped = true;
        return status;
    }

    pid_t pid = -1;
    UINT port = 0;

private:
    bool m_reaped = false;
};

// Connects once the runner listens.
bool ConnectToRunner(TestClient& c, UINT port)
{
    // With a pause of 10 ms after each failed try, the runner gets at least two seconds to come
    // up.
    for (int i = 0; i < 200; ++i) {
        if (c.Connect("127.0.0.1", port, 500))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(Rating, TheRunnerSavesOnSigtermAndTheFileIsNeverHalfWritten)
{
    if (!std::filesystem::exists(RunnerPath()))
        GTEST_SKIP() << RunnerPath() << " not built";
    int accounts = 0;
    for (int round = 0; round < 6; ++round) {
        Runner runner;
        ASSERT_TRUE(runner.Start(folder));
        TestClient c(loop);
        ASSERT_TRUE(ConnectToRunner(c, runner.port));
        // Register accounts one after the other; each is saved as it is made.
        const int n = 2 + round;
        for (int i = 0; i < n; ++i) {
            const std::string name = "p" + std::to_string(accounts + i);
            c.SendText(MSGKIND_LOGIN, name, "", "pw");
            EXPECT_EQ(c.Next().m_nKind, MSGKIND_LOGIN);
        }
        accounts += n;
        // Each account reaches the file soon after its log-in (written off
        // the server's loop).
        for (int i = 0; i < 500; ++i) {
            int numbered = 0;
            for (const auto& r : RatingFile::Parse(ReadFile("rating")).records)
                numbered += r.name.Str()[0] == 'p';
            if (numbered == accounts)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Rounds end alternately with a kill in the middle of further
        // registrations and with a clean stop.
        if (round % 2 == 0) {
            c.SendText(MSGKIND_LOGIN, "late" + std::to_string(round), "", "pw");
            std::this_thread::sleep_for(std::chrono::milliseconds(round * 7));
        }
        const int status = runner.Stop(round % 2 == 0 ? SIGKILL : SIGTERM);
        if (round % 2 == 1) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const auto parsed = RatingFile::Parse(ReadFile("rating"));
        EXPECT_TRUE(parsed.badLines.empty()) << round;
        int numbered = 0;
        for (const auto& r : parsed.records) {
            EXPECT_TRUE(plat::IsPasswordHash(r.password.Str())) << r.name.Str();
            numbered += r.name.Str()[0] == 'p';
        }
        EXPECT_EQ(numbered, accounts) << round;
    }
}

TEST_F(Rating, TheRunnerOutlivesALogReaderThatWentAway)
{
    if (!std::filesystem::exists(RunnerPath()))
        GTEST_SKIP() << RunnerPath() << " not built";
    Runner runner;
    ASSERT_TRUE(runner.Start(folder, true)); // nobody reads the log
    TestClient c(loop);
    ASSERT_TRUE(ConnectToRunner(c, runner.port));
    // Every message writes a log line into the dead pipe.
    c.SendText(MSGKIND_LOGIN, "Al", "", "pw");
    EXPECT_EQ(c.Next().m_nKind, MSGKIND_LOGIN);
    c.SendText(MSGKIND_CHAT, "Al", "", "hello");
    EXPECT_EQ(c.Next().m_nKind, MSGKIND_CHAT);
    const int status = runner.Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto parsed = RatingFile::Parse(ReadFile("rating"));
    ASSERT_EQ(parsed.records.size(), 1u);
    EXPECT_EQ(parsed.records[0].name, CString("Al"));
}

} // namespace
