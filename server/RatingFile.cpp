/*
 * Turns the text of the rating file into account records and back, and moves such text to and from
 * disk. Parse and Format only convert text, while ReadFile and WriteAtomically know nothing of the
 * line format, so loading is ReadFile then Parse, and saving is Format then WriteAtomically. No
 * state is kept between calls.
 */
#include "server/RatingFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RatingFile {

namespace {

// Has no failure result: text without digits gives 0, and "12x" gives 12.
int ReadScore(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // Stopping at INT_MAX + 1 rather than INT_MAX lets "-2147483648" come out exactly; the
        // positive case is cut to INT_MAX below. Holding v there also keeps a long run of digits
        // from overflowing long long.
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1; // saturate, keep reading digits
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    if (v < INT_MIN)
        v = INT_MIN;
    return static_cast<int>(v);
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        // write may take only part of the text, so the loop goes on from where it stopped; a call
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

Parsed Parse(std::string_view text)
{
    Parsed out;
    int lineNo = 0;
    while (!text.empty()) {
        // Counted before any line is skipped, so the numbers in badLines match the lines of the
        // file.
        ++lineNo;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const std::size_t a = line.find('=');
        // Only the first two separators split the line: "ann=5=x=y" gives the score 5 and the
        // password field "x=y".
        const std::size_t b = a == std::string_view::npos ? a : line.find('=', a + 1);
        if (b == std::string_view::npos) {
            out.badLines.push_back(lineNo);
            continue;
        }
        if (a == 0)
            continue; // no name: dropped, and gone after the next save
        CPlayerRecord r;
        r.name = CString(std::string(line.substr(0, a)));
        r.score = ReadScore(line.substr(a + 1, b - a - 1));
        r.password = CString(std::string(line.substr(b + 1)));
        out.records.push_back(std::move(r));
    }
    return out;
}

std::string Format(const std::vector<const CPlayerRecord*>& records)
{
    std::string out;
    for (const CPlayerRecord* r : records) {
        out += r->name.Str();
        out += '=';
        out += std::to_string(r->score);
        out += '=';
        out += r->password.Str();
        out += "\r\n";
    }
    return out;
}

bool WriteAtomically(const std::string& path, const std::string& text, std::string& error)
{
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    // Synced before the rename, so that path never comes to name a file whose contents have not
    // reached the disk.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        // The message is built first because close and unlink may change errno.
        error = "cannot write " + temp + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened is not reported as
    // a failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& out, std::size_t maxBytes, bool* truncated)
{
    out.clear();
    if (truncated)
        *truncated = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // out never grows past maxBytes, so this cannot wrap. A file of exactly maxBytes leaves
        // room 0 and the next read returns 0, so it does not count as truncated.
        const std::size_t room = maxBytes - out.size();
        if (static_cast<std::size_t>(n) > room) {
            out.append(buf, room);
            if (truncated)
                *truncated = true;
            break;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

} // namespace RatingFile
