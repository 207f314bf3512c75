#pragma once

#include "platform/app/Button.h"
#include "platform/app/Dialog.h"
#include "platform/app/FolderList.h"
#include "platform/app/ListBox.h"
#include "platform/app/Static.h"

#include <filesystem>

// The folder chooser, made of the standard controls: the title, the folder
// being looked at, its sub-folders in a list (a double click, or Return,
// opens one; "[..]" goes up) and OK / Cancel. OK chooses the sub-folder
// selected in the list, else the folder being looked at. The start folder is
// taken as it is given (relative to the current folder, "\" as a separator);
// when it does not exist, the current folder. The current folder never changes.
class CFolderDialog : public CDialog {
public:
    CFolderDialog(const char* title, const char* startFolder, CWnd* parent = nullptr);

    int DoModal() override;
    // The chosen folder, absolute, without a trailing separator (Windows-1251).
    CString GetFolderPath() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowFolder(const std::filesystem::path& folder);
    int SelectedFolder() const;    // index of the selected entry, -1 when none

    CString m_title;
    CString m_start;
    CString m_chosen;
    plat::FolderList m_folder;
    CStatic m_titleLabel, m_folderPath;
    CListBox m_list;
    CButton m_ok, m_cancel;
};
