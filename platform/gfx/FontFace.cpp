/*
 * Turns a font request into a shared face that measures text and renders it as 8-bit coverage. Get
 * answers from its cache when it can; otherwise ResolveFile asks fontconfig for a file, Open loads
 * it through SDL_ttf, and a TtfFace wraps the result. SDL_ttf must be running before a font is
 * opened, so Get starts with EnsureTtf. The cache holds weak pointers: a font stays open only
 * while a caller keeps its face.
 */
#include "platform/gfx/FontFace.h"


#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

namespace plat {
namespace {

// Changes only ASCII letters, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The face names layouts and dialogs ask for and the installed faces that
// stand in for them; metric-compatible where such a face exists.
std::string Substitute(const std::string& faceName)
{
    const std::string f = Lower(faceName);
    if (f == "times new roman" || f == "times" || f == "ms serif")
        return "Liberation Serif";
    if (f.empty() || f == "ms sans serif" || f == "system" || f == "arial" || f == "ms shell dlg" ||
        f == "ms shell dlg 2" || f == "tahoma" || f == "microsoft sans serif")
        return "Liberation Sans";
    if (f == "courier new" || f == "courier" || f == "fixedsys")
        return "Liberation Mono";
    // An unlisted name goes on in its original spelling; the lowered copy serves only the
    // comparisons.
    return faceName;
}

// Owns the TTF_Font it is given and closes it on destruction. The metrics are read once in the
// constructor, so the font's size and style must be final before it is wrapped.
class TtfFace final : public FontFace {
public:
    TtfFace(TTF_Font* font, int weight) : m_font(font), m_weight(weight)
    {
        m_ascent = TTF_FontAscent(font);
        // SDL_ttf gives the descent as a negative offset from the baseline; here it becomes a
        // positive row count, so -4 is kept as 4.
        m_descent = -TTF_FontDescent(font);
        m_height = TTF_FontHeight(font);
        m_lineSkip = TTF_FontLineSkip(font);
        int w = 0;
        int h = 0;
        // The widths of "x" and "W" stand in for the average and maximum widths; neither is
        // computed over the whole font.
        TTF_SizeUTF8(font, "x", &w, &h);
        m_avg = w;
        TTF_SizeUTF8(font, "W", &w, &h);
        m_max = w;
    }
    ~TtfFace() override { TTF_CloseFont(m_font); }

    int Height() const override { return m_height; }
    int Ascent() const override { return m_ascent; }
    int Descent() const override { return m_descent; }
    int LineSkip() const override { return m_lineSkip; }
    int AverageCharWidth() const override { return m_avg; }
    int MaxCharWidth() const override { return m_max; }
    int Weight() const override { return m_weight; }

    CSize Extent(std::string_view utf8) const override
    {
        if (utf8.empty())
            return CSize(0, m_height);
        // A string_view need not end in a zero byte, which the C call requires, hence the copy.
        const std::string s(utf8);
        int w = 0;
        int h = 0;
        // Text that cannot be measured gets the same answer as empty text: no width, full cell
        // height.
        if (TTF_SizeUTF8(m_font, s.c_str(), &w, &h) != 0)
            return CSize(0, m_height);
        return CSize(w, m_height);
    }

    // Empty text succeeds with width 0 and no coverage; false means that SDL could not produce the
    // glyphs.
    bool Render(std::string_view utf8, int& width, std::vector<std::uint8_t>& coverage) const override
    {
        width = 0;
        coverage.clear();
        if (utf8.empty())
            return true;
        const std::string s(utf8);
        SDL_Color white{255, 255, 255, 255};
        // Blended rendering puts the antialiasing into the alpha channel, so the white colour
        // itself never reaches the result.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(m_font, s.c_str(), white);
        if (!glyphs)
            return false;
        // The conversion guarantees 32-bit pixels with alpha in the top byte, which the shift by
        // 24 below relies on.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (!argb)
            return false;
        width = argb->w;
        // The buffer has exactly m_height rows: surplus surface rows are dropped, and missing ones
        // stay zero.
        const int rows = std::min(argb->h, m_height);
        coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(m_height), 0);
        SDL_LockSurface(argb);
        for (int y = 0; y < rows; ++y) {
            // Rows are pitch bytes apart, which may be more than 4 * width.
            const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                     static_cast<std::ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < width; ++x)
                coverage[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(src[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        return true;
    }

private:
    TTF_Font* m_font;
    // The weight that was requested, not one read from the font file.
    int m_weight;
    int m_ascent = 0;
    int m_descent = 0;
    int m_height = 0;
    int m_lineSkip = 0;
    int m_avg = 0;
    int m_max = 0;
};

bool EnsureTtf()
{
    // The static initialiser runs once, so a failure is printed once and remembered, with no
    // second attempt.
    static const bool ok = [] {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "font rendering unavailable: %s\n", TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

// Bold and italic are not set here: they come solely from the file ResolveFile picked. The caller
// owns the returned font.
TTF_Font* Open(const std::string& file, int em, const FontFace::Request& request)
{
    TTF_Font* f = TTF_OpenFont(file.c_str(), em);
    if (!f)
        return nullptr;
    int style = TTF_STYLE_NORMAL;
    if (request.underline)
        style |= TTF_STYLE_UNDERLINE;
    if (request.strikeOut)
        style |= TTF_STYLE_STRIKETHROUGH;
    TTF_SetFontStyle(f, style);
    TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
    return f;
}

} // namespace

std::string FontFace::ResolveFile(const std::string& faceName, int weight, bool italic)
{
    // Serialises the fontconfig work, including its first-time setup.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    static const bool ready = [] {
        if (!FcInit())
            return false;
        // The configuration lives until the end; let it go then, so leak
        // checkers see only what is really lost.
        std::atexit(FcFini);
        return true;
    }();
    if (!ready)
        return {};
    const std::string family = Substitute(faceName);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Only two weights are asked for: 500 requests regular, 600 and 700 request bold.
    FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must precede FcFontMatch. The match is the nearest installed font, so an
    // unknown face name normally still yields a file.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        // The path belongs to the match pattern, so it is copied before that pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

std::shared_ptr<FontFace> FontFace::Get(const Request& request)
{
    if (!EnsureTtf())
        return nullptr;
    using Key = std::tuple<std::string, int, int, int, bool, bool, bool>;
    static std::map<Key, std::weak_ptr<FontFace>> cache;
    // The key uses the name before substitution, so "Arial" and "Tahoma" get separate entries even
    // when they share a file.
    const Key key{Lower(request.faceName), request.emPixels, request.cellPixels, request.weight, request.italic, request.underline,
                  request.strikeOut};
    auto it = cache.find(key);
    // An entry whose face has been released fails to lock; the code then opens the font again and
    // overwrites that entry.
    if (it != cache.end())
        if (auto face = it->second.lock())
            return face;

    const std::string file = ResolveFile(request.faceName, request.weight, request.italic);
    if (file.empty())
        return nullptr;
    int em = request.emPixels;
    if (em <= 0) {
        // A cell height was asked for: find the em size whose cell fits it.
        const int cell = std::max(request.cellPixels, 1);
        // The probe uses the cell height as em size, just to learn how tall this font's cell
        // becomes.
        TTF_Font* probe = Open(file, cell, request);
        if (!probe)
            return nullptr;
        const int h = std::max(TTF_FontHeight(probe), 1);
        TTF_CloseFont(probe);
        // Scales the em by cell / h, rounded to nearest: for a cell of 16 whose probe measures 18,
        // (256 + 9) / 18 gives 14.
        em = std::max(1, (cell * cell + h / 2) / h);
    }
    TTF_Font* font = Open(file, em, request);
    if (!font)
        return nullptr;
    std::shared_ptr<FontFace> face = std::make_shared<TtfFace>(font, request.weight);
    cache[key] = face;
    return face;
}

} // namespace plat
