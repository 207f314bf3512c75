#pragma once

#include "game/SkinRole.h"
#include "platform/base/CString.h"
#include "platform/base/Rect.h"
#include "platform/res/ResourceModule.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The skin modules of one folder ("skin" below the current directory by
// default) and its sub-folders. A module is named by its path relative to
// the folder, "\" between levels ("skin01.dll", "wood\oak.dll"), as the
// settings store it. Modules are read as data; nothing of them runs.
//
// Names come from the settings, which anyone can edit: a name opens a file
// only when it stays inside the folder (no "..", no absolute path, no drive),
// and each level matches a file or folder of that name without regard to
// letter case, as the systems the names were chosen on match them.
class SkinFolder {
public:
    struct Module {
        CString name;
        std::array<bool, SKIN_ROLE_COUNT> roles{}; // holds the role's text
    };

    // What went wrong when a module was opened for a role; the caller shows
    // the message (see OpenOrDefault).
    enum Failure {
        MODULE_MISSING,  // "Can't find NAME"; the default module is tried next
        DEFAULT_MISSING, // "Can't load skin01.dll"; the role has no module
        TEXT_MISSING,    // the module lacks the role's text
        TEXT_UNUSABLE,   // the role's text cannot be read or used; the message says why
    };
    using Reporter = std::function<void(Failure failure, const CString& message)>;

    explicit SkinFolder(std::string folder = SKIN_FOLDER);

    // Lists every module file of the folder and its sub-folders in the
    // folder scanner's order, noting the roles each serves. Files that are
    // no resource module are left out; a missing folder gives no modules.
    void Scan();
    const std::vector<Module>& Modules() const { return m_modules; }
    // The names of the scanned modules that serve role, in scan order.
    std::vector<CString> ModulesFor(SkinRole role) const;

    // The module of that name, null when it cannot be read.
    std::unique_ptr<plat::ResourceModule> Open(const CString& name) const;
    // The file-system path of the module file a name stands for, absent for
    // a name that leaves the folder or matches no file.
    std::optional<std::string> Resolve(const CString& name) const;
    // The module of that name; when it cannot be read, reports
    // MODULE_MISSING and opens the default module instead, and when that
    // fails too reports DEFAULT_MISSING and returns null. opened, when
    // given, receives the name of the module returned.
    std::unique_ptr<plat::ResourceModule> OpenOrDefault(const CString& name, const Reporter& report,
                                                        CString* opened = nullptr) const;

    // The role's text in module, absent when the module lacks it.
    static std::optional<plat::ResourceBytes> FindText(const plat::ResourceModule& module, SkinRole role);
    // The size of the picture name in module, read from its header alone;
    // absent when the module lacks it or it is no readable picture.
    static std::optional<CSize> PictureSize(const plat::ResourceModule& module, const std::string& name);

    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder; // file-system form
    std::vector<Module> m_modules;
};
