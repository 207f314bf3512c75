// The clock view: both sides' times, counting up or down, pauses, the one
// report of a time-out, and the two displays over the main window's face.

#include "game/Clock.h"

#include "platform/app/CreateContext.h"
#include "platform/app/Document.h"
#include "platform/gfx/PngWriter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiQueue.h"
#include "tests/common/TestOutput.h"
#include "tests/game/DocumentFixture.h"
#include "tests/toolkit/TestResources.h"
#include "toolkit/DigitsView.h"

#include <string>

namespace {

// A document that counts the time-outs it is told of.
class LossCounter : public CDocument {
public:
    LossCounter()
    {
        // The document is a member of the fixture, so the framework must not delete it when its
        // last view goes.
        m_bAutoDelete = FALSE;
        OnCommandId(ID_LOSE_ON_TIME, [this] {
            ++losses;
            // The side is read from the clock when the command arrives, so a report that came only
            // after the next StartSide would record the wrong player.
            side = g_pClock ? g_pClock->GetSide() : White;
        });
    }
    int losses = 0;
    Color side = White;
};

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source is shared by all clocks and the lambda holds this fixture's address, so
        // TearDown must remove it before the fixture dies.
        Clock::SetSecondsSource([this] { return m_now; });
        // This clock has no window; being a view of the document is its link to the loss counter.
        m_doc.AddView(&m_clock);
        g_pClock = &m_clock;
    }
    void TearDown() override
    {
        g_pClock = nullptr;
        Clock::SetSecondsSource(nullptr);
    }
    // Advances one second per OnTick, as a running timer would, so a limit is met at its exact
    // second. Tests that add to m_now directly check instead that elapsed time comes from the
    // source and not from the number of ticks.
    void Tick(int seconds = 1)
    {
        for (int i = 0; i < seconds; ++i) {
            ++m_now;
            m_clock.OnTick();
        }
    }
    std::string Shown(Color side) const { return m_clock.GetShownText(side).Str(); }

    // Starts well away from zero, so an absolute time mistaken for an elapsed one would show up in
    // the results.
    int m_now = 5000;
    LossCounter m_doc;
    // Declared after the document, so it is destroyed first, while the document it is attached to
    // still exists.
    Clock m_clock;
};

TEST(ClockFormat, HoursMinutesSeconds)
{
    // Hours do not wrap at a day: 100000 s is 27 h (97200 s), 46 min (2760 s) and 40 s. A negative
    // time is shown as zero.
    struct Case {
        int seconds;
        const char* text;
    } const cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {60, "00:01:00"}, {3599, "00:59:59"},
                       {3725, "01:02:05"}, {100000, "27:46:40"}, {-5, "00:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(Clock::FormatTime(c.seconds).Str(), c.text) << c.seconds;
}

TEST_F(ClockTest, CountingDownReportsExactlyOneLossOnTime)
{
    m_clock.SetLimit(60, White);
    m_clock.SetLimit(60, Black);
    m_clock.Reset();
    m_clock.StartSide(White);
    EXPECT_EQ(Shown(White), "00:01:00");
    Tick(59);
    EXPECT_EQ(Shown(White), "00:00:01");
    EXPECT_EQ(m_doc.losses, 0);
    // The 60th second uses up the limit: the loss is reported when the time left reaches zero, not
    // one second later.
    Tick();
    EXPECT_EQ(Shown(White), "00:00:00");
    EXPECT_EQ(m_doc.losses, 1);
    EXPECT_EQ(m_doc.side, White);
    EXPECT_TRUE(m_clock.IsFlagged());
    EXPECT_TRUE(m_clock.IsStopped());
    EXPECT_FALSE(m_clock.IsRunning());
    // The time-out itself books White's 60 seconds; neither the 30 idle ticks nor Black's start
    // below may add to them.
    EXPECT_EQ(m_clock.GetUsed(White), 60);
    Tick(30);
    EXPECT_EQ(m_doc.losses, 1);
    // The game goes on: Black's clock runs, White's time is booked once.
    m_clock.StartSide(Black);
    // Black overruns its own 60 seconds here, yet the count stays at one: the flag raised by White
    // blocks further reports until a reset.
    Tick(61);
    EXPECT_EQ(Shown(Black), "00:00:00");
    EXPECT_EQ(m_clock.GetUsed(White), 60);
    EXPECT_EQ(m_doc.losses, 1);
    // A reset lifts the flag.
    m_clock.Reset();
    EXPECT_FALSE(m_clock.IsFlagged());
}

TEST_F(ClockTest, WithoutALimitASideCountsUpWithoutBound)
{
    m_clock.SetUnlimited();
    m_clock.Reset();
    m_clock.StartSide(Black);
    // One jump without ticks, then a single tick: 100001 s must show in full, so a late or skipped
    // timer message loses no time.
    m_now += 100000;
    Tick();
    EXPECT_EQ(Shown(Black), "27:46:41");
    EXPECT_EQ(m_doc.losses, 0);
}

TEST_F(ClockTest, APauseDoesNotCount)
{
    m_clock.Reset();
    m_clock.StartSide(White);
    Tick(10);
    m_clock.TogglePause();
    EXPECT_FALSE(m_clock.IsRunning());
    Tick(30);
    EXPECT_EQ(Shown(White), "00:00:10");
    m_clock.TogglePause();
    EXPECT_TRUE(m_clock.IsRunning());
    Tick();
    EXPECT_EQ(Shown(White), "00:00:11");
    // A second pause or resume in a row changes nothing.
    m_clock.Pause();
    // The repeated Pause must not move the start of the pause, and the repeated Resume must not
    // take the 20 seconds off twice. Either slip would spoil the 12 shown below.
    m_clock.Pause();
    m_now += 20;
    m_clock.Resume();
    m_clock.Resume();
    Tick();
    EXPECT_EQ(Shown(White), "00:00:12");
    m_clock.StartSide(Black);
    // Starting Black books White's turn: 10 + 1 + 1 seconds, with the pauses of 30 and 20 seconds
    // left out.
    EXPECT_EQ(m_clock.GetUsed(White), 12);
}

// Stopped is a stronger state than paused: neither TogglePause nor Resume leaves it, while
// StartSide does.
TEST_F(ClockTest, PauseAndResumeLeaveAStoppedClockStopped)
{
    m_clock.Reset();
    m_clock.StartSide(White);
    Tick(5);
    m_clock.Stop();
    m_clock.TogglePause();
    m_clock.Resume();
    m_clock.TogglePause();
    EXPECT_FALSE(m_clock.IsRunning());
    Tick(50);
    EXPECT_EQ(Shown(White), "00:00:05");
    // The next move starts it again and books only the time before the stop.
    m_clock.StartSide(Black);
    EXPECT_TRUE(m_clock.IsRunning());
    EXPECT_EQ(m_clock.GetUsed(White), 5);
}

TEST_F(ClockTest, TheFirstStartAfterAResetBooksNothing)
{
    m_clock.Reset();
    m_now += 7;
    // The 7 seconds since the reset belong to nobody. Later starts book the time since the
    // previous start to the side that was running: 9 to White, then 4 to Black.
    m_clock.StartSide(White);
    EXPECT_EQ(m_clock.GetUsed(White), 0);
    EXPECT_EQ(m_clock.GetUsed(Black), 0);
    m_now += 9;
    m_clock.StartSide(Black);
    EXPECT_EQ(m_clock.GetUsed(White), 9);
    m_now += 4;
    m_clock.StartSide(White);
    EXPECT_EQ(m_clock.GetUsed(Black), 4);
    EXPECT_EQ(Shown(Black), "00:00:04");
    EXPECT_EQ(m_clock.GetSide(), White);
}

TEST_F(ClockTest, TheCountDownFlagIsShared)
{
    m_clock.SetLimit(300, White);
    m_clock.SetLimit(600, Black);
    m_clock.Reset();
    m_clock.StartSide(White);
    Tick(10);
    EXPECT_EQ(Shown(White), "00:04:50");
    // Only the direction changes: the 10 seconds already used stay, so the next tick shows 11
    // counting up. Black has used nothing and shows zero.
    m_clock.SetUnlimited();
    Tick();
    EXPECT_EQ(Shown(White), "00:00:11");
    EXPECT_EQ(Shown(Black), "00:00:00");
    // Setting White's limit alone turns the count-down on for both sides. White shows 300 - 12 =
    // 288 s, or 4:48, and Black's 600 has survived SetUnlimited.
    m_clock.SetLimit(300, White);
    Tick();
    // White's time starts again from the new limit; Black counts down too.
    EXPECT_EQ(Shown(White), "00:04:48");
    EXPECT_EQ(Shown(Black), "00:10:00");
    EXPECT_EQ(m_clock.GetLimit(Black), 600);
}

// The clock of the shipped layout line over the shipped face, in a window.
class ClockWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("ClockWindow", [] {
            TestResources::AddSourceFile("JPEG", "FACE2D", "ui/chess/face2d.jpg");
            TestResources::AddSourceFile("TXT", "DIGITS", "layouts/chess/digits.txt");
            TestResources::AddSourceFile("JPEG", "digits", "ui/chess/digits.jpg");
            TestResources::AddSourceFile("JPEG", "digits_", "ui/chess/digits_.jpg");
        });
    }
    void SetUp() override
    {
        DocumentTest::Drain();
        Clock::SetSecondsSource([this] { return m_now; });
        // The screen is shared between tests, so it is blanked to keep earlier pictures out of the
        // pixel checks.
        plat::Screen::Get().Framebuffer().Fill(0);
        ASSERT_TRUE(m_frame.LoadFace("FACE2D"));
        ASSERT_TRUE(m_frame.Create(WS_VISIBLE));
        SetGameFrame(&m_frame);
        // The clock joins the document through this context while it is being created; no test
        // here calls AddView.
        m_context.m_pCurrentDoc = &m_doc;
        // Never deleted here: once created, the object belongs to its window and goes when
        // TearDown destroys the frame's window.
        m_clock = new Clock();
        ASSERT_TRUE(m_clock->CreateFromLayout(m_frame.GetWindow(), &m_context, "46 114 114 131 46 154 114 171 digits",
                                              m_frame.GetFaceOrigin()));
        g_pClock = m_clock;
    }
    void TearDown() override
    {
        SetGameFrame(nullptr);
        m_frame.GetWindow()->DestroyWindow(); // the clock and Black's display go with it
        g_pClock = nullptr;
        Clock::SetSecondsSource(nullptr);
        DocumentTest::Drain();
    }
    static void Pump()
    {
        // Stops when the queue is empty; the cap keeps messages that post new ones from hanging
        // the test.
        for (int i = 0; i < 10000 && plat::PumpMessage(); ++i) {
        }
    }

    StandInFrame m_frame;
    LossCounter m_doc;
    CCreateContext m_context;
    Clock* m_clock = nullptr;
    int m_now = 100;
};

TEST_F(ClockWindowTest, WhiteInItsOwnWindowBlackInADigitsViewOverTheFace)
{
    EXPECT_EQ(m_clock->GetRectInParent(), CRect(46, 114, 114, 131));
    EXPECT_EQ(m_clock->GetDlgCtrlID(), 101);
    EXPECT_EQ(m_clock->GetWindowText(), "clock");
    ASSERT_EQ(m_doc.GetViews().size(), 1u);

    // The first update: timer 1 every second, reset and paused.
    m_clock->OnInitialUpdate();
    TIMERPROC proc = nullptr;
    EXPECT_TRUE(plat::UiQueue::Get().Timers().Find(m_clock->m_hWnd, 1, &proc));
    // Not running and yet not stopped is the paused state.
    EXPECT_FALSE(m_clock->IsRunning());
    EXPECT_FALSE(m_clock->IsStopped());

    m_clock->SetUnlimited();
    m_clock->Reset();
    m_clock->StartSide(White);
    m_now += 3725;
    // Books White's 3725 s, which is 1 h 2 min 5 s; the 59 s that follow are Black's current turn,
    // not yet booked.
    m_clock->StartSide(Black);
    m_now += 59;
    m_clock->OnTick();
    m_clock->Invalidate();
    Pump();
    EXPECT_EQ(m_clock->GetShownText(White).Str(), "01:02:05");
    EXPECT_EQ(m_clock->GetShownText(Black).Str(), "00:00:59");

    CDigitsView* black = nullptr;
    // Both displays carry control id 101, so Black's is found by leaving out the clock itself and
    // checking the type.
    for (CWnd* child : m_frame.GetWindow()->Children())
        if (child != m_clock && child->GetDlgCtrlID() == 101)
            black = dynamic_cast<CDigitsView*>(child);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->GetRectInParent(), CRect(46, 154, 114, 171));
    EXPECT_EQ(black->GetText().Str(), "00:00:59");

    // Both displays are the face with the digits over it: the digits change
    // pixels on the left of each window, the face shows on the right.
    const plat::Surface& screen = plat::Screen::Get().Framebuffer();
    CJpegImage face;
    ASSERT_TRUE(face.LoadFromResource("FACE2D"));
    // Packs the blue, green, red bytes as 0xRRGGBB to match the masked screen pixel. Both are read
    // at the same x and y, which takes the face to lie at the screen's corner.
    auto facePixel = [&](int x, int y) {
        const std::uint8_t* p = face.GetPixels() + y * face.GetPitch() + x * face.GetChannels();
        return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
    };
    for (const CRect& r : {CRect(46, 114, 114, 131), CRect(46, 154, 114, 171)}) {
        // Counts over the left 30 columns of 17 rows, 510 pixels; more than 20 must differ from
        // the bare face.
        int differing = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.left + 30; ++x)
                differing += (screen.GetPixel(x, y) & 0xFFFFFF) != facePixel(x, y);
        EXPECT_GT(differing, 20) << r.top;
    }
    // Rows 95 to 194 of the screen, which take in both displays.
    plat::Surface part(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            part.SetPixel(x, y, screen.GetPixel(x, 95 + y));
    plat::SavePng(part, TestOutputPath("clock.png"));
}

TEST_F(ClockWindowTest, ATimeOutIsSentToTheDocumentThroughTheWindow)
{
    m_clock->SetLimit(60, White);
    m_clock->Reset();
    m_clock->StartSide(White);
    m_now += 60;
    m_clock->OnTick();
    // Checked without pumping, so the command must reach the document before OnTick returns.
    EXPECT_EQ(m_doc.losses, 1);
    m_now += 60;
    m_clock->OnTick();
    EXPECT_EQ(m_doc.losses, 1);
}

TEST(ClockLayout, ALineWithoutItsNineItemsMakesNoClock)
{
    auto* clock = new Clock(); // gone again on failure
    // Two rectangles and a name make nine items; this line has six. The pointer dangles after the
    // call and must not be used or deleted.
    EXPECT_FALSE(clock->CreateFromLayout(nullptr, nullptr, "46 114 114 131 46 154", CPoint(0, 0)));
}

} // namespace
