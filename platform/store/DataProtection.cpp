/*
 * Turns short secrets into printable text and back, encrypting them with a key kept in a private
 * file. Both directions go through HaveKey, which loads the key on first need, creates the file
 * when it is missing and then keeps the key in the object. A failure yields nullopt, never a
 * partial result, and key trouble is reported on stderr once per object.
 */
#include "platform/store/DataProtection.h"

#include "platform/base/FileIo.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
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

bool Ready()
{
    // sodium_init returns 1 when the library is already initialised, so just a negative result is
    // a failure. The static keeps the first answer for the whole process.
    static const bool ok = sodium_init() >= 0;
    return ok;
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
    // A longer file is read no further than a key: its size tells it is damaged.
    std::string bytes;
    const FileRead read =
        ReadWholeFile(m_keyPath, bytes, {.maxBytes = KEY_BYTES, .overflow = Overflow::Truncate, .followLinks = false});
    const struct stat& st = read.info;
    // Missing is the one failure that passes without a warning, since HaveKey answers it by making
    // a key. A file one byte too long still yields KEY_BYTES bytes, so st_size has to be compared
    // as well.
    bool ok = false;
    if (read.status == FileRead::Status::Missing)
        missing = true;
    else if (!read.Ok() && read.error == EISDIR)
        Warn("the key file '" + m_keyPath + "' is not a plain file");
    else if (!read.Ok())
        Warn("cannot read the key file '" + m_keyPath + "' (" + std::strerror(read.error) + ")");
    else if (st.st_uid != ::geteuid())
        Warn("the key file '" + m_keyPath + "' belongs to another user");
    else if ((st.st_mode & 077) != 0)
        Warn("the key file '" + m_keyPath + "' can be used by other users; make it private (chmod 600) or remove it");
    else if (st.st_size != static_cast<off_t>(KEY_BYTES) || bytes.size() != KEY_BYTES)
        Warn("the key file '" + m_keyPath + "' is damaged");
    else
        ok = true;
    if (ok)
        std::copy(bytes.begin(), bytes.end(), m_key.begin());
    else
        sodium_memzero(m_key.data(), m_key.size());
    sodium_memzero(bytes.data(), bytes.size());
    return ok;
}

// The new key is not put into m_key, and EEXIST counts as success: the caller loads the file
// afterwards, so two programs racing here end up with the same key.
bool DataProtection::MakeKey()
{
    std::array<unsigned char, KEY_BYTES> key{};
    crypto_secretbox_keygen(key.data());
    // When another program made the key meanwhile, its key stands and ours
    // is dropped.
    const int rc = WriteFileDurably(m_keyPath, std::string_view(reinterpret_cast<const char*>(key.data()), key.size()),
                                    0600, WriteMode::CreateOnly);
    sodium_memzero(key.data(), key.size());
    if (rc != 0 && rc != EEXIST) {
        Warn("cannot create the key file '" + m_keyPath + "' (" + std::strerror(rc) + ")");
        return false;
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
    // A key file that exists but was refused is not replaced, because a new key would make values
    // protected under the old one unreadable.
    if (!missing || !MakeKey())
        return false;
    m_haveKey = LoadKey(missing);
    if (!m_haveKey && missing)
        Warn("the key file '" + m_keyPath + "' vanished as it was made");
    return m_haveKey;
}

std::optional<std::string> DataProtection::Protect(std::string_view secret)
{
    if (secret.size() > MAX_TEXT || !HaveKey())
        return std::nullopt;
    // Layout: nonce, MAC, ciphertext. The nonce is fresh for each call and travels in clear, as
    // decryption needs it. An 8-byte secret makes 24 + 16 + 8 = 48 bytes.
    std::vector<unsigned char> box(NONCE + MAC + secret.size());
    randombytes_buf(box.data(), NONCE);
    crypto_secretbox_easy(box.data() + NONCE, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                          box.data(), m_key.data());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), BASE64), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), BASE64);
    // The encoded length counts the terminating NUL, which is cut off here: 48 bytes give 65
    // characters, then 64.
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
    // Given an end pointer, the decoder reports where it stopped instead of failing on a foreign
    // character, so end must be compared with the end of the text. Exactly 40 decoded bytes are
    // valid: an empty secret.
    if (sodium_base642bin(box.data(), box.size(), body.data(), body.size(), nullptr, &len, &end, BASE64) != 0 ||
        end != body.data() + body.size() || len < NONCE + MAC)
        return std::nullopt;
    // Asked for after the text has been checked, so malformed input never creates a key file.
    if (!HaveKey())
        return std::nullopt;
    std::string secret(len - NONCE - MAC, '\0');
    // The MAC is verified before anything is decrypted; a different key or a changed byte ends in
    // nullopt.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()), box.data() + NONCE,
                                   len - NONCE, box.data(), m_key.data()) != 0)
        return std::nullopt;
    return secret;
}

} // namespace plat
