/*
 * Shows a message in a modal dialog and returns the id of the button that answered it. The
 * constructor measures the text and fixes the dialog's size and place, and OnInitDialog later lays
 * out the label and buttons from the same constants, so the two must be changed together. Each
 * button id, Escape and Return end the dialog through EndDialog, whose value comes back from
 * DoModal to MessageBox.
 */
#include "platform/app/MessageBox.h"

#include "platform/app/Button.h"
#include "platform/app/Dialog.h"
#include "platform/app/Static.h"
#include "platform/app/WinApp.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int MARGIN = 12;
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 24;
constexpr int BUTTON_GAP = 8;
constexpr int MAX_TEXT_WIDTH = 420;
constexpr UINT ID_TEXT = 0xFFFF;

struct ButtonSpec {
    int id;
    const char* label;
};

// The order here is the order on screen from left to right, and index 1 is the button
// MB_DEFBUTTON2 selects. Other types get a single OK.
std::vector<ButtonSpec> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    default: return {{IDOK, "OK"}};
    }
}

class CMessageBoxDlg : public CDialog {
public:
    CMessageBoxDlg(CWnd* owner, const char* text, const char* caption, UINT type)
        : CDialog(owner), m_text(text ? text : ""), m_type(type), m_buttons(ButtonsOf(type))
    {
        // The size must be known before InitModalIndirect, so the text is measured on a DC of its
        // own. DT_CALCRECT draws nothing and sets the rectangle to the wrapped text, which starts
        // from a width of 420.
        CDC measure;
        measure.SelectObject(CFont::SystemFont());
        CRect textRect(0, 0, MAX_TEXT_WIDTH, 0);
        measure.DrawText(m_text, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        const int buttons = static_cast<int>(m_buttons.size());
        const int buttonsWidth = buttons * BUTTON_WIDTH + (buttons - 1) * BUTTON_GAP;
        m_textSize = CSize(std::max(textRect.Width(), 1), std::max(textRect.Height(), 1));
        // Two buttons need 2 * 80 + 8 = 168, so a short text gives a width of 168 + 24 = 192. With
        // one button the minimum of 160 applies, giving 184.
        const int width = std::max({m_textSize.cx, buttonsWidth, 160}) + 2 * MARGIN;
        const int height = CAPTION_HEIGHT + MARGIN + m_textSize.cy + MARGIN + BUTTON_HEIGHT + MARGIN;

        CRect area;
        if (owner && owner->m_hWnd)
            owner->GetWindowRect(&area);
        else {
            const CSize screen = plat::Screen::Get().Size();
            area = CRect(0, 0, screen.cx, screen.cy);
        }
        const CPoint c = area.CenterPoint();
        DialogTemplate t;
        // The right edge is the left plus the full width, so halving loses no pixel: a width of
        // 185 runs from c.x - 92 to c.x + 93.
        t.rect = CRect(c.x - width / 2, c.y - height / 2, c.x - width / 2 + width, c.y - height / 2 + height);
        t.caption = caption ? caption : "Error";
        InitModalIndirect(t, owner);
        // The id is copied into each handler, as the loop variable is gone when a button is
        // pressed.
        for (const ButtonSpec& b : m_buttons)
            OnCommandId(static_cast<UINT>(b.id), [this, id = b.id] { EndDialog(id); });
    }

    BOOL OnInitDialog() override
    {
        CRect client;
        GetClientRect(&client);
        const int top = CaptionHeight() + MARGIN;
        m_label.Create(m_text, WS_VISIBLE, CRect(MARGIN, top, MARGIN + m_textSize.cx, top + m_textSize.cy), this,
                       ID_TEXT);
        const int count = static_cast<int>(m_buttons.size());
        const int buttonsWidth = count * BUTTON_WIDTH + (count - 1) * BUTTON_GAP;
        // Centres the row of buttons: in a client width of 192 they start at x = 12 and x = 100.
        int x = (client.Width() - buttonsWidth) / 2;
        const int y = client.bottom - MARGIN - BUTTON_HEIGHT;
        // MB_DEFBUTTON2 has no effect on a box with one button, which keeps the index valid for
        // the focus call below.
        const int defaultIndex = ((m_type & MB_DEFBUTTON2) && count > 1) ? 1 : 0;
        for (int i = 0; i < count; ++i) {
            auto button = std::make_unique<CButton>();
            const DWORD style = WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            button->Create(m_buttons[static_cast<std::size_t>(i)].label, style,
                           CRect(x, y, x + BUTTON_WIDTH, y + BUTTON_HEIGHT), this,
                           static_cast<UINT>(m_buttons[static_cast<std::size_t>(i)].id));
            // The dialog holds the buttons until it is destroyed. Keeping pointers means the
            // CButton objects do not move when the vector grows, while their windows refer to
            // them.
            m_controls.push_back(std::move(button));
            x += BUTTON_WIDTH + BUTTON_GAP;
        }
        GotoDlgCtrl(m_controls[static_cast<std::size_t>(defaultIndex)].get());
        return FALSE;               // the focus is set
    }

    void OnCancel() override
    {
        // Yes/No has no Cancel: Escape and closing answer No.
        EndDialog((m_type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL);
    }
    void OnOK() override
    {
        // Return without a default button never happens (there always is one).
        EndDialog(m_buttons.front().id);
    }

private:
    CString m_text;
    UINT m_type;
    std::vector<ButtonSpec> m_buttons;
    CSize m_textSize;
    CStatic m_label;
    std::vector<std::unique_ptr<CButton>> m_controls;
};

} // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    // Without an owner handle the main window is used. If there is none either, the constructor
    // centres the box on the screen.
    CWnd* ownerWnd = owner ? CWnd::FromHandle(owner) : GetMainWindow();
    CMessageBoxDlg box(ownerWnd, text, caption, type);
    const int result = box.DoModal();
    // A negative result is not a button id. It is answered as No or Cancel, so that a box that
    // failed to run is not taken for consent.
    if (result < 0)
        return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    return result;
}

// The application's name is the caption, with "Error" when there is no application object or its
// name is empty.
int AfxMessageBox(const char* text, UINT type)
{
    CWinApp* app = AfxGetApp();
    const char* caption = app && !app->m_strAppName.IsEmpty() ? static_cast<const char*>(app->m_strAppName) : "Error";
    return MessageBox(nullptr, text, caption, type);
}
