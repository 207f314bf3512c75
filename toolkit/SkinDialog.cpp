#include "toolkit/SkinDialog.h"

#include "platform/app/WinApp.h"
#include "platform/gfx/CDC.h"
#include "platform/loop/EventLoop.h"
#include "toolkit/ImgView.h"
#include "toolkit/LayoutReader.h"
#include "toolkit/RetireLater.h"
#include "toolkit/ScrollGroup.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinEdit.h"
#include "toolkit/SkinListBox.h"
#include "toolkit/SkinProgress.h"
#include "toolkit/SkinStatic.h"
#include "toolkit/SkinText.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// One handler serves all dialogs. As a local static it is built on first use, so it can be set
// even while other static objects are being initialised.
std::function<void(const char*)>& MessageHandler()
{
    static std::function<void(const char*)> handler;
    return handler;
}

// The index is part of the entry name, "scroller0" for the first group, so the order of the scroll
// blocks in a layout decides which saved position each group gets back.
CString ScrollerEntry(int index)
{
    CString entry;
    entry.Format("scroller%i", index);
    return entry;
}

} // namespace

// Either early return leaves m_hasLayout unset and the template unused: CreateModeless then
// answers FALSE, and a modal dialog does not reach InitModalIndirect.
CSkinDialog::CSkinDialog(const char* layoutName, CPoint* position, CWnd* parent, BOOL modeless, int shadow)
    : CDialog(parent), m_modeless(modeless), m_shadow(shadow), m_parent(parent),
      m_layoutName(layoutName ? layoutName : "")
{
    if (position)
        m_position = *position;

    CLayout layout;
    if (!layout.Load(m_layoutName)) {
        CLayout::ReportMissing(m_layoutName);
        return;
    }
    const LayoutFace& face = layout.GetFace();
    // Without its face the dialog would have no size: it does not open.
    if (!m_face.LoadFromResource(face.m_name))
        return;
    m_hasLayout = TRUE;

    const int w = m_face.GetWidth();
    const int h = m_face.GetHeight();
    const int s = m_shadow;
    // A face of 300 by 200 at 10, 20 with shadow 5 and position 100, 50 gives a window from 110,
    // 70 to 415, 275.
    m_template.rect = CRect(face.m_x, face.m_y, face.m_x + w + s, face.m_y + h + s);
    m_template.rect.OffsetRect(m_position.x, m_position.y);
    m_template.style = WS_VISIBLE;

    // The face plus a copy of it s pixels right and down.
    const CPoint outline[8] = {{0, 0}, {w, 0}, {w, s}, {w + s, s}, {w + s, h + s}, {s, h + s}, {s, h}, {0, h}};
    // The outline leaves out the s by s corners at the top right and bottom left, which neither
    // the face nor its copy covers. With s 0 it shrinks to the face's rectangle.
    m_region.CreatePolygonRgn(outline, 8, WINDING);

    if (!m_modeless)
        InitModalIndirect(m_template, parent);
}

CSkinDialog::~CSkinDialog()
{
    // The window goes while the lists are still full and virtual calls still reach this class,
    // because OnDestroy saves the positions of the scroll groups.
    if (m_hWnd)
        DestroyWindow();
    m_buttons.clear();
    m_scrollGroups.clear();
    m_texts.clear();
    m_edits.clear();
    m_listBoxes.clear();
    m_statics.clear();
    m_progressBars.clear();
}

BOOL CSkinDialog::CreateModeless()
{
    if (!m_hasLayout)
        return FALSE;
    return CreateIndirect(m_template, m_parent);
}

BOOL CSkinDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowRgn(&m_region, FALSE);
    m_windowRect = m_template.rect;
    MoveWindow(m_windowRect, TRUE);
    LoadLayout(m_layoutName);
    for (std::size_t i = 0; i < m_scrollGroups.size(); ++i) {
        // A missing entry gives 0. SetPosition clamps a value saved when the block held more
        // items: 7 with five items becomes 4.
        const int saved = AfxGetApp() ? static_cast<int>(AfxGetApp()->GetProfileInt(
                                            m_layoutName, ScrollerEntry(static_cast<int>(i)), 0))
                                      : 0;
        m_scrollGroups[i]->SetPosition(saved);
    }
    // PresetCheck can only collect ids, since the buttons do not exist before LoadLayout. An id
    // without a button is passed over.
    for (UINT id : m_presetChecks)
        SetCheck(id, 1);
    return TRUE;
}

BOOL CSkinDialog::LoadLayout(const char* name)
{
    CLayout layout;
    if (!layout.Load(name))
        return FALSE;
    const std::size_t buttons = m_buttons.size();
    const std::size_t scrollGroups = m_scrollGroups.size();
    const std::size_t texts = m_texts.size();
    const std::size_t edits = m_edits.size();
    const std::size_t pictures = m_pictures.size();
    const std::size_t listBoxes = m_listBoxes.size();
    const std::size_t statics = m_statics.size();
    const std::size_t progressBars = m_progressBars.size();

    for (const LayoutElement& element : layout.GetElements())
        CreateElement(element);

    RetireLater(m_buttons, buttons);
    RetireLater(m_scrollGroups, scrollGroups);
    RetireLater(m_texts, texts);
    RetireLater(m_edits, edits);
    for (std::size_t i = 0; i < pictures && i < m_pictures.size(); ++i)
        if (CWnd::FromHandle(m_pictures[i].hwnd) == m_pictures[i].view)
            m_pictures[i].view->DestroyWindow(); // the view deletes itself
    m_pictures.erase(m_pictures.begin(), m_pictures.begin() + static_cast<std::ptrdiff_t>(pictures));
    RetireLater(m_listBoxes, listBoxes);
    RetireLater(m_statics, statics);
    RetireLater(m_progressBars, progressBars);
    return TRUE;
}

// An element that cannot be created is dropped, its object deleted by the unique_ptr, and the rest
// of the page is still built.
void CSkinDialog::CreateElement(const LayoutElement& element)
{
    CPoint origin(0, 0);
    switch (element.m_keyword) {
    case LayoutKeyword::Scroll: {
        auto group = std::make_unique<CScrollGroup>();
        group->LoadBlock(element.m_rest, this, &origin);
        m_scrollGroups.push_back(std::move(group));
        break;
    }
    case LayoutKeyword::But:
    case LayoutKeyword::Jbut:
    case LayoutKeyword::Jbutd: {
        auto button = std::make_unique<CSkinButton>();
        BOOL made = FALSE;
        if (element.m_keyword == LayoutKeyword::But)
            made = button->CreateBitmapButton(element.m_rest, this, &origin);
        else if (element.m_keyword == LayoutKeyword::Jbut)
            made = button->CreateJpegButton(element.m_rest, this, &origin);
        else
            made = button->CreateJpegButtonEx(element.m_rest, this, &origin);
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
    case LayoutKeyword::Edit: {
        auto edit = std::make_unique<CSkinEdit>();
        if (edit->CreateFromLine(this, &m_face, element.m_rest))
            m_edits.push_back(std::move(edit));
        break;
    }
    case LayoutKeyword::Listbox: {
        auto list = std::make_unique<CSkinListBox>();
        if (list->CreateFromLine(element.m_rest, this, &m_face))
            m_listBoxes.push_back(std::move(list));
        break;
    }
    case LayoutKeyword::Progress: {
        auto bar = std::make_unique<CSkinProgress>();
        if (bar->CreateFromLine(this, element.m_rest))
            m_progressBars.push_back(std::move(bar));
        break;
    }
    case LayoutKeyword::Image: {
        auto view = std::make_unique<CImgView>(element.m_name);
        CPoint at = element.m_point;
        // Ownership is released only after success: a view without a window has no window to
        // delete itself with, so the unique_ptr must do it.
        if (view->CreateAt(&at, this, 100)) {
            CImgView* owned = view.release(); // deletes itself with its window
            m_pictures.push_back({owned, owned->m_hWnd});
        }
        break;
    }
    case LayoutKeyword::View:
        CreateView(element.m_rest);
        break;
    case LayoutKeyword::Static: {
        auto text = std::make_unique<CSkinStatic>(&m_face);
        if (text->Create(element.m_name, this, element.m_rect, &origin, 100, element.m_colour))
            m_statics.push_back(std::move(text));
        break;
    }
    default:
        break;
    }
}

// FALSE means that the click was not handled, so the built-in behaviour runs.
BOOL CSkinDialog::OnButton(const CString&, UINT)
{
    return FALSE;
}

void CSkinDialog::CreateView(const char*) {}

BOOL CSkinDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (wParam == IDCANCEL && OnDlgCancel())
        return TRUE;
    if (wParam == IDOK && OnDlgOk())
        return TRUE;
    // The whole wParam is compared, notification code included. A button click has the code 0, so
    // its value is the bare id.
    if (wParam < SKIN_BUTTON_FIRST_ID || wParam > SKIN_BUTTON_LAST_ID)
        return CDialog::OnCommand(wParam, lParam);
    const UINT id = static_cast<UINT>(wParam);
    CSkinButton* button = nullptr;
    // Matching by window handle keeps two buttons with the same id apart.
    if (lParam != 0)
        for (const auto& b : m_buttons)
            if (reinterpret_cast<LPARAM>(b->m_hWnd) == lParam) {
                button = b.get();
                break;
            }
    // The navigation buttons of a scroll group belong to the group; their
    // clicks go to the groups.
    if (!button && lParam != 0)
        for (const auto& group : m_scrollGroups)
            if (group->HasButton(reinterpret_cast<HWND>(lParam))) {
                // The group does not hand out its buttons, so the hook gets the window text, which
                // the button was given from its name at creation.
                const CWnd* window = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
                if (!OnButton(window ? window->GetWindowText() : CString(), id))
                    OfferToScrollGroups(id);
                return TRUE;
            }
    // A command from code (or a window that is none of the layout's buttons)
    // reaches the hook under the name "empty" and does nothing else.
    if (!button) {
        OnButton("empty", id);
        return TRUE;
    }
    HandleLayoutButton(button, id);
    return TRUE;
}

BOOL CSkinDialog::HandleLayoutButton(CSkinButton* button, UINT id)
{
    // The hook may load a new page, which retires this button: what it
    // needs afterwards is copied first.
    const CString name = button->m_name;
    // Even if the hook changed the page and answered FALSE, the button can still be read below,
    // because Retire delays its deletion.
    if (OnButton(name, id))
        return TRUE;
    if (button->m_checkState == -1) {
        // The words may stand anywhere in the name, so "MENU_OK" closes with IDOK. A name with
        // neither word goes to the scroll groups, and if none of them claims the id, the dialog
        // ends with the id as its result.
        if (name.Find("OK") >= 0)
            EndDialog(IDOK);
        else if (name.Find("CANCEL") >= 0)
            EndDialog(IDCANCEL);
        else if (!OfferToScrollGroups(id))
            EndDialog(static_cast<int>(id));
        return TRUE;
    }
    if (button->m_kind == "radio") {
        // A marked button swallows the click and keeps its state.
        if (button->m_marked == 1)
            return TRUE;
        button->m_checkState = 1;
        button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // All radio buttons among the layout buttons form one group; ResetRadio leaves the other
        // kinds alone.
        for (const auto& other : m_buttons)
            if (other.get() != button)
                other->ResetRadio();
        return TRUE;
    }
    if (button->m_kind == "check") {
        if (button->m_marked == 1)
            return TRUE;
        // The state is 0 or 1 here, as -1 was dealt with above, so the subtraction flips it.
        button->m_checkState = 1 - button->m_checkState;
        button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return TRUE;
}

BOOL CSkinDialog::OfferToScrollGroups(UINT id)
{
    // The first group that knows the id takes the click, and later groups with the same id do not
    // move.
    for (const auto& group : m_scrollGroups)
        if (group->OnArrowButton(id))
            return TRUE;
    return FALSE;
}

void CSkinDialog::OnDestroy()
{
    // Positions are written before the base class handles the message, under the same names that
    // OnInitDialog reads.
    if (CWinApp* app = AfxGetApp())
        for (std::size_t i = 0; i < m_scrollGroups.size(); ++i)
            app->WriteProfileInt(m_layoutName, ScrollerEntry(static_cast<int>(i)), m_scrollGroups[i]->GetPosition());
    CDialog::OnDestroy();
}

BOOL CSkinDialog::OnEraseBkgnd(CDC* dc)
{
    if (!dc)
        return TRUE;
    const int w = m_face.GetWidth();
    const int h = m_face.GetHeight();
    const int s = m_shadow;
    m_face.DrawWhole(dc, SRCCOPY);
    // With a face of 300 by 200 and s 5, the strips run from 300, 5 to 305, 205 and from 5, 200 to
    // 305, 205. They meet in the lower right corner.
    if (s > 0) {
        dc->FillSolidRect(CRect(w, s, w + s, s + h), RGB(0, 0, 0));
        dc->FillSolidRect(CRect(s, h, s + w, h + s), RGB(0, 0, 0));
    }
    return TRUE;
}

void CSkinDialog::OnPaint()
{
    PAINTSTRUCT ps;
    // The pair draws nothing itself. BeginPaint sends a pending erase message, which paints the
    // face, and marks the window as painted; without it the paint message would keep coming back.
    BeginPaint(&ps);
    EndPaint(&ps);
    for (const auto& list : m_listBoxes)
        list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinDialog::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_ESCAPE)
        EndDialog(0);
    CDialog::OnKeyDown(key, repeat, flags);
}

// Only stores the state: nothing is redrawn and other radio buttons are not reset, so a visible
// change needs a redraw by the caller.
BOOL CSkinDialog::SetCheck(UINT id, int state)
{
    for (const auto& b : m_buttons)
        if (static_cast<UINT>(b->m_id) == id) {
            b->m_checkState = state;
            return TRUE;
        }
    return FALSE;
}

// The answer -1 stands for a push button as well as for an unknown id.
int CSkinDialog::GetCheck(UINT id) const
{
    for (const auto& b : m_buttons)
        if (static_cast<UINT>(b->m_id) == id)
            return b->m_checkState;
    return -1;
}

// With several checked buttons the first in layout order is the answer.
int CSkinDialog::GetCheckedId() const
{
    for (const auto& b : m_buttons)
        if (b->m_checkState == 1)
            return b->m_id;
    return -1;
}

CString CSkinDialog::GetCheckedName() const
{
    for (const auto& b : m_buttons)
        if (b->m_checkState == 1)
            return b->m_name;
    return CString();
}

// One match is enough, so a name and an id that belong to different buttons give whichever comes
// first in the list. A null name leaves the id alone to decide.
CSkinButton* CSkinDialog::FindButton(const char* name, UINT id) const
{
    for (const auto& b : m_buttons)
        if ((name && b->m_name == name) || static_cast<UINT>(b->m_id) == id)
            return b.get();
    return nullptr;
}

void CSkinDialog::PresetCheck(UINT id)
{
    m_presetChecks.push_back(id);
}

void CSkinDialog::SetStaticText(const char* name, const char* text)
{
    for (const auto& s : m_statics)
        if (s->GetName() == (name ? name : "")) {
            s->SetText(text);
            return;
        }
}

CSkinEdit* CSkinDialog::FindEdit(const char* name) const
{
    for (const auto& e : m_edits)
        if (e->GetName() == (name ? name : ""))
            return e.get();
    return nullptr;
}

void CSkinDialog::SetEditText(const char* name, const char* text)
{
    if (CSkinEdit* edit = FindEdit(name))
        edit->SetWindowText(text ? text : "");
}

// When there is no such field, text keeps what the caller had in it.
void CSkinDialog::GetEditText(const char* name, CString& text) const
{
    if (const CSkinEdit* edit = FindEdit(name))
        edit->GetWindowText(text);
}

void CSkinDialog::FillListBox(int index, const std::vector<CString>& items)
{
    if (index < 0 || index >= static_cast<int>(m_listBoxes.size()))
        return;
    CSkinListBox* list = m_listBoxes[static_cast<std::size_t>(index)].get();
    list->ResetContent();
    for (const CString& item : items)
        list->AddString(item);
    list->UpdateScrollRange();
}

// A bad index answers -1, the list box's own value for no selection. In both cases text is left
// unchanged.
int CSkinDialog::GetListBoxSelText(int index, CString& text) const
{
    if (index < 0 || index >= static_cast<int>(m_listBoxes.size()))
        return -1;
    const CSkinListBox* list = m_listBoxes[static_cast<std::size_t>(index)].get();
    const int sel = list->GetCurSel();
    if (sel >= 0)
        list->GetText(sel, text);
    return sel;
}

void CSkinDialog::ShowMessage(const char* text)
{
    if (MessageHandler())
        MessageHandler()(text ? text : "");
    else
        std::fprintf(stderr, "%s\n", text ? text : "");
}

// Passing an empty function brings back the output to the error stream.
void CSkinDialog::SetMessageHandler(std::function<void(const char*)> handler)
{
    MessageHandler() = std::move(handler);
}

// Leaves out views whose windows have closed. The pointers are borrowed and last only as long as
// those windows.
std::vector<CImgView*> CSkinDialog::GetPictures() const
{
    std::vector<CImgView*> alive;
    for (const Picture& p : m_pictures)
        if (CWnd::FromHandle(p.hwnd) == p.view)
            alive.push_back(p.view);
    return alive;
}
