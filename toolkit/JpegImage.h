#pragma once

#include "platform/base/CString.h"
#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gfx/GdiTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CDC;
namespace plat {
class ResourceModule;
}

// Set at start-up on very old systems: alpha-blended pictures are then drawn
// one pixel narrower, as those systems' blender did.
extern BOOL g_bOldWindows;

// Interpolation codes of CopyScaled and DrawScaled.
constexpr int IPL_INTER_NN = 0;     // nearest pixel
constexpr int IPL_INTER_LINEAR = 1; // bilinear
constexpr int IPL_INTER_CUBIC = 2;  // treated as bilinear
constexpr int IPL_INTER_SUPER = 3;  // area averaging where a direction shrinks, else bilinear

// The one picture type: a JPEG decoded from a resource (or file), optionally
// with an alpha channel from a grey mask, scaled, composited and drawn.
//
// Pixel layouts, 8 bits per channel, rows top-down:
//   3 channels: blue, green, red; rows padded to a multiple of 4 bytes;
//   4 channels: red, green, blue, alpha, colours premultiplied by alpha;
//               rows padded to a multiple of 8 bytes.
// Channel numbers count from 1 in memory order; operations work by position.
class CJpegImage {
public:
    CJpegImage();
    CJpegImage(const CJpegImage& other);
    CJpegImage& operator=(const CJpegImage& other);
    virtual ~CJpegImage();

    // Loading: every call first releases the current picture, so a failure
    // leaves the picture empty. fromResource: name is a resource of type
    // "jpeg" in module (the program itself when null); else a file path.
    BOOL Load(const char* name, const plat::ResourceModule* module, BOOL fromResource);
    BOOL LoadFromResource(const char* name, const plat::ResourceModule* module = nullptr);
    BOOL LoadWithAlpha(const char* colourName, const char* maskName, int alpha,
                       const plat::ResourceModule* module = nullptr);
    BOOL LoadMask(const char* maskName, int alpha, const plat::ResourceModule* module, BOOL invert);
    BOOL CombineAlpha(CJpegImage* colourPicture, CJpegImage* maskPicture, int x, int y);
    BOOL CreateFilled(int width, int height, COLORREF colour);
    BOOL CopyScaled(const CJpegImage* source, int width, int height, int interpolation);

    // -1 for an empty picture.
    int GetWidth() const;
    int GetHeight() const;
    CSize GetSize() const { return CSize(GetWidth(), GetHeight()); }
    bool IsEmpty() const { return m_image == nullptr; }

    void ScaleAlpha(int alpha);
    void Invert();
    void SwapRedBlue();
    void SetRoi(int coi, int x, int y, int width, int height);
    void ResetRoi();

    // Composites this picture, scaled to rectangle, into target; rectangle is
    // in target coordinates and is clipped to the target (left and top edges
    // move the caller's rectangle). Returns 1.
    int CompositeOnto(CJpegImage* target, CRect& rectangle, int alpha);

    BOOL Draw(CDC* dc, const CRect& destRect, const CRect& sourceRect, DWORD rop);
    BOOL DrawWhole(CDC* dc, DWORD rop);
    BOOL DrawAt(CDC* dc, const CRect& destRect, DWORD rop);
    BOOL AlphaDraw(CDC* dc, const CRect& destRect, const CRect& sourceRect, int alpha);
    BOOL AlphaDrawFull(CDC* dc, const CRect& destRect, int alpha);
    BOOL DrawScaled(CDC* dc, const CRect& destRect, int alpha, int interpolation);

    // The raw picture, for tests and pixel code: channel count (0 when empty),
    // row pitch in bytes, the pixel bytes.
    int GetChannels() const;
    int GetPitch() const;
    const std::uint8_t* GetPixels() const;
    std::uint8_t* GetPixels();

    // Who is told about a missing picture resource (its name is the whole
    // text). The application sets the system message box here; by default
    // the name goes to the standard error; a null handler tells nobody.
    static void SetMissingResourceHandler(std::function<void(const CString&)> handler);

    struct Image;

private:
    void Release();

    BOOL m_ownsData = TRUE;
    std::unique_ptr<Image> m_image;
};
