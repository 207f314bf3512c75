#pragma once

#include "platform/base/WinTypes.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

struct ThreadMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// A worker thread with a message queue of its own: other threads post
// messages to it, the thread's procedure peeks and waits. The thread runs until its procedure
// returns; the object joins it when destroyed, posting the quit message
// (message 0x0012) first so that a procedure that honours it ends.
class WorkerThread {
public:
    using Proc = std::function<int(WorkerThread&)>;

    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool Start(Proc proc);
    bool IsRunning() const { return m_thread.joinable(); }

    // Any thread. Messages are taken in the order posted.
    bool PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The worker's own side.
    bool PeekMessage(ThreadMessage& out);
    void WaitMessage();

    static constexpr UINT kQuit = 0x0012;

private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<ThreadMessage> m_queue;
};

} // namespace plat
