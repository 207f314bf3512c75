/*
 * Finds skin modules and opens them by name. Scan loads each file briefly to record its roles, and
 * ModulesFor answers from that record, so it gives nothing until Scan has run. Opening does not
 * use the record: it goes to the file each time.
 */
#include "game/SkinFolder.h"

#include "platform/base/CodePage.h"
#include "toolkit/FileList.h"

#include <algorithm>

SkinFolder::SkinFolder(std::string folder) : m_folder(std::move(folder))
{
    std::replace(m_folder.begin(), m_folder.end(), '\\', '/');
    // "skin\" becomes "skin", so adding "/" later gives a single separator; the size test keeps a
    // lone "/" intact.
    while (m_folder.size() > 1 && m_folder.back() == '/')
        m_folder.pop_back();
}

void SkinFolder::Scan()
{
    // A repeated scan replaces the old list instead of adding to it.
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
        // In folder "skin", "skin/wood/oak.dll" is cut to "wood/oak.dll" and then stored as
        // "wood\oak.dll".
        if (relative.compare(0, prefix.size(), prefix) == 0)
            relative.erase(0, prefix.size());
        std::replace(relative.begin(), relative.end(), '/', '\\');
        Module entry;
        entry.name = CString(Utf8ToCp1251(relative));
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

std::unique_ptr<plat::ResourceModule> SkinFolder::Open(const CString& name) const
{
    // Without this an empty name would ask for the folder path itself.
    if (name.IsEmpty())
        return nullptr;
    return plat::ResourceModule::Load(m_folder + "/" + Cp1251ToUtf8(name.Str()));
}

std::unique_ptr<plat::ResourceModule> SkinFolder::OpenOrDefault(const CString& name, const Reporter& report,
                                                                CString* opened) const
{
    if (auto module = Open(name)) {
        if (opened)
            *opened = name;
        return module;
    }
    // An empty std::function throws when called, so the reporter is optional only because of this
    // test.
    if (report)
        report(MODULE_MISSING, CString("Can't find ") + name);
    // If name already was the default module, it is tried again and both failures are reported.
    if (auto module = Open(DEFAULT_SKIN_MODULE)) {
        if (opened)
            *opened = DEFAULT_SKIN_MODULE;
        return module;
    }
    if (report)
        report(DEFAULT_MISSING, CString("Can't load ") + DEFAULT_SKIN_MODULE);
    // opened is left untouched here, so the caller must test the result first.
    return nullptr;
}

std::optional<plat::ResourceBytes> SkinFolder::FindText(const plat::ResourceModule& module, SkinRole role)
{
    // The role indexes the table unchecked, so it must be below SKIN_ROLE_COUNT.
    return module.Find("TXT", SKIN_ROLES[static_cast<std::size_t>(role)].textName);
}
