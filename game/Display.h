#pragma once

#include "engine/Board.h"
#include "engine/Move.h"
#include "engine/SearchStatistics.h"
#include "game/HighlightField.h"
#include "game/Motion.h"
#include "game/PieceSprite.h"
#include "game/SkinFolder.h"
#include "platform/app/View.h"
#include "platform/base/Rect.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CRgn.h"
#include "toolkit/JpegImage.h"

#include <array>
#include <string>

class BoardSkin;
class CDC;
class Chess;
class PlainSkin;
class VolumeSkin;
struct CCreateContext;

// The board view: the document's board drawn flat (2D, an 8 x 8 grid) or in
// perspective (3D, pieces growing towards the viewer), each from White's
// side or turned, from the skin modules' pictures. All drawing is composed
// off screen and copied to the window in one step. The user drags pieces
// here; a legal drop becomes the document's queued move and ID_USER_MOVE.
//
// Screen row r and column c count 1 to 8 from the top left; unturned the
// square at (r, c) is (r - 1) * 8 + (c - 1), turned (8 - r) * 8 + (8 - c).
//
// The skin's numbers are pixels of its board pictures; the window shows the
// pictures shrunk by the layout's scale (1 in the shipped layout), so window
// points are board-picture points divided by the scale. The off-screen
// picture, the pieces, the outline and the highlight cells work in
// board-picture pixels.
class Display : public CView {
public:
    // Redraws fading marks in the 2D view with fading on.
    static constexpr UINT_PTR FADE_TIMER = 1001;
    static constexpr UINT FADE_PERIOD_MS = 10;

    Display();
    ~Display() override;

    // The layout's "display" line (the text after the keyword) at the face
    // origin: x, y, scale and a name. Loads the skins the settings name and
    // refuses the view (FALSE, no window) when a part of the skin could not
    // be loaded from any module.
    BOOL CreateFromLayout(CWnd* parent, CCreateContext* context, const char* line, CPoint origin);

    // Centre of a square in window coordinates; the square under a point, or
    // Square::Invalid.
    void SquareToPoint(Square square, CPoint& point) const;
    void PointToSquare(Square& square, CPoint point) const;
    // Screen row and column (1 to 8 from the top left) of a square, turned or
    // not, and back.
    void SquareToScreen(Square square, int& row, int& column) const;
    Square ScreenToSquare(int row, int column) const;

    // Draws the part rect (window coordinates) of the board onto dc: board
    // picture, marks, then the pieces from the far row to the near one with
    // the dragged piece at its own depth. An empty rect draws nothing.
    void Render(CDC* dc, const CRect& rect);
    // One piece centred at p (board-picture pixels of memoryDC) at the depth
    // depthY (board-picture y); row is its screen row from 0 at the top, or
    // CPieceSprite::DRAGGED for the dragged piece.
    void DrawPiece(CDC* memoryDC, CPoint p, Piece piece, int depthY, const CRect& clipRect, int row);
    // The sprite of a piece; null for an empty or invalid piece.
    CPieceSprite* GetPieceSprite(Piece piece);

    // Loads the three skin modules (names inside the folder "skin"). A part
    // whose module cannot serve comes from the default module; when that
    // fails too the part keeps its previous pictures.
    void LoadSkins(const char* board, const char* plain, const char* volume);
    // A module that failed to load: the fading game message once the view
    // has its window, the system message box before.
    void ReportSkinError(const CString& message);
    // Every part of the skin has been loaded at least once.
    BOOL HasSkin() const;
    // The folder the skin modules are read from ("skin" below the current
    // directory); tests point it elsewhere.
    static void SetSkinFolder(std::string folder);

    // Reads the visual-effect settings; rebuild re-scales the sprites when
    // the stretch mode changed.
    void LoadVisualFx(BOOL rebuild);

    void ToggleView();
    BOOL Is2DView() const;
    void SetTurned(BOOL turned);
    BOOL IsTurned() const;

    // Marks and hints.
    void HighlightMove(const Move& move);  // the computer's move or a hint; repaints
    void ClearHighlights();                // every mark, without repainting
    void ShowHint();                       // the document's hint move, when the hint option is on
    // The legal destinations of the piece on square, when that option is on.
    void ShowLegalTargets(const Board& board, Square square);

    // Moves the dragged piece by the mouse's movement since the last call
    // and redraws only what changed: the piece's old and new areas and the
    // changing marks.
    void UpdateDrag(int x, int y);

    // Notification hooks of the document; they show nothing.
    void OnSideChanged(Color side);
    void OnMoveShown(const Move& move, int index);
    void OnMoveCleared();
    void OnBoardReset();
    void OnBoardChanged();
    void ShowStatus(const SearchStatistics& statistics);

    // The highlight button (command 2055): the options dialog, then a repaint.
    void OnHighlightButton();
    // Command 2015: nothing.
    void OnEmptyCommand() {}
    // WM_NETOFFER: the document answers the offer.
    LRESULT OnNetOffer(WPARAM wParam, LPARAM lParam);

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;

    // State for the overlay, the small views and tests.
    CHighlightField& GetHighlights() { return m_highlights; }
    const CRect& Get2DRect() const { return m_rect2d; }
    int GetScale() const { return m_scale; }
    Square GetDraggedSquare() const { return m_draggedSquare; }
    CPoint GetPieceCenter() const { return m_pieceCenter; }
    const CRect& GetDragArea() const { return m_dragArea; }
    const CMotion& GetMotion() const { return m_motion; }
    const CRgn& GetOutline() const { return m_outline; }
    BOOL GetReflection() const { return m_reflection; }
    BOOL GetShadow() const { return m_shadow; }
    int GetStretchMode() const { return m_stretchMode; }
    double GetPieceScaleFar() const { return m_pieceScaleFar; }
    double GetPieceScaleNear() const { return m_pieceScaleNear; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnDestroy() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

private:
    Chess* GetChess() const;
    const Board* GetBoard() const;
    // The geometry in board-picture pixels.
    CPoint PictureCenter(Square square) const;
    Square PictureToSquare(double x, double y) const;
    // The piece scale at a board-picture depth.
    double PieceScaleAt(double depthY) const;
    // Window rectangles and board-picture ones.
    CRect ToPicture(const CRect& window) const;
    CRect ToWindow(const CRect& picture) const;
    // Starts the fade timer in the 2D view with fading on.
    void StartFadeTimer();
    void RenderOnWindow(const CRect& rect);
    void OnSkinFailure(SkinRole role, SkinFolder::Failure failure, const CString& message);
    void ApplyBoardSkin(BoardSkin& skin);
    void ApplyPlainSkin(const PlainSkin& skin);
    void ApplyVolumeSkin(const VolumeSkin& skin);

    int m_scale = 1;
    CRgn m_outline;                  // board-picture pixels
    CHighlightField m_highlights;
    Square m_draggedSquare;          // Square::Invalid when no drag
    Piece m_draggedPiece;            // the piece picked up last
    CMotion m_motion;                // start board scale far, end board scale near
    CRect m_dragArea;                // window coordinates; empty when no drag is drawn
    CPoint m_lastMouse;              // window coordinates
    CPoint m_pieceCenter;            // window coordinates
    CJpegImage m_board2d;
    CJpegImage m_board2dTurned;
    CJpegImage m_board3d;
    CJpegImage m_board3dTurned;
    std::array<CPoint, 4> m_corners{}; // far-left, far-right, near-left, near-right
    double m_pieceScaleFar = 1.0;
    double m_pieceScaleNear = 1.0;
    double m_boardScaleFar = 1.0;
    double m_boardScaleNear = 1.0;
    int m_stretchMode = IPL_INTER_LINEAR;
    std::array<CPieceSprite, 12> m_sprites;
    CRect m_rect2d;
    BOOL m_turned = FALSE;
    BOOL m_2dView = FALSE;
    BOOL m_reflection = TRUE;
    BOOL m_shadow = TRUE;

    BOOL m_hasBoardSkin = FALSE;
    BOOL m_hasPlainSkin = FALSE;
    BOOL m_hasVolumeSkin = FALSE;
    CBitmap m_offscreen;             // reused while the composed area keeps its size
};
