/*
 * Turns a scroll block's text into child windows and an item list, then maps button ids to moves
 * through that list. LoadBlock fills the state the other methods read, so until it runs there are
 * no items, views or role ids. OnArrowButton and SetPosition change the shared position and then
 * let ShowPictures reload the views. The views own themselves, so they are looked up by window
 * handle before each use.
 */
#include "toolkit/ScrollGroup.h"

#include "toolkit/ImgView.h"
#include "toolkit/Layout.h"
#include "toolkit/ScrollItems.h"
#include "toolkit/SkinButton.h"

#include <algorithm>
#include <utility>

CScrollGroup::CScrollGroup() = default;

// Defined here, where CSkinButton is a complete type, as the unique_ptr members need to delete it.
CScrollGroup::~CScrollGroup() = default;

void CScrollGroup::LoadBlock(const char* block, CWnd* parent, CPoint* origin)
{
    CPoint at = origin ? *origin : CPoint(0, 0);
    const ScrollBlock parsed = CLayout::ParseScrollBlock(block ? block : "");
    for (const LayoutElement& line : parsed.m_buttons) {
        auto button = std::make_unique<CSkinButton>();
        const bool bitmap = line.m_keyword == LayoutKeyword::But;
        const BOOL made = bitmap ? button->CreateBitmapButton(line.m_rest, parent, &at)
                                 : button->CreateJpegButton(line.m_rest, parent, &at);
        // A button that could not be made leaves its role's id at 0, which OnArrowButton rejects.
        if (!made)
            continue;
        // A bitmap button's role is its name, an image button's its kind word.
        const CString role = bitmap ? button->m_name : button->m_kind;
        const UINT id = static_cast<UINT>(button->m_id);
        if (role == "left") {
            m_leftId = id;
            m_leftButton = std::move(button);
        } else if (role == "right") {
            m_rightId = id;
            m_rightButton = std::move(button);
        } else if (role == "type") {
            m_typeId = id;
            m_typeButton = std::move(button);
        } else {
            m_otherButtons.push_back(std::move(button));
        }
    }
    for (const ScrollBlock::Image& image : parsed.m_images) {
        CString name;
        name.Format("#%u", image.m_id);
        auto view = std::make_unique<CImgView>(name);
        CPoint position(image.m_point.x + at.x, image.m_point.y + at.y);
        if (view->CreateAt(&position, parent, image.m_id)) {
            // The handle is kept beside the pointer because the view can be gone before the group
            // is.
            CImgView* owned = view.release(); // deletes itself with its window
            m_views.push_back({owned, owned->m_hWnd});
        } else {
            // An empty slot keeps m_views and m_pictureBases in step by index.
            m_views.push_back({});
        }
        m_pictureBases.push_back(static_cast<int>(image.m_id));
    }
    m_count = parsed.m_count;
    m_items = parsed.m_items;
}

BOOL CScrollGroup::HasButton(HWND window) const
{
    // A null window must not match a button whose own handle is null.
    for (const auto* b : {m_leftButton.get(), m_rightButton.get(), m_typeButton.get()})
        if (b && window && b->m_hWnd == window)
            return TRUE;
    return FALSE;
}

BOOL CScrollGroup::OnArrowButton(UINT id)
{
    if (id == 0)
        return FALSE;
    // Navigation works on the items the block really holds, however many
    // scrollsize announced.
    BOOL matched = FALSE;
    const std::pair<UINT, ScrollStep> steps[] = {
        {m_rightId, ScrollStep::NextKey}, {m_leftId, ScrollStep::PreviousKey}, {m_typeId, ScrollStep::SameKey}};
    // The loop runs on after a match, so roles sharing an id each take their step.
    for (const auto& [stepId, step] : steps)
        if (id == stepId) {
            matched = TRUE;
            m_position = StepScrollItems(m_items, m_position, step);
        }
    if (matched)
        ShowPictures();
    return matched;
}

void CScrollGroup::SetPosition(int n)
{
    // An empty group would give std::clamp an upper bound of -1, below its lower one. With 5
    // items, 9 becomes 4.
    m_position = ItemCount() > 0 ? std::clamp(n, 0, ItemCount() - 1) : 0;
    ShowPictures();
}

void CScrollGroup::ShowPictures()
{
    for (std::size_t j = 0; j < m_views.size(); ++j) {
        const View& v = m_views[j];
        // The stored pointer is only compared until the handle proves the view still exists.
        if (!v.view || CWnd::FromHandle(v.hwnd) != v.view)
            continue;
        CString name;
        // Base 300 at position 2 loads "#302".
        name.Format("#%d", m_pictureBases[j] + m_position);
        v.view->SetImage(name);
    }
}

std::vector<CImgView*> CScrollGroup::GetViews() const
{
    std::vector<CImgView*> alive;
    for (const View& v : m_views)
        if (v.view && CWnd::FromHandle(v.hwnd) == v.view)
            alive.push_back(v.view);
    return alive;
}
