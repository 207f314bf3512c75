/*
 * Replaces one role's skin from a named module, falling back to the default module when the first
 * is no use. The three public loaders differ only in role and types and share LoadRole. OpenRole
 * finds a module whose text reads and whose pictures check out, and LoadRole then decodes from
 * that same module into a temporary skin.
 */
#include "game/SkinLoader.h"

#include "platform/store/Registry.h"

#include <utility>

// The folder is held by reference and must outlive the loader; the reporter is kept as its own
// copy.
SkinLoader::SkinLoader(const SkinFolder& folder, SkinFolder::Reporter report)
    : m_folder(folder), m_report(std::move(report))
{
}

CString SkinLoader::ChosenModule(CRegistry& registry, SkinRole role)
{
    CString name;
    registry.GetString(SKIN_ROLES[static_cast<std::size_t>(role)].registryValue, &name, DEFAULT_SKIN_MODULE);
    return name;
}

template <class Text>
std::unique_ptr<plat::ResourceModule> SkinLoader::OpenRole(SkinRole role, const CString& name, Text& text) const
{
    auto report = [this](SkinFolder::Failure failure, const CString& message) {
        if (m_report)
            m_report(failure, message);
    };
    CString opened;
    std::unique_ptr<plat::ResourceModule> module = m_folder.OpenOrDefault(name, m_report, &opened);
    const char* textName = SKIN_ROLES[static_cast<std::size_t>(role)].textName;
    // Runs at most twice. If "wood\oak.dll" lacks the text, that is reported and the default is
    // tried; if the default fails too, the loop ends. When OpenOrDefault has already fallen back,
    // opened names the default and one pass is enough.
    while (module) {
        std::string error;
        const auto bytes = SkinFolder::FindText(*module, role);
        if (bytes && Text::Read(*bytes, text, error) && text.CheckPictures(*module, error))
            return module;
        if (!bytes)
            report(SkinFolder::TEXT_MISSING, opened + ": no skin text " + textName);
        else
            report(SkinFolder::TEXT_UNUSABLE, opened + ": " + error.c_str());
        if (opened == DEFAULT_SKIN_MODULE)
            break;
        opened = DEFAULT_SKIN_MODULE;
        // Open reports nothing itself, so a missing default is reported here.
        module = m_folder.Open(opened);
        if (!module)
            report(SkinFolder::DEFAULT_MISSING, CString("Can't load ") + DEFAULT_SKIN_MODULE);
    }
    return nullptr;
}

template <class Text, class Skin>
bool SkinLoader::LoadRole(SkinRole role, const CString& name, Skin& skin) const
{
    Text text;
    auto module = OpenRole(role, name, text);
    if (!module)
        return false;
    // Decoded aside, so that the skin changes in one step.
    Skin loaded;
    loaded.Load(text, *module);
    // Reached only after Load returns, so an exception while decoding leaves the caller's skin as
    // it was.
    skin = std::move(loaded);
    return true;
}

bool SkinLoader::LoadBoard(const CString& name, BoardSkin& skin) const
{
    // Only the text type is spelled out; the skin type is deduced from the argument.
    return LoadRole<BoardSkinText>(SKIN_BOARD, name, skin);
}

bool SkinLoader::LoadPlain(const CString& name, PlainSkin& skin) const
{
    return LoadRole<PlainSkinText>(SKIN_PLAIN, name, skin);
}

bool SkinLoader::LoadVolume(const CString& name, VolumeSkin& skin) const
{
    return LoadRole<VolumeSkinText>(SKIN_VOLUME, name, skin);
}
