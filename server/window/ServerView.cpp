#include "server/window/ServerView.h"

#include "platform/loop/EventLoop.h"

#include <vector>

CServerView::CServerView() = default;

CServerView::~CServerView()
{
    m_pServer.reset();
}

BOOL CServerView::Create(const char* line, CWnd* dialog, srv::CJpegImage* face, const std::string& folder, UINT port,
                         const char* bindAddress)
{
    const BOOL created = CreateFromLine(line, dialog, face);
    if (!created)
        return created;
    m_pServer = std::make_unique<CGameServer>(this, EventLoop::ForThisThread(), folder, port, bindAddress);
    return created;
}

void CServerView::OnServIp()
{
    if (!m_pServer)
        return;
    m_pServer->GetLocalAddresses(m_strAddresses);
    AddLine(m_strAddresses);
    m_pServer->PingAll();
}

void CServerView::OnHistory()
{
    if (!m_pServer)
        return;
    std::vector<CString> connections;
    std::vector<CString> rating;
    m_pServer->ListConnections(connections);
    m_pServer->ListRating(rating);
    m_lines.clear();
    m_lines.emplace_back("***players***");
    for (const CString& l : connections)
        m_lines.push_back(Shown(l));
    m_lines.emplace_back("***rating***");
    for (const CString& l : rating)
        m_lines.push_back(Shown(l));
    // After a long log the kept position would lie past the new lines.
    ScrollToEnd();
    RedrawNow();
}

bool CServerView::OnExit()
{
    return SaveOnce();
}

bool CServerView::SaveOnce()
{
    if (!m_pServer || m_bSaved)
        return true;
    m_bSaved = true;
    return m_pServer->SaveRatingForExit();
}

void CServerView::OnDestroy()
{
    // Closing the window by Escape or by the system must not lose the
    // ratings won since the last save.
    if (!SaveOnce() && m_pSaveFailed)
        *m_pSaveFailed = true;
    CDrawScrollView::OnDestroy();
}
