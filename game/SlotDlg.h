#pragma once

#include "platform/base/CString.h"
#include "toolkit/SkinDialog.h"

class Chess;

// Control ids of the slot dialogs' layouts.
constexpr UINT IDC_SLOT_FIRST = 2001;  // EDIT1 ... EDIT6: the slots' titles
constexpr UINT IDC_SLOT_LAST = 2006;
constexpr UINT IDC_SLOT_CANCEL = 2007; // load_cancel
constexpr UINT IDC_GAME_POSITION = 2008;

// The dialog of the six slots of one kind ("board" positions or "game"
// games), on one of four layouts: "loadboard" and "load" end with the id of
// the chosen slot's edit (2001-2006); "saveboard" and "save" store the
// document's position or game into the chosen slot under the title typed
// there, as often as the user likes, and show the picture SAVE_MSG for a
// second after each save. A slot is chosen by Enter in its edit. The push
// buttons end the dialog with their ids.
class CSlotDlg : public CSkinDialog {
public:
    // position: the main window's face origin; document may be null for the
    // load layouts.
    CSlotDlg(const char* layoutName, CPoint* position, CWnd* parent, const char* prefix, Chess* document);
    ~CSlotDlg() override;

    BOOL OnInitDialog() override;
    // The OK key: on a slot's edit it chooses the slot, on a layout button it
    // acts as that button.
    void OnOK() override;
    BOOL OnButton(const CString& name, UINT id) override;
    // A slot's edit (2001-2006) was chosen.
    void OnSlot(UINT id);

    // The title of the slot chosen last.
    const CString& GetTitle() const { return m_title; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    BOOL IsSaveLayout() const;
    void ShowSavedNotice(BOOL show);

    Chess* m_pDocument;
    CString m_prefix;
    CString m_title;
};
