/*
 * Runs the full-desktop main window, which paints the face picture in the middle, builds the
 * elements its layout names and turns button commands into calls on the game. The constructor
 * loads the face and binds the commands; LoadFrame then places the face and creates the window,
 * and OnCreateClient fills it. Handlers fetch the game through GetGame and do nothing when it
 * answers null. Views belong to their windows, so OnDestroy clears the frame's plain pointers to
 * them, whereas buttons and texts are owned by the frame. Leaving goes through OnExit, which posts
 * the message that destroys the window.
 */
#include "game/MainFrame.h"

#include "engine/Random.h"
#include "game/Chess.h"
#include "game/ChessApp.h"
#include "game/Clock.h"
#include "game/Display.h"
#include "game/FiguresView.h"
#include "game/GameCommands.h"
#include "game/GameTrace.h"
#include "game/LogView.h"
#include "game/Options.h"
#include "game/PlayerInfoView.h"
#include "platform/app/ShellOpen.h"
#include "platform/app/UiPoster.h"
#include "platform/gfx/CDC.h"
#include "platform/media/MusicPlayer.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "toolkit/BlinkView.h"
#include "toolkit/DigitsView.h"
#include "toolkit/FadeMessageDlg.h"
#include "toolkit/ImgView.h"
#include "toolkit/Layout.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinDialog.h"
#include "toolkit/SkinText.h"
#include "toolkit/SystemMessage.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The resource id of the main window's accelerators, icon and strings.
constexpr UINT IDR_MAINFRAME = 141;
// Enter's accelerator: a command no handler takes.
constexpr UINT ID_ENTER_KEY = 40001;

// Results of the new-game choice "new_game".
constexpr int NEW_GAME_BLACK = 2000;
constexpr int NEW_GAME_WHITE = 2001;
constexpr int NEW_GAME_NETWORK = 2003;
constexpr int NEW_GAME_TWO_PLAYERS = 2004;

constexpr int SPLASH_MS = 3000;

// "Look for the details in help.html", Windows-1251.
constexpr const char* HELP_HINT =
    "\xf1\xec\xee\xf2\xf0\xe8\xf2\xe5 \xef\xee\xe4\xf0\xee\xe1\xed\xee\xf1\xf2\xe8 \xe2 help.html";

// FVIRTKEY makes the entries match virtual key codes instead of characters, so the Ctrl
// combinations work whatever the state of Caps Lock.
void RegisterAccelerators()
{
    CFrameWnd::RegisterAcceleratorTable(IDR_MAINFRAME, CAcceleratorTable{
                                                           {FVIRTKEY, VK_RETURN, ID_ENTER_KEY},
                                                           {FVIRTKEY | FCONTROL, 'H', ID_HINT},
                                                           {FVIRTKEY | FCONTROL, 'M', ID_SEND_MESSAGE},
                                                           {FVIRTKEY | FCONTROL, 'R', ID_GIVE_UP},
                                                           {FVIRTKEY | FCONTROL, 'S', ID_REMIND},
                                                       });
}

// A view made with new by a creating operation that may fail: on failure
// without a window nothing deletes it but the caller; with one it goes with
// its window.
template <class View, class Create>
View* MakeView(Create create)
{
    auto* view = new View;
    if (create(*view))
        return view;
    if (view->m_hWnd)
        view->DestroyWindow();
    else
        delete view;
    return nullptr;
}

// Tells whether an element counts towards the views that OnCreateClient insists on.
bool IsView(FrameElement element)
{
    for (FrameElement view : FRAME_VIEWS)
        if (view == element)
            return true;
    return false;
}

bool FileExists(const char* file)
{
    // The error_code form answers false for a path that cannot be examined, where the plain form
    // would throw. A null name and a folder answer false too.
    std::error_code error;
    return file && fs::is_regular_file(file, error);
}

fs::path WorkingFolder()
{
    std::error_code error;
    fs::path folder = fs::current_path(error);
    // When the current folder cannot be read, "." stands in, so callers still get a path they can
    // append to.
    return error ? fs::path(".") : folder;
}

// A picture from a JPEG file of the working folder.
class CSplashView : public CImgView {
public:
    BOOL LoadFile(const char* file) { return m_image.Load(file, nullptr, FALSE); }
};

// A dialog result that accepts: neither cancelled (IDCANCEL), nor closed
// with Escape (0), nor never shown (-1).
bool Accepted(int result)
{
    return result != IDCANCEL && result != 0 && result != -1;
}

} // namespace

CMainFrame::CMainFrame() : m_dialogs(std::make_unique<FrameDialogs>())
{
    // Needed for the placement, before the window exists.
    m_face.LoadFromResource(FACE_NAME);
    SetGameFrame(this);
    // The handler captures nothing and looks the frame up for each message, so a message that
    // comes after the frame was unregistered is dropped instead of reaching a dead object.
    CSkinDialog::SetMessageHandler([](const char* text) {
        if (GameFrame* frame = GetGameFrame())
            frame->ShowMessage(text);
    });

    OnCommandId(ID_NEW_GAME, [this] { OnChooseGame(); });
    OnCommandId(ID_LOAD_GAME_BUTTON, [this] { OnLoadGame(); });
    OnCommandId(ID_SAVE_GAME_BUTTON, [this] { OnSaveGame(); });
    OnCommandId(ID_EXIT, [this] { OnExit(); });
    OnCommandId(ID_UNDO_MOVE, [this] { OnUndoMove(); });
    OnCommandId(ID_REDO_MOVE, [this] { OnRedoMove(); });
    OnCommandId(ID_SHOW_HINT, [this] { OnShowHint(); });
    OnCommandId(ID_SOUND_FX, [this] { OnSoundFx(); });
    OnCommandId(ID_VISUAL_FX, [this] { OnVisualFx(); });
    OnCommandId(ID_ROTATE_BOARD, [this] { OnRotateBoard(); });
    OnCommandId(ID_WEBSITE, [this] { OnWebsite(); });
    OnCommandId(ID_PREFERENCES, [this] { OnPreferences(); });
    OnCommandId(ID_HELP, [this] { OnHelp(); });
    OnCommandId(ID_HISTORY, [this] { OnHistory(); });
    OnCommandId(ID_CREDITS, [this] { OnCredits(); });
    OnCommandId(ID_RULES, [this] { OnRules(); });
    OnCommandId(ID_FACE_VIDEO, [this] { OnFaceVideo(); });
    OnCommandId(ID_PROBLEMS, [this] { OnProblems(); });
    OnCommandId(ID_SERVER, [this] { OnServer(); });
    OnCommandId(ID_NET_OPTIONS, [this] { OnNetwork(); });
}

CMainFrame::~CMainFrame()
{
    // This covers a frame whose window was never made and for which OnDestroy did not run. The
    // test leaves a different registered frame alone.
    if (GetGameFrame() == this)
        SetGameFrame(nullptr);
    // The buttons' and texts' windows went with this window.
    m_buttons.clear();
    m_texts.clear();
}

// ---------------------------------------------------------------------------
// Creation

BOOL CMainFrame::LoadFrame(UINT resourceId, DWORD /*style*/, CWnd* parent, CCreateContext* context,
                           const CRect& /*rect*/, bool* windowMade)
{
    // Cleared before the first return, so a missing face reports that no window was made.
    if (windowMade)
        *windowMade = false;
    if (m_face.IsEmpty()) {
        // The picture class has shown the missing name.
        std::fprintf(stderr, "chess: the face picture \"%s\" is missing\n", FACE_NAME);
        return FALSE;
    }
    RegisterAccelerators();
    const CSize desktop = plat::Screen::Get().Size();
    // The face is placed before the window is created because OnEraseBkgnd draws it at m_faceRect.
    // The window itself covers the whole desktop, whatever the face's size.
    m_faceRect = PlaceFace(desktop, m_face.GetSize());
    return CFrameWnd::LoadFrame(resourceId, WS_POPUP | WS_VISIBLE, parent, context,
                                CRect(0, 0, desktop.cx, desktop.cy), windowMade);
}

// An 800 by 600 face on a 1024 by 768 desktop lands at (112, 84) and ends at (912, 684). On a 640
// by 480 desktop it starts at (-80, -60).
CRect CMainFrame::PlaceFace(CSize desktop, CSize face)
{
    // Integer halves: on a desktop smaller than the face the offset is
    // negative and the face is cut at the screen's edges.
    const int left = (desktop.cx - face.cx) / 2;
    const int top = (desktop.cy - face.cy) / 2;
    return CRect(left, top, left + face.cx, top + face.cy);
}

int CMainFrame::OnCreate()
{
    SetWindowText("Tarsellon");
    return CFrameWnd::OnCreate();
}

// Builds the window's contents from the layout. It answers FALSE when the layout cannot be loaded,
// fails its view check, names a face that does not load or yields too few views.
BOOL CMainFrame::OnCreateClient(CCreateContext* context)
{
    FrameLayout layout;
    if (!layout.Load(m_layoutName)) {
        ShowSystemMessage(CLayout::MissingText(m_layoutName));
        return FALSE;
    }
    // Refused layout lines are only reported on stderr, and creation goes on without them.
    for (const CString& refused : layout.GetRefused())
        std::fprintf(stderr, "chess: layout %s: %s\n", m_layoutName.GetString(), refused.GetString());
    const CString views = layout.CheckViews();
    if (!views.IsEmpty()) {
        std::fprintf(stderr, "chess: layout %s refused: %s\n", m_layoutName.GetString(), views.GetString());
        return FALSE;
    }

    // Counts the elements made that FRAME_VIEWS lists. Of the elements outside that list only the
    // face is essential; a button or text that fails is left out and the window still opens.
    int count = 0;
    for (const FrameLayoutEntry& entry : layout.GetEntries()) {
        const BOOL made = CreateElement(entry, context);
        if (!made && entry.m_element == FrameElement::Face) {
            std::fprintf(stderr, "chess: the face picture \"%s\" is missing\n", entry.m_text.GetString());
            return FALSE;
        }
        if (made && IsView(entry.m_element))
            ++count;
    }
    if (count != static_cast<int>(std::size(FRAME_VIEWS))) {
        std::fprintf(stderr, "chess: layout %s: only %d of the %d views could be made\n", m_layoutName.GetString(),
                     count, static_cast<int>(std::size(FRAME_VIEWS)));
        return FALSE;
    }

    // The player panel is made here and not from a layout entry. It may end up null, which
    // ShowTurnIndicator and HideTurnIndicator allow for.
    m_pPlayerInfo = MakeView<CPlayerInfoView>(
        [this](CPlayerInfoView& view) { return view.CreateAt(FaceOrigin(), this, IDC_PLAYER_INFO); });
    InitMusic();
    // Shown only while a hint is offered.
    ShowButton(ID_ANOTHER_HINT, FALSE);
    ShowButton(ID_ACCEPT_HINT, FALSE);
    // Needs the finished button list, because it replaces the glow setting that CreateButton gave
    // each button.
    ApplyButtonFade();
    SetActiveView(m_pBoardView);
    return TRUE;
}

// Makes one layout element and answers whether that worked. What the switch does not handle goes
// to CreateDocumentView, whose null answer stands both for a view that failed and for an element
// it does not know.
BOOL CMainFrame::CreateElement(const FrameLayoutEntry& entry, CCreateContext* context)
{
    CPoint origin = FaceOrigin();
    switch (entry.m_element) {
    case FrameElement::Face:
        return m_face.LoadFromResource(entry.m_text);
    case FrameElement::Text:
        return CreateText(entry);
    case FrameElement::Button:
        return CreateButton(entry);
    case FrameElement::Blink: {
        CString name = entry.m_text;
        name.Trim();
        m_pBlink = MakeView<CBlinkView>([&](CBlinkView& view) { return view.Create(name, &origin, this); });
        return m_pBlink != nullptr;
    }
    case FrameElement::Info:
        m_pInfo = MakeView<CDigitsView>(
            [&](CDigitsView& view) { return view.Create(this, &m_face, entry.m_text, entry.m_rect, origin); });
        return m_pInfo != nullptr;
    default:
        break;
    }
    CView* view = CreateDocumentView(entry, context);
    if (view && entry.m_element == FrameElement::Display) {
        // The handle is remembered beside the pointer because GetBoardView needs both to tell
        // whether the view still exists.
        m_pBoardView = view;
        m_hBoardView = view->m_hWnd;
    }
    return view != nullptr;
}

// Each view is stored in the member or global variable through which other code reaches it. A
// failed creation stores null there, since MakeView has already disposed of the object.
CView* CMainFrame::CreateDocumentView(const FrameLayoutEntry& entry, CCreateContext* context)
{
    const CPoint origin = FaceOrigin();
    const char* line = entry.m_text;
    switch (entry.m_element) {
    case FrameElement::Display:
        m_pDisplay = MakeView<Display>(
            [&](Display& view) { return view.CreateFromLayout(this, context, line, origin); });
        return m_pDisplay;
    case FrameElement::Clock:
        g_pClock = MakeView<Clock>([&](Clock& view) { return view.CreateFromLayout(this, context, line, origin); });
        return g_pClock;
    case FrameElement::Log:
        g_pLogView =
            MakeView<CLogView>([&](CLogView& view) { return view.CreateFromLayout(this, context, line, origin); });
        return g_pLogView;
    case FrameElement::Figures:
        m_pFigures =
            MakeView<CFiguresView>([&](CFiguresView& view) { return view.CreateFromLine(this, context, line); });
        return m_pFigures;
    default:
        return nullptr;
    }
}

BOOL CMainFrame::CreateButton(const FrameLayoutEntry& entry)
{
    auto button = std::make_unique<CSkinButton>();
    CPoint origin = FaceOrigin();
    // On failure the unique_ptr frees the button on return, so m_buttons holds created buttons
    // only.
    if (!button->CreateJpegButton(entry.m_text, this, &origin))
        return FALSE;
    button->m_glowEnabled = TRUE;
    m_buttons.push_back(std::move(button));
    return TRUE;
}

BOOL CMainFrame::CreateText(const FrameLayoutEntry& entry)
{
    // The text's coordinates stand as they are, not moved by the face origin.
    auto text = std::make_unique<CSkinText>();
    if (!text->CreateFromLine(this, entry.m_text))
        return FALSE;
    m_texts.push_back(std::move(text));
    return TRUE;
}

void CMainFrame::OnDestroy()
{
    // Unregistered first, so code that asks for the game frame during the teardown below no longer
    // finds this one.
    if (GetGameFrame() == this)
        SetGameFrame(nullptr);
    // The player's stop handler captures this frame. Once m_music is null, PlayRandomTrack also
    // returns at once.
    m_music.reset();
    // The views go with this window, after it: nothing may reach them now.
    m_pFigures = nullptr;
    m_pBlink = nullptr;
    m_pPlayerInfo = nullptr;
    m_pInfo = nullptr;
    m_pDisplay = nullptr;
    m_pBoardView = nullptr;
    m_hBoardView = nullptr;
    CFrameWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Window

BOOL CMainFrame::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The solid colour fills the whole client area first, and the face is then drawn over its own
    // part, which leaves the colour as a border around it.
    dc->FillSolidRect(client, BACKGROUND);
    m_face.DrawAt(dc, m_faceRect, SRCCOPY);
    return TRUE;
}

LRESULT CMainFrame::OnNcHitTest(CPoint screenPoint)
{
    CRect window;
    GetWindowRect(&window);
    // The popup window has no caption, so a hit on this strip is reported as one and Windows lets
    // the user drag the window by it. The strip is built from the window rectangle because the
    // point comes in screen coordinates.
    const CRect strip(window.left, window.top, window.left + DRAG_STRIP_WIDTH, window.top + DRAG_STRIP_HEIGHT);
    if (strip.PtInRect(screenPoint))
        return HTCAPTION;
    return CFrameWnd::OnNcHitTest(screenPoint);
}

void CMainFrame::OnClose()
{
    // The base handler is not called, so closing the window asks the same question as the exit
    // button and can be declined.
    OnExit();
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENDPROGRAM) {
        DestroyWindow();
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CMainFrame::OnCmdMsg(UINT id, int code)
{
    // The board view is offered every command first, whichever view the
    // user clicked last.
    CView* board = GetBoardView();
    // When the board is itself the active view it is skipped here, because CFrameWnd's own routing
    // offers it the command and it would otherwise be asked twice.
    if (board && board != GetActiveView() && board->OnCmdMsg(id, code))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id, code);
}

CView* CMainFrame::GetBoardView() const
{
    // The handle tells whether the view is still there, without touching an
    // object that may be gone.
    return m_hBoardView && CWnd::FromHandle(m_hBoardView) == m_pBoardView ? m_pBoardView : nullptr;
}

CDocument* CMainFrame::GetFrameDocument() const
{
    // The board's document comes first, since the active view may be a different one. The active
    // document serves when the board has gone or has no document.
    if (CView* board = GetBoardView(); board && board->GetDocument())
        return board->GetDocument();
    return GetActiveDocument();
}

// Answers the game that commands act on: the document itself when it is a FrameGame, a Chess
// document through the m_chessGame adapter, or null. The one adapter is attached again on each
// call, so handlers ask anew and do not keep the pointer.
FrameGame* CMainFrame::GetGame()
{
    CDocument* document = GetFrameDocument();
    if (auto* game = dynamic_cast<FrameGame*>(document))
        return game;
    if (auto* chess = dynamic_cast<Chess*>(document)) {
        // The display is passed on only while the board's window exists; otherwise the adapter
        // gets null and not a stale pointer.
        m_chessGame.Attach(*chess, GetBoardView() ? m_pDisplay : nullptr);
        return &m_chessGame;
    }
    return nullptr;
}

CSkinButton* CMainFrame::FindButton(UINT id) const
{
    for (const auto& button : m_buttons)
        if (static_cast<UINT>(button->m_id) == id)
            return button.get();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Services

void CMainFrame::ShowMessage(const char* text)
{
    GameTrace("message %s", text ? text : "");
    CPoint origin = FaceOrigin();
    CFadeMessageDlg box(text ? text : "", &origin, this);
    RunModal(box);
}

BOOL CMainFrame::IsNetworkGameBlocked()
{
    FrameGame* game = GetGame();
    return game && game->IsNetworkGame();
}

void CMainFrame::ShowTurnIndicator(Color colour, int kind)
{
    GameTrace("turn %s %d", GetColorName(colour), kind);
    if (m_pPlayerInfo)
        m_pPlayerInfo->SetPlayer(colour, kind);
}

void CMainFrame::HideTurnIndicator()
{
    if (m_pPlayerInfo)
        m_pPlayerInfo->Hide();
}

void CMainFrame::SetBlink(BOOL on)
{
    if (!m_pBlink)
        return;
    if (on)
        m_pBlink->Start();
    else
        m_pBlink->Stop();
}

void CMainFrame::SetInfoText(const char* text)
{
    GameTrace("info %s", text ? text : "");
    if (m_pInfo)
        m_pInfo->SetText(text ? text : "");
}

void CMainFrame::ShowButton(UINT id, BOOL show)
{
    // A layout need not contain the button, so an id that is not found is ignored.
    if (CSkinButton* button = FindButton(id)) {
        GameTrace("button %u %s", id, show ? "shown" : "hidden");
        button->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

int CMainFrame::RunModal(CDialog& dialog)
{
    // The cast is for the trace alone, as only skinned dialogs have a layout name. Dialogs of
    // either kind are then run by the base class.
    if (auto* skinned = dynamic_cast<CSkinDialog*>(&dialog))
        GameTrace("dialog %s", skinned->GetLayoutName().GetString());
    return GameFrame::RunModal(dialog);
}

BOOL CMainFrame::ShowSplash(const char* file)
{
    if (!FileExists(file) || !m_hWnd)
        return FALSE;
    auto* view = new CSplashView;
    // The view has no window yet, so it must be deleted by hand here and after a failed CreateAt.
    // Once the window exists, DestroyWindow disposes of both.
    if (!view->LoadFile(file)) {
        delete view;
        return FALSE;
    }
    const CSize picture = view->GetImage().GetSize();
    CPoint at = FaceOrigin();
    // Centres the picture on the face: 400 pixels on a face of 800 start 200 in. A picture larger
    // than the face gets a negative offset and sticks out evenly on both sides.
    at.x += (m_faceRect.Width() - picture.cx) / 2;
    at.y += (m_faceRect.Height() - picture.cy) / 2;
    if (!view->CreateAt(&at, this, IDC_SPLASH)) {
        delete view;
        return FALSE;
    }
    view->ShowWindow(SW_SHOW);
    // RDW_UPDATENOW paints the splash before this call returns. A paint message left in the queue
    // would not be handled until the sleep is over, when the picture is already due to go.
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GameTrace("splash %s", file);
    // The program does not react meanwhile: no message is handled.
    std::this_thread::sleep_for(std::chrono::milliseconds(SPLASH_MS));
    view->DestroyWindow();
    return TRUE;
}

BOOL CMainFrame::OpenUrlFile(const char* file)
{
    if (!FileExists(file))
        return FALSE;
    // Only an http or https address of the shortcut is opened.
    plat::ShellOpen(file, WorkingFolder());
    return TRUE;
}

void CMainFrame::ApplyButtonFade()
{
    // Starting from 1 leaves the buttons glowing unless a stored 0 switches the effect off.
    int fade = 1;
    GetAppRegistry().GetInt("visualfx/butfade", &fade, 1);
    for (const auto& button : m_buttons)
        button->m_glowEnabled = fade != 0;
}

// ---------------------------------------------------------------------------
// Music

namespace {

bool MusicSwitchedOn()
{
    // Without an options object music counts as switched off.
    return g_pOptions && g_pOptions->m_flags[PREF_MP3_MUSIC] != 0;
}

} // namespace

void CMainFrame::InitMusic()
{
    m_musicList.Rescan(g_pOptions ? g_pOptions->m_folder.GetString() : "", "MP3");
    // One flag per track, looked up by its index in the list, so the flags have to be rebuilt
    // together with each Rescan.
    m_trackFailed.assign(static_cast<std::size_t>(m_musicList.GetCount()), false);
    m_music = std::make_unique<plat::MusicPlayer>(plat::UiPoster());
    // Set before the first track starts, so that the end of that track already leads to the next
    // one.
    m_music->SetStopHandler([this] { OnMusicStopped(); });
    PlayRandomTrack();
}

void CMainFrame::ReloadMusic(const char* folder)
{
    m_musicList.Rescan(folder ? folder : "", "MP3");
    // Fresh flags give each track of the new list a chance, including one that failed under the
    // old list.
    m_trackFailed.assign(static_cast<std::size_t>(m_musicList.GetCount()), false);
    PlayRandomTrack();
}

void CMainFrame::PlayRandomTrack()
{
    const int count = m_musicList.GetCount();
    if (!MusicSwitchedOn() || !m_music || count == 0)
        return;
    // A random track; one that does not open or play is not tried again, so
    // a folder of broken files ends in silence instead of a loop.
    const int first = Random() % count;
    for (int i = 0; i < count; ++i) {
        // The search starts at the random track and wraps round: with 5 tracks and a start of 3
        // the order is 3, 4, 0, 1, 2, so no track is tried twice in one call.
        const int n = (first + i) % count;
        if (m_trackFailed[static_cast<std::size_t>(n)])
            continue;
        CString path;
        m_musicList.GetAt(n)->GetFullPath(path);
        m_music->Close();
        if (m_music->Open(path.Str()) && m_music->Play()) {
            ++m_tracksStarted;
            GameTrace("music %s", path.GetString());
            return;
        }
        // The flag lasts until the next InitMusic or ReloadMusic, so later calls pass over this
        // track.
        m_trackFailed[static_cast<std::size_t>(n)] = true;
    }
    // Reached when no track could be started; the last failed attempt is closed.
    m_music->Close();
}

void CMainFrame::StopMusic()
{
    if (m_music)
        m_music->Stop();
}

void CMainFrame::OnMusicStopped()
{
    // At the end of a track another one is chosen at random (perhaps the
    // same); with "MP3 Music" switched off nothing follows.
    PlayRandomTrack();
}

// ---------------------------------------------------------------------------
// Commands

void CMainFrame::OnChooseGame()
{
    CPoint origin = FaceOrigin();
    CSkinDialog dialog("new_game", &origin, this, FALSE, 1);
    const int result = RunModal(dialog);
    // Fetched after the dialog has closed, because messages handled while it was open may have
    // changed the document.
    FrameGame* game = GetGame();
    if (!game)
        return;
    switch (result) {
    case NEW_GAME_BLACK:
        // The board is turned and the new game set up and shown before OnComputerPlaysSide is
        // called, so that call works on the fresh position.
        game->SetHumanToMove(TRUE);
        game->SetGameMode(GAME_MODE_ENGINE);
        game->SetBoardTurned(TRUE);
        game->OnNew();
        game->UpdateViews();
        game->OnComputerPlaysSide();
        break;
    case NEW_GAME_WHITE:
        game->SetGameMode(GAME_MODE_ENGINE);
        game->SetBoardTurned(FALSE);
        game->OnNew();
        game->UpdateViews();
        break;
    case NEW_GAME_TWO_PLAYERS:
        // The board keeps its present orientation here, whereas both engine games set it.
        game->SetGameMode(GAME_MODE_TWO_PLAYERS);
        game->OnNew();
        game->UpdateViews();
        break;
    case NEW_GAME_NETWORK:
        // Neither OnNew nor UpdateViews is called from here; after the mode change everything is
        // left to OnNetwork.
        game->SetGameMode(GAME_MODE_NETWORK);
        game->OnNetwork();
        break;
    // Cancelling or escaping the dialog ends here, and the current game goes on untouched.
    default:
        break;
    }
}

void CMainFrame::OnLoadGame()
{
    FrameGame* game = GetGame();
    if (game && !game->IsNetworkGame())
        game->OnLoadBoard();
}

void CMainFrame::OnSaveGame()
{
    // Unlike loading, saving is also allowed during a network game.
    if (FrameGame* game = GetGame())
        game->OnSaveBoard();
}

void CMainFrame::OnExit()
{
    FrameGame* game = GetGame();
    // A true answer ends the attempt before any question is asked. InterruptSearch is told which
    // command wanted to go ahead.
    if (game && game->InterruptSearch(ID_EXIT))
        return;
    KillTimer(1000);
    // Once the end has been requested the question is skipped and the program goes straight on to
    // leaving.
    if (!m_bEndRequested) {
        CPoint origin = FaceOrigin();
        CSkinDialog dialog("exit", &origin, this, FALSE, 1);
        // Only OK_EXIT ends the program; CANCEL_EXIT, Escape and a dialog
        // that could not open keep it running.
        if (RunModal(dialog) != IDOK)
            return;
    }
    GameTrace("exit");
    // The window goes from the message loop, not from inside the handler of
    // the button that asked: that button goes with it.
    PostMessage(WM_ENDPROGRAM);
}

// Takes back two half-moves, one for each side, so that the same player is to move again. After a
// single half-move only one step is possible, and against the engine OnGo then lets it move.
void CMainFrame::OnUndoMove()
{
    FrameGame* game = GetGame();
    // OnTakeBack comes last because it already performs the first step; the tests before it must
    // be able to stop the command with nothing changed.
    if (!game || game->IsNetworkGame() || !game->OnTakeBack())
        return;
    if (game->CanTakeBack())
        game->OnTakeBack();
    else if (game->GetGameMode() == GAME_MODE_ENGINE)
        // Only one half-move could be taken back (asking again would only
        // say "Can't undo"): the engine moves again.
        game->OnGo();
    KeepTwoPlayersMoving(*game);
}

void CMainFrame::KeepTwoPlayersMoving(FrameGame& game)
{
    // Each step back or forward hands the move to the other side; between
    // two players at this computer there is always a human to move, also
    // after an odd number of steps.
    if (game.GetGameMode() == GAME_MODE_TWO_PLAYERS)
        game.SetHumanToMove(TRUE);
}

void CMainFrame::OnRedoMove()
{
    FrameGame* game = GetGame();
    if (!game || game->IsNetworkGame())
        return;
    // Two steps forward mirror the two steps of OnUndoMove. Their results are not looked at, so a
    // record with one move left to replay simply advances by what it has.
    game->OnForward();
    game->OnForward();
    KeepTwoPlayersMoving(*game);
}

void CMainFrame::OnShowHint()
{
    FrameGame* game = GetGame();
    if (game && !game->IsNetworkGame())
        game->OnHint();
}

void CMainFrame::OnSoundFx()
{
    Options* options = g_pOptions;
    if (!options)
        return;
    const SoundFxAnswer answer = m_dialogs->RunSoundFx(*this, options->m_folder, options);
    if (!Accepted(answer.m_result))
        return;
    // An answer of -1 means the dialog gave no value for that option, and the stored one is kept.
    if (answer.m_beepAfterMove != -1)
        options->m_flags[PREF_BEEP_AFTER_MOVE] = answer.m_beepAfterMove;
    if (answer.m_speech != -1)
        options->m_flags[PREF_SPEECH] = answer.m_speech;
    // Stored before the music is reloaded or stopped, because PlayRandomTrack reads this flag to
    // decide whether it may play.
    if (answer.m_music != -1)
        options->m_flags[PREF_MP3_MUSIC] = answer.m_music;
    options->m_folder = answer.m_folder;
    // Only an explicit 0 stops the music. With -1 the list is still reloaded from the folder, and
    // the stored flag decides whether a track starts.
    if (answer.m_music != 0)
        ReloadMusic(options->m_folder);
    else
        StopMusic();
}

void CMainFrame::OnVisualFx()
{
    const int result = m_dialogs->RunVisualFx(*this);
    // Only OK makes the game reload its effects. The settings below are read from the registry
    // after any result, so a cancelled dialog just applies the stored values again.
    if (result == IDOK)
        if (FrameGame* game = GetGame())
            game->ReloadVisualFx();
    int compMove = 1;
    GetAppRegistry().GetInt("visualfx/compmove", &compMove, 1);
    if (g_pOptions)
        g_pOptions->m_flags[PREF_SHOW_COMP_MOVE] = compMove;
    ApplyButtonFade();
}

void CMainFrame::OnRotateBoard()
{
    if (FrameGame* game = GetGame())
        game->OnRotateBoard();
}

void CMainFrame::OnWebsite()
{
    // The answer is ignored, so nothing happens when the shortcut file is missing.
    OpenUrlFile("website.url");
}

void CMainFrame::OnPreferences()
{
    if (FrameGame* game = GetGame())
        game->OnPreferences();
}

void CMainFrame::OnHelp()
{
    CPoint origin = FaceOrigin();
    CSkinDialog dialog("Help", &origin, this, FALSE, 1);
    RunModal(dialog);
}

void CMainFrame::OnHistory()
{
    m_dialogs->RunHistory(*this);
}

void CMainFrame::OnCredits()
{
    PlayVideoOrHelp("creds.avi");
}

void CMainFrame::OnRules()
{
    PlayVideoOrHelp("rules.avi");
}

void CMainFrame::OnFaceVideo()
{
    PlayVideoOrHelp("face.avi");
}

// Tries three things in turn: the video, the help page and, when neither file exists, a message
// naming the help file. Both files are looked up relative to the working folder.
void CMainFrame::PlayVideoOrHelp(const char* file)
{
    if (FileExists(file))
        m_dialogs->RunVideo(*this, file);
    else if (FileExists("help/help.html"))
        plat::ShellOpen("help/help.html", WorkingFolder());
    else
        ShowMessage(HELP_HINT);
}

void CMainFrame::OnProblems()
{
    FrameGame* game = GetGame();
    if (!game || game->IsNetworkGame())
        return;
    // The board files of "problems" are offered from inside it; afterwards
    // the working folder is the one before, also when "problems" is missing.
    const fs::path before = WorkingFolder();
    std::error_code error;
    // The error_code form does not throw when the folder is missing; the working folder then stays
    // as it was and the board files are offered from there.
    fs::current_path("problems", error);
    game->OnLoadBoardFile();
    // The change has to be undone because other commands use relative names such as "website.url"
    // and "help/help.html", which would no longer be found.
    fs::current_path(before, error);
}

void CMainFrame::OnServer()
{
    // The program is looked for in the working folder, and a failed start is reported to the user.
    if (!plat::StartProgram(WorkingFolder() / "server"))
        ShowMessage("Can't find server");
}

void CMainFrame::OnNetwork()
{
    m_dialogs->RunNetOptions(*this);
}
