// The captured-pieces strips and the turn indicator.

#include "engine/BoardText.h"
#include "game/FiguresView.h"
#include "game/PlayerInfoView.h"
#include "tests/game/ViewFixture.h"

#include <sstream>

namespace {

using viewtest::GameViewTest;

// Checks two small views, first through their static helpers and then as real windows. The layout
// cases go from FEN text to a board, through CFiguresView::Layout and into short strings, which
// keeps expected positions readable. The window tests use the fixture's frame, document and face
// picture, and compare copies of screen pixels. Since a view paints only when messages are handled
// or a redraw is forced, a change must be pumped before the screen is copied.
Board FromText(const char* fen)
{
    Board board;
    std::istringstream in(fen);
    // A failed read is reported with its text but doesn't stop the test, so the board is returned
    // either way.
    EXPECT_TRUE(ReadFEN(in, board)) << fen;
    return board;
}

// The figures as "Wp@324" items: colour, piece letter and the box's left
// edge; every box must be the strips' height square at the top.
std::vector<std::string> Describe(const std::vector<CFiguresView::Figure>& figures, int height)
{
    std::vector<std::string> out;
    for (const CFiguresView::Figure& f : figures) {
        // The string keeps only the left edge, so the other three sides are checked here: left 324
        // and height 18 must give (324, 0, 342, 18).
        EXPECT_EQ(f.box, CRect(f.box.left, 0, f.box.left + height, height));
        out.push_back(std::string(f.piece.Color() == White ? "W" : "B") + PieceChar(f.piece.Type()) + "@" +
                      std::to_string(f.box.left));
    }
    return out;
}

// Strip A fills leftwards from its right edge, 342 - 18 = 324, then 306, 288; strip B fills
// rightwards from 348, then 366, 384. With bare kings each side lacks 15 pieces, so the last boxes
// start at 324 - 14 * 18 = 72 and 348 + 14 * 18 = 600.
TEST(FiguresLayout, MissingPiecesRunOutwardsFromTheStripsInnerEnds)
{
    // The shipped strips relative to the window: A (0, 0, 342, 18), B (348,
    // 0, 722, 18).
    const CRect a(0, 0, 342, 18);
    const CRect b(348, 0, 722, 18);
    // The check after the loop takes cases[2] by index, so a new case belongs behind that one.
    const struct {
        const char* what;
        const char* fen;
        std::vector<std::string> figures;
    } cases[] = {
        {"the start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {}},
        {"White down a knight and two pawns", "rnbqkbnr/pppppppp/8/8/8/8/2PPPPPP/R1BQKBNR w KQkq - 0 1",
         {"WP@324", "WP@306", "WN@288"}},
        {"Black down a rook and the queen", "1nb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQk - 0 1",
         {"BR@348", "BQ@366"}},
        // Types in order, Black's first within a type.
        {"both down a pawn and a bishop", "rn1qkbnr/ppp1pppp/8/8/8/8/PPPP1PPP/RNBQK1NR w KQkq - 0 1",
         {"BP@348", "WP@324", "BB@366", "WB@306"}},
        // A promoted pawn shows as missing; the second queen shows nothing.
        {"a promotion to a queen", "rnbqkbnr/pppppppp/8/8/8/7Q/PPPPP1PP/RNBQKBNR w KQkq - 0 1", {"WP@324"}},
        {"bare kings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
         {"BP@348", "BP@366", "BP@384", "BP@402", "BP@420", "BP@438", "BP@456", "BP@474", "WP@324", "WP@306",
          "WP@288", "WP@270", "WP@252", "WP@234", "WP@216", "WP@198", "BN@492", "BN@510", "WN@180", "WN@162",
          "BB@528", "BB@546", "WB@144", "WB@126", "BR@564", "BR@582", "WR@108", "WR@90", "BQ@600", "WQ@72"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(CFiguresView::Layout(FromText(c.fen), a, b), 18), c.figures) << c.what;
    // A taller strip B is drawn with strip A's height.
    const auto tall = CFiguresView::Layout(FromText(cases[2].fen), a, CRect(348, 0, 722, 40));
    // This case has figures in strip B only. The second stays at 348 + 18 = 366; a step of 40
    // would put it at 388.
    EXPECT_EQ(Describe(tall, 18), cases[2].figures);
}

TEST(PlayerInfoPictures, ColourAndKindPickThePicture)
{
    const struct {
        Color colour;
        int kind;
        const char* picture;
    } cases[] = {
        {White, 0, "whiteai"}, {Black, 0, "blackai"}, {White, 1, "whitepl"},
        {Black, 1, "blackpl"}, {White, 2, "whitenet"}, {Black, 2, "blacknet"},
        {White, 3, nullptr},   {Black, -1, nullptr},  {2, 1, nullptr},
    };
    for (const auto& c : cases) {
        const char* name = CPlayerInfoView::PictureName(c.colour, c.kind);
        // Names are compared as text, because equal literals may have different addresses; a pair
        // outside the table must give a null pointer.
        if (c.picture)
            EXPECT_STREQ(name, c.picture) << c.colour << " " << c.kind;
        else
            EXPECT_EQ(name, nullptr) << c.colour << " " << c.kind;
    }
}

class SmallViews : public GameViewTest {};

TEST_F(SmallViews, TheStripsDrawTheMissingPiecesOverTheFace)
{
    Display* display = MakeDisplay(true, false);
    ASSERT_NE(display, nullptr);
    auto* figures = new CFiguresView;
    ASSERT_TRUE(figures->CreateFromLine(&m_frame, &m_context, viewtest::FIGS_LINE));
    // The window spans both rectangles of the layout line, and the strips are relative to its left
    // edge 52: 394 - 52 = 342, 400 - 52 = 348, 774 - 52 = 722.
    EXPECT_EQ(figures->GetBounds(), CRect(52, 570, 774, 588));
    EXPECT_EQ(figures->GetStripA(), CRect(0, 0, 342, 18));
    EXPECT_EQ(figures->GetStripB(), CRect(348, 0, 722, 18));
    figures->RedrawWindow();
    const plat::Surface start = ScreenPart(*figures);
    // The face under the window, nothing on it.
    const plat::Surface face = DrawPicture("FACE2D", figures->GetBounds());
    EXPECT_EQ(CountChanged(start, face, CRect(0, 0, start.Width(), start.Height())), 0);

    // The squares are emptied directly on the board, without a move, so the views learn of it only
    // through UpdateAllViews.
    m_document->m_board[Square::Parse("b1")] = Piece();
    m_document->m_board[Square::Parse("d8")] = Piece();
    m_document->UpdateAllViews(nullptr);
    PumpPending();
    const plat::Surface after = ScreenPart(*figures);
    auto changed = [&](const CRect& r) { return CountChanged(after, start, r); };
    // A box has 18 * 18 = 324 pixels; more than 30 changed ones prove a figure without fixing its
    // exact drawing.
    EXPECT_GT(changed(CRect(324, 0, 342, 18)), 30); // White's knight
    EXPECT_GT(changed(CRect(348, 0, 366, 18)), 30); // Black's queen
    EXPECT_EQ(changed(CRect(0, 0, 324, 18)), 0);
    EXPECT_EQ(changed(CRect(366, 0, 722, 18)), 0);
}

TEST_F(SmallViews, TheTurnIndicatorShowsThePictureForTheSideToMove)
{
    auto* info = new CPlayerInfoView;
    ASSERT_TRUE(info->CreateAt(m_frame.GetFaceOrigin(), &m_frame, 120));
    EXPECT_EQ(info->GetRectInParent(), CRect(25, 193, 125, 233));
    EXPECT_EQ(info->GetDlgCtrlID(), 120);
    CJpegImage expected;
    expected.LoadFromResource("blacknet");
    // Hidden first, so that the later visibility can only come from SetPlayer.
    info->Hide();
    EXPECT_FALSE(info->IsWindowVisible());
    info->SetPlayer(Black, 2);
    EXPECT_TRUE(info->IsWindowVisible());
    auto same = [&](const CJpegImage& picture) {
        const std::size_t bytes =
            static_cast<std::size_t>(picture.GetPitch()) * static_cast<std::size_t>(picture.GetHeight());
        // The sizes are compared first, which keeps std::equal within both pixel buffers.
        return info->GetImage().GetSize() == picture.GetSize() &&
               std::equal(picture.GetPixels(), picture.GetPixels() + bytes, info->GetImage().GetPixels());
    };
    EXPECT_TRUE(same(expected));
    // Out of the table: ignored.
    info->SetPlayer(White, 5);
    info->SetPlayer(7, 1);
    EXPECT_TRUE(same(expected));
    // Shown on the screen as it is.
    const plat::Surface shown = ScreenPart(*info);
    EXPECT_EQ(CountChanged(shown, DrawPicture("blacknet", CRect(0, 0, 100, 40)), CRect(0, 0, 100, 40)), 0);
}

} // namespace
