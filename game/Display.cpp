/*
 * Loads the board's skin, maps squares to picture and window points and back, and paints the
 * position. CreateFromLayout must load the skins before it creates the window, because the
 * window's size comes from the 2D board picture. PictureCenter and PictureToSquare are the two
 * directions of one mapping, both built on SquareToScreen and ScreenToSquare, so a change to one
 * has to be matched in the other. OnDraw and RenderOnWindow both paint through Render, which works
 * in board-picture pixels and scales down only in its last copy. The turned and 2D settings are
 * read from the registry in the constructor and written back in OnDestroy.
 */
#include "game/Display.h"

#include "game/BoardSkin.h"
#include "game/Chess.h"
#include "game/ChessApp.h"
#include "game/GameCommands.h"
#include "game/GameFrame.h"
#include "game/PlainSkin.h"
#include "game/SkinLoader.h"
#include "game/VolumeSkin.h"
#include "platform/app/CreateContext.h"
#include "platform/gfx/CDC.h"
#include "platform/store/Registry.h"
#include "toolkit/SystemMessage.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sstream>
#include <utility>

namespace {

constexpr const char* TURNED_VALUE = "turned";
constexpr const char* VIEW_2D_VALUE = "d2view";

std::string& SkinFolderPath()
{
    // The path is set up on first use. LoadSkins builds its SkinFolder from it on each call, so a
    // path set later affects only the loads that follow.
    static std::string folder = SKIN_FOLDER;
    return folder;
}

int ReadInt(const char* name, int defaultValue)
{
    // The value starts as the default, and GetInt's result is ignored, so a call that writes
    // nothing still yields the default.
    int value = defaultValue;
    GetAppRegistry().GetInt(name, &value, defaultValue);
    return value;
}

// Integer division rounding towards minus infinity and plus infinity.
int FloorDiv(int a, int b)
{
    // C++ division truncates towards zero, so 1 is taken off when there is a remainder and the
    // signs differ: -3 / 2 gives -1, corrected to -2. The divisor must not be zero; m_scale, the
    // one used here, is at least 1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
int CeilDiv(int a, int b)
{
    // Rounding up is rounding the negated value down: for 3 and 2, FloorDiv(-3, 2) is -2, so the
    // result is 2.
    return -FloorDiv(-a, b);
}

} // namespace

Display::Display() : m_highlights(this)
{
    m_turned = ReadInt(TURNED_VALUE, 0) != 0;
    m_2dView = ReadInt(VIEW_2D_VALUE, 0) != 0;
    // No rebuild here: the sprites have no pictures yet. The stretch mode is only stored, and
    // ApplyVolumeSkin hands it to them later.
    LoadVisualFx(FALSE);
    OnCommandId(ID_HIGHLIGHT, [this] { OnHighlightButton(); });
    OnCommandId(ID_BOARD_STATUS, [this] { OnEmptyCommand(); });
}

Display::~Display()
{
    Chess* document = GetChessDocument();
    // The document's pointer is cleared only while it still names this view, so a display that has
    // registered itself since is not detached.
    if (document && document->m_pDisplay == this)
        document->m_pDisplay = nullptr;
}

void Display::SetSkinFolder(std::string folder)
{
    SkinFolderPath() = std::move(folder);
}

Chess* Display::GetChess() const
{
    // The cast gives null both for a view without a document and for a document of another type;
    // either way the application's document is used instead.
    if (Chess* document = dynamic_cast<Chess*>(GetDocument()))
        return document;
    return GetChessDocument();
}

const Board* Display::GetBoard() const
{
    const Chess* document = GetChess();
    return document ? &document->m_board : nullptr;
}

// Creation and settings.

BOOL Display::CreateFromLayout(CWnd* parent, CCreateContext* context, const char* line, CPoint origin)
{
    std::istringstream in(line ? line : "");
    int x = 0;
    int y = 0;
    int scale = 1;
    std::string name;
    in >> x >> y;
    // Only x and y are required, and a null line fails here as an empty one. A missing scale
    // leaves the preset 1, while an unreadable one is stored as 0 and raised to 1 below.
    if (!in)
        return FALSE;
    in >> scale >> name;
    // A scale below 1 would divide by zero or turn the window inside out.
    m_scale = scale < 1 ? 1 : scale;

    CRegistry& registry = GetAppRegistry();
    const CString board = SkinLoader::ChosenModule(registry, SKIN_BOARD);
    const CString plain = SkinLoader::ChosenModule(registry, SKIN_PLAIN);
    const CString volume = SkinLoader::ChosenModule(registry, SKIN_VOLUME);
    LoadSkins(board, plain, volume);
    if (!HasSkin())
        return FALSE;

    // Whole window pixels only: an 801 pixel wide picture at scale 2 gives a 400 pixel wide
    // window.
    CRect rect(x, y, x + m_board2d.GetWidth() / m_scale, y + m_board2d.GetHeight() / m_scale);
    rect.OffsetRect(origin);
    return Create("board", WS_CHILD | WS_VISIBLE, rect, parent, IDC_BOARD_VIEW, context);
}

void Display::LoadVisualFx(BOOL rebuild)
{
    m_shadow = ReadInt("visualfx/shadow", 1) != 0;
    m_reflection = ReadInt("visualfx/reflect", 1) != 0;
    const int mode = ReadInt("visualfx/stretch", 1) != 0 ? IPL_INTER_SUPER : IPL_INTER_LINEAR;
    // Sprites are rescaled only when the mode really changes. Without rebuild they keep their old
    // mode until the next ApplyVolumeSkin.
    if (rebuild && mode != m_stretchMode)
        for (CPieceSprite& sprite : m_sprites) {
            sprite.SetStretchMode(mode);
            sprite.ScaleForRanks(m_pieceScaleFar, m_pieceScaleNear);
        }
    m_stretchMode = mode;
}

void Display::ToggleView()
{
    m_2dView = !m_2dView;
    // Marks fade only in the 2D view.
    if (!m_2dView && m_hWnd)
        KillTimer(FADE_TIMER);
}

BOOL Display::Is2DView() const
{
    return m_2dView;
}

void Display::SetTurned(BOOL turned)
{
    m_turned = turned ? TRUE : FALSE;
}

BOOL Display::IsTurned() const
{
    return m_turned;
}

void Display::OnInitialUpdate()
{
    if (Chess* document = GetChess())
        document->m_pDisplay = this;
    CView::OnInitialUpdate();
    // An invalid square means no drag, so the first Render treats each piece as standing on its
    // square.
    m_draggedSquare = Square::Invalid;
    m_dragArea.SetRectEmpty();
}

void Display::OnDestroy()
{
    // The timer belongs to the window, so it is stopped while m_hWnd still exists, before the base
    // class handles the destruction.
    KillTimer(FADE_TIMER);
    Chess* document = GetChess();
    if (document && document->m_pDisplay == this)
        document->m_pDisplay = nullptr;
    CView::OnDestroy();
    CRegistry& registry = GetAppRegistry();
    registry.SetInt(TURNED_VALUE, m_turned ? 1 : 0);
    registry.SetInt(VIEW_2D_VALUE, m_2dView ? 1 : 0);
}

LRESULT Display::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NETOFFER)
        return OnNetOffer(wParam, lParam);
    return CView::WindowProc(message, wParam, lParam);
}

BOOL Display::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnDraw covers every pixel
}

// Skins.

BOOL Display::HasSkin() const
{
    // The flags are set by the Apply methods and not cleared by a later failed load, so a skin
    // once complete stays usable. The 2D picture is checked as well because the window takes its
    // size from it.
    return m_hasBoardSkin && !m_board2d.IsEmpty() && m_hasPlainSkin && m_hasVolumeSkin;
}

void Display::LoadSkins(const char* board, const char* plain, const char* volume)
{
    const SkinFolder folder(SkinFolderPath());
    // Builds one failure callback per part, so that OnSkinFailure knows which role a message
    // belongs to. Both values are captured by copy, since the outer call has returned by the time
    // the callback runs.
    auto reporter = [this](SkinRole role) {
        return [this, role](SkinFolder::Failure failure, const CString& message) {
            OnSkinFailure(role, failure, message);
        };
    };
    {
        // Each part is loaded into a local skin and applied only on success, so a failure leaves
        // the members untouched and does not keep the other two parts from loading.
        BoardSkin skin;
        if (SkinLoader(folder, reporter(SKIN_BOARD)).LoadBoard(board ? board : "", skin))
            ApplyBoardSkin(skin);
    }
    {
        PlainSkin skin;
        if (SkinLoader(folder, reporter(SKIN_PLAIN)).LoadPlain(plain ? plain : "", skin))
            ApplyPlainSkin(skin);
    }
    {
        VolumeSkin skin;
        if (SkinLoader(folder, reporter(SKIN_VOLUME)).LoadVolume(volume ? volume : "", skin))
            ApplyVolumeSkin(skin);
    }
}

void Display::OnSkinFailure(SkinRole role, SkinFolder::Failure failure, const CString& message)
{
    switch (failure) {
    case SkinFolder::DEFAULT_MISSING:
        ShowSystemMessage(message);
        break;
    case SkinFolder::TEXT_MISSING:
        // A board module without its text shows the system's error for a
        // resource that is not there.
        if (role == SKIN_BOARD && GetChessApp()) {
            errno = ENOENT;
            GetChessApp()->ShowLastError();
            break;
        }
        ReportSkinError(message);
        break;
    case SkinFolder::MODULE_MISSING:
    case SkinFolder::TEXT_UNUSABLE:
        ReportSkinError(message);
        break;
    }
}

void Display::ReportSkinError(const CString& message)
{
    GameFrame* frame = GetGameFrame();
    // During CreateFromLayout the skins load before Create, so m_hWnd is still null and the
    // message takes the system box.
    if (m_hWnd && frame)
        frame->ShowMessage(message);
    else
        ShowSystemMessage(message);
}

void Display::ApplyBoardSkin(BoardSkin& skin)
{
    const BoardSkinText& text = skin.m_text;
    m_board3d = skin.m_board3d;
    m_board3dTurned = skin.m_board3dTurned;
    m_board2d = skin.m_board2d;
    m_board2dTurned = skin.m_board2dTurned;
    m_corners = text.m_corners;
    m_boardScaleNear = text.m_near;
    m_boardScaleFar = text.m_far;
    m_motion.Set(m_boardScaleFar, m_boardScaleNear);
    m_rect2d = text.m_rect2d;
    // The first corner is repeated as the fifth point to close the polygon.
    const CPoint outline[5] = {text.m_outline[0], text.m_outline[1], text.m_outline[2], text.m_outline[3],
                               text.m_outline[0]};
    // On a later skin change m_outline already holds a region, which has to be released before a
    // new one is created in the same object.
    m_outline.DeleteObject();
    m_outline.CreatePolygonRgn(outline, 5, ALTERNATE);
    m_highlights.LoadFromStream(skin);
    m_hasBoardSkin = TRUE;
}

void Display::ApplyPlainSkin(const PlainSkin& skin)
{
    // The skin's pieces must come in the order GetPieceSprite computes, colour * 6 + type - 1,
    // because they are matched by index alone.
    for (std::size_t i = 0; i < m_sprites.size(); ++i)
        m_sprites[i].LoadPlain(skin.m_pieces[i]);
    m_hasPlainSkin = TRUE;
}

void Display::ApplyVolumeSkin(const VolumeSkin& skin)
{
    m_pieceScaleNear = skin.m_text.m_near;
    m_pieceScaleFar = skin.m_text.m_far;
    for (std::size_t i = 0; i < m_sprites.size(); ++i) {
        // The mode and both scales are in place before ScaleForRanks, which has to come after
        // LoadVolume because it works on the pictures just loaded.
        m_sprites[i].SetStretchMode(m_stretchMode);
        m_sprites[i].LoadVolume(skin.m_pieces[i]);
        m_sprites[i].ScaleForRanks(m_pieceScaleFar, m_pieceScaleNear);
    }
    m_hasVolumeSkin = TRUE;
}

// Geometry.

void Display::SquareToScreen(Square square, int& row, int& column) const
{
    const int n = square.Index();
    // Turning mirrors both axes. Index 10 is row 2, column 3 unturned and row 7, column 6 turned;
    // ScreenToSquare takes the latter back as (8 - 7) * 8 + (8 - 6) = 10.
    if (m_turned) {
        row = 8 - n / 8;
        column = 8 - n % 8;
    } else {
        row = n / 8 + 1;
        column = n % 8 + 1;
    }
}

Square Display::ScreenToSquare(int row, int column) const
{
    // PictureToSquare relies on this check: it passes on cell numbers such as 0 or 9 for points
    // beside the board.
    if (row < 1 || row > 8 || column < 1 || column > 8)
        return Square::Invalid;
    return m_turned ? Square((8 - row) * 8 + (8 - column)) : Square((row - 1) * 8 + (column - 1));
}

CPoint Display::PictureCenter(Square square) const
{
    int r = 0;
    int c = 0;
    SquareToScreen(square, r, c);
    if (m_2dView) {
        const double w = m_rect2d.Width();
        const double h = m_rect2d.Height();
        return CPoint(static_cast<int>(m_rect2d.left + w * (c - 0.5) / 8),
                      static_cast<int>(m_rect2d.top + h * (r - 0.5) / 8));
    }
    const CPoint& farLeft = m_corners[0];
    const CPoint& farRight = m_corners[1];
    const CPoint& nearLeft = m_corners[2];
    const CPoint& nearRight = m_corners[3];
    // The row's middle, 0.0625 for row 1 up to 0.9375 for row 8, becomes a fraction of the board's
    // picture height, so that far rows can be narrower than near ones. The left and right edges
    // are then interpolated at that depth and the column is placed evenly between them: with edges
    // at 50 and 350, column 1 lies at 50 + 0.5 * 300 / 8, cut to 68.
    const double d = m_motion.Distance((r - 0.5) / 8);
    const double y = farLeft.y + (nearLeft.y - farLeft.y) * d;
    const double xl = farLeft.x * (1 - d) + nearLeft.x * d;
    const double xr = farRight.x * (1 - d) + nearRight.x * d;
    return CPoint(static_cast<int>(xl + (c - 0.5) * (xr - xl) / 8), static_cast<int>(y));
}

Square Display::PictureToSquare(double x, double y) const
{
    int r = 0;
    int c = 0;
    if (m_2dView) {
        // Integer division truncating towards zero: a point less than one
        // square outside the left or top edge still falls in the first cell.
        const int w = m_rect2d.Width();
        const int h = m_rect2d.Height();
        if (w <= 0 || h <= 0)
            return Square::Invalid;
        c = (static_cast<int>(x) - m_rect2d.left) * 8 / w + 1;
        r = (static_cast<int>(y) - m_rect2d.top) * 8 / h + 1;
    } else {
        const CPoint& farLeft = m_corners[0];
        const CPoint& farRight = m_corners[1];
        const CPoint& nearLeft = m_corners[2];
        const CPoint& nearRight = m_corners[3];
        const double height = nearLeft.y - farLeft.y;
        if (height <= 0)
            return Square::Invalid;
        // Rounded down, so that the strips just outside the far and the left
        // edge fall outside the board as the others do.
        const double t = (y - farLeft.y) / height;
        // Time undoes the Distance of PictureCenter, turning the picture depth back into an even
        // row scale.
        r = static_cast<int>(std::floor(m_motion.Time(t) * 8)) + 1;
        const double xl = farLeft.x * (1 - t) + nearLeft.x * t;
        const double xr = farRight.x * (1 - t) + nearRight.x * t;
        // The side edges converge towards the far end, so far enough above the board they meet and
        // cross, leaving no width to divide by.
        if (xr - xl <= 0)
            return Square::Invalid;
        c = static_cast<int>(std::floor((x - xl) * 8 / (xr - xl))) + 1;
    }
    return ScreenToSquare(r, c);
}

void Display::SquareToPoint(Square square, CPoint& point) const
{
    if (!square.OnBoard()) {
        point = CPoint();
        return;
    }
    const CPoint p = PictureCenter(square);
    point = CPoint(FloorDiv(p.x, m_scale), FloorDiv(p.y, m_scale));
}

void Display::PointToSquare(Square& square, CPoint point) const
{
    // The centre of the window pixel in board-picture pixels.
    const int half = m_scale / 2;
    // At scale 3, window pixel 10 covers picture pixels 30 to 32 and is tested at 31; at scale 1
    // the half is 0.
    square = PictureToSquare(point.x * m_scale + half, point.y * m_scale + half);
}

double Display::PieceScaleAt(double depthY) const
{
    const double height = m_corners[2].y - m_corners[0].y;
    const double t = height != 0 ? (depthY - m_corners[0].y) / height : 0.0;
    // A piece dragged past the board's far or near edge keeps that edge's
    // scale instead of shrinking to nothing or growing without bound.
    const double u = std::clamp(m_motion.Time(t), 0.0, 1.0);
    // Linear between the two scales: 0.5 far and 1.0 near give 0.75 at u = 0.5.
    return m_pieceScaleFar + (m_pieceScaleNear - m_pieceScaleFar) * u;
}

CRect Display::ToPicture(const CRect& window) const
{
    return CRect(window.left * m_scale, window.top * m_scale, window.right * m_scale, window.bottom * m_scale);
}

CRect Display::ToWindow(const CRect& picture) const
{
    // Rounding outwards would make an empty rectangle real: left and right both 3 at scale 2 would
    // become 1 and 2.
    if (picture.IsRectEmpty())
        return CRect();
    // Rounded outwards so that the window rectangle covers the whole picture area: 3 to 7 at scale
    // 2 becomes 1 to 4, which stands for 2 to 8.
    return CRect(FloorDiv(picture.left, m_scale), FloorDiv(picture.top, m_scale), CeilDiv(picture.right, m_scale),
                 CeilDiv(picture.bottom, m_scale));
}

// Drawing.

CPieceSprite* Display::GetPieceSprite(Piece piece)
{
    if (piece.IsEmpty() || piece.IsInvalid())
        return nullptr;
    // Colour 0 is Black and 1 White, so Black's six types take sprites 0 to 5 and White's 6 to 11.
    // Types count from 1, which is why an empty piece must be turned away first.
    return &m_sprites[static_cast<std::size_t>(piece.Color() * 6 + piece.Type() - 1)];
}

void Display::DrawPiece(CDC* memoryDC, CPoint p, Piece piece, int depthY, const CRect& clipRect, int row)
{
    CPieceSprite* sprite = GetPieceSprite(piece);
    if (!sprite)
        return;
    const bool dragged = row == CPieceSprite::DRAGGED;
    if (m_2dView) {
        // A sixteenth of the board is half a cell, so the box spans one square around p.
        const int halfWidth = m_rect2d.Width() / 16;
        const int halfHeight = m_rect2d.Height() / 16;
        const CRect box(p.x - halfWidth, p.y - halfHeight, p.x + halfWidth, p.y + halfHeight);
        CRect meets;
        if (meets.IntersectRect(box, clipRect))
            sprite->Draw2D(memoryDC, box, dragged);
        return;
    }
    // The scale needs the depth in the whole board picture; p.y will not do, because Render passes
    // p relative to the area being drawn.
    const double s = PieceScaleAt(depthY);
    // A dragged piece stands lifted above its shadow and reflection.
    const int lift = dragged ? 2 : 0;
    // Reflection and shadow come first so that the piece covers them. For a dragged piece the
    // reflection moves 2 pixels down and the piece 2 up, while the shadow slips 2 to the left.
    if (m_reflection)
        sprite->DrawReflection(memoryDC, p.x, p.y + lift, s, s, clipRect, &m_outline, row);
    if (m_shadow)
        sprite->DrawShadow(memoryDC, p.x - lift, p.y - lift, s, s, clipRect, &m_outline, row);
    sprite->Draw3D(memoryDC, p.x, p.y - lift, s, s, clipRect, row);
}

void Display::Render(CDC* dc, const CRect& rect)
{
    if (!dc || rect.IsRectEmpty())
        return;
    const CRect area = ToPicture(rect);
    const int w = area.Width();
    const int h = area.Height();
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    // The bitmap is replaced only when the area's size changes, which spares an allocation on
    // repeated draws of the same size.
    if (m_offscreen.GetBitmapDimension() != CSize(w, h)) {
        m_offscreen.DeleteObject();
        if (!m_offscreen.CreateCompatibleBitmap(dc, w, h))
            return;
    }
    CBitmap* old = memory.SelectObject(&m_offscreen);
    const CRect whole(0, 0, w, h);

    // 3D, 3D turned, 2D, 2D turned: turned + 2 * 2D view.
    CJpegImage* pictures[4] = {&m_board3d, &m_board3dTurned, &m_board2d, &m_board2dTurned};
    CJpegImage* board = pictures[(m_turned ? 1 : 0) + (m_2dView ? 2 : 0)];
    // Black stands in for a missing picture, so that the bitmap's earlier contents do not show
    // through.
    if (board->IsEmpty())
        memory.FillSolidRect(whole, RGB(0, 0, 0));
    else
        board->Draw(&memory, whole, area, SRCCOPY);

    // Marks go on after the board and before the pieces, so they lie under the pieces.
    m_highlights.Update(&memory, area);

    const Board* position = GetBoard();
    if (position) {
        // The outline is moved into the bitmap's coordinates for the pieces' clipping and moved
        // back after the loop. A return between the two would leave it displaced for later draws.
        m_outline.OffsetRgn(-area.left, -area.top);
        const CPoint origin = area.TopLeft();
        const CPoint centre(m_pieceCenter.x * m_scale, m_pieceCenter.y * m_scale);
        bool draggedDrawn = !m_draggedSquare.OnBoard();
        // The dragged piece is still on its square in the document's board, so it is read from
        // there; the loop below skips that square to avoid drawing it twice.
        auto drawDragged = [&] {
            DrawPiece(&memory, centre - origin, (*position)[m_draggedSquare], centre.y, whole,
                      CPieceSprite::DRAGGED);
            draggedDrawn = true;
        };
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c) {
                const Square square = ScreenToSquare(r, c);
                if (square == m_draggedSquare)
                    continue;
                const Piece piece = (*position)[square];
                if (piece.IsEmpty())
                    continue;
                const CPoint p = PictureCenter(square);
                // Rows run from far to near, so nearer pieces overlap farther ones. The dragged
                // piece goes in just before the first piece centred lower than itself: held at y
                // 120, it follows a row at 100 and precedes one at 150.
                if (!draggedDrawn && p.y > centre.y)
                    drawDragged();
                DrawPiece(&memory, p - origin, piece, p.y, whole, r - 1);
            }
        // No remaining piece was nearer to the viewer, so the dragged one goes on top of them all.
        if (!draggedDrawn)
            drawDragged();
        m_outline.OffsetRgn(area.left, area.top);
    }

    // The single copy to the target shrinks by the scale: at scale 2 a 100 x 50 rectangle is
    // filled from a 200 x 100 bitmap.
    dc->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, w, h, SRCCOPY);
    // The bitmap must not stay selected, since a later call may delete it to change its size.
    memory.SelectObject(old);
}

void Display::RenderOnWindow(const CRect& rect)
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    CRect visible;
    // Clipping to the client area keeps the off-screen bitmap no larger than needed and drops
    // rectangles wholly outside the window.
    if (!visible.IntersectRect(rect, client))
        return;
    CDC* dc = GetDC();
    if (!dc)
        return;
    Render(dc, visible);
    ReleaseDC(dc);
}

void Display::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    Render(dc, client);
    // Done only after a full repaint; RenderOnWindow draws through the same Render without this
    // reset.
    m_highlights.ResetRects();
}

// Notification hooks: nothing to show.

void Display::OnSideChanged(Color) {}
void Display::OnMoveShown(const Move&, int) {}
void Display::OnMoveCleared() {}
void Display::OnBoardReset() {}
void Display::OnBoardChanged() {}
void Display::ShowStatus(const SearchStatistics&) {}
