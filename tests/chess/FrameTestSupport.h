#pragma once

#include "game/FrameDialogs.h"
#include "game/FrameGame.h"
#include "game/GameCommands.h"
#include "game/MainFrame.h"
#include "platform/app/CreateContext.h"
#include "platform/app/Document.h"
#include "platform/app/View.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinDialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the main window did, in order: the game's calls ("OnLoadBoard"), the
// document's and the board view's commands ("doc 2040", "board 2055"), the
// dialogs it ran ("dialog exit") and the messages it showed ("message ...").
using CallLog = std::vector<std::string>;

// The document of the tests: a spy that records what the main window asks
// of the game, with the document's own command table (the commands the
// buttons and accelerators route to the document).
class SpyGame : public CDocument, public FrameGame {
public:
    explicit SpyGame(CallLog& log) : m_log(log)
    {
        m_bAutoDelete = FALSE;
        for (UINT id : DOCUMENT_COMMANDS)
            OnCommandId(id, [this, id] { m_log.push_back("doc " + std::to_string(id)); });
    }

    // ACCEPT, ANOTHER, SEARCH, 2D_3D_VIEW, PREFERENCES, PAUSE, SKINS and the
    // accelerators' commands.
    static constexpr UINT DOCUMENT_COMMANDS[] = {ID_ACCEPT_HINT, ID_ANOTHER_HINT, ID_SEARCH_LIMITS, ID_2D_3D_VIEW,
                                                 ID_PREFERENCES, ID_PAUSE,        ID_SKINS,         ID_HINT,
                                                 ID_SEND_MESSAGE, ID_GIVE_UP,     ID_REMIND};

    BOOL IsNetworkGame() override
    {
        Log("IsNetworkGame");
        return m_network;
    }
    BOOL InterruptSearch(UINT command) override
    {
        Log("InterruptSearch " + std::to_string(command));
        return m_searching;
    }
    int GetGameMode() override { return m_gameMode; }
    void SetGameMode(int mode) override
    {
        m_gameMode = mode;
        Log("SetGameMode " + std::to_string(mode));
    }
    void SetHumanToMove(BOOL humanToMove) override { Log("SetHumanToMove " + std::to_string(humanToMove)); }
    void SetBoardTurned(BOOL turned) override { Log("SetBoardTurned " + std::to_string(turned)); }
    void OnNew() override { Log("OnNew"); }
    void UpdateViews() override { Log("UpdateViews"); }
    void OnComputerPlaysSide() override { Log("OnComputerPlaysSide"); }
    void OnNetwork() override { Log("OnNetwork"); }
    void OnLoadBoard() override { Log("OnLoadBoard"); }
    void OnSaveBoard() override { Log("OnSaveBoard"); }
    void OnLoadBoardFile() override
    {
        Log("OnLoadBoardFile");
        m_folderDuringLoad = std::filesystem::current_path();
    }
    BOOL OnTakeBack() override
    {
        const BOOL taken = m_takeBacks.empty() ? FALSE : m_takeBacks.front();
        if (!m_takeBacks.empty())
            m_takeBacks.pop_front();
        Log(taken ? "OnTakeBack" : "OnTakeBack failed");
        return taken;
    }
    BOOL CanTakeBack() override { return !m_takeBacks.empty() && m_takeBacks.front(); }
    void OnForward() override { Log("OnForward"); }
    void OnGo() override { Log("OnGo"); }
    void OnHint() override { Log("OnHint"); }
    void OnRotateBoard() override { Log("OnRotateBoard"); }
    void OnPreferences() override { Log("OnPreferences"); }
    void ReloadVisualFx() override { Log("ReloadVisualFx"); }

    BOOL m_network = FALSE;
    BOOL m_searching = FALSE;
    int m_gameMode = GAME_MODE_ENGINE;
    std::deque<BOOL> m_takeBacks;   // answers of OnTakeBack, FALSE when used up
    std::filesystem::path m_folderDuringLoad;

private:
    void Log(const std::string& call) { m_log.push_back(call); }
    CallLog& m_log;
};

// A view in place of the board view, the clocks, the move list or the
// captured pieces; the board's stand-in takes the highlight button.
class StandInView : public CView {
public:
    StandInView(CallLog& log, bool board)
    {
        if (board)
            OnCommandId(ID_HIGHLIGHT, [&log] { log.push_back("board " + std::to_string(ID_HIGHLIGHT)); });
    }
};

// Scripted answers of the main window's own dialogs.
class ScriptedDialogs : public FrameDialogs {
public:
    explicit ScriptedDialogs(CallLog& log) : m_log(log) {}

    SoundFxAnswer RunSoundFx(GameFrame&, const CString& folder, Options*) override
    {
        m_log.push_back("dialog soundfx " + folder.Str());
        return m_soundFx;
    }
    int RunVisualFx(GameFrame&) override
    {
        m_log.push_back("dialog visualfx");
        return m_visualFx;
    }
    int RunVideo(GameFrame&, const char* file) override
    {
        m_log.push_back(std::string("dialog video ") + file);
        return 1;
    }
    int RunHistory(GameFrame&) override
    {
        m_log.push_back("dialog history");
        return IDOK;
    }
    int RunNetOptions(GameFrame&) override
    {
        m_log.push_back("dialog netoptions");
        return IDOK;
    }

    SoundFxAnswer m_soundFx;
    int m_visualFx = IDCANCEL;

private:
    CallLog& m_log;
};

// The main window with stand-in views and dialogs answered by the test: each
// RunModal takes the next answer (IDCANCEL when none is left) and fading
// messages are only noted.
class TestFrame : public CMainFrame {
public:
    explicit TestFrame(CallLog& log, const char* layout = LAYOUT_NAME) : m_log(log)
    {
        m_layoutName = layout;
        auto dialogs = std::make_unique<ScriptedDialogs>(log);
        m_pScripted = dialogs.get();
        SetDialogs(std::move(dialogs));
    }

    int RunModal(CDialog& dialog) override
    {
        auto* skinned = dynamic_cast<CSkinDialog*>(&dialog);
        m_log.push_back("dialog " + (skinned ? skinned->GetLayoutName().Str() : std::string("?")));
        if (m_answers.empty())
            return IDCANCEL;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    void ShowMessage(const char* text) override { m_log.push_back(std::string("message ") + text); }

    CView* CreateDocumentView(const FrameLayoutEntry& entry, CCreateContext* context) override
    {
        if (entry.m_element == m_failing)
            return nullptr;
        const bool board = entry.m_element == FrameElement::Display;
        auto* view = new StandInView(m_log, board);
        const CPoint origin = GetFaceOrigin();
        const CRect rect(origin.x + 200, origin.y + 100, origin.x + 300, origin.y + 200);
        return view->CreateOrDelete("", WS_CHILD | WS_VISIBLE, rect, this, board ? IDC_BOARD_VIEW : IDC_CLOCK_VIEW,
                                    context)
                   ? view
                   : nullptr;
    }

    ScriptedDialogs& Dialogs() { return *m_pScripted; }

    std::deque<int> m_answers;
    FrameElement m_failing = FrameElement::Face;   // a document view kind that cannot be made

private:
    CallLog& m_log;
    ScriptedDialogs* m_pScripted = nullptr;
};

// The test frame with the real modal dialogs (noted all the same).
class RealDialogFrame : public TestFrame {
public:
    using TestFrame::TestFrame;
    int RunModal(CDialog& dialog) override
    {
        TestFrame::RunModal(dialog);
        return CMainFrame::RunModal(dialog);
    }
};

// Makes a frame of the test's document; null when it refused to open (the
// frame is gone then).
inline TestFrame* OpenTestFrame(TestFrame* frame, CDocument& document)
{
    CCreateContext context;
    context.m_pCurrentDoc = &document;
    context.m_pCurrentFrame = frame;
    bool windowMade = false;
    if (!frame->LoadFrame(141, WS_VISIBLE, nullptr, &context, CRect(), &windowMade)) {
        if (!windowMade)
            delete frame;
        return nullptr;
    }
    frame->InitialUpdateFrame(&document, TRUE);
    SetMainWindow(frame);
    return frame;
}

// Each test works in a folder of its own: the main window looks for its
// files ("website.url", "problems", "server", videos, help) there.
class WorkingFolderTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_start = std::filesystem::current_path();
        char pattern[] = "/tmp/chess-frame-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        std::filesystem::current_path(m_folder);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_start);
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
        UiTest::TearDown();
    }
    std::filesystem::path m_start;
    std::filesystem::path m_folder;
};

// A main window of the class Frame over the spy document, opened by Open().
template <class Frame>
class FrameFixture : public WorkingFolderTest {
protected:
    void TearDown() override
    {
        if (FrameAlive())
            m_frame->DestroyWindow();
        DrainQueue();
        m_spy.reset();
        WorkingFolderTest::TearDown();
    }
    void Open()
    {
        m_spy = std::make_unique<SpyGame>(m_log);
        m_frame = static_cast<Frame*>(OpenTestFrame(new Frame(m_log), *m_spy));
        ASSERT_NE(m_frame, nullptr);
        m_hFrame = m_frame->m_hWnd;
        m_frame->SetActiveWindow();
        m_frame->SetFocus();
        PumpPending();
        m_log.clear();
    }
    bool FrameAlive() const { return m_frame && CWnd::FromHandle(m_hFrame) == m_frame; }

    CallLog m_log;
    std::unique_ptr<SpyGame> m_spy;
    Frame* m_frame = nullptr;
    HWND m_hFrame = nullptr;
};
