#include "game/DocumentDialogs.h"

#include "game/GameFrame.h"
#include "game/SearchSettings.h"
#include "platform/app/ControlTypes.h"
#include "platform/app/Dialog.h"

namespace {

DocumentDialogs& Installed()
{
    static DocumentDialogs dialogs;
    return dialogs;
}

} // namespace

void SetDocumentDialogs(DocumentDialogs dialogs) { Installed() = std::move(dialogs); }

int RunGameDialog(CDialog& dialog)
{
    if (GameFrame* frame = GetGameFrame())
        return frame->RunModal(dialog);
    return dialog.DoModal();
}

// Placeholder bodies until the search-limit, preferences and skins dialogs
// are wired in: each answers "cancelled" and changes nothing.
int RunSearchLimitsDialog(SearchSettings& primary, SearchSettings& secondary)
{
    if (Installed().searchLimits)
        return Installed().searchLimits(primary, secondary);
    return IDCANCEL;
}

int RunPreferencesDialog(int* flags)
{
    if (Installed().preferences)
        return Installed().preferences(flags);
    return IDCANCEL;
}

int RunSkinsDialog(CString (&names)[3])
{
    if (Installed().skins)
        return Installed().skins(names);
    return IDCANCEL;
}
