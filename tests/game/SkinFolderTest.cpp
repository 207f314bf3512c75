// Finding skin modules in their folder and opening one for a role, with the
// default module standing in for one that cannot be read.

#include "game/SkinFolder.h"
#include "tests/game/SkinFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using skintest::SkinFolderTest;
using skintest::WithoutText;
using skintest::WriteFile;

// The files differ in one property each, so a wrong list points to the rule that failed. Names
// come back with a backslash between folder and file, whatever separator the file system uses,
// because that is the form Open takes at the end.
TEST_F(SkinFolderTest, ScanListsModulesByRoleWithNamesRelativeToTheFolder)
{
    WriteFile(m_root / "skin" / "skin01.dll", m_default);
    // The upper-case extension must still count as a module. Renaming the PLAIN resource makes
    // this module drop out of that role only.
    WriteFile(m_root / "skin" / "Wood" / "oak.DLL", WithoutText(m_default, "PLAIN"));
    // Two texts are renamed, which leaves BOARD as the only role this module can serve.
    WriteFile(m_root / "skin" / "boards.dll", WithoutText(WithoutText(m_default, "PLAIN"), "VOLUME"));
    WriteFile(m_root / "skin" / "notes.dll", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'u', 'l', 'e'});
    // The bytes are a complete module, so only the extension can keep this file out of the list.
    WriteFile(m_root / "skin" / "readme.txt", m_default);

    SkinFolder folder(Folder());
    folder.Scan();
    std::vector<std::string> names;
    for (const SkinFolder::Module& m : folder.Modules())
        names.push_back(m.name.Str());
    // A folder's own files first, then its sub-folders; files that are no
    // module and files of other types are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"boards.dll", "skin01.dll", "Wood\\oak.DLL"}));

    const std::pair<SkinRole, std::vector<std::string>> roles[] = {
        {SKIN_BOARD, {"boards.dll", "skin01.dll", "Wood\\oak.DLL"}},
        {SKIN_PLAIN, {"skin01.dll"}},
        {SKIN_VOLUME, {"skin01.dll", "Wood\\oak.DLL"}},
    };
    for (const auto& [role, expected] : roles) {
        std::vector<std::string> found;
        for (const CString& name : folder.ModulesFor(role))
            found.push_back(name.Str());
        EXPECT_EQ(found, expected) << SKIN_ROLES[role].textName;
    }
    // The names open the modules they came from.
    EXPECT_NE(folder.Open("Wood\\oak.DLL"), nullptr);
}

// SetUp removes the root folder and this test writes nothing, so Folder() names a path that does
// not exist.
TEST_F(SkinFolderTest, AMissingFolderHoldsNoModules)
{
    SkinFolder folder(Folder());
    folder.Scan();
    EXPECT_TRUE(folder.Modules().empty());
    EXPECT_TRUE(folder.ModulesFor(SKIN_BOARD).empty());
}

TEST_F(SkinFolderTest, AModuleThatCannotBeReadIsReplacedByTheDefault)
{
    struct Report {
        SkinFolder::Failure failure;
        std::string message;
    };
    // The messages are listed in the order they must arrive: first the one about the requested
    // module, then, if the default fails too, the one about skin01.dll.
    const struct {
        const char* what;
        bool defaultPresent;
        const char* name;
        std::vector<std::string> messages;
        bool opens;
    } cases[] = {
        {"present", true, "other.dll", {}, true},
        {"missing", true, "gone.dll", {"Can't find gone.dll"}, true},
        {"not a module", true, "broken.dll", {"Can't find broken.dll"}, true},
        {"no name", true, "", {"Can't find "}, true},
        {"missing without the default", false, "gone.dll", {"Can't find gone.dll", "Can't load skin01.dll"}, false},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty root. Otherwise skin01.dll from an earlier case would
        // still be there in the last one, which needs it absent.
        fs::remove_all(m_root);
        // Without its BOARD text, this module can be told from the default after opening.
        WriteFile(m_root / "skin" / "other.dll", WithoutText(m_default, "BOARD"));
        // The first 200 bytes alone make a file that exists but does not read as a module; it is
        // reported in the same words as a missing one.
        WriteFile(m_root / "skin" / "broken.dll", std::vector<char>(m_default.begin(), m_default.begin() + 200));
        if (c.defaultPresent)
            WriteFile(m_root / "skin" / "skin01.dll", m_default);
        SkinFolder folder(Folder());
        std::vector<Report> reports;
        auto module = folder.OpenOrDefault(c.name, [&reports](SkinFolder::Failure f, const CString& message) {
            reports.push_back({f, message.Str()});
        });
        EXPECT_EQ(module != nullptr, c.opens) << c.what;
        // This must stop the test on a mismatch, because the loop below indexes the expected
        // messages by the number of reports received.
        ASSERT_EQ(reports.size(), c.messages.size()) << c.what;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].message, c.messages[i]) << c.what;
            EXPECT_EQ(reports[i].failure, i == 0 ? SkinFolder::MODULE_MISSING : SkinFolder::DEFAULT_MISSING);
        }
        // The stand-in is the default module, which serves every role.
        if (module) {
            // With no messages, other.dll itself was opened and has no BOARD text; with one
            // message, the default was opened and has it.
            EXPECT_EQ(SkinFolder::FindText(*module, SKIN_BOARD).has_value(), !c.messages.empty()) << c.what;
        }
    }
}

TEST_F(SkinFolderTest, NamesFromTheSettingsOpenOnlyFilesInsideTheFolder)
{
    WriteFile(m_root / "skin" / "skin01.dll", m_default);
    WriteFile(m_root / "skin" / "Wood" / "Oak.dll", m_default);
    // A readable module just outside the folder: a refused name is refused for its path, not
    // because nothing is there.
    WriteFile(m_root / "outside.dll", m_default);
    const std::string outside = (m_root / "outside.dll").string();
    // Letter case and either separator are accepted. Parent steps, a leading dot, drive letters,
    // rooted paths, empty parts and bare folders are refused, even where the path would end inside
    // the folder, as wood\..\skin01.dll does.
    const struct {
        std::string name;
        const char* opens; // the file reached, relative to the folder; null for none
    } cases[] = {
        {"skin01.dll", "skin01.dll"},
        {"SKIN01.DLL", "skin01.dll"},
        {"wood\\oak.dll", "Wood/Oak.dll"},
        {"Wood/Oak.dll", "Wood/Oak.dll"},
        {"WOOD\\OAK.DLL", "Wood/Oak.dll"},
        {"..\\outside.dll", nullptr},
        {"../outside.dll", nullptr},
        {"wood\\..\\skin01.dll", nullptr},
        {"wood\\..\\..\\outside.dll", nullptr},
        {outside, nullptr},
        {"\\outside.dll", nullptr},
        {"C:\\skin\\skin01.dll", nullptr},
        {"C:skin01.dll", nullptr},
        {".\\skin01.dll", nullptr},
        {"wood\\", nullptr},
        {"wood", nullptr},
        {"wood\\\\oak.dll", nullptr},
        {"gone.dll", nullptr},
        {"", nullptr},
    };
    // No Scan comes first: Resolve and Open must work from the name alone.
    SkinFolder folder(Folder());
    for (const auto& c : cases) {
        const auto path = folder.Resolve(c.name.c_str());
        if (c.opens) {
            ASSERT_TRUE(path.has_value()) << c.name;
            // The result carries the spelling on disk, so SKIN01.DLL must give skin01.dll.
            EXPECT_EQ(fs::path(*path), fs::path(Folder()) / c.opens) << c.name;
            EXPECT_NE(folder.Open(c.name.c_str()), nullptr) << c.name;
        } else {
            EXPECT_FALSE(path.has_value()) << c.name << " -> " << path.value_or("");
            EXPECT_EQ(folder.Open(c.name.c_str()), nullptr) << c.name;
        }
    }
}

} // namespace
