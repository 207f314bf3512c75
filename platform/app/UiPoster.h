#pragma once

#include <functional>

namespace plat {

// A way for other threads (the mixer's callback, the sound thread) to have
// work done on the user-interface thread: the work runs from the thread's
// event loop, between messages, in a plain message loop and in modal ones
// alike. Call on the user-interface thread; the poster may be called from any.
using UiPosterFn = std::function<void(std::function<void()>)>;
UiPosterFn UiPoster();

} // namespace plat
