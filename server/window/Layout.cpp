/*
 * Turns the text of a layout resource into a face and a list of element lines. The same text is
 * read twice, once for the face and once for the elements, where the keyword at the start of a
 * line decides how the rest is consumed. Elements keep the order of the text.
 */
#include "server/window/Layout.h"

#include "platform/res/Resources.h"
#include "toolkit/LayoutReader.h"

#include <utility>

namespace srv {

namespace {

struct KeywordName {
    const char* word;
    LayoutKeyword keyword;
};

// In the order the parser tests them.
constexpr KeywordName kKeywords[] = {
    {"scroll{", LayoutKeyword::Scroll}, {"but", LayoutKeyword::But},         {"jbut", LayoutKeyword::Jbut},
    {"text", LayoutKeyword::Text},      {"caption", LayoutKeyword::Caption}, {"edit", LayoutKeyword::Edit},
    {"image", LayoutKeyword::Image},    {"view", LayoutKeyword::View},       {"listbox", LayoutKeyword::Listbox},
};

bool FindKeyword(const CString& word, LayoutKeyword* keyword)
{
    // Whole words are compared, so "but" does not match inside "jbut", and the scroll keyword must
    // have its brace attached. On a miss *keyword keeps its old value.
    for (const KeywordName& k : kKeywords)
        if (word.Str() == k.word) {
            *keyword = k.keyword;
            return true;
        }
    return false;
}

} // namespace

std::vector<LayoutElement> CLayout::ParseElements(std::string_view text)
{
    std::vector<LayoutElement> elements;
    CLayoutReader in(text);
    // The first line belongs to the face, which Parse reads separately.
    in.SkipLine();
    for (;;) {
        const CString word = in.ReadWord();
        // An empty word is the only way out of the loop and means the text is used up.
        if (word.IsEmpty())
            break;
        in.SkipSeparator();
        LayoutElement e;
        if (!FindKeyword(word, &e.m_keyword)) {
            in.SkipLine();
            continue;
        }
        switch (e.m_keyword) {
        case LayoutKeyword::Scroll:
            // What follows the keyword on its own line is dropped; the block starts on the next
            // line.
            in.SkipLine();
            e.m_rest = in.ReadUpToBrace();
            break;
        case LayoutKeyword::Image:
            e.m_name = in.ReadWord();
            e.m_point.x = in.ReadInt();
            e.m_point.y = in.ReadInt();
            break;
        case LayoutKeyword::Caption: {
            // The four numbers, then the rest of the line with its line end.
            const CString line = in.ReadRestOfLine();
            // A second reader confined to this line keeps a caption with too few numbers from
            // taking them out of the next line.
            CLayoutReader numbers(line.Str());
            e.m_rect.left = numbers.ReadInt();
            e.m_rect.top = numbers.ReadInt();
            e.m_rect.right = numbers.ReadInt();
            e.m_rect.bottom = numbers.ReadInt();
            break;
        }
        default:
            e.m_rest = in.ReadRestOfLine();
            break;
        }
        elements.push_back(std::move(e));
    }
    return elements;
}

void CLayout::Parse(std::string_view text)
{
    // The leading :: picks the toolkit's class; without it the name would mean this one.
    m_face = ::CLayout::ParseFace(text);
    m_elements = ParseElements(text);
}

BOOL CLayout::Load(const char* name)
{
    // The old contents go before the search, so a name that is not found leaves an empty layout.
    m_face = LayoutFace();
    m_elements.clear();
    const auto bytes = plat::FindProgramResource("TXT", name ? name : "");
    if (!bytes)
        return FALSE;
    Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    return TRUE;
}

} // namespace srv
