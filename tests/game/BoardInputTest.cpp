// Moving pieces on the board view with the mouse (synthetic mouse events on
// a real window): a legal drop becomes the document's queued move and
// ID_USER_MOVE, an illegal one returns the piece; the marks of a pick-up and
// where they land; the fade timer.

#include "engine/BoardText.h"
#include "engine/Movegen.h"
#include "game/GameCommands.h"
#include "game/Options.h"
#include "platform/ui/UiQueue.h"
#include "tests/game/ViewFixture.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

using viewtest::GameViewTest;

// The fixture drives a Display window with synthetic presses, moves and releases, then reads the
// outcome from the command messages taken off the queue, the document's queued move and picked
// square, and the display's list of highlight marks. Settings are written before the display is
// made, and a special position goes straight into the document's board before the press or query
// that uses it. A press picks a piece up, moves update the marks under it, and the release ends
// the drag with either one posted command or none. Posted commands are collected and not carried
// out, so the board keeps its position between drags.
class BoardInput : public GameViewTest {
protected:
    // The ASSERT returns from this helper alone, so after a bad FEN the calling test goes on,
    // already marked as failed.
    void SetPosition(const char* fen)
    {
        std::istringstream in(fen);
        ASSERT_TRUE(ReadFEN(in, m_document->m_board)) << fen;
    }

    // The result is in the view's own coordinates and follows its turn and its 2D or 3D
    // projection, so fetch it again for another display.
    static CPoint Centre(const Display& display, const char* square)
    {
        CPoint p;
        display.SquareToPoint(Square::Parse(square), p);
        return p;
    }

    // The stop halfway gives the view a move between the two ends; from e2 to e4 on the flat board
    // that is the middle of e3. With equal squares the offset is zero and the events share one
    // point, which makes a drop on the piece's own square.
    void Drag(const Display& display, const char* from, const char* to)
    {
        const CPoint a = Centre(display, from);
        const CPoint b = Centre(display, to);
        Press(display, a);
        MoveTo(display, a + CPoint((b.x - a.x) / 2, (b.y - a.y) / 2));
        MoveTo(display, b);
        Release(display, b);
    }

    // A set folds repeated marks together: four promotion marks on e8 come back as the single
    // entry "e8". Use CountMarks where the number matters. The const_cast serves reading alone;
    // the marks are not changed here.
    static std::set<std::string> MarkedSquares(const Display& display, int kind)
    {
        std::set<std::string> squares;
        for (const CSquareMark& mark :
             const_cast<Display&>(display).GetHighlights().GetMarks())
            if (mark.GetKind() == kind)
                squares.insert(std::string(1, mark.GetSquare().FileChar()) + mark.GetSquare().RankChar());
        return squares;
    }
    // Each comparison adds 0 or 1, so several marks of one kind on the same square are counted
    // separately.
    static int CountMarks(const Display& display, int kind, const char* square)
    {
        int n = 0;
        for (const CSquareMark& mark : const_cast<Display&>(display).GetHighlights().GetMarks())
            n += mark.GetKind() == kind && mark.GetSquare() == Square::Parse(square);
        return n;
    }

    // The timer is looked up by window handle and timer id, so ask while the window still exists.
    static bool FadeTimerRuns(const Display& display)
    {
        return plat::UiQueue::Get().Timers().Find(display.m_hWnd, Display::FADE_TIMER, nullptr);
    }
};

TEST_F(BoardInput, DraggingE2ToE4PostsTheUsersMoveWithNoPromotionPiece)
{
    for (const bool view2d : {true, false}) {
        Display* display = MakeDisplay(view2d, false);
        ASSERT_NE(display, nullptr);
        Drag(*display, "e2", "e4");
        const std::vector<MSG> commands = TakeCommands(*display);
        // An ASSERT, because the next lines index commands[0].
        ASSERT_EQ(commands.size(), 1u) << (view2d ? "2D" : "3D");
        EXPECT_EQ(commands[0].wParam, ID_USER_MOVE);
        EXPECT_EQ(commands[0].lParam, 0);
        const MoveWithUndo& move = m_document->m_queuedMove;
        EXPECT_EQ(move.StartSquare(), Square::Parse("e2"));
        EXPECT_EQ(move.DestSquare(), Square::Parse("e4"));
        EXPECT_EQ(move.Promotion(), Invalid);
        EXPECT_EQ(move.MovedPiece(), Piece(Pawn, White));
        // The picked square stays until the document has used the move.
        EXPECT_EQ(m_document->m_pickedSquare, Square::Parse("e2"));
        // The release ends the drag itself, with no dragged square and no mouse capture left,
        // although the picked square lives on.
        EXPECT_EQ(display->GetDraggedSquare(), Square::Invalid);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        display->DestroyWindow();
    }
}

TEST_F(BoardInput, TheDropFollowsThePointerNotThePiecesCentre)
{
    Display* display = MakeDisplay(true, false);
    ASSERT_NE(display, nullptr);
    // Grabbed 25 pixels above its centre and released with the pointer over
    // e4: the piece's centre is over e3 then, the move goes to e4.
    const CPoint grab = Centre(*display, "e2") + CPoint(0, -25);
    Press(*display, grab);
    MoveTo(*display, grab + CPoint(0, -60));
    // y grows downwards and a flat square is about 60 pixels high. The pointer, 27 below e4's
    // centre, is still on e4. The piece hangs another 25 lower because of the grab, so its centre
    // is 52 below, past the edge at 30 and on e3.
    const CPoint drop = Centre(*display, "e4") + CPoint(0, 27);
    MoveTo(*display, drop);
    Square under;
    // Read before the release, while the piece is still in hand.
    display->PointToSquare(under, display->GetPieceCenter());
    EXPECT_EQ(under, Square::Parse("e3"));
    Release(*display, drop);
    ASSERT_EQ(TakeCommands(*display).size(), 1u);
    EXPECT_EQ(m_document->m_queuedMove.DestSquare(), Square::Parse("e4"));
}

TEST_F(BoardInput, AnIllegalDropReturnsThePieceAndPostsNothing)
{
    // Black's e7 to e5 would be a proper pawn advance, so what rules it out is the side to move.
    const struct {
        const char* what;
        const char* from;
        const char* to;
    } cases[] = {
        {"a pawn three squares", "e2", "e5"},
        {"onto its own square", "g1", "g1"},
        {"a piece of the side not to move", "e7", "e5"},
        {"onto an own piece", "d1", "d2"},
    };
    Display* display = MakeDisplay(false, false);
    ASSERT_NE(display, nullptr);
    display->RedrawWindow();
    const plat::Surface start = RenderBoard(*display);
    for (const auto& c : cases) {
        Drag(*display, c.from, c.to);
        PumpPending();
        EXPECT_TRUE(TakeCommands(*display).empty()) << c.what;
        EXPECT_EQ(display->GetDraggedSquare(), Square::Invalid) << c.what;
        EXPECT_TRUE(display->GetDragArea().IsRectEmpty()) << c.what;
        // The whole board is back as it was.
        const plat::Surface screen = ScreenPart(*display);
        int differences = 0;
        // The mask drops the top byte of a pixel, so colours alone are compared.
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                differences += (screen.GetPixel(x, y) & 0xFFFFFF) != (start.GetPixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(differences, 0) << c.what;
    }
    // A drop outside the board too.
    Press(*display, Centre(*display, "b1"));
    // A negative x lies to the left of the view's client area.
    MoveTo(*display, CPoint(-30, 600));
    Release(*display, CPoint(-30, 600));
    EXPECT_TRUE(TakeCommands(*display).empty());
    EXPECT_EQ(display->GetDraggedSquare(), Square::Invalid);
}

TEST_F(BoardInput, NoPieceComesUpWhileTheHumanMayNotMove)
{
    Display* display = MakeDisplay(true, false);
    ASSERT_NE(display, nullptr);
    m_document->m_bHumanToMove = FALSE;
    // Seeded with a real square, so that the check for Invalid below shows that the press cleared
    // it.
    m_document->m_pickedSquare = Square::Parse("a1");
    Press(*display, Centre(*display, "e2"));
    EXPECT_EQ(display->GetDraggedSquare(), Square::Invalid);
    EXPECT_EQ(m_document->m_pickedSquare, Square::Invalid);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    Release(*display, Centre(*display, "e4"));
    EXPECT_TRUE(TakeCommands(*display).empty());
    // An empty square gives nothing to drag either.
    m_document->m_bHumanToMove = TRUE;
    Press(*display, Centre(*display, "e4"));
    EXPECT_EQ(display->GetDraggedSquare(), Square::Invalid);
    EXPECT_EQ(m_document->m_pickedSquare, Square::Invalid);
    Release(*display, Centre(*display, "e4"));
}

TEST_F(BoardInput, APickUpMarksTheLegalTargetsNeverAMoveIntoCheck)
{
    // highl_allmoves brings the target marks; highl_status brings the picked mark and the legal or
    // illegal mark under the piece.
    Settings().SetInt("highl_allmoves", 1);
    Settings().SetInt("highl_status", 1);
    Display* display = MakeDisplay(true, false);
    ASSERT_NE(display, nullptr);
    // In the king's case e1 has five neighbours: d2 holds the knight and e2 is on the rook's file,
    // which leaves d1, f1 and f2.
    const struct {
        const char* fen;
        const char* square;
        std::set<std::string> targets;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", {"e3", "e4"}},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1", {"f3", "h3"}},
        // The knight is pinned; the king may not step into the rook's file.
        {"4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "e2", {}},
        {"4k3/4r3/8/8/8/8/3N4/4K3 w - - 0 1", "e1", {"d1", "f1", "f2"}},
        // Black's piece while White is to move: no moves.
        {"4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "e7", {}},
    };
    for (const auto& c : cases) {
        SetPosition(c.fen);
        Press(*display, Centre(*display, c.square));
        EXPECT_EQ(MarkedSquares(*display, HIGHLIGHT_TARGET), c.targets) << c.fen << " " << c.square;
        // Right after the press the piece is over its own square, which carries two marks: picked,
        // and illegal as a place to drop. Black's rook gets both as well, though it has no
        // targets.
        EXPECT_EQ(CountMarks(*display, HIGHLIGHT_PICKED, c.square), 1) << c.square;
        EXPECT_EQ(CountMarks(*display, HIGHLIGHT_ILLEGAL, c.square), 1) << c.square;
        // Dropping on the own square makes no move, so the marks go and the board stays as it was.
        Release(*display, Centre(*display, c.square));
        EXPECT_TRUE(display->GetHighlights().GetMarks().empty());
    }
    // A promotion square is marked once for each piece a pawn can become.
    SetPosition("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
    Press(*display, Centre(*display, "e7"));
    EXPECT_EQ(CountMarks(*display, HIGHLIGHT_TARGET, "e8"), 4);
    Release(*display, Centre(*display, "e7"));
}

TEST_F(BoardInput, AnEditedPositionWithManyMovesMarksThemAll)
{
    Settings().SetInt("highl_allmoves", 1);
    Display* display = MakeDisplay(true, false);
    ASSERT_NE(display, nullptr);
    // Seven queens: far more moves than a game position has, and the h1
    // queen's come last.
    std::istringstream in("6rk/6pp/3Q4/2Q5/Q4Q2/1Q2Q3/8/K6Q w - - 0 1");
    ASSERT_TRUE(ReadFEN(in, m_document->m_board));
    Move moves[MAX_MOVES];
    MoveGenerator generator(m_document->m_board, 0, Move());
    const int count = generator.GenerateMoves(moves, 0, 0);
    ASSERT_GT(count, 75);
    int last = 0;
    for (int i = 0; i < count; ++i)
        if (moves[i].StartSquare() == Square::Parse("h1"))
            last = i;
    // The last h1 move has to sit at index 75 or later, so that a display handling just the first
    // 75 moves would miss it.
    ASSERT_GE(last, 75);
    // Called directly, with no press and no drag.
    display->ShowLegalTargets(m_document->m_board, Square::Parse("h1"));
    // The set's size can equal the number of moves because a queen reaches a given square by one
    // move, so no target is folded away.
    EXPECT_EQ(MarkedSquares(*display, HIGHLIGHT_TARGET).size(),
              static_cast<std::size_t>(std::count_if(moves, moves + MAX_MOVES, [](const Move& m) {
                  return m.StartSquare() == Square::Parse("h1");
              })));
    // Keeps the comparison above from passing as zero against zero.
    EXPECT_FALSE(MarkedSquares(*display, HIGHLIGHT_TARGET).empty());
}

TEST_F(BoardInput, MarksLandOnTheirSquaresOfTheTurnedBoard)
{
    Settings().SetInt("highl_allmoves", 1);
    Settings().SetInt("highl_fade", 0);
    for (const bool view2d : {true, false}) {
        Display* display = MakeDisplay(view2d, true);
        ASSERT_NE(display, nullptr);
        display->RedrawWindow();
        const plat::Surface before = ScreenPart(*display);
        Press(*display, Centre(*display, "b1"));
        // The knight lifted from b1, its targets a3 and c3 marked.
        EXPECT_EQ(MarkedSquares(*display, HIGHLIGHT_TARGET), (std::set<std::string>{"a3", "c3"}));
        display->RedrawWindow();
        const plat::Surface marked = ScreenPart(*display);
        // Each mark tints its own square's centre and nothing of the squares
        // beside it.
        for (const char* square : {"a3", "c3"}) {
            const CPoint p = Centre(*display, square);
            EXPECT_NE(marked.GetPixel(p.x, p.y) & 0xFFFFFF, before.GetPixel(p.x, p.y) & 0xFFFFFF) << square;
        }
        // Besides direct neighbours the list has h3 and f3, which are a3 and c3 with the files
        // counted from the other side. A tint would show there if the ranks were turned and the
        // files were not.
        for (const char* square : {"b3", "d3", "a4", "c4", "h3", "f3", "a5"}) {
            const CPoint p = Centre(*display, square);
            EXPECT_EQ(marked.GetPixel(p.x, p.y) & 0xFFFFFF, before.GetPixel(p.x, p.y) & 0xFFFFFF) << square;
        }
        // On the turned board a3 lies right of c3.
        EXPECT_GT(Centre(*display, "a3").x, Centre(*display, "c3").x);
        Release(*display, Centre(*display, "b1"));
        display->DestroyWindow();
    }
}

TEST_F(BoardInput, TheFadeTimerRunsOnlyIn2DWithFadingOn)
{
    // The mark options stay at their defaults, so the timer's state here depends on the view and
    // highl_fade, not on whether marks are shown.
    const struct {
        bool view2d;
        int fade;
        bool runs;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}, {false, 0, false}};
    for (const auto& c : cases) {
        Settings().SetInt("highl_fade", c.fade);
        Display* display = MakeDisplay(c.view2d, false);
        ASSERT_NE(display, nullptr);
        const CPoint e2 = Centre(*display, "e2");
        Press(*display, e2);
        EXPECT_EQ(FadeTimerRuns(*display), c.runs) << c.view2d << " " << c.fade;
        MoveTo(*display, e2 + CPoint(0, -30));
        EXPECT_EQ(FadeTimerRuns(*display), c.runs) << c.view2d << " " << c.fade;
        // Back on its own square the pawn makes no move; the timer must stop all the same.
        Release(*display, e2);
        EXPECT_FALSE(FadeTimerRuns(*display));
        DrainQueue();
        display->DestroyWindow();
    }
}

TEST_F(BoardInput, TheStatusMarksFadeBehindA2DDragAndReviveOnReturn)
{
    // highl_fade is not set here, so the test relies on fading being on by default.
    Settings().SetInt("highl_status", 1);
    Display* display = MakeDisplay(true, false);
    ASSERT_NE(display, nullptr);
    const CPoint b1 = Centre(*display, "b1");
    Press(*display, b1);
    // The clock is moved by hand, in milliseconds. Counted from the press, the piece leaves b1 at
    // 100, b2 at 200 and c2 at 300.
    m_now += 100;
    MoveTo(*display, Centre(*display, "b2"));
    m_now += 100;
    MoveTo(*display, Centre(*display, "c2"));
    m_now += 100;
    MoveTo(*display, Centre(*display, "c3"));
    // The piece's own square keeps its picked mark; the squares it left fade.
    EXPECT_EQ(CountMarks(*display, HIGHLIGHT_PICKED, "b1"), 1);
    for (const CSquareMark& mark : display->GetHighlights().GetMarks()) {
        // b1 holds two marks: the picked one stays solid, while the illegal one from the start of
        // the drag fades like those on b2 and c2.
        const bool current = mark.GetSquare() == Square::Parse("c3") || mark.GetKind() == HIGHLIGHT_PICKED;
        EXPECT_EQ(mark.IsFading(), !current) << mark.GetSquare().Index();
    }
    EXPECT_EQ(CountMarks(*display, HIGHLIGHT_LEGAL, "c3"), 1);
    // Back on c2 before its mark has gone: full strength again.
    m_now += 300;
    // At 600 c2's mark has been fading for 300 and still exists, so it is revived; c3 starts to
    // fade now.
    MoveTo(*display, Centre(*display, "c2"));
    for (const CSquareMark& mark : display->GetHighlights().GetMarks())
        if (mark.GetSquare() == Square::Parse("c2")) {
            EXPECT_FALSE(mark.IsFading());
            EXPECT_EQ(mark.GetAlpha(), 255);
        }
    // A second later the fade timer's redraw has removed the others.
    m_now += 1200;
    // SendMessage runs the handler before it returns, so the marks can be read at once. At 1800
    // the marks on b1, b2 and c3 have faded for 1700, 1600 and 1200 and are gone; the picked mark
    // on b1 and the current one on c2 remain.
    display->SendMessage(WM_TIMER, Display::FADE_TIMER);
    std::set<int> left;
    for (const CSquareMark& mark : display->GetHighlights().GetMarks())
        left.insert(mark.GetSquare().Index());
    EXPECT_EQ(left, (std::set<int>{Square::Parse("b1").Index(), Square::Parse("c2").Index()}));
    Release(*display, Centre(*display, "c2"));
}

TEST_F(BoardInput, In3DOneTargetMarkFollowsThePiece)
{
    Settings().SetInt("highl_status", 1);
    Display* display = MakeDisplay(false, false);
    ASSERT_NE(display, nullptr);
    Press(*display, Centre(*display, "g1"));
    for (const char* square : {"g2", "f2", "f3", "e4"}) {
        MoveTo(*display, Centre(*display, square));
        // One mark is the picked one on g1, the other moves along with the piece. If old ones
        // stayed behind as in 2D, the count would grow with each step and reach six at e4.
        EXPECT_EQ(display->GetHighlights().GetMarks().size(), 2u) << square;
    }
    EXPECT_EQ(CountMarks(*display, HIGHLIGHT_ILLEGAL, "e4"), 1);
    MoveTo(*display, Centre(*display, "f3"));
    EXPECT_EQ(CountMarks(*display, HIGHLIGHT_LEGAL, "f3"), 1);
    for (const CSquareMark& mark : display->GetHighlights().GetMarks())
        EXPECT_FALSE(mark.IsFading());
    Release(*display, Centre(*display, "f3"));
    EXPECT_EQ(TakeCommands(*display).size(), 1u);
}

TEST_F(BoardInput, TheComputersMoveIsMarkedWhateverTheOptions)
{
    Display* display = MakeDisplay(true, false);
    ASSERT_NE(display, nullptr);
    // Every option at its default: a drag marks nothing ...
    Press(*display, Centre(*display, "e2"));
    MoveTo(*display, Centre(*display, "e3"));
    EXPECT_TRUE(display->GetHighlights().GetMarks().empty());
    Release(*display, Centre(*display, "e2"));
    // ... the computer's move both its squares.
    display->HighlightMove(Move(Square::Parse("e7"), Square::Parse("e5"), Invalid));
    // The move is marked as given: Black's e7 to e5, although White is to move and the pawn still
    // stands on e7.
    EXPECT_EQ(MarkedSquares(*display, HIGHLIGHT_MOVE), (std::set<std::string>{"e7", "e5"}));
    display->ClearHighlights();
    EXPECT_TRUE(display->GetHighlights().GetMarks().empty());
    // The hint option off: ShowHint changes nothing.
    display->ShowHint();
    EXPECT_TRUE(display->GetHighlights().GetMarks().empty());
    EXPECT_FALSE(FadeTimerRuns(*display));
}

TEST_F(BoardInput, ViewModeAndTurnAreKeptAcrossRuns)
{
    Display* display = MakeDisplay(false, false);
    ASSERT_NE(display, nullptr);
    // Both values are changed from those this display started with, so the next one cannot match
    // by keeping the old state.
    display->ToggleView();
    display->SetTurned(TRUE);
    display->DestroyWindow();
    // No window is created for this one: the kept values must be there once the constructor is
    // done, and the test deletes the object itself.
    auto* next = new Display;
    EXPECT_TRUE(next->Is2DView());
    EXPECT_TRUE(next->IsTurned());
    delete next;
}

} // namespace
