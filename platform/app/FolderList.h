#pragma once

#include "platform/base/CString.h"

#include <filesystem>
#include <string>
#include <vector>

class CListBox;

namespace plat {

// The folder navigation shared by the file and folder choosers: the rows of
// one folder (".." unless at the root, then sub-folders, then the files that
// match one of the patterns), names shown in Windows-1251.
class FolderList {
public:
    struct Entry {
        CString shown;                  // as listed ("[name]" for folders)
        std::filesystem::path path;
        bool folder = false;
    };

    // patterns: "*.gmc;*.txt" style, ASCII case ignored; empty lists no files.
    void Read(const std::filesystem::path& folder, const std::string& patterns);
    void Fill(CListBox& list) const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    const std::filesystem::path& Folder() const { return m_folder; }

    // True when name matches one of the ';'-separated wildcard patterns (* and ?).
    static bool Matches(const std::string& name, const std::string& patterns);
    // A typed Windows-1251 name as a path: "\" taken as a folder separator,
    // relative names below base.
    static std::filesystem::path Resolve(const std::filesystem::path& base, const CString& typed);
    // The path as Windows-1251 text.
    static CString Shown(const std::filesystem::path& path);

private:
    std::filesystem::path m_folder;
    std::vector<Entry> m_entries;
};

} // namespace plat
