// Start-up of the game to its first frame on the screen: the program beside
// this one is started N times (default 10), each with fresh settings, and
// the time from starting it to its trace line "shown" (the main window has
// been painted and presented) is taken. The program is killed right after.
//
//     chess_startup_bench [runs]
//
// Runs headless (SDL_VIDEODRIVER=dummy) unless a driver is set, e.g. x11
// under xvfb-run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Milliseconds from the start of the program to its "shown", or -1.
double OneStart(const std::string& program, const std::string& config)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        setenv("CHESS_TRACE", "1", 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string seen;
    double ms = -1;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find("shown\n") != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    close(out[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    char buffer[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    const std::filesystem::path program =
        std::filesystem::path(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0)).parent_path() / "chess";
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        char pattern[] = "/tmp/chess-startup-XXXXXX";
        if (!mkdtemp(pattern))
            return 1;
        const double ms = OneStart(program.string(), pattern);
        std::error_code error;
        std::filesystem::remove_all(pattern, error);
        if (ms < 0) {
            std::fprintf(stderr, "chess_startup_bench: %s did not show its window\n", program.c_str());
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("start-up to the first frame (%s, %d runs): min %.1f ms, median %.1f ms, max %.1f ms\n",
                std::getenv("SDL_VIDEODRIVER"), runs, times.front(), times[times.size() / 2], times.back());
    return 0;
}
