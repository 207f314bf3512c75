#include "game/SkinTextStream.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>

SkinTextStream::SkinTextStream(plat::ResourceBytes bytes)
    : m_in(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
{
    // Numbers read the same whatever the user's locale.
    m_in.imbue(std::locale::classic());
}

bool SkinTextStream::Fail()
{
    m_failed = true;
    m_in.setstate(std::ios::failbit);
    return false;
}

bool SkinTextStream::Word(std::string& word)
{
    if (m_failed || !(m_in >> word))
        return Fail();
    return true;
}

bool SkinTextStream::Int(int& value)
{
    int v = 0;
    if (m_failed || !(m_in >> v) || v > MAX_COORDINATE || v < -MAX_COORDINATE)
        return Fail();
    value = v;
    return true;
}

bool SkinTextStream::Real(double& value)
{
    double v = 0;
    if (m_failed || !(m_in >> v) || !std::isfinite(v))
        return Fail();
    value = v;
    return true;
}

bool SkinTextStream::SkipLineEnd()
{
    // Two characters are consumed unread; the end of the text counts as a
    // line end, so the last word line may stand without one.
    for (int i = 0; i < 2 && !m_failed; ++i)
        if (m_in.get() == std::char_traits<char>::eof()) {
            m_in.clear();
            break;
        }
    return !m_failed;
}

bool SkinTextStream::SkipPastLineEnd()
{
    if (m_failed)
        return false;
    m_in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    m_in.clear();
    return true;
}

bool SkinTextStream::Line(std::string& line)
{
    if (m_failed)
        return false;
    char buffer[MAX_LINE + 1];
    // getline stores at most MAX_LINE characters and fails when the CR is
    // not among the next MAX_LINE + 1; it consumes the CR itself. A text
    // that ends before the CR has no whole line left.
    m_in.getline(buffer, sizeof buffer, '\r');
    if (!m_in || m_in.eof())
        return Fail();
    line.assign(buffer);
    m_in.get(); // the line feed; a missing one at the end of the text is harmless
    m_in.clear();
    return true;
}

std::vector<std::string> SkinTextStream::Items(const std::string& line)
{
    std::vector<std::string> items;
    std::istringstream in(line);
    std::string item;
    while (in >> item)
        items.push_back(item);
    return items;
}

void SkinTextStream::AddName(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}
