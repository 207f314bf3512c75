#include "game/PlayerInfoView.h"

CPlayerInfoView::CPlayerInfoView() = default;
CPlayerInfoView::~CPlayerInfoView() = default;

BOOL CPlayerInfoView::CreateAt(CPoint /*origin*/, CWnd* /*parent*/, UINT /*id*/)
{
    return FALSE;
}

void CPlayerInfoView::SetPlayer(Color /*colour*/, int /*kind*/) {}
void CPlayerInfoView::Hide() {}
