#pragma once

#include "game/NetDialog.h"

// The login dialog, where network play begins: the player's name and the
// server's address (typed, or taken from the server list). CONNECT (or
// Enter) makes the connection, registers a new account first when no
// password is saved for the name, sends the log-in and waits; the server's
// player list ends the dialog with IDOK, and the document takes over the
// connection. A refused log-in keeps the dialog open; after a wrong
// password the user registers again and the log-in goes out on the same
// connection, under the name then given. NET_CANCEL and Escape close the
// connection.
class CNetIpDlg : public CNetDialog {
public:
    CNetIpDlg(CNetSocket** socketAddress, std::vector<CString>* players, CPoint* position, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;
    BOOL OnDlgOk() override;
    BOOL OnDlgCancel() override;
    void OnNetMessage(CMessage* msg) override;

    void OnConnect();
    // The registration dialog for name; TRUE and its name and password on OK.
    BOOL AskRegistration(CString& name, CString& password);
    // Saves the password for name and sends the log-in.
    void SendLogin(const CString& name, const CString& password);

    CString m_strServer;
    CString m_strName;

    // The game server's port: the standard one, or a test server's.
    static UINT s_nServerPort;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    // Refuses a name that holds "=", which the server's files cannot keep.
    BOOL CheckName(const CString& name);
};

// The texts of the login.
constexpr const char* NETIP_DEFAULT_SERVER = "127.0.0.1";
constexpr const char* NETIP_DEFAULT_NAME = "Enter Youre Name";
