/*
 * Builds a modal window from a text layout and handles the clicks of the controls it creates. The
 * constructor reads the layout only for its face picture, whose size fills the dialog template.
 * Once the window exists, OnInitDialog moves it and calls LoadLayout, which reads the layout again
 * and passes each element to CreateElement. OnCommand traces a click's window handle back to an
 * owned button before acting on it. A click hook may replace the whole layout, so the button is
 * looked up again by handle before it is used further.
 */
#include "server/window/SkinDialog.h"

#include "platform/gfx/CDC.h"
#include "server/window/ImgView.h"
#include "server/window/Layout.h"
#include "server/window/ScrollGroup.h"
#include "server/window/SkinButton.h"
#include "server/window/SkinEdit.h"
#include "server/window/SkinListBox.h"
#include "server/window/SkinText.h"
#include "toolkit/RetireLater.h"

#include <algorithm>

namespace srv {

CSkinDialog::CSkinDialog(const char* layoutName, CPoint* position, CWnd* parent)
    : CDialog(parent), m_layoutName(layoutName ? layoutName : "")
{
    if (position)
        m_position = *position;
    CLayout layout;
    if (!layout.Load(m_layoutName)) {
        ::CLayout::ReportMissing(m_layoutName);
        return;
    }
    const LayoutFace& face = layout.GetFace();
    // Without its face the dialog would have no size: it does not open.
    if (!m_face.LoadFromResource(face.m_name))
        return;
    // A face at 10,20 whose picture is 300 by 200 gives the rectangle 10,20,310,220. A position of
    // 5,5 is not added here but in GetWindowRectangle, which then answers 15,25,315,225.
    m_template.rect = CRect(face.m_x, face.m_y, face.m_x + m_face.GetWidth(), face.m_y + m_face.GetHeight());
    m_template.style = WS_VISIBLE;
    InitModalIndirect(m_template, parent);
}

CSkinDialog::~CSkinDialog()
{
    // The window goes first, while the objects behind its child windows still exist. Picture views
    // delete themselves with their windows, so m_pictures holds nothing to free.
    if (m_hWnd)
        DestroyWindow();
    m_buttons.clear();
    m_scrollGroups.clear();
    m_texts.clear();
    m_edits.clear();
    m_listBoxes.clear();
}

CRect CSkinDialog::GetWindowRectangle() const
{
    CRect r = m_template.rect;
    r.OffsetRect(m_position.x, m_position.y);
    return r;
}

BOOL CSkinDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    MoveWindow(GetWindowRectangle(), TRUE);
    // The controls need the dialog's window as their parent, so they cannot be made any earlier
    // than this.
    LoadLayout(m_layoutName);
    return TRUE;
}

BOOL CSkinDialog::LoadLayout(const char* name)
{
    CLayout layout;
    // Loading comes before any change, so a layout that cannot be read leaves the present controls
    // as they are.
    if (!layout.Load(name))
        return FALSE;
    // New controls are appended behind the old ones, so these counts mark where the old ones end.
    // With 3 buttons before and 2 in the new layout, the first 3 of 5 are the ones to go.
    const std::size_t buttons = m_buttons.size();
    const std::size_t scrollGroups = m_scrollGroups.size();
    const std::size_t texts = m_texts.size();
    const std::size_t edits = m_edits.size();
    const std::size_t pictures = m_pictures.size();
    const std::size_t listBoxes = m_listBoxes.size();

    for (const LayoutElement& element : layout.GetElements())
        CreateElement(element);

    RetireLater(m_buttons, buttons);
    RetireLater(m_scrollGroups, scrollGroups);
    RetireLater(m_texts, texts);
    RetireLater(m_edits, edits);
    // A view may already have deleted itself, so its pointer is only compared, and used just when
    // the handle still leads to it.
    for (std::size_t i = 0; i < pictures && i < m_pictures.size(); ++i)
        if (CWnd::FromHandle(m_pictures[i].hwnd) == m_pictures[i].view)
            m_pictures[i].view->DestroyWindow(); // the view deletes itself
    m_pictures.erase(m_pictures.begin(), m_pictures.begin() + static_cast<std::ptrdiff_t>(pictures));
    RetireLater(m_listBoxes, listBoxes);
    return TRUE;
}

void CSkinDialog::CreateElement(const LayoutElement& element)
{
    CPoint origin(0, 0);
    switch (element.m_keyword) {
    case LayoutKeyword::Scroll: {
        auto group = std::make_unique<CScrollGroup>();
        // The result is not looked at: a scroll group is kept whatever its block held, unlike the
        // controls below, which are kept only when their creation succeeds.
        group->LoadBlock(element.m_rest, this, &origin);
        m_scrollGroups.push_back(std::move(group));
        break;
    }
    case LayoutKeyword::But:
    case LayoutKeyword::Jbut: {
        auto button = std::make_unique<CSkinButton>();
        const BOOL made = element.m_keyword == LayoutKeyword::But
                              ? button->CreateBitmapButton(element.m_rest, this, &origin)
                              : button->CreateJpegButton(element.m_rest, this, &origin);
        // A button that could not be made is deleted by its unique_ptr at the end of this block.
        if (made)
            m_buttons.push_back(std::move(button));
        break;
    }
    case LayoutKeyword::Text: {
        auto text = std::make_unique<CSkinText>();
        if (text->CreateFromLine(this, element.m_rest))
            m_texts.push_back(std::move(text));
        break;
    }
    case LayoutKeyword::Caption:
        // The last caption line wins, and a layout without one keeps the rectangle of the layout
        // before it.
        m_captionRect = element.m_rect;
        break;
    case LayoutKeyword::Edit: {
        auto edit = std::make_unique<CSkinEdit>();
        if (edit->CreateFromLine(this, &m_face, element.m_rest, 100))
            m_edits.push_back(std::move(edit));
        break;
    }
    case LayoutKeyword::Image: {
        auto view = std::make_unique<CImgView>(element.m_name);
        CPoint at = element.m_point;
        if (view->CreateAt(&at, this, 100)) {
            // Ownership is given up only after the window exists; a view whose creation failed is
            // still deleted here.
            CImgView* owned = view.release(); // deletes itself with its window
            m_pictures.push_back({owned, owned->m_hWnd});
        }
        break;
    }
    case LayoutKeyword::View:
        CreateView(element.m_rest);
        break;
    case LayoutKeyword::Listbox: {
        auto list = std::make_unique<CSkinListBox>();
        if (list->CreateFromLine(element.m_rest, this, &m_face))
            m_listBoxes.push_back(std::move(list));
        break;
    }
    }
}

BOOL CSkinDialog::OnButton(const CString&, UINT)
{
    return FALSE;
}

void CSkinDialog::CreateView(const char*) {}

CSkinButton* CSkinDialog::ButtonOfWindow(HWND window) const
{
    // A null handle would otherwise match a button that has no window.
    if (!window)
        return nullptr;
    for (const auto& b : m_buttons)
        if (b->m_hWnd == window)
            return b.get();
    for (const auto& group : m_scrollGroups)
        if (CSkinButton* b = group->FindButton(window))
            return b;
    return nullptr;
}

BOOL CSkinDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The whole wParam is compared, so a notification code in the high word also sends the command
    // to the base class: id 2000 with code 1 is 67536, far above the range.
    if (wParam < SKIN_BUTTON_FIRST_ID || wParam > SKIN_BUTTON_LAST_ID)
        return CDialog::OnCommand(wParam, lParam);
    const UINT id = static_cast<UINT>(wParam);
    // Only the dialog's own image buttons send these; a command from
    // anywhere else is left alone.
    CSkinButton* button = ButtonOfWindow(reinterpret_cast<HWND>(lParam));
    if (!button)
        return TRUE;
    // The hook may end the dialog or load a new layout, which retires this
    // button: what is needed afterwards is copied first.
    const CString name = button->m_name;
    HWND self = button->m_hWnd;
    if (OnButton(name, id))
        return TRUE;
    // The hook may have removed the button. The pointer is only compared here, not followed, and
    // nothing below may run unless the handle still finds the same object.
    if (ButtonOfWindow(self) != button)
        return TRUE;
    // -1 marks a push button; otherwise the state is 0 or 1, which the subtraction below swaps.
    if (button->m_checkState == -1) {
        if (name.Find("OK") >= 0)
            EndDialog(IDOK);
        if (name.Find("CANCEL") >= 0)
            EndDialog(IDCANCEL);
        for (const auto& group : m_scrollGroups)
            if (group->OnArrowButton(id))
                return TRUE;
    } else {
        button->m_checkState = 1 - button->m_checkState;
        // Only the dialog's direct buttons are reset; those inside scroll groups are not touched.
        for (const auto& other : m_buttons)
            if (other.get() != button)
                other->ResetRadio();
    }
    // The buttons whose states changed are drawn with the dialog.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return TRUE;
}

BOOL CSkinDialog::OnEraseBkgnd(CDC* dc)
{
    if (dc)
        m_face.DrawWhole(dc, SRCCOPY);
    // TRUE reports the background as done, so no default fill covers the face.
    return TRUE;
}

void CSkinDialog::OnPaint()
{
    // The face is the whole look: nothing is drawn over it.
    PAINTSTRUCT ps;
    // The pair is needed although nothing is drawn between: it marks the window as painted, and
    // without it paint messages would keep coming.
    BeginPaint(&ps);
    EndPaint(&ps);
}

void CSkinDialog::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_ESCAPE)
        EndDialog(0);
    CDialog::OnKeyDown(key, repeat, flags);
}

LRESULT CSkinDialog::OnNcHitTest(CPoint screenPoint)
{
    CPoint p = screenPoint;
    ScreenToClient(&p);
    // Answering HTCAPTION makes the system treat a press there as one on a title bar, which is
    // what drags the borderless window.
    return m_captionRect.PtInRect(p) ? HTCAPTION : HTCLIENT;
}

CSkinButton* CSkinDialog::FindButton(const char* name, UINT id) const
{
    // Name and id are tested together on each button, so an early match by id wins over a later
    // match by name. Buttons of scroll groups are not searched, though ButtonOfWindow does find
    // them.
    for (const auto& b : m_buttons)
        if ((name && b->m_name == name) || static_cast<UINT>(b->m_id) == id)
            return b.get();
    return nullptr;
}

std::vector<CImgView*> CSkinDialog::GetPictures() const
{
    std::vector<CImgView*> alive;
    for (const Picture& p : m_pictures)
        if (CWnd::FromHandle(p.hwnd) == p.view)
            alive.push_back(p.view);
    return alive;
}

} // namespace srv
