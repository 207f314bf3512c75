/*
 * Seals short secrets with a secretbox key read from a file, and opens them again. Protect and
 * Unprotect both go through HaveKey, which loads the key file, makes it when it is missing and
 * then loads it again. After a successful load the key stays in m_key until the destructor wipes
 * it. A failed load is not remembered, so a later call tries the file again, while Warn prints
 * just the first message of each object. The key file's folder has to exist beforehand, because
 * nothing here creates it.
 */
#include "platform/store/DataProtection.h"

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

constexpr int BASE64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr std::size_t NONCE = crypto_secretbox_NONCEBYTES; // 24
constexpr std::size_t MAC = crypto_secretbox_MACBYTES;     // 16
// A protected value is a short secret; a longer field is not one of ours.
constexpr std::size_t MAX_TEXT = 64 * 1024;

// sodium_init returns 1 when the library is already running, so any non-negative result counts as
// success.
bool Ready()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take fewer bytes than asked, so the loop advances by what was taken and retries after
// a signal.
bool WriteAll(int fd, const unsigned char* data, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool ReadAll(int fd, unsigned char* data, std::size_t n)
{
    while (n > 0) {
        const ssize_t r = ::read(fd, data, n);
        if (r < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before n bytes arrived, which counts as a failure so that a
        // short key is not used.
        if (r <= 0)
            return false;
        data += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

} // namespace

DataProtection::DataProtection(std::string keyPath) : m_keyPath(std::move(keyPath)) {}

DataProtection::~DataProtection()
{
    sodium_memzero(m_key.data(), m_key.size());
}

void DataProtection::Warn(const std::string& text)
{
    if (m_warned)
        return;
    m_warned = true;
    std::fprintf(stderr, "%s: %s; saved passwords are neither stored nor read\n", program_invocation_short_name,
                 text.c_str());
}

bool DataProtection::LoadKey(bool& missing)
{
    missing = false;
    const int fd = ::open(m_keyPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // The one failure without a message: HaveKey answers it by making the key.
        if (errno == ENOENT) {
            missing = true;
            return false;
        }
        Warn("cannot open the key file '" + m_keyPath + "' (" + std::strerror(errno) + ")");
        return false;
    }
    // The checks look at the open descriptor rather than the path, so they describe the very file
    // that is read afterwards, even if the name is changed meanwhile.
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0)
        Warn("cannot examine the key file '" + m_keyPath + "' (" + std::strerror(errno) + ")");
    else if (!S_ISREG(st.st_mode))
        Warn("the key file '" + m_keyPath + "' is not a plain file");
    else if (st.st_uid != ::geteuid())
        Warn("the key file '" + m_keyPath + "' belongs to another user");
    else if ((st.st_mode & 077) != 0)
        Warn("the key file '" + m_keyPath + "' can be used by other users; make it private (chmod 600) or remove it");
    else if (st.st_size != static_cast<off_t>(KEY_BYTES))
        Warn("the key file '" + m_keyPath + "' is damaged");
    else if (!ReadAll(fd, m_key.data(), m_key.size()))
        Warn("cannot read the key file '" + m_keyPath + "'");
    else
        ok = true;
    ::close(fd);
    // A read that stopped halfway may have left part of a key in m_key.
    if (!ok)
        sodium_memzero(m_key.data(), m_key.size());
    return ok;
}

bool DataProtection::MakeKey()
{
    // Eight random bytes become 16 hex digits plus a terminating zero, which gives each attempt
    // its own temporary name beside the key file. Being in the same folder also lets link() work,
    // as it cannot cross file systems.
    unsigned char tag[8];
    randombytes_buf(tag, sizeof tag);
    char hex[2 * sizeof tag + 1];
    sodium_bin2hex(hex, sizeof hex, tag, sizeof tag);
    const std::string temp = m_keyPath + ".new." + hex;

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Warn("cannot create the key file '" + m_keyPath + "' (" + std::strerror(errno) + ")");
        return false;
    }
    std::array<unsigned char, KEY_BYTES> key{};
    crypto_secretbox_keygen(key.data());
    // The umask can take bits away from the mode given to open, so fchmod sets exactly 0600. The
    // fsync comes before the link, so the final name is given to a file whose contents have been
    // flushed.
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    sodium_memzero(key.data(), key.size());
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        Warn("cannot write the key file '" + m_keyPath + "' (" + std::strerror(writeError) + ")");
        return false;
    }
    // link() never replaces: when another program made the key meanwhile,
    // its key stands and ours is dropped.
    const bool linked = ::link(temp.c_str(), m_keyPath.c_str()) == 0;
    const int linkError = errno;
    ::unlink(temp.c_str());
    if (!linked && linkError != EEXIST) {
        Warn("cannot create the key file '" + m_keyPath + "' (" + std::strerror(linkError) + ")");
        return false;
    }
    const int dir = ::open(FolderOf(m_keyPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool DataProtection::HaveKey()
{
    if (m_haveKey)
        return true;
    if (!Ready()) {
        Warn("the cryptographic library cannot start");
        return false;
    }
    bool missing = false;
    if (LoadKey(missing)) {
        m_haveKey = true;
        return true;
    }
    if (!missing || !MakeKey())
        return false;
    // The key is read back from the file, not passed on by MakeKey, because another program may
    // have linked its own key first and both must use the same one.
    m_haveKey = LoadKey(missing);
    if (!m_haveKey && missing)
        Warn("the key file '" + m_keyPath + "' vanished as it was made");
    return m_haveKey;
}

std::optional<std::string> DataProtection::Protect(std::string_view secret)
{
    if (secret.size() > MAX_TEXT || !HaveKey())
        return std::nullopt;
    // Nonce, MAC and ciphertext lie in one buffer. A 10-byte secret takes 24 + 16 + 10 = 50 bytes,
    // which is 67 base64 characters, or 72 with the prefix.
    std::vector<unsigned char> box(NONCE + MAC + secret.size());
    randombytes_buf(box.data(), NONCE);
    crypto_secretbox_easy(box.data() + NONCE, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                          box.data(), m_key.data());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), BASE64), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), BASE64);
    // The encoded length counts a terminating zero, which must not end up in the stored text.
    text.resize(text.find('\0'));
    return std::string(PREFIX) + text;
}

std::optional<std::string> DataProtection::Unprotect(std::string_view text)
{
    if (!IsProtected(text) || text.size() > MAX_TEXT)
        return std::nullopt;
    const std::string_view body = text.substr(PREFIX.size());
    if (body.empty())
        return std::nullopt;
    std::vector<unsigned char> box(body.size()); // base64 never decodes to more bytes than it has
    std::size_t len = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder stops at a foreign character and still reports success, so
    // end must be compared with the end of the text. The smallest valid box has 40 bytes and holds
    // an empty secret.
    if (sodium_base642bin(box.data(), box.size(), body.data(), body.size(), nullptr, &len, &end, BASE64) != 0 ||
        end != body.data() + body.size() || len < NONCE + MAC)
        return std::nullopt;
    // Asked for after the form checks, so malformed text does not cause a key file to be made.
    if (!HaveKey())
        return std::nullopt;
    std::string secret(len - NONCE - MAC, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()), box.data() + NONCE,
                                   len - NONCE, box.data(), m_key.data()) != 0)
        return std::nullopt;
    return secret;
}

} // namespace plat
