/*
 * Registers its handlers in the constructor, before any control exists, and creates the controls
 * later in OnInitDialog; the two halves are tied together only by the control ids. The handlers
 * print what happened, and those for the choosers run a nested modal dialog and print its result.
 * Text typed in the name field is copied into m_typed, which outlives the edit's window, so a
 * caller can read it through Name() after DoModal returns.
 */
#include "ControlsDemo.h"

#include "platform/app/FileDialog.h"
#include "platform/app/FolderDialog.h"
#include "platform/app/MessageBox.h"
#include "platform/gfx/CDC.h"

#include <cstdio>

ControlsDemo::ControlsDemo(CWnd* parent) : CDialog(parent)
{
    DialogTemplate t;
    t.rect = CRect(150, 60, 650, 460);
    t.caption = "Controls";
    InitModalIndirect(t);

    // Runs on each change of the name field, so m_typed holds the latest text; it stays empty if
    // nothing was typed.
    OnNotify(ID_NAME, EN_CHANGE, [this] {
        m_name.GetWindowText(m_typed);
        std::printf("name %s\n", m_typed.GetString());
    });
    OnNotify(ID_LIST, LBN_SELCHANGE, [this] { std::printf("list %d\n", m_list.GetCurSel()); });
    OnCommandId(ID_MESSAGE, [this] {
        // Printed before the modal call, which blocks until the box closes; after it, the line
        // would come too late for a script waiting to answer the box.
        std::printf("message open\n");
        const int r = MessageBox(m_hWnd, "Give up?\n\xd1\xe4\xe0\xb8\xf2\xe5\xf1\xfc?", "Chess", MB_YESNO);
        std::printf("message %d\n", r);
    });
    OnCommandId(ID_OPEN, [this] {
        CFileDialog d(TRUE, "gmc", "*.gmc", OFN_HIDEREADONLY | OFN_NOCHANGEDIR, "Board file (*.gmc)|*.gmc||", this);
        std::printf("file open\n");
        const int r = d.DoModal();
        std::printf("file %d %s\n", r, d.GetPathName().GetString());
    });
    OnCommandId(ID_SAVE, [this] {
        // FALSE makes this the save form of the chooser, and OFN_OVERWRITEPROMPT asks before an
        // existing file is chosen.
        CFileDialog d(FALSE, "gmc", "*.gmc", OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                      "Board file (*.gmc)|*.gmc||", this);
        std::printf("file open\n");
        const int r = d.DoModal();
        std::printf("file %d %s\n", r, d.GetPathName().GetString());
    });
    OnCommandId(ID_FOLDER, [this] {
        CFolderDialog d("Select dir 1", ".", this);
        std::printf("folder open\n");
        const int r = d.DoModal();
        std::printf("folder %d %s\n", r, d.GetFolderPath().GetString());
    });
    OnCommandId(ID_OWNER, [] { std::printf("owner clicked\n"); });
}

BOOL ControlsDemo::OnInitDialog()
{
    // Rows start below the caption, which takes up part of the client area here.
    const int top = CaptionHeight() + 10;
    const struct {
        CStatic* label;
        const char* text;
        CEdit* edit;
        DWORD style;
        UINT id;
    } rows[] = {
        {&m_nameLabel, "Name:", &m_name, WS_TABSTOP, ID_NAME},
        {&m_passwordLabel, "Password:", &m_password, WS_TABSTOP | ES_PASSWORD, ID_PASSWORD},
        {&m_fixedLabel, "Read-only:", &m_fixed, ES_READONLY, ID_FIXED},
    };
    // Each row takes 32 pixels, a 24 pixel edit and a gap of 8, so after three rows the list
    // starts at top + 96. The label is inset by 3 at both ends to sit centred beside its edit.
    int y = top;
    for (const auto& row : rows) {
        row.label->Create(row.text, WS_VISIBLE, CRect(12, y + 3, 92, y + 21), this);
        row.edit->Create(WS_VISIBLE | WS_BORDER | row.style, CRect(96, y, 300, y + 24), this, row.id);
        y += 32;
    }
    m_password.SetWindowText("secret");
    m_fixed.SetWindowText("fixed \xf2\xe5\xea\xf1\xf2");
    m_list.Create(WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS | WS_BORDER, CRect(12, y, 300, y + 200), this,
                  ID_LIST);
    for (const char* move : {"e2-e4", "e7-e5", "g1-f3", "b8-c6", "f1-b5", "a7-a6", "b5-a4", "g8-f6", "e1-g1",
                             "f8-e7", "f1-e1", "b7-b5", "a4-b3", "d7-d6", "c2-c3"})
        m_list.AddString(move);

    const struct {
        CButton* button;
        const char* text;
        UINT id;
        DWORD style;
    } buttons[] = {
        {&m_message, "Message", ID_MESSAGE, 0},   {&m_open, "Open file", ID_OPEN, 0},
        {&m_save, "Save file", ID_SAVE, 0},       {&m_folder, "Folder", ID_FOLDER, 0},
        {&m_owner, "Owner-drawn", ID_OWNER, BS_OWNERDRAW},
    };
    // The second column starts level with the first and steps by 34: 26 of button and 8 of gap,
    // which puts the fifth button at top + 136.
    int by = top;
    for (const auto& b : buttons) {
        b.button->Create(b.text, WS_VISIBLE | WS_TABSTOP | b.style, CRect(330, by, 480, by + 26), this, b.id);
        by += 34;
    }
    // IDOK and IDCANCEL get no handler in the constructor; closing is left to CDialog.
    m_ok.Create("OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(310, 360, 390, 386), this, IDOK);
    m_cancel.Create("Cancel", WS_VISIBLE | WS_TABSTOP, CRect(400, 360, 480, 386), this, IDCANCEL);
    std::printf("controls open\n");
    return TRUE;
}

void ControlsDemo::GreenButton::DrawItem(DRAWITEMSTRUCT* item)
{
    // The hDC field is already a CDC pointer here, so it needs no wrapping.
    CDC* dc = item->hDC;
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(item->rcItem, pressed ? RGB(0, 230, 0) : RGB(0, 90, 0));
    // Without transparent mode the text would paint its own background box over the green fill.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    CRect r = item->rcItem;
    dc->DrawText(GetWindowText(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
