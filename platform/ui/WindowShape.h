#pragma once

#include "platform/base/Rect.h"
#include "platform/gfx/CRgn.h"

class CWnd;

// Window shapes shared by the window's life and its painting.
namespace plat {

CRgn RectRgn(const CRect& r);

// The window's shape in screen coordinates: its rectangle within its window region.
CRgn ScreenShape(const CWnd* wnd);

} // namespace plat
