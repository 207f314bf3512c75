#pragma once

#include "platform/base/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One rasterising font at one pixel size. Text reaching here is UTF-8.
class FontFace {
public:
    struct Request {
        std::string faceName; // as the caller names it ("Times New Roman")
        int emPixels = 0;     // > 0: em size; <= 0 with cellPixels > 0: cell height
        int cellPixels = 0;
        int weight = 400;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
    };

    // Shared per distinct request; null when no font file can be opened.
    static std::shared_ptr<FontFace> Get(const Request& request);
    // The file the face name resolves to (for tests and diagnostics).
    static std::string ResolveFile(const std::string& faceName, int weight, bool italic);

    virtual ~FontFace() = default;
    virtual int Height() const = 0; // ascent + descent
    virtual int Ascent() const = 0;
    virtual int Descent() const = 0;
    virtual int LineSkip() const = 0;
    virtual int AverageCharWidth() const = 0;
    virtual int MaxCharWidth() const = 0;
    virtual int Weight() const = 0;
    virtual CSize Extent(std::string_view utf8) const = 0;
    // Coverage of the text, 0..255 per pixel, width x Height() rows;
    // origin is the top-left of the cell (the ascent line is row Ascent()).
    virtual bool Render(std::string_view utf8, int& width, std::vector<std::uint8_t>& coverage) const = 0;
};

} // namespace plat
