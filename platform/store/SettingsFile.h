#pragma once

#include "platform/store/SettingsText.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace plat {

// One settings file, "settings.txt" in its own folder, shared by every
// process of the user that opens the same folder.
//
// Writers never lose each other's values: every change takes an advisory
// lock (flock on "settings.lock" beside the file), reads the file afresh,
// changes the one value and replaces the whole file atomically (temporary
// file, fsync, rename, fsync of the folder). Readers need no lock, because
// the file is only ever replaced whole; they re-read it when its identity
// (inode, size, times) changes.
//
// A file that cannot be parsed or read is never overwritten: it is renamed
// to "settings.txt.damaged" (or ".damaged.2", ...) under the lock, one
// message says so on stderr, and the values start from nothing, so every
// reader falls back to its defaults.
class SettingsFile {
public:
    // title: the first comment line of the file, saying what it holds.
    SettingsFile(std::string folder, std::string title);
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Creates the folder (parents too, mode 0700) and reads the file.
    // 0 or an errno value.
    int Open();

    std::optional<SettingsValue> Get(std::string_view name);
    // Adds or replaces the value of that name; an existing value keeps the
    // spelling of its name. 0 or an errno value.
    int Set(SettingsValue value);

    const std::string& Path() const { return m_path; }

    // Which file a snapshot of the values came from.
    struct Identity {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = -1;
        long long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const Identity&) const = default;
    };

private:
    void RefreshUnlocked();
    // With the lock held: read the file into m_values, first moving a
    // damaged one aside. 0, or an errno value when a damaged file could not
    // be moved (the values are then empty and the file must not be written).
    int LoadLocked();
    int MoveAside(const std::string& reason);
    int WriteLocked(const SettingsValues& values);
    void Warn(const std::string& text);

    std::string m_folder;
    std::string m_title;
    std::string m_path;
    std::mutex m_mutex;
    SettingsValues m_values;
    std::optional<Identity> m_seen; // the file m_values came from, or the damaged one left in place
    bool m_warnedStuck = false;
    bool m_warnedWrite = false;
};

} // namespace plat
