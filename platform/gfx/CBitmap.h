#pragma once

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gfx/GdiTypes.h"
#include "platform/gfx/Surface.h"

#include <memory>
#include <string_view>

class CDC;
namespace plat {
class ResourceModule;
}

// A bitmap that a memory device context can select: it owns one surface.
// The surface is shared with the contexts that select it, so deleting a
// bitmap that is still selected leaves them drawing into a private copy
// instead of freed memory.
class CBitmap {
public:
    CBitmap() = default;

    // Contents start black.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height);
    // A bitmap resource: numeric id (resource "#id") or name, of the program
    // (module null) or a resource module. Uncompressed 1, 4, 8, 24 and 32-bit
    // device-independent bitmaps, with or without the 14-byte file header.
    BOOL LoadBitmap(UINT id, const plat::ResourceModule* module = nullptr);
    BOOL LoadBitmap(std::string_view name, const plat::ResourceModule* module = nullptr);
    BOOL DeleteObject();

    const void* GetSafeHandle() const { return m_surface ? m_surface.get() : nullptr; }
    int GetBitmap(BITMAP* info) const;
    CSize GetBitmapDimension() const;

    plat::Surface* GetSurface() { return m_surface.get(); }
    const plat::Surface* GetSurface() const { return m_surface.get(); }
    const std::shared_ptr<plat::Surface>& SharedSurface() const { return m_surface; }

private:
    std::shared_ptr<plat::Surface> m_surface;
};

// Decodes a device-independent bitmap (optionally behind a "BM" file header)
// into surface. Answers false, leaving surface untouched, for anything it
// cannot read safely.
namespace plat {
bool DecodeDib(const std::uint8_t* data, std::size_t size, Surface& surface);
}
