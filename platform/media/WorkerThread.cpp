/*
 * Runs one procedure on its own thread and feeds it through a mutex-guarded queue: posting appends
 * and wakes the waiter, WaitMessage blocks until something is queued but removes nothing, and
 * PeekMessage removes the oldest without blocking.
 */
#include "platform/media/WorkerThread.h"

namespace plat {

WorkerThread::~WorkerThread()
{
    if (m_thread.joinable()) {
        PostThreadMessage(kQuit, 0, 0);
        m_thread.join();
    }
}

bool WorkerThread::Start(Proc proc)
{
    // A thread whose procedure has returned stays joinable, so a second Start is still refused.
    if (m_thread.joinable() || !proc)
        return false;
    m_thread = std::thread([this, proc = std::move(proc)] { proc(*this); });
    return true;
}

bool WorkerThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back({message, wParam, lParam});
    }
    m_cv.notify_one();
    return true;
}

bool WorkerThread::PeekMessage(ThreadMessage& out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queue.empty())
        return false;
    out = m_queue.front();
    m_queue.pop_front();
    return true;
}

void WorkerThread::WaitMessage()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait(lock, [this] { return !m_queue.empty(); });
}

} // namespace plat
