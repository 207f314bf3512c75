#pragma once

#include "platform/res/ResourceModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The default skin module the build makes, and its texts as bytes.
namespace skintest {

inline std::string DefaultModulePath()
{
#ifdef SKIN_MODULE_DIR
    return std::string(SKIN_MODULE_DIR) + "/skin01.dll";
#else
    return std::string();
#endif
}

inline const plat::ResourceModule* DefaultModule()
{
    static std::unique_ptr<plat::ResourceModule> module = plat::ResourceModule::Load(DefaultModulePath());
    return module.get();
}

// The module's text resource, empty when absent.
inline std::string DefaultText(const char* name)
{
    const plat::ResourceModule* module = DefaultModule();
    auto bytes = module ? module->Find("TXT", name) : std::nullopt;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

inline plat::ResourceBytes Bytes(const std::string& text)
{
    return plat::ResourceBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

inline std::vector<char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<char>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Module bytes with the first run of from replaced by to, of the same length
// (a text's words or a resource's name, in place).
inline std::vector<char> Patched(std::vector<char> bytes, const std::string& from, const std::string& to)
{
    const std::string all(bytes.begin(), bytes.end());
    const std::size_t at = all.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(from.size(), to.size());
    if (at != std::string::npos)
        std::copy(to.begin(), to.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// A resource name as the module's directory stores it: a length, then UTF-16.
inline std::string DirectoryName(const std::string& name)
{
    std::string stored{static_cast<char>(name.size()), '\0'};
    for (char c : name)
        stored += std::string{c, '\0'};
    return stored;
}

// The module with one resource renamed (its last letter made a Q), so that
// it no longer holds the resource of that name.
inline std::vector<char> WithoutText(std::vector<char> bytes, const std::string& name)
{
    std::string renamed = name;
    renamed.back() = 'Q';
    return Patched(std::move(bytes), DirectoryName(name), DirectoryName(renamed));
}

#define SKIP_WITHOUT_DEFAULT_SKIN()                                                   \
    do {                                                                             \
        if (!skintest::DefaultModule())                                              \
            GTEST_SKIP() << "the default skin module is not built (mingw binutils)"; \
    } while (0)

// A folder "skin" of modules in a temporary folder of its own.
class SkinFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DEFAULT_SKIN();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = std::filesystem::temp_directory_path() /
                 (std::string("skinfolder-") + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" +
                  test->name());
        std::filesystem::remove_all(m_root);
        m_default = ReadFile(DefaultModulePath());
    }
    void TearDown() override
    {
        if (!m_root.empty())
            std::filesystem::remove_all(m_root);
    }

    std::string Folder() const { return (m_root / "skin").string(); }
    void Write(const std::string& name, const std::vector<char>& bytes) const { WriteFile(m_root / "skin" / name, bytes); }

    std::filesystem::path m_root;
    std::vector<char> m_default;
};

} // namespace skintest
