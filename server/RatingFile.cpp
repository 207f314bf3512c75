/*
 * Turns the text of the account table into records and back, leaving the reading and writing of
 * the file to its callers. Parse cuts off one line at a time and has ReadScore decode the middle
 * field; Format joins the fields in the same order, so its output parses back while no name is
 * empty or holds "=" and no field holds a line feed.
 */
#include "server/RatingFile.h"

#include <climits>

namespace RatingFile {

namespace {

int ReadScore(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // The cap is one above INT_MAX so that -2147483648 still comes out exact; 2147483648
        // without a sign is cut to 2147483647 below.
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1; // saturate, keep reading digits
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    if (v < INT_MIN)
        v = INT_MIN;
    return static_cast<int>(v);
}

} // namespace

Parsed Parse(std::string_view text)
{
    Parsed out;
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a line feed; npos + 1 would wrap to 0 and the loop would never
        // end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const std::size_t a = line.find('=');
        const std::size_t b = a == std::string_view::npos ? a : line.find('=', a + 1);
        if (b == std::string_view::npos) {
            out.badLines.push_back(lineNo);
            continue;
        }
        if (a == 0)
            continue; // no name: dropped, and gone after the next save
        CPlayerRecord r;
        r.name = CString(std::string(line.substr(0, a)));
        r.score = ReadScore(line.substr(a + 1, b - a - 1));
        r.password = CString(std::string(line.substr(b + 1)));
        out.records.push_back(std::move(r));
    }
    return out;
}

std::string Format(const std::vector<const CPlayerRecord*>& records)
{
    std::string out;
    for (const CPlayerRecord* r : records) {
        out += r->name.Str();
        out += '=';
        out += std::to_string(r->score);
        out += '=';
        out += r->password.Str();
        out += "\r\n";
    }
    return out;
}

} // namespace RatingFile
