#include "platform/ui/CloseSignals.h"

#include "platform/loop/EventLoop.h"
#include "platform/loop/StopSignals.h"
#include "platform/ui/Input.h"

namespace plat {

void InstallCloseSignals()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The user-interface thread's loop is the calling thread's.
    WatchStopSignals(EventLoop::ForThisThread(), [] { InjectCloseRequest(); });
}

} // namespace plat
