#pragma once

#include "platform/app/Button.h"
#include "platform/app/Dialog.h"
#include "platform/app/Edit.h"
#include "platform/app/FolderList.h"
#include "platform/app/ListBox.h"
#include "platform/app/Static.h"

#include <filesystem>
#include <string>
#include <vector>

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
    DWORD Flags = 0;
    CString lpstrInitialDir;    // empty: the current folder
    CString lpstrTitle;         // empty: "Open" or "Save As"
};

// The file open and save chooser, made of the standard controls: the folder's
// sub-folders and the files matching the filter in a list, a name field, OK
// and Cancel. A double click (or OK) on a folder opens it; a typed name with
// a wildcard becomes the filter; a typed name without an extension gets the
// default one. Saving over an existing file asks first with
// OFN_OVERWRITEPROMPT; opening wants an existing file with OFN_FILEMUSTEXIST.
// The program's current folder never changes. Names and paths are
// Windows-1251 text; "\" in a typed name separates folders.
class CFileDialog : public CDialog {
public:
    // filter: "Board file (*.gmc)|*.gmc|All files (*.*)|*.*||"; the first pair applies.
    CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);

    int DoModal() override;

    CString GetPathName() const { return m_chosen; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFolderPath() const;

    OPENFILENAME m_ofn;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowFolder(const std::filesystem::path& folder);
    void OnListSelect();
    void OnListDoubleClick();
    // Takes the typed name; true when the dialog may end.
    bool Accept(CString typed);

    bool m_open;
    CString m_defaultExt;
    CString m_fileName;
    CString m_filterName;
    std::string m_patterns;
    CString m_chosen;
    plat::FolderList m_folder;

    CStatic m_folderLabel, m_folderPath, m_nameLabel, m_filterLabel;
    CListBox m_list;
    CEdit m_name;
    CButton m_ok, m_cancel;
};
