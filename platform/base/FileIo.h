#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// Whole files: read under a bound on their size, written so that a crash at
// any moment leaves either the old file or the new one.
namespace plat {

// What a file longer than the bound gives.
enum class Overflow {
    Fail,     // nothing: status Failed, error EFBIG
    Truncate, // its first maxBytes, with truncated set
};

struct ReadOptions {
    std::size_t maxBytes = 0;
    Overflow overflow = Overflow::Fail;
    bool followLinks = true; // false: a symbolic link is not read (ELOOP)
};

struct FileRead {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Failed;
    int error = 0;          // errno of a failure; EISDIR: not a plain file
    bool truncated = false; // Overflow::Truncate: the file was longer than the bound
    struct stat info {};    // the file that was read (status Read)

    bool Ok() const { return status == Status::Read; }
};

// Reads a plain file whole into bytes (emptied first). The bytes are read
// straight into the container, sized from the file, so that nothing of them
// is left in buffers of our own: a caller may wipe what it read.
FileRead ReadWholeFile(const std::string& path, std::string& bytes, const ReadOptions& options);
FileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, const ReadOptions& options);

enum class WriteMode {
    // path becomes the new file or stays the old one: "<path>.tmp" is
    // written, flushed and renamed over it. Writers of one path take turns
    // (they share the temporary name, which a crash may leave behind to be
    // reused).
    Replace,
    // path is made only where it does not exist: a file of a name of its own
    // is written, flushed and linked to path; an existing path stands and
    // the call answers EEXIST.
    CreateOnly,
};

// Writes bytes as the file path with the given mode, set before any byte is
// written; after the rename or link the folder is flushed too, so that the
// name survives a crash. Returns 0, or an errno value with no file changed.
int WriteFileDurably(const std::string& path, std::string_view bytes, mode_t mode, WriteMode how);

// Flushes a folder itself, so that a rename or link in it survives a crash.
void SyncFolder(const std::string& folder);

} // namespace plat
