#include "tests/server/ServerFixture.h"

#include "platform/store/PasswordHash.h"
#include "server/RatingFile.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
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
        std::vector<std::string> expected; // "name|score|password"
        std::vector<int> bad;
    };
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
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(parsed.badLines, c.bad) << c.what;
    }
}

using Rating = ServerFixture;

TEST_F(Rating, AccountsAndScoresSurviveARestart)
{
    Start();
    TestClient& al = LoggedIn("Al", "pw-a");
    LoggedIn("Bob", "pw-b");
    const BYTE plus[4] = {2, 0, 0, 0};
    al.SendMessage(MSGKIND_RATING, "Al", "", plus, 4);
    al.NextList();
    al.NextList();
    // Saved already, before any exit: each new account and score change.
    EXPECT_TRUE(server->FlushRating());
    const std::string saved = ReadFile("rating");
    EXPECT_EQ(saved.substr(0, 5), "Al=2=");
    EXPECT_NE(saved.find("\r\nBob=0=$A2$"), std::string::npos);
    EXPECT_EQ(saved.find("pw-a"), std::string::npos);

    server.reset(); // no exit save: what was saved must do
    clients.clear();
    Start();
    TestClient& again = Connect();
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
    server->SaveRatingForExit();
    const std::string saved = ReadFile("rating");
    EXPECT_EQ(saved.find("letmein"), std::string::npos);
    EXPECT_EQ(saved.find("hunter2"), std::string::npos);
    const auto parsed = RatingFile::Parse(saved);
    ASSERT_EQ(parsed.records.size(), 2u);
    for (const auto& r : parsed.records) {
        EXPECT_TRUE(plat::IsPasswordHash(r.password.Str())) << r.name.Str();
    }
    EXPECT_TRUE(plat::CheckPassword("letmein", parsed.records[0].password.Str()));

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
    for (const auto& l : log.lines)
        logged = logged || l.rfind("Cant save rating: ", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_EQ(ReadFile("rating"), "a=1=p\r\n");
}

TEST_F(Rating, AFailedListenIsReported)
{
    Start();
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

// The runner's log goes to logFd, or to /dev/null when it is -1.
pid_t StartRunner(const std::string& folder, UINT port, int logFd = -1)
{
    const std::string exe = RunnerPath();
    const std::string portText = std::to_string(port);
    const pid_t pid = fork();
    if (pid == 0) {
        if (logFd >= 0)
            dup2(logFd, STDOUT_FILENO);
        else
            freopen("/dev/null", "w", stdout);
        execl(exe.c_str(), exe.c_str(), "--port", portText.c_str(), "--folder", folder.c_str(), nullptr);
        _exit(127);
    }
    return pid;
}

// A free port: bind, read it, let it go. 0 when none could be had.
UINT FreePort(EventLoop& loop)
{
    CSocket probe(loop);
    return probe.Create(0, "127.0.0.1") ? probe.GetLocalPort() : 0;
}

// Connects once the runner listens (it needs a moment to start).
bool ConnectToRunner(TestClient& c, UINT port)
{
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
    const UINT port = FreePort(loop);
    ASSERT_NE(port, 0u);
    int accounts = 0;
    for (int round = 0; round < 6; ++round) {
        const pid_t pid = StartRunner(folder, port);
        ASSERT_GT(pid, 0);
        TestClient c(loop);
        ASSERT_TRUE(ConnectToRunner(c, port));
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
            kill(pid, SIGKILL);
        } else {
            kill(pid, SIGTERM);
        }
        int status = 0;
        waitpid(pid, &status, 0);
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
    const UINT port = FreePort(loop);
    ASSERT_NE(port, 0u);
    int logPipe[2];
    ASSERT_EQ(pipe2(logPipe, O_CLOEXEC), 0); // the runner keeps only its stdout end
    const pid_t pid = StartRunner(folder, port, logPipe[1]);
    ASSERT_GT(pid, 0);
    close(logPipe[1]);
    close(logPipe[0]); // nobody reads the log any more
    TestClient c(loop);
    ASSERT_TRUE(ConnectToRunner(c, port));
    // Every message writes a log line into the dead pipe.
    c.SendText(MSGKIND_LOGIN, "Al", "", "pw");
    EXPECT_EQ(c.Next().m_nKind, MSGKIND_LOGIN);
    c.SendText(MSGKIND_CHAT, "Al", "", "hello");
    EXPECT_EQ(c.Next().m_nKind, MSGKIND_CHAT);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto parsed = RatingFile::Parse(ReadFile("rating"));
    ASSERT_EQ(parsed.records.size(), 1u);
    EXPECT_EQ(parsed.records[0].name, CString("Al"));
}

} // namespace
