#include "server/window/ServerDlg.h"

#include "server/window/ServerView.h"

CServerDlg::CServerDlg(CPoint* position, CWnd* parent) : CSkinDialog("SERV", position, parent, FALSE, 0)
{
}

CServerView* CServerDlg::GetServerView() const
{
    // The handle tells whether the view is still there, without touching an
    // object that may be gone.
    return m_hView && CWnd::FromHandle(m_hView) == m_pView ? m_pView : nullptr;
}

void CServerDlg::CreateView(const char* rest)
{
    auto* view = new CServerView;
    if (!view->Create(rest, this, &m_face)) {
        // Without a window nothing deletes the view but us; with one it goes
        // with its window.
        if (view->m_hWnd)
            view->DestroyWindow();
        else
            delete view;
        return;
    }
    m_pView = view;
    m_hView = view->m_hWnd;
}

BOOL CServerDlg::OnButton(const CString& name, UINT id)
{
    CServerView* view = GetServerView();
    if (name == "SERVIP") {
        if (view)
            view->OnServIp();
        return TRUE;
    }
    if (name == "HISTORY") {
        if (view)
            view->OnHistory();
        return TRUE;
    }
    if (name == "MIN") {
        ShowWindow(SW_MINIMIZE);
        return TRUE;
    }
    if (name == "EXIT") {
        if (view)
            view->OnExit();
        EndDialog(IDOK);
        return TRUE;
    }
    return CSkinDialog::OnButton(name, id);
}
