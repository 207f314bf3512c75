#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Writes the rating file on a thread of its own, so that syncing it to disk
// never holds up the server's loop. Each Save hands over the whole new text;
// a text not yet written is replaced by a newer one (only the latest state
// matters). Every write is atomic (plat::WriteFileDurably).
class CRatingWriter {
public:
    using Deliver = std::function<void(std::function<void()>)>;

    // onError runs through deliver (on the owner's thread) after a failed write.
    CRatingWriter(std::string path, Deliver deliver, std::function<void(const std::string&)> onError);
    // Writes what is still pending, then stops.
    ~CRatingWriter();
    CRatingWriter(const CRatingWriter&) = delete;
    CRatingWriter& operator=(const CRatingWriter&) = delete;

    void Save(std::string text);
    // Waits until every text handed over is written; false when the last
    // write failed.
    bool Flush();

private:
    void Main();

    std::string m_path;
    Deliver m_deliver;
    std::function<void(const std::string&)> m_onError;

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::optional<std::string> m_pending;
    std::uint64_t m_handedOver = 0; // texts given to Save
    std::uint64_t m_written = 0;    // of those, the ones done with (written or replaced)
    bool m_lastOk = true;
    bool m_stop = false;
    std::thread m_thread;
};
