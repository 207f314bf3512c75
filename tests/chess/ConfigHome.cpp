// The settings of the whole test program live in a fresh folder of their
// own, never in the user's: the game's store is opened once per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class ConfigHomeEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/chess-tests-config-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

private:
    std::string m_folder;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ConfigHomeEnvironment);

} // namespace
