/*
 * Binds command handlers to id ranges and runs them on request. Each registration method appends
 * one Entry to m_commands, and handlers without an answer are wrapped to report TRUE.
 * DispatchOwnCommand walks the table in registration order, so an earlier entry hides a later one
 * unless its handler returns FALSE.
 */
#include "platform/app/CmdTarget.h"

#include <cstddef>

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) { return DispatchOwnCommand(id, code); }

BOOL CCmdTarget::OnCommandMessage(WPARAM wParam, LPARAM lParam)
{
    const UINT id = static_cast<UINT>(wParam & 0xFFFF);
    // Without a control window the high word is dropped: wParam 0x10064 gives id 100 and code 0,
    // like a menu command.
    const int code = lParam ? static_cast<int>((wParam >> 16) & 0xFFFF) : 0;
    return OnCmdMsg(id, code);
}

void CCmdTarget::OnCommandId(UINT id, std::function<void()> handler)
{
    m_commands.push_back({id, id, 0, [h = std::move(handler)](UINT) {
                              h();
                              return TRUE;
                          }});
}

void CCmdTarget::OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    m_commands.push_back({first, last, 0, [h = std::move(handler)](UINT id) {
                              h(id);
                              return TRUE;
                          }});
}

void CCmdTarget::OnNotify(UINT id, int code, std::function<void()> handler)
{
    m_commands.push_back({id, id, code, [h = std::move(handler)](UINT) {
                              h();
                              return TRUE;
                          }});
}

void CCmdTarget::OnCommandEx(UINT first, UINT last, std::function<BOOL(UINT)> handler)
{
    m_commands.push_back({first, last, 0, std::move(handler)});
}

BOOL CCmdTarget::DispatchOwnCommand(UINT id, int code)
{
    // By index and through a copy: a handler may add entries to the table.
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        const Entry& e = m_commands[i];
        // The code must match exactly, so an EN_CHANGE (0x300) never reaches a handler registered
        // for code 0.
        if (id < e.first || id > e.last || e.code != code)
            continue;
        const std::function<BOOL(UINT)> handler = e.handler;
        if (handler(id))
            return TRUE;
    }
    return FALSE;
}
