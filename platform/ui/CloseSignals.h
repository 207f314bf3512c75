#pragma once

#include <functional>

namespace plat {

// SIGTERM and SIGINT become a close request of the main window (see
// InjectCloseRequest), delivered through the event loop, so a program stopped
// from outside ends as if its user had closed it. Installed once; later calls
// do nothing.
void InstallCloseSignals();

// What a signal does instead, run on the user-interface thread from the event
// loop (a program that ends at once, without the questions of a close by its
// user). Null restores the close request.
void SetCloseSignalHandler(std::function<void()> handler);

} // namespace plat
