// The board view's squares and points in the four view modes: every square's
// centre maps back to the square, and points just outside the board map to
// no square.

#include "tests/game/ViewFixture.h"

#include <cmath>
#include <set>

namespace {

using viewtest::GameViewTest;

struct Mode {
    const char* name;
    bool view2d;
    bool turned;
};
constexpr Mode MODES[] = {{"2D", true, false}, {"2D turned", true, true}, {"3D", false, false}, {"3D turned", false, true}};

class BoardGeometry : public GameViewTest {
protected:
    // The board view without a window, the default skin loaded.
    std::unique_ptr<Display> Loaded(const Mode& mode)
    {
        auto display = std::make_unique<Display>();
        display->LoadSkins(DEFAULT_SKIN_MODULE, DEFAULT_SKIN_MODULE, DEFAULT_SKIN_MODULE);
        EXPECT_TRUE(display->HasSkin());
        if (display->Is2DView() != mode.view2d)
            display->ToggleView();
        display->SetTurned(mode.turned);
        return display;
    }

    static Square At(const Display& display, int x, int y)
    {
        Square s;
        display.PointToSquare(s, CPoint(x, y));
        return s;
    }
};

TEST_F(BoardGeometry, EverySquaresCentreMapsBackToItInEveryMode)
{
    for (const Mode& mode : MODES) {
        auto display = Loaded(mode);
        std::set<std::pair<int, int>> centres;
        for (int n = 0; n < 64; ++n) {
            CPoint p;
            display->SquareToPoint(Square(n), p);
            EXPECT_EQ(At(*display, p.x, p.y), Square(n)) << mode.name << " square " << n;
            centres.insert({p.x, p.y});
        }
        EXPECT_EQ(centres.size(), 64u) << mode.name;
    }
}

TEST_F(BoardGeometry, UnturnedBoardsShowA8TopLeftAndTurnedOnesH1)
{
    const Square a8 = Square::Parse("a8");
    const Square h1 = Square::Parse("h1");
    for (const Mode& mode : MODES) {
        auto display = Loaded(mode);
        int r = 0;
        int c = 0;
        display->SquareToScreen(mode.turned ? h1 : a8, r, c);
        EXPECT_EQ(std::make_pair(r, c), std::make_pair(1, 1)) << mode.name;
        display->SquareToScreen(mode.turned ? a8 : h1, r, c);
        EXPECT_EQ(std::make_pair(r, c), std::make_pair(8, 8)) << mode.name;
        CPoint topLeft;
        CPoint bottomRight;
        display->SquareToPoint(mode.turned ? h1 : a8, topLeft);
        display->SquareToPoint(mode.turned ? a8 : h1, bottomRight);
        EXPECT_LT(topLeft.x, bottomRight.x) << mode.name;
        EXPECT_LT(topLeft.y, bottomRight.y) << mode.name;
    }
}

TEST_F(BoardGeometry, TheStripsJustOutsideThe2DBoard)
{
    // The default 2D board: squares of 60 pixels from (20, 20).
    const struct {
        int x;
        int y;
        const char* square; // unturned; null for none
    } cases[] = {
        {19, 250, "a5"},  {-39, 250, "a5"}, {-41, 250, nullptr}, // left: less than a square out still counts
        {250, 19, "d8"},  {250, -39, "d8"}, {250, -41, nullptr}, // top
        {500, 250, nullptr}, {499, 250, "h5"},                   // right: the edge itself is out
        {250, 500, nullptr}, {250, 499, "d1"},                   // bottom
        {20, 20, "a8"},   {499, 499, "h1"},
    };
    for (const bool turned : {false, true}) {
        auto display = Loaded({"2D", true, turned});
        for (const auto& c : cases) {
            Square expected = c.square ? Square::Parse(c.square) : Square::Invalid;
            // The turned board shows the same cells with the squares reversed.
            if (turned && c.square)
                expected = Square(63 - expected.Index());
            EXPECT_EQ(At(*display, c.x, c.y), expected) << c.x << "," << c.y << (turned ? " turned" : "");
        }
    }
}

TEST_F(BoardGeometry, TheStripsJustOutsideThe3DBoardAreNoSquare)
{
    for (const bool turned : {false, true}) {
        auto display = Loaded({"3D", false, turned});
        // The default playing area: far edge y 102 from x 86 to 434, near edge
        // y 422 from x 36 to 484.
        EXPECT_TRUE(At(*display, 260, 102).OnBoard());
        EXPECT_EQ(At(*display, 260, 101), Square::Invalid);
        EXPECT_EQ(At(*display, 260, 95), Square::Invalid);
        EXPECT_TRUE(At(*display, 260, 421).OnBoard());
        EXPECT_EQ(At(*display, 260, 422), Square::Invalid);
        EXPECT_EQ(At(*display, 260, 430), Square::Invalid);
        // Halfway down the left and right edges run through x 61 and 459.
        EXPECT_TRUE(At(*display, 62, 262).OnBoard());
        EXPECT_EQ(At(*display, 59, 262), Square::Invalid);
        EXPECT_EQ(At(*display, 50, 262), Square::Invalid);
        EXPECT_TRUE(At(*display, 458, 262).OnBoard());
        EXPECT_EQ(At(*display, 460, 262), Square::Invalid);
    }
}

TEST_F(BoardGeometry, The3DRowsGrowTowardsTheViewer)
{
    auto display = Loaded({"3D", false, false});
    int previous = 0;
    int previousStep = 0;
    for (int rank = 8; rank >= 1; --rank) {
        CPoint p;
        display->SquareToPoint(Square(1, rank, White), p);
        if (rank < 8) {
            const int step = p.y - previous;
            EXPECT_GT(step, 0) << rank;
            if (rank < 7) {
                EXPECT_GE(step, previousStep) << rank;
            }
            previousStep = step;
        }
        previous = p.y;
    }
}

TEST_F(BoardGeometry, ALargerScaleShrinksTheWindowAndKeepsTheSquares)
{
    auto* display = new Display;
    ASSERT_TRUE(display->CreateFromLayout(&m_frame, &m_context, "148 35 2 board", CPoint()));
    CRect client;
    display->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(260, 260));
    for (const bool view2d : {true, false}) {
        if (display->Is2DView() != view2d)
            display->ToggleView();
        for (int n = 0; n < 64; ++n) {
            CPoint p;
            display->SquareToPoint(Square(n), p);
            EXPECT_EQ(At(*display, p.x, p.y), Square(n)) << (view2d ? "2D " : "3D ") << n;
        }
    }
    // A scale below 1 is taken as 1.
    auto* unscaled = new Display;
    ASSERT_TRUE(unscaled->CreateFromLayout(&m_frame, &m_context, "148 35 0 board", CPoint()));
    EXPECT_EQ(unscaled->GetScale(), 1);
}

} // namespace
