/*
 * Keeps the list of square marks drawn on the board, with the options that say which kinds are
 * shown. Add drops a kind whose option is off and otherwise reuses or appends a mark; Update draws
 * the marks, erases those that report themselves gone and gathers the drawn area in m_dirty.
 * GetDirtyRect and GetActiveRect build on that area, so it reflects the latest Update until
 * ResetRects clears it. Options are read from the registry in the constructor and written back by
 * SaveOptions, which the dialog calls on OK.
 */
#include "game/HighlightField.h"

#include "game/BoardSkin.h"
#include "game/ChessApp.h"
#include "game/Display.h"
#include "game/GameFrame.h"
#include "platform/store/Registry.h"
#include "platform/ui/MessageLoop.h"
#include "toolkit/SkinDialog.h"

#include <utility>

namespace {

std::function<DWORD()>& TimeSource()
{
    // A function-local static is constructed at the first call, whatever the order of static
    // initialisation; while it is empty, Now uses timeGetTime.
    static std::function<DWORD()> source;
    return source;
}

struct OptionValue {
    HighlightOption option;
    const char* name;
    int defaultValue;
    UINT box;
};

// In the order the settings are written; they are read in name order.
constexpr OptionValue OPTION_VALUES[] = {
    {HIGHLIGHT_OPTION_STATUS, "highl_status", 0, CHighlightField::ID_STATUS_BOX},
    {HIGHLIGHT_OPTION_ALLMOVES, "highl_allmoves", 0, CHighlightField::ID_ALLMOVES_BOX},
    {HIGHLIGHT_OPTION_STATISTIC, "highl_statistic", 0, CHighlightField::ID_STATISTIC_BOX},
    {HIGHLIGHT_OPTION_HINT, "highl_hint", 0, CHighlightField::ID_HINT_BOX},
    {HIGHLIGHT_OPTION_FADE, "highl_fade", 1, CHighlightField::ID_FADE_BOX},
};
constexpr int READ_ORDER[] = {HIGHLIGHT_OPTION_ALLMOVES, HIGHLIGHT_OPTION_FADE, HIGHLIGHT_OPTION_HINT,
                              HIGHLIGHT_OPTION_STATISTIC, HIGHLIGHT_OPTION_STATUS};

} // namespace

DWORD CHighlightField::Now()
{
    return TimeSource() ? TimeSource()() : timeGetTime();
}

void CHighlightField::SetTimeSource(std::function<DWORD()> source)
{
    TimeSource() = std::move(source);
}

CHighlightField::CHighlightField(Display* owner) : m_owner(owner)
{
    LoadOptions();
}

CHighlightField::~CHighlightField() = default;

int CHighlightField::GetOption(HighlightOption option) const
{
    // A value outside the stored options reads as 1, so Add never holds back a kind whose option
    // lies out of range.
    return option >= 0 && option < HIGHLIGHT_OPTION_COUNT ? m_options[static_cast<std::size_t>(option)] : 1;
}

void CHighlightField::SetOption(HighlightOption option, int value)
{
    if (option >= 0 && option < HIGHLIGHT_OPTION_COUNT)
        m_options[static_cast<std::size_t>(option)] = value;
}

BOOL CHighlightField::IsFading() const
{
    return GetOption(HIGHLIGHT_OPTION_FADE) && m_owner && m_owner->Is2DView();
}

void CHighlightField::Add(Square square, int kind)
{
    const HighlightKindInfo* info = GetHighlightKindInfo(kind);
    if (!info || !GetOption(info->option))
        return;
    CSquareMark mark;
    mark.Init(square, kind, this);
    switch (kind) {
    case HIGHLIGHT_PICKED:
    case HIGHLIGHT_LEGAL:
    case HIGHLIGHT_ILLEGAL: {
        // Without fading one target mark follows the piece; with fading every
        // mark left behind fades and every mark returned to takes the kind.
        const bool fading = IsFading();
        bool taken = false;
        for (CSquareMark& existing : m_marks) {
            if (!existing.Refresh(square))
                continue;
            taken = true;
            existing.Init(square, kind, this);
            if (!fading)
                break;
        }
        // When Refresh accepted the square, a listed mark was reused; appending as well would
        // leave an extra mark for it.
        if (!taken)
            m_marks.push_back(mark);
        break;
    }
    case HIGHLIGHT_TARGET:
        // The legal destinations show for one fade when fading.
        if (IsFading())
            mark.StartFade();
        // The list stores a copy, so a fade has to be started before this line.
        m_marks.push_back(mark);
        break;
    default:
        m_marks.push_back(mark);
        break;
    }
}

void CHighlightField::RemoveAll()
{
    m_marks.clear();
}

void CHighlightField::RemoveItem(int index)
{
    if (index >= 0 && index < static_cast<int>(m_marks.size()))
        m_marks.erase(m_marks.begin() + index);
}

void CHighlightField::Update(CDC* dc, const CRect& area)
{
    m_dirty.SetRectEmpty();
    // The index stands still after an erase: when mark 1 of 0, 1, 2 goes, the old mark 2 becomes 1
    // and is drawn next.
    for (std::size_t i = 0; i < m_marks.size();) {
        CRect drawn;
        const BOOL gone = m_marks[i].DrawToDC(dc, area, drawn);
        // Joined before the erase, so the last rectangle of a mark that is gone still counts as
        // dirty.
        m_dirty.UnionRect(m_dirty, drawn);
        if (gone)
            m_marks.erase(m_marks.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void CHighlightField::ResetRects()
{
    m_dirty.SetRectEmpty();
    for (CSquareMark& mark : m_marks)
        mark.ClearRect();
}

// Enlarges the rectangle the caller passes in, where GetActiveRect starts from an empty one.
void CHighlightField::GetDirtyRect(CRect& rect) const
{
    for (std::size_t i = 1; i < m_marks.size(); ++i) {
        CRect r;
        m_marks[i].GetRect(r);
        rect.UnionRect(rect, r);
    }
    rect.UnionRect(rect, m_dirty);
}

// Leaves out the picked marks' own rectangles, though m_dirty may still hold what the last Update
// drew for them.
void CHighlightField::GetActiveRect(CRect& rect) const
{
    rect.SetRectEmpty();
    for (const CSquareMark& mark : m_marks)
        if (mark.GetKind() != HIGHLIGHT_PICKED) {
            CRect r;
            mark.GetRect(r);
            rect.UnionRect(rect, r);
        }
    rect.UnionRect(rect, m_dirty);
}

Square CHighlightField::GetLastSquare() const
{
    // The last mark in the list counts only from three marks on: two give Invalid, three give the
    // third one's square.
    return m_marks.size() >= 3 ? m_marks.back().GetSquare() : Square::Invalid;
}

void CHighlightField::LoadFromStream(BoardSkin& skin)
{
    // The 2D set has one mask at offset (0, 0); each 3D cell has its own mask and offset but
    // shares the three pictures.
    m_set2d.Prepare(&skin.m_highlight2d[0], &skin.m_highlight2d[1], &skin.m_highlight2d[2], &skin.m_highlight2dMask,
                    0, 0);
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const BoardSkinText::Cell& cell = skin.m_text.m_cells[i];
        m_cells[i].Prepare(&skin.m_highlight3d[0], &skin.m_highlight3d[1], &skin.m_highlight3d[2],
                           &skin.m_cellMasks[i], cell.x, cell.y);
    }
}

void CHighlightField::LoadOptions()
{
    CRegistry& registry = GetAppRegistry();
    // An option must stand in both READ_ORDER and OPTION_VALUES to be read here; SaveOptions goes
    // by the table alone.
    for (int option : READ_ORDER)
        for (const OptionValue& value : OPTION_VALUES)
            if (value.option == option)
                registry.GetInt(value.name, &m_options[static_cast<std::size_t>(option)], value.defaultValue);
}

void CHighlightField::SaveOptions()
{
    CRegistry& registry = GetAppRegistry();
    for (const OptionValue& value : OPTION_VALUES)
        registry.SetInt(value.name, static_cast<DWORD>(m_options[static_cast<std::size_t>(value.option)]));
}

void CHighlightField::DoOptionsDialog(CWnd* parent)
{
    GameFrame* frame = GetGameFrame();
    CPoint origin = frame ? frame->GetFaceOrigin() : CPoint();
    // The face origin is in client coordinates, so it is converted to screen ones before the
    // dialog gets it.
    if (frame && frame->GetWindow())
        frame->GetWindow()->ClientToScreen(&origin);
    CSkinDialog dialog("highlight", &origin, parent, FALSE, 1);
    for (const OptionValue& value : OPTION_VALUES)
        if (m_options[static_cast<std::size_t>(value.option)])
            dialog.PresetCheck(value.box);
    const int result = frame ? frame->RunModal(dialog) : dialog.DoModal();
    // Any other ending leaves the options and the registry untouched.
    if (result != IDOK)
        return;
    // The layout may lack a box (the shipped one has none for the statistic
    // option): that option keeps its value.
    for (const OptionValue& value : OPTION_VALUES) {
        const int state = dialog.GetCheck(value.box);
        if (state >= 0)
            m_options[static_cast<std::size_t>(value.option)] = state;
    }
    SaveOptions();
}
