#pragma once

#include "platform/app/WinApp.h"

// The server program: finds the folder that holds its files (asking once and
// remembering the answer), makes it current and runs the main window.
class CServerApp : public CWinApp {
public:
    BOOL InitInstance() override;
};
