#pragma once

#include "game/BoardSkin.h"
#include "game/PlainSkin.h"
#include "game/SkinFolder.h"
#include "game/VolumeSkin.h"

class CRegistry;

// Loads the three parts of a skin from the modules the user chose. Each role
// is loaded on its own: its module is read, its text read whole and checked
// with the sizes of the pictures it names, every picture decoded, and only
// then does the role's skin change; the module is freed at once.
//
// A module that cannot be read gives way to the default module ("Can't find
// NAME"); so does one whose text is missing or cannot be used. When the
// default module fails as well the role keeps what it had, so a bad choice
// never leaves the board without pictures it could have kept. Every failure
// goes to the reporter, whose message the caller shows.
class SkinLoader {
public:
    SkinLoader(const SkinFolder& folder, SkinFolder::Reporter report);

    // The module the user chose for role, as the settings keep it;
    // DEFAULT_SKIN_MODULE when none is stored.
    static CString ChosenModule(CRegistry& registry, SkinRole role);

    // Each returns true when the role was replaced from a module (the chosen
    // one or the default); on false the skin is unchanged.
    bool LoadBoard(const CString& name, BoardSkin& skin) const;
    bool LoadPlain(const CString& name, PlainSkin& skin) const;
    bool LoadVolume(const CString& name, VolumeSkin& skin) const;

private:
    // The module to load role from, its text read into text; null when
    // neither the chosen module nor the default one serves.
    template <class Text>
    std::unique_ptr<plat::ResourceModule> OpenRole(SkinRole role, const CString& name, Text& text) const;
    // Reads role's text from the module found for it and decodes its pictures into skin.
    template <class Text, class Skin>
    bool LoadRole(SkinRole role, const CString& name, Skin& skin) const;

    const SkinFolder& m_folder;
    SkinFolder::Reporter m_report;
};
