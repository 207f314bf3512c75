// Every test of the game runs against a settings store of its own: the
// game's store (GetAppRegistry) is opened once per program, so it is opened
// here, in a fresh temporary folder, before any test can reach it.

#include "game/ChessApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class GameSettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/chess-game-tests-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        const std::string saved = old ? old : "";
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        GetAppRegistry();
        if (old)
            setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

private:
    std::string m_folder;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GameSettingsEnvironment);

} // namespace
