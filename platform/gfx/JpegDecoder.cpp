/*
 * Decodes JPEG data with TurboJPEG into rows the caller owns. DecodeJpeg first runs ReadJpegInfo,
 * which checks the input and supplies the size for the stride test. Grey and three-component
 * pictures then decode straight to the wanted layout, while four-component ones decode as CMYK and
 * have their colour bytes converted in place. If decoding fails part way, the caller's rows may
 * already have been written to.
 */
#include "platform/gfx/JpegDecoder.h"

#include "platform/base/FileIo.h"

#include <turbojpeg.h>

#include <algorithm>

namespace plat {
namespace {

// Owns one TurboJPEG handle. Copying is deleted because two owners would destroy the same handle.
// Get answers null when initialisation failed, so callers test it first.
class Decompressor {
public:
    Decompressor() : m_handle(tjInitDecompress()) {}
    ~Decompressor()
    {
        if (m_handle)
            tjDestroy(m_handle);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
    tjhandle Get() const { return m_handle; }

private:
    tjhandle m_handle;
};

// Whether the file carries an Adobe marker (APP14 "Adobe"), which says how
// its four components are to be read. Walks the marker segments up to the
// first scan, bounds-checked.
bool HasAdobeMarker(const std::uint8_t* data, std::size_t size)
{
    // Skips the two-byte start-of-image marker.
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return false;
        const std::uint8_t marker = data[at + 1];
        // These markers carry no length field. A second 0xFF is a fill byte, so the walk moves one
        // byte and reads it again as the start of a marker.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01 || marker == 0xFF) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return false;
        // The length is big-endian and counts its own two bytes: 00 0E means 14, and the next
        // marker is 16 bytes on.
        const std::size_t length = (static_cast<std::size_t>(data[at + 2]) << 8) | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return false;
        // Seven is two length bytes plus the five letters, so the comparison stays inside the
        // segment checked above.
        if (marker == 0xEE && length >= 7 && std::equal(data + at + 4, data + at + 9, "Adobe"))
            return true;
        at += 2 + length;
    }
    return false;
}

std::uint8_t Clamp(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

bool ReadJpegInfo(const std::uint8_t* data, std::size_t size, JpegInfo& info)
{
    // The upper limit keeps the size within unsigned long even where that type has 32 bits.
    if (!data || size < 4 || size > 0x7FFFFFFF)
        return false;
    Decompressor d;
    int w = 0;
    int h = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (!d.Get() || tjDecompressHeader3(d.Get(), data, static_cast<unsigned long>(size), &w, &h, &subsampling,
                                        &colorspace) != 0)
        return false;
    if (w <= 0 || h <= 0)
        return false;
    // info is written only once the header has been accepted; on failure it keeps its old values.
    info.width = w;
    info.height = h;
    info.components = colorspace == TJCS_GRAY ? 1 : (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) ? 4 : 3;
    return true;
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, JpegLayout layout, std::uint8_t* pixels, int stride)
{
    JpegInfo info;
    if (!pixels || !ReadJpegInfo(data, size, info))
        return false;
    const int bpp = layout == JpegLayout::Bgr ? 3 : 4;
    if (stride < info.width * bpp)
        return false;
    Decompressor d;
    if (!d.Get())
        return false;
    const auto length = static_cast<unsigned long>(size);
    if (info.components == 4) {
        if (layout == JpegLayout::Bgr)
            return false;
        // Four components come out as stored (or, for the Adobe YCCK form,
        // with the colour part inverted); the colour part is then turned into
        // red, green and blue as the file's markers say.
        if (tjDecompress2(d.Get(), data, length, pixels, info.width, stride, info.height, TJPF_CMYK, 0) != 0)
            return false;
        // The header is read again because JpegInfo keeps the component count but not the colour
        // space, which decides the conversion.
        int subsampling = 0;
        int colorspace = 0;
        int w = 0;
        int h = 0;
        tjDecompressHeader3(d.Get(), data, length, &w, &h, &subsampling, &colorspace);
        const bool ycck = colorspace == TJCS_YCCK;
        // Without YCCK, an Adobe marker means the colour bytes are already red, green and blue;
        // without the marker they are Y, Cb and Cr.
        const bool rgb = !ycck && HasAdobeMarker(data, size);
        for (int y = 0; y < info.height; ++y) {
            std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = 0; x < info.width; ++x, p += 4) {
                if (ycck) {
                    // Undoes the inversion of the library's YCCK to CMYK step; the fourth byte
                    // stays as decoded.
                    p[0] = static_cast<std::uint8_t>(255 - p[0]);
                    p[1] = static_cast<std::uint8_t>(255 - p[1]);
                    p[2] = static_cast<std::uint8_t>(255 - p[2]);
                } else if (!rgb) {
                    // Y, Cb, Cr (full range, as JFIF) to red, green, blue.
                    const int Y = p[0];
                    const int cb = p[1] - 128;
                    const int cr = p[2] - 128;
                    // The factors are scaled by 65536 (91881 is 1.402), and 32768 rounds. With Y
                    // 100 and cr 50 the shifted term is 70, so red is 170. Clamping is needed
                    // because sums can leave 0..255.
                    p[0] = Clamp(Y + ((91881 * cr + 32768) >> 16));
                    p[1] = Clamp(Y - ((22554 * cb + 46802 * cr + 32768) >> 16));
                    p[2] = Clamp(Y + ((116130 * cb + 32768) >> 16));
                }
            }
        }
        return true;
    }
    // RGBX leaves the fourth byte undefined, so the loop after decoding sets it to 255.
    const int format = layout == JpegLayout::Bgr ? TJPF_BGR : TJPF_RGBX;
    if (tjDecompress2(d.Get(), data, length, pixels, info.width, stride, info.height, format, 0) != 0)
        return false;
    if (layout == JpegLayout::Rgba)
        for (int y = 0; y < info.height; ++y) {
            std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = 0; x < info.width; ++x)
                p[4 * x + 3] = 255;
        }
    return true;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    return ReadWholeFile(path, bytes, ReadOptions{.maxBytes = MAX_JPEG_FILE}).Ok();
}

} // namespace plat
