// Time controls in play, the clock commands, take-back, replay and the end
// of a game.

#include "engine/Search.h"
#include "tests/game/DocumentFixture.h"

#include <string>

namespace {

// Knights out and back: legal for ever, and nothing a two-player game
// detects as an end.
const char* const SHUFFLE[4][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};

class TimeControlTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    }
    // One half-move: the mover thinks `seconds`, then drops its knight.
    void Play(int seconds)
    {
        m_now += seconds;
        const char* const* move = SHUFFLE[m_ply % 4];
        Drop(move[0], move[1]);
        Pump();
        ++m_ply;
    }
    int m_ply = 0;
};

TEST_F(TimeControlTest, FortyInOneTwentyThenGameInThirtyForEachSide)
{
    SetPrimary(TimeControl(TimeControlType::Tournament, 40, 120), TimeControl(TimeControlType::Game, 0, 30));
    m_doc->ResetGame();
    EXPECT_EQ(m_clock.GetLimit(White), 7200);
    EXPECT_EQ(m_clock.GetLimit(Black), 7200);
    // White takes 10 s a move, Black 5 s.
    for (int move = 1; move < 40; ++move) {
        Play(10);
        Play(5);
    }
    EXPECT_EQ(m_clock.GetUsed(White), 390);
    Play(10); // White's 40th move ends White's first period
    const SideTime& white = m_doc->m_sideTimes[White];
    EXPECT_EQ(white.GetType(), TimeControlType::Game);
    EXPECT_EQ(white.GetPeriod(), 1);
    EXPECT_EQ(white.GetPeriodStart(), 40);
    EXPECT_EQ(white.GetCarriedSeconds(), 7200 - 390);
    EXPECT_EQ(m_clock.GetLimit(White), 30 * 60 + 7200 - 390);
    // The 40th move's own time counts in the new period: what White has
    // left is the new half hour plus all it had left before.
    EXPECT_EQ(m_clock.GetLimit(White) - m_clock.GetUsed(White), 1800 + 7200 - 400);
    // Black's clock changes only with Black's own 40th move.
    EXPECT_EQ(m_doc->m_sideTimes[Black].GetPeriod(), 0);
    EXPECT_EQ(m_clock.GetLimit(Black), 7200);
    Play(5);
    EXPECT_EQ(m_doc->m_sideTimes[Black].GetType(), TimeControlType::Game);
    EXPECT_EQ(m_clock.GetLimit(Black), 1800 + 7200 - 39 * 5);
    // The game control stays for the rest of the game.
    for (int move = 0; move < 45; ++move) {
        Play(1);
        Play(1);
    }
    EXPECT_EQ(m_doc->m_sideTimes[White].GetPeriod(), 1);
    EXPECT_EQ(m_clock.GetLimit(White), 30 * 60 + 7200 - 390);
}

TEST_F(TimeControlTest, WithoutASecondaryControlThePrimaryRepeatsWithTheTimeLeft)
{
    SetPrimary(TimeControl(TimeControlType::Tournament, 3, 10), TimeControl(TimeControlType::None, 0, 0));
    m_doc->ResetGame();
    for (int move = 0; move < 3; ++move) {
        Play(20);
        Play(1);
    }
    const SideTime& white = m_doc->m_sideTimes[White];
    EXPECT_EQ(white.GetType(), TimeControlType::Tournament);
    EXPECT_EQ(white.GetPeriod(), 1);
    EXPECT_EQ(white.GetPeriodStart(), 3);
    EXPECT_EQ(m_clock.GetLimit(White), 600 + 600 - 40);
    for (int move = 0; move < 3; ++move) {
        Play(20);
        Play(1);
    }
    EXPECT_EQ(white.GetPeriod(), 2);
    EXPECT_EQ(white.GetPeriodStart(), 6);
    EXPECT_EQ(white.GetType(), TimeControlType::Tournament);
    // Left after the first period (1160 - 20), less the next two moves, plus
    // ten minutes more.
    EXPECT_EQ(m_clock.GetLimit(White), 600 + (1160 - 20 - 40));
    EXPECT_EQ(m_doc->m_sideTimes[Black].GetPeriod(), 2);
}

TEST_F(DocumentTest, TheControlSetsEachSidesClock)
{
    struct Case {
        TimeControl control;
        bool countsDown;
        int limit;
    } const cases[] = {
        {TimeControl(TimeControlType::Ply, 4, 0), false, 0},
        {TimeControl(TimeControlType::Time, 30, 0), false, 0},
        {TimeControl(TimeControlType::Game, 0, 5), true, 300},
        {TimeControl(TimeControlType::Tournament, 40, 90), true, 5400},
    };
    for (const Case& c : cases) {
        SetPrimary(c.control);
        m_doc->ResetGame();
        m_now += 7;
        m_clock.OnTick();
        const std::string expected = c.countsDown ? Clock::FormatTime(c.limit - 7).Str() : "00:00:07";
        EXPECT_EQ(m_clock.GetShownText(White), expected) << static_cast<int>(c.control.GetType());
        if (c.countsDown) {
            EXPECT_EQ(m_clock.GetLimit(Black), c.limit);
        }
    }
}

TEST_F(DocumentTest, PauseShowsWhichWayTheClockGoesAndKeepsTheTime)
{
    m_now += 12;
    Send(ID_PAUSE);
    m_now += 300;
    m_clock.OnTick();
    Send(ID_PAUSE);
    EXPECT_EQ(m_frame.messages, (std::vector<std::string>{"Clock Paused", "Clock Running"}));
    m_now += 1;
    m_clock.OnTick();
    EXPECT_EQ(m_clock.GetShownText(White), "00:00:13");
}

TEST_F(DocumentTest, PauseAndResumeDoNothingOnAStoppedOrFlaggedClock)
{
    struct Case {
        const char* what;
        std::function<void()> end;
    } const cases[] = {
        {"stopped", [this] { m_clock.Stop(); }},
        {"flagged",
         [this] {
             SetPrimary(TimeControl(TimeControlType::Game, 0, 1));
             m_doc->ResetGame();
             m_now += 60;
             m_clock.OnTick();
         }},
    };
    for (const Case& c : cases) {
        m_doc->ResetGame();
        m_now += 5;
        c.end();
        m_frame.messages.clear();
        const std::string shown = m_clock.GetShownText(White).Str();
        for (UINT id : {ID_PAUSE, ID_RESUME_CLOCK, ID_PAUSE})
            Send(id);
        m_now += 100;
        m_clock.OnTick();
        EXPECT_TRUE(m_frame.messages.empty()) << c.what;
        EXPECT_FALSE(m_clock.IsRunning()) << c.what;
        EXPECT_EQ(m_clock.GetShownText(White), shown) << c.what;
    }
}

TEST_F(DocumentTest, WhiteLosesOnTimeOnce)
{
    SetPrimary(TimeControl(TimeControlType::Game, 0, 1));
    m_doc->ResetGame();
    for (int i = 0; i < 65; ++i) {
        ++m_now;
        m_clock.OnTick();
    }
    EXPECT_EQ(m_frame.messages, std::vector<std::string>{"White loses on time!"});
    EXPECT_EQ(m_clock.GetShownText(White), "00:00:00");
    // The game may go on; the time-control bookkeeping stands still.
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    Drop("e2", "e4");
    Pump();
    EXPECT_EQ(Played(), 1);
    EXPECT_EQ(m_frame.Count("White loses on time!"), 1);
    EXPECT_EQ(m_frame.Count("Black loses on time!"), 0);
}

TEST_F(DocumentTest, ALossOnTimeDuringTheSearchIsToldOnceTheSearchHasReturned)
{
    // White's clock falls while the engine thinks for White (the search's
    // timer ticks the clock from inside the search); the stopped search's
    // move is dropped.
    SetPrimary(TimeControl(TimeControlType::Game, 0, 1));
    m_doc->ResetGame();
    int searchesAtMessage = -1;
    m_frame.onMessage = [&](const char*) { searchesAtMessage = Search::GetSearchCount(); };
    m_frame.beforeCommand = [&](UINT id) {
        if (id == ID_GO && m_frame.CommandCount(ID_GO) == 1)
            Post(ID_RESUME_CLOCK);
        if (id == ID_RESUME_CLOCK) {
            m_now += 61;
            m_clock.OnTick();
        }
    };
    m_doc->m_bHumanToMove = FALSE;
    Post(ID_GO);
    Pump();
    EXPECT_EQ(m_frame.messages, std::vector<std::string>{"White loses on time!"});
    EXPECT_EQ(searchesAtMessage, 0);
    EXPECT_EQ(m_frame.CommandCount(ID_LOSE_ON_TIME), 1);
    EXPECT_EQ(Played(), 0);
}

TEST_F(DocumentTest, UndoAtTheStartCannotUndo)
{
    EXPECT_FALSE(m_doc->OnTakeBack());
    EXPECT_EQ(m_frame.messages, std::vector<std::string>{"Can't undo"});
    EXPECT_EQ(BoardText(m_doc->m_board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_TRUE(m_doc->m_bHumanToMove);
}

TEST_F(DocumentTest, TakeBackThenReplayGivesTheSameBoardAndHistory)
{
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    const char* const moves[][2] = {{"e2", "e4"}, {"d7", "d5"}, {"e4", "d5"}, {"g8", "f6"}, {"f1", "b5"}, {"c7", "c6"}};
    for (const auto& m : moves) {
        Drop(m[0], m[1]);
        Pump();
    }
    ASSERT_EQ(Played(), 6);
    const std::string board = BoardText(m_doc->m_board);
    const std::uint32_t hash = m_doc->m_board.HashCode();
    std::vector<HistoryRecord> history;
    for (int i = 0; i < History().GetCount(); ++i)
        history.push_back(History()[static_cast<std::uint32_t>(i)]);
    const std::string lastText = m_doc->m_lastMoveText;

    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(m_doc->OnTakeBack());
    EXPECT_EQ(BoardText(m_doc->m_board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(History().GetCount(), 0);
    EXPECT_TRUE(m_doc->m_queuedMove.IsNull());
    EXPECT_STREQ(m_doc->m_lastMoveText, "");
    EXPECT_EQ(m_log.GetCount(), 6); // the entries stay for replay

    const std::size_t messages = m_frame.messages.size();
    const std::size_t indicators = m_frame.indicators.size();
    const std::string count = m_frame.infoText;
    for (int i = 0; i < 7; ++i) // the seventh finds nothing to replay
        m_doc->OnForward();
    EXPECT_EQ(BoardText(m_doc->m_board), board);
    EXPECT_EQ(m_doc->m_board.HashCode(), hash);
    ASSERT_EQ(History().GetCount(), static_cast<int>(history.size()));
    for (int i = 0; i < History().GetCount(); ++i) {
        EXPECT_TRUE(History()[static_cast<std::uint32_t>(i)] == history[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(History().GetMove(i), history[static_cast<std::size_t>(i)].move) << i;
    }
    EXPECT_STREQ(m_doc->m_lastMoveText, lastText.c_str());
    // Replay is quiet: no message, turn indicator or move count.
    EXPECT_EQ(m_frame.messages.size(), messages);
    EXPECT_EQ(m_frame.indicators.size(), indicators);
    EXPECT_EQ(m_frame.infoText, count);

    // Half-way back, a new move replaces the moves that were taken back.
    m_doc->OnTakeBack();
    m_doc->OnTakeBack();
    EXPECT_STREQ(m_doc->m_lastMoveText, "Nf6");
    Drop("b1", "c3");
    Pump();
    EXPECT_EQ(m_log.GetCount(), 5);
    EXPECT_EQ(History().GetCount(), 5);
}

TEST_F(DocumentTest, UndoAfterTheEnginesFirstMove)
{
    // The engine has White and has played its first move.
    m_doc->m_bHumanToMove = FALSE;
    Send(ID_GO);
    ASSERT_EQ(Played(), 1);
    ASSERT_TRUE(m_doc->m_bHumanToMove);
    // The main window's UNDO_MOVE: one take-back works, the second cannot,
    // so the engine moves again.
    EXPECT_TRUE(m_doc->OnTakeBack());
    EXPECT_FALSE(m_doc->OnTakeBack());
    EXPECT_EQ(m_frame.Count("Can't undo"), 1);
    EXPECT_FALSE(m_doc->m_bHumanToMove);
    EXPECT_EQ(m_clock.GetSide(), White);
    m_doc->OnGo();
    EXPECT_EQ(m_log.GetCurrentIndex(), 1);
    EXPECT_EQ(History().GetCount(), 1);
    EXPECT_TRUE(m_doc->m_bHumanToMove);
}

TEST_F(DocumentTest, ChangeSideGivesTheMoveToTheOtherSideWithItsHash)
{
    Drop("e2", "e4");
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    Pump();
    Send(ID_CHANGE_SIDE);
    EXPECT_EQ(m_doc->m_board.SideToMove(), White);
    EXPECT_EQ(m_clock.GetSide(), White);
    EXPECT_EQ(m_doc->m_board.EnPassantSquare(White), Square::Invalid);
    Board rebuilt = m_doc->m_board;
    rebuilt.RebuildDerived();
    EXPECT_EQ(rebuilt.HashCode(), m_doc->m_board.HashCode());
    EXPECT_EQ(BoardText(m_doc->m_board), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1");
}

TEST_F(DocumentTest, ResetClockBeginsBothTimesAgain)
{
    m_now += 50;
    m_clock.StartSide(Black);
    m_now += 20;
    Send(ID_RESET_CLOCK);
    EXPECT_EQ(m_clock.GetUsed(White), 0);
    EXPECT_EQ(m_clock.GetUsed(Black), 0);
    m_now += 2;
    m_clock.OnTick();
    EXPECT_EQ(m_clock.GetShownText(Black), "00:00:02");
}

} // namespace
