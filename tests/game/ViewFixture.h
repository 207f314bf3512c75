#pragma once

// The ground the game's views stand on in tests: the application object
// with its settings in a configuration folder of the test's own, a stand-in for the main
// window (a real top-level window showing the face "FACE2D" at the screen's
// top-left, so the face origin is (0, 0)), the document, and the board view
// made from the shipped layout line, with the default skin.

#include "game/Chess.h"
#include "game/ChessApp.h"
#include "game/Display.h"
#include "game/GameFrame.h"
#include "platform/app/CreateContext.h"
#include "platform/app/Dialog.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/PngWriter.h"
#include "platform/ui/Screen.h"
#include "tests/common/TestOutput.h"
#include "tests/game/SkinFixture.h"
#include "tests/platform/store/TempConfigHome.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "toolkit/JpegImage.h"
#include "toolkit/SystemMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace viewtest {

// The shipped layout's lines.
constexpr const char* DISPLAY_LINE = "148 35 1 board";
constexpr const char* LOG_LINE = "680 192 790 346 digits";
constexpr const char* CLOCK_LINE = "46 114 114 131 46 154 114 171 digits";
constexpr const char* FIGS_LINE = "52 570 394 588 400 570 774 588";
constexpr const char* INFO_LINE = "48 244 122 264 digits";
constexpr int BOARD_X = 148;
constexpr int BOARD_Y = 35;

// The main window's stand-in. Messages are kept; a modal dialog runs for
// real, and the test's script, when set, acts on it once it is open.
class StandInFrame : public GameFrame, public TestWnd {
public:
    static constexpr UINT WM_RUN_SCRIPT = WM_USER + 400;

    StandInFrame()
    {
        m_face.LoadFromResource("FACE2D");
        On(WM_RUN_SCRIPT, [this](WPARAM, LPARAM, LRESULT*) {
            if (m_script && m_dialog)
                m_script(*m_dialog);
            return true;
        });
    }

    BOOL CreateFrame() { return CreatePopup(CRect(0, 0, m_face.GetWidth(), m_face.GetHeight())); }

    void ShowMessage(const char* text) override { m_messages.push_back(text); }
    BOOL IsNetworkGameBlocked() override { return FALSE; }
    void ShowTurnIndicator(Color, int) override {}
    void HideTurnIndicator() override {}
    void SetBlink(BOOL) override {}
    void SetInfoText(const char*) override {}
    void ShowButton(UINT, BOOL) override {}
    int RunModal(CDialog& dialog) override
    {
        m_dialog = &dialog;
        PostMessage(WM_RUN_SCRIPT);
        const int result = dialog.DoModal();
        m_dialog = nullptr;
        return result;
    }
    CWnd* GetWindow() override { return this; }
    const CJpegImage& GetFace() const override { return m_face; }
    CRect GetFaceRect() const override { return CRect(0, 0, m_face.GetWidth(), m_face.GetHeight()); }

    BOOL OnEraseBkgnd(CDC* dc) override
    {
        m_face.DrawWhole(dc, SRCCOPY);
        return TRUE;
    }

    std::vector<std::string> m_messages;
    std::function<void(CDialog&)> m_script;

private:
    CJpegImage m_face;
    CDialog* m_dialog = nullptr;
};

class GameViewTest : public TempConfigHome {
protected:
    void SetUp() override
    {
        DrainQueue();
        TempConfigHome::SetUp();
        SKIP_WITHOUT_DEFAULT_SKIN();
        m_app = std::make_unique<CChessApp>();
        m_app->m_registry.Open(CHESS_REGISTRY_KEY);

        SetSystemMessageHandler([this](const CString& text) { m_systemMessages.push_back(text.Str()); });
        CJpegImage::SetMissingResourceHandler([this](const CString& name) { m_missing.push_back(name.Str()); });
        Display::SetSkinFolder(SKIN_MODULE_DIR);
        CHighlightField::SetTimeSource([this] { return m_now; });

        plat::Screen::Get().Framebuffer().Fill(0);
        ASSERT_TRUE(m_frame.CreateFrame());
        SetGameFrame(&m_frame);
        m_document = std::make_unique<Chess>();
        m_document->m_bAutoDelete = FALSE;
        m_document->m_board.Reset();
        m_context.m_pCurrentDoc = m_document.get();
        PumpPending();
    }

    void TearDown() override
    {
        if (m_frame.m_hWnd)
            m_frame.DestroyWindow();
        SetGameFrame(nullptr);
        m_document.reset();
        m_app.reset();
        CHighlightField::SetTimeSource(nullptr);
        Display::SetSkinFolder(SKIN_FOLDER);
        CJpegImage::SetMissingResourceHandler(nullptr);
        SetSystemMessageHandler(nullptr);
        TempConfigHome::TearDown();
        ReleaseCapture();
        DrainQueue();
    }

    CRegistry& Settings() { return m_app->m_registry; }

    // The board view as the main window makes it, with the view mode and
    // turn the settings would give it.
    Display* MakeDisplay(bool view2d, bool turned)
    {
        Settings().SetInt("d2view", view2d ? 1 : 0);
        Settings().SetInt("turned", turned ? 1 : 0);
        auto* display = new Display;
        if (!display->CreateFromLayout(&m_frame, &m_context, DISPLAY_LINE, m_frame.GetFaceOrigin())) {
            ADD_FAILURE() << "no board view";
            if (!display->m_hWnd)
                delete display;
            return nullptr;
        }
        display->OnInitialUpdate();
        PumpPending();
        return display;
    }

    // Screen points of a window point of the view.
    static CPoint OnScreen(const CWnd& view, CPoint point)
    {
        view.ClientToScreen(&point);
        return point;
    }

    // The left button pressed, moved and released at window points of a
    // view; the release takes the input it makes and leaves what it posts
    // (a move for the document) in the queue, for TakeCommands.
    static void Press(const CWnd& view, CPoint at)
    {
        const CPoint s = OnScreen(view, at);
        plat::InjectMouseButton(1, true, s.x, s.y);
        PumpPending();
    }
    static void MoveTo(const CWnd& view, CPoint at)
    {
        const CPoint s = OnScreen(view, at);
        plat::InjectMouseMove(s.x, s.y);
        PumpPending();
    }
    static void Release(const CWnd& view, CPoint at)
    {
        const CPoint s = OnScreen(view, at);
        plat::InjectMouseButton(1, false, s.x, s.y);
        MSG msg;
        while (PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The commands posted to the view and not yet handled, taken.
    static std::vector<MSG> TakeCommands(const CWnd& view)
    {
        std::vector<MSG> commands;
        MSG msg;
        while (PeekMessage(&msg, view.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            commands.push_back(msg);
        return commands;
    }

    // The board drawn off screen, as OnDraw draws it.
    static plat::Surface RenderBoard(Display& display)
    {
        CRect client;
        display.GetClientRect(&client);
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&memory, client.Width(), client.Height());
        CBitmap* old = memory.SelectObject(&bitmap);
        display.Render(&memory, client);
        memory.SelectObject(old);
        return *bitmap.GetSurface();
    }

    // The window's area of the screen, as the user sees it.
    static plat::Surface ScreenPart(const CWnd& view)
    {
        CRect rect;
        view.GetWindowRect(&rect);
        plat::Surface part(rect.Width(), rect.Height());
        const plat::Surface& screen = plat::Screen::Get().Framebuffer();
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                part.SetPixel(x, y, screen.GetPixel(rect.left + x, rect.top + y));
        return part;
    }

    // Pixels of r where two drawings differ.
    static int CountChanged(const plat::Surface& a, const plat::Surface& b, const CRect& r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += (a.GetPixel(x, y) & 0xFFFFFF) != (b.GetPixel(x, y) & 0xFFFFFF);
        return n;
    }

    // The part of the picture resource name, drawn opaque as the views draw
    // the face.
    static plat::Surface DrawPicture(const char* name, const CRect& part)
    {
        CJpegImage picture;
        picture.LoadFromResource(name);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(part.Width(), part.Height());
        CBitmap* old = dc.SelectObject(&bitmap);
        picture.Draw(&dc, CRect(0, 0, part.Width(), part.Height()), part, SRCCOPY);
        dc.SelectObject(old);
        return *bitmap.GetSurface();
    }

    static void Save(const plat::Surface& surface, const char* name)
    {
        EXPECT_TRUE(plat::SavePng(surface, TestOutputPath(name))) << name;
    }

    std::unique_ptr<CChessApp> m_app;
    StandInFrame m_frame;
    std::unique_ptr<Chess> m_document;
    CCreateContext m_context;
    std::vector<std::string> m_systemMessages;
    std::vector<std::string> m_missing;
    DWORD m_now = 5000;
};

// Colour helpers on 0x00RRGGBB pixels.
inline int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 255); }
inline int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 255); }
inline int Blue(std::uint32_t p) { return static_cast<int>(p & 255); }
inline int Brightness(std::uint32_t p) { return (Red(p) + Green(p) + Blue(p)) / 3; }

} // namespace viewtest
