#pragma once

#include "platform/base/WinTypes.h"

#include <memory>

class CDC;
namespace plat {
class FontFace;
}

// A font chosen by face name and size. The face names layouts and dialogs ask
// for map to installed substitutes (Liberation Serif for "Times New Roman",
// Liberation Sans for "MS Sans Serif", "Arial" and the system font,
// Liberation Mono for "Courier New"); anything else goes through the font
// configuration's own matching. Sizes assume a 96 dpi screen.
class CFont {
public:
    CFont() = default;

    // pointSize in tenths of a point: 120 is 12 points, 16 pixels per em.
    BOOL CreatePointFont(int pointSize, const char* faceName, CDC* dc = nullptr);
    // height < 0: character (em) height in pixels; height > 0: cell height
    // (ascent + descent); 0: the default size. width, escapement, orientation
    // and the precision fields are accepted and ignored.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char* faceName);
    BOOL DeleteObject();
    const void* GetSafeHandle() const { return m_face ? m_face.get() : nullptr; }

    const std::shared_ptr<plat::FontFace>& Face() const { return m_face; }

    // The font a device context starts with.
    static CFont* SystemFont();

private:
    std::shared_ptr<plat::FontFace> m_face;
};
