#pragma once

#include "platform/base/CString.h"
#include "toolkit/SkinDialog.h"

#include <vector>

// The list of servers the user keeps: ADD, REN and DEL edit it in place,
// USE saves it and, with an entry selected, ends with that entry. The list
// lives in the settings ("numservers", "server0", "server1" ...).
class CServerListDlg : public CSkinDialog {
public:
    CServerListDlg(CPoint* position, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;
    // Enter commits an open edit and keeps the dialog open.
    BOOL OnDlgOk() override;

    // The settings' list, in order.
    static std::vector<CString> LoadServers();
    // The list box's rows become the settings' list.
    void SaveServers();

    std::vector<CString> m_servers;
    CString m_strSelected;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    CSkinListBox* List() const;
};
