#pragma once

#include "platform/base/CString.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gfx/GdiTypes.h"

#include <cstdint>
#include <vector>

class CDC;
namespace plat {
class ResourceModule;
}

namespace srv {

// The server's picture: a JPEG resource decoded into a plain device-
// independent bitmap, rows top-down, each padded to a multiple of 4 bytes.
//   3 channels: blue, green, red (grey and colour pictures);
//   4 channels: blue, green, red, alpha, the colours premultiplied by alpha
//               (pictures with a fourth component).
// Pictures are only drawn, never blended: four channels are copied like
// three. A missing or unreadable picture shows the system message
// "Error opening JPEG resource (NAME)" and leaves the picture empty.
class CJpegImage {
public:
    CJpegImage() = default;
    virtual ~CJpegImage() = default;

    // module null: the program's own resources. 1 or 0.
    BOOL LoadFromResource(const char* name, const plat::ResourceModule* module = nullptr);

    // The part sourceRect of the picture into destRect, stretched.
    BOOL Draw(CDC* dc, const CRect& destRect, const CRect& sourceRect, DWORD rop);
    // Draw with the source rectangle equal to rect.
    BOOL DrawAt(CDC* dc, const CRect& rect, DWORD rop);
    BOOL DrawWhole(CDC* dc, DWORD rop);

    // -1 for an empty picture.
    int GetWidth() const { return m_data.empty() ? -1 : m_width; }
    int GetHeight() const { return m_data.empty() ? -1 : m_height; }
    bool IsEmpty() const { return m_data.empty(); }
    int GetChannels() const { return m_channels; }
    int GetPitch() const { return (m_channels * m_width + 3) / 4 * 4; }
    const std::uint8_t* GetPixels() const { return m_data.empty() ? nullptr : m_data.data(); }
    const BITMAPINFO& GetBitmapInfo() const { return m_info; }

    static CString MissingText(const char* name);
    // Decoded red, green, blue, alpha pixels in place to the stored form:
    // blue, green, red, alpha with each colour c' = (c * alpha + 1) >> 8.
    static void PremultiplyRgba(std::uint8_t* pixels, int width, int height, int pitch);

private:
    BOOL Fail(const char* name);

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_data;
    int m_channels = 0;
    BITMAPINFO m_info;
};

} // namespace srv
