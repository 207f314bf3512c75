#include "platform/base/FileIo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileIoTest : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override
    {
        char tmpl[] = "/tmp/fileio-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Put(const std::string& name, const std::string& text) const
    {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    std::string Get(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static mode_t ModeOf(const std::string& path)
    {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }
};

TEST_F(FileIoTest, ReadsWholeFilesUnderTheirBound)
{
    Put("ten", "0123456789");
    Put("empty", "");
    fs::create_directory(Path("folder"));
    fs::create_symlink(Path("ten"), Path("link"));
    struct Case {
        const char* name;
        plat::ReadOptions options;
        plat::FileRead::Status status;
        int error;
        const char* bytes;
        bool truncated;
    };
    using S = plat::FileRead::Status;
    const Case cases[] = {
        {"ten", {.maxBytes = 10}, S::Read, 0, "0123456789", false},
        {"ten", {.maxBytes = 100}, S::Read, 0, "0123456789", false},
        {"ten", {.maxBytes = 9}, S::Failed, EFBIG, "", false},
        {"ten", {.maxBytes = 4, .overflow = plat::Overflow::Truncate}, S::Read, 0, "0123", true},
        {"ten", {.maxBytes = 10, .overflow = plat::Overflow::Truncate}, S::Read, 0, "0123456789", false},
        {"empty", {.maxBytes = 0}, S::Read, 0, "", false},
        {"missing", {.maxBytes = 10}, S::Missing, ENOENT, "", false},
        {"folder", {.maxBytes = 10}, S::Failed, EISDIR, "", false},
        {"link", {.maxBytes = 10}, S::Read, 0, "0123456789", false},
        {"link", {.maxBytes = 10, .followLinks = false}, S::Failed, ELOOP, "", false},
    };
    for (const Case& c : cases) {
        std::string bytes = "left over";
        const plat::FileRead read = plat::ReadWholeFile(Path(c.name), bytes, c.options);
        EXPECT_EQ(read.status, c.status) << c.name << " " << c.options.maxBytes;
        EXPECT_EQ(read.error, c.error) << c.name << " " << c.options.maxBytes;
        EXPECT_EQ(bytes, c.bytes) << c.name << " " << c.options.maxBytes;
        EXPECT_EQ(read.truncated, c.truncated) << c.name << " " << c.options.maxBytes;
        if (read.Ok()) {
            EXPECT_EQ(read.info.st_size, static_cast<off_t>(std::string(c.name) == "empty" ? 0 : 10)) << c.name;
        }
    }
    // The byte form reads the same.
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile(Path("ten"), bytes, {.maxBytes = 10}).Ok());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
}

TEST_F(FileIoTest, ReplacingWritesTheWholeFileWithItsModeAndLeavesNothingBeside)
{
    const mode_t oldMask = ::umask(0);
    Put("settings", "old");
    ::chmod(Path("settings").c_str(), 0644);
    // A temporary file a crash left behind, open to everyone, is reused.
    Put("settings.tmp", "half written by a crash, much longer than the new text");
    ::chmod(Path("settings.tmp").c_str(), 0666);
    EXPECT_EQ(plat::WriteFileDurably(Path("settings"), "new", 0600, plat::WriteMode::Replace), 0);
    ::umask(oldMask);
    EXPECT_EQ(Get("settings"), "new");
    EXPECT_EQ(ModeOf(Path("settings")), 0600u);
    EXPECT_EQ(Entries(), 1u);
    EXPECT_EQ(plat::WriteFileDurably(Path("settings"), "", 0600, plat::WriteMode::Replace), 0);
    EXPECT_EQ(Get("settings"), "");
}

TEST_F(FileIoTest, CreatingOnlyNeverReplacesAndLeavesNothingBeside)
{
    const mode_t oldMask = ::umask(0);
    const std::string key(32, '\x01');
    EXPECT_EQ(plat::WriteFileDurably(Path("key"), key, 0600, plat::WriteMode::CreateOnly), 0);
    ::umask(oldMask);
    EXPECT_EQ(Get("key"), key);
    EXPECT_EQ(ModeOf(Path("key")), 0600u);
    // A second writer finds the first one's file and leaves it.
    EXPECT_EQ(plat::WriteFileDurably(Path("key"), "other", 0600, plat::WriteMode::CreateOnly), EEXIST);
    EXPECT_EQ(Get("key"), key);
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileIoTest, AFailedWriteChangesNothing)
{
    for (plat::WriteMode how : {plat::WriteMode::Replace, plat::WriteMode::CreateOnly})
        EXPECT_EQ(plat::WriteFileDurably(Path("no/such/folder/file"), "x", 0600, how), ENOENT);
    // The target is a folder: the rename fails and the temporary file goes.
    fs::create_directory(Path("folder"));
    EXPECT_NE(plat::WriteFileDurably(Path("folder"), "x", 0600, plat::WriteMode::Replace), 0);
    EXPECT_TRUE(fs::is_directory(Path("folder")));
    EXPECT_EQ(Entries(), 1u);
}

} // namespace
