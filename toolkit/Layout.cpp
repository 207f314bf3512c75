/*
 * Turns a text resource describing a window into a face and a list of elements. Load fetches the
 * text and hands it to Parse, which reads it twice from the start: ParseFace takes the leading
 * words, and ParseElements skips the first line and reads one element per keyword. A scroll block
 * is kept as raw text in its element, to be passed to ParseScrollBlock separately. A missing
 * resource is only returned as FALSE; telling the user is left to ReportMissing.
 */
#include "toolkit/Layout.h"

#include "platform/res/Resources.h"
#include "toolkit/LayoutReader.h"
#include "toolkit/SystemMessage.h"

#include <utility>

namespace {

struct KeywordName {
    const char* word;
    LayoutKeyword keyword;
};

// In the order the parser tests them.
constexpr KeywordName kKeywords[] = {
    {"scroll{", LayoutKeyword::Scroll}, {"but", LayoutKeyword::But},
    {"jbut", LayoutKeyword::Jbut},      {"jbutd", LayoutKeyword::Jbutd},
    {"text", LayoutKeyword::Text},      {"edit", LayoutKeyword::Edit},
    {"image", LayoutKeyword::Image},    {"view", LayoutKeyword::View},
    {"listbox", LayoutKeyword::Listbox}, {"progress", LayoutKeyword::Progress},
    {"static", LayoutKeyword::Static},
};

// Matches the whole word, case included, so "but" is not taken for "jbut" or "jbutd". On failure
// keyword is left unchanged.
bool FindKeyword(const CString& word, LayoutKeyword* keyword)
{
    for (const KeywordName& k : kKeywords)
        if (word.Str() == k.word) {
            *keyword = k.keyword;
            return true;
        }
    return false;
}

} // namespace

LayoutFace CLayout::ParseFace(std::string_view text)
{
    CLayoutReader in(text);
    LayoutFace face;
    face.m_word = in.ReadWord();
    face.m_name = in.ReadWord();
    face.m_x = in.ReadInt();
    face.m_y = in.ReadInt();
    return face;
}

std::vector<LayoutElement> CLayout::ParseElements(std::string_view text)
{
    std::vector<LayoutElement> elements;
    CLayoutReader in(text);
    in.SkipLine();
    for (;;) {
        const CString word = in.ReadWord();
        if (word.IsEmpty())
            break;
        in.SkipSeparator();
        LayoutElement e;
        if (!FindKeyword(word, &e.m_keyword)) {
            // An unknown word discards the rest of its line, so its arguments are not mistaken for
            // keywords.
            in.SkipLine();
            continue;
        }
        switch (e.m_keyword) {
        case LayoutKeyword::Scroll:
            // The block starts after the keyword's line end.
            in.SkipLine();
            e.m_rest = in.ReadUpToBrace();
            break;
        case LayoutKeyword::Image:
            // image and static read words, not a line: a short line takes the
            // missing words from the next one, as the text yields them.
            e.m_name = in.ReadWord();
            e.m_point.x = in.ReadInt();
            e.m_point.y = in.ReadInt();
            break;
        case LayoutKeyword::Static: {
            e.m_name = in.ReadWord();
            // Each number is read in its own statement because C++ leaves the order of evaluating
            // call arguments open; reading inside the CRect call could mix up the sides.
            const int left = in.ReadInt();
            const int top = in.ReadInt();
            const int right = in.ReadInt();
            const int bottom = in.ReadInt();
            e.m_rect = CRect(left, top, right, bottom);
            e.m_colour = in.ReadColour();
            break;
        }
        default:
            e.m_rest = in.ReadRestOfLine();
            break;
        }
        // Elements keep the order of the text.
        elements.push_back(std::move(e));
    }
    return elements;
}

ScrollBlock CLayout::ParseScrollBlock(std::string_view block)
{
    ScrollBlock result;
    CLayoutReader in(block);
    for (;;) {
        const CString word = in.ReadWord();
        if (word.IsEmpty())
            break;
        // An unknown word here is passed over alone, and reading goes on with the next word of the
        // same line.
        if (word == "but" || word == "jbut") {
            in.SkipSeparator();
            LayoutElement e;
            e.m_keyword = word == "but" ? LayoutKeyword::But : LayoutKeyword::Jbut;
            e.m_rest = in.ReadRestOfLine();
            result.m_buttons.push_back(std::move(e));
        } else if (word == "image") {
            ScrollBlock::Image image;
            image.m_id = static_cast<UINT>(in.ReadInt());
            image.m_point.x = in.ReadInt();
            image.m_point.y = in.ReadInt();
            result.m_images.push_back(image);
        } else if (word == "scrollsize") {
            result.m_count = in.ReadInt();
            // The items are the lines after the one holding the count.
            in.SkipLine();
            // m_count keeps the stated number even when the text ends early, so loops over the
            // items must use m_items.size(). A count of zero or less reads none.
            for (int i = 0; i < result.m_count && !in.AtEnd(); ++i)
                result.m_items.push_back(in.ReadRestOfLine());
        }
    }
    return result;
}

void CLayout::Parse(std::string_view text)
{
    m_face = ParseFace(text);
    m_elements = ParseElements(text);
    m_loaded = TRUE;
}

BOOL CLayout::Load(const char* name)
{
    // Clearing first means a failed Load leaves an empty layout and not the previous one.
    m_loaded = FALSE;
    m_face = LayoutFace();
    m_elements.clear();
    const auto bytes = plat::FindProgramResource("TXT", name ? name : "");
    if (!bytes)
        return FALSE;
    // The length is passed explicitly, so the resource needs no terminating zero.
    Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    return TRUE;
}

CString CLayout::MissingText(const char* name)
{
    CString text;
    text.Format("Cant find resourse %s,type TXT", name ? name : "");
    return text;
}

void CLayout::ReportMissing(const char* name)
{
    ShowSystemMessage(MissingText(name));
}
