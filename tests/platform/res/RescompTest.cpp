/*
 * Tests the resource embedder from outside, as a separate program run through the shell. The
 * fixture creates a private directory with two small input files; Run writes a manifest there,
 * starts the embedder and returns its exit status. The output string holds the generated source
 * after success and the error text after a failure, so both tests search the same variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The embedder is built beside the test programs.
std::string Rescomp()
{
    char exe[4096] = {};
    // readlink adds no terminator, so the length comes from its result. If it fails, the path is
    // empty and the bare name "rescomp" is left for the shell to look up.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    return (fs::path(std::string(exe, n > 0 ? static_cast<std::size_t>(n) : 0)).parent_path() / "rescomp").string();
}

struct RescompFixture : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("rescomp_test_" + std::to_string(getpid()));
    RescompFixture()
    {
        fs::create_directories(dir / "pics");
        std::ofstream(dir / "pics" / "a.jpg") << "AAAA";
        std::ofstream(dir / "pics" / "b c.txt") << "text";
    }
    ~RescompFixture() override { fs::remove_all(dir); }

    // Runs the embedder over one manifest; answers its exit status and output.
    int Run(const std::string& manifest, std::string& output)
    {
        // The temporary stream closes the manifest at the end of this statement, before the
        // command reads it.
        std::ofstream(dir / "test.manifest") << manifest;
        const fs::path out = dir / "out.cpp";
        const std::string cmd = Rescomp() + " --root " + dir.string() + " --out " + out.string() + " " +
                                (dir / "test.manifest").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        std::stringstream text;
        text << std::ifstream(status == 0 ? out : dir / "err.txt").rdbuf();
        output = text.str();
        // A child that did not exit normally gives -1, which matches neither status expected by
        // the tests.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

} // namespace

TEST_F(RescompFixture, WritesCanonicalKeysAndSkipsComments)
{
    std::string out;
    // The manifest mixes awkward forms: lower-case names, a number with a leading zero, a CR LF
    // ending, a path containing a space, and trailing blanks. Names come out in capitals, and 0107
    // becomes #107.
    ASSERT_EQ(Run("# pictures\n\njpeg face pics/a.jpg\r\nWAVE 0107 pics/a.jpg\ntxt #12 pics/b c.txt  \n"
                  "   # indented comment\n",
                  out),
              0)
        << out;
    EXPECT_NE(out.find("{\"JPEG\", \"FACE\", embedded_resource_0"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"WAVE\", \"#107\", embedded_resource_1"), std::string::npos);
    EXPECT_NE(out.find("{\"TXT\", \"#12\", embedded_resource_2"), std::string::npos);
    EXPECT_NE(out.find("/pics/b c.txt"), std::string::npos);
    // Three entries take the numbers 0 to 2, so a fourth would mean that a comment or blank line
    // was taken for an entry. Using a.jpg under two keys is allowed.
    EXPECT_EQ(out.find("embedded_resource_3"), std::string::npos);
}

TEST_F(RescompFixture, RefusesBadManifests)
{
    struct Case {
        const char* manifest;
        const char* message;
    };
    // The third case differs from its first line in letter case alone, so duplicates must be found
    // after names are put into canonical form.
    const Case cases[] = {
        {"jpeg face pics/missing.jpg\n", "no such file"},
        {"jpeg face\n", "expected TYPE NAME PATH"},
        {"jpeg face pics/a.jpg\nJPEG FACE pics/a.jpg\n", "already given"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(Run(c.manifest, out), 1) << c.manifest;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_NE(out.find("test.manifest:"), std::string::npos) << out; // says where
    }
}
