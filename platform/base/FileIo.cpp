/*
 * Reads whole plain files under a size bound, and writes files so that the target name appears or
 * changes in one step. Both ReadWholeFile overloads share ReadInto, which sizes the container from
 * the file and reads straight into it. WriteFileDurably fills and flushes a temporary file before
 * rename or link gives it the final name, and then flushes the folder. That order keeps the name
 * from pointing at data not yet flushed. Errors travel as errno values, with 0 for success.
 */
#include "platform/base/FileIo.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace plat {

namespace {

// Step for reading on when a file proves longer than fstat reported.
constexpr std::size_t CHUNK = 64 * 1024;

template <typename Bytes> FileRead ReadInto(const std::string& path, Bytes& bytes, const ReadOptions& options)
{
    FileRead result;
    bytes.clear();
    // O_NOFOLLOW concerns the last component of the path; links among its folders are still
    // followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (options.followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        result.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
        result.error = errno;
        return result;
    }
    const std::size_t max = options.maxBytes;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        result.error = EISDIR;
    } else if (options.overflow == Overflow::Fail && static_cast<std::uintmax_t>(st.st_size) > max) {
        // Refuses a file already too long before reading it; the check after the loop catches one
        // that grows meanwhile.
        result.error = EFBIG;
    } else {
        // One byte more than the bound tells a file that grew past it.
        const std::size_t expected = std::min<std::size_t>(static_cast<std::size_t>(st.st_size), max) + 1;
        // With a bound of 100 and a file of 40 bytes, 41 are reserved: the first read gets 40 and
        // the second, asking for 1, meets the end. While the file keeps its size no reallocation
        // occurs, which would leave a copy of the data in freed memory.
        bytes.reserve(expected);
        result.status = FileRead::Status::Read;
        while (bytes.size() <= max) {
            const std::size_t have = bytes.size();
            const std::size_t want = std::min(have < expected ? expected - have : CHUNK, max + 1 - have);
            bytes.resize(have + want);
            const ssize_t n = ::read(fd, bytes.data() + have, want);
            // Drops the part of the buffer that read did not fill; on an error n is -1 and the
            // earlier bytes stay, so an interrupted read can simply be repeated.
            bytes.resize(have + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.status = FileRead::Status::Failed;
                result.error = errno;
                break;
            }
            if (n == 0)
                break;
        }
        // The loop stops at max + 1 bytes at most. The extra byte only proves that the file is too
        // long and is never handed out.
        if (result.Ok() && bytes.size() > max) {
            bytes.resize(max);
            if (options.overflow == Overflow::Truncate) {
                result.truncated = true;
            } else {
                result.status = FileRead::Status::Failed;
                result.error = EFBIG;
            }
        }
        if (result.Ok())
            result.info = st;
    }
    ::close(fd);
    if (!result.Ok())
        bytes.clear();
    return result;
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take fewer bytes than offered, so the rest is offered again. A result of 0 becomes
// EIO, since repeating it could loop forever.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Writes and flushes the whole temporary file, its mode set first; removes it
// on failure.
int WriteTemporary(int fd, const std::string& temp, std::string_view bytes, mode_t mode)
{
    // The mode given to open is narrowed by the umask and ignored for a file that already exists,
    // so it is set explicitly here.
    int rc = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (rc == 0)
        rc = WriteAll(fd, bytes);
    if (rc == 0 && ::fsync(fd) != 0)
        rc = errno;
    // The descriptor is closed on every path, but an earlier error takes precedence over one from
    // close.
    if (::close(fd) != 0 && rc == 0)
        rc = errno;
    if (rc != 0)
        ::unlink(temp.c_str());
    return rc;
}

// A name beside path that no other writer uses, made exclusively.
int CreateUniqueTemporary(const std::string& path, mode_t mode, std::string& temp)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        temp = path + ".new." + std::to_string(::getpid()) + "." + std::to_string(counter++) + "." +
               std::to_string(now.tv_nsec);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd >= 0 ? fd : -errno;
    }
    return -EEXIST;
}

} // namespace

FileRead ReadWholeFile(const std::string& path, std::string& bytes, const ReadOptions& options)
{
    return ReadInto(path, bytes, options);
}

FileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, const ReadOptions& options)
{
    return ReadInto(path, bytes, options);
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int WriteFileDurably(const std::string& path, std::string_view bytes, mode_t mode, WriteMode how)
{
    // The temporary file stands in the target's folder because rename and link cannot cross file
    // systems.
    std::string temp;
    int fd = -1;
    if (how == WriteMode::Replace) {
        temp = path + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0)
            return errno;
    } else {
        fd = CreateUniqueTemporary(path, mode, temp);
        if (fd < 0)
            return -fd;
    }
    if (const int rc = WriteTemporary(fd, temp, bytes, mode))
        return rc;
    if (how == WriteMode::Replace) {
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            // Saved first, because unlink may overwrite errno.
            const int rc = errno;
            ::unlink(temp.c_str());
            return rc;
        }
    } else {
        // link() never replaces: a file made meanwhile by someone else stands.
        const int rc = ::link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
        ::unlink(temp.c_str());
        // The temporary name is already removed here; after a successful link the file lives on
        // under path.
        if (rc != 0)
            return rc;
    }
    SyncFolder(FolderOf(path));
    return 0;
}

} // namespace plat
