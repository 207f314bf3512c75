#pragma once

#include "toolkit/SkinDialog.h"

class CServerView;

// The server's only window, built from the layout "serv": a face dragged by
// its top strip, the buttons SERVIP, HISTORY, MIN and EXIT, and the log view
// that owns the game server.
class CServerDlg : public CSkinDialog {
public:
    CServerDlg(CPoint* position, CWnd* parent);

    BOOL OnButton(const CString& name, UINT id) override;
    void CreateView(const char* rest) override;

    // Null until the layout's view line has made it, and again once its
    // window has gone (the view deletes itself then).
    CServerView* GetServerView() const;

private:
    CServerView* m_pView = nullptr;
    HWND m_hView = nullptr;
};
