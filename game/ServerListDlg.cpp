/*
 * Edits the saved server list directly in a list box and copies it back to the settings on
 * request. OnInitDialog loads the settings into m_servers and fills the box; from then on the
 * box's rows are the working copy, and m_servers lags behind until SaveServers rebuilds it.
 * Changes are therefore lost unless USE is pressed.
 */
#include "game/ServerListDlg.h"

#include "game/ChessApp.h"
#include "toolkit/SkinListBox.h"

namespace {

constexpr UINT ID_ADD = 2000;
constexpr UINT ID_DEL = 2001;
constexpr UINT ID_REN = 2002;
constexpr UINT ID_USE = 2003;
constexpr UINT KEY_CANCEL = 3;

CString EntryName(int index)
{
    CString name;
    name.Format("server%i", index);
    return name;
}

} // namespace

CServerListDlg::CServerListDlg(CPoint* position, CWnd* parent)
    : CSkinDialog("servlist", position, parent, FALSE, 1)
{
}

std::vector<CString> CServerListDlg::LoadServers()
{
    CRegistry& registry = GetAppRegistry();
    int count = 0;
    registry.GetInt("numservers", &count, 0);
    std::vector<CString> servers;
    // A zero or negative count gives an empty list. A missing entry becomes an empty string, so
    // later entries keep their positions.
    for (int i = 0; i < count; ++i) {
        CString entry;
        registry.GetString(EntryName(i), &entry, "");
        servers.push_back(entry);
    }
    return servers;
}

void CServerListDlg::SaveServers()
{
    CSkinListBox* list = List();
    if (!list)
        return;
    m_servers.clear();
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        m_servers.push_back(text);
    }
    CRegistry& registry = GetAppRegistry();
    // The count decides what is read back: after shrinking from five servers to three, server3 and
    // server4 are not rewritten, and LoadServers stops at server2.
    registry.SetInt("numservers", static_cast<DWORD>(m_servers.size()));
    for (std::size_t i = 0; i < m_servers.size(); ++i)
        registry.SetString(EntryName(static_cast<int>(i)), m_servers[i]);
}

CSkinListBox* CServerListDlg::List() const
{
    return GetListBoxes().empty() ? nullptr : GetListBoxes().front().get();
}

BOOL CServerListDlg::OnInitDialog()
{
    m_servers = LoadServers();
    CSkinDialog::OnInitDialog();
    FillListBox(0, m_servers);
    return TRUE;
}

BOOL CServerListDlg::OnButton(const CString&, UINT id)
{
    CSkinListBox* list = List();
    // An open edit is closed before anything else, so the selection and row texts used below are
    // settled.
    if (list)
        list->EndEdit(TRUE);
    if (id != ID_ADD && id != ID_DEL && id != ID_REN && id != ID_USE)
        return FALSE;
    if (!list)
        return TRUE;
    const int selected = list->GetCurSel();
    switch (id) {
    case ID_ADD:
        // BeginEdit takes no row number, so the new blank row has to be selected first.
        list->SetCurSel(list->AddString(""));
        list->UpdateScrollRange();
        list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        list->BeginEdit();
        break;
    case ID_DEL:
        if (selected >= 0) {
            list->DeleteString(static_cast<UINT>(selected));
            list->UpdateScrollRange();
            list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        break;
    case ID_REN:
        if (selected >= 0)
            list->BeginEdit();
        break;
    case ID_USE:
        SaveServers();
        // Without a selection the list is still saved, but the dialog stays open.
        if (selected >= 0) {
            list->GetText(selected, m_strSelected);
            EndDialog(IDOK);
        }
        break;
    }
    return TRUE;
}

BOOL CServerListDlg::OnDlgOk()
{
    if (CSkinListBox* list = List())
        list->EndEdit(FALSE);
    return TRUE;
}

void CServerListDlg::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // These two keys stop here and do not reach the base class's handler.
    if (key == VK_RETURN || key == KEY_CANCEL)
        return;
    CSkinDialog::OnKeyDown(key, repeat, flags);
}
