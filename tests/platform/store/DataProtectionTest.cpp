/*
 * Checks how secrets are sealed under a key file and how the registry stores them on top of that.
 * The key file sits in the same folder as the settings, so one folder holds all that a test
 * inspects. Sealed values are also opened directly with libsodium, which pins the stored format
 * apart from the class's own Unprotect. Where the key file cannot be used, both layers must refuse
 * the secret rather than store it in clear.
 */
#include "platform/store/DataProtection.h"
#include "platform/store/Registry.h"
#include "tests/platform/store/TempConfigHome.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Goes with Folder(): values under this key are expected in that folder, with the leading Software
// left out of the path.
constexpr const char* KEY = "Software\\Tolvane\\Chess 2.5";

class DataProtectionTest : public TempConfigHome {
protected:
    std::string Folder() const { return Home() + "/Tolvane/Chess 2.5"; }
    std::string KeyPath() const { return Folder() + "/protect.key"; }
    std::string SettingsText() const { return ReadFile(Folder() + "/settings.txt"); }
    static mode_t ModeOf(const std::string& path)
    {
        // lstat describes a symbolic link itself and not its target, so a link that was replaced
        // or followed can be told apart. A missing file gives 0.
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
    }
    // The bytes of a sealed value after its prefix, decoded from base64url.
    static std::vector<unsigned char> Decoded(const std::string& sealed)
    {
        const std::string body = sealed.substr(plat::DataProtection::PREFIX.size());
        // Base64 text is longer than what it encodes, so the text's own length is always room
        // enough; the vector is cut to the real length afterwards. Text that does not decode gives
        // an empty vector.
        std::vector<unsigned char> bytes(body.size());
        std::size_t length = 0;
        if (sodium_base642bin(bytes.data(), bytes.size(), body.data(), body.size(), nullptr, &length, nullptr,
                              sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
            length = 0;
        bytes.resize(length);
        return bytes;
    }
    // The secret in a decoded value, opened with key; nothing when it does not open.
    static std::optional<std::string> Opened(const std::vector<unsigned char>& box, const std::string& key)
    {
        // The layout is the nonce, then the authentication tag and the encrypted bytes. The size
        // check comes first because the subtraction below is unsigned and would wrap on a short
        // box. The key must be of full length, since libsodium reads a fixed number of bytes from
        // it.
        const std::size_t head = crypto_secretbox_NONCEBYTES;
        if (box.size() < head + crypto_secretbox_MACBYTES)
            return std::nullopt;
        std::string secret(box.size() - head - crypto_secretbox_MACBYTES, '\0');
        // A non-zero result means that the tag does not match: a wrong key or altered bytes.
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()), box.data() + head,
                                       box.size() - head, box.data(),
                                       reinterpret_cast<const unsigned char*>(key.data())) != 0)
            return std::nullopt;
        return secret;
    }
};

TEST_F(DataProtectionTest, SecretsRoundTripAndTheKeyFileIsPrivate)
{
    std::filesystem::create_directories(Folder());
    plat::DataProtection p(KeyPath());
    // The empty secret, a short one, bytes that are not valid UTF-8 and one of 300 characters:
    // sealing has to treat a secret as raw bytes of any length.
    const std::string secrets[] = {"", "pw", std::string("\xcf\xe0\xf0\xee\xeb\xfc"), std::string(300, 'x')};
    for (const std::string& secret : secrets) {
        const std::optional<std::string> sealed = p.Protect(secret);
        ASSERT_TRUE(sealed) << secret;
        EXPECT_TRUE(plat::DataProtection::IsProtected(*sealed));
        EXPECT_EQ(sealed->find('='), std::string::npos); // settings and rating files use "=" as a separator
        EXPECT_EQ(sealed->find('\n'), std::string::npos);
        EXPECT_NE(*sealed, *p.Protect(secret)); // a fresh nonce every time
        EXPECT_EQ(p.Unprotect(*sealed), secret);
    }
    // The mask drops the file type but keeps the set-id and sticky bits, so those must be clear as
    // well.
    EXPECT_EQ(ModeOf(KeyPath()) & 07777, 0600u);
    EXPECT_TRUE(S_ISREG(ModeOf(KeyPath())));

    // What the sealed value holds: a nonce and the secret boxed under the key
    // file's key, nothing more. Decoded, it is exactly as long as that box, so
    // no readable copy of the secret rides along, and only the key opens it.
    const std::string key = ReadFile(KeyPath());
    ASSERT_EQ(key.size(), plat::DataProtection::KEY_BYTES);
    std::string otherKey = key;
    // One bit differs and the length stays the same, so a refusal can only come from the key's
    // value.
    otherKey[0] = static_cast<char>(otherKey[0] ^ 1);
    for (const std::string& secret : secrets) {
        const std::vector<unsigned char> box = Decoded(*p.Protect(secret));
        // For "pw" that is 24 + 16 + 2 = 42 bytes.
        ASSERT_EQ(box.size(), crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
        EXPECT_EQ(Opened(box, key), secret);
        EXPECT_FALSE(Opened(box, otherKey));
    }

    // A second object (a later run of the program) reads the same key.
    plat::DataProtection later(KeyPath());
    EXPECT_EQ(later.Unprotect(*p.Protect("again")), "again");
}

TEST_F(DataProtectionTest, DamagedOrForeignValuesDoNotOpen)
{
    std::filesystem::create_directories(Folder());
    plat::DataProtection p(KeyPath());
    const std::string sealed = *p.Protect("secret");

    std::string flipped = sealed;
    // The last character of unpadded base64 may carry spare bits that decode to nothing. The third
    // from the end lies in a full group here, so changing it is sure to change a sealed byte. The
    // choice between A and B guarantees a different character.
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';
    // For scale, "AAAA" decodes to 3 bytes, while even an empty secret needs 40 for nonce and tag.
    const std::string cases[] = {
        "secret",                                   // not protected at all
        "enc1:",                                    // nothing inside
        "enc1:AAAA",                                // shorter than nonce and tag
        sealed.substr(0, sealed.size() - 4),        // cut short
        flipped,                                    // one byte changed
        sealed + "!",                               // not base64
        "enc1:" + std::string(200000, 'A'),         // far longer than any secret
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(p.Unprotect(text)) << text.substr(0, 40);

    // Made with another user's (another folder's) key.
    std::filesystem::create_directories(Home() + "/other");
    plat::DataProtection other(Home() + "/other/protect.key");
    EXPECT_FALSE(other.Unprotect(sealed));
}

TEST_F(DataProtectionTest, UnsafeKeyFilesAreRefusedAndLeftAlone)
{
    // Each make function puts one unacceptable thing at the key's path, in a folder that has just
    // been emptied.
    struct Case {
        const char* what;
        void (*make)(const std::string& key);
    };
    const Case cases[] = {
        {"readable by others",
         [](const std::string& key) {
             // 32 bytes is the right size, so the permissions alone must cause the refusal.
             WriteFile(key, std::string(32, 'k'));
             ::chmod(key.c_str(), 0644);
         }},
        {"writable by the group",
         [](const std::string& key) {
             WriteFile(key, std::string(32, 'k'));
             ::chmod(key.c_str(), 0620);
         }},
        {"a symbolic link to a private key",
         [](const std::string& key) {
             // The target is a valid private key of the right size; only the link in front of it
             // is wrong.
             WriteFile(key + ".real", std::string(32, 'k'));
             ::chmod((key + ".real").c_str(), 0600);
             ASSERT_EQ(::symlink((key + ".real").c_str(), key.c_str()), 0);
         }},
        {"a dangling symbolic link",
         [](const std::string& key) { ASSERT_EQ(::symlink((key + ".nowhere").c_str(), key.c_str()), 0); }},
        {"the wrong size",
         [](const std::string& key) {
             // One byte short, with the right permissions, so the size alone is at fault.
             WriteFile(key, std::string(31, 'k'));
             ::chmod(key.c_str(), 0600);
         }},
        {"a folder", [](const std::string& key) { std::filesystem::create_directories(key); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        c.make(KeyPath());
        // Includes the file type, so the later comparison notices a changed mode as well as a link
        // or folder replaced by a regular file.
        const mode_t before = ModeOf(KeyPath());

        plat::DataProtection p(KeyPath());
        EXPECT_FALSE(p.Protect("pw"));
        EXPECT_EQ(ModeOf(KeyPath()), before);
        // Matters for the link case only; in the others the file does not exist and its content is
        // not read.
        EXPECT_FALSE(std::filesystem::exists(Folder() + "/protect.key.real") &&
                     ReadFile(Folder() + "/protect.key.real") != std::string(32, 'k'));
        // Creating a key through the dangling link would make its target appear.
        EXPECT_FALSE(std::filesystem::exists(KeyPath() + ".nowhere"));

        // The store keeps no secret then, not even in clear.
        CRegistry reg;
        ASSERT_EQ(reg.Open(KEY), 0);
        // An older clear value is put in place first: the refused write below must also wipe it,
        // not just leave out the new secret.
        ASSERT_EQ(reg.SetString("passAl", "old"), 0);
        EXPECT_NE(reg.SetProtectedString("passAl", "pw"), 0);
        CString back;
        reg.GetProtectedString("passAl", &back, "none");
        // Empty and not "none": the name is still present, with an empty value, because a missing
        // name would give the default.
        EXPECT_EQ(back, CString(""));
        EXPECT_EQ(SettingsText().find("pw"), std::string::npos);
        EXPECT_EQ(SettingsText().find("old"), std::string::npos);
    }
}

TEST_F(DataProtectionTest, ProgramsStartingAtOnceAgreeOnOneKey)
{
    std::filesystem::create_directories(Folder());
    constexpr int N = 8;
    std::optional<std::string> sealed[N];
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < N; ++i)
            threads.emplace_back([&, i] {
                // Each thread has its own object, as separate programs would, and writes only its
                // own slot of sealed, so no lock is needed; the slots are read after the joins.
                plat::DataProtection p(KeyPath());
                sealed[i] = p.Protect("pw" + std::to_string(i));
            });
        for (auto& t : threads)
            t.join();
    }
    plat::DataProtection reader(KeyPath());
    for (int i = 0; i < N; ++i) {
        ASSERT_TRUE(sealed[i]);
        // A thread that had sealed with a key of its own, later overwritten, would fail here, as
        // the reader knows only the key that remained.
        EXPECT_EQ(reader.Unprotect(*sealed[i]), "pw" + std::to_string(i));
    }
    // No temporary key file is left behind.
    int files = 0;
    // rfind with position 0 is a prefix test, so protect.key itself and any longer name built on
    // it are counted.
    for (const auto& e : std::filesystem::directory_iterator(Folder()))
        files += e.path().filename().string().rfind("protect.key", 0) == 0;
    EXPECT_EQ(files, 1);
}

TEST_F(DataProtectionTest, RegistryKeepsSecretsProtectedAndUpgradesClearOnes)
{
    {
        CRegistry reg;
        ASSERT_EQ(reg.Open(KEY), 0);
        ASSERT_EQ(reg.SetProtectedString("passAl", "s3cret"), 0);
        ASSERT_EQ(reg.SetString("passBob", "clearpw"), 0); // as an older version left it
    }
    EXPECT_EQ(SettingsText().find("s3cret"), std::string::npos);

    CRegistry reg;
    ASSERT_EQ(reg.Open(KEY), 0);
    CString text;
    reg.GetProtectedString("passAl", &text, "");
    EXPECT_EQ(text, CString("s3cret"));
    // GetString returns the stored text as it is, which shows that the value on record is the
    // sealed form.
    reg.GetString("passAl", &text, "");
    EXPECT_TRUE(plat::DataProtection::IsProtected(text.Str()));

    // A value without the prefix is handed back unchanged. Reading does not seal it; the
    // SetProtectedString call that follows does.
    reg.GetProtectedString("passBob", &text, "");
    EXPECT_EQ(text, CString("clearpw"));
    ASSERT_EQ(reg.SetProtectedString("passBob", text), 0);
    EXPECT_EQ(SettingsText().find("clearpw"), std::string::npos);
    reg.GetProtectedString("passBob", &text, "");
    EXPECT_EQ(text, CString("clearpw"));

    reg.GetProtectedString("passNobody", &text, "dflt");
    EXPECT_EQ(text, CString("dflt"));

    // A protected value whose key is gone reads as the default.
    std::filesystem::remove(KeyPath());
    // A new object is used because reg has already worked with the key and might still hold it.
    CRegistry fresh;
    ASSERT_EQ(fresh.Open(KEY), 0);
    fresh.GetProtectedString("passAl", &text, "");
    EXPECT_EQ(text, CString(""));
}

} // namespace
