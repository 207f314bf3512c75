#pragma once

#include "platform/gfx/JpegEncoder.h"
#include "platform/res/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// Resources made for the tests and added to the program's own: pictures
// encoded here, texts, and files of the source tree's resources/ folder.
class TestResources {
public:
    // Runs add the first time set is asked for: a suite's resources stay for
    // the whole program, however many of its tests run.
    static void AddOnce(const char* set, const std::function<void()>& add)
    {
        static std::set<std::string> done;
        if (done.insert(set).second)
            add();
    }
    // pixel(x, y) gives 0x00RRGGBB (grey pictures use the blue byte).
    static void AddPicture(const char* name, int w, int h, bool grey,
                           const std::function<std::uint32_t(int, int)>& pixel)
    {
        const int ch = grey ? 1 : 3;
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * ch);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = pixel(x, y);
                std::uint8_t* q = raw.data() + (static_cast<std::size_t>(y) * w + x) * ch;
                q[0] = static_cast<std::uint8_t>(p);
                if (!grey) {
                    q[1] = static_cast<std::uint8_t>(p >> 8);
                    q[2] = static_cast<std::uint8_t>(p >> 16);
                }
            }
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(plat::EncodeJpeg(raw.data(), w, h, w * ch, ch, 100, bytes));
        Add("JPEG", name, std::move(bytes));
    }
    static void AddSolid(const char* name, int w, int h, std::uint32_t rgb)
    {
        AddPicture(name, w, h, false, [rgb](int, int) { return rgb; });
    }
    static void AddText(const char* name, const std::string& text)
    {
        Add("TXT", name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // A file below resources/ of the source tree, as resource type/name.
    static void AddSourceFile(const char* type, const char* name, const std::string& path)
    {
        Add(type, name, ReadSourceFile(path));
    }
    static std::vector<std::uint8_t> ReadSourceFile(const std::string& path)
    {
        const char* root = std::getenv("CHESS_SOURCE_DIR");
        std::ifstream in(std::string(root ? root : ".") + "/resources/" + path, std::ios::binary);
        EXPECT_TRUE(in) << path;
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

private:
    struct Entry {
        std::vector<std::uint8_t> bytes;
        std::string type;
        std::string name;
        plat::EmbeddedResource table{};
    };
    static void Add(const char* type, const char* name, std::vector<std::uint8_t> bytes)
    {
        Store().push_back({});
        Entry& e = Store().back();
        e.bytes = std::move(bytes);
        e.type = plat::CanonicalResourceKey(type);
        e.name = plat::CanonicalResourceKey(name);
        e.table = {e.type.c_str(), e.name.c_str(), e.bytes.data(), e.bytes.size()};
        plat::RegisterEmbeddedResources(&e.table, 1);
    }
    static std::deque<Entry>& Store()
    {
        static std::deque<Entry> store;
        return store;
    }
};
