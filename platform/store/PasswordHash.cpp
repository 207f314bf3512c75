/*
 * Turns passwords into salted Argon2id text fields, checks passwords against such fields, and runs
 * both on worker threads. HashPassword and CheckPassword share Derive, which draws its working
 * memory from a block owned by the calling thread; Parse is the gate that bounds the salt, hash
 * and costs read from a field before Derive uses them. PasswordWorker wraps each request in a job
 * that computes on a worker and yields a second function, which goes to the deliver callback so
 * that the caller's done runs elsewhere. Both queues and the stop flag are guarded by one mutex.
 */
#include "platform/store/PasswordHash.h"

#include <argon2.h>
#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sys/mman.h>
#include <vector>

namespace plat {

namespace {

constexpr unsigned long long OPS = 2;
// Argon2 counts memory in KiB, so this is 19456 and a fresh field begins "$A2$2$19456$".
constexpr std::size_t MEM_KIB = 19 * 1024;
constexpr std::size_t SALT_BYTES = crypto_pwhash_SALTBYTES; // 16
constexpr std::size_t HASH_BYTES = 32;
// Costs accepted from a stored field: a damaged or hostile file must not make
// one log-in take minutes or gigabytes.
constexpr unsigned long long MAX_OPS = 16;
// Argon2 itself needs at least 8 KiB for each lane, and Derive uses one lane.
constexpr std::size_t MIN_MEM_KIB = 8;
// Must stay at or above MEM_KIB, as MAX_OPS must for OPS; otherwise Parse would refuse the fields
// HashPassword writes.
constexpr std::size_t MAX_MEM_KIB = 256 * 1024;
constexpr std::string_view PREFIX = "$A2$";
constexpr std::size_t MAX_PASSWORD = 1u << 20;

// The static is initialised once even when several threads arrive together. sodium_init gives 1
// when the library was already set up, so only a negative result counts as failure.
bool Ready()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

std::string ToBase64(const unsigned char* data, std::size_t n)
{
    const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    // The encoded length includes the closing zero byte: 16 salt bytes need 22 characters plus
    // that zero. The resize below cuts it off again.
    std::string out(sodium_base64_ENCODED_LEN(n, variant), '\0');
    sodium_bin2base64(out.data(), out.size(), data, n, variant);
    out.resize(out.find('\0'));
    return out;
}

bool FromBase64(std::string_view text, unsigned char* out, std::size_t n)
{
    std::size_t len = 0;
    const char* end = nullptr;
    // Because end is passed, the decoder stops at a foreign character without reporting an error.
    // The final test therefore demands both the exact byte count and that the whole text was
    // consumed.
    if (sodium_base642bin(out, n, text.data(), text.size(), nullptr, &len, &end,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return false;
    return len == n && end == text.data() + text.size();
}

template <typename T> bool ParseNumber(std::string_view text, T& value)
{
    // Refusing a leading zero gives each number a single spelling and also rules out 0 itself.
    if (text.empty() || text.size() > 12 || text[0] == '0')
        return false;
    // from_chars stops quietly at the first non-digit, so "19x" would read as 19 without the test
    // of r.ptr.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Salt and hash are left uninitialised, so the contents count only after Parse has returned true.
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
        // The first three parts must end in "$" and the fourth must not contain one, so a field
        // with too few or too many separators fails here.
        if ((i < 3) != (at != std::string_view::npos))
            return false;
        parts[i] = rest.substr(0, at);
        rest = i < 3 ? rest.substr(at + 1) : std::string_view();
    }
    // Evaluated left to right: each cost is range-checked right after it is read, and the base64
    // parts are decoded only once both costs are accepted.
    return ParseNumber(parts[0], p.ops) && p.ops >= 1 && p.ops <= MAX_OPS && ParseNumber(parts[1], p.memKiB) &&
           p.memKiB >= MIN_MEM_KIB && p.memKiB <= MAX_MEM_KIB && FromBase64(parts[2], p.salt, SALT_BYTES) &&
           FromBase64(parts[3], p.hash, HASH_BYTES);
}

// The working memory of the hash is kept per thread and used again by the
// next hash: a fresh block for every hash costs more in mapping and faulting
// its pages than the hash itself when several threads hash at once. The
// block is mapped directly, so that releasing it gives it back to the
// system at once. The library wipes it after every use.
struct Scratch {
    void* block = nullptr;
    std::size_t size = 0;
    ~Scratch() { Release(); }
    // Clearing both members makes a repeated call harmless, such as the destructor running at
    // thread exit after ReleaseHashMemory.
    void Release()
    {
        if (block)
            munmap(block, size);
        block = nullptr;
        size = 0;
    }
};
thread_local Scratch t_scratch;

// Allocation callback for Argon2. A block that is already large enough is reused, so after a 19
// MiB hash a smaller one maps nothing new.
int TakeScratch(std::uint8_t** memory, std::size_t bytes)
{
    if (t_scratch.size < bytes) {
        // The old block goes before the new one is mapped, so a thread never holds two. If mapping
        // fails, block stays null and the hash ends with an allocation error.
        t_scratch.Release();
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block != MAP_FAILED) {
            t_scratch.block = block;
            t_scratch.size = bytes;
        }
    }
    *memory = static_cast<std::uint8_t*>(t_scratch.block);
    return *memory ? ARGON2_OK : ARGON2_MEMORY_ALLOCATION_ERROR;
}

// Argon2 calls this when a hash is done; t_scratch still owns the block, so nothing may be freed
// here.
void KeepScratch(std::uint8_t*, std::size_t) {}

// Argon2id version 1.3 with one lane.
bool Derive(std::string_view password, const unsigned char* salt, unsigned long long ops, std::size_t memKiB,
            unsigned char* out)
{
    // Zero-filling leaves the optional secret and associated data of Argon2 unset.
    argon2_context c{};
    c.out = out;
    c.outlen = HASH_BYTES;
    // The library only reads the password; its interface is not const.
    c.pwd = reinterpret_cast<std::uint8_t*>(const_cast<char*>(password.data()));
    c.pwdlen = static_cast<std::uint32_t>(password.size());
    c.salt = const_cast<unsigned char*>(salt);
    c.saltlen = SALT_BYTES;
    c.t_cost = static_cast<std::uint32_t>(ops);
    c.m_cost = static_cast<std::uint32_t>(memKiB);
    c.lanes = 1;
    c.threads = 1;
    c.version = ARGON2_VERSION_13;
    c.allocate_cbk = TakeScratch;
    c.free_cbk = KeepScratch;
    c.flags = ARGON2_DEFAULT_FLAGS;
    // The length test comes first, so a password too long for the 32-bit pwdlen above never
    // reaches the library.
    return password.size() <= MAX_PASSWORD && argon2id_ctx(&c) == ARGON2_OK;
}

} // namespace

void ReleaseHashMemory()
{
    t_scratch.Release();
}

std::string HashPassword(std::string_view password)
{
    if (!Ready())
        return std::string();
    unsigned char salt[SALT_BYTES];
    unsigned char hash[HASH_BYTES];
    randombytes_buf(salt, sizeof salt);
    if (!Derive(password, salt, OPS, MEM_KIB, hash))
        return std::string();
    // With the current costs a field is 78 characters: 12 up to the salt, 22 of salt, one "$" and
    // 43 of hash.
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
        // The costs come from the field, not from OPS and MEM_KIB, so changing those constants
        // leaves stored hashes checkable.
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

PasswordWorker::PasswordWorker(Deliver deliver, unsigned threads) : m_deliver(std::move(deliver))
{
    // The threads start in the body, when the mutex, condition variable and queues they use
    // already exist. A count of 0 still gives one worker.
    for (unsigned i = 0; i < std::max(threads, 1u); ++i)
        m_threads.emplace_back([this] { Main(); });
}

unsigned PasswordWorker::ThreadsForCores(unsigned max)
{
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1; 8 cores with
    // max 4 give 4.
    return std::clamp(cores, 1u, std::max(max, 1u));
}

// Callbacks of dropped jobs are never called. A running job still calls deliver before its thread
// is joined, so deliver must stay usable until then and must not wait for the destroying thread.
PasswordWorker::~PasswordWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
        m_idleJobs.clear();
    }
    m_cv.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void PasswordWorker::Queue(Job job, bool idle)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        (idle ? m_idleJobs : m_jobs).push_back(std::move(job));
    }
    m_cv.notify_one();
}

// The outer function runs on a worker; the inner one only carries the finished field to done. The
// outer lambda is mutable so that it can wipe its own copy of the password.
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
            // A job queued while the lock is briefly open is not lost: the wait below tests its
            // condition before sleeping.
            if (m_jobs.empty() && m_idleJobs.empty()) {
                // Nothing to do: the hash memory goes until the next job.
                lock.unlock();
                ReleaseHashMemory();
                lock.lock();
            }
            m_cv.wait(lock, [this] { return m_stop || !m_jobs.empty() || !m_idleJobs.empty(); });
            if (m_stop)
                return;
            // Idle work is taken only when no ordinary job waits, but an idle job already running
            // is not interrupted.
            auto& queue = m_jobs.empty() ? m_idleJobs : m_jobs;
            job = std::move(queue.front());
            queue.pop_front();
        }
        // Hashing and delivery happen without the lock, so other workers and callers of Queue are
        // not held up.
        std::function<void()> result = job();
        m_deliver(std::move(result));
    }
}

} // namespace plat
