// Feeds arbitrary streams to the message reader the way a connection does:
// complete messages are taken from the front until the reader wants more or
// gives up. Every message read must describe itself, serialise, and read
// back to the same fields; every prefix of it must be incomplete.

#include "net/Message.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

static void Check(bool ok)
{
    if (!ok)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    while (at < size) {
        CMessage m;
        std::size_t used = 0;
        const auto r = m.Read(data + at, size - at, used);
        if (r != CMessage::ReadResult::Complete)
            break;
        Check(used > 0 && used <= size - at);
        Check(m.m_data.size() <= CMessage::MAX_DATA);
        Check(m.m_strFrom.GetLength() <= static_cast<int>(CMessage::MAX_NAME));

        if (used <= 512) {
            for (std::size_t cut = 0; cut < used; ++cut) {
                CMessage part;
                std::size_t u = 0;
                Check(part.Read(data + at, cut, u) == CMessage::ReadResult::NeedMore);
            }
        }

        CString text;
        m.Describe(text);
        (void)m.DataText();

        std::vector<BYTE> bytes;
        m.Serialize(bytes);
        CMessage back;
        std::size_t u = 0;
        Check(back.Read(bytes.data(), bytes.size(), u) == CMessage::ReadResult::Complete);
        Check(u == bytes.size());
        Check(back.m_nKind == m.m_nKind && back.m_nSubCode == m.m_nSubCode);
        Check(back.m_strFrom == m.m_strFrom && back.m_strTo == m.m_strTo);
        Check(back.m_data == m.m_data && back.m_nDataLen == m.m_nDataLen);
        at += used;
    }
    return 0;
}
