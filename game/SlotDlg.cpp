/*
 * Runs the six-slot dialog for both loading and saving. Opening it fills the edits from the stored
 * slot values; after that, Enter in an edit, the OK key and a button event with a slot's id all
 * lead to OnSlot. There the load layouts end the dialog with the edit's id, while the save layouts
 * store through the document, show a notice for a moment and stay open.
 */
#include "game/SlotDlg.h"

#include "game/BoardSlot.h"
#include "game/Chess.h"
#include "game/ChessApp.h"
#include "platform/ui/Screen.h"
#include "toolkit/ImgView.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinEdit.h"

CSlotDlg::CSlotDlg(const char* layoutName, CPoint* position, CWnd* parent, const char* prefix, Chess* document)
    : CSkinDialog(layoutName, position, parent, FALSE, 1), m_pDocument(document), m_prefix(prefix ? prefix : "")
{
}

CSlotDlg::~CSlotDlg() = default;

BOOL CSlotDlg::IsSaveLayout() const
{
    return GetLayoutName() == "save" || GetLayoutName() == "saveboard";
}

BOOL CSlotDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // Slots count from 0 while the edits count from 1, so slot 0 fills EDIT1; a slot with
        // nothing stored leaves its edit alone.
        const std::vector<BYTE> value = ReadSlotValue(GetAppRegistry(), m_prefix, i);
        if (!value.empty())
            SetEditText(SlotValueName("EDIT", i + 1), SlotTitleOf(value));
    }
    if (IsSaveLayout())
        ShowSavedNotice(FALSE);
    return TRUE;
}

void CSlotDlg::ShowSavedNotice(BOOL show)
{
    // SAVE_MSG is the save layouts' one picture.
    for (CImgView* picture : GetPictures()) {
        picture->ShowWindow(show ? SW_SHOW : SW_HIDE);
        if (show)
            picture->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CSlotDlg::OnSlot(UINT id)
{
    if (id < IDC_SLOT_FIRST || id > IDC_SLOT_LAST)
        return;
    const int slot = static_cast<int>(id - IDC_SLOT_FIRST);
    CString typed;
    GetEditText(SlotValueName("EDIT", slot + 1), typed);
    // The title is kept before the branch, so GetTitle also answers after a load layout has ended.
    // Id 2003 gives slot 2 and reads EDIT3.
    m_title = SlotTitleLine(typed);
    if (!IsSaveLayout()) {
        EndDialog(static_cast<int>(id));
        return;
    }
    if (!m_pDocument)
        return;
    // IsSaveLayout has let only two layouts through, so anything but "save" is "saveboard" here.
    const BOOL saved = GetLayoutName() == "save" ? m_pDocument->SaveGame(slot, m_title)
                                                 : m_pDocument->SaveBoardToSlot(slot, m_title);
    // The notice says the slot was written, so it appears only when it was.
    if (!saved)
        return;
    ShowSavedNotice(TRUE);
    // The wait below handles no messages: what was drawn is shown first.
    plat::Screen::Get().Present(true);
    if (CChessApp* app = GetChessApp())
        app->Delay(1);
    ShowSavedNotice(FALSE);
}

void CSlotDlg::OnOK()
{
    CWnd* focus = GetFocus();
    // Without focus inside the dialog there is no control to act for, so the base class decides.
    if (!focus || !IsChild(focus)) {
        CSkinDialog::OnOK();
        return;
    }
    const UINT id = static_cast<UINT>(focus->GetDlgCtrlID());
    if (id >= IDC_SLOT_FIRST && id <= IDC_SLOT_LAST) {
        OnSlot(id);
        return;
    }
    // Any other control of the layout: what a click on it would do.
    if (FindButton(nullptr, id) == focus) {
        SendMessage(WM_COMMAND, id, reinterpret_cast<LPARAM>(focus->m_hWnd));
        return;
    }
    CSkinDialog::OnOK();
}

BOOL CSlotDlg::OnButton(const CString&, UINT id)
{
    if (id >= IDC_SLOT_FIRST && id <= IDC_SLOT_LAST)
        OnSlot(id);
    return FALSE;
}

LRESULT CSlotDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SKINEDIT_DONE) {
        OnSlot(static_cast<UINT>(wParam));
        return 0;
    }
    return CSkinDialog::WindowProc(message, wParam, lParam);
}

// Key presses stop here and do not reach the base class handler.
void CSlotDlg::OnKeyDown(UINT, UINT, UINT) {}
