/*
 * Pins the byte layout of CMessage by comparing what Set and Serialize produce with hex written by
 * hand, then feeding such bytes to Read. The layout is a 4-byte little-endian kind, a subcode
 * byte, the sender's and receiver's names behind length prefixes, a 4-byte payload length and the
 * payload. Hex and Bytes turn the two sides into vectors that can be compared. Read answers
 * Complete, NeedMore or Bad and reports through its last argument how many bytes it took, which is
 * how several messages can share one buffer.
 */
#include "net/Message.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Skips everything that is not a hex digit, so the vectors below can be spaced by field. Digits
// pair up even across blanks, and a lone last digit is dropped because a byte is stored only at
// the second one.
std::vector<BYTE> Hex(const char* text)
{
    std::vector<BYTE> out;
    unsigned v = 0;
    int digits = 0;
    for (const char* p = text; *p; ++p) {
        int d = -1;
        if (*p >= '0' && *p <= '9')
            d = *p - '0';
        else if (*p >= 'A' && *p <= 'F')
            d = *p - 'A' + 10;
        else if (*p >= 'a' && *p <= 'f')
            d = *p - 'a' + 10;
        if (d < 0)
            continue;
        // The first digit is the high half: for "6F", v is 6 and then 6 * 16 + 15 = 111.
        v = v * 16 + static_cast<unsigned>(d);
        if (++digits == 2) {
            out.push_back(static_cast<BYTE>(v));
            v = 0;
            digits = 0;
        }
    }
    return out;
}

std::vector<BYTE> Bytes(const CMessage& m)
{
    // Serialize appends to its argument, so the vector must start empty to hold this message
    // alone.
    std::vector<BYTE> out;
    m.Serialize(out);
    return out;
}

// The 16-byte move record of a white pawn e2-e4 (e2 = 52, e4 = 36; a8 = 0).
std::vector<BYTE> E2E4()
{
    return {0, 0, 0, 0, 52, 36, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0};
}

TEST(Message, GoldenBytesOfTheConversation)
{
    struct Case {
        const char* what;
        CMessage msg;
        const char* hex;
    };
    std::vector<Case> cases(5);
    // The payload "pw" goes out as 3 bytes, 70 77 00, because Set adds a zero byte and counts it.
    // The null receiver becomes an empty name, a single 00.
    cases[0] = {"log-in", {}, "00000000 FF 03426F62 00 03000000 707700"};
    cases[0].msg.Set(MSGKIND_LOGIN, "Bob", nullptr, "pw", 2);
    cases[1] = {"wrong password", {}, "11000000 FF 00 03426F62 00000000"};
    cases[1].msg.Set(MSGKIND_WRONG_PASSWORD, "", "Bob", nullptr, -1);
    cases[2] = {"player list", {}, "00000000 FF 00 00 0A000000 426F622830292031 0A 00"};
    cases[2].msg.Set(MSGKIND_LOGIN, "", "", "Bob(0) 1\n", 9);
    cases[3] = {"rating +2", {}, "10000000 FF 03426F62 00 05000000 0200000000"};
    const BYTE delta[4] = {2, 0, 0, 0};
    cases[3].msg.Set(MSGKIND_RATING, "Bob", "", delta, 4);
    // The payload length 11000000 is 17 with the low byte first: the 16 record bytes and the added
    // zero. 34 and 24 are the squares 52 and 36.
    cases[4] = {"move", {}, "01000000 FF 03426F62 02416C 11000000 00000000 34 24 0000 07000000 09 00 00 00 00"};
    const auto move = E2E4();
    cases[4].msg.Set(MSGKIND_MOVE, "Bob", "Al", move.data(), 16);

    for (const auto& c : cases) {
        EXPECT_EQ(Bytes(c.msg), Hex(c.hex)) << c.what;
        // And back: the reader takes exactly those bytes and gives the same message.
        const auto bytes = Hex(c.hex);
        CMessage back;
        std::size_t used = 0;
        ASSERT_EQ(back.Read(bytes.data(), bytes.size(), used), CMessage::ReadResult::Complete) << c.what;
        EXPECT_EQ(used, bytes.size()) << c.what;
        // Writing the read message out again checks kind, subcode, names and payload in one
        // comparison.
        EXPECT_EQ(Bytes(back), bytes) << c.what;
    }
}

TEST(Message, SetLengthsFollowTheWireRule)
{
    struct Case {
        const void* data;
        int len;
        int wireLen;
    };
    // A length of -1 means no payload at all and gives 0 on the wire. From 0 upward the added zero
    // byte counts, so an empty payload takes 1 byte and "hello" takes 6.
    const Case cases[] = {{nullptr, -1, 0}, {nullptr, 0, 1}, {"hello", 5, 6}, {"x", 1, 2}};
    for (const auto& c : cases) {
        CMessage m;
        m.Set(MSGKIND_CHAT, "a", nullptr, c.data, c.len);
        EXPECT_EQ(m.m_nDataLen, c.wireLen) << c.len;
        EXPECT_EQ(static_cast<int>(m.m_data.size()), c.wireLen) << c.len;
        // back() on an empty vector is undefined, so the row without a payload must not get there.
        if (c.wireLen > 0) {
            EXPECT_EQ(m.m_data.back(), 0);
        }
    }
}

TEST(Message, NameLengthPrefixesAtEveryBoundary)
{
    struct Case {
        std::size_t n;
        const char* prefix;
    };
    // Lengths up to 254 fit in one byte; FF announces a 16-bit length, and FF FFFF a 32-bit one.
    // 65534 already needs the longest form, since its 16-bit form would be FF FE FF, the same
    // bytes as the marker of a UTF-16 name.
    const Case cases[] = {
        {0, "00"}, {254, "FE"}, {255, "FF FF 00"}, {65533, "FF FD FF"}, {65534, "FF FF FF FE FF 00 00"}};
    for (const auto& c : cases) {
        CMessage m;
        const std::string name(c.n, 'n');
        m.Set(MSGKIND_OFFER, name.c_str(), "", nullptr, -1);
        const auto bytes = Bytes(m);
        const auto prefix = Hex(c.prefix);
        // Stops here if the buffer is too short, because the next check forms iterators up to this
        // offset. The 5 is the kind and the subcode.
        ASSERT_GE(bytes.size(), 5 + prefix.size());
        EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 5, bytes.begin() + 5 + static_cast<long>(prefix.size())), prefix) << c.n;
        // After the name come 1 byte for the empty receiver and 4 for the zero payload length. For
        // 255 that makes 5 + 3 + 255 + 1 + 4 = 268.
        EXPECT_EQ(bytes.size(), 5 + prefix.size() + c.n + 1 + 4) << c.n;

        CMessage back;
        std::size_t used = 0;
        ASSERT_EQ(back.Read(bytes.data(), bytes.size(), used), CMessage::ReadResult::Complete) << c.n;
        EXPECT_EQ(back.m_strFrom.GetLength(), static_cast<int>(c.n));
    }
}

TEST(Message, TwoMessagesInOneBufferAndOneSplitAtEveryOffset)
{
    CMessage a, b;
    a.Set(MSGKIND_CHAT, "Al", "", "hi there", 8);
    const std::string longName(300, 'L');
    // The vector from E2E4() dies at the end of this statement, so the message must hold its own
    // copy of the bytes by then. The name of 300 characters brings a 3-byte prefix into the split
    // test below.
    b.Set(MSGKIND_MOVE, longName.c_str(), "Al", E2E4().data(), 16);
    std::vector<BYTE> stream = Bytes(a);
    const std::size_t firstLen = stream.size();
    b.Serialize(stream);

    CMessage m;
    std::size_t used = 0;
    ASSERT_EQ(m.Read(stream.data(), stream.size(), used), CMessage::ReadResult::Complete);
    EXPECT_EQ(used, firstLen);
    EXPECT_EQ(m.DataText(), "hi there");
    std::size_t used2 = 0;
    // The second read starts where the first one stopped and reuses m, so it also shows that the
    // old fields are replaced.
    ASSERT_EQ(m.Read(stream.data() + used, stream.size() - used, used2), CMessage::ReadResult::Complete);
    EXPECT_EQ(used + used2, stream.size());
    EXPECT_EQ(m.m_strFrom, CString(longName));

    const auto one = Bytes(b);
    // The cuts run from an empty buffer to one byte short of the end, so they also fall inside the
    // kind, the name prefix and the payload length. None of them may be taken for a complete or a
    // broken message.
    for (std::size_t cut = 0; cut < one.size(); ++cut) {
        CMessage part;
        std::size_t u = 0;
        ASSERT_EQ(part.Read(one.data(), cut, u), CMessage::ReadResult::NeedMore) << cut;
    }
}

TEST(Message, PayloadLengthsZeroNegativeAndOversized)
{
    // L = 0 and L < 0: no payload bytes follow and none is held.
    for (const char* hex : {"0D000000 FF 01 41 01 42 00000000", "0D000000 FF 01 41 01 42 FFFFFFFF"}) {
        const auto bytes = Hex(hex);
        CMessage m;
        std::size_t used = 0;
        ASSERT_EQ(m.Read(bytes.data(), bytes.size(), used), CMessage::ReadResult::Complete) << hex;
        EXPECT_EQ(used, bytes.size());
        EXPECT_FALSE(m.HasData());
        EXPECT_EQ(m.DataText(), "");
    }
    struct Bad {
        const char* what;
        const char* hex;
    };
    // Numbers have the low byte first: 01001000 is 0x00100001, one more than 1 MiB, and 01000100
    // is 0x00010001, or 65537. FF FEFF marks a name as UTF-16 and may stand only once before its
    // length.
    const Bad bad[] = {
        {"payload of 1 MiB + 1", "00000000 FF 00 00 01001000"},
        {"payload of 2 GiB", "00000000 FF 00 00 FFFFFF7F"},
        {"name of 64 KiB + 1 (u32 form)", "00000000 FF FF FFFF 01000100"},
        {"name of 4 GiB - 1", "00000000 FF FF FFFF FFFFFFFF"},
        {"receiver over the limit", "00000000 FF 00 FF FFFF 00000200"},
        {"UTF-16 name over the limit", "00000000 FF FF FEFF FF FFFF 01000100"},
        {"marker twice", "00000000 FF FF FEFF FF FEFF 00"},
    };
    for (const auto& c : bad) {
        const auto bytes = Hex(c.hex);
        CMessage m;
        std::size_t used = 0;
        // The buffers end right after the bad length or marker, so Bad has to come from the prefix
        // alone. Answering NeedMore would leave a connection collecting data for a message that
        // can never be accepted.
        EXPECT_EQ(m.Read(bytes.data(), bytes.size(), used), CMessage::ReadResult::Bad) << c.what;
    }
    // Exactly at the limits is still a message (incomplete here).
    for (const char* hex : {"00000000 FF 00 00 00001000", "00000000 FF FF FFFF 00000100"}) {
        // 00001000 is 1 MiB and 00000100 is 65536, the largest lengths accepted; the bytes they
        // promise are not there, hence NeedMore.
        const auto bytes = Hex(hex);
        CMessage m;
        std::size_t used = 0;
        EXPECT_EQ(m.Read(bytes.data(), bytes.size(), used), CMessage::ReadResult::NeedMore) << hex;
    }
}

TEST(Message, PayloadTextStopsAtItsZeroByteOrItsEnd)
{
    const auto bytes = Hex("0E000000 FF 01 41 00 05000000 68 69 00 7A 7A"); // "hi" 00 "zz"
    CMessage m;
    std::size_t used = 0;
    ASSERT_EQ(m.Read(bytes.data(), bytes.size(), used), CMessage::ReadResult::Complete);
    EXPECT_EQ(m.DataText(), "hi");
    // Set always ends a payload with a zero byte, but a received one may lack it. DataText must
    // then stop at the 3 bytes held, and nothing of the earlier "hi" may remain.
    const auto unterminated = Hex("0E000000 FF 01 41 00 03000000 61 62 63");
    ASSERT_EQ(m.Read(unterminated.data(), unterminated.size(), used), CMessage::ReadResult::Complete);
    EXPECT_EQ(m.DataText(), "abc");
}

TEST(Message, Utf16NamesAreReadAsWindows1251)
{
    // FF FE FF, then 3 units: 'B', U+0416 (Cyrillic Zhe, C6 in Windows-1251), U+4E2D (none: dropped).
    // The receiver uses the long length form after the marker: FF 0300.
    const auto bytes = Hex("03000000 FF FF FEFF 03 4200 1604 2D4E FF FEFF FF 0300 4100 4200 4300 00000000");
    CMessage m;
    std::size_t used = 0;
    ASSERT_EQ(m.Read(bytes.data(), bytes.size(), used), CMessage::ReadResult::Complete);
    EXPECT_EQ(used, bytes.size());
    EXPECT_EQ(m.m_strFrom, CString("B\xC6"));
    EXPECT_EQ(m.m_strTo, CString("ABC"));
}

TEST(Message, DescribeTexts)
{
    struct Case {
        int kind;
        BYTE sub;
        const char* from;
        const char* to;
        const char* text;
        const char* expected;
    };
    // The expected texts are Windows-1251 bytes. Kinds without a wording of their own get the
    // general sentence with the number, as for 12 and -5, and the unknown subcode 7 reads as
    // Unspecified. The log-in text leaves out the password, while chat shows its payload. One
    // literal is split before "Al" because a hex escape would swallow the A.
    const Case cases[] = {
        {MSGKIND_LOGIN, SUBCODE_NONE, "Bob", "", "pw", "New name Bob(Unspecified)"},
        {MSGKIND_MOVE, SUBCODE_NONE, "Bob", "Al", nullptr, "(Bob vs Al)(Unspecified)"},
        {MSGKIND_NAME_IN_USE, SUBCODE_ENG, "Bob", "", nullptr, "\xCD\xE5\xE2\xE5\xF0\xED\xEE\xE5 \xE8\xEC\xFF Bob(Eng)"},
        {MSGKIND_ACCEPT, SUBCODE_RUS, "Bob", "Al", nullptr,
         "Bob \xEF\xF0\xE8\xED\xE8\xEC\xE0\xE5\xF2 \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xE5 \xE8\xE3\xF0\xEE\xEA\xE0" "Al(Rus)"},
        {MSGKIND_OFFER, SUBCODE_NONE, "Al", "Bob", nullptr,
         "Al \xEF\xF0\xE5\xE4\xEB\xE0\xE3\xE0\xE5\xF2 \xEF\xE0\xF0\xF2\xE8\xFE \xE8\xE3\xF0\xEE\xEA\xF3 Bob(Unspecified)"},
        {MSGKIND_DECLINE, SUBCODE_NONE, "Bob", "Al", nullptr,
         "Bob \xEE\xF2\xEA\xEB\xEE\xED\xFF\xE5\xF2 \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xE5 \xE8\xE3\xF0\xEE\xEA\xE0 Al(Unspecified)"},
        {MSGKIND_WITHDRAW, SUBCODE_NONE, "Al", "Bob", nullptr,
         "Al \xED\xE5 \xEC\xEE\xE6\xE5\xF2 \xE6\xE4\xE0\xF2\xFC Bob(Unspecified)"},
        {MSGKIND_PING, SUBCODE_NONE, "Al", "", nullptr, "Al \xEF\xF0\xEE\xE2\xE5\xF0\xFF\xE5\xF2 \xF1\xE2\xFF\xE7\xFC(Unspecified)"},
        {MSGKIND_WAIT, SUBCODE_NONE, "Al", "", nullptr,
         "Al \xE6\xE4\xE5\xF2 \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xE9(Unspecified)"},
        {MSGKIND_RANDOM, SUBCODE_NONE, "Al", "", nullptr,
         "Al \xE8\xF9\xE5\xF2 \xF1\xEB\xF3\xF7\xE0\xE9\xED\xEE\xE3\xEE \xE8\xE3\xF0\xEE\xEA\xE0(Unspecified)"},
        {MSGKIND_RESIGN, SUBCODE_NONE, "Bob", "Al", nullptr, "Bob \xF1\xE4\xE0\xE5\xF2\xF1\xFF Al(Unspecified)"},
        {MSGKIND_REMIND, SUBCODE_NONE, "Al", "Bob", "", "Al \xED\xE0\xEF\xEE\xEC\xE8\xED\xE0\xE5\xF2 Bob(Unspecified)"},
        {12, SUBCODE_NONE, "A", "B", nullptr, "\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 12 \xEE\xF2 A \xEA B(Unspecified)"},
        {MSGKIND_WRONG_PASSWORD, SUBCODE_NONE, "", "Bob", nullptr,
         "\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 17 \xEE\xF2  \xEA Bob(Unspecified)"},
        {MSGKIND_CHAT, SUBCODE_NONE, "Bob", "", "hi", "Bob \xF8\xEB\xE5\xF2 :hi(Unspecified)"},
        {MSGKIND_CHAT, SUBCODE_NONE, "Bob", "Al", nullptr, "Bob \xF8\xEB\xE5\xF2 Al:(Unspecified)"},
        {MSGKIND_RATING, SUBCODE_GIVEUP, "Bob", "", nullptr, "\xF0\xFD\xE9\xF2\xE8\xED\xE3 Bob \xE8\xE7\xEC\xE5\xED\xE8\xEB\xF1\xFF(Giveup)"},
        {MSGKIND_INFO, SUBCODE_NONE, "Bob", "", "TOP20", "\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 18 \xEE\xF2 Bob \xEA (Unspecified)"},
        {MSGKIND_PING_REPLY, SUBCODE_CHESS, "A", "B", nullptr, "\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 8 \xEE\xF2 A \xEA B(Chess)"},
        {11, 7, "A", "B", nullptr, "\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 11 \xEE\xF2 A \xEA B(Unspecified)"},
        {-5, SUBCODE_NONE, "A", "B", nullptr, "\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 -5 \xEE\xF2 A \xEA B(Unspecified)"},
    };
    for (const auto& c : cases) {
        CMessage m;
        // A null text means no payload, length -1; an empty one, as in the reminder row, is a
        // payload of just the zero byte.
        if (c.text)
            m.Set(c.kind, c.from, c.to, c.text, static_cast<int>(std::char_traits<char>::length(c.text)), c.sub);
        else
            m.Set(c.kind, c.from, c.to, nullptr, -1, c.sub);
        // The old content shows that Describe replaces the string instead of appending to it.
        CString out("old");
        m.Describe(out);
        EXPECT_EQ(out, CString(c.expected)) << c.kind;
    }
}

} // namespace
