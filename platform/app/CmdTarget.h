#pragma once

#include "platform/base/WinTypes.h"

#include <functional>
#include <vector>

// Something that can take a command (WM_COMMAND): a table of handlers bound
// by id, filled by the derived class (usually in its constructor):
//
//     OnCommandId(ID_NEW_GAME, [this] { OnNewGame(); });
//     OnCommandRange(2000, 2100, [this](UINT id) { OnButton(id); });
//
// The first entry that matches the id (and the notification code, for
// control notifications) takes the command. OnCmdMsg is virtual so that
// windows can pass an unhandled command on (view -> document, frame -> view,
// document, itself, application).
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // code: the notification code (high word of wParam); 0 for menu, button
    // and accelerator commands. TRUE when a handler took the command.
    virtual BOOL OnCmdMsg(UINT id, int code);
    // OnCmdMsg for a WM_COMMAND: an accelerator's command (high word 1, no
    // control window) counts as a plain command.
    BOOL OnCommandMessage(WPARAM wParam, LPARAM lParam);

protected:
    // Handlers for code 0 (commands and BN_CLICKED).
    void OnCommandId(UINT id, std::function<void()> handler);
    void OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
    // A handler for one notification code of one control.
    void OnNotify(UINT id, int code, std::function<void()> handler);
    // Handlers answering whether they took the command; FALSE passes it on.
    void OnCommandEx(UINT first, UINT last, std::function<BOOL(UINT)> handler);

    // The table's own lookup, without the virtual passing on.
    BOOL DispatchOwnCommand(UINT id, int code);

private:
    struct Entry {
        UINT first;
        UINT last;
        int code;
        std::function<BOOL(UINT)> handler;
    };
    std::vector<Entry> m_commands;
};
