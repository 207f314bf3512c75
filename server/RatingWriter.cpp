/*
 * Passes texts to one writing thread through a single slot guarded by m_mutex. Save fills the slot
 * and raises m_handedOver, Main empties it and writes with the mutex released, and Flush waits
 * until m_written reaches the count it saw on entry.
 */
#include "server/RatingWriter.h"

#include "platform/base/FileIo.h"

#include <cstring>

CRatingWriter::CRatingWriter(std::string path, Deliver deliver, std::function<void(const std::string&)> onError)
    : m_path(std::move(path)), m_deliver(std::move(deliver)), m_onError(std::move(onError))
{
    m_thread = std::thread([this] { Main(); });
}

CRatingWriter::~CRatingWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    m_thread.join();
}

void CRatingWriter::Save(std::string text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = std::move(text);
        ++m_handedOver;
    }
    m_cv.notify_all();
}

bool CRatingWriter::Flush()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const std::uint64_t target = m_handedOver;
    m_cv.wait(lock, [&] { return m_written >= target; });
    return m_lastOk;
}

void CRatingWriter::Main()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cv.wait(lock, [this] { return m_stop || m_pending; });
        if (!m_pending)
            return; // stopping with nothing left to write
        std::string text = std::move(*m_pending);
        m_pending.reset();
        // Read under the same lock as the text: after three quick Saves upTo is 3 and one write
        // settles them all, while a Save during the write waits for the next round.
        const std::uint64_t upTo = m_handedOver;
        lock.unlock();
        const int rc = plat::WriteFileDurably(m_path, text, 0600, plat::WriteMode::Replace);
        const bool ok = rc == 0;
        // The closure holds copies, not this, so it may still run after the writer is gone.
        if (!ok && m_deliver)
            m_deliver([onError = m_onError, error = "cannot write " + m_path + ": " + std::strerror(rc)] { onError(error); });
        lock.lock();
        m_lastOk = ok;
        m_written = upTo;
        m_cv.notify_all();
    }
}
