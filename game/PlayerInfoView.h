#pragma once

#include "engine/Color.h"
#include "toolkit/ImgView.h"

// The turn indicator: which colour is to move and whether the engine, a
// player at this computer or a network player has that side.
class CPlayerInfoView : public CImgView {
public:
    // Where the indicator stands on the face.
    static constexpr int FACE_X = 25;
    static constexpr int FACE_Y = 193;

    CPlayerInfoView();
    ~CPlayerInfoView() override;

    // At (25, 193) from the face origin, with the picture "whitepl"'s size.
    BOOL CreateAt(CPoint origin, CWnd* parent, UINT id);
    // kind: PlayerKind (0 engine, 1 local player, 2 network player). Shows
    // the window with the matching picture at once; a colour or kind outside
    // those is ignored.
    void SetPlayer(Color colour, int kind);
    void Hide();

    // The picture for colour and kind, null for values outside the table.
    static const char* PictureName(Color colour, int kind);
};
