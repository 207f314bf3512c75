/*
 * Maps module names from the settings to files below one folder and opens them as resource
 * modules. Scan walks the folder and records which roles each module has a text for, and
 * ModulesFor filters that record. Opening does not depend on a scan: Open passes the name through
 * Resolve, which checks it and matches it against the disk level by level, and OpenOrDefault adds
 * the fallback and the reports. Names use Windows-1251 and backslashes, while m_folder uses UTF-8
 * and forward slashes, so both directions convert.
 */
#include "game/SkinFolder.h"

#include "platform/base/CharCase.h"
#include "platform/base/CodePage.h"
#include "platform/gfx/JpegDecoder.h"
#include "toolkit/FileList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return plat::ToUpper1251(static_cast<unsigned char>(x)) ==
                      plat::ToUpper1251(static_cast<unsigned char>(y));
           });
}

// The entry of folder named level (Windows-1251): the entry of exactly that
// name, else the first one, in name order, that differs only in case.
std::optional<fs::path> FindLevel(const fs::path& folder, const std::string& level)
{
    std::error_code ec;
    const fs::path exact = folder / Cp1251ToUtf8(level);
    // The exact name wins, so where two names differ only in case each can still be reached by its
    // own spelling.
    if (fs::exists(exact, ec))
        return exact;
    std::vector<fs::path> matches;
    // A read error ends the search, and the matches found so far still count.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SameIgnoringCase(Utf8ToCp1251(it->path().filename().string()), level))
            matches.push_back(it->path());
    if (matches.empty())
        return std::nullopt;
    // Directory order is unspecified; taking the smallest path makes the choice repeatable.
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

SkinFolder::SkinFolder(std::string folder) : m_folder(std::move(folder))
{
    std::replace(m_folder.begin(), m_folder.end(), '\\', '/');
    // The size test keeps a lone "/" as the root folder.
    while (m_folder.size() > 1 && m_folder.back() == '/')
        m_folder.pop_back();
}

void SkinFolder::Scan()
{
    m_modules.clear();
    CFileList files;
    files.Rescan(Utf8ToCp1251(m_folder).c_str(), "DLL");
    const std::string prefix = m_folder + "/";
    for (int i = 0; i < files.GetCount(); ++i) {
        CString path;
        files.GetAt(i)->GetFullPath(path);
        auto module = plat::ResourceModule::Load(path.Str());
        if (!module)
            continue;
        std::string relative = path.Str();
        // For the folder "skin", "skin/wood/oak.dll" loses its first five characters and is stored
        // as "wood\oak.dll".
        if (relative.compare(0, prefix.size(), prefix) == 0)
            relative.erase(0, prefix.size());
        std::replace(relative.begin(), relative.end(), '/', '\\');
        Module entry;
        entry.name = CString(Utf8ToCp1251(relative));
        // Only the presence of the text is noted here. Whether it can be used is found out when
        // the role is loaded, and the module itself is freed at the end of each pass.
        for (int role = 0; role < SKIN_ROLE_COUNT; ++role)
            entry.roles[static_cast<std::size_t>(role)] = FindText(*module, static_cast<SkinRole>(role)).has_value();
        m_modules.push_back(std::move(entry));
    }
}

std::vector<CString> SkinFolder::ModulesFor(SkinRole role) const
{
    std::vector<CString> names;
    for (const Module& module : m_modules)
        if (module.roles[static_cast<std::size_t>(role)])
            names.push_back(module.name);
    return names;
}

std::optional<std::string> SkinFolder::Resolve(const CString& name) const
{
    std::string text = name.Str();
    std::replace(text.begin(), text.end(), '\\', '/');
    // An absolute path or one on a drive ("C:\skins\x.dll", "C:x.dll").
    if (text.empty() || text.front() == '/' || (text.size() >= 2 && text[1] == ':'))
        return std::nullopt;
    std::vector<std::string> levels;
    for (std::size_t start = 0;;) {
        const std::size_t slash = text.find('/', start);
        // "wood/oak.dll" splits into "wood" and "oak.dll". A doubled or trailing slash produces an
        // empty level, which is refused below.
        levels.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    fs::path path(m_folder);
    for (const std::string& level : levels) {
        // Checked before the level is joined to the path, since "." and ".." exist in the file
        // system and would otherwise be found.
        if (level.empty() || level == "." || level == "..")
            return std::nullopt;
        const auto found = FindLevel(path, level);
        if (!found)
            return std::nullopt;
        // Continues with the spelling found on disk, which may differ in case from the name.
        path = *found;
    }
    std::error_code ec;
    // A name may match at every level and still end at a folder.
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    return path.string();
}

std::unique_ptr<plat::ResourceModule> SkinFolder::Open(const CString& name) const
{
    const auto path = Resolve(name);
    if (!path)
        return nullptr;
    return plat::ResourceModule::Load(*path);
}

std::unique_ptr<plat::ResourceModule> SkinFolder::OpenOrDefault(const CString& name, const Reporter& report,
                                                                CString* opened) const
{
    if (auto module = Open(name)) {
        if (opened)
            *opened = name;
        return module;
    }
    // Calling an empty std::function throws, hence the test.
    if (report)
        report(MODULE_MISSING, CString("Can't find ") + name);
    // When name is itself the default module, it is tried a second time and both failures are
    // reported.
    if (auto module = Open(DEFAULT_SKIN_MODULE)) {
        if (opened)
            *opened = DEFAULT_SKIN_MODULE;
        return module;
    }
    if (report)
        report(DEFAULT_MISSING, CString("Can't load ") + DEFAULT_SKIN_MODULE);
    return nullptr;
}

std::optional<plat::ResourceBytes> SkinFolder::FindText(const plat::ResourceModule& module, SkinRole role)
{
    return module.Find("TXT", SKIN_ROLES[static_cast<std::size_t>(role)].textName);
}

std::optional<CSize> SkinFolder::PictureSize(const plat::ResourceModule& module, const std::string& name)
{
    const auto bytes = module.Find("jpeg", name);
    plat::JpegInfo info;
    if (!bytes || !plat::ReadJpegInfo(bytes->data(), bytes->size(), info))
        return std::nullopt;
    return CSize(info.width, info.height);
}
