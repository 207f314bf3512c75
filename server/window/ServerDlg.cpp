#include "server/window/ServerDlg.h"

#include "platform/ui/Wnd.h"
#include "server/window/ServerView.h"

CServerDlg::CServerDlg(CPoint* position, CWnd* parent) : srv::CSkinDialog("serv", position, parent) {}

BOOL CServerDlg::OnInitDialog()
{
    // The application's main window: minimising it minimises the program,
    // a close request from outside reaches it, and the desktop shows the
    // program under its name.
    SetWindowText("server");
    ::SetMainWindow(this);
    return srv::CSkinDialog::OnInitDialog();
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
    if (!view->Create(rest, this, &m_face, ".", m_port)) {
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
    view->ReportSaveFailureTo(&m_saveFailed);
    if (!m_startNote.IsEmpty())
        view->AddLine(m_startNote);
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
        if (view && !view->OnExit())
            m_saveFailed = true;
        EndDialog(IDOK);
        return TRUE;
    }
    return CSkinDialog::OnButton(name, id);
}
