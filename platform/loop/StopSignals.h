#pragma once

#include <functional>

namespace plat {

class EventLoop;

// A stop from outside the program (SIGTERM or SIGINT) runs onStop on the
// thread of `loop`, from its dispatch, so that the program ends the way its
// own exit command ends it: its files saved, its status 0. The signal
// handler only writes a byte to a pipe the loop watches, so the signal may
// arrive on any thread. One watch per process: a later call replaces the loop
// and the action.
void WatchStopSignals(EventLoop& loop, std::function<void()> onStop);

// Back to the default action of both signals; the loop stops watching.
void UnwatchStopSignals();

} // namespace plat
