#pragma once

#include "toolkit/SkinScrollBar.h"

namespace srv {

// The server's slider: the toolkit's bar with the server's own rules.
// Dragging sends the target WM_VSCROLL (SB_THUMBTRACK, position) with the
// position kept to minimum ... maximum, computed from where the thumb has
// moved to, and the owner can move the thumb with SetPos. Its owner deletes it.
class CSkinScrollBar : public ::CSkinScrollBar {
public:
    // Moves the thumb to pos without repainting the bar; a pos equal to the
    // kept one (after bringing that into range) changes nothing.
    void SetPos(int pos);

protected:
    void OnMouseMove(UINT flags, CPoint point) override;
};

} // namespace srv
