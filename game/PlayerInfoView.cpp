/*
 * Picks one of six pictures from a colour and a player kind and shows it in a child window at a
 * fixed offset from the face. SetPlayer belongs after CreateAt, which loads its own starting
 * picture.
 */
#include "game/PlayerInfoView.h"

namespace {

// By 1 - colour + 2 * kind.
constexpr const char* PICTURES[6] = {"whiteai", "blackai", "whitepl", "blackpl", "whitenet", "blacknet"};

} // namespace

CPlayerInfoView::CPlayerInfoView() = default;
CPlayerInfoView::~CPlayerInfoView() = default;

const char* CPlayerInfoView::PictureName(Color colour, int kind)
{
    if ((colour != White && colour != Black) || kind < 0 || kind > 2)
        return nullptr;
    // The table's order needs White as 1 and Black as 0: Black with kind 2 gives 1 - 0 + 4 = 5,
    // "blacknet".
    return PICTURES[1 - colour + 2 * kind];
}

BOOL CPlayerInfoView::CreateAt(CPoint origin, CWnd* parent, UINT id)
{
    m_image.LoadFromResource("whitepl");
    CPoint position(origin.x + FACE_X, origin.y + FACE_Y);
    return CImgView::CreateAt(&position, parent, id);
}

void CPlayerInfoView::SetPlayer(Color colour, int kind)
{
    const char* name = PictureName(colour, kind);
    if (!name)
        return;
    m_image.LoadFromResource(name);
    if (!m_hWnd)
        return;
    ShowWindow(SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CPlayerInfoView::Hide()
{
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}
