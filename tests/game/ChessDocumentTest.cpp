// The document's state, its command table and interruption rule, new games,
// the legality test and the move cycle.

#include "engine/Search.h"
#include "game/Display.h"
#include "game/SearchSettings.h"
#include "net/NetSocket.h"
#include "tests/game/DocumentFixture.h"
#include "tests/toolkit/TestResources.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinDialog.h"

#include <string>

namespace {

TEST_F(DocumentTest, LegalityTable)
{
    struct Case {
        const char* position;
        const char* from;
        const char* to;
        BOOL legal;
        const char* what;
    } const cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "e4", TRUE, "a pawn's double step"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "e5", FALSE, "three squares"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1", "f3", TRUE, "a knight"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e3", "e4", FALSE, "an empty start square"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e7", "e5", FALSE, "the side not to move"},
        {"4k3/8/8/8/8/8/6r1/4K3 w - - 0 1", "e1", "e2", FALSE, "the king onto an attacked square"},
        {"4k3/8/8/8/8/8/6r1/4K3 w - - 0 1", "e1", "f1", TRUE, "the king onto a free square"},
        {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", "d3", FALSE, "a pinned bishop off its line"},
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "e5", TRUE, "a pinned rook along its line"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "e8", TRUE, "a pawn onto the last rank"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", TRUE, "en passant"},
        {"r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8", "c8", TRUE, "castling"},
    };
    // Some rows differ only in the line of attack. The rook on g2 covers e2 but not f1, so the
    // king may step only to f1. With a black rook on e7, the bishop on e2 would uncover its king
    // by going to d3, while the rook on e2 stays on the file by going to e5.
    for (const Case& c : cases) {
        const Board board = BoardFromText(c.position);
        EXPECT_EQ(m_doc->IsLegalMove(board, Sq(c.from), Sq(c.to)), c.legal) << c.what;
    }
    const Board start = BoardFromText("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    // An invalid square at either end must give a plain refusal, so callers may pass one without
    // checking first.
    EXPECT_FALSE(m_doc->IsLegalMove(start, Square::Invalid, Sq("e4")));
    EXPECT_FALSE(m_doc->IsLegalMove(start, Sq("e2"), Square::Invalid));

    // The generator offers the king's step into the rook's rank; the test
    // refuses it.
    const Board attacked = BoardFromText("4k3/8/8/8/8/8/6r1/4K3 w - - 0 1");
    Move moves[MAX_MOVES];
    MoveGenerator generator(attacked, 0, Move());
    const int n = generator.GenerateMoves(moves, 0, 0);
    bool listed = false;
    for (int i = 0; i < n; ++i)
        listed = listed || (moves[i].StartSquare() == Sq("e1") && moves[i].DestSquare() == Sq("e2"));
    // This guards the table above: if the generator left out e1-e2 by itself, the refusal there
    // would no longer show that IsLegalMove looks for attacks on the king.
    EXPECT_TRUE(listed);
}

TEST_F(DocumentTest, UserMoveAgainstTheEngineIsAnsweredAndCounted)
{
    // One Pump covers both half-moves: the user's move is taken from the queue and the engine's
    // turn follows as another command in the same queue.
    Drop("e2", "e4");
    Pump();
    ASSERT_EQ(Played(), 2);
    EXPECT_STREQ(m_log.GetEntry(0).GetText(), "e4");
    EXPECT_EQ(m_log.GetEntry(0).GetMove().MovedPiece(), Piece(Pawn, White));
    EXPECT_EQ(m_log.GetEntry(1).GetMove().MovedPiece().Color(), Black);
    // The history holds exactly the two moves of the game, in order.
    ASSERT_EQ(History().GetCount(), 2);
    // The casts limit the comparison to the DetailedMove part that both records share.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<const DetailedMove&>(History().GetMove(i)),
                  static_cast<const DetailedMove&>(m_log.GetEntry(i).GetMove()));
    EXPECT_EQ(m_doc->m_board.SideToMove(), White);
    EXPECT_TRUE(m_doc->m_bHumanToMove);
    EXPECT_STREQ(m_doc->m_lastMoveText, m_log.GetEntry(1).GetText());
    // "%i %s": the half-moves so far and the last one's coordinate text.
    EXPECT_EQ(m_frame.infoText, "2 " + std::string(m_log.GetEntry(1).GetMove().Image()));
    ASSERT_FALSE(m_frame.indicators.empty());
    EXPECT_EQ(m_frame.indicators.back(), std::make_pair(White, PLAYER_LOCAL));
    // The engine's move blinked while it thought.
    ASSERT_GE(m_frame.blinks.size(), 2u);
    // The size check above also protects this index: with fewer than two entries the unsigned
    // size() - 2 would wrap around.
    EXPECT_TRUE(m_frame.blinks[m_frame.blinks.size() - 2]);
    EXPECT_FALSE(m_frame.blinks.back());
    // Its clock runs: White's is timed again.
    EXPECT_EQ(m_clock.GetSide(), White);
}

TEST_F(DocumentTest, MoveCountShowsCastlingAndNothingAtTheStart)
{
    // Between two players no engine answer follows, so the count stays at 1 and the castling move
    // remains the last one.
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    SetPosition("r3k3/8/8/8/8/8/8/4K2R w K - 0 1");
    EXPECT_EQ(m_frame.infoText, "");
    Drop("e1", "g1");
    Pump();
    // The same move has two spellings: the info line uses the coordinate text "o-o", the last-move
    // text the notation "O-O".
    EXPECT_EQ(m_frame.infoText, "1 o-o");
    EXPECT_STREQ(m_doc->m_lastMoveText, "O-O");
}

// Answers the promotion dialog as the user would: the radio of that name
// (none: nobody clicks one), then PROMOTE_OK.
class PromotionTest : public DocumentTest {
protected:
    static void SetUpTestSuite()
    {
        // The resources are registered under one key for the whole suite, before its first test,
        // because the dialogs look up their layout and pictures by name.
        TestResources::AddOnce("Promotion", [] {
            TestResources::AddSourceFile("TXT", "PROMOTEW", "layouts/chess/promotew.txt");
            TestResources::AddSourceFile("TXT", "PROMOTEB", "layouts/chess/promoteb.txt");
            for (const char* p : {"promoteto", "promote_ok", "promote_ok_"})
                TestResources::AddSourceFile("JPEG", p, std::string("ui/chess/") + p + ".jpg");
            for (const char* side : {"w", "b"})
                for (int i = 1; i <= 4; ++i)
                    for (const char* tail : {"", "_"}) {
                        // Side, number and tail are joined, so "w", 2 and "_" give "w2_". The
                        // loops produce 16 names, from w1 to b4_.
                        const std::string name = side + std::to_string(i) + tail;
                        TestResources::AddSourceFile("JPEG", name.c_str(), "ui/chess/" + name + ".jpg");
                    }
        });
    }

    // Installs the answer the frame gives when the document runs a dialog. It notes the layout,
    // arms a timer and opens the real dialog, whose buttons Click then presses from inside the
    // modal loop.
    void AnswerPromotion(const char* radio)
    {
        s_radio = radio;
        m_frame.answer = [this](CDialog& dialog) {
            s_dialog = dynamic_cast<CSkinDialog*>(&dialog);
            EXPECT_NE(s_dialog, nullptr);
            if (!s_dialog)
                return IDCANCEL;
            m_layouts.push_back(s_dialog->GetLayoutName().Str());
            // The timer has to be set before DoModal, which returns only when the dialog has
            // ended. Its callback is run by the dialog's own message loop.
            m_frame.GetWindow()->SetTimer(77, 1, Click);
            return dialog.DoModal();
        };
    }

    static void Click(HWND window, UINT, UINT_PTR id, DWORD)
    {
        // A window timer repeats until it is killed, and a second round would press the buttons
        // again.
        CWnd::FromHandle(window)->KillTimer(id);
        // The radio's click is posted before that of PROMOTE_OK. Messages posted to one window are
        // handled in order, so the choice is made before the dialog closes. A null radio skips
        // straight to the confirmation.
        if (s_radio)
            if (CSkinButton* b = s_dialog->FindButton(s_radio, 0))
                s_dialog->PostMessage(WM_COMMAND, static_cast<WPARAM>(b->m_id), reinterpret_cast<LPARAM>(b->m_hWnd));
        CSkinButton* ok = s_dialog->FindButton("PROMOTE_OK", 0);
        ASSERT_NE(ok, nullptr);
        // This has the form of a button's own click: the control's id with a zero notification
        // code in wParam, the button's handle in lParam.
        s_dialog->PostMessage(WM_COMMAND, static_cast<WPARAM>(ok->m_id), reinterpret_cast<LPARAM>(ok->m_hWnd));
    }

    // A timer callback has no parameter for user data, so the radio and the dialog reach Click
    // through statics. AnswerPromotion sets them before the timer can fire.
    static inline const char* s_radio = nullptr;
    static inline CSkinDialog* s_dialog = nullptr;
    std::vector<std::string> m_layouts;
};

TEST_F(PromotionTest, TheChosenPieceIsKeptThroughTakeBackAndReplay)
{
    struct Case {
        const char* position;
        const char* from;
        const char* to;
        const char* radio;
        PieceType piece;
        Color side;
        const char* layout;
    } const cases[] = {
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "e8", nullptr, Queen, White, "promotew"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "e8", "W2", Rook, White, "promotew"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "e8", "W3", Knight, White, "promotew"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "e8", "W4", Bishop, White, "promotew"},
        {"4k3/8/8/8/8/8/3p4/K7 b - - 0 1", "d2", "d1", "B3", Knight, Black, "promoteb"},
    };
    // With two players no reply is played, so each case leaves exactly one move in the log to take
    // back and replay.
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + (c.radio ? c.radio : "no radio"));
        m_layouts.clear();
        SetPosition(c.position);
        AnswerPromotion(c.radio);
        Drop(c.from, c.to);
        Pump();
        // Comparing the whole list shows two things at once: the dialog opened exactly once, and
        // with the layout of the side that promoted.
        ASSERT_EQ(m_layouts, std::vector<std::string>{c.layout});
        const Color side = c.side;
        ASSERT_EQ(Played(), 1);
        EXPECT_EQ(m_doc->m_board[Sq(c.to)], Piece(c.piece, side));
        EXPECT_EQ(m_log.GetEntry(0).GetMove().Promotion(), c.piece);
        EXPECT_EQ(m_log.GetEntry(0).GetMove().Special(), SpecialKind::Promotion);
        // The text after the promotion is kept as the reference for the replay further down.
        const std::string after = BoardText(m_doc->m_board);

        // Taking back must return a pawn to the start square and not the piece it became. The
        // following step forward must then bring back the chosen piece: a knight that came back as
        // a queen would fail the text comparison.
        EXPECT_TRUE(m_doc->OnTakeBack());
        EXPECT_EQ(m_doc->m_board[Sq(c.from)], Piece(Pawn, side));
        EXPECT_EQ(History().GetCount(), 0);
        m_doc->OnForward();
        EXPECT_EQ(BoardText(m_doc->m_board), after);
        EXPECT_EQ(History().GetMove(0).Promotion(), c.piece);
    }
}

TEST_F(PromotionTest, AnUnansweredDialogPromotesToAQueen)
{
    // The stand-in frame cancels without opening: no radio is checked.
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    SetPosition("k7/4P3/8/8/8/8/8/4K3 w - - 0 1");
    Drop("e7", "e8");
    Pump();
    // The count shows that the document did ask, so the queen is the result of the cancelled
    // dialog and not of a skipped question.
    EXPECT_EQ(m_frame.dialogsRun, 1);
    EXPECT_EQ(m_doc->m_board[Sq("e8")], Piece(Queen, White));
    EXPECT_EQ(m_log.GetEntry(0).GetMove().Promotion(), Queen);
}

TEST_F(DocumentTest, BlackTurnsTheBoardAndTheEngineMovesAtOnce)
{
    Display display;
    m_doc->m_pDisplay = &display;
    // The main window's BLACK choice.
    m_doc->m_bHumanToMove = TRUE;
    m_doc->m_gameMode = GAME_MODE_ENGINE;
    display.SetTurned(TRUE);
    m_doc->OnNew();
    m_doc->UpdateViews();
    // The handler gives the side to move to the engine. White is to move and it is the human's
    // turn, so the engine becomes White and the turn flag drops. The move itself is made only in
    // Pump, which is why the flag and the indicator can be checked before it.
    m_doc->OnComputerPlaysSide();
    EXPECT_EQ(m_doc->m_engineColor, White);
    EXPECT_FALSE(m_doc->m_bHumanToMove);
    ASSERT_FALSE(m_frame.indicators.empty());
    EXPECT_EQ(m_frame.indicators.back(), std::make_pair(White, PLAYER_ENGINE));
    Pump();
    ASSERT_EQ(Played(), 1);
    EXPECT_EQ(m_log.GetEntry(0).GetMove().MovedPiece().Color(), White);
    EXPECT_EQ(m_doc->m_board.SideToMove(), Black);
    EXPECT_TRUE(m_doc->m_bHumanToMove);
    EXPECT_TRUE(display.IsTurned());
    // The display is a local of this test while the document belongs to the fixture, so the
    // pointer is cleared before the display is destroyed.
    m_doc->m_pDisplay = nullptr;
    display.SetTurned(FALSE);
}

// SEARCH (interrupting) and PAUSE (not) arrive while the engine thinks.
class InterruptTest : public DocumentTest {
protected:
    // Plays e2-e4 and has the given commands waiting in the queue when the engine's search starts,
    // so that the search itself meets them.
    void StartEngineWithQueued(std::vector<UINT> ids)
    {
        // The ids are captured by value, because the hook is called long after this function has
        // returned.
        m_frame.beforeCommand = [this, ids](UINT id) {
            // Only the first ID_GO posts the commands. A command that starts the engine again
            // leads to a second ID_GO, which would otherwise queue them anew and interrupt each
            // new search.
            if (id == ID_GO && m_frame.CommandCount(ID_GO) == 1)
                for (UINT queued : ids)
                    Post(queued);
            m_searchesAt[id].push_back(Search::GetSearchCount());
        };
        Drop("e2", "e4");
    }
    std::map<UINT, std::vector<int>> m_searchesAt; // running searches at each dispatch
};

TEST_F(InterruptTest, AnInterruptingCommandRunsOnceAfterTheSearchAndTheEngineDoesNotMove)
{
    int dialogs = 0;
    // -1 would mean that the dialog did not run, which the 0 expected below must not be confused
    // with.
    int searchesDuringDialog = -1;
    // The dialog is cancelled, so no new search begins and the state left by the interrupted one
    // can be examined.
    SetDocumentDialogs({[&](SearchSettings&, SearchSettings&) {
                            ++dialogs;
                            searchesDuringDialog = Search::GetSearchCount();
                            return IDCANCEL;
                        },
                        nullptr, nullptr});
    BOOL searchingAtPause = FALSE;
    // The message appears while PAUSE is being handled, which is the moment to see whether the
    // search is still on.
    m_frame.onMessage = [&](const char* text) {
        if (std::string(text) == "Clock Paused")
            searchingAtPause = m_doc->m_bSearching;
    };
    // PAUSE is queued first so that it is met by a running search; the command after it ends that
    // search.
    StartEngineWithQueued({ID_PAUSE, ID_SEARCH_LIMITS});
    Pump();

    // PAUSE ran inside the search without stopping it.
    EXPECT_TRUE(searchingAtPause);
    EXPECT_EQ(m_searchesAt[ID_PAUSE], std::vector<int>{1});
    // SEARCH came twice: inside the search, which it stopped, and once more
    // after it; only the second opened the dialog.
    EXPECT_EQ(m_searchesAt[ID_SEARCH_LIMITS], (std::vector<int>{1, 0}));
    EXPECT_EQ(dialogs, 1);
    // The dialog must not open on top of a running search, which could otherwise go on under
    // limits that are being changed.
    EXPECT_EQ(searchesDuringDialog, 0);
    // The stopped search's move was dropped: the engine is still to move.
    EXPECT_EQ(Played(), 1);
    EXPECT_EQ(m_doc->m_board.SideToMove(), Black);
    EXPECT_FALSE(m_doc->m_bHumanToMove);
    EXPECT_FALSE(m_doc->m_bSearching);
}

TEST_F(InterruptTest, ConfirmedSearchLimitsStartTheEngineAgainUnderThem)
{
    // The callback plays the user: option 0 with the text "1" and OK, which the document turns
    // into a limit of one ply.
    SetDocumentDialogs({[&](SearchSettings& primary, SearchSettings&) {
                            primary.radio = 0;
                            SearchSettings::TakeText(primary.text1, "1");
                            return IDOK;
                        },
                        nullptr, nullptr});
    StartEngineWithQueued({ID_SEARCH_LIMITS});
    Pump();
    EXPECT_EQ(m_doc->m_pOptions->m_primary.GetType(), TimeControlType::Ply);
    EXPECT_EQ(m_doc->m_pOptions->m_primary.GetValues().first, 1);
    EXPECT_EQ(m_doc->m_pOptions->m_secondary.GetType(), TimeControlType::None);
    // The log holds the user's move and one engine move. The interrupted search added nothing, and
    // the search started after OK played the answer.
    ASSERT_EQ(Played(), 2);
    // A depth of 1 shows that the move came from a search under the new limit and not from the one
    // that was stopped.
    EXPECT_EQ(m_doc->m_statistics.depth, 1);
    EXPECT_TRUE(m_doc->m_bHumanToMove);
}

TEST_F(DocumentTest, CheckAfterTheUsersOwnMoveOnlyBetweenTwoPlayers)
{
    struct Case {
        int mode;
        int checks;
    } const cases[] = {{GAME_MODE_ENGINE, 0}, {GAME_MODE_TWO_PLAYERS, 1}};
    for (const Case& c : cases) {
        m_frame.messages.clear();
        m_doc->m_gameMode = c.mode;
        SetPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
        // From a8 the rook gives check along the empty eighth rank. The lone black king cannot
        // check in reply, so the count reflects the user's move alone.
        Drop("a1", "a8");
        Pump();
        EXPECT_EQ(m_frame.Count("Check!"), c.checks) << "mode " << c.mode;
    }
}

TEST_F(DocumentTest, TwoPlayersAreToldOfMateAndStalemateAndTheClocksRunOn)
{
    struct Case {
        const char* position;
        const char* from;
        const char* to;
        const char* message;
    } const cases[] = {
        {"k7/8/1K6/8/8/8/8/7R w - - 0 1", "h1", "h8", "Checkmate!"},
        {"k7/2K5/8/8/8/8/8/1Q6 w - - 0 1", "b1", "b6", "Stalemate!"},
    };
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    for (const Case& c : cases) {
        m_frame.messages.clear();
        // In the first position the rook on h8 checks along the rank while the king on b6 guards
        // a7 and b7. In the second the queen on b6 takes a7, b7 and b8 from the king without
        // attacking a8, so Black has no move but is not in check.
        SetPosition(c.position);
        Drop(c.from, c.to);
        Pump();
        EXPECT_EQ(m_frame.messages, std::vector<std::string>{c.message});
        // Between two players the end of the game is only announced: the clocks go on and the turn
        // stays with a human, unlike in a game against the engine.
        EXPECT_TRUE(m_clock.IsRunning()) << c.message;
        EXPECT_TRUE(m_doc->m_bHumanToMove);
    }
}

TEST_F(DocumentTest, TheUserMatingTheEngineEndsTheGame)
{
    SetPosition("k7/8/1K6/8/8/8/8/7R w - - 0 1");
    Drop("h1", "h8");
    Pump();
    EXPECT_EQ(m_frame.Count("Checkmate!"), 1);
    EXPECT_TRUE(m_clock.IsStopped());
    // No engine answer is added after the mate, and the turn is not handed back to the user
    // either.
    EXPECT_EQ(Played(), 1);
    EXPECT_FALSE(m_doc->m_bHumanToMove);
}

TEST_F(DocumentTest, GameEndStatesStopTheClock)
{
    struct Case {
        SearchState state;
        const char* message;
        bool stops;
    } const cases[] = {
        {SearchState::Mated, "Checkmate!", true},  {SearchState::GivesMate, "Checkmate!", true},
        {SearchState::Stalemate, "Stalemate!", true}, {SearchState::Draw, "Draw!", true},
        {SearchState::Normal, nullptr, false},     {SearchState::Aborted, nullptr, false},
    };
    for (const Case& c : cases) {
        m_frame.messages.clear();
        m_doc->m_board.Reset();
        // ResetGame follows the new board because it takes the side to move from the board in
        // place. It also sets the clock going again after a case that stopped it; without it the
        // cases that expect a running clock would find it stopped.
        m_doc->ResetGame();
        SearchStatistics statistics;
        // The search result is made up by hand and the move is the same legal e2-e4 each time, so
        // the state alone decides the message and the clock.
        statistics.state = c.state;
        m_doc->m_queuedMove = MoveWithUndo(m_doc->m_board, Sq("e2"), Sq("e4"), Invalid);
        m_doc->ApplyMove(m_doc->m_queuedMove, &statistics, TRUE);
        EXPECT_EQ(m_clock.IsStopped(), c.stops) << static_cast<int>(c.state);
        EXPECT_EQ(m_frame.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << static_cast<int>(c.state);
        // When the game goes on, the clock has to pass to Black, since White has just moved.
        if (!c.stops) {
            EXPECT_EQ(m_clock.GetSide(), Black);
        }
    }
}

TEST_F(DocumentTest, AMoveNoLongerLegalOrOutOfTurnIsDropped)
{
    // Queued, then the position changed under it.
    m_doc->m_queuedMove = MoveWithUndo(m_doc->m_board, Sq("e2"), Sq("e4"), Invalid);
    m_doc->m_board = BoardFromText("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    m_doc->ResetGame();
    // The move is built on a board with a pawn on e2, but the board in place has only the two
    // kings. The document must test the queued move against its current board when the command
    // arrives.
    m_doc->m_queuedMove = MoveWithUndo(BoardFromText("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"), Sq("e2"), Sq("e4"), Invalid);
    Post(ID_USER_MOVE);
    Pump();
    EXPECT_EQ(Played(), 0);
    // While the engine is to move, the player's move is not taken.
    m_doc->m_board.Reset();
    m_doc->ResetGame();
    // e2-e4 is legal for White here, so the turn flag is the only reason left for dropping it.
    m_doc->m_bHumanToMove = FALSE;
    Drop("e2", "e4");
    Pump();
    EXPECT_EQ(Played(), 0);
}

TEST_F(DocumentTest, HintsAreRefusedInANetworkGame)
{
    CNetSocket connection(nullptr);
    m_doc->m_pConnection = &connection;
    m_doc->m_gameMode = GAME_MODE_NETWORK;
    for (UINT id : {ID_HINT, ID_ANOTHER_HINT, ID_ACCEPT_HINT}) {
        // Clearing the messages for each id lets the exact comparison show one refusal per
        // command.
        m_frame.messages.clear();
        Send(id); // Ctrl+H reaches the document without the main window's check
        EXPECT_EQ(m_frame.messages, std::vector<std::string>{"Disable in network game"}) << id;
    }
    // The refusal comes before any hint work: no button was shown or hidden, and no list was made.
    EXPECT_TRUE(m_frame.buttonCalls.empty());
    EXPECT_FALSE(m_doc->m_pHintList);
    m_doc->m_pConnection = nullptr;
}

TEST_F(DocumentTest, ANetworkMoveHandsTheTurnToTheOpponent)
{
    CNetSocket connection(nullptr);
    m_doc->m_pConnection = &connection;
    m_doc->m_gameMode = GAME_MODE_NETWORK;
    Drop("e2", "e4");
    Pump();
    EXPECT_EQ(Played(), 1);
    EXPECT_FALSE(m_doc->m_bHumanToMove);
    ASSERT_FALSE(m_frame.blinks.empty());
    // The last blink is still on because the opponent's move is awaited; in a game against the
    // engine it goes off once the answer is played.
    EXPECT_TRUE(m_frame.blinks.back());
    EXPECT_EQ(m_frame.indicators.back(), std::make_pair(Black, PLAYER_NETWORK));
    m_doc->m_pConnection = nullptr;
}

TEST_F(DocumentTest, ResetGameStartsTheClockOnTheSideToMoveOfTheBoardInPlace)
{
    // The control allows five minutes for the game, that is 300 seconds.
    SetPrimary(TimeControl(TimeControlType::Game, 0, 5));
    // Black was timed in the last game; then a position with Black to move
    // is put in place long after.
    m_clock.StartSide(Black);
    // The gap of 10000 seconds far exceeds Black's 300. Charged to the new game, it would make
    // Black's flag fall at the first tick.
    m_now += 10000;
    SetPosition("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(m_clock.GetSide(), Black);
    // ResetGame gives the engine the side that is not to move, so with Black to move it becomes
    // White.
    EXPECT_EQ(m_doc->m_engineColor, White);
    m_now += 3;
    m_clock.OnTick();
    EXPECT_FALSE(m_clock.IsFlagged());
    // Only the 3 seconds after the reset count: 5:00 less 3 seconds is 4:57.
    EXPECT_EQ(m_clock.GetShownText(Black), "00:04:57");
}

TEST_F(DocumentTest, NewGameStartsAfreshOnTheInitialPosition)
{
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    Drop("e2", "e4");
    Pump();
    // A ponder move is planted so that the null check below has something to prove.
    m_doc->m_ponderMove = DetailedMove(m_doc->m_board, Move(Sq("e7"), Sq("e5"), Invalid));
    // Time passes on the running clock before the command, so the zeros below have to come from
    // the reset.
    m_now += 7;
    Send(ID_NEW);
    EXPECT_EQ(BoardText(m_doc->m_board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(History().GetCount(), 0);
    EXPECT_TRUE(m_doc->m_queuedMove.IsNull());
    EXPECT_TRUE(m_doc->m_ponderMove.IsNull());
    EXPECT_STREQ(m_doc->m_lastMoveText, "");
    EXPECT_EQ(m_doc->m_pendingCommand, ID_NO_COMMAND);
    EXPECT_EQ(m_doc->m_engineColor, Black);
    EXPECT_EQ(m_clock.GetSide(), White);
    EXPECT_EQ(m_clock.GetUsed(White), 0);
    EXPECT_EQ(m_clock.GetUsed(Black), 0);
    EXPECT_EQ(m_frame.indicators.back(), std::make_pair(White, PLAYER_LOCAL));
    EXPECT_EQ(m_frame.buttons[ID_SHOW_HINT], TRUE);
}

TEST_F(DocumentTest, PreferencesAreStoredBackOnAnyNonzeroResult)
{
    // IDCANCEL is a nonzero result too, so it stores the flags just as IDOK does; only 0 discards
    // them.
    struct Case {
        int result;
        bool stored;
    } const cases[] = {{IDOK, true}, {IDCANCEL, true}, {0, false}};
    for (const Case& c : cases) {
        // Both flags are set again for each case, because a stored result changes them. The
        // callback then moves them in opposite directions, so a store that only set or only
        // cleared flags would show.
        SetFlag(PREF_CAN_RESIGN, 1);
        SetFlag(PREF_USE_BOOK, 0);
        SetDocumentDialogs({nullptr,
                            [&](int* flags) {
                                EXPECT_EQ(flags[PREF_CAN_RESIGN], 1);
                                flags[PREF_CAN_RESIGN] = 0;
                                flags[PREF_USE_BOOK] = 1;
                                return c.result;
                            },
                            nullptr});
        Send(ID_PREFERENCES);
        EXPECT_EQ(m_doc->m_pOptions->m_flags[PREF_USE_BOOK], c.stored ? 1 : 0) << c.result;
        EXPECT_EQ(m_doc->m_pOptions->m_flags[PREF_CAN_RESIGN], c.stored ? 0 : 1) << c.result;
    }
}

TEST_F(DocumentTest, TheTableTakesTheDocumentsCommands)
{
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    for (UINT id : {ID_DOC_EXIT, ID_TAKE_BACK, ID_FORWARD, ID_HINT, ID_ANOTHER_HINT, ID_ROTATE, ID_RESUME_CLOCK,
                    ID_RESET_CLOCK, ID_USER_MOVE, ID_THINK_WHEN_IDLE, ID_LOSE_ON_TIME, ID_SEARCH_LIMITS,
                    ID_CHANGE_SIDE, ID_2D_3D_VIEW, ID_PREFERENCES, ID_PAUSE, ID_SKINS, ID_ACCEPT_HINT, ID_NEW,
                    ID_GO, ID_COMPUTER_PLAYS_SIDE}) {
        // OnCmdMsg returns whether the document took the command, which is all this loop asks;
        // what each command does is left to other tests.
        EXPECT_TRUE(m_doc->OnCmdMsg(id, 0)) << id;
        // Follow-up commands are drained before the next id, so one command's posted work does not
        // run into the next.
        Pump();
    }
    // Ids that are not in the table must be reported as not taken.
    EXPECT_FALSE(m_doc->OnCmdMsg(ID_NO_COMMAND, 0));
    EXPECT_FALSE(m_doc->OnCmdMsg(ID_LOAD_BOARD_FILE, 0));
}

} // namespace
