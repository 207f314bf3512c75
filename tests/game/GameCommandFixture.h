#pragma once

#include "game/Chess.h"
#include "game/ChessApp.h"
#include "game/Clock.h"
#include "game/GameFrame.h"
#include "game/LogView.h"
#include "net/NetSocket.h"
#include "platform/app/Dialog.h"
#include "platform/app/MessageBox.h"
#include "tests/platform/store/TempConfigHome.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "toolkit/JpegImage.h"
#include "toolkit/SkinDialog.h"
#include "toolkit/SystemMessage.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Runs work inside whatever modal loop is running when its turn comes: each
// posted task is one message to a window of its own.
class TaskWindow : public TestWnd {
public:
    TaskWindow()
    {
        CreatePopup(CRect(0, 0, 1, 1));
        On(WM_USER, [this](WPARAM, LPARAM, LRESULT*) {
            if (!m_tasks.empty()) {
                auto task = std::move(m_tasks.front());
                m_tasks.pop_front();
                task();
            }
            return true;
        });
    }
    void Post(std::function<void()> task)
    {
        m_tasks.push_back(std::move(task));
        PostMessage(WM_USER);
    }

private:
    std::deque<std::function<void()>> m_tasks;
};

// The main window as the document sees it: messages are recorded, and each
// dialog is answered by the next script (or run as it is when none is left).
class ScriptedFrame : public GameFrame {
public:
    using Script = std::function<int(CDialog&)>;

    ScriptedFrame() { m_window.CreatePopup(CRect(0, 0, 1024, 768)); }
    ~ScriptedFrame() override { m_window.DestroyWindow(); }

    void ShowMessage(const char* text) override { m_messages.emplace_back(text ? text : ""); }
    BOOL IsNetworkGameBlocked() override { return FALSE; }
    void ShowTurnIndicator(Color colour, int kind) override { m_turns.emplace_back(colour, kind); }
    void HideTurnIndicator() override {}
    void SetBlink(BOOL) override {}
    void SetInfoText(const char*) override {}
    void ShowButton(UINT, BOOL) override {}
    int RunModal(CDialog& dialog) override
    {
        const auto* skin = dynamic_cast<CSkinDialog*>(&dialog);
        m_dialogs.push_back(skin ? skin->GetLayoutName().Str() : std::string("?"));
        if (m_scripts.empty())
            return dialog.DoModal();
        Script script = std::move(m_scripts.front());
        m_scripts.pop_front();
        return script(dialog);
    }
    CWnd* GetWindow() override { return &m_window; }
    const CJpegImage& GetFace() const override { return m_face; }
    CRect GetFaceRect() const override { return CRect(0, 0, 800, 600); }

    // The next dialog ends at once with result, without a window.
    void Answer(int result)
    {
        m_scripts.push_back([result](CDialog&) { return result; });
    }
    void Then(Script script) { m_scripts.push_back(std::move(script)); }

    std::vector<std::string> m_messages;
    std::vector<std::pair<Color, int>> m_turns;  // the turn indicator: colour, player kind
    std::vector<std::string> m_dialogs;  // layout names of the dialogs run, "?" for others
    std::deque<Script> m_scripts;
    TestWnd m_window;
    CJpegImage m_face;
};

// A document whose connection is a socket that never connects; its
// Disconnects are counted.
class TestChess : public Chess {
public:
    void Connect() { m_pConnection = new CNetSocket(nullptr); }
    void Disconnect() override
    {
        ++m_disconnects;
        Chess::Disconnect();
    }
    int m_disconnects = 0;
};

// A document with its move list and clock (neither with a window), a
// scripted main window and settings of its own. The test program carries the game's interface resources.
class GameCommandTest : public TempConfigHome {
protected:
    static constexpr const char* KEY = "Software\\Tolvane\\Chess 2.5";

    void SetUp() override
    {
        TempConfigHome::SetUp();
        DrainQueue();
        m_app = std::make_unique<CChessApp>();
        m_app->m_registry.Open(KEY);
        m_frame = std::make_unique<ScriptedFrame>();
        SetGameFrame(m_frame.get());
        CSkinDialog::SetMessageHandler([this](const char* text) { m_dialogMessages.emplace_back(text); });
        SetSystemMessageHandler([this](const CString& text) { m_systemMessages.push_back(text.Str()); });
        m_log = std::make_unique<CLogView>();
        g_pLogView = m_log.get();
        m_doc = std::make_unique<TestChess>();
        // As the main window's layout loader does, once the document exists.
        Clock::SetSecondsSource([] { return 1000; });
        g_pClock = &m_clock;
    }
    void TearDown() override
    {
        m_doc.reset();
        g_pClock = nullptr;
        Clock::SetSecondsSource(nullptr);
        m_log.reset();
        SetSystemMessageHandler(nullptr);
        CSkinDialog::SetMessageHandler(nullptr);
        SetGameFrame(nullptr);
        m_frame.reset();
        ReleaseCapture();
        DrainQueue();
        m_app.reset();
        TempConfigHome::TearDown();
    }
    CRegistry& Registry() { return m_app->m_registry; }
    std::vector<BYTE> Stored(const char* name)
    {
        std::vector<BYTE> value;
        Registry().GetBinary(name, &value);
        return value;
    }
    int PositionCentre()
    {
        int value = -1;
        Registry().GetInt("positioncentr", &value, -1);
        return value;
    }

    std::unique_ptr<CChessApp> m_app;
    std::unique_ptr<ScriptedFrame> m_frame;
    std::unique_ptr<CLogView> m_log;
    Clock m_clock;
    std::unique_ptr<TestChess> m_doc;
    TaskWindow m_tasks;
    std::vector<std::string> m_dialogMessages;  // the skinned dialogs' messages
    std::vector<std::string> m_systemMessages;  // missing resources
};

// Answers the next message box that opens with key, keeping its text and
// caption: a timer looks for it while the box's own loop runs.
class BoxAnswer : public TestWnd {
public:
    explicit BoxAnswer(UINT key) : m_key(key)
    {
        CreatePopup(CRect(0, 0, 1, 1));
        On(WM_TIMER, [this](WPARAM, LPARAM, LRESULT*) {
            CWnd* box = CWnd::GetActiveWindow();
            CWnd* text = box && box != this ? box->GetDlgItem(0xFFFF) : nullptr;
            if (text && m_text.empty()) {
                m_text = text->GetWindowText().Str();
                m_caption = box->GetWindowText().Str();
                KillTimer(1);
                plat::InjectKeyPress(m_key);
            }
            return true;
        });
        SetTimer(1, 5);
    }
    ~BoxAnswer() override { DestroyWindow(); }
    std::string m_text;
    std::string m_caption;

private:
    UINT m_key;
};
