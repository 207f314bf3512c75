/*
 * Compresses caller-owned pixel rows to a JPEG in memory with TurboJPEG. Grey and BGR rows go to
 * the library directly, while four-component rows are first copied into a complemented buffer. The
 * result is copied into the caller's vector and the library's own buffer is released.
 */
#include "platform/gfx/JpegEncoder.h"

#include <turbojpeg.h>

namespace plat {

bool EncodeJpeg(const std::uint8_t* pixels, int width, int height, int stride, int components, int quality,
                std::vector<std::uint8_t>& out)
{
    // Emptied before the checks, so a false return leaves no stale data behind.
    out.clear();
    if (!pixels || width <= 0 || height <= 0 || (components != 1 && components != 3 && components != 4))
        return false;
    const bool grey = components == 1;
    // The compressor takes four components as CMYK and stores them as YCCK,
    // which decodes back to the inverted colour: hand it the complement.
    std::vector<std::uint8_t> cmyk;
    if (components == 4) {
        cmyk.resize(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * stride + 4 * x;
                std::uint8_t* q = cmyk.data() + (static_cast<std::size_t>(y) * width + x) * 4;
                q[0] = static_cast<std::uint8_t>(255 - p[0]);
                q[1] = static_cast<std::uint8_t>(255 - p[1]);
                q[2] = static_cast<std::uint8_t>(255 - p[2]);
                q[3] = p[3];
            }
        // From here the source is the packed copy, so the stride changes with it. The vector is
        // declared outside this block because it must outlive the compression.
        pixels = cmyk.data();
        stride = width * 4;
    }
    tjhandle h = tjInitCompress();
    if (!h)
        return false;
    // A null buffer with size 0 makes TurboJPEG allocate the output itself, which is why tjFree
    // releases it after either outcome.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(h, pixels, width, stride, height, grey ? TJPF_GRAY : components == 4 ? TJPF_CMYK : TJPF_BGR, &buffer, &size,
                               grey ? TJSAMP_GRAY : TJSAMP_444, quality, 0);
    if (rc == 0 && buffer)
        out.assign(buffer, buffer + size);
    tjFree(buffer);
    tjDestroy(h);
    return rc == 0;
}

} // namespace plat
