/*
 * Captures the calling thread's event loop, so work posted from elsewhere still runs there.
 */
#include "platform/app/UiPoster.h"

#include "platform/loop/EventLoop.h"

namespace plat {

UiPosterFn UiPoster()
{
    EventLoop* loop = &EventLoop::ForThisThread();
    return [loop](std::function<void()> work) { loop->Post(std::move(work)); };
}

} // namespace plat
