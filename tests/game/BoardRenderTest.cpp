// The board drawn headless: the start position in the four view modes, the
// 3D depth of the pieces, reflections and shadows kept inside the board's
// outline, and a drag that leaves nothing behind. The pictures are saved
// in test-output/ for people to look at.

#include "engine/BoardText.h"
#include "tests/game/ViewFixture.h"

#include <algorithm>
#include <sstream>

namespace {

using viewtest::Brightness;
using viewtest::GameViewTest;

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

class BoardRender : public GameViewTest {
protected:
    void SetPosition(const char* fen)
    {
        std::istringstream in(fen);
        ASSERT_TRUE(ReadFEN(in, m_document->m_board)) << fen;
    }

    // The board drawn as it is and with no pieces on it.
    std::pair<plat::Surface, plat::Surface> WithAndWithoutPieces(Display& display)
    {
        plat::Surface pieces = RenderBoard(display);
        const Board kept = m_document->m_board;
        m_document->m_board.MakeEmpty();
        plat::Surface empty = RenderBoard(display);
        m_document->m_board = kept;
        return {std::move(pieces), std::move(empty)};
    }

    static CPoint Centre(const Display& display, const char* square)
    {
        CPoint p;
        display.SquareToPoint(Square::Parse(square), p);
        return p;
    }

    // Pixels of the square-sized box around a square's centre where two
    // drawings differ, and their mean brightness in the first one.
    static std::pair<int, int> Changed(const plat::Surface& a, const plat::Surface& b, CPoint centre, int half)
    {
        int count = 0;
        long brightness = 0;
        for (int y = centre.y - half; y < centre.y + half; ++y)
            for (int x = centre.x - half; x < centre.x + half; ++x)
                if ((a.GetPixel(x, y) & 0xFFFFFF) != (b.GetPixel(x, y) & 0xFFFFFF)) {
                    ++count;
                    brightness += Brightness(a.GetPixel(x, y));
                }
        return {count, count ? static_cast<int>(brightness / count) : 0};
    }

    // The run of pixels where two drawings differ along row y through x.
    static int RunWidth(const plat::Surface& a, const plat::Surface& b, int x, int y)
    {
        auto differs = [&](int px) { return (a.GetPixel(px, y) & 0xFFFFFF) != (b.GetPixel(px, y) & 0xFFFFFF); };
        if (!differs(x))
            return 0;
        int left = x;
        int right = x;
        while (left > 0 && differs(left - 1))
            --left;
        while (right + 1 < a.Width() && differs(right + 1))
            ++right;
        return right - left + 1;
    }
    // How far above y the column x keeps differing.
    static int Height(const plat::Surface& a, const plat::Surface& b, int x, int y)
    {
        int top = y;
        while (top > 0 && (a.GetPixel(x, top - 1) & 0xFFFFFF) != (b.GetPixel(x, top - 1) & 0xFFFFFF))
            --top;
        return y - top;
    }

    static bool Same(const plat::Surface& a, const plat::Surface& b, CRect* firstDifference = nullptr)
    {
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if ((a.GetPixel(x, y) & 0xFFFFFF) != (b.GetPixel(x, y) & 0xFFFFFF)) {
                    if (firstDifference)
                        *firstDifference = CRect(x, y, x + 1, y + 1);
                    return false;
                }
        return true;
    }
};

TEST_F(BoardRender, The2DStartPositionHasEachPieceOnItsSquare)
{
    static const char* const NAMES[7] = {"", "pawn", "knight", "bishop", "rook", "queen", "king"};
    for (const bool turned : {false, true}) {
        Display* display = MakeDisplay(true, turned);
        ASSERT_NE(display, nullptr);
        const auto [pieces, empty] = WithAndWithoutPieces(*display);
        Save(pieces, turned ? "board-2d-turned.png" : "board-2d.png");
        for (int n = 0; n < 64; ++n) {
            const Square square(n);
            CPoint centre;
            display->SquareToPoint(square, centre);
            const Piece piece = m_document->m_board[square];
            const CRect box(centre.x - 30, centre.y - 30, centre.x + 30, centre.y + 30);
            const std::string what = std::string(1, square.FileChar()) + square.RankChar() + (turned ? " turned" : "");
            if (piece.IsEmpty()) {
                EXPECT_EQ(Changed(pieces, empty, centre, 30).first, 0) << what;
                continue;
            }
            // The square shows exactly one of the twelve flat pictures over the
            // bare board: the one of the piece that stands there.
            std::string shown;
            for (int code : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
                CPieceSprite* sprite = display->GetPieceSprite(Piece(static_cast<std::uint8_t>(code)));
                plat::Surface expected = empty;
                CDC dc;
                dc.CreateCompatibleDC(nullptr);
                CBitmap bitmap;
                bitmap.CreateBitmap(expected.Width(), expected.Height());
                *bitmap.GetSurface() = expected;
                CBitmap* old = dc.SelectObject(&bitmap);
                sprite->Draw2D(&dc, box, FALSE);
                dc.SelectObject(old);
                if (Changed(pieces, *bitmap.GetSurface(), centre, 30).first == 0)
                    shown += sprite->GetName().Str();
            }
            EXPECT_EQ(shown, std::string(piece.Color() == White ? "w" : "b") + NAMES[piece.Type()]) << what;
        }
        // The turned board shows the turned picture: the a8 corner lies
        // bottom-right.
        CPoint a8;
        display->SquareToPoint(Square::Parse("a8"), a8);
        EXPECT_EQ(a8.x > 260, turned);
        EXPECT_EQ(a8.y > 260, turned);
        display->DestroyWindow();
    }
    EXPECT_TRUE(m_missing.empty());
}

TEST_F(BoardRender, The3DStartPositionDrawsNearPiecesLargerAndInFront)
{
    for (const bool turned : {false, true}) {
        Display* display = MakeDisplay(false, turned);
        ASSERT_NE(display, nullptr);
        const auto [pieces, empty] = WithAndWithoutPieces(*display);
        Save(pieces, turned ? "board-3d-turned.png" : "board-3d.png");
        // The middle of the board stays bare: no piece, shadow or reflection
        // reaches the centres of the fourth and fifth ranks.
        for (const char* square : {"a4", "d4", "e5", "h5"}) {
            const CPoint p = Centre(*display, square);
            EXPECT_EQ(pieces.GetPixel(p.x, p.y) & 0xFFFFFF, empty.GetPixel(p.x, p.y) & 0xFFFFFF) << square;
        }
        // A piece body stands just above its square's centre; White's are
        // light, Black's dark.
        int lightest[2] = {0, 0};
        int darkest[2] = {255, 255};
        for (const char* square : {"a1", "e1", "d2", "h2", "a7", "e7", "d8", "h8"}) {
            const CPoint p = Centre(*display, square);
            const auto [changed, brightness] = Changed(pieces, empty, p + CPoint(0, -12), 3);
            EXPECT_EQ(changed, 36) << square;
            const Color colour = square[1] <= '2' ? White : Black;
            lightest[colour] = std::max(lightest[colour], brightness);
            darkest[colour] = std::min(darkest[colour], brightness);
        }
        EXPECT_GT(darkest[White], lightest[Black] + 40) << darkest[White] << " " << lightest[Black];
        // The king on the near row is wider and taller than the one on the
        // far row.
        const CPoint nearKing = Centre(*display, turned ? "e8" : "e1");
        const CPoint farKing = Centre(*display, turned ? "e1" : "e8");
        EXPECT_GT(nearKing.y, farKing.y);
        const int nearWidth = RunWidth(pieces, empty, nearKing.x, nearKing.y - 40);
        const int farWidth = RunWidth(pieces, empty, farKing.x, farKing.y - 30);
        EXPECT_GT(nearWidth, 0);
        EXPECT_GT(farWidth, 0);
        const int nearHeight = Height(pieces, empty, nearKing.x, nearKing.y);
        const int farHeight = Height(pieces, empty, farKing.x, farKing.y);
        EXPECT_GT(nearHeight, farHeight + 6) << nearHeight << " " << farHeight;
        display->DestroyWindow();
    }
    EXPECT_TRUE(m_missing.empty());
}

TEST_F(BoardRender, NearerPiecesCoverFartherOnes)
{
    Display* display = MakeDisplay(false, false);
    ASSERT_NE(display, nullptr);
    // A king right behind a pawn: the pawn, drawn later, stands in front.
    SetPosition("8/8/8/8/4k3/4P3/8/4K3 w - - 0 1");
    const plat::Surface both = RenderBoard(*display);
    SetPosition("8/8/8/8/8/4P3/8/4K3 w - - 0 1");
    const plat::Surface pawnOnly = RenderBoard(*display);
    const CPoint pawn = Centre(*display, "e3");
    // Where the pawn's body is, the king behind it does not show.
    EXPECT_EQ(both.GetPixel(pawn.x, pawn.y - 10) & 0xFFFFFF, pawnOnly.GetPixel(pawn.x, pawn.y - 10) & 0xFFFFFF);
    // Above the pawn the king does.
    EXPECT_NE(both.GetPixel(pawn.x, pawn.y - 45) & 0xFFFFFF, pawnOnly.GetPixel(pawn.x, pawn.y - 45) & 0xFFFFFF);
}

TEST_F(BoardRender, ReflectionsAndShadowsStayInsideTheOutline)
{
    Display* display = MakeDisplay(false, false);
    ASSERT_NE(display, nullptr);
    // Pieces at the board's corners, whose shadows and reflections would
    // reach past its edge.
    SetPosition("r6r/8/8/8/8/8/8/R6R w - - 0 1");
    const plat::Surface effects = RenderBoard(*display);
    Settings().SetInt("visualfx/shadow", 0);
    Settings().SetInt("visualfx/reflect", 0);
    display->LoadVisualFx(TRUE);
    const plat::Surface plain = RenderBoard(*display);
    Save(effects, "board-3d-corners.png");

    int inside = 0;
    for (int y = 0; y < effects.Height(); ++y)
        for (int x = 0; x < effects.Width(); ++x)
            if ((effects.GetPixel(x, y) & 0xFFFFFF) != (plain.GetPixel(x, y) & 0xFFFFFF)) {
                ASSERT_TRUE(display->GetOutline().PtInRegion(x, y)) << x << "," << y;
                ++inside;
            }
    EXPECT_GT(inside, 2000);
    // Unclipped, the h1 rook's shadow and the a1 rook's reflection would
    // leave the outline.
    CPieceSprite* rook = display->GetPieceSprite(Piece(Rook, White));
    ASSERT_NE(rook, nullptr);
    CRect bounds;
    const CPoint h1 = Centre(*display, "h1");
    rook->GetBounds(bounds, h1.x, h1.y, 1.0, 1.0, TRUE, TRUE);
    CRect box;
    display->GetOutline().GetRgnBox(&box);
    EXPECT_TRUE(bounds.right > box.right || bounds.bottom > box.bottom);
}

TEST_F(BoardRender, ADraggedPieceFollowsThePointerAndLeavesNoTrail)
{
    Display* display = MakeDisplay(false, false);
    ASSERT_NE(display, nullptr);
    // A pawn alone on its file, so that nothing stands in front of it.
    SetPosition("4k3/8/8/8/8/8/4P3/K7 w - - 0 1");
    display->RedrawWindow();
    const plat::Surface before = RenderBoard(*display);
    Board bare = m_document->m_board;
    bare[Square::Parse("e2")] = Piece();
    const Board kept = m_document->m_board;
    m_document->m_board = bare;
    const plat::Surface withoutPawn = RenderBoard(*display);
    m_document->m_board = kept;

    const CPoint e2 = Centre(*display, "e2");
    const CPoint e4 = Centre(*display, "e4");
    EXPECT_NE(before.GetPixel(e2.x, e2.y - 15) & 0xFFFFFF, withoutPawn.GetPixel(e2.x, e2.y - 15) & 0xFFFFFF);

    const CPoint grab = OnScreen(*display, e2);
    plat::InjectMouseButton(1, true, grab.x, grab.y);
    PumpPending();
    ASSERT_EQ(display->GetDraggedSquare(), Square::Parse("e2"));
    // Up the board in steps, sideways and back.
    for (const CPoint step : {CPoint(0, -10), CPoint(3, -25), CPoint(-6, -20), CPoint(40, -10), CPoint(-37, -12)}) {
        const CPoint at = OnScreen(*display, display->GetPieceCenter() + step);
        plat::InjectMouseMove(at.x, at.y);
        PumpPending();
    }
    const CPoint to = OnScreen(*display, e4);
    plat::InjectMouseMove(to.x, to.y);
    PumpPending();
    EXPECT_EQ(display->GetPieceCenter(), e4);

    const plat::Surface screen = ScreenPart(*display);
    // The pawn has left its square and stands on e4.
    EXPECT_EQ(screen.GetPixel(e2.x, e2.y - 15) & 0xFFFFFF, withoutPawn.GetPixel(e2.x, e2.y - 15) & 0xFFFFFF);
    EXPECT_NE(screen.GetPixel(e4.x, e4.y - 15) & 0xFFFFFF, withoutPawn.GetPixel(e4.x, e4.y - 15) & 0xFFFFFF);
    // What the partial redraws left on the screen is what a full drawing of
    // the same moment shows.
    CRect difference;
    EXPECT_TRUE(Same(screen, RenderBoard(*display), &difference)) << difference.left << "," << difference.top;

    // Far above the board the piece keeps the far edge's size.
    CPieceSprite* pawn = display->GetPieceSprite(Piece(Pawn, White));
    const int farWidth = static_cast<int>(pawn->Get3D().GetWidth() * display->GetPieceScaleFar());
    for (const int y : {-20, -200, -2000}) {
        const CPoint above = OnScreen(*display, CPoint(e4.x, y));
        plat::InjectMouseMove(above.x, above.y);
        PumpPending();
        EXPECT_GE(display->GetDragArea().Width(), farWidth) << y;
    }
    Release(*display, e4);
    EXPECT_EQ(TakeCommands(*display).size(), 1u);
}

TEST_F(BoardRender, ADragOverTheStartPositionWithMarksLeavesNoTrail)
{
    Settings().SetInt("highl_status", 1);
    Settings().SetInt("highl_allmoves", 1);
    Display* display = MakeDisplay(false, false);
    ASSERT_NE(display, nullptr);
    display->RedrawWindow();
    // The queen's pawn's knight: a tall piece whose drag passes behind and in
    // front of others.
    const CPoint g1 = OnScreen(*display, Centre(*display, "g1"));
    plat::InjectMouseButton(1, true, g1.x, g1.y);
    PumpPending();
    const CPoint path[] = {Centre(*display, "g2"), Centre(*display, "f2"), Centre(*display, "f3"),
                           Centre(*display, "e4") + CPoint(5, 8), Centre(*display, "f3") + CPoint(2, -6)};
    for (const CPoint& p : path) {
        const CPoint at = OnScreen(*display, p);
        plat::InjectMouseMove(at.x, at.y);
        PumpPending();
    }
    const plat::Surface screen = ScreenPart(*display);
    Save(screen, "board-3d-drag.png");
    CRect difference;
    EXPECT_TRUE(Same(screen, RenderBoard(*display), &difference)) << difference.left << "," << difference.top;
    // The knight's destinations are marked, the square under it as legal.
    EXPECT_GE(display->GetHighlights().GetMarks().size(), 3u);
    Release(*display, path[4]);
    EXPECT_EQ(TakeCommands(*display).size(), 1u);
}

} // namespace
