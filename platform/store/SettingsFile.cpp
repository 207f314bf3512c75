/*
 * Keeps a cached copy of one settings file in step with the disk while several programs read and
 * change it. Reads compare the file's identity with the one last seen and load it again only when
 * that differs; writes take a lock file in the folder, reload, change one value and replace the
 * whole file. A file that cannot be read or parsed is renamed out of the way so that defaults can
 * be saved without destroying it. Within a process m_mutex is taken first and the folder lock
 * second, and the cached values and warning flags are touched only under the mutex.
 */
#include "platform/store/SettingsFile.h"

#include "platform/base/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Settings are a few kilobytes; anything far larger is not ours.
constexpr std::size_t MAX_FILE_SIZE = 16 << 20;
constexpr int MAX_DAMAGED_COPIES = 100;

// Modification time alone can be set back by a program, so the change time, inode, device and size
// are compared as well.
SettingsFile::Identity IdentityOf(const struct stat& st)
{
    SettingsFile::Identity id;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    id.mtimeSec = st.st_mtim.tv_sec;
    id.mtimeNsec = st.st_mtim.tv_nsec;
    id.ctimeSec = st.st_ctim.tv_sec;
    id.ctimeNsec = st.st_ctim.tv_nsec;
    return id;
}

// Missing is kept apart from Failed because an absent file is a normal empty store, while a failed
// read leads to moving the file aside.
enum class ReadStatus { Missing, Read, Failed };

// The whole file with the identity of what was read; on Failed, error holds
// an errno value.
ReadStatus ReadWhole(const std::string& path, std::string& text, SettingsFile::Identity& id, int& error)
{
    const FileRead read = ReadWholeFile(path, text, {.maxBytes = MAX_FILE_SIZE});
    if (read.status == FileRead::Status::Missing)
        return ReadStatus::Missing;
    if (!read.Ok()) {
        error = read.error;
        return ReadStatus::Failed;
    }
    // The identity comes from the read itself, not from a second stat of the path, so it cannot
    // belong to a file that replaced this one in between.
    id = IdentityOf(read.info);
    return ReadStatus::Read;
}

// Creates each level in turn: "/a/b" tries "/a", then "/a/b". The search starts at 1 to pass over
// the leading slash, and on the last round substr with npos yields the whole path.
int MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            break;
    }
    // EEXIST is also what mkdir gives for a plain file of that name, so the final path is checked
    // to be a folder.
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// Renames without replacing an existing file.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two errors mean that the call or its flag is not supported; others, EEXIST among
    // them, go back to the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without the flag: a hard link fails on an existing name.
    if (link(from.c_str(), to.c_str()) != 0)
        return errno;
    // Until this unlink the file has both names, so its contents stay reachable throughout.
    unlink(from.c_str());
    return 0;
}

// The advisory lock every writer of one folder takes; released on
// destruction (closing the descriptor drops the flock).
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }

    // Blocks until the lock is free. flock belongs to the opened file, so a second FolderLock on
    // the same folder would wait for the first even within one thread; code already under the lock
    // must not acquire another.
    int Acquire(const std::string& folder)
    {
        const std::string path = folder + "/settings.lock";
        // The lock has a file of its own because settings.txt gets renamed, and a lock would
        // follow the old file instead of the name. O_CLOEXEC keeps a program started meanwhile
        // from inheriting the lock.
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return errno;
        // A signal may interrupt the wait; only that case is tried again.
        while (flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR)
                return errno;
        }
        return 0;
    }

private:
    int m_fd = -1;
};

} // namespace

SettingsFile::SettingsFile(std::string folder, std::string title)
    : m_folder(std::move(folder)), m_title(std::move(title)), m_path(m_folder + "/settings.txt")
{
}

// Only a folder that cannot be made is an error here. A damaged settings file still gives 0 and
// leaves the store on defaults.
int SettingsFile::Open()
{
    const int rc = MakeFolders(m_folder);
    std::lock_guard<std::mutex> guard(m_mutex);
    if (rc != 0) {
        Warn("cannot create the settings folder '" + m_folder + "' (" + std::strerror(rc) +
             "); running on defaults, changes will not be kept");
        // This warning already says that changes are lost, so later failures in Set stay silent.
        m_warnedWrite = true;
        return rc;
    }
    RefreshUnlocked();
    return 0;
}

// Refreshing on every read makes changes by other programs visible; while the file is unchanged
// this costs one stat.
std::optional<SettingsValue> SettingsFile::Get(std::string_view name)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    RefreshUnlocked();
    const int i = FindSettingsValue(m_values, name);
    if (i < 0)
        return std::nullopt;
    return m_values[static_cast<std::size_t>(i)];
}

int SettingsFile::Set(SettingsValue value)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    FolderLock lock;
    int rc = lock.Acquire(m_folder);
    // Reloading under the lock keeps other programs' work: if one has just stored A, storing B
    // here writes both.
    if (rc == 0)
        rc = LoadLocked();
    if (rc != 0) {
        if (!m_warnedWrite)
            Warn("cannot save settings in '" + m_path + "' (" + std::strerror(rc) + ")");
        m_warnedWrite = true;
        return rc;
    }

    // The change is made on a copy, so a failed write leaves the cached values as loaded from
    // disk.
    SettingsValues values = m_values;
    const int i = FindSettingsValue(values, value.name);
    if (i >= 0) {
        SettingsValue& old = values[static_cast<std::size_t>(i)];
        if (old.kind == value.kind && old.number == value.number && old.bytes == value.bytes)
            return 0; // nothing changes on disk
        // An existing entry keeps the name it was first stored under, even if the caller spells it
        // differently.
        value.name = old.name;
        old = std::move(value);
    } else {
        values.push_back(std::move(value));
    }

    rc = WriteLocked(values);
    if (rc != 0) {
        if (!m_warnedWrite)
            Warn("cannot save settings in '" + m_path + "' (" + std::strerror(rc) + ")");
        m_warnedWrite = true;
        return rc;
    }
    m_values = std::move(values);
    struct stat st;
    // Still under the lock, so this is the identity of the file just written and the next Get need
    // not read it back. If stat fails, clearing m_seen forces a reload.
    if (stat(m_path.c_str(), &st) == 0)
        m_seen = IdentityOf(st);
    else
        m_seen.reset();
    return 0;
}

// Expects m_mutex to be held but not the folder lock, which it takes itself when the file turns
// out to be bad.
void SettingsFile::RefreshUnlocked()
{
    struct stat st;
    if (stat(m_path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            m_values.clear();
            m_seen.reset();
            return;
        }
        // Not even its attributes can be read: LoadLocked reports it.
    } else if (m_seen && *m_seen == IdentityOf(st)) {
        return;
    }

    std::string text;
    Identity id;
    int error = 0;
    const ReadStatus status = ReadWhole(m_path, text, id, error);
    if (status == ReadStatus::Missing) {
        m_values.clear();
        m_seen.reset();
        return;
    }
    if (status == ReadStatus::Read) {
        if (auto parsed = ParseSettings(text, nullptr)) {
            m_values = std::move(*parsed);
            m_seen = id;
            return;
        }
    }
    // Damaged or unreadable: look again under the lock (a writer may be
    // replacing it right now) and move it aside if it still is.
    FolderLock lock;
    const int rc = lock.Acquire(m_folder);
    if (rc == 0) {
        // The result can be ignored: on failure LoadLocked has already emptied the values and
        // MoveAside has seen to the warning.
        LoadLocked();
        return;
    }
    m_values.clear();
    // Remembering the bad file's identity stops every later Get from parsing it again until it
    // changes.
    if (status == ReadStatus::Read)
        m_seen = id;
    if (!m_warnedStuck)
        Warn("settings file '" + m_path + "' cannot be read or is damaged, and cannot be locked (" +
             std::strerror(rc) + "); running on defaults");
    m_warnedStuck = true;
}

// Needs both m_mutex and the folder lock. A return of 0 means the path may be written: the file
// was absent, loaded or moved aside. Anything else makes Set stop, so a damaged file still in
// place is not overwritten.
int SettingsFile::LoadLocked()
{
    std::string text;
    Identity id;
    int error = 0;
    std::string reason;
    switch (ReadWhole(m_path, text, id, error)) {
    case ReadStatus::Missing:
        m_values.clear();
        m_seen.reset();
        return 0;
    case ReadStatus::Read:
        if (auto parsed = ParseSettings(text, &reason)) {
            m_values = std::move(*parsed);
            m_seen = id;
            return 0;
        }
        break;
    case ReadStatus::Failed:
        reason = std::strerror(error);
        struct stat st;
        // The failed read gave no identity, so it is fetched here; otherwise an unchanged
        // unreadable file would be tried again on each access.
        if (stat(m_path.c_str(), &st) == 0)
            id = IdentityOf(st);
        break;
    }
    m_values.clear();
    const int rc = MoveAside(reason);
    // After a move nothing is left at the path; if the move failed, the bad file is remembered as
    // seen.
    if (rc == 0)
        m_seen.reset();
    else
        m_seen = id;
    return rc;
}

int SettingsFile::MoveAside(const std::string& reason)
{
    int rc = EEXIST;
    // Tries ".damaged", then ".damaged.2" up to ".damaged.100", so earlier copies are never
    // replaced. An error other than EEXIST ends the loop at once, and with all names taken EEXIST
    // is returned.
    for (int n = 1; n <= MAX_DAMAGED_COPIES && rc == EEXIST; ++n) {
        const std::string target = m_path + ".damaged" + (n > 1 ? "." + std::to_string(n) : std::string());
        rc = RenameNoReplace(m_path, target);
        if (rc == 0) {
            // Syncing the folder makes the rename itself survive a crash.
            SyncFolder(m_folder);
            Warn("settings file '" + m_path + "' is damaged (" + reason +
                 "); starting on defaults, the damaged file is kept as '" + target + "'");
            // The obstacle is gone, so a later failure to move a file is reported again.
            m_warnedStuck = false;
            return 0;
        }
    }
    if (!m_warnedStuck)
        Warn("settings file '" + m_path + "' is damaged (" + reason + ") and cannot be moved aside (" +
             std::strerror(rc) + "); running on defaults, settings will not be saved");
    m_warnedStuck = true;
    return rc;
}

// Writes the complete set of values each time, which is why Set has to reload under the same lock
// first.
int SettingsFile::WriteLocked(const SettingsValues& values)
{
    const std::string text = FormatSettings(values, m_title);
    // Only the lock holder writes, so the shared temporary name is safe.
    return WriteFileDurably(m_path, text, 0600, WriteMode::Replace);
}

void SettingsFile::Warn(const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
}

} // namespace plat
