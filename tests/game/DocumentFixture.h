#pragma once

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/Movegen.h"
#include "engine/PositionHistory.h"
#include "game/Chess.h"
#include "game/Clock.h"
#include "game/DocumentDialogs.h"
#include "game/GameCommands.h"
#include "game/GameFrame.h"
#include "game/LogView.h"
#include "game/Options.h"
#include "platform/app/Dialog.h"
#include "platform/gfx/CDC.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Wnd.h"
#include "tests/engine/TestBoards.h"
#include "toolkit/JpegImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A stand-in for the main window: a popup that routes commands to the
// document as the real one does, and records what the document asks of the
// main window. Dialogs are answered by `answer` (default: cancelled without
// opening).
class StandInFrame : public GameFrame {
public:
    class Window : public CWnd {
    public:
        explicit Window(StandInFrame& frame) : m_frame(frame) {}
        BOOL OnEraseBkgnd(CDC* dc) override
        {
            CRect client;
            GetClientRect(&client);
            if (!m_frame.m_face.DrawWhole(dc, SRCCOPY))
                dc->FillSolidRect(client, RGB(0, 0, 0));
            return TRUE;
        }
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            const UINT id = static_cast<UINT>(wParam & 0xFFFF);
            m_frame.commands.push_back(id);
            if (m_frame.beforeCommand)
                m_frame.beforeCommand(id);
            Chess* document = GetChessDocument();
            return document ? document->OnCommandMessage(wParam, lParam) : FALSE;
        }

    private:
        StandInFrame& m_frame;
    };

    StandInFrame() : m_window(*this) {}
    ~StandInFrame() override
    {
        if (m_window.IsWindow())
            m_window.DestroyWindow();
    }
    BOOL Create(DWORD extraStyle = 0)
    {
        return m_window.Create("stand-in frame", WS_POPUP | extraStyle, CRect(0, 0, 800, 600), nullptr, 0);
    }
    // The face picture behind the views, a JPEG resource.
    BOOL LoadFace(const char* name) { return m_face.LoadFromResource(name); }

    void ShowMessage(const char* text) override
    {
        messages.emplace_back(text);
        if (onMessage)
            onMessage(text);
    }
    BOOL IsNetworkGameBlocked() override
    {
        Chess* document = GetChessDocument();
        return document && document->IsNetworkGame();
    }
    void ShowTurnIndicator(Color colour, int kind) override { indicators.emplace_back(colour, kind); }
    void HideTurnIndicator() override {}
    void SetBlink(BOOL on) override { blinks.push_back(on); }
    void SetInfoText(const char* text) override { infoText = text; }
    void ShowButton(UINT id, BOOL show) override
    {
        buttons[id] = show;
        buttonCalls.emplace_back(id, show);
    }
    int RunModal(CDialog& dialog) override
    {
        ++dialogsRun;
        return answer ? answer(dialog) : IDCANCEL;
    }
    CWnd* GetWindow() override { return &m_window; }
    const CJpegImage& GetFace() const override { return m_face; }
    CRect GetFaceRect() const override { return CRect(0, 0, 800, 600); }

    int Count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& m : messages)
            n += m == text;
        return n;
    }
    int CommandCount(UINT id) const
    {
        int n = 0;
        for (UINT c : commands)
            n += c == id;
        return n;
    }

    std::vector<std::string> messages;
    std::vector<std::pair<Color, int>> indicators;
    std::vector<BOOL> blinks;
    std::string infoText;
    std::map<UINT, BOOL> buttons;             // the last state of each
    std::vector<std::pair<UINT, BOOL>> buttonCalls;
    std::vector<UINT> commands;               // every WM_COMMAND the window took
    int dialogsRun = 0;
    std::function<int(CDialog&)> answer;
    std::function<void(UINT)> beforeCommand;  // runs before the command is routed
    std::function<void(const char*)> onMessage;

private:
    Window m_window;
    CJpegImage m_face;
};

// Board text without its line end, boards from text, squares by name.
inline Board BoardFromText(const char* text) { return testboards::FromText(text); }
inline std::string BoardText(const Board& board) { return testboards::ToText(board); }
using testboards::Sq;

// A document with the stand-in frame, a clock and a move list (neither with
// a window), the clock on a seconds source the test moves, and preferences
// that keep the engine quick and quiet: no book, no thinking when idle, no
// random moves, no pause to show the engine's move, no sounds; two plies.
class DocumentTest : public ::testing::Test {
public:
    // Handles what is pending until nothing is left (no waiting).
    static void Pump()
    {
        for (int i = 0; i < 100000 && plat::PumpMessage(); ++i) {
        }
    }
    // Takes what is pending, left by an earlier test.
    static void Drain()
    {
        MSG m;
        for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
            if (m.message != WM_QUIT)
                DispatchMessage(&m);
    }

protected:
    void SetUp() override
    {
        Drain();
        ASSERT_TRUE(m_frame.Create());
        SetGameFrame(&m_frame);
        Clock::SetSecondsSource([this] { return m_now; });
        m_doc = std::make_unique<Chess>();
        // As the main window's layout loader does, once the document exists.
        g_pClock = &m_clock;
        g_pLogView = &m_log;
        m_doc->m_bAutoDelete = FALSE;
        m_doc->AddView(&m_clock);
        m_doc->AddView(&m_log);
        for (int& flag : m_doc->m_pOptions->m_flags)
            flag = 0;
        SetPrimary(TimeControl(TimeControlType::Ply, 2, 0));
        m_doc->ResetGame();
    }

    void TearDown() override
    {
        if (m_doc) {
            m_doc->m_pOptions->m_flags[PREF_THINK_WHEN_IDLE] = 0;
            Pump();
            m_doc->m_pConnection = nullptr;
            m_doc.reset();
        }
        SetDocumentDialogs({});
        SetGameFrame(nullptr);
        g_pClock = nullptr;
        g_pLogView = nullptr;
        Clock::SetSecondsSource(nullptr);
        Drain();
    }

    void SetPrimary(const TimeControl& primary, const TimeControl& secondary = TimeControl(TimeControlType::None, 0, 0))
    {
        m_doc->m_pOptions->m_primary = primary;
        m_doc->m_pOptions->m_secondary = secondary;
        m_doc->InitTimeControls();
    }
    void SetFlag(PreferenceFlag flag, int on) { m_doc->m_pOptions->m_flags[flag] = on; }

    // The board in place, then a fresh game on it, as the loaders do.
    void SetPosition(const char* text)
    {
        m_doc->m_board = BoardFromText(text);
        m_doc->ResetGame();
    }

    // The board view's part of a drop: the queued move, then ID_USER_MOVE.
    void Drop(const char* from, const char* to)
    {
        m_doc->m_queuedMove = MoveWithUndo(m_doc->m_board, Sq(from), Sq(to), Invalid);
        Post(ID_USER_MOVE);
    }
    void Post(UINT id) { m_frame.GetWindow()->PostMessage(WM_COMMAND, id, 0); }
    void Send(UINT id) { m_frame.GetWindow()->SendMessage(WM_COMMAND, id, 0); }


    int Played() const { return m_log.GetCount(); }
    const PositionHistory& History() const { return *m_doc->m_pHistory; }

    StandInFrame m_frame;
    Clock m_clock;
    CLogView m_log;
    std::unique_ptr<Chess> m_doc;
    int m_now = 1000;
};

// Replays moves from a start position on a board of its own, checking each
// against the generator and, after making it, against an attack table built
// from scratch; the board it ends with is the game's position rebuilt
// without the document.
class Rebuild {
public:
    explicit Rebuild(const Board& start) : m_board(start) {}

    // False, with a reason, when the move is not legal here.
    bool Play(const Move& move, std::string& why)
    {
        Move moves[MAX_MOVES];
        MoveGenerator generator(m_board, 0, Move());
        const int n = generator.GenerateMoves(moves, 0, 0);
        bool listed = false;
        for (int i = 0; i < n; ++i)
            listed = listed || moves[i] == static_cast<const Move&>(move);
        if (!listed) {
            why = std::string("not generated: ") + move.Image();
            return false;
        }
        const Color mover = m_board.SideToMove();
        Board after = m_board;
        after.MakeMove(DetailedMove(m_board, move));
        Board scratch = after;
        scratch.RebuildDerived();
        if (scratch.AttackerCount(scratch.KingSquare(mover), OppositeColor(mover)) != 0) {
            why = std::string("leaves the king attacked: ") + move.Image();
            return false;
        }
        if (scratch.HashCode() != after.HashCode()) {
            why = std::string("hash drifts after ") + move.Image();
            return false;
        }
        m_board = after;
        return true;
    }
    const Board& GetBoard() const { return m_board; }

private:
    Board m_board;
};
