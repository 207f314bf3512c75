#pragma once

#include "platform/base/CString.h"

// Where the server core writes its log: one Windows-1251 line per call.
class CServerLog {
public:
    virtual ~CServerLog() = default;
    virtual void AddLine(const CString& line) = 0;
    // The core has handled a message: show the new state at once.
    virtual void Redraw() {}
};
