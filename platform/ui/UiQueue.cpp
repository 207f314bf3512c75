/*
 * Finds the next message for the user-interface thread from posted messages, the quit flag, input,
 * windows to paint and timers, in that order. Only posted messages are stored here; the others are
 * made from current state when Peek asks. Peek also polls the event loop now and then, while
 * WaitForWork blocks in it. Before each wait the loop calls PreWait, which pumps the screen,
 * presents what was drawn and limits the wait to the next timer.
 */
#include "platform/ui/UiQueue.h"

#include "platform/ui/InputRouter.h"
#include "platform/ui/UiLoop.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/Wnd.h"

#include <algorithm>

namespace plat {

// Screen events and descriptors are polled at most this often by PeekMessage;
// blocking waits poll them at once.
static constexpr auto kPollInterval = std::chrono::milliseconds(2);

UiQueue& UiQueue::Get()
{
    static UiQueue queue;
    return queue;
}

// The queue belongs to the thread that touches it first: the user-interface thread.
UiQueue::UiQueue() : m_start(Clock::now()), m_uiThread(std::this_thread::get_id()), m_lastPoll(m_start) {}

// Clears the polling flag so that PollSources works inside the nested loop. The result must go
// back to EndNestedLoop, or the outer poll's guard is lost.
bool UiQueue::BeginNestedLoop()
{
    const bool previous = m_polling;
    m_polling = false;
    return previous;
}

// Milliseconds since the queue was created. The 32-bit value wraps to 0 after about 49.7 days.
DWORD UiQueue::Now() const
{
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count());
}

void UiQueue::SetScreenHooks(std::function<void()> pump, std::function<void(bool)> present)
{
    m_pumpScreen = std::move(pump);
    m_present = std::move(present);
}

void UiQueue::EnsureHooked()
{
    if (m_hooked)
        return;
    m_hooked = true;
    uiloop::AddPreWaitHook([this] { return PreWait(); });
}

void UiQueue::Post(const MSG& msg)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_posted.push_back(msg);
        // Changed under the same lock as the queue. Readers outside the lock use it only as a hint
        // whether looking is worthwhile.
        m_postedCount.fetch_add(1, std::memory_order_relaxed);
    }
    // Comes after the message is in the queue, so a woken thread finds it, and after the lock is
    // released, so it need not wait for it.
    uiloop::Wake();
}

void UiQueue::PostQuit(int exitCode)
{
    m_quit = true;
    m_quitCode = exitCode;
}

void UiQueue::WakeFromInput() { uiloop::Wake(); }

bool UiQueue::HasWork(Clock::time_point now) const
{
    if (m_postedCount.load(std::memory_order_relaxed) > 0 || m_quit)
        return true;
    if (InputRouter::Get().HasPending() || WindowManager::Get().m_paintCount > 0)
        return true;
    auto due = m_timers.NextDue();
    return due && *due <= now;
}

// Returns the longest wait allowed in milliseconds: 0 when work is pending, -1 for no limit when
// no timer is set.
int UiQueue::PreWait()
{
    // Pumped before the check, because the events it feeds in may themselves be the pending work.
    if (m_pumpScreen)
        m_pumpScreen();
    const auto now = Clock::now();
    if (HasWork(now)) {
        if (m_present)
            m_present(false);
        return 0;
    }
    // About to block: whatever was drawn goes to the screen first.
    if (m_present)
        m_present(true);
    auto due = m_timers.NextDue();
    if (!due)
        return -1;
    // The cast drops fractions, so 1 is added to avoid waking too early: a timer due in 4.6 ms
    // gives a wait of 5, not 4.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*due - now).count() + 1;
    return static_cast<int>(std::max<long long>(ms, 0));
}

void UiQueue::PollSources()
{
    // A handler run from here may itself pump messages; it must not poll again
    // from inside this poll.
    if (m_polling)
        return;
    EnsureHooked();
    m_polling = true;
    uiloop::RunOnce(0);
    m_polling = false;
}

void UiQueue::WaitForWork()
{
    EnsureHooked();
    m_lastPoll = Clock::now();
    // Handlers run during this wait may poll for themselves, so the flag is cleared and then put
    // back for a poll further out.
    const bool wasPolling = m_polling;
    m_polling = false;
    uiloop::RunOnce(-1);
    m_polling = wasPolling;
}

bool UiQueue::TakePosted(MSG* msg, HWND hWnd, UINT first, UINT last, bool remove)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        if (hWnd && it->hwnd != hWnd)
            continue;
        // Zero for both ends means no filter. Messages that do not match stay in the queue in
        // their order.
        if ((first || last) && (it->message < first || it->message > last))
            continue;
        *msg = *it;
        if (remove) {
            m_posted.erase(it);
            m_postedCount.fetch_sub(1, std::memory_order_relaxed);
        }
        return true;
    }
    return false;
}

// A parent comes before its children, and an invisible window hides its whole subtree from the
// search.
static CWnd* FindPaint(CWnd* wnd)
{
    if (!(wnd->GetStyle() & WS_VISIBLE))
        return nullptr;
    if (wnd->NeedsPaint())
        return wnd;
    for (CWnd* child : wnd->Children())
        if (CWnd* found = FindPaint(child))
            return found;
    return nullptr;
}

// Nothing is removed here: the same WM_PAINT comes back for as long as the window reports that it
// needs painting.
bool UiQueue::TakePaint(MSG* msg, HWND hWnd, UINT first, UINT last)
{
    if ((first || last) && (WM_PAINT < first || WM_PAINT > last))
        return false;
    CWnd* found = nullptr;
    if (hWnd) {
        CWnd* w = WindowManager::Get().FromHandle(hWnd);
        // FindPaint looks only downwards, so hidden ancestors of the given window have to be ruled
        // out here.
        found = w && w->IsWindowVisible() ? FindPaint(w) : nullptr;
    } else {
        for (CWnd* top : WindowManager::Get().TopLevels())
            if ((found = FindPaint(top)))
                break;
    }
    if (!found)
        return false;
    msg->hwnd = found->m_hWnd;
    msg->message = WM_PAINT;
    msg->wParam = 0;
    msg->lParam = 0;
    return true;
}

bool UiQueue::Peek(MSG* msg, HWND hWnd, UINT first, UINT last, UINT flags)
{
    auto now = Clock::now();
    if (now - m_lastPoll >= kPollInterval) {
        m_lastPoll = now;
        PollSources();
    }
    const bool remove = (flags & PM_REMOVE) != 0;
    *msg = MSG{};
    if (m_postedCount.load(std::memory_order_relaxed) > 0 && TakePosted(msg, hWnd, first, last, remove))
        return true;
    // The quit flag waits until no posted message matches, and is not reported to a caller asking
    // for one window's messages.
    if (m_quit && !hWnd && (!(first || last) || (WM_QUIT >= first && WM_QUIT <= last))) {
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(m_quitCode);
        msg->time = Now();
        if (remove)
            m_quit = false;
        return true;
    }
    InputRouter& input = InputRouter::Get();
    if (input.HasPending() && input.Take(msg, hWnd, first, last, remove))
        return true;
    if (WindowManager::Get().m_paintCount > 0 && TakePaint(msg, hWnd, first, last)) {
        msg->time = Now();
        return true;
    }
    if (m_timers.NextDue() && (!(first || last) || (WM_TIMER >= first && WM_TIMER <= last))) {
        // The poll above may have run handlers for a while, so the time is read again before
        // timers are judged.
        now = Clock::now();
        if (m_timers.TakeDue(now, hWnd, msg, remove)) {
            msg->time = Now();
            return true;
        }
    }
    return false;
}

} // namespace plat
