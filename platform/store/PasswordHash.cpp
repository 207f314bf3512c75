/*
 * Hashes passwords into self-describing text fields, checks passwords against them, and runs both
 * jobs on a worker thread. A field carries its own salt and costs, so CheckPassword can repeat the
 * derivation even after OPS or MEM_KIB change, as long as the old costs stay within the accepted
 * limits. PasswordWorker keeps two queues under one mutex. Each job computes on the worker thread
 * and returns a second function holding the result, which m_deliver passes on for the done
 * callback to run elsewhere.
 */
#include "platform/store/PasswordHash.h"

#include <sodium.h>

#include <charconv>
#include <cstdint>
#include <vector>

namespace plat {

namespace {

// Costs for new hashes; raising them leaves stored fields checkable, since those are derived with
// the costs written in them.
constexpr unsigned long long OPS = 2;
constexpr std::size_t MEM_KIB = 19 * 1024;
constexpr std::size_t SALT_BYTES = crypto_pwhash_SALTBYTES; // 16
constexpr std::size_t HASH_BYTES = 32;
// Costs accepted from a stored field: a damaged or hostile file must not make
// one log-in take minutes or gigabytes.
constexpr unsigned long long MAX_OPS = 16;
// Argon2id in libsodium accepts no less than 8192 bytes of memory, which is 8 KiB.
constexpr std::size_t MIN_MEM_KIB = 8;
constexpr std::size_t MAX_MEM_KIB = 256 * 1024;
constexpr std::string_view PREFIX = "$A2$";

bool Ready()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

std::string ToBase64(const unsigned char* data, std::size_t n)
{
    const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string out(sodium_base64_ENCODED_LEN(n, variant), '\0');
    sodium_bin2base64(out.data(), out.size(), data, n, variant);
    out.resize(out.find('\0'));
    return out;
}

// Succeeds when the text decodes to exactly n bytes and is used up entirely. The end check is
// needed because the decoder, given an end pointer, reports success even when it stops early at a
// foreign character.
bool FromBase64(std::string_view text, unsigned char* out, std::size_t n)
{
    std::size_t len = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out, n, text.data(), text.size(), nullptr, &len, &end,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return false;
    return len == n && end == text.data() + text.size();
}

// Accepts one spelling per number: "2" passes, while "02", "+2", "2x" and "0" fail. Overflow of T
// is reported by from_chars and fails too.
template <typename T> bool ParseNumber(std::string_view text, T& value)
{
    if (text.empty() || text.size() > 12 || text[0] == '0')
        return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

struct Parsed {
    unsigned long long ops = 0;
    std::size_t memKiB = 0;
    unsigned char salt[SALT_BYTES];
    unsigned char hash[HASH_BYTES];
};

bool Parse(std::string_view field, Parsed& p)
{
    if (field.substr(0, PREFIX.size()) != PREFIX)
        return false;
    std::string_view rest = field.substr(PREFIX.size());
    std::string_view parts[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = rest.find('$');
        // The first three parts must be followed by a "$" and the fourth must not, so a field with
        // too few or too many parts is refused. "$A2$2$19456$salt$hash" splits into "2", "19456",
        // "salt" and "hash".
        if ((i < 3) != (at != std::string_view::npos))
            return false;
        parts[i] = rest.substr(0, at);
        rest = i < 3 ? rest.substr(at + 1) : std::string_view();
    }
    // The ranges are tested here, before Derive can spend time or memory on the costs.
    return ParseNumber(parts[0], p.ops) && p.ops >= 1 && p.ops <= MAX_OPS && ParseNumber(parts[1], p.memKiB) &&
           p.memKiB >= MIN_MEM_KIB && p.memKiB <= MAX_MEM_KIB && FromBase64(parts[2], p.salt, SALT_BYTES) &&
           FromBase64(parts[3], p.hash, HASH_BYTES);
}

// The library takes its memory limit in bytes: 19456 KiB becomes 19922944. Failure usually means
// that this much memory could not be had.
bool Derive(std::string_view password, const unsigned char* salt, unsigned long long ops, std::size_t memKiB,
            unsigned char* out)
{
    return crypto_pwhash(out, HASH_BYTES, password.data(), password.size(), salt, ops, memKiB * 1024,
                         crypto_pwhash_ALG_ARGON2ID13) == 0;
}

} // namespace

std::string HashPassword(std::string_view password)
{
    if (!Ready())
        return std::string();
    unsigned char salt[SALT_BYTES];
    unsigned char hash[HASH_BYTES];
    randombytes_buf(salt, sizeof salt);
    if (!Derive(password, salt, OPS, MEM_KIB, hash))
        return std::string();
    std::string field = std::string(PREFIX) + std::to_string(OPS) + "$" + std::to_string(MEM_KIB) + "$" +
                        ToBase64(salt, sizeof salt) + "$" + ToBase64(hash, sizeof hash);
    sodium_memzero(hash, sizeof hash);
    return field;
}

bool IsPasswordHash(std::string_view field)
{
    Parsed p;
    return Ready() && Parse(field, p);
}

bool CheckPassword(std::string_view password, std::string_view field)
{
    if (!Ready())
        return false;
    Parsed p;
    if (Parse(field, p)) {
        unsigned char hash[HASH_BYTES];
        if (!Derive(password, p.salt, p.ops, p.memKiB, hash))
            return false;
        const bool same = sodium_memcmp(hash, p.hash, HASH_BYTES) == 0;
        sodium_memzero(hash, sizeof hash);
        return same;
    }
    // A clear password: compare digests, so the time depends on neither
    // the contents nor the lengths.
    unsigned char a[crypto_generichash_BYTES], b[crypto_generichash_BYTES];
    crypto_generichash(a, sizeof a, reinterpret_cast<const unsigned char*>(password.data()), password.size(), nullptr, 0);
    crypto_generichash(b, sizeof b, reinterpret_cast<const unsigned char*>(field.data()), field.size(), nullptr, 0);
    return sodium_memcmp(a, b, sizeof a) == 0;
}

PasswordWorker::PasswordWorker(Deliver deliver) : m_deliver(std::move(deliver))
{
    // Started last, in the body, when the mutex, the queues and m_deliver that Main uses are
    // already built.
    m_thread = std::thread([this] { Main(); });
}

PasswordWorker::~PasswordWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
        m_idleJobs.clear();
    }
    m_cv.notify_all();
    // A job already running is waited for and still calls m_deliver, so whatever that function
    // uses must outlive this destructor.
    m_thread.join();
}

void PasswordWorker::Queue(Job job, bool idle)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        (idle ? m_idleJobs : m_jobs).push_back(std::move(job));
    }
    m_cv.notify_one();
}

// The outer function runs on the worker and does the slow hashing; the inner one it returns just
// calls done with the finished field. An empty field tells done that hashing failed.
PasswordWorker::Job PasswordWorker::MakeHash(std::string password, std::function<void(std::string)> done)
{
    return [password = std::move(password), done = std::move(done)]() mutable -> std::function<void()> {
        std::string field = HashPassword(password);
        sodium_memzero(password.data(), password.size());
        return [done = std::move(done), field = std::move(field)] { done(field); };
    };
}

void PasswordWorker::Hash(std::string password, std::function<void(std::string)> done)
{
    Queue(MakeHash(std::move(password), std::move(done)), false);
}

void PasswordWorker::HashWhenIdle(std::string password, std::function<void(std::string)> done)
{
    Queue(MakeHash(std::move(password), std::move(done)), true);
}

void PasswordWorker::Check(std::string password, std::string field, std::function<void(bool)> done)
{
    Queue([password = std::move(password), field = std::move(field),
           done = std::move(done)]() mutable -> std::function<void()> {
        const bool ok = CheckPassword(password, field);
        sodium_memzero(password.data(), password.size());
        return [done = std::move(done), ok] { done(ok); };
    }, false);
}

void PasswordWorker::Main()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is tested under the lock, so a job queued before the wait begins is
            // not missed and a spurious wake-up goes back to sleep.
            m_cv.wait(lock, [this] { return m_stop || !m_jobs.empty() || !m_idleJobs.empty(); });
            if (m_stop)
                return;
            // The idle queue is used when no ordinary job waits. The choice is made anew for each
            // job, so an urgent check waits for at most one idle hash already running.
            auto& queue = m_jobs.empty() ? m_idleJobs : m_jobs;
            job = std::move(queue.front());
            queue.pop_front();
        }
        // Run without the lock, so Queue does not block its callers for the length of a hash.
        std::function<void()> result = job();
        m_deliver(std::move(result));
    }
}

} // namespace plat
