#pragma once

#include "server/window/SkinDialog.h"

class CServerView;

// The server's only window, built from the layout "serv": a face dragged by
// its top strip, the buttons SERVIP, HISTORY, MIN and EXIT, and the log view
// that owns the game server.
class CServerDlg : public srv::CSkinDialog {
public:
    CServerDlg(CPoint* position, CWnd* parent);

    BOOL OnButton(const CString& name, UINT id) override;
    void CreateView(const char* rest) override;
    BOOL OnInitDialog() override;

    // Null until the layout's view line has made it, and again once its
    // window has gone (the view deletes itself then).
    CServerView* GetServerView() const;

    // A line for the log once it is there (what the start-up has to say).
    void SetStartNote(const CString& line) { m_startNote = line; }
    // The port the game server listens on (1301 unless set before DoModal).
    void SetPort(UINT port) { m_port = port; }
    // Whether the rating file could not be written when the window ended.
    bool SaveFailed() const { return m_saveFailed; }

private:
    CServerView* m_pView = nullptr;
    HWND m_hView = nullptr;
    CString m_startNote;
    bool m_saveFailed = false;
    UINT m_port = 1301;
};
