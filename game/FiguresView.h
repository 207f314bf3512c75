#pragma once

#include "platform/app/View.h"
#include "platform/base/Rect.h"

class CDC;
struct CCreateContext;

// The strips of captured pieces below the board: the pieces missing from
// the document's board compared with a full set, as small 2D pictures,
// White's losses in strip A and Black's in strip B.
class CFiguresView : public CView {
public:
    CFiguresView();
    ~CFiguresView() override;

    // The layout's "figs" line: strip A (x1 y1 x2 y2) and strip B (x3 y3 x4
    // y4) in face-picture coordinates.
    BOOL CreateFromLine(CWnd* parent, CCreateContext* context, const char* line);

    void OnDraw(CDC* dc) override;
};
