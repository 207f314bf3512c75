#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CWnd;

// The folder chooser, started on startFolder: a relative folder is taken
// below the current directory, "\" and "/" both separating levels; one that
// does not exist starts the chooser on the current directory. On a choice
// outPath is the chosen folder's absolute path ending in a separator, and
// the answer is TRUE; cancelled, FALSE and outPath unchanged. The current
// directory never changes.
BOOL BrowseForFolder(CWnd* owner, const char* title, const char* startFolder, CString& outPath);

// The folder the chooser starts on for startFolder, absolute.
CString BrowseStartFolder(const char* startFolder);
// path with a separator at its end, unless it ends in one already.
CString WithTrailingSeparator(const CString& path);
