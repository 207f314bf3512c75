/*
 * The fixture redirects configuration through the environment: SetUp remembers the variable and
 * points it at a new directory, the helpers read and write whole files by path, and TearDown
 * restores the variable before deleting the directory.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Points XDG_CONFIG_HOME at a fresh temporary folder for one test, so that
// settings written by the test (and by processes it forks) never touch the
// user's own.
class TempConfigHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/chess-store-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_home = pattern;
        // Unset and empty are different states, so a flag records which one to restore. The value
        // is copied before setenv runs, because that call may invalidate the pointer from getenv.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
    }

    void TearDown() override
    {
        if (m_hadOld)
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // With an error_code a failed removal is reported there instead of throwing
        // filesystem_error out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(m_home, ec);
    }

    const std::string& Home() const { return m_home; }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::string m_home;
    std::string m_old;
    bool m_hadOld = false;
};
