#pragma once

// The whole game in the running test or benchmark: the application's
// start-up in a folder of its own (the skin modules, the music and the help
// page of the build beside it, no splash pictures), then the real main
// window, document and views, driven by input injected at the screen.

#include "engine/Square.h"
#include "game/Chess.h"
#include "game/ChessApp.h"
#include "game/Display.h"
#include "game/MainFrame.h"
#include "platform/app/UiPoster.h"
#include "platform/gfx/PngWriter.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinDialog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

class GameHarness {
public:
    // The folder of the running program: the build's bin/.
    static std::filesystem::path BinFolder()
    {
        std::error_code error;
        return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    }

    // Starts the game with its settings in a fresh folder (XDG_CONFIG_HOME),
    // after prepare has stored what the run needs in it. False when the
    // start-up failed.
    bool Start(const std::function<void(CRegistry&)>& prepare = nullptr)
    {
        char pattern[] = "/tmp/chess-game-XXXXXX";
        if (!mkdtemp(pattern))
            return false;
        m_folder = pattern;
        std::filesystem::create_directories(m_folder / "work");
        std::filesystem::create_directories(m_folder / "config");
        setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
        for (const char* beside : {"skin", "MP3", "help"}) {
            std::error_code error;
            std::filesystem::create_directory_symlink(BinFolder() / beside, m_folder / "work" / beside, error);
        }
        m_start = std::filesystem::current_path();
        std::filesystem::current_path(m_folder / "work");
        if (prepare) {
            CRegistry registry;
            registry.Open(CHESS_REGISTRY_KEY);
            prepare(registry);
        }
        m_app = std::make_unique<CChessApp>();
        if (!m_app->InitInstance())
            return false;
        Pump();
        return Frame() != nullptr;
    }

    // Ends as OK_EXIT does, then the application's own end.
    int Stop()
    {
        if (CMainFrame* frame = Frame())
            frame->PostMessage(CMainFrame::WM_ENDPROGRAM);
        Pump();
        const int code = m_app ? m_app->ExitInstance() : 1;
        m_app.reset();
        std::error_code error;
        std::filesystem::current_path(m_start, error);
        std::filesystem::remove_all(m_folder, error);
        return code;
    }

    // Settings for a game that answers at once: a shallow search, no thinking
    // while the human thinks, no music (the dummy audio device would decode it
    // for nobody).
    static void StoreQuickGame(CRegistry& registry, int plies)
    {
        registry.SetString("Primary Time Control/Search Type", "Ply");
        registry.SetInt("Primary Time Control/ply", static_cast<DWORD>(plies));
        registry.SetInt("Preferences/Think When Idle", 0);
        registry.SetInt("Preferences/MP3 Music", 0);
    }

    CMainFrame* Frame() const { return m_app ? dynamic_cast<CMainFrame*>(m_app->m_pMainWnd) : nullptr; }
    Chess* Document() const { return GetChessDocument(); }
    Display* Board() const { return Frame() ? Frame()->GetDisplay() : nullptr; }
    const std::filesystem::path& SettingsFolder() const { return m_folder; }

    // Handles what is pending, without waiting.
    static void Pump()
    {
        for (int i = 0; i < 100000 && plat::PumpMessage(); ++i) {
        }
    }
    // Runs the loop until done() or for at most seconds; answers done().
    static bool PumpUntil(const std::function<bool()>& done, double seconds = 30)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    static void PumpFor(double seconds)
    {
        PumpUntil([] { return false; }, seconds);
    }

    void ClickButton(UINT id)
    {
        CSkinButton* button = Frame() ? Frame()->FindButton(id) : nullptr;
        if (!button)
            return;
        CRect r;
        button->GetWindowRect(&r);
        plat::InjectClick(r.CenterPoint().x, r.CenterPoint().y);
    }

    // The centre of a square on the screen.
    CPoint SquarePoint(const char* square) const
    {
        CPoint p;
        Board()->SquareToPoint(Square::Parse(square), p);
        Board()->ClientToScreen(&p);
        return p;
    }

    // Drags the piece from one square to the other, in small steps.
    void Drag(const char* from, const char* to)
    {
        const CPoint a = SquarePoint(from);
        const CPoint b = SquarePoint(to);
        plat::InjectMouseMove(a.x, a.y);
        plat::InjectMouseButton(1, true, a.x, a.y);
        Pump();
        for (int i = 1; i <= 8; ++i) {
            plat::InjectMouseMove(a.x + (b.x - a.x) * i / 8, a.y + (b.y - a.y) * i / 8);
            Pump();
        }
        plat::InjectMouseButton(1, false, b.x, b.y);
        Pump();
    }

    // The user's turn again after the engine's answer.
    bool WaitForHuman(double seconds = 60)
    {
        return PumpUntil([this] { return Document() && Document()->m_bHumanToMove && !Document()->m_bSearching; },
                         seconds);
    }

    // Runs script inside the next modal skinned dialog of that layout once it
    // is open (the poster checks again between messages until it is).
    static void WhenDialogOpens(const char* layout, std::function<void(CSkinDialog&)> script)
    {
        const std::string name = layout;
        WhenReady(
            [name] {
                auto* dialog = dynamic_cast<CSkinDialog*>(CWnd::GetActiveWindow());
                return dialog && dialog->GetLayoutName() == name.c_str() && dialog->IsWindowVisible();
            },
            [script] { script(*dynamic_cast<CSkinDialog*>(CWnd::GetActiveWindow())); });
    }
    // Runs then between messages once ready() holds, asking again after every
    // message until it does.
    static void WhenReady(std::function<bool()> ready, std::function<void()> then)
    {
        auto wait = std::make_shared<Wait>();
        wait->ready = std::move(ready);
        wait->then = std::move(then);
        Check(wait);
    }
    static void ClickDialogButton(CSkinDialog& dialog, const char* name)
    {
        CSkinButton* button = dialog.FindButton(name, 0);
        if (!button)
            return;
        CRect r;
        button->GetWindowRect(&r);
        plat::InjectClick(r.CenterPoint().x, r.CenterPoint().y);
    }

    // The screen as it stands, saved for people to look at.
    static bool Shot(const std::string& path) { return plat::SavePng(plat::Screen::Get().Framebuffer(), path); }

private:
    struct Wait {
        std::function<bool()> ready;
        std::function<void()> then;
    };
    static void Check(const std::shared_ptr<Wait>& wait)
    {
        plat::UiPoster()([wait] {
            if (wait->ready())
                wait->then();
            else
                Check(wait);
        });
    }

    std::unique_ptr<CChessApp> m_app;
    std::filesystem::path m_folder;
    std::filesystem::path m_start;
};
