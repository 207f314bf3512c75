#include "tests/chess/FrameTestSupport.h"

#include "game/ChessApp.h"
#include "game/Options.h"
#include "platform/app/UiPoster.h"
#include "platform/ui/Screen.h"
#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"
#include "toolkit/BlinkView.h"
#include "toolkit/DigitsView.h"
#include "toolkit/SystemMessage.h"

#include <algorithm>
#include <fstream>

namespace {

// A main window of the shipped layout over the spy document.
class MainFrameTest : public FrameFixture<TestFrame> {
protected:
    // The base class has to run first: it makes the test's working folder, and the window looks
    // for its files there. Open ends with an empty log, so the calls of the opening do not show up
    // in a test.
    void SetUp() override
    {
        FrameFixture::SetUp();
        Open();
    }

    // What the command does, from a clean log.
    CallLog Post(UINT id)
    {
        // PostMessage only queues the command; its handler runs inside PumpPending. The log is
        // returned as a copy, so a later clear does not change the result.
        m_log.clear();
        m_frame->PostMessage(WM_COMMAND, id, 0);
        PumpPending();
        return m_log;
    }
    // A click in the middle of the layout button.
    CallLog Click(UINT id)
    {
        m_log.clear();
        CSkinButton* button = m_frame->FindButton(id);
        EXPECT_NE(button, nullptr) << id;
        // ASSERT_NE needs a function returning void, so a missing button is noted with EXPECT_NE
        // and left by hand here.
        if (!button)
            return m_log;
        CRect r;
        button->GetWindowRect(&r);
        // The click goes to a point of the screen, not to the button object. A hidden button would
        // not get it, so the button must be visible at that moment.
        plat::InjectClick(r.CenterPoint().x, r.CenterPoint().y);
        PumpPending();
        return m_log;
    }

};

// Half of the difference goes to each side: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84. An
// odd difference loses its half, 225 / 2 = 112. On a desktop smaller than the face the corner
// turns negative, (640 - 800) / 2 = -80, and the face hangs over on both sides.
TEST(MainFramePlacement, TheFaceIsCentredOnTheDesktop)
{
    struct Case {
        CSize desktop;
        CRect face;
    } cases[] = {
        {{1024, 768}, {112, 84, 912, 684}},
        {{800, 600}, {0, 0, 800, 600}},
        {{640, 480}, {-80, -60, 720, 540}},
        {{1025, 769}, {112, 84, 912, 684}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::PlaceFace(c.desktop, CSize(800, 600)), c.face) << c.desktop.cx;
}

TEST_F(MainFrameTest, CoversTheDesktopWithTheLayoutOnTheFace)
{
    CRect window;
    m_frame->GetWindowRect(&window);
    EXPECT_EQ(window, CRect(0, 0, 1024, 768));
    EXPECT_EQ(m_frame->GetFaceRect(), CRect(112, 84, 912, 684));
    EXPECT_EQ(m_frame->GetWindowText(), "Tarsellon");
    EXPECT_EQ(GetGameFrame(), m_frame);

    // Positions are relative to the face, in the order of the layout. 2040 lies on the same spot
    // as 2004 and starts hidden, as does 2041 one row below it.
    struct Placed {
        UINT id;
        int x, y;
        bool visible;
    } buttons[] = {
        {2010, 687, 85, true},   {2008, 687, 101, true}, {2012, 687, 117, true}, {2000, 687, 133, true},
        {2046, 687, 358, true},  {2047, 742, 358, true}, {2055, 18, 473, true},  {2004, 687, 405, true},
        {2040, 687, 405, false}, {2041, 687, 421, false}, {2051, 18, 436, true}, {2042, 18, 452, true},
        {2053, 18, 496, true},   {2060, 18, 512, true},  {2050, 18, 350, true},  {2054, 18, 528, true},
        {2029, 18, 366, true},   {2052, 18, 281, true},  {2100, 687, 494, true},
    };
    ASSERT_EQ(m_frame->GetButtons().size(), std::size(buttons));
    // Compared index by index, so a button moved within the layout fails here even when its place
    // on the face is unchanged.
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const CSkinButton& button = *m_frame->GetButtons()[i];
        EXPECT_EQ(static_cast<UINT>(button.m_id), buttons[i].id);
        CRect r;
        button.GetWindowRect(&r);
        // The face's corner is added to the layout's position: button 2010 at (687, 85) stands at
        // (799, 169) on the screen.
        EXPECT_EQ(r.TopLeft(), CPoint(112 + buttons[i].x, 84 + buttons[i].y)) << buttons[i].id;
        EXPECT_EQ(button.IsWindowVisible() != FALSE, buttons[i].visible) << buttons[i].id;
        EXPECT_TRUE(button.m_glowEnabled);
    }
    EXPECT_EQ(m_frame->FindButton(2058), nullptr);    // the commented-out SERVER and NETWORK
    EXPECT_EQ(m_frame->FindButton(2014), nullptr);

    ASSERT_NE(m_frame->GetInfo(), nullptr);
    CRect info;
    m_frame->GetInfo()->GetWindowRect(&info);
    EXPECT_EQ(info, CRect(112 + 48, 84 + 244, 112 + 122, 84 + 264));
    ASSERT_NE(m_frame->GetBlink(), nullptr);
    // The blink view is made together with the window but stays hidden until SetBlink(TRUE).
    EXPECT_FALSE(m_frame->GetBlink()->IsWindowVisible());
    EXPECT_EQ(m_frame->GetActiveView(), m_frame->GetBoardView());
    EXPECT_EQ(m_frame->GetActiveDocument(), m_spy.get());
}

TEST_F(MainFrameTest, PaintsNearBlackAroundTheFaceAndTheFaceItself)
{
    // RDW_UPDATENOW paints before the call returns, so the pixels can be read without pumping the
    // queue.
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The three points lie left of the face (50 < 112), above and right of it (20 < 84, 1000 >
    // 912) and below it (740 > 684).
    EXPECT_EQ(ScreenPixel(50, 400), CMainFrame::BACKGROUND);
    EXPECT_EQ(ScreenPixel(1000, 20), CMainFrame::BACKGROUND);
    EXPECT_EQ(ScreenPixel(500, 740), CMainFrame::BACKGROUND);
    // A part of the face no control covers: its own picture's pixel.
    const CJpegImage& face = m_frame->GetFace();
    const int x = 400, y = 8;
    // Rows are a pitch apart, which may be more than width times three; each pixel is stored as
    // blue, green, red, so p[2] is the red part.
    const std::uint8_t* p = face.GetPixels() + y * face.GetPitch() + x * 3;
    EXPECT_EQ(ScreenPixel(112 + x, 84 + y), RGB(p[2], p[1], p[0]));
}

// Every button of the layout, clicked, reaches its handler: the window's
// own (which asks the game), the document's or the board view's.
TEST_F(MainFrameTest, EveryLayoutButtonReachesItsHandler)
{
    // With no scripted answers the new-game and exit dialogs return IDCANCEL, so the window
    // survives its own exit button and the remaining rows can run. The spy has no move to take
    // back, hence one failed OnTakeBack for 2046, while 2047 goes forward two half-moves. 2100
    // leaves no trace because the folder holds no "website.url".
    struct Case {
        UINT id;
        CallLog calls;
    } cases[] = {
        {2010, {"dialog new_game"}},
        {2008, {"IsNetworkGame", "OnLoadBoard"}},
        {2012, {"OnSaveBoard"}},
        {2000, {"InterruptSearch 2000", "dialog exit"}},
        {2046, {"IsNetworkGame", "OnTakeBack failed"}},
        {2047, {"IsNetworkGame", "OnForward", "OnForward"}},
        {2055, {"board 2055"}},
        {2004, {"IsNetworkGame", "OnHint"}},
        {2051, {"doc 2051"}},
        {2042, {"doc 2042"}},
        {2053, {"dialog soundfx MP3\\GUITAR\\"}},
        {2060, {"dialog visualfx"}},
        {2050, {"doc 2050"}},
        {2054, {"doc 2054"}},
        {2029, {"OnRotateBoard"}},
        {2052, {"doc 2052"}},
        {2100, {}},
    };
    Options options(GetAppRegistry());
    g_pOptions = &options;
    for (const Case& c : cases)
        EXPECT_EQ(Click(c.id), c.calls) << c.id;
    // The hint buttons, shown in SHOW_HINT's place while a hint is offered.
    m_frame->ShowButton(ID_SHOW_HINT, FALSE);
    // ID_ACCEPT_HINT shares its spot with ID_SHOW_HINT, which is why that one was hidden first;
    // otherwise two buttons would compete for the same click.
    for (UINT id : {ID_ACCEPT_HINT, ID_ANOTHER_HINT}) {
        m_frame->ShowButton(id, TRUE);
        EXPECT_EQ(Click(id), CallLog{"doc " + std::to_string(id)});
        m_frame->ShowButton(id, FALSE);
    }
    m_frame->ShowButton(ID_SHOW_HINT, TRUE);
    // The options are a local object, and TearDown destroys the window only after they are gone,
    // so the global pointer must not outlive this scope.
    g_pOptions = nullptr;
    EXPECT_TRUE(FrameAlive());
}

// The commands no control sends still have their handlers.
TEST_F(MainFrameTest, CommandsNoControlSendsHaveTheirHandlers)
{
    const std::string hint =
        "message \xf1\xec\xee\xf2\xf0\xe8\xf2\xe5 \xef\xee\xe4\xf0\xee\xe1\xed\xee\xf1\xf2\xe8 \xe2 help.html";
    // These rows run in an empty folder: without a video the help commands show a message, and
    // without a "server" file 2058 reports that. 40001 belongs to no handler and must leave no
    // trace.
    struct Case {
        UINT id;
        CallLog calls;
    } cases[] = {
        {2031, {"dialog Help"}},
        {2006, {"dialog history"}},
        {2044, {hint}},
        {2056, {hint}},
        {2057, {hint}},
        {2080, {"IsNetworkGame", "OnLoadBoardFile"}},
        {2058, {"message Can't find server"}},
        {2014, {"dialog netoptions"}},
        {40001, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Post(c.id), c.calls) << c.id;

    // The same command that showed the message above now finds its file. The scripted dialog just
    // notes the name, so a few bytes are enough content.
    std::ofstream("rules.avi") << "RIFF";
    EXPECT_EQ(Post(2056), CallLog{"dialog video rules.avi"});
    EXPECT_TRUE(FrameAlive());
}

TEST_F(MainFrameTest, TheAcceleratorsReachTheDocument)
{
    // The "doc" entries come from the spy's own command table, so a row passes when the key was
    // translated to a command and that command was routed on to the document. Ctrl+X stands for a
    // key without an accelerator.
    struct Case {
        UINT key;
        CallLog calls;
    } cases[] = {
        {'H', {"doc 1032"}},
        {'M', {"doc 1050"}},
        {'R', {"doc 1051"}},
        {'S', {"doc 1052"}},
        {'X', {}},
    };
    for (const Case& c : cases) {
        m_log.clear();
        plat::InjectKeyPress(c.key, plat::ModControl);
        PumpPending();
        EXPECT_EQ(m_log, c.calls) << static_cast<char>(c.key);
    }
    // Enter's command has no handler; H alone is no accelerator.
    m_log.clear();
    plat::InjectKeyPress(VK_RETURN);
    plat::InjectKeyPress('H');
    PumpPending();
    EXPECT_TRUE(m_log.empty());
}

// The window takes back one half-move and then a second if there is one. When only one could go,
// the engine game calls OnGo, while with two players the human is set to move again. In the {TRUE,
// FALSE} rows no failed OnTakeBack is logged: the second step is asked for through CanTakeBack,
// which the spy answers without logging.
TEST_F(MainFrameTest, UndoTakesBackTwoHalfMovesAndLetsOnlyTheEngineMoveAgain)
{
    struct Case {
        const char* what;
        int mode;
        std::deque<BOOL> takeBacks;
        CallLog calls;
    } cases[] = {
        {"the engine moved first", GAME_MODE_ENGINE, {TRUE, FALSE}, {"IsNetworkGame", "OnTakeBack", "OnGo"}},
        {"two players, one half-move", GAME_MODE_TWO_PLAYERS, {TRUE, FALSE},
         {"IsNetworkGame", "OnTakeBack", "SetHumanToMove 1"}},
        {"a whole move", GAME_MODE_ENGINE, {TRUE, TRUE}, {"IsNetworkGame", "OnTakeBack", "OnTakeBack"}},
        {"at the start", GAME_MODE_ENGINE, {FALSE}, {"IsNetworkGame", "OnTakeBack failed"}},
    };
    for (const Case& c : cases) {
        m_spy->m_gameMode = c.mode;
        // Set anew for each row, since OnTakeBack uses up the answers and an unused FALSE stays in
        // the queue.
        m_spy->m_takeBacks = c.takeBacks;
        EXPECT_EQ(Post(ID_UNDO_MOVE), c.calls) << c.what;
    }
}

TEST_F(MainFrameTest, ANetworkGameBlocksTheBoardCommandsButNotSaving)
{
    m_spy->m_network = TRUE;
    // The single entry means the command asked and stopped there. Saving below does not even ask.
    const CallLog blocked{"IsNetworkGame"};
    for (UINT id : {ID_LOAD_GAME_BUTTON, ID_UNDO_MOVE, ID_REDO_MOVE, ID_SHOW_HINT, ID_PROBLEMS})
        EXPECT_EQ(Post(id), blocked) << id;
    EXPECT_EQ(Post(ID_SAVE_GAME_BUTTON), CallLog{"OnSaveBoard"});
    EXPECT_TRUE(m_frame->IsNetworkGameBlocked());
}

TEST_F(MainFrameTest, TheNewGameChoice)
{
    // The mode is set before OnNew, and for 2000 OnComputerPlaysSide comes last, after the views
    // were updated, because there the engine has the first move. 2003 hands over to OnNetwork
    // without OnNew. Cancel, 0 and -1 match no choice and change nothing.
    struct Case {
        int result;
        CallLog calls;
    } cases[] = {
        {2000,
         {"dialog new_game", "SetHumanToMove 1", "SetGameMode 0", "SetBoardTurned 1", "OnNew", "UpdateViews",
          "OnComputerPlaysSide"}},
        {2001, {"dialog new_game", "SetGameMode 0", "SetBoardTurned 0", "OnNew", "UpdateViews"}},
        {2004, {"dialog new_game", "SetGameMode 1", "OnNew", "UpdateViews"}},
        {2003, {"dialog new_game", "SetGameMode 2", "OnNetwork"}},
        {IDCANCEL, {"dialog new_game"}},
        {0, {"dialog new_game"}},
        {-1, {"dialog new_game"}},
    };
    for (const Case& c : cases) {
        // One answer for one dialog: RunModal removes it, so nothing is left over for the next
        // row.
        m_frame->m_answers = {c.result};
        EXPECT_EQ(Post(ID_NEW_GAME), c.calls) << c.result;
    }
}

TEST_F(MainFrameTest, OnlyOkExitEndsTheProgram)
{
    for (int result : {IDCANCEL, 0, -1}) {
        m_frame->m_answers = {result};
        EXPECT_EQ(Post(ID_EXIT), (CallLog{"InterruptSearch 2000", "dialog exit"})) << result;
        EXPECT_TRUE(FrameAlive()) << result;
    }
    // Closing the window asks the same.
    m_log.clear();
    // The scripted answers are used up by now, so this dialog returns IDCANCEL and the window
    // stays.
    m_frame->PostMessage(WM_CLOSE);
    PumpPending();
    EXPECT_EQ(m_log, (CallLog{"InterruptSearch 2000", "dialog exit"}));
    EXPECT_TRUE(FrameAlive());

    m_frame->m_answers = {IDOK};
    Post(ID_EXIT);
    // The frame may already be deleted here. FrameAlive looks up the saved window handle and
    // compares pointers, without touching the object behind m_frame.
    EXPECT_FALSE(FrameAlive());
}

TEST_F(MainFrameTest, ExitDuringASearchOnlyStopsIt)
{
    // InterruptSearch now returns TRUE, and the command ends there: no dialog is logged and the
    // window stays open. A second exit, with no search running, would ask as usual.
    m_spy->m_searching = TRUE;
    EXPECT_EQ(Post(ID_EXIT), CallLog{"InterruptSearch 2000"});
    EXPECT_TRUE(FrameAlive());
}

TEST_F(MainFrameTest, AnEndRequestEndsWithoutAsking)
{
    // The missing dialog entry is the point: had the question been asked, the empty answer queue
    // would have returned IDCANCEL and kept the window alive. The search is still interrupted
    // first.
    m_frame->RequestEnd();
    EXPECT_EQ(Post(ID_EXIT), CallLog{"InterruptSearch 2000"});
    EXPECT_FALSE(FrameAlive());
}

TEST_F(MainFrameTest, TheSoundEffectsAreTakenOverOnlyWhenAccepted)
{
    Options options(GetAppRegistry());
    g_pOptions = &options;
    options.m_flags[PREF_BEEP_AFTER_MOVE] = 1;
    options.m_flags[PREF_MP3_MUSIC] = 1;
    options.m_flags[PREF_SPEECH] = 0;
    options.m_folder = "MP3\\GUITAR\\";

    // The answer differs from the current options in its flags and its folder, so taking it over
    // by mistake would show in the checks below.
    for (int result : {IDCANCEL, 0, -1}) {
        m_frame->Dialogs().m_soundFx = SoundFxAnswer{result, 0, 1, 0, "elsewhere\\"};
        Post(ID_SOUND_FX);
        EXPECT_EQ(options.m_flags[PREF_BEEP_AFTER_MOVE], 1) << result;
        EXPECT_EQ(options.m_folder, "MP3\\GUITAR\\") << result;
    }
    // A box the layout lacks (-1) keeps its flag.
    m_frame->Dialogs().m_soundFx = SoundFxAnswer{IDOK, 0, -1, 0, "elsewhere\\"};
    Post(ID_SOUND_FX);
    EXPECT_EQ(options.m_flags[PREF_BEEP_AFTER_MOVE], 0);
    // The answer for this flag was -1; stored as it came, it would read -1 here instead of the old
    // 0.
    EXPECT_EQ(options.m_flags[PREF_SPEECH], 0);
    EXPECT_EQ(options.m_flags[PREF_MP3_MUSIC], 0);
    EXPECT_EQ(options.m_folder, "elsewhere\\");
    g_pOptions = nullptr;
}

TEST_F(MainFrameTest, TheVisualEffectsReloadTheBoardAndTheSettingsTheyTouch)
{
    Options options(GetAppRegistry());
    g_pOptions = &options;
    GetAppRegistry().SetInt("visualfx/compmove", 0);
    GetAppRegistry().SetInt("visualfx/butfade", 0);
    m_frame->Dialogs().m_visualFx = IDCANCEL;
    // After Cancel the flag and the glow are expected at their stored values, just as after OK;
    // what OK adds is the reload of the board.
    EXPECT_EQ(Post(ID_VISUAL_FX), CallLog{"dialog visualfx"});
    EXPECT_EQ(options.m_flags[PREF_SHOW_COMP_MOVE], 0);
    for (const auto& button : m_frame->GetButtons())
        EXPECT_FALSE(button->m_glowEnabled);

    // The stored values change without the window being told, so the new flag and the new glow can
    // only have arrived through the command posted below.
    GetAppRegistry().SetInt("visualfx/compmove", 1);
    GetAppRegistry().SetInt("visualfx/butfade", 1);
    m_frame->Dialogs().m_visualFx = IDOK;
    EXPECT_EQ(Post(ID_VISUAL_FX), (CallLog{"dialog visualfx", "ReloadVisualFx"}));
    EXPECT_EQ(options.m_flags[PREF_SHOW_COMP_MOVE], 1);
    for (const auto& button : m_frame->GetButtons())
        EXPECT_TRUE(button->m_glowEnabled);
    g_pOptions = nullptr;
}

TEST_F(MainFrameTest, TheProblemsAreOfferedFromTheirFolderAndTheFolderComesBack)
{
    Post(ID_PROBLEMS);
    EXPECT_EQ(m_spy->m_folderDuringLoad, m_folder);   // no "problems": the working folder stays
    EXPECT_EQ(std::filesystem::current_path(), m_folder);

    // The spy notes the current folder during OnLoadBoardFile, which shows that the window steps
    // into "problems" for the call. It must step back afterwards, since it looks up its other
    // files relative to the working folder.
    std::filesystem::create_directory("problems");
    Post(ID_PROBLEMS);
    EXPECT_EQ(m_spy->m_folderDuringLoad, m_folder / "problems");
    EXPECT_EQ(std::filesystem::current_path(), m_folder);
}

TEST_F(MainFrameTest, TheServerBesideTheGameIsStarted)
{
    const std::filesystem::path started = m_folder / "started";
    std::ofstream("server") << "#!/bin/sh\ntouch '" << started.string() << "'\n";
    std::filesystem::permissions("server", std::filesystem::perms::owner_all);
    EXPECT_EQ(Post(ID_SERVER), CallLog{});
    // The server runs detached: wait for it (bounded by the test's own timeout).
    while (!std::filesystem::exists(started))
        usleep(10000);
}

TEST_F(MainFrameTest, TheDragStripMovesTheWindow)
{
    CRect before;
    m_frame->GetWindowRect(&before);
    plat::InjectMouseMove(20, 20);
    // The window's corner is at (0, 0), so the grab is at (20, 20) inside it. Moving the mouse to
    // (70, 50) shifts the window by the same (50, 30).
    plat::InjectMouseButton(1, true, 20, 20);
    plat::InjectMouseMove(70, 50);
    plat::InjectMouseButton(1, false, 70, 50);
    PumpPending();
    CRect after;
    m_frame->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), CPoint(before.left + 50, before.top + 30));
    EXPECT_EQ(after.Size(), before.Size());

    // Outside the strip the window stays where it is.
    plat::InjectMouseMove(after.left + 700, after.top + 20);
    // Measured from the window's corner this is (700, 20), the same height as the first grab, so
    // it is the horizontal position that lies outside the strip.
    plat::InjectMouseButton(1, true, after.left + 700, after.top + 20);
    plat::InjectMouseMove(after.left + 750, after.top + 60);
    plat::InjectMouseButton(1, false, after.left + 750, after.top + 60);
    PumpPending();
    CRect still;
    m_frame->GetWindowRect(&still);
    EXPECT_EQ(still, after);
    m_frame->MoveWindow(before);
}

TEST_F(MainFrameTest, TheServicesReachTheirViewsAndButtons)
{
    m_frame->SetInfoText("12 e2-e4");
    EXPECT_EQ(m_frame->GetInfo()->GetText(), "12 e2-e4");
    m_frame->SetBlink(TRUE);
    EXPECT_TRUE(m_frame->GetBlink()->IsWindowVisible());
    m_frame->SetBlink(FALSE);
    EXPECT_FALSE(m_frame->GetBlink()->IsWindowVisible());
    m_frame->ShowButton(ID_SHOW_HINT, FALSE);
    m_frame->ShowButton(ID_ACCEPT_HINT, TRUE);
    EXPECT_FALSE(m_frame->FindButton(ID_SHOW_HINT)->IsWindowVisible());
    EXPECT_TRUE(m_frame->FindButton(ID_ACCEPT_HINT)->IsWindowVisible());
    m_frame->ShowButton(9999, TRUE);    // no such button: nothing
    // The test's folder holds no such file, so there is no address to open.
    EXPECT_FALSE(m_frame->OpenUrlFile("website.url"));
}

// --------------------------------------------------------------------------
// The real dialogs of the main window.

class RealDialogTest : public FrameFixture<RealDialogFrame> {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        Open();
    }
    // Runs EXIT with script run inside the confirmation once it is open.
    void ExitWith(std::function<void(CSkinDialog&)> script)
    {
        // Posted before the command is sent, because SendMessage does not return while the modal
        // dialog is open. The dialog's own message loop runs this function, and by then the dialog
        // is the active window. The script is captured by value.
        plat::UiPoster()([script] {
            auto* dialog = dynamic_cast<CSkinDialog*>(CWnd::GetActiveWindow());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetLayoutName(), "exit");
            script(*dialog);
        });
        // Returns once the script has closed the dialog; the pump afterwards handles what the exit
        // left in the queue.
        m_frame->SendMessage(WM_COMMAND, ID_EXIT, 0);
        PumpPending();
    }
    // Static, so that lambdas without a captured fixture can call it. The click is handled by the
    // dialog's loop after the calling script has returned.
    static void ClickButton(CSkinDialog& dialog, const char* name)
    {
        CSkinButton* button = dialog.FindButton(name, 0);
        ASSERT_NE(button, nullptr) << name;
        CRect r;
        button->GetWindowRect(&r);
        plat::InjectClick(r.CenterPoint().x, r.CenterPoint().y);
    }
};

TEST_F(RealDialogTest, EscapeAndCancelExitKeepTheProgramRunning)
{
    ExitWith([](CSkinDialog&) { plat::InjectKeyPress(VK_ESCAPE); });
    EXPECT_TRUE(FrameAlive());
    ExitWith([](CSkinDialog& dialog) { ClickButton(dialog, "CANCEL_EXIT"); });
    EXPECT_TRUE(FrameAlive());
    // Has to be the last of the three, since it destroys the window the others need.
    ExitWith([](CSkinDialog& dialog) { ClickButton(dialog, "OK_EXIT"); });
    EXPECT_FALSE(FrameAlive());
}

// The sound-effects dialog itself: its boxes and folder reach the options.
TEST_F(RealDialogTest, TheSoundEffectsDialogHandsOverItsBoxesAndFolder)
{
    // Replaces the scripted dialogs with the real ones, so Dialogs(), which refers to the replaced
    // object, must not be used in the rest of this test.
    m_frame->SetDialogs(std::make_unique<FrameDialogs>());
    Options options(GetAppRegistry());
    options.m_flags[PREF_BEEP_AFTER_MOVE] = 1;
    options.m_flags[PREF_MP3_MUSIC] = 0;
    options.m_flags[PREF_SPEECH] = 1;
    options.m_folder = "nowhere\\";
    g_pOptions = &options;
    plat::UiPoster()([] {
        auto* dialog = dynamic_cast<CSkinDialog*>(CWnd::GetActiveWindow());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetLayoutName(), "soundfx");
        // The box opens ticked because its flag was set to 1 above; the single click below clears
        // it.
        EXPECT_EQ(dialog->GetCheck(2007), 1);
        ClickButton(*dialog, "CHECK_BOX_1");
        // Posted as a second step, so that the click on the box is handled before the one on the
        // OK button closes the dialog.
        plat::UiPoster()([dialog] { ClickButton(*dialog, "PREF_OK"); });
    });
    m_frame->SendMessage(WM_COMMAND, ID_SOUND_FX, 0);
    PumpPending();
    g_pOptions = nullptr;
    EXPECT_EQ(options.m_flags[PREF_BEEP_AFTER_MOVE], 0);
    EXPECT_EQ(options.m_flags[PREF_MP3_MUSIC], 0);
    EXPECT_EQ(options.m_flags[PREF_SPEECH], 1);     // no such box in the shipped layout
    EXPECT_EQ(options.m_folder, "nowhere\\");
}

// --------------------------------------------------------------------------
// Layouts the window refuses.

class RefusedLayoutTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The handler keeps a pointer to this fixture, so TearDown has to remove it before the
        // fixture goes.
        SetSystemMessageHandler([this](const CString& text) { m_shown.push_back(text.Str()); });
        TestResources::AddOnce("refused layouts", [] {
            // Everything but a clock, so each layout below decides the count: L_TWICE has two,
            // L_FIVE none and L_SIX exactly one. L_NOFACE has all its views and fails on the face
            // picture alone.
            const std::string views =
                "display 148 35 1 board\r\nlog 680 192 790 346 digits\r\nfigs 52 570 394 588 400 570 774 588\r\n"
                "blink anim\r\ninfo 48 244 122 264 digits\r\n";
            TestResources::AddText("L_TWICE", "face FACE2D\r\n" + views + "clock 1 2 3 4 5 6 7 8 digits\r\n"
                                                  "clock 1 2 3 4 5 6 7 8 digits\r\n");
            TestResources::AddText("L_FIVE", "face FACE2D\r\n" + views);
            TestResources::AddText("L_NOFACE", "face NO_SUCH_FACE\r\n" + views + "clock 1 2 3 4 5 6 7 8 digits\r\n");
            TestResources::AddText("L_SIX", "face FACE2D\r\n" + views + "clock 1 2 3 4 5 6 7 8 digits\r\n");
        });
    }
    void TearDown() override
    {
        SetSystemMessageHandler(nullptr);
        UiTest::TearDown();
    }
    // Whether a frame of the layout opens; a frame that opens is closed again.
    bool Opens(const char* layout, FrameElement failing = FrameElement::Face)
    {
        // The frame is not deleted here: OpenTestFrame does that when no window was made, and
        // otherwise the frame goes with its window.
        auto* frame = new TestFrame(m_log, layout);
        // A face is not one of the document views, so the default value makes none of them fail.
        frame->m_failing = failing;
        TestFrame* opened = OpenTestFrame(frame, m_spy);
        if (opened)
            opened->DestroyWindow();
        // Handles what the closed or refused frame left in the queue before the next one opens.
        DrainQueue();
        return opened != nullptr;
    }

    CallLog m_log;
    // Declared after m_log on purpose: members are built in this order, and the spy keeps a
    // reference to the log.
    SpyGame m_spy{m_log};
    std::vector<std::string> m_shown;
};

TEST_F(RefusedLayoutTest, EachViewOnceOrTheWindowDoesNotOpen)
{
    EXPECT_TRUE(Opens("L_SIX"));
    EXPECT_FALSE(Opens("L_TWICE"));
    EXPECT_FALSE(Opens("L_FIVE"));
    // The layout itself is valid here; the window refuses because one of its views could not be
    // made.
    EXPECT_FALSE(Opens("L_SIX", FrameElement::Clock));
    EXPECT_TRUE(m_shown.empty());
    // Neither a refused frame nor a closed one may stay behind as the game's frame.
    EXPECT_EQ(GetGameFrame(), nullptr);
}

TEST_F(RefusedLayoutTest, AMissingLayoutOrFaceIsShownAndRefused)
{
    EXPECT_FALSE(Opens("NO_BUTTONS"));
    EXPECT_FALSE(Opens("L_NOFACE"));
    // Just one message for two refusals: the missing layout is reported by name, the missing face
    // closes the window without a text. The wording is compared letter by letter.
    EXPECT_EQ(m_shown, (std::vector<std::string>{"Cant find resourse NO_BUTTONS,type TXT"}));
}

} // namespace

#include "platform/gfx/JpegEncoder.h"

namespace {

// The splash picture stands centred on the face; the window handles no
// message while it is shown, and it is gone afterwards.
TEST_F(MainFrameTest, TheSplashPictureIsShownCentredOnTheFace)
{
    // No such file yet, so nothing is shown and the call returns FALSE.
    EXPECT_FALSE(m_frame->ShowSplash("splash2.jpg"));
    std::vector<std::uint8_t> pixels(200 * 100 * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = 10;         // blue, green, red
        pixels[i + 1] = 10;
        pixels[i + 2] = 250;
    }
    std::vector<std::uint8_t> jpeg;
    // 600 is the length of a row, 200 pixels of three bytes. JPEG is lossy even at quality 95,
    // which is why the screen is compared with Near and not for equality.
    ASSERT_TRUE(plat::EncodeJpeg(pixels.data(), 200, 100, 600, 3, 95, jpeg));
    std::ofstream("splash2.jpg", std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                         static_cast<std::streamsize>(jpeg.size()));
    std::ofstream("splash1.jpg") << "not a picture";

    EXPECT_TRUE(m_frame->ShowSplash("splash2.jpg"));
    // Left at (112 + 300, 84 + 250): its middle and its edges, and the face beside it.
    EXPECT_TRUE(Near(ScreenPixel(512, 384), RGB(250, 10, 10)));
    // The picture covers (412, 334) up to (612, 434), so these two points lie just inside opposite
    // corners and x = 410 is just outside. The pixels are read without pumping first, while the
    // screen still holds the picture.
    EXPECT_TRUE(Near(ScreenPixel(413, 335), RGB(250, 10, 10)));
    EXPECT_TRUE(Near(ScreenPixel(610, 433), RGB(250, 10, 10)));
    EXPECT_FALSE(Near(ScreenPixel(410, 384), RGB(250, 10, 10), 40));
    EXPECT_EQ(m_frame->GetDlgItem(IDC_SPLASH), nullptr);
    // The file exists but cannot be decoded, and that counts as not shown, like a missing one.
    EXPECT_FALSE(m_frame->ShowSplash("splash1.jpg"));
}

// QTR opens the web address of "website.url", and only that.
TEST_F(MainFrameTest, TheWebsiteShortcutOpensItsAddress)
{
    const std::filesystem::path bin = m_folder / "bin";
    const std::filesystem::path seen = m_folder / "seen";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen.string() << ".part'\nmv '"
                                    << seen.string() << ".part' '" << seen.string() << "'\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    std::ofstream("website.url") << "[InternetShortcut]\r\nURL=https://example.org/chess\r\n";
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
    Click(ID_WEBSITE);
    // The environment belongs to the whole process, so PATH is put back at once. The started
    // script already has its own copy.
    setenv("PATH", oldPath.c_str(), 1);
    while (!std::filesystem::exists(seen))
        usleep(10000);
    std::ifstream in(seen);
    std::string url;
    std::getline(in, url);
    // The script adds no line end of its own, so this also shows that the "\r\n" of the shortcut
    // file is not passed on as part of the address.
    EXPECT_EQ(url, "https://example.org/chess");
}

} // namespace
