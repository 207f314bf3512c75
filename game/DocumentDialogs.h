#pragma once

#include "platform/base/CString.h"

#include <functional>

class CDialog;
struct SearchSettings;

// The settings dialogs the document opens: the search limits, the
// preferences and the skins. Each Run function answers the dialog's result
// (IDOK, IDCANCEL, or what the dialog ended with).
//
//   RunSearchLimitsDialog: the two records are the dialog's to edit.
//   RunPreferencesDialog:  flags holds the nine preference flags.
//   RunSkinsDialog:        on IDOK names holds the chosen board, 2D-piece
//                          and 3D-piece modules.
int RunSearchLimitsDialog(SearchSettings& primary, SearchSettings& secondary);
int RunPreferencesDialog(int* flags);
int RunSkinsDialog(CString (&names)[3]);

// Stand-ins for the three dialogs (tests); an empty function leaves the
// program's own dialog in place.
struct DocumentDialogs {
    std::function<int(SearchSettings& primary, SearchSettings& secondary)> searchLimits;
    std::function<int(int* flags)> preferences;
    std::function<int(CString (&names)[3])> skins;
};
void SetDocumentDialogs(DocumentDialogs dialogs);

// Runs a dialog of the game modally: through the main window when there is
// one (which answers for the user in tests), else on its own.
int RunGameDialog(CDialog& dialog);
