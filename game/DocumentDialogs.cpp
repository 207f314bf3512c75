#include "game/DocumentDialogs.h"

#include "game/ChessApp.h"
#include "game/GameFrame.h"
#include "game/PreferencesDlg.h"
#include "game/SearchDlg.h"
#include "game/SearchSettings.h"
#include "game/SkinLoader.h"
#include "game/SkinsDlg.h"
#include "platform/app/ControlTypes.h"
#include "platform/app/Dialog.h"

namespace {

DocumentDialogs& Installed()
{
    // Built on first use, so SetDocumentDialogs works even during static initialisation. Its
    // functions start out empty, which selects the real dialogs.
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

int RunSearchLimitsDialog(SearchSettings& primary, SearchSettings& secondary)
{
    if (Installed().searchLimits)
        return Installed().searchLimits(primary, secondary);
    CPoint origin = GameDialogOrigin();
    CSearchDlg dialog(GameDialogParent(), &origin, &primary, &secondary);
    return RunGameDialog(dialog);
}

int RunPreferencesDialog(int* flags)
{
    if (Installed().preferences)
        return Installed().preferences(flags);
    CPoint origin = GameDialogOrigin();
    CPreferencesDlg dialog(&origin, flags, GameDialogParent());
    return RunGameDialog(dialog);
}

int RunSkinsDialog(CString (&names)[3])
{
    if (Installed().skins)
        return Installed().skins(names);
    CPoint origin = GameDialogOrigin();
    CSkinsDlg dialog(&origin, GameDialogParent(), GetAppRegistry());
    // With a result other than IDOK the loop below is skipped and the caller's names stay as they
    // were.
    const int result = RunGameDialog(dialog);
    // A role without modules keeps the module stored for it.
    if (result == IDOK)
        for (int role = 0; role < SKIN_ROLE_COUNT; ++role) {
            names[role] = dialog.GetCurrentName(static_cast<SkinRole>(role));
            if (names[role].IsEmpty())
                names[role] = SkinLoader::ChosenModule(GetAppRegistry(), static_cast<SkinRole>(role));
        }
    return result;
}
