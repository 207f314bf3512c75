#pragma once

// Mouse cursors. The program's windows register no cursor of their own, so a
// cursor set stays until it is set again.
struct HCURSOR__;
using HCURSOR = HCURSOR__*;

constexpr int IDC_ARROW = 32512;
constexpr int IDC_WAIT = 32514;

HCURSOR LoadCursor(void* instance, int cursorId);   // instance is ignored: only system cursors exist
// Answers the cursor shown before.
HCURSOR SetCursor(HCURSOR cursor);

// Shows the wait cursor for its lifetime; nests.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

void BeginWaitCursor();
void EndWaitCursor();
