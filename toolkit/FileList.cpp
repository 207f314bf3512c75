#include "toolkit/FileList.h"

#include "platform/base/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Folder trees deeper than this are cut off (a bound against pathological trees;
// links are not followed, so a real tree never reaches it).
constexpr int kMaxDepth = 64;

bool SameNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// "*.EXT" as the file system dialog matches it: without regard to case; an
// empty extension matches names with no extension.
bool MatchesExtension(const std::string& name, const std::string& extension)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return extension.empty();
    return SameNoCase(name.substr(dot + 1), extension);
}

CString Upper(const std::string& fsName)
{
    CString s(Utf8ToCp1251(fsName));
    s.MakeUpper();
    return s;
}

} // namespace

void CFileList::SetType(const char* type, bool anyExtension)
{
    m_type = type ? type : "";
    if (m_type == "JPEG")
        m_extension = "JPG";
    else if (anyExtension || m_type == "TXT" || m_type == "BMP" || m_type == "MP3" || m_type == "DLL")
        m_extension = m_type;
    else
        m_extension.Empty();
    m_pattern = CString("*.") + m_extension;
}

void CFileList::Scan(const char* type)
{
    SetType(type, false);
    ScanFolder(".", CString(), 0);
}

void CFileList::Rescan(const char* folder, const char* type)
{
    m_entries.clear();
    SetType(type, true);
    CString text(folder ? folder : "");
    std::string fsFolder = Cp1251ToUtf8(text.Str());
    std::replace(fsFolder.begin(), fsFolder.end(), '\\', '/');
    if (fsFolder.empty())
        fsFolder.assign(1, '.');
    std::error_code ec;
    if (!fs::is_directory(fsFolder, ec))
        return;
    text.MakeUpper();
    ScanFolder(fsFolder, text, 0);
}

void CFileList::ScanFolder(const std::string& fsFolder, const CString& prefix, int depth)
{
    struct Found {
        std::string name;
        CString upper;
        bool folder;
    };
    std::vector<Found> found;
    std::error_code ec;
    for (fs::directory_iterator it(fsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        const bool link = it->is_symlink(kindError);
        const bool folder = !link && it->is_directory(kindError);
        const bool file = it->is_regular_file(kindError); // follows links to files
        if (folder || file) {
            std::string name = it->path().filename().string();
            CString upper = Upper(name);
            found.push_back({std::move(name), std::move(upper), folder});
        }
    }
    // Names in order without regard to the case of ASCII and Cyrillic letters;
    // names that differ only in case keep their byte order.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.upper.Str() != b.upper.Str() ? a.upper.Str() < b.upper.Str() : a.name < b.name;
    });

    std::string base = fsFolder;
    if (base == ".")
        base.clear();
    else if (base.back() != '/')
        base += '/';

    for (const Found& f : found)
        if (!f.folder && MatchesExtension(f.name, m_extension.Str())) {
            auto entry = std::make_unique<CFileEntry>();
            entry->m_folder = prefix;
            entry->m_file = f.upper;
            entry->m_path = base + f.name;
            m_entries.push_back(std::move(entry));
        }
    if (depth >= kMaxDepth)
        return;
    for (const Found& f : found)
        if (f.folder)
            ScanFolder(base + f.name, prefix + f.upper + "//", depth + 1);
}

void CFileList::Dump() const
{
    // The trace output of this program discards its text.
}
