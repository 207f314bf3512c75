#pragma once

#include <functional>

class CNetSocket;

// The network side's handlers run inside one another: a box or a dialog
// opened by a message handler runs the loop, and in that loop the
// connection may close, or the user may end the session. What the outer
// handlers may still be using (the connection, the chat window) is
// therefore retired instead of deleted: unhooked at once, deleted once the
// outermost handler has returned and the loop's current dispatch is over.
//
// Every handler of the network side (message and close handlers, commands
// that open network dialogs, the chat window's clicks) holds a scope while
// it runs.
class CNetHandlerScope {
public:
    CNetHandlerScope();
    ~CNetHandlerScope();
    CNetHandlerScope(const CNetHandlerScope&) = delete;
    CNetHandlerScope& operator=(const CNetHandlerScope&) = delete;

    // Handlers running now (tests).
    static int Depth();
};

// Runs deleter once no handler runs any more, after the loop's dispatch.
void RetireAfterHandlers(std::function<void()> deleter);

// Takes the connection out of field (which becomes null), unregisters its
// receivers, closes it and deletes it once no handler runs. Nothing when
// field is null.
void RetireConnection(CNetSocket*& field);
