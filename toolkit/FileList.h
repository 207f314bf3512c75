#pragma once

#include "platform/base/CString.h"

#include <memory>
#include <vector>

// One file found by CFileList.
class CFileEntry {
public:
    CFileEntry() = default;
    virtual ~CFileEntry() = default;

    // The full path for opening the file: the real path in the file
    // system's own form, names in their stored case, "/" between levels.
    void GetFullPath(CString& path) const { path = m_path; }

    CString m_folder;        // upper-cased prefix; each sub-folder adds NAME + "//"
    CString m_file;          // upper-cased file name with its extension
    CString m_resourceType;  // empty for scanned entries
    CString m_resourceName;
    CString m_path;          // see GetFullPath
};

// Every file of one type in a folder and all its sub-folders: the matches of
// a folder first, then its sub-folders depth-first, each folder's names in
// name order without regard to case. The walk goes by path and never changes
// the process's current directory; links to folders are not followed (a link
// back into the tree would never end), links to files are listed like files.
class CFileList {
public:
    CFileList() = default;
    virtual ~CFileList() = default;
    CFileList(const CFileList&) = delete;
    CFileList& operator=(const CFileList&) = delete;

    // Adds the matches of type ("JPEG", "TXT", "BMP", "MP3" or "DLL") in the
    // current directory, with an empty prefix.
    void Scan(const char* type);
    // Replaces the list with the matches of type under folder, the prefix
    // being the folder's text as given. "\" in the text separates levels,
    // like "/". A folder that is missing or cannot be read gives an empty list.
    void Rescan(const char* folder, const char* type);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CFileEntry* GetAt(int i) const
    {
        return i >= 0 && i < GetCount() ? m_entries[static_cast<std::size_t>(i)].get() : nullptr;
    }
    const CString& GetType() const { return m_type; }
    const CString& GetPattern() const { return m_pattern; }

    // Debug listing, "folder,file" per entry, to the trace output.
    void Dump() const;

private:
    void SetType(const char* type, bool anyExtension);
    void ScanFolder(const std::string& fsFolder, const CString& prefix, int depth);

    std::vector<std::unique_ptr<CFileEntry>> m_entries;
    CString m_type;
    CString m_pattern;       // "*." followed by the extension
    CString m_extension;
};
