/*
 * Decodes JPEG pictures, gives them an alpha channel from a second picture, and scales, composites
 * and draws them. Load installs a new picture only after a complete decode. Masked pictures pass
 * through BuildWithAlpha, then ScaleAlpha where it applies, then Premultiply; resampling,
 * compositing and alpha drawing afterwards count on premultiplied colours. The region of interest
 * stored with the pixels is state shared between calls: CombineAlpha, CompositeOnto and SetRoi
 * leave one behind, and a later Invert, ScaleAlpha, SwapRedBlue or resizing CopyScaled works
 * inside it until ResetRoi.
 */
#include "toolkit/JpegImage.h"

#include "platform/gfx/CDC.h"
#include "platform/gfx/JpegDecoder.h"
#include "platform/gfx/Raster.h"
#include "platform/res/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

BOOL g_bOldWindows = FALSE;

// The picture proper. The region of interest limits channel operations to a
// rectangle and, with a channel of interest (1-based; 0 = all), to one
// channel; set is false when it covers the whole picture.
struct CJpegImage::Image {
    int channels = 3;
    int width = 0;
    int height = 0;
    int pitch = 0; // bytes per row
    // Holds pitch * height bytes, row padding included, so code that walks it must step by pitch
    // and not by width * channels.
    std::vector<std::uint8_t> data;
    struct Roi {
        bool set = false;
        int coi = 0;
        // Kept as given, even past the picture's edges; RoiRect clips it at each use.
        CRect rect;
    } roi;

    // Does no range check: y must lie in 0 to height - 1.
    std::uint8_t* Row(int y) { return data.data() + static_cast<std::ptrdiff_t>(y) * pitch; }
    const std::uint8_t* Row(int y) const { return data.data() + static_cast<std::ptrdiff_t>(y) * pitch; }
    CRect Bounds() const { return CRect(0, 0, width, height); }
    // The region of interest clipped to the picture (the whole picture when unset).
    CRect RoiRect() const
    {
        CRect r;
        if (!roi.set)
            return Bounds();
        // A region wholly outside the picture gives an empty rectangle, so the loops over it run
        // zero times.
        r.IntersectRect(roi.rect, Bounds());
        return r;
    }
};

namespace {

using Image = CJpegImage::Image;
using plat::raster::MulDiv255;

// Pictures come from skin files too: a header promising a picture far larger
// than any screen is refused before memory is taken for it.
constexpr int MAX_SIDE = 16384;
// Both limits apply: a picture 16384 wide may be at most 2048 high, since 16384 * 2048 is exactly
// 1 << 25.
constexpr long long MAX_PIXELS = 1LL << 25;

// A new picture: 3 channels rows aligned to 4 bytes, 4 channels to 8.
std::unique_ptr<Image> MakeImage(int channels, int width, int height)
{
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE ||
        static_cast<long long>(width) * height > MAX_PIXELS)
        return nullptr;
    auto image = std::make_unique<Image>();
    image->channels = channels;
    image->width = width;
    image->height = height;
    const int align = channels == 4 ? 8 : 4;
    // Rounds the row up to the alignment: 5 pixels of 3 channels need 15 bytes and get (15 + 3) /
    // 4 * 4 = 16; 3 pixels of 4 channels need 12 and get (12 + 7) / 8 * 8 = 16.
    image->pitch = (width * channels + align - 1) / align * align;
    try {
        // The zero fill matters: BuildWithAlpha writes only covered pixels and relies on the
        // others being transparent black already.
        image->data.assign(static_cast<std::size_t>(image->pitch) * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return image;
}

// The handler lives in a function-local static, so it is constructed on first use and is ready
// even for a picture loaded during static initialisation.
std::function<void(const CString&)>& MissingHandler()
{
    static std::function<void(const CString&)> handler = [](const CString& name) {
        std::fprintf(stderr, "%s\n", name.GetString());
    };
    return handler;
}

// Needs four channels and must run once per picture: with alpha 128 a colour of 200 becomes 100,
// and a second run would darken it to 50.
void Premultiply(Image& image)
{
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* p = image.Row(y);
        for (int x = 0; x < image.width; ++x, p += 4) {
            const std::uint32_t a = p[3];
            p[0] = static_cast<std::uint8_t>(MulDiv255(p[0], a));
            p[1] = static_cast<std::uint8_t>(MulDiv255(p[1], a));
            p[2] = static_cast<std::uint8_t>(MulDiv255(p[2], a));
        }
    }
}

// The picture with alpha built from colour (the part at (x, y), mask-sized
// when sized by the mask) and the mask's first channel. Pixels the colour or
// the mask does not cover stay 0.
std::unique_ptr<Image> BuildWithAlpha(const Image& colour, const Image& mask, int x, int y, int width, int height)
{
    auto out = MakeImage(4, width, height);
    if (!out)
        return nullptr;
    for (int row = 0; row < height; ++row) {
        std::uint8_t* d = out->Row(row);
        const int cy = row + y;
        for (int col = 0; col < width; ++col, d += 4) {
            const int cx = col + x;
            // A pixel outside the colour but under the mask still gets its alpha below, so it
            // shows as black at the mask's opacity. With x = 10, output column 0 takes colour
            // column 10; with x = -10, the first ten columns have no colour.
            if (cx >= 0 && cy >= 0 && cx < colour.width && cy < colour.height) {
                const std::uint8_t* c = colour.Row(cy) + cx * colour.channels;
                // The colour picture stores blue first and the four-channel layout red first, so
                // the outer two bytes change places.
                d[0] = c[2]; // red
                d[1] = c[1];
                d[2] = c[0]; // blue
            }
            if (col < mask.width && row < mask.height)
                d[3] = mask.Row(row)[col * mask.channels];
        }
    }
    return out;
}

// One weight table per target coordinate: source indices and their weights
// (summing to 1) for mapping n source pixels onto m target pixels.
struct Tap {
    // Counts from the start of the mapped range, not of the picture; Resample adds the area's
    // offset itself.
    int index;
    float weight;
};
std::vector<std::vector<Tap>> Weights(int n, int m, int interpolation)
{
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(m));
    const double scale = static_cast<double>(n) / m;
    for (int i = 0; i < m; ++i) {
        std::vector<Tap>& t = taps[static_cast<std::size_t>(i)];
        if (interpolation == IPL_INTER_NN) {
            // Takes the source pixel under the target pixel's centre. For n = 4 and m = 2 the
            // scale is 2, giving indices 1 and 3; for n = 2 and m = 4 it gives 0, 0, 1, 1.
            t.push_back({std::min(n - 1, static_cast<int>((i + 0.5) * scale)), 1.0f});
        } else if (interpolation == IPL_INTER_SUPER && m < n) {
            // Average of the source area under the target pixel.
            const double a = i * scale;
            // For n = 3 and m = 2 the scale is 1.5. Target 0 spans 0 to 1.5 and takes all of pixel
            // 0 and half of pixel 1, so the weights are 2/3 and 1/3; target 1 mirrors this with
            // 1/3 of pixel 1 and 2/3 of pixel 2.
            const double b = (i + 1) * scale;
            for (int s = static_cast<int>(a); s < n && s < b; ++s) {
                const double w = std::min<double>(s + 1, b) - std::max<double>(s, a);
                if (w > 0)
                    t.push_back({s, static_cast<float>(w / scale)});
            }
        } else {
            // The half-pixel shifts line up pixel centres. For n = 2 and m = 4, target 1 lands at
            // 0.25 and mixes 0.75 of pixel 0 with 0.25 of pixel 1. Target 0 lands at -0.25, where
            // both indices clamp to 0 and the edge pixel simply repeats.
            const double x = (i + 0.5) * scale - 0.5;
            const int x0 = static_cast<int>(std::floor(x));
            const float f = static_cast<float>(x - x0);
            const int s0 = std::clamp(x0, 0, n - 1);
            const int s1 = std::clamp(x0 + 1, 0, n - 1);
            t.push_back({s0, 1.0f - f});
            if (f > 0)
                t.push_back({s1, f});
        }
    }
    return taps;
}

// The part area of source resampled to width x height, separably.
std::unique_ptr<Image> Resample(const Image& source, const CRect& area, int width, int height, int interpolation)
{
    // MakeImage also refuses a zero, negative or oversized target here, before the weight tables
    // and the float buffer are sized from it.
    auto out = MakeImage(source.channels, width, height);
    if (!out || area.IsRectEmpty())
        return nullptr;
    const int ch = source.channels;
    // Separate tables for columns and rows let each pass add up only its own taps, instead of
    // every column and row pair for each target pixel.
    const auto xs = Weights(area.Width(), width, interpolation);
    const auto ys = Weights(area.Height(), height, interpolation);
    // Horizontal pass into floats, one row per source row of the area.
    std::vector<float> mid(static_cast<std::size_t>(area.Height()) * width * ch);
    for (int r = 0; r < area.Height(); ++r) {
        const std::uint8_t* s = source.Row(area.top + r) + area.left * ch;
        float* m = mid.data() + static_cast<std::size_t>(r) * width * ch;
        for (int x = 0; x < width; ++x)
            for (const Tap& t : xs[static_cast<std::size_t>(x)])
                for (int c = 0; c < ch; ++c)
                    m[x * ch + c] += t.weight * s[t.index * ch + c];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* d = out->Row(y);
        for (int x = 0; x < width * ch; ++x) {
            float v = 0;
            for (const Tap& t : ys[static_cast<std::size_t>(y)])
                v += t.weight * mid[static_cast<std::size_t>(t.index) * width * ch + x];
            // Adding 0.5 before the cast rounds to nearest, so 127.6 becomes 128; the clamp
            // absorbs float error at the ends of the range.
            d[x] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255));
        }
    }
    return out;
}

} // namespace

CJpegImage::CJpegImage() = default;

CJpegImage::CJpegImage(const CJpegImage& other)
{
    *this = other;
}

CJpegImage& CJpegImage::operator=(const CJpegImage& other)
{
    // A deep copy: the two pictures share no pixels afterwards, and the region of interest is
    // copied along with them.
    if (this != &other)
        m_image = other.m_image ? std::make_unique<Image>(*other.m_image) : nullptr;
    return *this;
}

CJpegImage::~CJpegImage() = default;

void CJpegImage::SetMissingResourceHandler(std::function<void(const CString&)> handler)
{
    MissingHandler() = std::move(handler);
}

void CJpegImage::Release()
{
    m_image.reset();
}

int CJpegImage::GetWidth() const
{
    return m_image ? m_image->width : -1;
}

int CJpegImage::GetHeight() const
{
    return m_image ? m_image->height : -1;
}

int CJpegImage::GetChannels() const
{
    return m_image ? m_image->channels : 0;
}

int CJpegImage::GetPitch() const
{
    return m_image ? m_image->pitch : 0;
}

const std::uint8_t* CJpegImage::GetPixels() const
{
    return m_image ? m_image->data.data() : nullptr;
}

std::uint8_t* CJpegImage::GetPixels()
{
    return m_image ? m_image->data.data() : nullptr;
}

BOOL CJpegImage::Load(const char* name, const plat::ResourceModule* module, BOOL fromResource)
{
    Release();
    if (!name)
        return FALSE;
    // Declared outside the branch because bytes points into it until the decode is done.
    std::vector<std::uint8_t> file;
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    if (fromResource) {
        const auto found = plat::FindResource(module, "jpeg", name);
        if (!found) {
            if (MissingHandler()) // a null handler tells nobody
                MissingHandler()(CString(name));
            return FALSE;
        }
        bytes = found->data();
        size = found->size();
    } else {
        if (!plat::ReadWholeFile(name, file))
            return FALSE;
        bytes = file.data();
        size = file.size();
    }
    plat::JpegInfo info;
    // Only grey and three-component files are accepted; a four-component JPEG fails here.
    if (!plat::ReadJpegInfo(bytes, size, info) || (info.components != 1 && info.components != 3))
        return FALSE;
    // Grey files are decoded to three channels too, so a mask has the same layout as a colour
    // picture. Passing the pitch makes the decoder's rows match the padded ones.
    auto image = MakeImage(3, info.width, info.height);
    if (!image || !plat::DecodeJpeg(bytes, size, plat::JpegLayout::Bgr, image->data.data(), image->pitch))
        return FALSE;
    m_image = std::move(image);
    return TRUE;
}

BOOL CJpegImage::LoadFromResource(const char* name, const plat::ResourceModule* module)
{
    return Load(name, module, TRUE);
}

BOOL CJpegImage::LoadWithAlpha(const char* colourName, const char* maskName, int alpha,
                               const plat::ResourceModule* module)
{
    Release();
    CJpegImage colour;
    CJpegImage mask;
    // Both loads run before either result is tested, so when both resources are missing the
    // handler hears both names.
    const BOOL haveColour = colour.LoadFromResource(colourName, module);
    const BOOL haveMask = mask.LoadFromResource(maskName, module);
    if (!haveColour || !haveMask)
        return FALSE;
    // The mask covers the picture from its top-left corner; where it does not
    // reach, the picture is transparent.
    m_image = BuildWithAlpha(*colour.m_image, *mask.m_image, 0, 0, colour.GetWidth(), colour.GetHeight());
    if (!m_image)
        return FALSE;
    // Must come before Premultiply, which needs the final alpha: a mask value of 128 scaled by 128
    // gives 64, and a colour of 200 then becomes 50. At 255 there is nothing to scale.
    if (alpha < 255)
        ScaleAlpha(alpha);
    m_image->roi = Image::Roi{};
    Premultiply(*m_image);
    return TRUE;
}

BOOL CJpegImage::LoadMask(const char* maskName, int alpha, const plat::ResourceModule* module, BOOL invert)
{
    Release();
    CJpegImage mask;
    if (!mask.LoadFromResource(maskName, module))
        return FALSE;
    // With width and height 0, no pixel falls inside it, so BuildWithAlpha leaves the colours at 0
    // and copies only the mask.
    Image none; // no colour: black
    m_image = BuildWithAlpha(none, *mask.m_image, 0, 0, mask.GetWidth(), mask.GetHeight());
    if (!m_image)
        return FALSE;
    // The alpha copy leaves the alpha channel as the channel of interest, so
    // an inversion complements the alpha alone.
    m_image->roi.set = false;
    m_image->roi.coi = 4;
    // Inverting comes before scaling. A mask value of 255 becomes 0 and stays 0 at alpha 128; the
    // other order would give 128, then 127, and leave a half-visible pixel.
    if (invert)
        Invert();
    if (alpha < 255)
        ScaleAlpha(alpha);
    m_image->roi = Image::Roi{};
    Premultiply(*m_image);
    return TRUE;
}

BOOL CJpegImage::CombineAlpha(CJpegImage* colourPicture, CJpegImage* maskPicture, int x, int y)
{
    if (!colourPicture || !maskPicture || !colourPicture->m_image || !maskPicture->m_image) {
        Release();
        return FALSE;
    }
    // Either source may be this picture; only then are they copied first.
    std::unique_ptr<Image> held;
    // Moving the pixels into held keeps them alive through the Release below. If both sources are
    // this picture, both references point at held.
    if (colourPicture == this || maskPicture == this)
        held = std::move(m_image);
    const Image& colour = colourPicture == this ? *held : *colourPicture->m_image;
    const Image& mask = maskPicture == this ? *held : *maskPicture->m_image;
    Release();
    // The result has the mask's size, and (x, y) is the point in the colour picture that lies
    // under the mask's top-left corner.
    auto image = BuildWithAlpha(colour, mask, x, y, mask.width, mask.height);
    const int maskWidth = mask.width;
    const int maskHeight = mask.height;
    if (!image)
        return FALSE;
    Premultiply(*image);
    m_image = std::move(image);
    // The sources keep the regions the channel copies gave them.
    if (colourPicture != this && colourPicture->m_image)
        colourPicture->m_image->roi = Image::Roi{true, 1, CRect(x, y, x + maskWidth, y + maskHeight)};
    // When one object serves as both sources, this second assignment is the region that remains.
    if (maskPicture != this && maskPicture->m_image)
        maskPicture->m_image->roi = Image::Roi{true, 1, CRect(0, 0, maskWidth, maskHeight)};
    return TRUE;
}

BOOL CJpegImage::CreateFilled(int width, int height, COLORREF colour)
{
    Release();
    auto image = MakeImage(3, width, height);
    if (!image)
        return FALSE;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = image->Row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            // A COLORREF keeps red in its lowest byte: RGB(255, 128, 0) is 0x0080FF and is stored
            // as the bytes 0, 128, 255.
            p[0] = static_cast<std::uint8_t>((colour >> 16) & 255); // blue
            p[1] = static_cast<std::uint8_t>((colour >> 8) & 255);
            p[2] = static_cast<std::uint8_t>(colour & 255); // red
        }
    }
    m_image = std::move(image);
    return TRUE;
}

BOOL CJpegImage::CopyScaled(const CJpegImage* source, int width, int height, int interpolation)
{
    if (!source)
        return FALSE;
    // An empty source empties this picture as well, whereas a null source above leaves it
    // untouched.
    if (!source->m_image) {
        Release();
        return FALSE;
    }
    // The source may be this picture: then it is kept until the copy is made.
    std::unique_ptr<Image> held;
    if (source == this)
        held = std::move(m_image);
    const Image& src = source == this ? *held : *source->m_image;
    Release();
    // -1 keeps the source's size in that direction, so one side can be changed alone. The width
    // and height are independent; no aspect ratio is kept.
    if (width == -1)
        width = src.width;
    if (height == -1)
        height = src.height;
    if (width <= 0 || height <= 0)
        return FALSE;
    // An equal size copies the whole picture with its region of interest. Any other size stretches
    // only the region: from a 100 x 80 source with a 50 x 40 region, a request for 200 x 160
    // enlarges just that part.
    if (width == src.width && height == src.height) {
        m_image = std::make_unique<Image>(src);
        return TRUE;
    }
    m_image = Resample(src, src.RoiRect(), width, height, interpolation);
    return m_image ? TRUE : FALSE;
}

void CJpegImage::ScaleAlpha(int alpha)
{
    if (!m_image || m_image->channels != 4)
        return;
    // Values outside 0 to 255 are clamped before the cast, so a negative alpha means fully
    // transparent and not a huge unsigned number.
    const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255));
    const CRect r = m_image->RoiRect();
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint8_t* p = m_image->Row(y) + r.left * 4;
        for (int x = r.left; x < r.right; ++x, p += 4)
            p[3] = static_cast<std::uint8_t>(MulDiv255(p[3], a));
    }
    // Only the channel choice is dropped; the rectangle stays in force for the next operation.
    m_image->roi.coi = 0;
}

void CJpegImage::Invert()
{
    if (!m_image)
        return;
    const int ch = m_image->channels;
    // A channel of interest limits the change to that byte of each pixel, as LoadMask needs for
    // alpha. With 0 every channel is complemented, alpha included: 200 becomes 55.
    const int coi = m_image->roi.coi;
    const CRect r = m_image->RoiRect();
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint8_t* p = m_image->Row(y) + r.left * ch;
        for (int x = r.left; x < r.right; ++x, p += ch)
            for (int c = 0; c < ch; ++c)
                if (coi == 0 || coi == c + 1)
                    p[c] = static_cast<std::uint8_t>(255 - p[c]);
    }
}

void CJpegImage::SwapRedBlue()
{
    if (!m_image)
        return;
    // Red and blue sit at positions 0 and 2 in both layouts, so one swap serves either, and a
    // second call restores the picture. The channel of interest is ignored here.
    const int ch = m_image->channels;
    const CRect r = m_image->RoiRect();
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint8_t* p = m_image->Row(y) + r.left * ch;
        for (int x = r.left; x < r.right; ++x, p += ch)
            std::swap(p[0], p[2]);
    }
    m_image->roi.coi = 0;
}

void CJpegImage::SetRoi(int coi, int x, int y, int width, int height)
{
    if (!m_image)
        return;
    // The channel is clamped to those the picture has, but the rectangle is stored unclipped.
    m_image->roi = Image::Roi{true, std::clamp(coi, 0, m_image->channels), CRect(x, y, x + width, y + height)};
}

void CJpegImage::ResetRoi()
{
    if (!m_image)
        return;
    m_image->roi = Image::Roi{};
}

int CJpegImage::CompositeOnto(CJpegImage* target, CRect& rectangle, int alpha)
{
    // These early exits leave the target and its region of interest as they were.
    if (!m_image || !target || !target->m_image || rectangle.IsRectEmpty())
        return 1;
    // This picture at the rectangle's size.
    const Image* scaled = m_image.get();
    std::unique_ptr<Image> temp;
    // Scaling uses the rectangle before any clipping, so a picture partly off the target keeps its
    // proportions. The whole picture is scaled, whatever its region of interest.
    if (rectangle.Width() != m_image->width || rectangle.Height() != m_image->height) {
        temp = Resample(*m_image, m_image->Bounds(), rectangle.Width(), rectangle.Height(), IPL_INTER_LINEAR);
        if (!temp)
            return 1;
        scaled = temp.get();
    }
    // Tracks which part of the scaled picture is used. For a rectangle from -10 to 40, src.left
    // becomes 10 and the rectangle 0 to 40, so source column 10 lands in target column 0.
    CRect src(0, 0, rectangle.Width(), rectangle.Height());
    // Left and top edges move the caller's rectangle; the right and bottom
    // ones only limit the work, so nothing is written past the target.
    if (rectangle.left < 0) {
        src.left -= rectangle.left;
        rectangle.left = 0;
    }
    if (rectangle.top < 0) {
        src.top -= rectangle.top;
        rectangle.top = 0;
    }
    Image& dst = *target->m_image;
    CRect area = rectangle;
    area.right = std::min(area.right, dst.width);
    area.bottom = std::min(area.bottom, dst.height);
    // The target keeps this region after the call, even when nothing is drawn; call ResetRoi on it
    // before an operation meant for the whole picture.
    dst.roi = Image::Roi{true, 0, rectangle};
    if (area.IsRectEmpty() || area.left >= dst.width || area.top >= dst.height)
        return 1;

    const int sc = scaled->channels;
    const int dc = dst.channels;
    // Used for a three-channel source only; a four-channel one is weighted by its own alpha.
    const std::uint32_t k = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255));
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* s = scaled->Row(src.top + y - area.top) + src.left * sc;
        std::uint8_t* d = dst.Row(y) + area.left * dc;
        for (int x = area.left; x < area.right; ++x, s += sc, d += dc) {
            if (sc == 4) {
                // Premultiplied over: d = s + d * (1 - a).
                const std::uint32_t inv = 255 - s[3];
                // With s = 100, alpha 128 and d = 255, the target keeps 255 * 127 / 255 = 127 and
                // the sum is 227. The limit of 255 stops a sum from wrapping round in the byte.
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s[c] + MulDiv255(d[c], inv)));
                if (dc == 4)
                    d[3] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s[3] + MulDiv255(d[3], inv)));
            } else if (k == 255) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            } else {
                // The weights k and 255 - k add up to 255: with k = 51, s = 200 and d = 100 the
                // result is 40 + 80 = 120.
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<std::uint8_t>(MulDiv255(s[c], k) + MulDiv255(d[c], 255 - k));
            }
        }
    }
    return 1;
}

BOOL CJpegImage::Draw(CDC* dc, const CRect& destRect, const CRect& sourceRect, DWORD rop)
{
    if (!m_image || !dc)
        return FALSE;
    // A picture with alpha is blended, and rop has no effect on it.
    if (m_image->channels == 4)
        return AlphaDraw(dc, destRect, sourceRect, 255);
    // The three-channel layout is already that of a 24-bit bitmap, blue first with rows padded to
    // 4 bytes, so the pixels are passed without conversion.
    BITMAPINFO info;
    info.bmiHeader.biWidth = m_image->width;
    info.bmiHeader.biHeight = -m_image->height; // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(m_image->channels * 8);
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(m_image->data.size());
    // The blitter counts the source's y from the bitmap's bottom edge.
    return dc->StretchDIBits(destRect.left, destRect.top, destRect.Width(), destRect.Height(), sourceRect.left,
                             m_image->height - sourceRect.bottom, sourceRect.Width(), sourceRect.Height(),
                             m_image->data.data(), &info, DIB_RGB_COLORS, rop);
}

BOOL CJpegImage::DrawWhole(CDC* dc, DWORD rop)
{
    // On an empty picture both sides are -1, but Draw returns before using them.
    const CRect whole(0, 0, GetWidth(), GetHeight());
    return Draw(dc, whole, whole, rop);
}

BOOL CJpegImage::DrawAt(CDC* dc, const CRect& destRect, DWORD rop)
{
    // Source and destination have equal sizes, so nothing is stretched: a smaller destRect shows
    // the picture's top-left part.
    return Draw(dc, destRect, CRect(0, 0, destRect.Width(), destRect.Height()), rop);
}

BOOL CJpegImage::AlphaDraw(CDC* dc, const CRect& destRect, const CRect& sourceRect, int alpha)
{
    if (!m_image || !dc)
        return 0;
    // The view borrows the pixels and copies nothing; it is valid only while m_image is unchanged.
    plat::PixelView view;
    view.data = m_image->data.data();
    view.width = m_image->width;
    view.height = m_image->height;
    view.stride = m_image->pitch;
    view.format = m_image->channels == 4 ? plat::PixelFormat::Rgba32 : plat::PixelFormat::Bgr24;
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.BlendFlags = 0;
    blend.SourceConstantAlpha = static_cast<BYTE>(std::clamp(alpha, 0, 255));
    // AC_SRC_ALPHA expects colours already multiplied by alpha, which the masked loaders provide.
    // Without it only the constant alpha counts.
    blend.AlphaFormat = m_image->channels == 4 ? AC_SRC_ALPHA : 0;
    // Only the destination narrows; the source rectangle keeps its width, so the picture is
    // squeezed by a pixel and not cut.
    const int width = destRect.Width() - (g_bOldWindows ? 1 : 0);
    dc->AlphaBlend(destRect.left, destRect.top, width, destRect.Height(), view, sourceRect.left, sourceRect.top,
                   sourceRect.Width(), sourceRect.Height(), blend);
    return 1;
}

BOOL CJpegImage::AlphaDrawFull(CDC* dc, const CRect& destRect, int alpha)
{
    // Leaves any stretching to the device context's blender, while DrawScaled resamples first with
    // a chosen interpolation.
    return AlphaDraw(dc, destRect, CRect(0, 0, GetWidth(), GetHeight()), alpha);
}

BOOL CJpegImage::DrawScaled(CDC* dc, const CRect& destRect, int alpha, int interpolation)
{
    CJpegImage copy;
    // Works on a temporary, so this picture keeps its size. An empty picture or an empty destRect
    // fails here and draws nothing.
    if (!copy.CopyScaled(this, destRect.Width(), destRect.Height(), interpolation))
        return 0;
    return copy.AlphaDraw(dc, destRect, CRect(0, 0, copy.GetWidth(), copy.GetHeight()), alpha);
}
