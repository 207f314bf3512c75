// Dependencies run only downward. Every `#include "…"` line of the tree is
// checked against the table of allowed layer edges, and the third-party
// libraries the platform wraps are included nowhere else in the programs'
// own code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Layer { Engine, Platform, Toolkit, Net, Game, ServerCore, ServerWindow, Free, Unknown };

const char* Name(Layer layer)
{
    switch (layer) {
    case Layer::Engine: return "engine";
    case Layer::Platform: return "platform";
    case Layer::Toolkit: return "toolkit";
    case Layer::Net: return "net";
    case Layer::Game: return "game";
    case Layer::ServerCore: return "server core";
    case Layer::ServerWindow: return "server window";
    case Layer::Free: return "tools, tests, benchmarks";
    case Layer::Unknown: break;
    }
    return "outside every layer";
}

bool Starts(const std::string& path, const char* prefix) { return path.rfind(prefix, 0) == 0; }

// The layer of a path from the tree root ("server/window/ServerDlg.h").
Layer LayerOf(const std::string& path)
{
    if (Starts(path, "server/window/"))
        return Layer::ServerWindow;
    struct Folder {
        const char* prefix;
        Layer layer;
    };
    static const Folder folders[] = {
        {"engine/", Layer::Engine}, {"platform/", Layer::Platform}, {"toolkit/", Layer::Toolkit},
        {"net/", Layer::Net},       {"game/", Layer::Game},         {"server/", Layer::ServerCore},
        {"tools/", Layer::Free},    {"tests/", Layer::Free},        {"bench/", Layer::Free},
    };
    for (const Folder& f : folders)
        if (Starts(path, f.prefix))
            return f.layer;
    return Layer::Unknown;
}

// The allowed edges: each layer may include itself and the layers listed.
bool Allowed(Layer from, Layer to)
{
    if (from == Layer::Free)
        return true;
    if (to == from)
        return true;
    switch (from) {
    case Layer::Toolkit:
    case Layer::Net: return to == Layer::Platform;
    case Layer::Game: return to == Layer::Engine || to == Layer::Toolkit || to == Layer::Net || to == Layer::Platform;
    case Layer::ServerCore: return to == Layer::Net || to == Layer::Platform;
    case Layer::ServerWindow:
        return to == Layer::ServerCore || to == Layer::Toolkit || to == Layer::Net || to == Layer::Platform;
    default: return false; // engine and platform stand on nothing else
    }
}

// The libraries the platform wraps: their headers stay inside platform/.
bool WrappedLibraryHeader(const std::string& header)
{
    static const std::regex wrapped(
        R"(^(SDL[^/]*\.h|SDL2/.*|turbojpeg\.h|jpeglib\.h|sodium\.h|sodium/.*|fontconfig/.*|X11/.*|ft2build\.h|freetype2?/.*|iconv\.h|libav[a-z]*/.*|libsw[a-z]*/.*))");
    return std::regex_match(header, wrapped);
}

// What an include line of `file` (a path from the tree root) names, resolved
// the way the compiler does: from the tree root, or else beside the file.
std::string Resolve(const std::string& file, const std::string& included)
{
    if (LayerOf(included) != Layer::Unknown)
        return included;
    return (fs::path(file).parent_path() / included).lexically_normal().generic_string();
}

struct Include {
    std::string text;
    bool quoted = false;
};

// The include directives of a source text, in order.
std::vector<Include> IncludesOf(std::istream& in)
{
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^">]+)[">].*)");
    std::vector<Include> found;
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, directive))
            found.push_back({m[2].str(), m[1].str() == "\""});
    return found;
}

// Empty when the include obeys the rule; otherwise why it does not.
std::string Fault(const std::string& file, const Include& include)
{
    const Layer from = LayerOf(file);
    if (!include.quoted) {
        if (from != Layer::Platform && from != Layer::Free && WrappedLibraryHeader(include.text))
            return std::string(Name(from)) + " includes <" + include.text + ">, a library only the platform wraps";
        return {};
    }
    const Layer to = LayerOf(Resolve(file, include.text));
    if (Allowed(from, to))
        return {};
    return std::string(Name(from)) + " includes \"" + include.text + "\" of " + Name(to);
}

struct EdgeCase {
    const char* file;
    const char* included;
    bool quoted;
    bool allowed;
};

TEST(LayerRule, TheTableOfEdges)
{
    const EdgeCase cases[] = {
        {"engine/Search.cpp", "engine/Board.h", true, true},
        {"engine/Search.cpp", "platform/base/CString.h", true, false},
        {"platform/ui/Wnd.cpp", "platform/gfx/CDC.h", true, true},
        {"platform/ui/Wnd.cpp", "toolkit/SkinDialog.h", true, false},
        {"platform/gfx/Surface.cpp", "SDL.h", false, true},
        {"toolkit/SkinButton.cpp", "platform/app/Button.h", true, true},
        {"toolkit/SkinButton.cpp", "game/Options.h", true, false},
        {"toolkit/SkinButton.cpp", "engine/Board.h", true, false},
        {"toolkit/SkinButton.cpp", "SDL.h", false, false},
        {"toolkit/JpegImage.cpp", "turbojpeg.h", false, false},
        {"net/NetSocket.cpp", "platform/net/Socket.h", true, true},
        {"net/NetSocket.cpp", "toolkit/SkinDialog.h", true, false},
        {"game/ChessView.cpp", "engine/Board.h", true, true},
        {"game/ChessView.cpp", "toolkit/SkinView.h", true, true},
        {"game/ChessView.cpp", "net/NetSocket.h", true, true},
        {"game/ChessView.cpp", "platform/media/Audio.h", true, true},
        {"game/ChessView.cpp", "server/GameServer.h", true, false},
        {"game/ChessView.cpp", "tests/toolkit/TestResources.h", true, false},
        {"game/VideoWnd.cpp", "libavcodec/avcodec.h", false, false},
        {"game/Options.cpp", "sodium.h", false, false},
        {"game/Options.cpp", "vector", false, true},
        {"server/GameServer.cpp", "net/Message.h", true, true},
        {"server/GameServer.cpp", "platform/store/PasswordHash.h", true, true},
        {"server/GameServer.cpp", "toolkit/SkinDialog.h", true, false},
        {"server/GameServer.cpp", "server/window/ServerView.h", true, false},
        {"server/GameServer.cpp", "SDL2/SDL.h", false, false},
        {"server/window/ServerView.cpp", "server/GameServer.h", true, true},
        {"server/window/ServerView.cpp", "toolkit/SkinScrollBar.h", true, true},
        {"server/window/ServerView.cpp", "game/Options.h", true, false},
        {"server/window/ServerView.cpp", "engine/Board.h", true, false},
        {"tests/game/OptionsTest.cpp", "server/window/ServerDlg.h", true, true},
        {"tests/platform/ui/PaintTest.cpp", "SDL.h", false, true},
        {"tools/engine-cli/main.cpp", "tools/engine-cli/GoCommand.h", true, true},
        {"bench/ui/UiBench.cpp", "platform/ui/Wnd.h", true, true},
        // Beside the file: the folder of the including file decides.
        {"toolkit/SkinButton.cpp", "SkinDialog.h", true, true},
        {"engine/Search.cpp", "../game/Options.h", true, false},
    };
    for (const EdgeCase& c : cases)
        EXPECT_EQ(Fault(c.file, {c.included, c.quoted}).empty(), c.allowed) << c.file << " -> " << c.included;
}

TEST(LayerRule, IncludeLinesAreFoundAsTheCompilerReadsThem)
{
    std::istringstream text("#include \"engine/Board.h\"\n"
                            "  #  include <vector>  // a comment\n"
                            "// #include \"game/Options.h\" in a comment\n"
                            "#pragma once\n"
                            "#include \"platform/base/CString.h\" // trailing\n");
    const std::vector<Include> found = IncludesOf(text);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text, "engine/Board.h");
    EXPECT_TRUE(found[0].quoted);
    EXPECT_EQ(found[1].text, "vector");
    EXPECT_FALSE(found[1].quoted);
    EXPECT_EQ(found[2].text, "platform/base/CString.h");
}

bool SourceFile(const fs::path& path)
{
    static const char* const endings[] = {".h", ".hpp", ".cpp", ".cc", ".c", ".inc"};
    const std::string ext = path.extension().string();
    return std::any_of(std::begin(endings), std::end(endings), [&](const char* e) { return ext == e; });
}

TEST(LayerRule, EveryIncludeOfTheTreeFollowsTheTable)
{
    const char* env = std::getenv("CHESS_SOURCE_DIR");
    const fs::path root = env && *env ? fs::path(env) : fs::current_path();
    ASSERT_TRUE(fs::exists(root / "engine")) << "not the tree root: " << root;
    std::size_t files = 0;
    std::vector<std::string> faults;
    for (const char* top : {"engine", "platform", "toolkit", "net", "game", "server", "tools", "tests", "bench"}) {
        if (!fs::is_directory(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !SourceFile(entry.path()))
                continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            ++files;
            for (const Include& include : IncludesOf(in)) {
                const std::string fault = Fault(file, include);
                if (!fault.empty())
                    faults.push_back(file + ": " + fault);
            }
        }
    }
    EXPECT_GT(files, 100u);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

} // namespace
