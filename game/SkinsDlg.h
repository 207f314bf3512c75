#pragma once

#include "game/SkinRole.h"
#include "toolkit/SkinDialog.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CImgView;
class CRegistry;

// The skins dialog: for each role (radio BOARD 2000, 2DPIECES 2001, 3DPIECES
// 2002) the modules of the skin folder that serve it, one of them current,
// with a preview picture of the current one. UP and DOWN step through the
// modules of the checked role, wrapping at both ends. SKINOK stores the
// checked role and the three current modules in the settings and ends with
// IDOK; the caller then loads them. SKINCANCEL stores nothing.
//
// Modules are named as the skin folder lists them, in their own case; a
// stored name matches a module without regard to case. A role without any
// module shows an empty preview, does not step and is not stored.
class CSkinsDlg : public CSkinDialog {
public:
    static constexpr UINT FIRST_ROLE = 2000; // radio ids, in role order

    // folder: the skin folder, relative to the current directory or absolute.
    CSkinsDlg(CPoint* position, CWnd* parent, CRegistry& registry, std::string folder = SKIN_FOLDER);
    ~CSkinsDlg() override;

    BOOL OnButton(const CString& name, UINT id) override;
    void CreateView(const char* rest) override;

    // Fills the module lists of the three roles and makes the stored
    // choices current.
    void ScanSkins();
    // The preview of role's (2000-2002) current module, built when first
    // asked for and kept; the empty preview for a role without modules.
    const CJpegImage* GetPreview(UINT role);

    const std::vector<CString>& GetNames(SkinRole role) const { return m_names[role]; }
    int GetCurrent(SkinRole role) const { return m_current[role]; }
    // The current module of role, empty when the role has none.
    CString GetCurrentName(SkinRole role) const;

    // The background of every preview.
    static constexpr COLORREF PREVIEW_BACKGROUND = RGB(20, 38, 48);

private:
    void BuildPreview(SkinRole role, const plat::ResourceModule* module, CJpegImage& preview) const;
    void ShowPreview(UINT role);

    CRegistry& m_registry;
    std::string m_folder;
    std::array<std::vector<std::unique_ptr<CJpegImage>>, SKIN_ROLE_COUNT> m_previews;
    std::array<std::vector<CString>, SKIN_ROLE_COUNT> m_names;
    std::array<int, SKIN_ROLE_COUNT> m_current{};
    int m_previewWidth = 0;
    int m_previewHeight = 0;
    CJpegImage m_emptyPreview;
    CImgView* m_previewView = nullptr; // deletes itself with its window
    HWND m_previewWindow = nullptr;
};
