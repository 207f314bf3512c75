#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace plat {

// Salted one-way password hashes (Argon2id, 19 MiB, two passes) written as
//   $A2$<passes>$<memory KiB>$<salt>$<hash>
// with salt (16 bytes) and hash (32 bytes) in unpadded URL-safe base64, so
// the text holds no "=" and no line break. One hash costs tens of
// milliseconds of CPU: callers on an event loop use PasswordWorker.

// A fresh hash of password with a random salt; empty when hashing failed
// (out of memory).
std::string HashPassword(std::string_view password);

// True when field parses strictly as the form above, with bounded costs.
bool IsPasswordHash(std::string_view field);

// Checks password against a stored field: a hash is recomputed with the
// field's salt and costs, anything else is taken as a clear password from
// an older file. Both compare in constant time.
bool CheckPassword(std::string_view password, std::string_view field);

// Each thread keeps the working memory of its last hash for the next one;
// this gives the calling thread's back.
void ReleaseHashMemory();

// Worker threads that hash and check passwords, taking the jobs in the order
// asked. With one thread the results come back in that order too; with more,
// jobs run side by side and each result comes back when its job is done.
// Every thread holds the memory of at most one hash at a time. Each result is
// handed to deliver, which must carry it to the owner's thread (an event
// loop's Post); the done callbacks run there.
class PasswordWorker {
public:
    using Deliver = std::function<void(std::function<void()>)>;

    explicit PasswordWorker(Deliver deliver, unsigned threads = 1);
    // Finishes the jobs that run, drops the queued ones.
    ~PasswordWorker();
    PasswordWorker(const PasswordWorker&) = delete;
    PasswordWorker& operator=(const PasswordWorker&) = delete;

    void Hash(std::string password, std::function<void(std::string field)> done);
    void Check(std::string password, std::string field, std::function<void(bool ok)> done);
    // Like Hash, but waits while any other work is queued: for bulk work
    // that must not hold up people waiting for an answer.
    void HashWhenIdle(std::string password, std::function<void(std::string field)> done);

    std::size_t GetThreadCount() const { return m_threads.size(); }
    // One thread per core of this machine, at most max.
    static unsigned ThreadsForCores(unsigned max);

private:
    using Job = std::function<std::function<void()>()>;
    void Queue(Job job, bool idle);
    static Job MakeHash(std::string password, std::function<void(std::string)> done);
    void Main();

    Deliver m_deliver;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Job> m_jobs;
    std::deque<Job> m_idleJobs;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace plat
