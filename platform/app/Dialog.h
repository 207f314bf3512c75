#pragma once

#include "platform/app/CmdTarget.h"
#include "platform/base/CString.h"
#include "platform/ui/Wnd.h"

// Where and how a dialog's window is made: there are no dialog resources, the
// code gives the window's rectangle (screen coordinates) and caption.
struct DialogTemplate {
    CRect rect;
    CString caption;
    DWORD style = 0;            // added to WS_POPUP
};

// A dialog: a top-level window with controls, modal (DoModal) or modeless
// (CreateIndirect).
//
// DoModal makes the window owned by the parent (or the main window), sends
// WM_INITDIALOG (OnInitDialog; TRUE puts the focus on the first tab stop),
// shows it, disables the owner and runs a modal loop on the program's own
// queue (timers, sockets and posted work keep running), until EndDialog. It
// answers the result given to EndDialog, or -1 when there is no template or
// the window could not be made. The window is destroyed before DoModal returns.
//
// Keys (for the dialog and its controls): Tab and Shift+Tab move the focus;
// Return clicks the focused push button, else the default push button, else
// sends IDOK; Escape sends IDCANCEL. IDOK calls OnOK and IDCANCEL OnCancel,
// which end the dialog with IDOK and IDCANCEL, unless the command table took
// them first.
class CDialog : public CWnd, public CCmdTarget {
public:
    explicit CDialog(CWnd* parent = nullptr);
    ~CDialog() override;

    // Modal: remember the template for DoModal.
    BOOL InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    virtual int DoModal();
    // Modeless: make the window now; FALSE when it could not be made.
    BOOL CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);

    // Ends a modal dialog with result; hides a modeless one.
    void EndDialog(int result);
    BOOL HasTemplate() const { return m_hasTemplate; }
    bool IsModal() const { return m_modal; }

    // The control with the id given the focus (and an edit's text selected).
    void GotoDlgCtrl(CWnd* control);
    // The first push button with BS_DEFPUSHBUTTON, or null.
    CWnd* GetDefaultButton() const;

    // Height of the caption strip drawn along the top when the caption is not
    // empty; dragging it moves the dialog. Controls go below it.
    static constexpr int CAPTION_HEIGHT = 20;
    int CaptionHeight() const { return m_template.caption.IsEmpty() ? 0 : CAPTION_HEIGHT; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnClose() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;

    CWnd* m_pParentWnd = nullptr;

private:
    BOOL MakeWindow(CWnd* owner);

    DialogTemplate m_template;
    bool m_hasTemplate = false;
    bool m_modal = false;
    bool m_ended = false;
    int m_nModalResult = -1;
};
