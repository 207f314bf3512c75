/*
 * Reads one folder into sorted rows and turns paths into Windows-1251 text and back. Read replaces
 * the folder and its rows together, filtering files through Matches and WildMatch, and Fill then
 * copies the rows to a list box in the same order, so a row number indexes Entries directly. Paths
 * stay in the file system's own form inside the entries; only the shown text is converted.
 */
#include "platform/app/FolderList.h"

#include "platform/app/ListBox.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace plat {

namespace {

// On a mismatch the last '*' takes one more character and matching restarts behind it. For "*.gmc"
// against "a.b.gmc", the try at the first dot fails on 'b', so resume moves on until the second
// dot, where the rest fits.
bool WildMatch(const char* p, const char* s)
{
    // Iterative match with one back-track point for the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*s) {
        if (*p == '*') {
            star = p++;
            resume = s;
        } else if (*p == '?' ||
                   std::tolower(static_cast<unsigned char>(*p)) == std::tolower(static_cast<unsigned char>(*s))) {
            ++p;
            ++s;
        } else if (star) {
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may only be stars, which match nothing.
    while (*p == '*')
        ++p;
    return *p == '\0';
}

bool NameLess(const FolderList::Entry& a, const FolderList::Entry& b)
{
    return a.shown.CompareNoCase(b.shown) < 0;
}

} // namespace

// In "*.gmc; *.txt" the second piece loses its leading space before the match. Empty pieces are
// skipped, so an empty pattern string matches no name.
bool FolderList::Matches(const std::string& name, const std::string& patterns)
{
    std::size_t from = 0;
    while (from <= patterns.size()) {
        std::size_t end = patterns.find(';', from);
        if (end == std::string::npos)
            end = patterns.size();
        std::string one = patterns.substr(from, end - from);
        one.erase(0, one.find_first_not_of(' '));
        if (!one.empty() && WildMatch(one.c_str(), name.c_str()))
            return true;
        from = end + 1;
    }
    return false;
}

// Purely textual, so the path need not exist: "..\maps" below /home/data gives /home/maps. An
// absolute name ignores base.
std::filesystem::path FolderList::Resolve(const std::filesystem::path& base, const CString& typed)
{
    std::string text = Cp1251ToUtf8(typed.Str());
    std::replace(text.begin(), text.end(), '\\', '/');
    std::filesystem::path p(text);
    if (p.is_relative())
        p = base / p;
    return p.lexically_normal();
}

CString FolderList::Shown(const std::filesystem::path& path) { return CString(Utf8ToCp1251(path.string())); }

void FolderList::Read(const std::filesystem::path& folder, const std::string& patterns)
{
    // Must come before m_entries.clear(): folder may refer to the path inside one of those
    // entries, as it does when a chooser opens a selected row.
    m_folder = folder.lexically_normal();
    if (m_folder.filename().empty() && m_folder.has_relative_path())
        m_folder = m_folder.parent_path();      // no trailing separator
    m_entries.clear();
    std::vector<Entry> folders;
    std::vector<Entry> files;
    std::error_code ec;
    // The error-code forms do not throw. A folder that cannot be read ends the loop at once and
    // still gets its "[..]" row, so the user can leave it.
    for (std::filesystem::directory_iterator it(m_folder, std::filesystem::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;                       // hidden files and folders
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            folders.push_back({CString("[" + Utf8ToCp1251(name) + "]"), it->path(), true});
        } else if (Matches(name, patterns)) {
            files.push_back({CString(Utf8ToCp1251(name)), it->path(), false});
        }
    }
    std::sort(folders.begin(), folders.end(), NameLess);
    std::sort(files.begin(), files.end(), NameLess);
    // The root has no relative part, hence no way up.
    if (m_folder.has_relative_path())
        m_entries.push_back({CString("[..]"), m_folder.parent_path(), true});
    m_entries.insert(m_entries.end(), folders.begin(), folders.end());
    m_entries.insert(m_entries.end(), files.begin(), files.end());
}

void FolderList::Fill(CListBox& list) const
{
    list.ResetContent();
    for (const Entry& e : m_entries)
        list.AddString(e.shown);
}

} // namespace plat
