#pragma once

#include "net/Message.h"
#include "net/NetReceivers.h"
#include "net/NetSocket.h"
#include "platform/loop/EventLoop.h"

#include <functional>
#include <string>
#include <vector>

// Runs the loop until done() holds, for at most about five seconds, so
// that a missing event fails the test instead of hanging it.
template <typename F> bool RunUntil(EventLoop& loop, F done)
{
    for (int i = 0; i < 500 && !done(); ++i)
        loop.RunOnce(10);
    return done();
}

// Lets the loop run a little: for checks that something did not happen.
inline void Settle(EventLoop& loop)
{
    for (int i = 0; i < 5; ++i)
        loop.RunOnce(10);
}

inline std::vector<BYTE> Wire(int kind, const char* from, const char* to, const std::string& text)
{
    CMessage m;
    m.Set(kind, from, to, text.data(), static_cast<int>(text.size()));
    std::vector<BYTE> bytes;
    m.Serialize(bytes);
    return bytes;
}

// A receiver that writes what it is handed into a shared log ("dlg:14:a",
// "doc:disconnect") and then runs the test's own reaction, if any.
class LoggingReceiver : public CNetDialogReceiver, public CNetDocumentReceiver {
public:
    LoggingReceiver(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    std::function<void(CMessage*)> onMessage;
    std::function<void()> onClose;

    void OnNetMessage(CMessage* msg) override
    {
        m_log.push_back(m_name + ":" + std::to_string(msg->m_nKind) + ":" + std::string(msg->DataText()));
        if (onMessage)
            onMessage(msg);
    }
    void NotifyConnectionBroken() override { Closed("broken"); }
    void Disconnect() override { Closed("disconnect"); }

private:
    void Closed(const char* what)
    {
        m_log.push_back(m_name + ":" + what);
        if (onClose)
            onClose();
    }

    std::vector<std::string>& m_log;
    std::string m_name;
};
