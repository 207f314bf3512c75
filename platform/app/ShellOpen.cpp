#include "platform/app/ShellOpen.h"

#include "platform/base/FileIo.h"

#include <fcntl.h>
#include <errno.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace plat {
namespace {

std::string Lower(std::string s)
{
    // Only ASCII letters change, whatever the locale; other bytes are kept.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; });
    return s;
}

bool IsWebAddress(const std::string& s)
{
    std::string l = Lower(s);
    if (l.rfind("http://", 0) != 0 && l.rfind("https://", 0) != 0)
        return false;
    // No blanks or control bytes: the address travels as one argument and
    // must not be mistaken for options or several words by the launcher.
    return std::none_of(s.begin(), s.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

// A shortcut is a few lines; only its beginning is looked at.
constexpr std::size_t MAX_SHORTCUT_FILE = 64 * 1024;

std::optional<std::string> ShortcutUrl(const std::filesystem::path& file)
{
    std::string text;
    if (!ReadWholeFile(file.string(), text, {.maxBytes = MAX_SHORTCUT_FILE, .overflow = Overflow::Truncate}).Ok())
        return std::nullopt;
    std::istringstream in(text);
    std::string line;
    int lines = 0;
    while (lines++ < 1000 && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (Lower(line.substr(0, 4)) == "url=") {
            std::string url = line.substr(4);
            if (IsWebAddress(url))
                return url;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool Inside(const std::filesystem::path& file, const std::filesystem::path& dir)
{
    // Compares whole path components, so /opt/app2/x is not inside /opt/app although the text
    // begins alike. Both paths must be canonical, because ".." would be compared here as an
    // ordinary name.
    auto f = file.begin(), d = dir.begin();
    for (; d != dir.end(); ++d, ++f)
        if (f == file.end() || *f != *d)
            return false;
    return true;
}

} // namespace

std::optional<std::string> ResolveShellTarget(const std::string& target, const std::filesystem::path& programDir)
{
    if (target.empty())
        return std::nullopt;
    if (IsWebAddress(target))
        return target;

    std::string local = target;
    std::replace(local.begin(), local.end(), '\\', '/');
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::canonical(programDir, ec);
    if (ec)
        return std::nullopt;
    std::filesystem::path p(local);
    if (p.is_relative())
        p = dir / p;
    // Resolves symbolic links and ".." before the containment test, so "..\x.txt" is judged by
    // where it really lies and refused. It fails for a file that does not exist. An absolute path
    // is accepted when it ends up inside the directory.
    std::filesystem::path file = std::filesystem::canonical(p, ec);
    if (ec || !Inside(file, dir) || !std::filesystem::is_regular_file(file, ec))
        return std::nullopt;

    if (Lower(file.extension().string()) == ".url")
        return ShortcutUrl(file);

    // Programs are never started this way.
    struct stat st {};
    // One execute bit, whether for owner, group or others, is enough to refuse.
    if (::stat(file.c_str(), &st) != 0 || (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        return std::nullopt;
    std::string ext = Lower(file.extension().string());
    if (ext == ".exe" || ext == ".com" || ext == ".bat" || ext == ".cmd" || ext == ".sh" || ext == ".desktop")
        return std::nullopt;
    return file.string();
}

namespace {

// Starts argv[0] (searched in PATH unless it holds a "/") with the arguments,
// detached from this process, its standard streams on /dev/null. True when
// the program was started.
bool Launch(const char* const argv[])
{
    // A close-on-exec pipe tells whether the launcher's exec succeeded: it
    // closes unread when the program starts, and carries one byte when it could not.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    // Double fork so that the program never becomes a zombie of ours.
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        const pid_t launcher = ::fork();
        if (launcher == 0) {
            int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
                if (null > 2)
                    ::close(null);
            }
            ::execvp(argv[0], const_cast<char* const*>(argv));
            const char failed = 1;
            [[maybe_unused]] const ssize_t n = ::write(report[1], &failed, 1);
            ::_exit(127);
        }
        ::_exit(launcher < 0 ? 1 : 0);      // the caller learns whether the launcher was started
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    char failed = 0;
    ssize_t n;
    while ((n = ::read(report[0], &failed, 1)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

} // namespace

bool ShellOpen(const std::string& target, const std::filesystem::path& programDir)
{
    auto what = ResolveShellTarget(target, programDir);
    if (!what)
        return false;
    const char* argv[] = {"xdg-open", what->c_str(), nullptr};
    return Launch(argv);
}

bool StartProgram(const std::filesystem::path& program)
{
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(program, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec) || ::access(file.c_str(), X_OK) != 0)
        return false;
    const std::string path = file.string();
    const char* argv[] = {path.c_str(), nullptr};
    return Launch(argv);
}

} // namespace plat
