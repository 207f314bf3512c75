#pragma once

#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CBrush;
class CDC;
class CFont;
class CWnd;

// The look of the standard controls and boxes: the desktop's colours and the
// drawing they share.
namespace plat::look {

constexpr COLORREF Face = RGB(212, 208, 200);
constexpr COLORREF Light = RGB(255, 255, 255);
constexpr COLORREF Shadow = RGB(128, 128, 128);
constexpr COLORREF DarkShadow = RGB(64, 64, 64);
constexpr COLORREF Window = RGB(255, 255, 255);
constexpr COLORREF WindowText = RGB(0, 0, 0);
constexpr COLORREF GrayText = RGB(128, 128, 128);
constexpr COLORREF Highlight = RGB(10, 36, 106);
constexpr COLORREF HighlightText = RGB(255, 255, 255);

// A one-pixel frame: top and left in topLeft, bottom and right in bottomRight.
void Frame3d(CDC* dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight);
// A raised (or, pressed, sunken) two-pixel edge.
void RaisedEdge(CDC* dc, const CRect& rect, bool pressed);
void SunkenEdge(CDC* dc, const CRect& rect);

// The font a control draws in: its own when set, else the desktop's.
CFont* ControlFont(CFont* own);

// The parent's answer to a control's colour notification (message, with the
// control's device context and window): a background brush, or none.
const CBrush* AskCtlColor(CWnd* control, UINT message, CDC* dc);

} // namespace plat::look
