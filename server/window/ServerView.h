#pragma once

#include "server/GameServer.h"
#include "server/ServerLog.h"
#include "server/window/DrawScrollView.h"

#include <memory>
#include <string>

// The log panel of the server's window and the owner of the game server:
// shows the line the server writes for every message it handles and carries
// out the window's SERVIP, HISTORY and EXIT buttons.
class CServerView : public CDrawScrollView, public CServerLog {
public:
    CServerView();
    ~CServerView() override;

    // Makes the log window from a layout line (as CreateFromLine), then the
    // game server with this view as its log. folder holds "rating" and
    // "info.txt"; the server listens on port of every interface, or of
    // bindAddress when one is given.
    BOOL Create(const char* line, CWnd* dialog, srv::CJpegImage* face, const std::string& folder = ".",
                UINT port = CGameServer::DEFAULT_PORT, const char* bindAddress = nullptr);
    using CDrawScrollView::Create;

    void AddLine(const CString& line) override { CDrawScrollView::AddLine(line); }
    void Redraw() override { RedrawNow(); }

    // Logs this machine's addresses, then pings every logged-in client.
    void OnServIp();
    // Replaces the log by the connections and the rating table.
    void OnHistory();
    // Saves the rating file before the window ends; false when the write failed.
    bool OnExit();

    // Set when a save on the window's end fails (the view is gone by then).
    void ReportSaveFailureTo(bool* failed) { m_pSaveFailed = failed; }

    CGameServer* GetServer() const { return m_pServer.get(); }
    const CString& GetAddresses() const { return m_strAddresses; }

protected:
    void OnDestroy() override;

private:
    // Hashes what is left in clear, writes "rating" and waits for it, once.
    bool SaveOnce();

    std::unique_ptr<CGameServer> m_pServer;
    CString m_strAddresses;
    bool m_bSaved = false;
    bool* m_pSaveFailed = nullptr;
};
