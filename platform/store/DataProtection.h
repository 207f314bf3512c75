#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Per-user protection of small secrets kept in a settings store (saved
// account passwords): only the same user of this computer can turn a
// protected value back into the secret.
//
// The key is 32 random bytes in a key file that belongs to the user and
// nobody else can read or write (mode 0600). It is made on first use with
// O_EXCL|O_NOFOLLOW under a temporary name and linked into place, so two
// programs starting at once agree on one key and no symbolic link planted
// under the key's name is ever followed. A key file with group or other
// permission bits, of another owner, not a plain file or of the wrong size
// is refused, never replaced: nothing is protected or unprotected then.
//
// Protected form (ASCII, no "=" and no line break):
//   "enc1:" base64url-unpadded( nonce[24] | secretbox(secret)[16 + n] )
// Anything without the "enc1:" prefix is not protected.
class DataProtection {
public:
    static constexpr std::string_view PREFIX = "enc1:";
    static constexpr std::size_t KEY_BYTES = 32;

    explicit DataProtection(std::string keyPath);
    ~DataProtection();
    DataProtection(const DataProtection&) = delete;
    DataProtection& operator=(const DataProtection&) = delete;

    static bool IsProtected(std::string_view text) { return text.substr(0, PREFIX.size()) == PREFIX; }

    // The protected form of secret; nullopt when no key can be had.
    std::optional<std::string> Protect(std::string_view secret);
    // The secret inside a protected form; nullopt when text is not of that
    // form, was damaged, or was made with another key.
    std::optional<std::string> Unprotect(std::string_view text);

    const std::string& KeyPath() const { return m_keyPath; }

private:
    // Loads the key, making it first when there is none. False (with one
    // message on stderr) when it cannot be had.
    bool HaveKey();
    bool LoadKey(bool& missing);
    bool MakeKey();
    void Warn(const std::string& text);

    std::string m_keyPath;
    std::array<unsigned char, KEY_BYTES> m_key{};
    bool m_haveKey = false;
    bool m_warned = false;
};

} // namespace plat
