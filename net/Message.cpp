/*
 * Builds, writes, reads and describes the network message. Serialize appends the fields through
 * the Put helpers; Read walks the received bytes with a bounds-checked cursor and takes them over
 * only once a whole message is there. The Put helpers and the length reader must agree on the same
 * prefix boundaries, since messages follow each other without separators.
 */
#include "net/Message.h"

#include "platform/base/CodePage.h"

#include <cstring>
#include <string>

namespace {

// Low byte first whatever the host's byte order: 0x012C gives 2C 01.
void PutU16(std::vector<BYTE>& out, std::uint32_t v)
{
    out.push_back(static_cast<BYTE>(v & 0xFF));
    out.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}

void PutU32(std::vector<BYTE>& out, std::uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// The prefix grows with the size: 254 bytes give FE, 300 give FF 2C 01, and 65534 gives FF FF FF
// FE FF 00 00. The two-byte form stops below 0xFFFE because the reader takes that value as the
// UTF-16 marker.
void PutString(std::vector<BYTE>& out, const CString& s)
{
    const std::string& str = s.Str();
    const std::size_t n = str.size();
    if (n < 255) {
        out.push_back(static_cast<BYTE>(n));
    } else if (n < 0xFFFE) {
        out.push_back(0xFF);
        PutU16(out, static_cast<std::uint32_t>(n));
    } else {
        out.push_back(0xFF);
        PutU16(out, 0xFFFF);
        PutU32(out, static_cast<std::uint32_t>(n));
    }
    out.insert(out.end(), str.begin(), str.end());
}

// A cursor over received bytes; every Take checks the bounds first.
struct Cursor {
    const BYTE* p;
    std::size_t n;
    std::size_t at = 0;

    // at never passes n, so the subtraction cannot wrap. The U8, U16 and U32 readers do not check
    // anything themselves; call Has first for the bytes they take.
    bool Has(std::size_t k) const { return n - at >= k; }
    std::uint32_t U8() { return p[at++]; }
    std::uint32_t U16()
    {
        const std::uint32_t v = p[at] | static_cast<std::uint32_t>(p[at + 1]) << 8;
        at += 2;
        return v;
    }
    std::uint32_t U32()
    {
        // The low half is read in a statement of its own because the operands of | have no fixed
        // order of evaluation.
        const std::uint32_t lo = U16();
        return lo | U16() << 16;
    }
};

using Result = CMessage::ReadResult;

// Reads a length prefix; unicode is set when the UTF-16 marker came first.
Result ReadLength(Cursor& c, std::uint32_t& len, bool& unicode)
{
    unicode = false;
    for (;;) {
        if (!c.Has(1))
            return Result::NeedMore;
        const std::uint32_t b = c.U8();
        if (b < 0xFF) {
            len = b;
            return Result::Complete;
        }
        if (!c.Has(2))
            return Result::NeedMore;
        // The bytes FE FF read as 0xFFFE, the marker; the loop then starts over on the real
        // length. FF FF reads as 0xFFFF and announces a four-byte length.
        const std::uint32_t w = c.U16();
        if (w == 0xFFFE) {
            if (unicode)
                return Result::Bad; // the marker only once
            unicode = true;
            continue;
        }
        if (w < 0xFFFF) {
            len = w;
            return Result::Complete;
        }
        if (!c.Has(4))
            return Result::NeedMore;
        len = c.U32();
        return Result::Complete;
    }
}

// Writes one code point as one to four UTF-8 bytes: 0x416 gives D0 96. Surrogates must be dealt
// with by the caller, as they are not filtered here.
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE units to Windows-1251; unpaired surrogates and characters with
// no Windows-1251 form are dropped.
CString FromUtf16(const BYTE* p, std::size_t units)
{
    std::string utf8;
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t u = p[2 * i] | static_cast<std::uint32_t>(p[2 * i + 1]) << 8;
        // A high surrogate joins the unit after it only if that is a low one: D83D DE00 becomes
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The i + 1 test keeps the look-ahead inside the
        // buffer.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            const std::uint32_t lo = p[2 * i + 2] | static_cast<std::uint32_t>(p[2 * i + 3]) << 8;
            if (lo >= 0xDC00 && lo < 0xE000) {
                AppendUtf8(utf8, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate that gets here has no partner; the unit after it is still examined on its
        // own.
        if (u >= 0xD800 && u < 0xE000)
            continue;
        AppendUtf8(utf8, u);
    }
    return CString(Utf8ToCp1251(utf8));
}

Result ReadString(Cursor& c, CString& out)
{
    std::uint32_t len = 0;
    bool unicode = false;
    const Result r = ReadLength(c, len, unicode);
    if (r != Result::Complete)
        return r;
    // Checked before the wait for the bytes; otherwise a huge length would answer NeedMore and
    // keep the caller buffering. The limit counts units, so a UTF-16 name may take twice as many
    // bytes.
    if (len > CMessage::MAX_NAME)
        return Result::Bad;
    const std::size_t bytes = unicode ? 2 * static_cast<std::size_t>(len) : len;
    if (!c.Has(bytes))
        return Result::NeedMore;
    if (unicode)
        out = FromUtf16(c.p + c.at, len);
    else
        out = CString(std::string(reinterpret_cast<const char*>(c.p + c.at), bytes));
    c.at += bytes;
    return Result::Complete;
}

} // namespace

// Replaces every field. data must not point into this message's own payload, which is cleared
// before the copy.
void CMessage::Set(int kind, const char* from, const char* to, const void* data, int len, BYTE subCode)
{
    m_nKind = kind;
    m_nSubCode = subCode;
    m_strFrom = CString(from);
    m_strTo = CString(to);
    m_data.clear();
    // A len of 5 gives a wire length of 6, and -1 or anything below gives 0.
    m_nDataLen = len < -1 ? 0 : len + 1;
    if (m_nDataLen > 0) {
        // Zero-filling first supplies the closing zero byte, and an all-zero payload when data is
        // null.
        m_data.assign(static_cast<std::size_t>(m_nDataLen), 0);
        if (data && len > 0)
            std::memcpy(m_data.data(), data, static_cast<std::size_t>(len));
    }
}

// The view points into m_data and holds only until the payload changes. The search is bounded by
// the size because a received payload need not contain a zero byte.
std::string_view CMessage::DataText() const
{
    if (m_data.empty())
        return std::string_view();
    const char* p = reinterpret_cast<const char*>(m_data.data());
    const void* zero = std::memchr(p, 0, m_data.size());
    return std::string_view(p, zero ? static_cast<const char*>(zero) - p : m_data.size());
}

void CMessage::Serialize(std::vector<BYTE>& out) const
{
    PutU32(out, static_cast<std::uint32_t>(m_nKind));
    out.push_back(m_nSubCode);
    PutString(out, m_strFrom);
    PutString(out, m_strTo);
    // A positive length always matches the payload held.
    const int len = m_nDataLen > 0 ? static_cast<int>(m_data.size()) : m_nDataLen;
    // A zero or negative length goes out as it stands: -1 is written as FF FF FF FF and read back
    // as -1.
    PutU32(out, static_cast<std::uint32_t>(len));
    out.insert(out.end(), m_data.begin(), m_data.end());
}

// Everything is parsed into locals first, so on NeedMore or Bad neither the message nor consumed
// has changed. After NeedMore the caller keeps its bytes and calls again from the same start once
// more have arrived; no parsing state is kept between calls.
CMessage::ReadResult CMessage::Read(const BYTE* data, std::size_t n, std::size_t& consumed)
{
    Cursor c{data, n};
    // Four bytes of kind and one of sub-code.
    if (!c.Has(5))
        return ReadResult::NeedMore;
    const auto kind = static_cast<std::int32_t>(c.U32());
    const auto sub = static_cast<BYTE>(c.U8());
    CString from, to;
    ReadResult r = ReadString(c, from);
    if (r != ReadResult::Complete)
        return r;
    r = ReadString(c, to);
    if (r != ReadResult::Complete)
        return r;
    if (!c.Has(4))
        return ReadResult::NeedMore;
    const auto len = static_cast<std::int32_t>(c.U32());
    // Refused before waiting for the payload, for the same reason as an overlong name.
    if (len > 0 && static_cast<std::size_t>(len) > MAX_DATA)
        return ReadResult::Bad;
    // A negative length must not reach the cast, where it would become a huge size.
    const std::size_t bytes = len > 0 ? static_cast<std::size_t>(len) : 0;
    if (!c.Has(bytes))
        return ReadResult::NeedMore;
    m_nKind = kind;
    m_nSubCode = sub;
    m_strFrom = std::move(from);
    m_strTo = std::move(to);
    m_nDataLen = len;
    m_data.assign(c.p + c.at, c.p + c.at + bytes);
    c.at += bytes;
    // Counts from data, so the next message, if there is one, starts at data + consumed.
    consumed = c.at;
    return ReadResult::Complete;
}

// Builds the line in two steps: a phrase chosen by kind, then a suffix chosen by sub-code. Kinds
// without a case of their own, such as 8, 17 and 18, get the general phrase with their number.
void CMessage::Describe(CString& out) const
{
    const char* from = m_strFrom;
    const char* to = m_strTo;
    switch (m_nKind) {
    case 0: out.Format("New name %s", from); break;
    case 1: out.Format("(%s vs %s)", from, to); break;
    // The escapes are Windows-1251 bytes, the same code page FromUtf16 gives the names, so phrase
    // and names mix in one string.
    case 2: out.Format("\xCD\xE5\xE2\xE5\xF0\xED\xEE\xE5 \xE8\xEC\xFF %s", from); break; // Неверное имя
    case 3: out.Format("%s \xEF\xF0\xE5\xE4\xEB\xE0\xE3\xE0\xE5\xF2 \xEF\xE0\xF0\xF2\xE8\xFE \xE8\xE3\xF0\xEE\xEA\xF3 %s", from, to); break;
    case 4: out.Format("%s \xEF\xF0\xE8\xED\xE8\xEC\xE0\xE5\xF2 \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xE5 \xE8\xE3\xF0\xEE\xEA\xE0%s", from, to); break;
    case 5: out.Format("%s \xEE\xF2\xEA\xEB\xEE\xED\xFF\xE5\xF2 \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xE5 \xE8\xE3\xF0\xEE\xEA\xE0 %s", from, to); break;
    case 6: out.Format("%s \xED\xE5 \xEC\xEE\xE6\xE5\xF2 \xE6\xE4\xE0\xF2\xFC %s", from, to); break;
    case 7: out.Format("%s \xEF\xF0\xEE\xE2\xE5\xF0\xFF\xE5\xF2 \xF1\xE2\xFF\xE7\xFC", from); break;
    case 9: out.Format("%s \xE6\xE4\xE5\xF2 \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xE9", from); break;
    case 10: out.Format("%s \xE8\xF9\xE5\xF2 \xF1\xEB\xF3\xF7\xE0\xE9\xED\xEE\xE3\xEE \xE8\xE3\xF0\xEE\xEA\xE0", from); break;
    case 13: out.Format("%s \xF1\xE4\xE0\xE5\xF2\xF1\xFF %s", from, to); break;
    case 14: {
        // Copied because a string_view has no closing zero, which %s needs.
        const std::string text(DataText());
        out.Format("%s \xF8\xEB\xE5\xF2 %s:%s", from, to, text.c_str());
        break;
    }
    case 15: out.Format("%s \xED\xE0\xEF\xEE\xEC\xE8\xED\xE0\xE5\xF2 %s", from, to); break;
    case 16: out.Format("\xF0\xFD\xE9\xF2\xE8\xED\xE3 %s \xE8\xE7\xEC\xE5\xED\xE8\xEB\xF1\xFF", from); break;
    default: out.Format("\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 %i \xEE\xF2 %s \xEA %s", m_nKind, from, to); break;
    }
    switch (m_nSubCode) {
    case SUBCODE_ENG: out += "(Eng)"; break;
    case SUBCODE_RUS: out += "(Rus)"; break;
    case SUBCODE_GIVEUP: out += "(Giveup)"; break;
    case SUBCODE_CHESS: out += "(Chess)"; break;
    default: out += "(Unspecified)"; break;
    }
}
