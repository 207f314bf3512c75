#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Message kinds (m_nKind).
constexpr int MSGKIND_LOGIN = 0; // client: log-in; server: the player list
constexpr int MSGKIND_MOVE = 1;
constexpr int MSGKIND_NAME_IN_USE = 2;
constexpr int MSGKIND_OFFER = 3;
constexpr int MSGKIND_ACCEPT = 4;
constexpr int MSGKIND_DECLINE = 5;
constexpr int MSGKIND_WITHDRAW = 6;
constexpr int MSGKIND_PING = 7;
constexpr int MSGKIND_PING_REPLY = 8;
constexpr int MSGKIND_WAIT = 9;
constexpr int MSGKIND_RANDOM = 10;
constexpr int MSGKIND_RESIGN = 13;
constexpr int MSGKIND_CHAT = 14;
constexpr int MSGKIND_REMIND = 15;
constexpr int MSGKIND_RATING = 16;
constexpr int MSGKIND_WRONG_PASSWORD = 17;
constexpr int MSGKIND_INFO = 18;

// Sub-codes (m_nSubCode).
constexpr BYTE SUBCODE_ENG = 0;
constexpr BYTE SUBCODE_RUS = 1;
constexpr BYTE SUBCODE_GIVEUP = 2;
constexpr BYTE SUBCODE_CHESS = 3;
constexpr BYTE SUBCODE_NONE = 0xFF;

// The one record that crosses between the game and the server.
//
// Wire form, messages back to back with nothing between them:
//   int32 LE kind | u8 sub-code | from STR | to STR | int32 LE L | L bytes (none when L <= 0)
// STR is n bytes after a length prefix: n as one byte when n < 255; FF and
// n as u16 LE when 255 <= n < 65534; FF FF FF and n as u32 LE otherwise.
// A reader also takes FF FE FF followed by a length in the same form that
// counts UTF-16LE units, which are turned into Windows-1251.
class CMessage {
public:
    // Limits on what a peer may make the reader hold; a longer field makes
    // the stream unreadable (the connection is then closed).
    static constexpr std::size_t MAX_NAME = 64 * 1024;
    static constexpr std::size_t MAX_DATA = 1024 * 1024;

    int m_nKind = 0;
    BYTE m_nSubCode = SUBCODE_NONE;
    CString m_strFrom;
    CString m_strTo;
    // The payload; empty when there is none. m_nDataLen is the length on the
    // wire and equals its size whenever it is positive.
    std::vector<BYTE> m_data;
    int m_nDataLen = 0;

    // Fills a fresh message. The payload is the first len bytes at data and
    // one zero byte more (wire length len + 1); len = -1 gives no payload, a
    // null data with len 0 a payload of one zero byte. Null names are empty.
    void Set(int kind, const char* from, const char* to, const void* data, int len, BYTE subCode = SUBCODE_NONE);

    bool HasData() const { return !m_data.empty(); }
    // The payload as text: up to its first zero byte, or all of it.
    std::string_view DataText() const;

    // Appends the wire form.
    void Serialize(std::vector<BYTE>& out) const;

    enum class ReadResult { Complete, NeedMore, Bad };
    // Reads one message from the front of the n bytes at data. Complete sets
    // consumed; NeedMore means a prefix of a valid message; Bad a stream that
    // no valid message can start (a length over the limits).
    ReadResult Read(const BYTE* data, std::size_t n, std::size_t& consumed);

    // One line for the server's log.
    void Describe(CString& out) const;
};
