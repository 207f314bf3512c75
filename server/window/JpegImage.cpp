/*
 * Turns a JPEG resource into a bitmap in memory and stretches parts of it onto a device context.
 * Loading checks the header, decodes into a local buffer and fills the members only once that has
 * succeeded; a failure on the way goes through Fail, which empties the picture and reports its
 * name. An empty m_data marks a picture without content, and Draw, which the other drawing calls
 * end in, tests it first.
 */
#include "server/window/JpegImage.h"

#include "platform/gfx/CDC.h"
#include "platform/gfx/JpegDecoder.h"
#include "platform/res/Resources.h"
#include "toolkit/SystemMessage.h"

#include <new>
#include <utility>

namespace srv {

namespace {

// A header promising a picture far larger than any screen is refused before
// memory is taken for it.
constexpr int MAX_SIDE = 16384;
constexpr long long MAX_PIXELS = 1LL << 25;

} // namespace

CString CJpegImage::MissingText(const char* name)
{
    CString text;
    text.Format("Error opening JPEG resource (%s)", name ? name : "");
    return text;
}

void CJpegImage::PremultiplyRgba(std::uint8_t* pixels, int width, int height, int pitch)
{
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x, p += 4) {
            const unsigned a = p[3];
            // The shift divides by 256, not 255: c = 200 with a = 128 gives 25601 >> 8 = 100, and
            // c = 255 with a = 255 gives 254, so full alpha can still darken a colour by one.
            const auto scale = [a](unsigned c) { return static_cast<std::uint8_t>((c * a + 1) >> 8); };
            // Red is kept aside because its byte is overwritten by blue before it is used.
            const std::uint8_t red = p[0];
            p[0] = scale(p[2]);
            p[1] = scale(p[1]);
            p[2] = scale(red);
        }
    }
}

BOOL CJpegImage::Fail(const char* name)
{
    m_data.clear();
    m_width = m_height = m_channels = 0;
    ShowSystemMessage(MissingText(name));
    return 0;
}

BOOL CJpegImage::LoadFromResource(const char* name, const plat::ResourceModule* module)
{
    // The old picture goes first, so a failed load never leaves the previous one on show.
    m_data.clear();
    m_width = m_height = m_channels = 0;
    const auto found = plat::FindResource(module, "jpeg", name ? name : "");
    plat::JpegInfo info;
    // The tests run left to right, so info is read only after the header was understood. The
    // product is taken in long long; 8192 x 4096 is exactly MAX_PIXELS and still passes.
    if (!found || !plat::ReadJpegInfo(found->data(), found->size(), info) || info.width > MAX_SIDE ||
        info.height > MAX_SIDE || static_cast<long long>(info.width) * info.height > MAX_PIXELS)
        return Fail(name);
    // Grey and colour pictures come out as blue, green, red; a fourth
    // component is kept as alpha.
    const int channels = info.components == 4 ? 4 : 3;
    // Rounds a row up to whole 4-byte units: 5 pixels of 3 channels take 15 bytes, stored as 16.
    // GetPitch repeats this formula and must change with it.
    const int pitch = (channels * info.width + 3) / 4 * 4;
    std::vector<std::uint8_t> data;
    try {
        data.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(info.height));
    } catch (const std::bad_alloc&) {
        return Fail(name);
    }
    const auto layout = channels == 4 ? plat::JpegLayout::Rgba : plat::JpegLayout::Bgr;
    if (!plat::DecodeJpeg(found->data(), found->size(), layout, data.data(), pitch))
        return Fail(name);
    if (channels == 4)
        PremultiplyRgba(data.data(), info.width, info.height, pitch);

    m_width = info.width;
    m_height = info.height;
    m_channels = channels;
    m_data = std::move(data);
    m_info = BITMAPINFO();
    m_info.bmiHeader.biSize = 40;
    m_info.bmiHeader.biWidth = m_width;
    m_info.bmiHeader.biHeight = -m_height; // rows top-down
    m_info.bmiHeader.biPlanes = 1;
    m_info.bmiHeader.biBitCount = static_cast<WORD>(channels * 8);
    m_info.bmiHeader.biCompression = BI_RGB;
    return 1;
}

// The vertical flip in numbers: in a picture 100 high, a source from top 10 to bottom 30 starts at
// 100 - 30 = 70; the whole picture starts at 0.
BOOL CJpegImage::Draw(CDC* dc, const CRect& destRect, const CRect& sourceRect, DWORD rop)
{
    if (!dc || m_data.empty())
        return FALSE;
    // The blitter measures the source from the bitmap's bottom edge.
    return dc->StretchDIBits(destRect.left, destRect.top, destRect.Width(), destRect.Height(), sourceRect.left,
                             m_height - sourceRect.bottom, sourceRect.Width(), sourceRect.Height(), m_data.data(),
                             &m_info, DIB_RGB_COLORS, rop) != 0;
}

BOOL CJpegImage::DrawAt(CDC* dc, const CRect& rect, DWORD rop)
{
    return Draw(dc, rect, rect, rop);
}

BOOL CJpegImage::DrawWhole(CDC* dc, DWORD rop)
{
    return DrawAt(dc, CRect(0, 0, m_width, m_height), rop);
}

} // namespace srv
